/*
 * Runs the world map: which area and difficulty are selected, the list of unlocked stages, and the
 * animation shown after a new unlock. The selection lives both here and in MainCampaignModel, and
 * the list is built from the model's copy, so the two must be kept equal. Unlock events merely set
 * flags; SetStageListPanel prepares the rows for them and ScreenOpenHandler plays the effects once
 * the screen opens. WorldMenu calls Init after the game has loaded and RefreshStages on later
 * returns to the menu.
 */
#include "src/features/campaign/WorldMapPanel.h"

// Index: set-up, selecting an area, the difficulty, the stage list, the unlock animation,
// opening a stage, WorldMenu. The strip's banners, tints and scroll are in WorldMapAreas.cpp.

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/MainCampaignModel.h"
#include "src/features/campaign/StageListAnimationScript.h"
#include "src/features/campaign/StageListItem.h"
#include "src/features/campaign/StageProgressionUI.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVToolScroll.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/TabMenu.h"
#include "src/ui/UnlockRevealAnimations.h"
#include "src/ui/AlertPanels.h"
#include "src/features/campaign/CampaignPanels.h"
#include "src/features/heroes/HeroPanels.h"

// ---- set-up -------------------------------------------------------------------------------

void WorldMapPanel::Init(std::vector<const AreaInfo*> allAreas) {
    // The areas and the old rows are replaced even when there is no model, in which case the panel
    // stays without a list.
    areaList = std::move(allAreas);
    DestroyRows();
    // A load starts without a pending unlock animation: unlocks made while loading animate nothing.
    showStageUnlockAnimation = showAreaUnlockAnimation = areaUnlockEffectPending = false;
    mainCampaignModel = MainCampaignModel::instance();
    if (!mainCampaignModel) return;
    // Only the upper end is limited: with a MaxAreaIndex of 10, a stored 12 becomes 9. Selection
    // and difficulty are both set before SetNewAreaInfo, which reads them.
    SetSelectedArea(std::min(mainCampaignModel->SelectedAreaIndex, ServerVarsModel::MaxAreaIndex - 1));
    lastSelectedDifficultyEnum =
        DifficultyType(std::clamp(mainCampaignModel->SelectedDifficultyIndex, 0, kDifficultyTypeCount - 1));
    SetUpHandlers();
    // Must come before the list is built, because the heroic goal banner drawn there needs
    // lastUnlockedAreaIndex.
    SetNewAreaInfo(false);
    UpdateToggleLook();
    SetStageListPanel(true);
    ShowHideLastStageButton(false);
    // The map content is drawn MAP_HEIGHT tall; the strip shows it at its own height.
    engine::RectTransform* view = worldScrollRect ? worldScrollRect->ViewRect() : nullptr;
    if (ContentTransform && view) {
        // The same factor is used for both axes to keep the proportions: a view half as tall as
        // MAP_HEIGHT gives 0.5.
        const float scale = view->SizeDelta().y / MAP_HEIGHT;
        ContentTransform->transform().SetLocalScale({scale, scale, 1});
    }
    StartAreaScroll(true);
}

