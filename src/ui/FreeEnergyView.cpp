/*
 * Switches a widget between a waiting look and a collectable look, following the shared
 * FreeEnergyInfo. RestartTimer schedules OnTimer for the model's next time, and OnTimer opens the
 * collection. A tap sends the request, and its reply comes back through OnCollected, which offers
 * the button again or starts the next wait. ShowLook changes only what is seen; canCollect and
 * isTimerRunning are kept by the timer and collection methods.
 */
#include "src/ui/FreeEnergyView.h"

#include <chrono>
#include <optional>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVText.h"
#include "src/model/FreeEnergyModel.h"
#include "src/model/ItemManifest.h"
#include "src/model/PlayerModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TimerDisplay.h"
#include "src/ui/TopPlayerBarScript.h"

namespace {

constexpr float kWaitingAlpha = 0.5f;

// A next time this far away is the model's "never": no sync has brought one.
bool Known(const FreeEnergyInfo& info) { return info.NextFreeEnergyTime() < DateTimeOffset::MaxValue(); }

// A handle that is unset or whose object is gone is passed over.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

// Looked up at each use instead of being stored, so callers have to handle null every time.
FreeEnergyInfo* FreeEnergyView::Info() {
    FreeEnergyModel* model = FreeEnergyModel::instance();
    return model ? &model->GetFreeEnergyInfo() : nullptr;
}

void FreeEnergyView::Awake() {
    if (button) clicked_ = button->onClick.Subscribe([this] { OnButtonClicked(); });
    if (FreeEnergyInfo* info = Info()) {
        // Held by the view: they end with the component, so no call reaches a view that is gone.
        updated_ = info->FreeEnergyUpdatedDelegate.Subscribe([this](TimeSpan) {
            // From the first update on, OnEnable leaves the look and the timer alone, so hiding
            // and showing the widget does not take back an offered collection.
            isInit = true;
            // An update always returns to the waiting look first. If the new time has already
            // passed, the restarted timer brings the button back on the next frame.
            ShowWaiting();
            RestartTimer();
        });
        // The callback captures nothing and asks for the model on each call, so it does not depend
        // on this view; with no model it reports zero.
        if (timerDisplay) timerDisplay->Init([] {
            const FreeEnergyInfo* live = Info();
            return live ? live->TimeTilNextEnergy() : TimeSpan::zero();
        });
    }
}

void FreeEnergyView::OnEnable() {
    if (isInit) return;
    ShowWaiting();
    RestartTimer();
}

void FreeEnergyView::OnApplicationPause(bool paused) {
    // The pending call's delay was fixed when it was scheduled, so on return it is replaced by one
    // measured from the model's remaining time.
    if (!paused && isTimerRunning) RestartTimer();
}

void FreeEnergyView::ShowLook(bool collectable) {
    const FreeEnergyInfo* info = Info();
    Show(buttonContainer, collectable);
    if (engine::SpriteRenderer* sprite = energySprite.Get())
        sprite->color = engine::Color{1, 1, 1, collectable ? 1.0f : kWaitingAlpha};
    // The countdown needs all three: the waiting look, a model and a known next time. The null
    // check has to come before Known, which dereferences the record.
    if (timerDisplay) timerDisplay->gameObject().SetActive(!collectable && info && Known(*info));
    if (button) button->interactable = collectable;
    Show(notificationIcon, collectable);
    if (notificationText) notificationText->SetText(collectable ? "1" : "0");
}

void FreeEnergyView::ShowCollectable() { ShowLook(true); }
void FreeEnergyView::ShowWaiting() { ShowLook(false); }

void FreeEnergyView::RestartTimer() {
    // Stopping the old call first keeps at most one pending. Otherwise an update in mid-countdown
    // would leave the earlier call to open the collection at the old time.
    StopRoutine(timer_);
    timer_ = {};
    const FreeEnergyInfo* info = Info();
    isTimerRunning = info && Known(*info);
    if (!isTimerRunning) return;
    // A time already past fires on the next frame.
    const double seconds = std::chrono::duration<double>(info->TimeTilNextEnergy()).count();
    timer_ = Invoke([this] { OnTimer(); }, seconds > 0 ? seconds : 0);
}

void FreeEnergyView::OnTimer() {
    // The one place that allows a collection; the click handler refuses until this has run.
    canCollect = true;
    ShowCollectable();
    isTimerRunning = false;
}

void FreeEnergyView::OnButtonClicked() {
    FreeEnergyInfo* info = Info();
    if (!canCollect || !info) return;
    PanelScript::PlayTapSound();
    // Turns the button off while the request is under way, so a second tap does not send another.
    // canCollect stays true, which lets a failed request be offered again without a new wait.
    ShowWaiting();
    // The reply may arrive after the view has been destroyed, so it holds a handle and checks it
    // instead of capturing `this`.
    info->CollectFreeEnergy([self = engine::Handle<FreeEnergyView>(this)](
                                const ZVErrorCode& errorCode, const std::optional<std::vector<Item>>&) {
        if (FreeEnergyView* view = self.Get()) view->OnCollected(errorCode);
    });
}

void FreeEnergyView::OnCollected(const ZVErrorCode& errorCode) {
    if (errorCode.IsError()) {
        ShowCollectable();
        return;
    }
    // Cleared before the restart, so the button stays refused until OnTimer runs for the new time.
    canCollect = false;
    RestartTimer();
    const FreeEnergyInfo* info = Info();
    const PlayerModel* player = PlayerModel::instance();
    if (!info || info->RewardsList().empty() || !player) return;
    const int amount = info->RewardsList().front().amount;
    Item item(ItemType::Energy, amount);
    // The player's energy already includes the gain, so the starting value is worked out
    // backwards: with 70 energy now and a gain of 20, the manifest gets 50 and 70.
    item.SetManifest(ItemManifest(player->Energy() - amount, player->Energy(), ItemType::Energy));
    if (TopPlayerBarScript* topBar = TopPlayerBarScript::OfHUD())
        topBar->FlyToBarAndRoll(item, button ? button->transform().Position() : transform().Position());
}

FreeEnergyView& BuildFreeEnergyView(engine::GameObject& parent, float width, float height, float x, float y) {
    using panelparts::Element;
    engine::RectTransform& rect = Element("FreeEnergyView", parent, {width, height}, x, y);
    engine::GameObject& root = rect.gameObject();
    root.SetActive(false);  // wakes once its parts are set
    auto* view = root.AddComponent<FreeEnergyView>();

    engine::RectTransform& barRect = Element("Bar", root, {width, height});
    panelparts::Sprite(barRect, "panelBackground");
    view->bar = engine::Handle<engine::GameObject>(&barRect.gameObject());
    // Positions are measured from the widget's centre. For a width of 10 and a height of 2, the
    // icon is 1.6 wide and centred at -5 + 0.8 + 0.15 = -4.05.
    const float icon = height * 0.8f;
    view->energySprite =
        engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(Element("Icon", root, {icon, icon}, -width / 2 + icon / 2 + 0.15f, 0), "iconEnergy"));
    // Stays positive only while the width is more than 1.6 times the height. At 10 by 2 it is 5 -
    // 1.6 = 3.4.
    const float labelWidth = width * 0.5f - icon;
    ZVText* label = panelparts::Label(Element("Label", root, {labelWidth, height * 0.8f}, -width / 2 + icon + 0.3f + labelWidth / 2, 0), 2.0f, 2.8f);
    label->SetText("FREE_ENERGY");
    view->freeEnergyLabel = engine::Handle<ZVText>(label);

