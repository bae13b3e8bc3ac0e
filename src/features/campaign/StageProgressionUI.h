#pragma once
// The bar under the world map's stage list: how far the player has come from the shown
// area's previous boss stage toward the next one, one divider per stage up to that boss, the
// boss's number and enemy icon at the bar's end, and up to three previews of milestone
// rewards standing on the dividers of the coming milestone stages (MapPreviewNode).
//
// Dividers are made on demand and kept; a shorter list only hides the extra ones. Previews
// survive a rebuild while their stage is shown and still to win, so the front one keeps its
// place until it is won.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/CampaignStageKey.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class CampaignStageInfo;
class ItemDisplayScript;
class ZVText;

/// One milestone preview: the reward and the stage that gives it.
class MapPreviewNode : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/MapPreviewNode";

    engine::Handle<ItemDisplayScript> itemDisplayScript;
    engine::Handle<ZVText> stageText;

    /// Shows the stage's milestone reward; false when it has none or when its first-time
    /// rewards hold nothing of the milestone's kind (logged).
    bool TrySetupItemDisplay(const CampaignStageInfo& campaignStageInfo);
    const CampaignStageKey& StageKey() const { return stageKey; }

private:
    CampaignStageKey stageKey;
};

class StageProgressionUI : public engine::Component {
public:
    static constexpr int PREVIEW_NODES_TO_SHOW = 3;
    static constexpr float PREVIEW_NODE_OFFSET_Y = 0.8f;
    static constexpr float PREVIEW_NODE_OFFSET_Z = -1.0f;
    static constexpr engine::Vec3 mapPreviewNodeScaleLarge{1, 1, 1};
    static constexpr engine::Vec3 mapPreviewNodeScaleSmall{0.9f, 0.9f, 1};
    static constexpr const char* kDividerTemplate = "Moulds/StageProgressionDivider";

    // ---- parts (set by the template) ----
    engine::Handle<engine::GameObject> stageProgressionDividerContainer;
    engine::Handle<engine::GameObject> stageProgressionBarGO;
    engine::Handle<engine::GameObject> stageProgressionBarEndGO;
    engine::Handle<engine::SpriteRenderer> lastStageEnemyIcon;
    engine::Handle<ZVText> lastStageText;
    /// The distance between two dividers along the bar, in world units.
    float dividerSpacing = 0.8f;

    /// The bar for one area's list of one difficulty, in ladder order (not empty).
    void SetUpStageProgression(const std::vector<CampaignStageInfo*>& currentStages);
    /// The previews for the same list; after SetUpStageProgression, which makes the dividers.
    void SetupMapPreviewNodes(const std::vector<CampaignStageInfo*>& currentStages);
    /// Shows or hides every preview and the boss icon.
    void SetActiveMapPreviewNodes(bool isActive);

    /// The bar's fill, 0.001 to 1.
    float Fill() const;
    const std::vector<engine::Handle<engine::GameObject>>& Dividers() const { return stageProgressionDividerList; }
    const std::vector<engine::Handle<MapPreviewNode>>& PreviewNodes() const { return previewNodes; }

    /// Builds the bar as a child of `parent` at (x, y), `width` wide; returns the component.
    static StageProgressionUI* Build(engine::GameObject& parent, float width, float x, float y);

private:
    void MakeDividers(int count);
    void CreateNode(const CampaignStageInfo& stage, int dividerIndex);

    std::vector<engine::Handle<engine::GameObject>> stageProgressionDividerList;
    std::vector<engine::Handle<MapPreviewNode>> previewNodes;
};

/// Registers the divider and preview node templates.
void RegisterStageProgressionTemplates();