void WorldMapPanel::SetUpHandlers() {
    // Dropping the old subscriptions first lets Init run again without a tap or an unlock being
    // handled twice. The model is used unchecked further down, so the caller must have tested it.
    subscriptions.clear();
    const int n = AreaLimit();
    const int islands = ServerVarsModel::AreasPerIsland > 0 ? n / ServerVarsModel::AreasPerIsland : 0;
    // One extra area's width is added as margin, plus a gap per full island. Ten areas at five per
    // island give 11 area widths and 2 gaps; 9 areas would have just 1 gap, as the division rounds
    // down.
    const float width = ServerVarsModel::ScrollWidthPerArea * float(n + 1) + ServerVarsModel::ScrollWidthPerIslandGap * float(islands);
    if (areaRectLayoutElement) areaRectLayoutElement->minWidth = width;
    if (ContentTransform) ContentTransform->SetSizeDelta({width, MAP_HEIGHT});
    for (size_t i = 0; i < areas.size(); ++i) {
        AreaParts& parts = areas[i];
        // Buttons past the limit are hidden and get no handler. The index is captured by value, so
        // each button keeps its own area.
        const bool shown = int(i) < n;
        if (parts.AreaButton) {
            parts.AreaButton->gameObject().SetActive(shown);
            if (shown)
                subscriptions.push_back(parts.AreaButton->onClick.Subscribe(
                    [this, i] { SetAreaButtons(int(i), int(lastSelectedDifficultyEnum)); }));
        }
        if (!shown && parts.areaBannerGO) parts.areaBannerGO->SetActive(false);
    }
    if (difficultyToggleButton)
        subscriptions.push_back(difficultyToggleButton->onClick.Subscribe([this] { ToggleDifficulty(); }));
    subscriptions.push_back(
        mainCampaignModel->OnStageUnlock.Subscribe([this](const CampaignStageKey& key) { StageUnlockedHandler(key); }));
    if (TransitionAnimation* transition = TransitionAnimation::instance())
        subscriptions.push_back(transition->OnScreenOpen.Subscribe([this] { ScreenOpenHandler(); }));
    if (goToLastStageButton)
        subscriptions.push_back(goToLastStageButton->onClick.Subscribe([this] { GoToLastStageButtonHandler(); }));
    if (stageScrollRect)
        subscriptions.push_back(stageScrollRect->onValueChanged.Subscribe([this](engine::Vec2) { StageListItemsScrolled(); }));
}

void WorldMapPanel::OnDestroy() {
    subscriptions.clear();
    FinishUnlockAnimation();
}

void WorldMapPanel::OnDisable() { FinishUnlockAnimation(); }

void WorldMapPanel::FinishUnlockAnimation() {
    // Hidden with the menu (a battle starts): the animation's routine pauses with the map, so
    // its blocker must not outlive it; the new row is shown as the animation would end.
    if (!screenBlockerID) return;
    ScreenBlocker::Remove(screenBlockerID);
    screenBlockerID = 0;
    if (stageListFillerLayoutElement) stageListFillerLayoutElement->minHeight = 0;
    // Row 0 is the newest stage, which ScreenOpenHandler hid and ScrollDownList may have scaled to
    // zero; both are undone here.
    if (StageListItem* row = GetStageListItem(0)) {
        row->gameObject().SetActive(true);
        row->transform().SetLocalScale({1, 1, 1});
    }
}

// An exclusive bound: 12 areas on the map with a MaxAreaIndex of 10 give 10, so indices 0 to 9 are
// usable.
int WorldMapPanel::AreaLimit() const { return std::min(int(areas.size()), ServerVarsModel::MaxAreaIndex); }

// Without a model, or for an area past the maximum, the answer is locked, so callers need no check
// of their own.
bool WorldMapPanel::IsStageUnlocked(int area, int difficulty, int stage) const {
    return area < ServerVarsModel::MaxAreaIndex && mainCampaignModel && mainCampaignModel->IsStageUnlocked(area, difficulty, stage);
}

// Writes the panel's and the model's copy together. Assigning selectedArea alone would let the
// scroll and the stage list drift apart.
void WorldMapPanel::SetSelectedArea(int area) {
    selectedArea = area;
    if (MainCampaignModel* model = MainCampaignModel::instance()) model->SelectedAreaIndex = area;
}

// A lighter Init for returning to the menu: it takes over the model's selection, rebuilds the list
// and snaps the strip, but keeps the areas and the subscriptions.
void WorldMapPanel::RefreshStages() {
    if (!mainCampaignModel) return;
    SetSelectedArea(std::min(mainCampaignModel->SelectedAreaIndex, ServerVarsModel::MaxAreaIndex - 1));
    lastSelectedDifficultyEnum =
        DifficultyType(std::clamp(mainCampaignModel->SelectedDifficultyIndex, 0, kDifficultyTypeCount - 1));
    SetStageListPanel(true);
    ShowHideLastStageButton(false);
    StartAreaScroll(true);
}

