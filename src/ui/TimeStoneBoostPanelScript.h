#pragma once
// The popup that refills time stones, the tokens auto battles pay with: a purchase for
// diamonds after a confirmation, or a free handful after an advertisement. The auto-battle
// panel opens it when a run lacks time stones; the link under the offers leads to the store's
// diamond packs, where the infinity stone that ends the need for time stones is sold.
//
// The panel never grants anything itself: the purchase goes through EnergyBoostController and
// only the reply's transaction moves items. A purchase closes the panel on success and leaves
// it open on failure. The free offer shows, but the ad hooks of this build show no
// advertisement, so it grants nothing.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/ui/BoostPanelScript.h"

class ServerResponse;

class TimeStoneBoostPanelScript : public BoostPanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/TimeStoneBoostPanel";
    static constexpr const char* kConfirmText = "ENERGY_BOOST_SPEND_TOKENS";

    // ---- set by the template ----
    engine::Handle<ZVText> timeStoneDescText;
    engine::Handle<engine::Clickable> buyButton;
    engine::Handle<ZVText> costText;
    engine::Handle<ZVText> buyTimeStoneAmount;
    engine::Handle<engine::Clickable> freeTimeStonesButton;
    engine::Handle<ZVText> freeTimeStoneAmount;
    engine::Handle<engine::Clickable> infinityStoneLink;

    /// Fills the texts from the tunable price and amounts; `onComplete` runs once, when the
    /// panel is destroyed, whichever way it closes.
    void Init(std::function<void()> onComplete);

    // ---- the buttons' handlers ----
    /// Too few diamonds: the not-enough-diamonds panel with the shortfall. Otherwise the
    /// confirmation, whose "YES" sends the purchase.
    void BuyTimeStones();
    /// Asks for an advertisement: the ad hooks show none, so nothing follows.
    void FreeTimeStonesButtonHandler();
    /// Closes every panel and shows the store's diamond packs.
    void GoToInfinityStoneSection();

    /// A purchase's reply: applies the transaction, opens the reward panel and closes; a
    /// failure or a reply without its granted and spent lists is logged and keeps it open.
    void BuyTimeStonesCallBackHandler(const ServerResponse& response);

protected:
    void Awake() override;
};

/// Registers the panel's template. Once at start-up.
void RegisterTimeStoneBoostPanelTemplate();