    // The right half: the collect button, or the countdown in its place.
    const engine::Vec2 slot{width * 0.4f, height * 0.85f};
    const float slotX = width / 2 - slot.x / 2 - 0.1f;
    engine::GameObject& container = Element("CollectContainer", root, slot, slotX, 0).gameObject();
    view->buttonContainer = engine::Handle<engine::GameObject>(&container);
    const panelparts::Button collect = panelparts::MakeButton("CollectFreeEnergyButton", container, slot, 0, 0, "buttonGreen");
    collect.caption->SetText("COLLECT");
    view->button = engine::Handle<engine::Clickable>(collect.clickable);
    view->collectFreeEnergyText = engine::Handle<ZVText>(collect.caption);
    const float badge = height * 0.55f;
    // The badge's centre sits a third of its size inside the slot's top right corner, so a sixth
    // of it sticks out on both sides.
    engine::RectTransform& badgeRect = Element("Notification", container, {badge, badge}, slot.x / 2 - badge / 3, slot.y / 2 - badge / 3);
    badgeRect.gameObject().AddComponent<engine::SpriteRenderer>("HUD", "badgeRed");
    view->notificationIcon = engine::Handle<engine::GameObject>(&badgeRect.gameObject());
    view->notificationText =
        engine::Handle<ZVText>(panelparts::Label(Element("Count", badgeRect.gameObject(), {badge, badge}), 1.6f, 2.2f));

    engine::RectTransform& timerRect = Element("Countdown", root, slot, slotX, 0);
    auto* timer = timerRect.gameObject().AddComponent<TimerDisplay>();
    panelparts::Sprite(Element("Icon", timerRect.gameObject(), {0.5f, 0.5f}, -slot.x / 2 + 0.35f, 0), "iconTimer");
    timer->timeText = engine::Handle<ZVText>(
        panelparts::Label(Element("Value", timerRect.gameObject(), {slot.x - 0.8f, slot.y}, 0.3f, 0), 2.0f, 2.6f));
    view->timerDisplay = engine::Handle<TimerDisplay>(timer);
    // Awake skips handles that are unset, so activating any earlier would leave the button without
    // its handler and the countdown without its time source.
    root.SetActive(true);
    return *view;
}