// ---- selecting an area --------------------------------------------------------------------

void WorldMapPanel::SetAreaButtons(int buttonClicked, int difficultyIndex) {
    AudioManager::PlayOneSound(SoundEnum::TapButton1, AudioGroup::SFX, 1);
    if (!mainCampaignModel) return;
    // An area with no first stage on this difficulty has no content yet, which is a different
    // answer from one that exists but is locked.
    if (!mainCampaignModel->GetStageInfo(buttonClicked, difficultyIndex, 0)) {
        AlertPanels::CreateAlertPanel(
            {.title = "COMING_SOON", .description = "AREA_COMING_SOON", .makePanelNotExitable = true});
        return;
    }
    if (IsStageUnlocked(buttonClicked, difficultyIndex, 0)) {
        // The model's area and difficulty must both be set before the list is rebuilt, because
        // GetStages without arguments takes no selection from here. The panel's own
        // lastSelectedDifficultyEnum is not touched; SetDifficulty changes that.
        SetSelectedArea(buttonClicked);
        mainCampaignModel->SelectedDifficultyIndex = difficultyIndex;
        SetStageListPanel(false);
        SetAreaBannerIcon();
        ShowHideLastStageButton(false);
        return;
    }
    std::string text;
    // On the first difficulty an area opens through a stage of the area before it, so tapping
    // locked area 4 asks area 3 which stage is needed. The other branch depends on a total of
    // stars.
    if (difficultyIndex < 1) {
        const DifficultyInfo* previous = mainCampaignModel->GetDifficultyInfo(buttonClicked - 1, difficultyIndex);
        const std::optional<CampaignStageKey> key = previous ? previous->UnlockNextAreaStageKey() : std::nullopt;
        if (!key) {
            engine::Log::Error("Difficulty Info is null");
            return;
        }
        const std::string areaName =
            LocalizationModel::GetLocalizedString(ZVTool::Format("AREA_{0}", key->AreaIndex + 1));
        text = ZVTool::Format(LocalizationModel::GetLocalizedString("COMPLETE_PREVIOUS_AREA"), key->AreaIndex + 1,
                              key->StageIndex + 1, areaName);
    } else {
        const AreaInfo* area = mainCampaignModel->GetAreaInfo(buttonClicked);
        if (!area) {
            engine::Log::Error("Area Info is null");
            return;
        }
        text = LocalizationModel::GetFormattedString("COMPLETE_PREVIOUS_AREA_HEROIC", area->HeroicUnlockStarRequirement);
    }
    AlertPanelScript* alert =
        AlertPanels::CreateAlertPanel({.title = "AREA_LOCKED", .makePanelNotExitable = true});
    if (!alert) return;
    // The text is already localized and filled in, so the label must not treat it as a key.
    if (alert->description) alert->description->skipLocalization = true;
    alert->SetDescription(text);
    alert->bigCloseButtonNeedToDestroyPanel = true;
}

// Goes through SetAreaButtons and so behaves like a tap on that area, sound included. The strip is
// not scrolled.
void WorldMapPanel::SwitchToLatestStageUnlocked() {
    if (!mainCampaignModel) return;
    const CampaignStageData* last = mainCampaignModel->GetLastStageUnlocked(lastSelectedDifficultyEnum, true);
    if (last) SetAreaButtons(last->StageKey.AreaIndex, int(lastSelectedDifficultyEnum));
}

void WorldMapPanel::GoToLastStageButtonHandler() { GoToLastStageButtonHandler(selectedArea); }

void WorldMapPanel::GoToLastStageButtonHandler(int areaIndex) {
    SetAreaButtons(areaIndex, int(lastSelectedDifficultyEnum));
    // The scroll aims at selectedArea, not at the argument: if the requested area was refused, the
    // strip goes to the one still selected.
    StartAreaScroll(false);
}

