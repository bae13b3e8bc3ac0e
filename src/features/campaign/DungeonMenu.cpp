#include "src/features/campaign/DungeonMenu.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/features/campaign/DungeonMenuItems.h"
#include "src/features/campaign/DungeonModel.h"
#include "src/features/campaign/DungeonPanels.h"
#include "src/ui/PanelModel.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/foundation/ZVToolScroll.h"
#include "src/ui/TimerDisplay.h"

void DungeonMenu::Start() {
    gameLoaded = GameController::WhenGameLoaded([this] { SetUp(); });
}

void DungeonMenu::SetUp() {
    DungeonModel* dungeons = DungeonModel::instance();
    if (!dungeons) return;
    if (dungeonResetTimer) dungeonResetTimer->Init([] { return ZVTime::GetRemainingTimeUntilReset(); });
    subscriptions.push_back(dungeons->DungeonProgressed.Subscribe([this](const std::string& dungeonId, bool) {
        if (dungeonId != currentDungeonId) return;
        if (const DungeonModel* model = DungeonModel::instance())
            SetDungeonListItems(model->GetDungeonStages(dungeonId, DungeonModel::DUNGEON_STAGE_DISPLAY_LIMIT));
    }));
    subscriptions.push_back(dungeons->DungeonProgressChanged.Subscribe([this](const DungeonProgressItem& progress) {
        if (progress.DungeonId == currentDungeonId) ShowAttempts();
    }));
    for (const auto& tower : dungeonTowerObjects)
        if (tower)
            subscriptions.push_back(
                tower->ClickOnComplete.Subscribe([this](const std::string& dungeonId) { SetActiveDungeon(dungeonId); }));
    if (!dungeons->AreDungeonsUnlocked)
        subscriptions.push_back(dungeons->DungeonsUnlocked.Subscribe([this] { OpenLeastProgressedDungeon(); }));
    SetActiveDungeon(dungeons->LastSelectedDungeon());
}

void DungeonMenu::SetActiveDungeon(const std::string& dungeonId) {
    DungeonModel* dungeons = DungeonModel::instance();
    const bool blank = dungeonId.find_first_not_of(" \t\r\n") == std::string::npos;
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
    currentDungeonId = dungeonId;
    ShowAttempts();
}

void DungeonMenu::OpenLeastProgressedDungeon() {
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
    while (dungeonListItems.size() < stages.size()) {
        engine::GameObject* row = engine::Templates::Instantiate(kRowTemplate, &stageListContainer->transform());
        auto* item = row ? row->GetComponent<DungeonListItem>() : nullptr;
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

std::vector<DungeonListItem*> DungeonMenu::ShownRows() const {
    std::vector<DungeonListItem*> rows;
    for (const auto& row : dungeonListItems)
        if (row && row->gameObject().ActiveSelf()) rows.push_back(row.Get());
    return rows;
}

bool DungeonMenu::TryScrollToStage(const DungeonStageInfo& stage) {
    for (DungeonListItem* row : ShownRows())
        if (row->ShownStage() && row->ShownStage()->SameStage(stage))
            return ZVTool::ScrollToObject(&row->gameObject(), stageListsScrollRect.Get(), stageListContainer.Get(), nullptr,
                                          false, false, true);
    return false;
}

bool DungeonMenu::TryOpenStage(const DungeonStageInfo& stage, bool shouldAutobattle) {
    SetActiveDungeon(stage.DungeonId);
    TryScrollToStage(stage);
    for (DungeonListItem* row : ShownRows()) {
        if (!row->ShownStage() || !row->ShownStage()->SameStage(stage)) continue;
        if (shouldAutobattle)
            DungeonPanels::OpenAutoBattlePanel(stage);
        else
            if (PanelModel* panels = PanelModel::instance()) panels->CreateDungeonStagePanel(stage);
        return true;
    }
    return false;
}
