#pragma once
// The popups that refill an event's energy: the legendary-hero event's and the holiday
// event's. Each offers a purchase for diamonds after a confirmation, limited per day (past the
// limit the price gives way to the countdown to the daily reset), and a free refill after an
// advertisement on a cooldown (its countdown shows while it waits). While the pool is below
// its maximum the countdown to its next natural point shows too.
//
// The panel never grants anything itself: the purchase goes through EnergyBoostController and
// the free refill through the pool's FreeEnergyInfo; only a reply's transaction moves items. A
// purchase closes the panel on success and leaves it open on failure; a free refill closes it
// and flies the energy to the top bar. The ad hooks of this build show no advertisement, so
// the free refill is offered but never reached from the button.
//
// The two kinds differ only in the pools, prices and texts they read (EventEnergyKind).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/model/EnergyBoostController.h"
#include "src/model/FreeEnergyModel.h"
#include "src/model/ItemType.h"
#include "src/model/PlayerEnergy.h"
#include "src/net/AdsModel.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/ui/TopPlayerBarScript.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class CostContainerScript;
class PlayerModel;
class TimerDisplay;
class ZVErrorCode;

/// What one kind of event energy reads: its pool, prices, free-refill state, purchase and texts.
struct EventEnergyKind {
    ItemType itemType;
    const char* title;           ///< localization id
    const char* descriptionKey;  ///< localization id of the free refill's description
    const char* rewardType;      ///< the advertisement's reward type
    TopPlayerBarDisplayRequest topBar;
    int (PlayerEnergy::*energy)() const;
    int (PlayerEnergy::*maxEnergy)() const;
    TimeSpan (PlayerEnergy::*timeUntilNextTick)() const;
    int (PlayerEnergy::*purchasesToday)() const;
    engine::Event<const ItemManifest&> PlayerEnergy::*energyChanged;
    /// Price, amounts and daily limit from "GeneralizedEventsEnergy".
    PlayerEnergy::EventEnergyPurchase PlayerEnergy::*purchase;
    FreeEnergyInfo& (FreeEnergyModel::*freeEnergyInfo)();
    void (EnergyBoostController::*buy)(ServerResponseCallback onComplete);
    engine::Event<int> EnergyBoostController::*purchased;
};

class EventEnergyBoostPanelScript : public PanelScript {
public:
    static constexpr const char* eventEnergyBoostSpendTokens = "ENERGY_BOOST_SPEND_TOKENS";
    static constexpr const char* kNextEnergyText = "NEXT_ENERGY_IN";
    static constexpr AdUnit energyAdUnit = AdUnit::Energy;

    // ---- set by the template ----
    engine::Handle<ZVText> eventEnergyDescText;
    engine::Handle<ZVText> nextEnergyText;
    engine::Handle<engine::Clickable> buyButton;
    engine::Handle<CostContainerScript> costContainerScript;
    engine::Handle<ZVText> buyEventEnergyRefillAmount;
    engine::Handle<engine::GameObject> costButtonContainer;
    engine::Handle<TimerDisplay> hardCurrencyTimerDisplay;
    engine::Handle<engine::GameObject> hardCurrencyTimerContainer;
    engine::Handle<engine::Clickable> freeEnergyButton;
    engine::Handle<engine::SpriteRenderer> freeEnergyButtonSprite;
    engine::Handle<engine::GameObject> freeButtonContainer;
    engine::Handle<TimerDisplay> freeEnergyTimerDisplay;
    engine::Handle<engine::GameObject> timerContainer;
    engine::Handle<ZVText> freeEnergyRefillAmount;
    engine::Handle<engine::GameObject> eventEnergyRefillContainer;
    engine::Handle<TimerDisplay> eventEnergyRefillTimerDisplay;

    /// The kind's values: its pools, prices and texts.
    virtual const EventEnergyKind& Kind() const = 0;
    /// The advertisement's reward type: the name of the kind's energy type.
    virtual std::string_view rewardType() const { return Kind().rewardType; }

    /// Fills the panel; `onComplete` runs once, when the panel is destroyed, whichever way it closes.
    virtual void Init(std::function<void()> onComplete);

    // ---- the buttons' handlers ----
    /// Too few diamonds: the not-enough-diamonds panel with the shortfall. Otherwise the
    /// confirmation, whose "YES" sends the purchase.
    void BuyEventEnergy();
    /// While the free refill is available: asks for an advertisement, and once it was watched
    /// collects the free energy.
    void FreeEnergyButtonHandler();
    /// The advertisement's report: a watched one collects the free energy.
    void OnAdWatched(bool watched);
    /// The free collection's report: an error opens its panel; a success flies the granted
    /// energy to the top bar from the free button and closes the panel. Nothing once closed.
    void OnFreeEnergyCollected(const ZVErrorCode& error, const std::vector<Item>* rewards);

    /// A purchase's reply: applies the transaction, opens the reward panel and closes; a
    /// failure opens the error panel, and it or a reply without its lists keeps the panel open.
    void BuyEnergyCallBackHandler(const ServerResponse& response);

    // ---- the views, also refreshed by the pool's and the purchase's events ----
    /// The regeneration countdown shows exactly while the pool is below its maximum.
    virtual void DisplayEnergyRefillText();
    /// Below the daily limit the price shows and the button reacts; at it, the reset countdown.
    virtual void UpdateCurrencyBoostButtonVisuals();
    /// The free button while the refill is available, else its countdown and a callback at
    /// the next free time that sets the view again; a disabled button while no free time is
    /// known yet.
    void SetFreeView();

    bool displayRefillText() const { return displayRefillText_; }
    int cost() const { return cost_; }
    bool isInit() const { return isInit_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// The change record of the pool for a grant of `amount`: (current - amount, current).
    virtual ItemManifest CreateManifest(int amount) const;
    /// Flies `amount` of the kind's energy with `itemManifest` from `startPosition` to the bar.
    virtual void DelayFly(int amount, const ItemManifest& itemManifest, engine::Vec3 startPosition) const;

private:
    void FreeEnergyUpdated();
    void RemoveTimerCallback();

    std::string localizedTitle;
    TopPlayerBarDisplayOptions topPlayerBarDisplayOptions;
    int topPlayerBarDisplayToken = TopPlayerBarScript::kNoDisplayOptionId;
    FreeEnergyInfo* freeEnergyInfo = nullptr;
    PlayerModel* playerModel = nullptr;
    bool isInit_ = false;
    std::function<void()> onComplete;
    int timerRefreshToken = -1;
    std::string energyDescKey;
    int cost_ = 0;
    std::function<void()> confirmBuyEventEnergy;
    bool displayRefillText_ = false;
    std::vector<engine::Subscription> subscriptions;
};

class LegendaryHeroEventEnergyBoostPanelScript : public EventEnergyBoostPanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/LegendaryHeroEventEnergyBoostPanel";
    static const EventEnergyKind& Values();
    const EventEnergyKind& Kind() const override { return Values(); }
};

class HolidayEventEnergyBoostPanelScript : public EventEnergyBoostPanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/HolidayEventEnergyBoostPanel";
    static const EventEnergyKind& Values();
    const EventEnergyKind& Kind() const override { return Values(); }
};

/// Registers both panels' templates. Once at start-up.
void RegisterEventEnergyBoostPanelTemplates();