// The flag decides which area is checked, not which one gets selected: the selection moves only if
// the checked area has no stages or is locked. Otherwise it stays, and just lastUnlockedAreaIndex
// and the highlight are renewed.
void WorldMapPanel::SetNewAreaInfo(bool getLastUnlockedArea) {
    if (!mainCampaignModel) return;
    const CampaignStageData* last = mainCampaignModel->GetLastStageUnlocked(lastSelectedDifficultyEnum, true);
    lastUnlockedAreaIndex = last ? last->StageKey.AreaIndex : 0;
    const int area = getLastUnlockedArea ? lastUnlockedAreaIndex : selectedArea;
    const int difficulty = int(lastSelectedDifficultyEnum);
    // An area that does not exist on this difficulty falls back to the first one; an existing but
    // locked one falls back to the furthest open area. With areas up to 2 open, a selection of 6
    // becomes 2.
    if (!mainCampaignModel->GetStageInfo(area, difficulty, 0))
        SetSelectedArea(0);
    else if (!IsStageUnlocked(area, difficulty, 0))
        SetSelectedArea(std::min(lastUnlockedAreaIndex, ServerVarsModel::MaxAreaIndex - 1));
    UpdateHighlight();
}

void WorldMapPanel::UpdateHighlight() {
    const int selected = mainCampaignModel ? mainCampaignModel->SelectedAreaIndex : selectedArea;
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i].areaSelectedHighlight) areas[i].areaSelectedHighlight->SetActive(int(i) == selected);
}

// ---- the difficulty -----------------------------------------------------------------------

void WorldMapPanel::ToggleDifficulty() { SetDifficulty((int(lastSelectedDifficultyEnum) + 1) % kDifficultyTypeCount); }

void WorldMapPanel::SetDifficulty(int newDifficulty) {
    if (newDifficulty < 0 || newDifficulty >= kDifficultyTypeCount) {
        engine::Log::Error(ZVTool::Format("Provided difficulty {0} is not a valid {1}.", newDifficulty, "DifficultyType"));
        return;
    }
    if (!mainCampaignModel) return;
    // The check uses the furthest open area of the new difficulty, or its first area if nothing is
    // open there. On failure the method leaves before any state has changed.
    const CampaignStageData* last = mainCampaignModel->GetLastStageUnlocked(DifficultyType(newDifficulty), true);
    const CampaignStageKey key = last ? last->StageKey : CampaignStageKey{0, newDifficulty, 0};
    if (!IsStageUnlocked(key.AreaIndex, newDifficulty, 0)) {
        const AreaInfo* first = mainCampaignModel->GetAreaInfo(0);
        engine::Log::Error(ZVTool::Format(
            "Should not get into this once heroic mode has been unlocked. Last unlocked info(indices) - Area {0} || "
            "Difficulty: {1} || Stage: {2}. Star Information - Stars Collected: {3} || Stars to Unlock heroic: {4}",
            key.AreaIndex, key.DifficultyIndex, key.StageIndex, mainCampaignModel->GetTotalStarsReceivedInMainCampaign(),
            first ? first->HeroicUnlockStarRequirement : 0));
        return;
    }
    // The order matters. SetNewAreaInfo needs the new difficulty to move the selection to an open
    // area; the next call then passes both to the model through SetAreaButtons and rebuilds the
    // list. The tints and banners come after that, since they read the model's difficulty too.
    lastSelectedDifficultyEnum = DifficultyType(newDifficulty);
    SetNewAreaInfo(false);
    GoToLastStageButtonHandler(selectedArea);
    UpdateToggleLook();
    SetAreaLockedSprite();
    UpdateToggleVisibility();
    ShowHideLastStageButton(false);
}

// ---- the stage list -----------------------------------------------------------------------

void WorldMapPanel::DestroyRows() {
    for (const auto& row : allStages)
        if (row) {
            // Each row is hidden before it is handed to Destroy, so it is out of sight beside the
            // new rows whenever the object really goes.
            row->gameObject().SetActive(false);
            engine::Destroy(row->gameObject());
        }
    allStages.clear();
}

