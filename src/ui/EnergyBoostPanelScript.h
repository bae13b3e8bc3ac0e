#pragma once
// The popup that refills the normal energy, opened by the top bar's "+" beside the energy and by
// the auto-battle panel when a run lacks energy: a purchase for diamonds after a confirmation
// (the tier of the player's maximum energy at the day's multiplier), or one energy token for
// the same refill. The token offer does not react while the player holds none.
//
// The panel never grants anything itself: the purchase goes through EnergyBoostController and
// only the reply's transaction moves items. A purchase closes the panel on success and leaves
// it open on failure. Its free-energy widget (FreeEnergyView) offers the pool's free collection
// whenever the server's waiting time is over.

#include <functional>

#include "engine/scene/Object.h"
#include "src/ui/BoostPanelScript.h"

class FreeEnergyView;
class ServerResponse;

class EnergyBoostPanelScript : public BoostPanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/EnergyBoostPanel";

    // ---- set by the template ----
    engine::Handle<ZVText> energyDescText;
    engine::Handle<engine::Clickable> buyButton;
    engine::Handle<ZVText> costText;
    engine::Handle<ZVText> buyEnergyAmount;
    engine::Handle<engine::Clickable> energyTokenButton;
    engine::Handle<ZVText> energyTokenAmount;
    engine::Handle<ZVText> energyTokensHeldText;
    engine::Handle<FreeEnergyView> freeEnergyView;

    /// Fills the price and amounts; `onComplete` runs once, when the panel is destroyed,
    /// whichever way it closes.
    void Init(std::function<void()> onComplete);

    // ---- the buttons' handlers ----
    /// Too few diamonds: the not-enough-diamonds panel with the shortfall. Otherwise the
    /// confirmation, whose "YES" sends the purchase.
    void BuyEnergyWithDiamonds();
    /// Sends the token purchase; nothing while the player holds no token.
    void BuyEnergyWithToken();

    /// A purchase's reply: applies the transaction, opens the reward panel and closes; a
    /// failure or a reply without its granted and spent lists is logged and keeps it open.
    void BuyEnergyCallBackHandler(const ServerResponse& response);

    /// The day's diamond price, shown on the buy button.
    int cost() const { return cost_; }

protected:
    void Awake() override;

private:
    void SendPurchase(bool spendEnergyTokens);
    void RefreshTokenOffer();

    int cost_ = 0;
};

/// Registers the panel's template. Once at start-up.
void RegisterEnergyBoostPanelTemplate();
