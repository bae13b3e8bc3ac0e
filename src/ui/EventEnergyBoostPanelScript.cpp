/*
 * Builds the two event-energy popups from one function template and runs them from one shared
 * script, with each kind's differences read through a table of member pointers. The template
 * creates the object tree and hands its parts to the script as handles; Awake then looks up the
 * models and subscribes, and Init fills in texts, price and countdowns, so Init has to follow
 * Awake. After that, model events and a scheduled callback re-run the small view methods, which
 * derive visibility from the models each time. Purchases, advertisements and collections answer
 * through callbacks that hold an engine::Handle, so a reply arriving after the panel is gone does
 * nothing to it.
 */
#include "src/ui/EventEnergyBoostPanelScript.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/FreeEnergyModel.h"
#include "src/model/Item.h"
#include "src/model/ItemManifest.h"
#include "src/model/PlayerModel.h"
#include "src/ui/BoostPurchase.h"
#include "src/ui/CostWidget.h"
#include "src/ui/ItemSprites.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TimerDisplay.h"
#include "src/ui/AlertPanels.h"

namespace {

// Base text size for the whole panel; labels derive theirs from it, so the description gets 3.2 -
// 0.7 = 2.5 and 3.2, and changing this value rescales them together.
constexpr float kTextPoints = 3.2f;
constexpr float kOfferX = 2.1f;  // the two offers' columns, left and right of the centre
constexpr float kAmountY = -0.2f;
constexpr float kButtonY = -1.8f;
constexpr engine::Vec2 kOfferButtonSize{3.4f, 1.3f};
constexpr double kFlyDelaySeconds = 0.1;
const char* const kDiamondIcon = "iconDiamond";

// MaxValue stands for "no time known", so only a time strictly before it can be counted down to or
// scheduled.
bool Due(const DateTimeOffset& time) { return time < DateTimeOffset::MaxValue(); }

// ---- the template -----------------------------------------------------------------------------

// One offer's column: the energy it gives over its button.
ZVText* OfferAmount(engine::GameObject& body, const char* name, float x, const std::string& icon) {
    using panelparts::Element;
    // The icon and the label are children of this element, so their x offsets are relative to the
    // column: for the purchase at x = -2.1 the icon lands at -3.2 and the label at -1.6.
    engine::GameObject& amount = Element(name, body, {3.4f, 1.1f}, x, kAmountY).gameObject();
    panelparts::Sprite(Element("Icon", amount, {0.9f, 0.9f}, -1.1f, 0), icon);
    return panelparts::Label(Element("Amount", amount, {2.2f, 1.0f}, 0.5f, 0), kTextPoints, kTextPoints + 1);
}

// A countdown with its clock icon, filling a button's place while the offer waits.
TimerDisplay* Countdown(engine::GameObject& parent, const char* name, float x, float y, engine::Vec2 size) {
    using panelparts::Element;
    // The TimerDisplay sits on the same object that holds the icon and value, so switching that
    // object off hides the whole countdown. Offsets follow the given size: a width of 3.4 puts the
    // icon at -1.3 and leaves the value 2.5 wide.
    engine::GameObject& timer = Element(name, parent, size, x, y).gameObject();
    panelparts::Sprite(Element("Icon", timer, {0.6f, 0.6f}, -size.x / 2 + 0.4f, 0), "iconTimer");
    auto* countdown = timer.AddComponent<TimerDisplay>();
    countdown->timeText = engine::Handle<ZVText>(
        panelparts::Label(Element("Value", timer, {size.x - 0.9f, size.y}, 0.35f, 0), kTextPoints - 0.8f, kTextPoints));
    return countdown;
}

// Builds the inactive object tree for either kind; Panel has to derive from the shared script,
// whose handles are filled here, and offer a static Values(). A handle left unset is skipped by
// the script's null checks, so a forgotten assignment shows up as a part that never changes rather
// than as a crash.
template <class Panel>
engine::GameObject* BuildEventEnergyBoostPanel(engine::Transform*) {
    using panelparts::Element;
    engine::GameObject* root = engine::GameObject::Create("EventEnergyBoostPanel");
    // The root is inactive before the script is added because Awake subscribes through the button
    // handles, which are set only further down; waking earlier would leave the buttons without
    // handlers.
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<Panel>();
    // The static Values() supplies the item type, and the amount of 1 only serves to form an Item
    // for the icon lookup.
    const std::string icon = ItemSprites::IconName(Item(Panel::Values().itemType, 1));
    engine::GameObject& body =
        panelparts::BuildPanelFrame(*root, *panel, {panelparts::kDialogWidth, panelparts::kDialogHeight}).gameObject();
    const float width = panelparts::kDialogInnerWidth;
    panel->eventEnergyDescText = engine::Handle<ZVText>(
        panelparts::Label(Element("Description", body, {width, 1.8f}, 0, 2.0f), kTextPoints - 0.7f, kTextPoints));

    // The pool's next natural point, under the description while it is below its maximum.
    engine::GameObject& refill = Element("RefillTimer", body, {width, 0.8f}, 0, 0.85f).gameObject();
    // The container is a separate object around the countdown, so the pool's icon and the timer
    // disappear together when the pool is full.
    panel->eventEnergyRefillContainer = engine::Handle<engine::GameObject>(&refill);
    panelparts::Sprite(Element("Icon", refill, {0.6f, 0.6f}, -1.6f, 0), icon);
    panel->eventEnergyRefillTimerDisplay =
        engine::Handle<TimerDisplay>(Countdown(refill, "Countdown", 0.4f, 0, {3.2f, 0.8f}));

    // Both offers show the same energy icon; only the column and, later, the amount differ.
    panel->buyEventEnergyRefillAmount = engine::Handle<ZVText>(OfferAmount(body, "BuyAmount", -kOfferX, icon));
    panel->freeEnergyRefillAmount = engine::Handle<ZVText>(OfferAmount(body, "FreeAmount", kOfferX, icon));

    // The purchase: its price, or the countdown to the daily reset once today's are used.
    engine::GameObject& price = Element("CostButtonContainer", body, kOfferButtonSize, -kOfferX, kButtonY).gameObject();
    // This slot and the reset countdown below share one position and size, so they would overlap
    // if both were active. UpdateCurrencyBoostButtonVisuals keeps exactly one of them on.
    panel->costButtonContainer = engine::Handle<engine::GameObject>(&price);
    const panelparts::Button buy = panelparts::MakeButton("BuyButton", price, kOfferButtonSize, 0, 0, "buttonGreen");
    auto* cost = buy.clickable->gameObject().AddComponent<CostContainerScript>();
    cost->currencyIcon = engine::Handle<engine::SpriteRenderer>(
        panelparts::Sprite(Element("CostIcon", buy.clickable->gameObject(), {0.8f, 0.8f}, -0.9f, 0), kDiamondIcon));
    // The caption moves right to leave room for the diamond icon at -0.9. SetLocalPosition
    // replaces all three coordinates, so kFrontZ has to be given again.
    buy.caption->gameObject().transform().SetLocalPosition({0.4f, 0, panelparts::kFrontZ});
    // The button's caption doubles as the price text, so the cost widget writes the price straight
    // onto the button.
    cost->costText = engine::Handle<ZVText>(buy.caption);
    panel->buyButton = engine::Handle<engine::Clickable>(buy.clickable);
    panel->costContainerScript = engine::Handle<CostContainerScript>(cost);
    TimerDisplay* reset = Countdown(body, "HardCurrencyTimer", -kOfferX, kButtonY, kOfferButtonSize);
    panel->hardCurrencyTimerDisplay = engine::Handle<TimerDisplay>(reset);
    // Here the countdown's own object is the container; the free offer wraps its countdown in
    // another object because a caption has to hide along with it.
    panel->hardCurrencyTimerContainer = engine::Handle<engine::GameObject>(&reset->gameObject());

    // The free refill: its button, or the countdown to the next one under "NEXT_ENERGY_IN".
    engine::GameObject& freeSlot = Element("FreeButtonContainer", body, kOfferButtonSize, kOfferX, kButtonY).gameObject();
    panel->freeButtonContainer = engine::Handle<engine::GameObject>(&freeSlot);
    const panelparts::Button free =
        panelparts::MakeButton("FreeEnergyButton", freeSlot, kOfferButtonSize, 0, 0, "buttonBlue");
    free.caption->SetText("EVENT_ENERGY_BOOST_FREE");
    panel->freeEnergyButton = engine::Handle<engine::Clickable>(free.clickable);
    panel->freeEnergyButtonSprite = engine::Handle<engine::SpriteRenderer>(free.sprite);
    // Slightly taller and lower than the button it replaces, to fit two lines: the caption at
    // +0.45 and the countdown at -0.35 around its centre.
    engine::GameObject& waiting = Element("TimerContainer", body, {kOfferButtonSize.x, 1.6f}, kOfferX, kButtonY - 0.1f).gameObject();
    panel->timerContainer = engine::Handle<engine::GameObject>(&waiting);
    panel->nextEnergyText = engine::Handle<ZVText>(
        panelparts::Label(Element("NextEnergyText", waiting, {kOfferButtonSize.x, 0.6f}, 0, 0.45f), kTextPoints - 1, kTextPoints - 0.6f));
    panel->freeEnergyTimerDisplay =
        engine::Handle<TimerDisplay>(Countdown(waiting, "FreeEnergyTimer", 0, -0.35f, {kOfferButtonSize.x, 0.8f}));
    return root;
}

// Tolerates an unset handle, so the view methods can switch optional parts without checking each
// one.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// The kind is fixed by the template argument, so each name creates its own script class while the
// layout code is shared. The name and the argument have to belong to the same class.
void RegisterEventEnergyBoostPanelTemplates() {
    engine::Templates::Register(LegendaryHeroEventEnergyBoostPanelScript::kTemplate,
                                BuildEventEnergyBoostPanel<LegendaryHeroEventEnergyBoostPanelScript>);
    engine::Templates::Register(HolidayEventEnergyBoostPanelScript::kTemplate,
                                BuildEventEnergyBoostPanel<HolidayEventEnergyBoostPanelScript>);
}

// ---- the two kinds ----------------------------------------------------------------------------

const EventEnergyKind& LegendaryHeroEventEnergyBoostPanelScript::Values() {
    // Built once on the first call and alive until the program ends, which lets Init's lambdas
    // keep a reference to it. Designated initializers must follow the order of the fields in
    // EventEnergyKind, and a field left out would become a null pointer that the shared code uses
    // unchecked.
    static const EventEnergyKind kind{
        .itemType = ItemType::LegendaryHeroEventEnergy,
        .title = "LEGENDARY_HERO_EVENT_ENERGY_BOOST_PANEL_TITLE",
        .descriptionKey = "FREE_LEGENDARY_HERO_EVENT_ENERGY_DESC",
        .rewardType = "legendary_hero_event_energy",
        .topBar = {.player = true, .legendaryHeroEventEnergy = true, .diamond = true},
        .energy = &PlayerEnergy::LegendaryHeroEventEnergy,
        .maxEnergy = &PlayerEnergy::LegendaryHeroEventMaxEnergy,
        .timeUntilNextTick = &PlayerEnergy::TimeUntilNextLegendaryHeroEventEnergyTick,
        .purchasesToday = &PlayerEnergy::LegendaryHeroEventEnergyPurchasesToday,
        .energyChanged = &PlayerEnergy::LegendaryHeroEventEnergyChangedDelegate,
        .purchase = &PlayerEnergy::legendaryHeroEventEnergyPurchase,
        .freeEnergyInfo = &FreeEnergyModel::GetLegendaryHeroEventFreeEnergyInfo,
        .buy = &EnergyBoostController::BuyLegendaryHeroEventEnergy,
        .purchased = &EnergyBoostController::onLegendaryHeroEventEnergyPurchased};
    return kind;
}

const EventEnergyKind& HolidayEventEnergyBoostPanelScript::Values() {
    // Every pointer has to name the holiday pool's member: the signatures match those of the
    // legendary-hero pool, so a mixed-up entry would still compile and show or buy the wrong
    // energy.
    static const EventEnergyKind kind{.itemType = ItemType::HolidayEventEnergy,
                                      .title = "HOLIDAY_EVENT_ENERGY_BOOST_PANEL_TITLE",
                                      .descriptionKey = "FREE_HOLIDAY_EVENT_ENERGY_DESC",
                                      .rewardType = "holiday_event_energy",
                                      .topBar = {.player = true, .holidayEventEnergy = true, .diamond = true},
                                      .energy = &PlayerEnergy::HolidayEventEnergy,
                                      .maxEnergy = &PlayerEnergy::HolidayEventMaxEnergy,
                                      .timeUntilNextTick = &PlayerEnergy::TimeUntilNextHolidayEventEnergyTick,
                                      .purchasesToday = &PlayerEnergy::HolidayEventEnergyPurchasesToday,
                                      .energyChanged = &PlayerEnergy::HolidayEventEnergyChangedDelegate,
                                      .purchase = &PlayerEnergy::holidayEventEnergyPurchase,
                                      .freeEnergyInfo = &FreeEnergyModel::GetHolidayEventFreeEnergyInfo,
                                      .buy = &EnergyBoostController::BuyHolidayEventEnergy,
                                      .purchased = &EnergyBoostController::onHolidayEventEnergyPurchased};
    return kind;
}

// ---- creation and closing ---------------------------------------------------------------------

void EventEnergyBoostPanelScript::Awake() {
    const EventEnergyKind& kind = Kind();
    topPlayerBarDisplayOptions = TopPlayerBarDisplayOptions(kind.topBar);
    localizedTitle = LocalizationModel::GetLocalizedString(kind.title);
    // The pointed-to method returns a reference, and its address is kept for the panel's lifetime.
    // Without a FreeEnergyModel it stays null, and the free offer then shows as a disabled button.
    if (FreeEnergyModel* free = FreeEnergyModel::instance()) freeEnergyInfo = &(free->*kind.freeEnergyInfo)();
    playerModel = PlayerModel::instance();
    // The price is read once here; the widget and the confirmation both use this stored value, so
    // the amount shown and the amount asked for agree.
    cost_ = playerModel ? (playerModel->*kind.purchase).currencyRequired : 0;

    PanelScript::Awake();
    // These handlers capture a bare this, unlike the server and advertisement callbacks. They rely
    // on the subscriptions being held by the panel and cleared in OnDestroy, so a new one has to
    // go into the same list.
    if (buyButton) subscriptions.push_back(buyButton->onClick.Subscribe([this] { BuyEventEnergy(); }));
    if (freeEnergyButton) subscriptions.push_back(freeEnergyButton->onClick.Subscribe([this] { FreeEnergyButtonHandler(); }));
    if (freeEnergyInfo)
        subscriptions.push_back(freeEnergyInfo->FreeEnergyUpdatedDelegate.Subscribe([this](TimeSpan) { FreeEnergyUpdated(); }));
    if (costContainerScript) costContainerScript->SetAssumeBaseCost(true);
    if (AdsModel* ads = AdsModel::instance()) ads->PreloadAd(energyAdUnit);
    // The token is kept because OnDestroy needs it to withdraw this panel's top-bar request.
    topPlayerBarDisplayToken = TopPlayerBarScript::AddHUDDisplayOption(topPlayerBarDisplayOptions);

    // Any change of the pool, whether spent, regenerated or granted, re-evaluates whether the
    // refill countdown is needed.
    if (playerModel)
        subscriptions.push_back((playerModel->*kind.energyChanged).Subscribe([this](const ItemManifest&) { DisplayEnergyRefillText(); }));
    if (EnergyBoostController* boosts = FreeEnergyModel::Boosts())
        subscriptions.push_back((boosts->*kind.purchased).Subscribe([this](int) { UpdateCurrencyBoostButtonVisuals(); }));
}

void EventEnergyBoostPanelScript::OnEnable() {
    // isInit_ turns true with the first free-energy update, not in Init, which sets the view
    // itself. From then on, enabling the panel again recomputes the free offer, since its time may
    // have passed meanwhile.
    if (isInit_) SetFreeView();
}

void EventEnergyBoostPanelScript::OnDestroy() {
    // While the game quits only the base class cleans up: the top bar and the scheduler are not
    // touched, and onComplete does not run.
    if (GameController::isGameQuitting()) {
        PanelScript::OnDestroy();
        return;
    }
    TopPlayerBarScript::RemoveHUDDisplayOption(topPlayerBarDisplayToken);
    RemoveTimerCallback();
    subscriptions.clear();
    PanelScript::OnDestroy();
    // The action is moved out and run last, after the base teardown, so it can run only once and
    // reads nothing from the panel. An empty action is skipped.
    if (std::function<void()> action = std::move(onComplete)) action();
}

// ---- filling ----------------------------------------------------------------------------------

void EventEnergyBoostPanelScript::Init(std::function<void()> onCompleteAction) {
    const EventEnergyKind& kind = Kind();
    energyDescKey = kind.descriptionKey;
    if (eventEnergyRefillTimerDisplay)
        eventEnergyRefillTimerDisplay->Init([&kind] {
            const PlayerModel* player = PlayerModel::instance();
            return player ? (player->*kind.timeUntilNextTick)() : TimeSpan{};
        });
    // Stored now and run only after the player confirms. The request itself does not need the
    // panel; only the reply checks the handle, so closing the panel in between drops the reply's
    // handling here.
    confirmBuyEventEnergy = [self = engine::Handle<EventEnergyBoostPanelScript>(this), &kind] {
        EnergyBoostController* boosts = FreeEnergyModel::Boosts();
        if (!boosts) return;
        (boosts->*kind.buy)([self](const ServerResponse& response) {
            if (EventEnergyBoostPanelScript* panel = self.Get()) panel->BuyEnergyCallBackHandler(response);
        });
    };

    SetTitle(kind.title);
    onComplete = std::move(onCompleteAction);
    if (eventEnergyDescText) eventEnergyDescText->SetText(energyDescKey);
    if (freeEnergyTimerDisplay)
        freeEnergyTimerDisplay->Init([self = engine::Handle<EventEnergyBoostPanelScript>(this)] {
            // The handle is tested before freeEnergyInfo is read, so a call after the panel's
            // destruction yields a zero span.
            return self && self->freeEnergyInfo ? self->freeEnergyInfo->TimeTilNextEnergy() : TimeSpan{};
        });
    if (nextEnergyText) nextEnergyText->SetText(kNextEnergyText);
    if (CostContainerScript* widget = costContainerScript.Get()) {
        widget->SetCost(cost_);
        widget->SetCurrencyIconSprite(kDiamondIcon, std::nullopt);
    }
    // The three view methods run once here because the events that trigger them later may not fire
    // while the panel is open.
    SetFreeView();
    DisplayEnergyRefillText();
    UpdateCurrencyBoostButtonVisuals();

    const PlayerEnergy::EventEnergyPurchase purchase =
        playerModel ? playerModel->*kind.purchase : PlayerEnergy::EventEnergyPurchase{};
    // Two different amounts from the same record: what diamonds buy, and what the advertisement
    // gives.
    if (buyEventEnergyRefillAmount) buyEventEnergyRefillAmount->SetText(std::to_string(purchase.boostAmount));
    if (freeEnergyRefillAmount) freeEnergyRefillAmount->SetText(std::to_string(purchase.adBoostAmount));
}

void EventEnergyBoostPanelScript::SetFreeView() {
    // Three outcomes: collectable shows the live button; not collectable with a known time shows
    // the countdown; not collectable with no known time shows the button greyed out. In the last
    // case available and known are both false, so the button container gets true and the timer
    // container false.
    const bool available = freeEnergyInfo && freeEnergyInfo->CanCollect();
    // Before the server has told a next free time (no sync yet) there is nothing to count
    // down to: the button shows, disabled, instead of a countdown of centuries.
    const bool known = freeEnergyInfo && Due(freeEnergyInfo->NextFreeEnergyTime());
    SetActive(freeButtonContainer, available || !known);
    if (freeEnergyButton) freeEnergyButton->interactable = available;
    if (freeEnergyButtonSprite)
        freeEnergyButtonSprite->SetSprite(panelparts::kSpriteCollection, available ? "buttonBlue" : "buttonDisabled");
    SetActive(timerContainer, !available && known);
    if (available) return;
    // Drops the earlier callback before registering another, so repeated updates during one wait
    // leave a single one pending.
    RemoveTimerCallback();
    SchedulerModel* scheduler = SchedulerModel::instance();
    if (!scheduler || !known) return;
    timerRefreshToken = scheduler->RegisterCallback(
        freeEnergyInfo->NextFreeEnergyTime(), [self = engine::Handle<EventEnergyBoostPanelScript>(this)] {
            if (EventEnergyBoostPanelScript* panel = self.Get()) {
                // The callback has fired, so its token is forgotten first; otherwise SetFreeView
                // would try to deregister a token that has already been used.
                panel->timerRefreshToken = -1;
                panel->SetFreeView();
            }
        });
}

void EventEnergyBoostPanelScript::RemoveTimerCallback() {
    // A negative token means nothing is scheduled, which makes repeated calls harmless.
    if (timerRefreshToken < 0) return;
    if (SchedulerModel* scheduler = SchedulerModel::instance()) scheduler->DeregisterCallback(timerRefreshToken);
    timerRefreshToken = -1;
}

void EventEnergyBoostPanelScript::FreeEnergyUpdated() {
    isInit_ = true;
    SetFreeView();
}

void EventEnergyBoostPanelScript::DisplayEnergyRefillText() {
    const EventEnergyKind& kind = Kind();
    // Strictly below the maximum: 19 of 20 shows the countdown, 20 of 20 or an overfilled 25 of 20
    // hides it. Without a player it is hidden too.
    displayRefillText_ = playerModel && (playerModel->*kind.energy)() < (playerModel->*kind.maxEnergy)();
    SetActive(eventEnergyRefillContainer, displayRefillText_);
}

void EventEnergyBoostPanelScript::UpdateCurrencyBoostButtonVisuals() {
    const EventEnergyKind& kind = Kind();
    // With a limit of 3, two purchases today still leave the price on show, and the third switches
    // to the reset countdown. Without a player the offer counts as used up.
    const bool canBuy =
        playerModel && (playerModel->*kind.purchasesToday)() < (playerModel->*kind.purchase).maxRefresh;
    if (buyButton) buyButton->interactable = canBuy;
    SetActive(costButtonContainer, canBuy);
    SetActive(hardCurrencyTimerContainer, !canBuy);
    if (!canBuy && hardCurrencyTimerDisplay) hardCurrencyTimerDisplay->Init([] { return ZVTime::GetRemainingTimeUntilReset(); });
}

// ---- the purchase -----------------------------------------------------------------------------

void EventEnergyBoostPanelScript::BuyEventEnergy() {
    PlayTapSound();
    // Nothing is sent from here; the stored action goes along and sends the purchase once the
    // spend is confirmed.
    boostpurchase::ConfirmDiamondSpend(cost_, confirmBuyEventEnergy);
}

void EventEnergyBoostPanelScript::BuyEnergyCallBackHandler(const ServerResponse& response) {
    if (!response.IsSuccess()) {
        ZVDebug::LogError("Buying Event Energy Boost Failed " + response.ErrorCode().ErrorName());
        AlertPanels::CreateErrorPanel(response.ErrorCode(), DialogRequest{});
        return;
    }
    // The panel closes only when the rewards could be shown; a successful reply with an unusable
    // payload leaves it open.
    if (boostpurchase::ShowGrantedRewards(response, "bad payload calling energy boost api")) DestroyPanel();
}

// ---- the free refill --------------------------------------------------------------------------

void EventEnergyBoostPanelScript::FreeEnergyButtonHandler() {
    // Checks the model again instead of relying on the button's state, which is only as fresh as
    // the last SetFreeView.
    if (!freeEnergyInfo || !freeEnergyInfo->CanCollect()) return;
    PlayTapSound();
    AdsModel* ads = AdsModel::instance();
    if (!ads) return;
    ads->ShowAd(
        energyAdUnit,
        [self = engine::Handle<EventEnergyBoostPanelScript>(this)](bool watched) {
            if (EventEnergyBoostPanelScript* panel = self.Get()) panel->OnAdWatched(watched);
        },
        std::string(rewardType()));
}

void EventEnergyBoostPanelScript::OnAdWatched(bool watched) {
    if (!watched || !freeEnergyInfo) return;
    freeEnergyInfo->CollectFreeEnergy([self = engine::Handle<EventEnergyBoostPanelScript>(this)](
                                          const ZVErrorCode& error, const std::optional<std::vector<Item>>& rewards) {
        // The optional becomes a plain pointer, null when there are no rewards. It points into the
        // callback's argument, so it must not be kept beyond the call.
        if (EventEnergyBoostPanelScript* panel = self.Get()) panel->OnFreeEnergyCollected(error, rewards ? &*rewards : nullptr);
    });
}

void EventEnergyBoostPanelScript::OnFreeEnergyCollected(const ZVErrorCode& error, const std::vector<Item>* rewards) {
    if (error.IsError() || !rewards) {
        AlertPanels::CreateErrorPanel(error, DialogRequest{});
        return;
    }
    // Only the first reward counts towards the flight; an empty list gives 0, which DelayFly
    // ignores, and the panel still closes.
    const int amount = rewards->empty() ? 0 : rewards->front().amount;
    const ItemManifest manifest = CreateManifest(amount);
    // The position is copied out before DestroyPanel, as the button goes away with the panel.
    const engine::Vec3 start = freeEnergyButton ? freeEnergyButton->transform().Position() : engine::Vec3{};
    DelayFly(amount, manifest, start);
    DestroyPanel();
}

ItemManifest EventEnergyBoostPanelScript::CreateManifest(int amount) const {
    // Assumes the pool already contains the grant: with 30 energy now and 10 granted, the record
    // runs from 20 to 30. Called before the grant was applied, it would start 10 too low.
    const int current = playerModel ? (playerModel->*Kind().energy)() : 0;
    return ItemManifest(current - amount, current, Kind().itemType);
}

void EventEnergyBoostPanelScript::DelayFly(int amount, const ItemManifest& itemManifest, engine::Vec3 startPosition) const {
    if (amount <= 0) return;
    Item item(Kind().itemType, amount);
    item.SetManifest(itemManifest);
    // The flight outlives the panel, which closes at once: it carries only values.
    ZVTool::ScheduleCallback(kFlyDelaySeconds, [item, startPosition] {
        // The bar is looked up when the delay ends, and the flight is dropped if there is none by
        // then.
        if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->FlyToBarAndRoll(item, startPosition);
    });
}