void WorldMapPanel::SetStageListPanel(bool toggleDifficultyUI) {
    if (!mainCampaignModel) return;
    DestroyRows();
    if (toggleDifficultyUI) UpdateToggleLook();
    const std::vector<CampaignStageInfo*> stages = mainCampaignModel->GetStages();
    // Walks backwards so that the newest unlocked stage becomes row 0: with stages 0 to 4 open,
    // the rows run 4, 3, 2, 1, 0. The unlock animation relies on this, taking row 0 as the new
    // stage and row 1 as the one just beaten.
    for (auto stage = stages.rbegin(); stage != stages.rend(); ++stage) {
        if (!*stage || !(*stage)->StageUnlocked() || !stageListContainer) continue;
        engine::GameObject* made = engine::Templates::Instantiate(stageListItem, &stageListContainer->transform());
        StageListItem* row = made ? made->GetComponent<StageListItem>() : nullptr;
        if (!row) continue;
        made->SetLayerRecursively(stageListContainer->gameObject().Layer());  // drawn and tapped through the HUD camera
        made->SetName("Stage" + (*stage)->StageKey.ToString());
        row->Init((*stage)->StageData, false);
        allStages.emplace_back(row);
    }
    const CampaignStageData* last = mainCampaignModel->GetLastStageUnlocked(lastSelectedDifficultyEnum, selectedArea, true);
    if (last && stageProgressionUI) {
        const std::vector<CampaignStageInfo*> area = mainCampaignModel->GetStages(
            last->StageKey.AreaIndex, DifficultyType(mainCampaignModel->SelectedDifficultyIndex));
        if (!area.empty()) {
            stageProgressionUI->SetUpStageProgression(area);
            stageProgressionUI->SetupMapPreviewNodes(area);
        }
    }
    // The flag is cleared here and the effect handed over to areaUnlockEffectPending, which waits
    // for the screen to open. SetNewAreaInfo runs now because the effect and the banners below
    // need the new lastUnlockedAreaIndex.
    if (showAreaUnlockAnimation) {
        showAreaUnlockAnimation = false;
        SetNewAreaInfo(true);
        areaUnlockEffectPending = true;
    }
    if (showStageUnlockAnimation) {
        // Prepares the animation's first frame: the new row is hidden and the previous one shows
        // no stars. The flag stays set for ScreenOpenHandler. With fewer than two rows there is no
        // previous stage to animate, so the request is dropped.
        if (allStages.size() > 1) {
            allStages[0]->gameObject().SetActive(false);
            allStages[1]->SetStarsForAnimation(0);
        } else {
            showStageUnlockAnimation = false;
        }
    }
    SetAreaLockedSprite();
    UpdateHighlight();
    UpdateToggleVisibility();
    if (stageScrollRect) stageScrollRect->SetVerticalNormalizedPosition(1);
}

// Gives null for an index outside the list, and also when the handle no longer resolves to a row.
StageListItem* WorldMapPanel::GetStageListItem(int index) const {
    return index >= 0 && size_t(index) < allStages.size() ? allStages[size_t(index)].Get() : nullptr;
}

engine::Clickable* WorldMapPanel::GetDifficultyToggleButton() const { return difficultyToggleButton.Get(); }

void WorldMapPanel::ToggleStageScrollRect(bool toggle) {
    if (stageScrollRect) stageScrollRect->vertical = toggle;
}

void WorldMapPanel::StageListItemsScrolled() { ShowHideLastStageButton(false); }

void WorldMapPanel::ShowHideLastStageButton(bool show) {
    // The button and the map's preview nodes exclude each other: showing one hides the other.
    if (goToLastStageButton) goToLastStageButton->gameObject().SetActive(show);
    if (stageProgressionUI) stageProgressionUI->SetActiveMapPreviewNodes(!show);
}

// ---- the unlock animation -----------------------------------------------------------------

void WorldMapPanel::StageUnlockedHandler(const CampaignStageKey& key) {
    // A stage with index 0 is the first of its area, so its unlock counts as a new area. Nothing
    // is drawn yet, as the event can arrive while the map is covered.
    if (key.StageIndex != 0)
        showStageUnlockAnimation = true;
    else
        showAreaUnlockAnimation = true;
}

