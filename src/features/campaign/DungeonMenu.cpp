/*
 * Shows one dungeon at a time as a ladder of stage rows, with tower buttons to switch between
 * dungeons. Setup waits for the game to load, subscribes to the dungeon model and the towers, and
 * selects the last used dungeon. Every switch goes through SetActiveDungeon, which repaints the
 * menu and refills a reused pool of rows. `currentDungeonId` is the shared state that decides
 * which progress events matter. After a battle that unlocked a stage, a chain of one-shot
 * subscriptions leads to a routine that reveals the first row under a screen blocker.
 */
#include "src/features/campaign/DungeonMenu.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/features/campaign/DungeonMenuItems.h"
#include "src/model/DungeonModel.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/foundation/ZVToolScroll.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/campaign/CampaignPanels.h"

void DungeonMenu::Start() {
    gameLoaded = GameController::WhenGameLoaded([this] { SetUp(); });
}

void DungeonMenu::SetUp() {
    DungeonModel* dungeons = DungeonModel::instance();
    if (!dungeons) return;
    if (dungeonResetTimer) dungeonResetTimer->Init([] { return ZVTime::GetRemainingTimeUntilReset(); });
    subscriptions.push_back(dungeons->DungeonProgressed.Subscribe([this](const std::string& dungeonId, bool didUnlockStage) {
        const DungeonModel* model = DungeonModel::instance();
        // Progress in a dungeon that isn't on show is ignored; its rows are read afresh when it is
        // selected.
        if (dungeonId != currentDungeonId || !model) return;
        const std::vector<DungeonStageInfo> stages =
            model->GetDungeonStages(dungeonId, DungeonModel::DUNGEON_STAGE_DISPLAY_LIMIT);
        SetDungeonListItems(stages);
        const TabMenu* tabs = TabMenu::instance();
        // The rows were refilled just above, so the first one already holds the stage to reveal.
        // With another tab in front the list is simply updated without the animation.
        if (!stages.empty() && didUnlockStage && tabs && tabs->currentTab == Tab::Event) AnimateUnlockAfterTheBattle();
    }));
    subscriptions.push_back(dungeons->DungeonProgressChanged.Subscribe([this](const DungeonProgressItem& progress) {
        if (progress.DungeonId == currentDungeonId) ShowAttempts();
    }));
    for (const auto& tower : dungeonTowerObjects)
        if (tower)
            subscriptions.push_back(
                tower->ClickOnComplete.Subscribe([this](const std::string& dungeonId) { SetActiveDungeon(dungeonId); }));
    // Needed only while dungeons are still locked: the selection below may then find nothing open,
    // and the unlock event picks a dungeon later.
    if (!dungeons->AreDungeonsUnlocked)
        subscriptions.push_back(dungeons->DungeonsUnlocked.Subscribe([this] { OpenLeastProgressedDungeon(); }));
    SetActiveDungeon(dungeons->LastSelectedDungeon());
}

void DungeonMenu::OnDestroy() {
    subscriptions.clear();
    // Gives the blocker back if the menu goes in the middle of the reveal; otherwise the screen
    // would stay blocked.
    EndUnlockAnimation();
}

// The reveal is prepared here but played later: it waits for the next game state change, hides the
// first row if that state is Menu, then waits for the transition to open the screen.
void DungeonMenu::AnimateUnlockAfterTheBattle() {
    GameController* spine = GameController::instance();
    if (!spine) return;
    unlockStateChange = spine->GameStateChangedDelegate.Subscribe([this](GameState state) {
        // One-shot: the first state change ends the wait whatever it is, and any state but Menu
        // drops the animation with the row left visible.
        unlockStateChange.Reset();
        TransitionAnimation* transition = TransitionAnimation::instance();
        if (state != GameState::Menu || !transition || dungeonListItems.empty() || !dungeonListItems[0]) return;
        // A blocker already held is kept instead of adding another, since there is only one id to
        // remove later.
        if (!screenBlockerId) screenBlockerId = ScreenBlocker::Add(0, false);
        if (animationPlaceholder) animationPlaceholder->minHeight = 0;
        dungeonListItems[0]->gameObject().SetActive(false);
        unlockScreenOpen = transition->OnScreenOpen.Subscribe([this] {
            unlockScreenOpen.Reset();
            StartRoutine(AnimateDungeonStageUnlock(this));
        });
    });
}

engine::Routine DungeonMenu::AnimateDungeonStageUnlock(DungeonMenu* self) {
    // Its routine goes with the menu, so `self` lives through every step.
    if (engine::LayoutElement* space = self->animationPlaceholder.Get())
        while (space->minHeight < TARGET_PLACEHOLDER_MIN_HEIGHT) {
            // The gap grows by a fixed step per frame, not by elapsed time, so its speed follows
            // the frame rate. A target of 2, for instance, would take about 20 frames.
            space->minHeight += 0.1f;
            co_await engine::WaitFrames(1);
        }
    // The row is looked up after the waiting, because the list may have changed in the meantime.
    if (DungeonListItem* row = self->dungeonListItems.empty() ? nullptr : self->dungeonListItems[0].Get()) {
        row->gameObject().SetActive(true);
        row->transform().SetLocalScale({0, 0, 0});
        row->PlayUnlockedAnimation();
    }
    // The placeholder collapses in the same step that activates the row, with no wait between, so
    // the row takes over the space the gap had opened.
    if (self->animationPlaceholder) self->animationPlaceholder->minHeight = 0;
    self->EndUnlockAnimation();
}

void DungeonMenu::EndUnlockAnimation() {
    unlockStateChange.Reset();
    unlockScreenOpen.Reset();
    // The id is set to 0 as it is handed over, so calling this again removes nothing.
    if (screenBlockerId) ScreenBlocker::Remove(std::exchange(screenBlockerId, 0));
}

