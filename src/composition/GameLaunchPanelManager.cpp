#include "src/composition/GameLaunchPanelManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "src/app/GameController.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/BattlePassModel.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/Item.h"
#include "src/model/ModelPanels.h"
#include "src/model/StoreModel.h"
#include "src/features/store/DailyLoginPanelScript.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelScript.h"
#include "src/ui/AlertPanels.h"
#include "src/features/store/StorePanels.h"
#include "src/model/tutorial/TutorialModel.h"

namespace {

// The alert about the rewards the battle pass claimed at a season's end.
constexpr std::string_view kAutoClaimIcon = "iconQuestPoint";
constexpr std::string_view kAutoClaimTitle = "SEASON_END_AUTOCLAIM_TITLE";
constexpr std::string_view kAutoClaimDescription = "SEASON_END_AUTOCLAIM_DESC";
constexpr std::string_view kClaimText = "CLAIM";

// ---- neighbours of the launch sequence --------------------------------------------------------
// Each call into a registry or panel factory of another subsystem; a missing one answers as
// that subsystem does when it has nothing to show, so the sequence passes over its popup.

// What the battle pass claimed itself at the last season's end; empty when nothing.
std::vector<Item> AutoClaimedRewards() {
    const BattlePassModel& pass = BattlePassModel::OfRun();
    return pass.ShowAutoClaimedRewardsOnStartup() ? pass.AutoClaimedRewards() : std::vector<Item>{};
}

// When the store is unlocked, `onLoaded` subscribed to its next catalogue.
std::optional<engine::Subscription> SubscribeToStoreListIfUnlocked(const std::function<void()>& onLoaded) {
    StoreModel* store = StoreModel::instance();
    if (!store || !store->IsStoreUnlocked()) return std::nullopt;
    return store->StoreListLoadedDelegate.Subscribe([onLoaded](const StoreTabList&) { onLoaded(); });
}

bool StoreIsLoading() {
    const StoreModel* store = StoreModel::instance();
    return store && store->IsLoading();
}

bool ShowBundlesOnStartup() {
    const StoreModel* store = StoreModel::instance();
    return store && store->ShowBundlesOnStartup();
}

bool ATutorialIsActive() { return TutorialModel::OfRun().ATutorialIsActive(); }

PanelScript* CreateAlertPanel(float iconWidth, float iconHeight, std::string_view spriteName, const DialogRequest& request) {
    PanelModel* panels = PanelModel::instance();
    if (!panels) return nullptr;
    return AlertPanels::CreateAlertPanel({.width = iconWidth, .height = iconHeight, .spriteName = std::string(spriteName)},
                                         request);
}
void SetYesButtonText(PanelScript& panel, std::string_view text) { panel.SetYesButtonText(text); }
// The bundle offer, as the panel the registry made (its class is the store's, above the spine).
PanelScript* CreateBundlePopupPanel() {
    PanelModel* panels = PanelModel::instance();
    if (!panels) return nullptr;
    PanelScript* created = nullptr;
    engine::Subscription made = panels->OnPanelCreated.Subscribe([&created](PanelScript* panel) { created = panel; });
    return StorePanels::CreateBundlePopupPanel() ? created : nullptr;
}

// Waits until `panel` is closed (destroyed or about to be).
engine::RoutineAwaitable UntilClosed(PanelScript& panel) {
    return engine::WaitUntil(
        [handle = engine::Handle<PanelScript>(&panel)] { return !handle || handle->IsDestroyRequested(); });
}

}  // namespace

void GameLaunchPanelManager::Awake() {
    if (GameController* spine = GameController::instance())
        gameLoadedSubscription_ = spine->GameLoadedDelegate.Subscribe([this] { Init(); });
    else
        ZVDebug::LogWarning("[GameLaunchPanelManager] Awake => no GameController: the launch popups will not run", this);
}

void GameLaunchPanelManager::Init() {
    if (auto subscription = SubscribeToStoreListIfUnlocked([this] { StoreListLoaded(); }))
        storeListSubscription_ = std::move(*subscription);
    else
        storeLoaded = true;
    spawnPanelsRoutine_ = StartRoutine(SpawnPanels());
}

void GameLaunchPanelManager::StoreListLoaded() {
    storeLoaded = true;
    storeListSubscription_.Reset();
}

bool GameLaunchPanelManager::ReadyForNextPanel() const {
    const PanelModel* panels = PanelModel::instance();
    return panels && panels->ActivePanelCount() == 0 && !ScreenBlocker::IsBlockerActive() && !ATutorialIsActive() &&
           GameController::gameState() == GameState::Menu;
}

engine::Routine GameLaunchPanelManager::SpawnPanels() {
    if (!AutoClaimedRewards().empty()) {
        co_await engine::WaitUntil([this] { return ReadyForNextPanel(); });
        co_await ShowAutoClaimedRewards();
    }
    // The calendar does not wait for a free menu: it may open over another panel, once the
    // server has said where the player stands (a failed reply ends the wait as well). A reply
    // that comes during a battle waits for the menus: the calendar never covers a battle.
    co_await engine::WaitUntil([] {
        const DailyLoginRewardsModel* calendar = DailyLoginRewardsModel::instance();
        return (!calendar || !calendar->AwaitingPosition()) && GameController::gameState() == GameState::Menu;
    });
    if (DailyLoginRewardsModel* calendar = DailyLoginRewardsModel::instance();
        calendar && calendar->ShowCalendarPanelOnStartup())
        if (PanelScript* panel = StorePanels::CreateDailyLoginPanel()) co_await UntilClosed(*panel);
    // Only the bundle offer depends on the catalogue: a store reply that failed or listed
    // nothing ends the wait as well, so the sequence never stops here for the run.
    if (!storeLoaded) co_await engine::WaitUntil([this] { return storeLoaded || !StoreIsLoading(); });
    if (ShowBundlesOnStartup()) {
        co_await engine::WaitUntil([this] { return ReadyForNextPanel(); });
        if (PanelScript* panel = CreateBundlePopupPanel()) co_await UntilClosed(*panel);
    }
}

engine::Routine GameLaunchPanelManager::ShowAutoClaimedRewards() {
    PanelScript* alert = CreateAlertPanel(IMAGE_SIZE, IMAGE_SIZE, kAutoClaimIcon,
                                          {.title = std::string(kAutoClaimTitle),
                                           .description = std::string(kAutoClaimDescription),
                                           .makePanelNotExitable = true});
    if (!alert) co_return;
    SetYesButtonText(*alert, kClaimText);
    auto exited = std::make_shared<bool>(false);
    engine::Subscription closed = alert->OnPanelDestroyed.Subscribe([exited](PanelScript*) {
        const std::vector<Item> rewards = AutoClaimedRewards();
        // Shown once: the pass forgets them as they go to the reward screen.
        BattlePassModel::OfRun().ClearAutoClaimedRewards();
        // A reward panel that does not open has no exit to wait for.
        if (!ModelPanels::OpenRewardPanel(rewards, [exited] { *exited = true; })) *exited = true;
    });
    co_await engine::WaitUntil([done = exited.get()] { return *done; });  // see WaitUntil: no owning captures
}