void WorldMapPanel::PlayPendingAreaUnlockEffect() {
    if (!areaUnlockEffectPending) return;
    // Cleared before the index check, so the effect plays at most once and a request with an
    // unusable index is not kept.
    areaUnlockEffectPending = false;
    if (lastUnlockedAreaIndex < 0 || size_t(lastUnlockedAreaIndex) >= areas.size()) return;
    if (AreaUnlockedAnimation* effect = areaUnlockedAnimation.Get())
        effect->PlayUnlockAreaFX(areas[size_t(lastUnlockedAreaIndex)].areaSprites.Get());
}

void WorldMapPanel::ScreenOpenHandler() {
    ShowHideLastStageButton(false);
    PlayPendingAreaUnlockEffect();
    if (!showStageUnlockAnimation || allStages.size() < 2) return;
    showStageUnlockAnimation = false;
    // A blocker left from an earlier run is removed before its ID is overwritten; otherwise
    // nothing could remove it any more and input would stay blocked.
    if (screenBlockerID) ScreenBlocker::Remove(screenBlockerID);
    screenBlockerID = ScreenBlocker::Add(0, false);
    allStages[0]->gameObject().SetActive(false);
    // The sequence is stars on the previous row, then room at the top of the list, then the new
    // row. The callback holds a handle instead of a plain pointer because the panel may be
    // destroyed before the stars finish.
    allStages[1]->AnimateStarsReceived([self = engine::Handle<WorldMapPanel>(this)] {
        if (!self || !self->screenBlockerID) return;  // finished early, when the menu was hidden
        if (self->stageListFillerLayoutElement) self->stageListFillerLayoutElement->minHeight = 0;
        self->StartRoutine(ScrollDownList(self.Get()));
    });
}

engine::Routine WorldMapPanel::ScrollDownList(WorldMapPanel* self) {
    engine::LayoutElement* filler = self->stageListFillerLayoutElement.Get();
    if (filler) {
        filler->minHeight = 0;
        // The filler grows in steps and pushes the rows down to make room for the new one. A
        // height of 1 with steps of 0.25 would take four steps, with a wait after each.
        while (filler->minHeight < kFillerHeight) {
            filler->minHeight += kFillerStep;
            co_await engine::WaitSeconds(kFillerStepTime);
        }
    }
    if (!self->screenBlockerID) co_return;  // finished early, when the menu was hidden
    if (StageListItem* row = self->GetStageListItem(0)) {
        row->gameObject().SetActive(true);
        // The row starts at zero size for the reveal to grow it. Without the animation script
        // nothing would enlarge it, so full size is set directly.
        row->transform().SetLocalScale({0, 0, 0});
        if (auto* animation = row->GetComponent<StageListAnimationScript>()) animation->PlayUnlockedAnimation();
        else row->transform().SetLocalScale({1, 1, 1});
    }
    // The row now takes up space itself, so the filler's room is given back. The blocker goes
    // last, keeping input off until the list has settled, and its ID is zeroed so that
    // FinishUnlockAnimation does not act on it.
    if (filler) filler->minHeight = 0;
    ScreenBlocker::Remove(self->screenBlockerID);
    self->screenBlockerID = 0;
}

// ---- opening a stage ----------------------------------------------------------------------

bool WorldMapPanel::TryOpenStage(const CampaignStageData& campaignStageData, bool shouldAutobattle) {
    // Looks the stage up in the model by its key; an unknown stage or a missing model gives false.
    const CampaignStageInfo* info = mainCampaignModel ? mainCampaignModel->GetStageInfo(campaignStageData.StageKey) : nullptr;
    return info && TryOpenStage(*info, shouldAutobattle);
}

