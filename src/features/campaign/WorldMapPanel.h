#pragma once
// The campaign screen of the main tab: a horizontal strip of area buttons with their banners,
// the Normal/Heroic toggle, the vertical list of the unlocked stages of the selected area and
// difficulty (the newest on top) and the progress bar toward the area's next boss with its
// milestone previews. After a won battle it plays the unlock animation of the new stage.
//
// The selection lives in the campaign model (SelectedAreaIndex, SelectedDifficultyIndex), so
// it survives restarts; the map only keeps what it shows. Rows are rebuilt from the model on
// every selection change and every return to the menu, never patched.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/CampaignStageInfo.h"

namespace engine {
class Clickable;
class GameObject;
class LayoutElement;
class RectTransform;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class AreaUnlockedAnimation;
class MainCampaignModel;
class StageListItem;
class StageProgressionUI;
class WorldSwitchButtonScript;
class WorldSwitchVisualsScript;
class ZVText;

/// One area's parts on the strip, indexed by area index.
struct AreaParts {
    engine::Handle<engine::Clickable> AreaButton;
    engine::Handle<engine::GameObject> areaSelectedHighlight;
    engine::Handle<engine::SpriteRenderer> areaSprites;
    engine::Handle<engine::GameObject> areaBannerGO;
    engine::Handle<engine::GameObject> areaBannerTopSectionGO;
    engine::Handle<engine::SpriteRenderer> areaBannerBackGlow;
    engine::Handle<engine::SpriteRenderer> areaBannerFrame;
    engine::Handle<engine::SpriteRenderer> areaBannerRibbon;
    engine::Handle<engine::SpriteRenderer> areaBannerEnemyIcon;
    engine::Handle<engine::SpriteRenderer> areaBannerLockedIcon;
    engine::Handle<ZVText> areaBannerStarText;
    engine::Handle<ZVText> areaBannerAreaNameText;
    engine::Handle<ZVText> areaBannerAreaNumText;
    engine::Handle<engine::GameObject> starProgressGO;
    engine::Handle<engine::SpriteRenderer> starBarBack;  ///< shown with starProgressGO
};

class WorldMapPanel : public engine::Component {
public:
    static constexpr float MAP_HEIGHT = 15;
    static constexpr engine::Color kDefaultLockedAreaColour{0.35f, 0.35f, 0.35f, 0.85f};
    /// The unlock animation's gap: its height, its step and the wait between steps.
    static constexpr float kFillerHeight = 2.5f, kFillerStep = 0.23f, kFillerStepTime = 0.01f;

    // ---- parts (set by the template) ----
    engine::Handle<engine::Clickable> difficultyToggleButton;
    engine::Handle<ZVText> difficultyToggleText;
    engine::Handle<engine::SpriteRenderer> difficultyToggleBannerSprite;
    engine::Handle<WorldSwitchVisualsScript> worldSwitchVisualsScript;
    engine::Handle<WorldSwitchButtonScript> worldSwitchButtonScript;
    std::vector<AreaParts> areas;
    engine::Handle<engine::ScrollRect> worldScrollRect;
    engine::Handle<engine::RectTransform> ContentTransform;
    engine::Handle<engine::LayoutElement> areaRectLayoutElement;
    std::string stageListItem;  ///< the row template
    engine::Handle<engine::RectTransform> stageListContainer;
    engine::Handle<engine::ScrollRect> stageScrollRect;
    engine::Handle<engine::LayoutElement> stageListFillerLayoutElement;
    engine::Handle<StageProgressionUI> stageProgressionUI;
    engine::Handle<engine::Clickable> goToLastStageButton;
    /// Plays on the picture of an area the player has just opened.
    engine::Handle<AreaUnlockedAnimation> areaUnlockedAnimation;
    engine::Color lockedAreaColour = kDefaultLockedAreaColour;

    /// Builds the map for the areas (all of the model's, in area order) with the list of the
    /// model's selection, and snaps the strip to the area.
    void Init(std::vector<const AreaInfo*> areaList);
    /// Takes the model's selection, rebuilds the list and snaps the strip to the area.
    void RefreshStages();
    int SelectedArea() const { return selectedArea; }
    /// Also the model's SelectedAreaIndex.
    void SetSelectedArea(int area);
    DifficultyType ShownDifficulty() const { return lastSelectedDifficultyEnum; }

