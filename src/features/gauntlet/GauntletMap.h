#pragma once
// The gauntlet's screen in the Event tab's gauntlet sub-menu: the current tier's map (its
// background, terrain, one object per node and the paths between them), a header with the
// tier, the progress toward the next tier, the countdown to the daily reset or the reset
// button, the tier's hero limits and the potions bought, and the info section showing the
// node the player selected. The drawing is made again at every start of a run; node updates
// change markers, path colours and the info section in place.
//
// The map picture scrolls up and down in the screen's map area (scaled down as a whole when the
// tier's background is wider than the area); map coordinates count from the picture's centre.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
class RectTransform;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class GauntletMapNodeObject;
class GauntletMapTerrainObject;
class GauntletNodeListItem;
class GauntletPath;
class GauntletPotionsInventory;
class GauntletStageListItem;
class TimerDisplay;
class ZVText;
struct GauntletMapObjectsInfo;

class GauntletMap : public engine::Component {
public:
    static constexpr const char* kTerrainTemplate = "Prefabs/Gauntlet/TerrainObject";
    static constexpr const char* kStageNodeTemplate = "Prefabs/Gauntlet/StageNode";
    static constexpr const char* kMerchantNodeTemplate = "Prefabs/Gauntlet/MerchantNode";
    static constexpr const char* kVaultNodeTemplate = "Prefabs/Gauntlet/VaultNode";
    static constexpr const char* kTavernNodeTemplate = "Prefabs/Gauntlet/TavernNode";
    static constexpr const char* kPathTemplate = "Prefabs/Gauntlet/Path";
    /// A node object's name: this and its node's id.
    static constexpr const char* kNodeObjectPrefix = "GauntletNode_";

    // ---- parts (set by the template) ----
    /// The map area the picture is fitted into.
    engine::Handle<engine::RectTransform> mapArea;
    engine::Handle<engine::ScrollRect> mapScroll;
    /// The map picture: the background sprite and the parent of every map object.
    engine::Handle<engine::SpriteRenderer> mapPicture;
    engine::Handle<engine::Clickable> heroLimitButton;
    engine::Handle<GauntletPotionsInventory> potionsInventory;
    engine::Handle<ZVText> tierText;
    engine::Handle<TimerDisplay> resetTimer;
    engine::Handle<engine::Clickable> resetButton;
    engine::Handle<ZVText> progressText;
    engine::Handle<engine::GameObject> progressBarFill;
    engine::Handle<GauntletStageListItem> stageItem;
    engine::Handle<GauntletNodeListItem> nodeItem;

    void InitGauntletMap();
    /// Draws the current tier again from the model.
    void ResetGauntletMap();
    void ResetGauntletMapDataAndObjects();
    void CreateGauntletMapObjects();
    void DrawPaths();
    void SetGauntletTierInfoSection();
    /// The countdown while the run lasts, the reset button once it may be reset.
    void SetGauntletResetDisplay();
    /// The runs completed (and the boss won) against the next tier's goal.
    void UpdateGauntletCompletedInfo();
    /// Shows the node in the stage item or the node item.
    void UpdateGauntletNodeInfoSection(const std::string& gauntletMapNodeID);
    void OnGauntletNodeUserClicked(const std::string& gauntletMapNodeID);
    /// Scrolls the map so that the node stands in the middle of the area (as near as it goes).
    void ScrollToNode(const std::string& gauntletMapNodeID);
    void OnDailyReset(float elapsedTime);
    /// Asks before starting a new run.
    void OnResetGauntletButtonClicked();
    /// The current tier's hero limits.
    void CreateHeroLimitAlertPanelScript();

    // ---- what is drawn ----
    GauntletMapNodeObject* NodeObject(const std::string& nodeID) const;
    size_t NodeObjectCount() const { return gauntletNodes.size(); }
    size_t TerrainObjectCount() const { return terrainObjects.size(); }
    const std::vector<engine::Handle<GauntletPath>>& Paths() const { return paths; }
    const std::string& SelectedNodeID() const { return currentlySelectedNodeID; }

protected:
    void Awake() override;

private:
    void SetUpBackground(const GauntletMapObjectsInfo& info);
    engine::GameObject* MakeUnderPicture(const char* templatePath);

    std::string currentlySelectedNodeID;
    std::map<std::string, engine::Handle<GauntletMapNodeObject>> gauntletNodes;
    std::vector<engine::Handle<GauntletMapTerrainObject>> terrainObjects;
    std::vector<engine::Handle<GauntletPath>> paths;
    std::vector<engine::Subscription> modelSubscriptions;
    engine::Subscription gameLoaded;
    engine::Subscription heroLimitTapped;
    engine::Subscription resetTapped;
};