bool WorldMapPanel::TryOpenStage(const CampaignStageInfo& info, bool shouldAutobattle) {
    const CampaignStageKey key = info.StageKey;
    // The difficulty goes first, as it may move the selection; SetAreaButtons then selects the
    // wanted area and builds its rows. If that area is locked, the player sees the alert, the old
    // rows remain and the search below finds no match.
    SetDifficulty(key.DifficultyIndex);
    SetAreaButtons(key.AreaIndex, key.DifficultyIndex);
    auto row = std::find_if(allStages.begin(), allStages.end(),
                            [&](const auto& item) { return item && item->StageKey() == key; });
    if (row == allStages.end()) return false;
    // The rows were created moments ago, hence the forced rebuild before scrolling to one of them.
    // If the scroll fails, no panel is opened.
    if (!ZVTool::ScrollToObject(&(*row)->gameObject(), stageScrollRect.Get(), stageListContainer.Get(), nullptr, {.forceRebuild = true}))
        return false;
    ShowHideLastStageButton(false);
    CampaignStageInfo* stage = mainCampaignModel->GetStageInfo(key);
    if (!stage) return false;
    if (shouldAutobattle)
        HeroPanels::CreateCampaignAutoBattlePanel(key);
    else
        CampaignPanels::CreateMainCampaignStagePanel(*stage);
    return true;
}

void WorldMapPanel::OpenLatestStage() {
    if (!mainCampaignModel) return;
    const std::vector<CampaignStageInfo*> stages = mainCampaignModel->GetStages();
    for (size_t i = 0; i < stages.size(); ++i) {
        CampaignStageInfo* stage = stages[i];
        if (!stage || !stage->StageUnlocked()) continue;
        // Opens the first unlocked stage not yet completed or, when all are, the last one.
        // allStages holds one row per unlocked stage: with 5 open and completed, index 4 meets 4 +
        // 1 == 5. The list must therefore have been built for the model's current selection.
        if (!stage->StageData.StageCompleted || i + 1 == allStages.size()) {
            CampaignPanels::CreateMainCampaignStagePanel(*stage);
            return;
        }
    }
}

// ---- WorldMenu ----------------------------------------------------------------------------

void WorldMenu::Start() {
    // The listed objects are visible on the main tab only.
    if (TabMenu* tabs = TabMenu::instance())
        subscriptions.push_back(tabs->OnTabChangedDelegate.Subscribe([this](Tab tab) {
            for (const auto& object : disableGOs)
                if (object) object->SetActive(tab == Tab::Main);
        }));
    if (GameController* spine = GameController::instance()) {
        subscriptions.push_back(spine->GameStateChangedDelegate.Subscribe([this](GameState state) {
            // Reading the flag also clears it, so it spares one rebuild at most; the next return
            // to the menu refreshes the list. The watch for unlocks is dropped too, as it serves
            // only that first change of state.
            const bool built = std::exchange(builtForLoadsMenu, false);
            unlockSinceBuild = {};
            if (state == GameState::Menu && worldMapPanel && !built) worldMapPanel->RefreshStages();
        }));
        // Either the event or the direct call below starts the set-up, depending on whether
        // loading has already finished.
        if (!GameController::isGameLoaded())
            subscriptions.push_back(spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); }));
    }
    if (GameController::isGameLoaded()) GameLoadedHandler();
}

void WorldMenu::GameLoadedHandler() {
    MainCampaignModel* model = MainCampaignModel::instance();
    if (!worldMapPanel || !model) return;
    std::vector<const AreaInfo*> all;
    for (const AreaInfo& area : model->GetAllAreas()) all.push_back(&area);
    // Init builds the list and snaps the strip: a RefreshStages here would build it all again,
    // and so would the change to the menu that follows the load, unless a stage unlocks first.
    worldMapPanel->Init(std::move(all));
    // Set only when the change to the menu is still to come. If the game is already in the menu, a
    // set flag would suppress the refresh on the next return, for example after a battle.
    builtForLoadsMenu = GameSpine::gameState() != GameState::Menu;
    // A stage unlocked after the build makes the list outdated, so the flag is withdrawn and the
    // coming change to the menu rebuilds it.
    unlockSinceBuild = model->OnStageUnlock.Subscribe([this](const CampaignStageKey&) { builtForLoadsMenu = false; });
}