    /// Selects the area of the last unlocked stage of the shown difficulty, as its button would.
    void SwitchToLatestStageUnlocked();
    /// Opens the team selection of the stage to play next in the selected area and difficulty.
    void OpenLatestStage();
    /// Shows the stage and opens its team selection (or its auto-battle panel); false when
    /// it has no row (locked) or the list cannot scroll to it.
    bool TryOpenStage(const CampaignStageInfo& campaignStageInfo, bool shouldAutobattle);
    bool TryOpenStage(const CampaignStageData& campaignStageData, bool shouldAutobattle);
    void ToggleStageScrollRect(bool toggle);
    /// The row at that position of the list (0 is the newest stage), or null.
    StageListItem* GetStageListItem(int index) const;
    int StageListItemCount() const { return int(allStages.size()); }
    engine::Clickable* GetDifficultyToggleButton() const;
    /// The stage list's scroll: hides the go-to-latest button.
    void StageListItemsScrolled();
    /// Taps the selected area's button again.
    void GoToLastStageButtonHandler();

    // ---- what the map's handlers run (public for the tests and the entry points) ----
    /// A tap on area `buttonClicked` in `difficultyIndex`: selects it, or says why not.
    void SetAreaButtons(int buttonClicked, int difficultyIndex);
    void ToggleDifficulty();
    /// Logs and refuses a value that is no difficulty, and a difficulty still locked.
    void SetDifficulty(int newDifficulty);
    /// The stage unlock animation's flags, set by the model's unlocks.
    bool ShowsStageUnlockAnimation() const { return showStageUnlockAnimation; }
    void StageUnlockedHandler(const CampaignStageKey& key);
    /// The area unlock waiting for the screen, if there is one: played on the last opened area.
    void PlayPendingAreaUnlockEffect();
    /// The transition opened the menu again: plays a pending unlock animation.
    void ScreenOpenHandler();

protected:
    void OnDestroy() override;
    void OnDisable() override;

private:
    // WorldMapPanel.cpp
    void FinishUnlockAnimation();
    void SetUpHandlers();
    void GoToLastStageButtonHandler(int areaIndex);
    void SetNewAreaInfo(bool getLastUnlockedArea);
    void UpdateHighlight();
    void SetStageListPanel(bool toggleDifficultyUI);
    void DestroyRows();
    void ShowHideLastStageButton(bool show);
    bool IsStageUnlocked(int area, int difficulty, int stage) const;
    int AreaLimit() const;
    // WorldMapAreas.cpp
    void UpdateToggleLook();
    void UpdateToggleVisibility();
    void SetAreaLockedSprite();
    void SetAreaBannerIcon();
    /// The area's banner: its number, name and stars toward the next boss; an unlocked area
    /// shows that boss, a locked one the lock over its dimmed picture.
    void ShowAreaBanner(int area, AreaParts& parts, bool locked);
    void ShowHeroicGoalBanner();
    void StartAreaScroll(bool snapToPosition);
    float AreaScrollTarget() const;
    static engine::Routine SetAreaScrollPosition(WorldMapPanel* self, bool snapToPosition);
    static engine::Routine ScrollDownList(WorldMapPanel* self);

    std::vector<engine::Handle<StageListItem>> allStages;
    std::vector<const AreaInfo*> areaList;
    int selectedArea = 0;
    DifficultyType lastSelectedDifficultyEnum = DifficultyType::Normal;
    bool showStageUnlockAnimation = false;
    bool showAreaUnlockAnimation = false;
    /// An area opened and its picture waits for the screen to open to play its unlock.
    bool areaUnlockEffectPending = false;
    int screenBlockerID = 0;
    int lastUnlockedAreaIndex = 0;
    MainCampaignModel* mainCampaignModel = nullptr;
    engine::RoutineHandle scrollAreaCoroutine;
    std::vector<engine::Subscription> subscriptions;
};

/// The holder that wires the map to the game: builds it when the game has loaded, rebuilds
/// it on every return to the menu, and shows its scene objects only on the main tab.
class WorldMenu : public engine::Component {
public:
    engine::Handle<WorldMapPanel> worldMapPanel;
    std::vector<engine::Handle<engine::GameObject>> disableGOs;

    /// The map on the main page of the menu chrome, or null.
    static WorldMapPanel* MapOfTabMenu();

protected:
    void Start() override;

private:
    void GameLoadedHandler();
    std::vector<engine::Subscription> subscriptions;
    /// The map was built at the load, before the load's change to the menu, and no stage
    /// unlocked since: that change finds the list it would build.
    bool builtForLoadsMenu = false;
    engine::Subscription unlockSinceBuild;
};

/// Builds the world map into the main page of the menu chrome, a page of `size`.
void BuildWorldMap(engine::GameObject& page, engine::Vec2 size);
/// Registers the templates of the map's rows, tiles, dividers and previews.
void RegisterWorldMapTemplates();
