/*
 * Draws the pass entry from BattlePassModel in two components that keep no copy of the pass's
 * state. Both wait for the game to be loaded, then subscribe to the model's events and read tier,
 * points and unclaimed count afresh on a change. The bar puts its event-driven redraws off by a
 * frame, while the button redraws at once and also shows or hides the bar's object. Subscriptions
 * are kept in a member vector, because the callbacks capture the component.
 */
#include "src/features/battle_pass/SeasonalRewardsButton.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/battle_pass/BattlePassPanels.h"
#include "src/features/events/EventPanelParts.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVText.h"
#include "src/model/BattlePassModel.h"
#include "src/model/PlayerModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelScript.h"
#include "src/ui/PulseFadeScript.h"

// ---- the bar ----------------------------------------------------------------------------------------

void BattlePassProgressBar::Awake() {
    subscriptions_.push_back(GameSpine::WhenGameLoaded([this] { Init(); }));
}

void BattlePassProgressBar::Init() {
    // A second call would subscribe to the same events again, so it ends here.
    if (isInit) return;
    if (PlayerModel* player = PlayerModel::instance())
        subscriptions_.push_back(player->QuestPointsChangedDelegate.Subscribe([this](const ItemManifest&) { RequestRefresh(); }));
    BattlePassModel& model = BattlePassModel::OfRun();
    for (engine::Event<>* event : {&model.TierStatusUpdated, &model.BattlePassUnlocked, &model.BattlePassActivated})
        subscriptions_.push_back(event->Subscribe([this] { RequestRefresh(); }));
    // Set before the first draw, because Refresh returns without drawing while this is false.
    isInit = true;
    Refresh();
}

// Catches up on changes that came while the object was inactive, since RequestRefresh drops those.
// Before Init it draws nothing.
void BattlePassProgressBar::OnEnable() { Refresh(); }

void BattlePassProgressBar::RequestRefresh() {
    if (!gameObject().ActiveInHierarchy() || pending_) return;
    pending_ = true;
    // The lambda is a temporary and a coroutine does not keep its captures alive, so the component
    // comes in as a parameter, which is copied into the coroutine's frame.
    StartRoutine([](BattlePassProgressBar* self) -> engine::Routine {
        co_await engine::WaitFrames(1);
        self->Refresh();
    }(this));
}

void BattlePassProgressBar::Refresh() {
    // Cleared before the early returns; otherwise a refresh that finds no track would leave the
    // flag set and RequestRefresh would ignore later changes.
    pending_ = false;
    const BattlePassModel& model = BattlePassModel::OfRun();
    const SeasonalRewardsTrackInfo* track = model.CurrentSeasonalRewardsTrackInfo();
    if (!isInit || !model.IsBattlePassAccessible() || !track) return;
    // A current tier beyond the last is drawn as the last: tier 31 on a track ending at 30 looks
    // up 30.
    const SeasonalRewardTierInfo* current = track->Tier(std::min(model.CurrentTier(), track->FinalTier()));
    if (!current) return;
    ++refreshes_;
    const SeasonalRewardTierInfo& tier = *current;
    if (tierNumberText) tierNumberText->SetText(std::to_string(tier.DisplayTier()));
    float ratio = 1;
    if (model.DidReachFinalTier()) {
        if (progressText) progressText->SetText(std::string(MAX_TIER_REACHED_LOCALIZATION_KEY));
    } else {
        // With 30 points toward a goal of 120 the fill is 0.25; 150 points would be clamped to 1.
        const int points = model.QuestPointsTowardNextTier();
        if (progressText)
            progressText->SetText(ZVTool::Format(TextLocalization::Text(BATTLE_PASS_PROGRESS_LOCALIZATION_KEY),
                                                 ZVTool::FormatLargeNumber(points), ZVTool::FormatLargeNumber(tier.PointsToAdvance)));
        // A goal of 0 is a design error: the bar shows it full.
        ratio = tier.PointsToAdvance > 0 ? std::clamp(float(points) / float(tier.PointsToAdvance), 0.0f, 1.0f) : 1;
    }
    if (fill) SetBarFill(*fill, ratio);
}

// ---- the button ---------------------------------------------------------------------------------------

void SeasonalRewardsButton::Awake() {
    if (button)
        subscriptions_.push_back(button->onClick.Subscribe([] {
            PanelScript::PlayTapSound();
            BattlePassPanels::CreateSeasonalRewardsPanel();
        }));
    subscriptions_.push_back(GameSpine::WhenGameLoaded([this] {
        BattlePassModel& model = BattlePassModel::OfRun();
        if (model.IsBattlePassAccessible()) {
            Init();
            return;
        }
        gameObject().SetActive(false);
        // The object is hidden but the subscription stays with the component, so the unlock can
        // run Init, which shows the object again.
        subscriptions_.push_back(model.BattlePassUnlocked.Subscribe([this] { Init(); }));
    }));
}

void SeasonalRewardsButton::Init() {
    BattlePassModel& model = BattlePassModel::OfRun();
    if (!model.IsBattlePassAccessible()) return;
    gameObject().SetActive(true);
    for (engine::Event<>* event : {&model.TierStatusUpdated, &model.BattlePassActivated})
        subscriptions_.push_back(event->Subscribe([this] { Refresh(); }));
    if (titleText) titleText->SetText(model.LocalizedBattlePassName());
    Refresh();
}

void SeasonalRewardsButton::Refresh() {
    const BattlePassModel& model = BattlePassModel::OfRun();
    const int unclaimed = model.UnclaimedRewardCount();
    const bool complete = model.IsBattlePassComplete();
    if (badge) badge->SetHighPriorityNotificationCount(unclaimed);
    if (pulse) pulse->SetPulseEnabled(unclaimed > 0);
    // The pulse, stopped, leaves its last tint behind.
    if (unclaimed == 0 && background) background->addColor = engine::Color::Black();
    if (completionText) completionText->SetActive(complete);
    if (progressBar) progressBar->SetActive(!complete);
    // Grey needs both conditions: a complete pass with 2 rewards unclaimed stays orange, with its
    // badge and pulse on.
    const bool done = unclaimed == 0 && complete;
    if (titleBackground) titleBackground->color = done ? inactiveHeaderColour : activeHeaderColour;
    if (background) background->SetSprite(background->Collection(), done ? "bgObjectiveGrey" : "bgObjectiveOrange");
}