void DungeonMenu::SetActiveDungeon(const std::string& dungeonId) {
    DungeonModel* dungeons = DungeonModel::instance();
    const bool blank = dungeonId.find_first_not_of(" \t\r\n") == std::string::npos;
    // A blank id, the dungeon already on show and a closed dungeon all leave the menu as it is.
    // Callers get no sign of this, so they can't assume the switch took place.
    if (!dungeons || blank || dungeonId == currentDungeonId || !dungeons->IsDungeonOpen(dungeonId)) return;
    for (const auto& tower : dungeonTowerObjects)
        if (tower) tower->SetActiveState(tower->DungeonId() == dungeonId);
    baseColour = DungeonModel::GetDungeonForegroundColourFromId(dungeonId);
    baseColourName = DungeonModel::GetDungeonColourNameFromId(dungeonId);
    if (dungeonName) {
        dungeonName->SetColour(baseColour);
        dungeonName->SetText(DungeonModel::GetLocalizedDungeonName(dungeonId));
    }
    if (bottomGlow) bottomGlow->color = baseColour;
    if (dividerBackground) dividerBackground->SetSprite(dividerBackground->Collection(), "bgTowerBar" + baseColourName);
    SetDungeonListItems(dungeons->GetDungeonStages(dungeonId, DungeonModel::DUNGEON_STAGE_DISPLAY_LIMIT));
    dungeons->SetLastSelectedDungeon(dungeonId);
    // Must be set before ShowAttempts, which counts the attempts of `currentDungeonId` and would
    // otherwise show those of the previous dungeon.
    currentDungeonId = dungeonId;
    ShowAttempts();
}

void DungeonMenu::OpenLeastProgressedDungeon() {
    // When no dungeon is open this passes an empty id, which SetActiveDungeon ignores.
    if (const DungeonModel* dungeons = DungeonModel::instance())
        SetActiveDungeon(dungeons->GetLeastProgressedOpenDungeon(0).value_or(std::string()));
}

void DungeonMenu::ShowAttempts() {
    const DungeonModel* dungeons = DungeonModel::instance();
    const int attempts = dungeons ? dungeons->GetRemainingAttemptsInDungeon(currentDungeonId) : 0;
    if (!dungeonAttemptsRemainingCountText) return;
    dungeonAttemptsRemainingCountText->SetText(
        ZVTool::Format(LocalizationModel::GetPluralizedString("ATTEMPTS_LEFT", attempts), attempts));
    const engine::Color colour =
        dungeonAttemptsRemainingCountText->GetColour().WithAlpha(attempts < 1 ? FADED_ALPHA : FULL_ALPHA);
    dungeonAttemptsRemainingCountText->SetColour(colour);
    if (dungeonAttemptsRemainingCountIcon) dungeonAttemptsRemainingCountIcon->color = colour;
}

void DungeonMenu::SetDungeonListItems(const std::vector<DungeonStageInfo>& stages) {
    if (!stageListContainer) return;
    // The pool only grows. Going from 5 stages to 3 keeps all five rows and hides the last two;
    // going back to 5 creates none.
    while (dungeonListItems.size() < stages.size()) {
        engine::GameObject* row = engine::Templates::Instantiate(kRowTemplate, &stageListContainer->transform());
        auto* item = row ? row->GetComponent<DungeonListItem>() : nullptr;
        // A row that can't be created ends the update before any row is refreshed or hidden.
        if (!item) return;
        row->SetLayerRecursively(stageListContainer->gameObject().Layer());  // drawn and tapped with the ladder
        dungeonListItems.emplace_back(item);
    }
    for (size_t i = 0; i < dungeonListItems.size(); ++i) {
        DungeonListItem* row = dungeonListItems[i].Get();
        if (!row) continue;
        row->gameObject().SetActive(i < stages.size());
        if (i < stages.size()) row->Display(stages[i]);
    }
    if (stageListsScrollRect) stageListsScrollRect->SetVerticalNormalizedPosition(1);
}

// Hidden pool rows aren't refilled and may still hold an old stage, so searches go through this
// filter. The first row is also left out while it is hidden for the unlock animation.
std::vector<DungeonListItem*> DungeonMenu::ShownRows() const {
    std::vector<DungeonListItem*> rows;
    for (const auto& row : dungeonListItems)
        if (row && row->gameObject().ActiveSelf()) rows.push_back(row.Get());
    return rows;
}

bool DungeonMenu::TryScrollToStage(const DungeonStageInfo& stage) {
    for (DungeonListItem* row : ShownRows())
        if (row->ShownStage() && row->ShownStage()->SameStage(stage))
            return ZVTool::ScrollToObject(&row->gameObject(), stageListsScrollRect.Get(), stageListContainer.Get(), nullptr, {.forceRebuild = true});
    return false;
}

bool DungeonMenu::TryOpenStage(const DungeonStageInfo& stage, bool shouldAutobattle) {
    // If that dungeon is closed the switch is ignored, and the search below runs over the rows of
    // the dungeon still on show.
    SetActiveDungeon(stage.DungeonId);
    // The result is not used: a failed scroll doesn't keep the stage from opening.
    TryScrollToStage(stage);
    for (DungeonListItem* row : ShownRows()) {
        if (!row->ShownStage() || !row->ShownStage()->SameStage(stage)) continue;
        if (shouldAutobattle)
            HeroPanels::CreateDungeonAutoBattlePanel(stage);
        else
            CampaignPanels::CreateDungeonStagePanel(stage);
        return true;
    }
    return false;
}
