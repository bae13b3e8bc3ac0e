/*
 * Builds the rewards dialog and fills its grid with one tile per reward. The registered builder
 * makes the inactive panel and stores the grid's handle in it, which Init later needs to place
 * tiles. Init walks the three lists in display order, and CreateRewardItem makes, wires and
 * records each tile.
 */
#include "src/features/campaign/StageRewardsPanel.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/store/RewardItemScript.h"
#include "src/foundation/ZVText.h"
#include "src/model/Item.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"

namespace {

// Four cells of 1.9 with three gaps of 0.2 make a row 8.2 wide; change the column count, cell or
// spacing together with the dialog's inner width.
constexpr int kColumns = 4;
constexpr float kCell = 1.9f;

engine::GameObject* BuildStageRewardsPanel(engine::Transform*) {
    using panelparts::Element;
    engine::GameObject* root = engine::GameObject::Create("StageRewardsPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<StageRewardsPanel>();
    engine::GameObject& body =
        panelparts::BuildPanelFrame(*root, *panel, {panelparts::kDialogWidth, panelparts::kDialogHeight}).gameObject();
    if (panel->title) panel->title->SetText("REWARDS");
    engine::RectTransform& grid = Element("RewardsGrid", body, {panelparts::kDialogInnerWidth, 4.6f}, 0, -0.4f);
    auto* layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {kCell, kCell};
    layout->spacing = {0.2f, 0.2f};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = kColumns;
    panel->rewardsGridParentTransform = grid.gameObject().handle();
    return root;
}

}  // namespace

void RegisterStageRewardsPanelTemplate() {
    engine::Templates::Register(StageRewardsPanel::kTemplate, BuildStageRewardsPanel);
}

void StageRewardsPanel::Init(const std::optional<std::vector<Item>>& initialRewardsList,
                             const std::optional<std::vector<Item>>& farmedRewardsList,
                             const std::optional<std::vector<Item>>& limitedRewardsList) {
    // An absent list adds nothing, just like an empty one. The calls below set the order on
    // screen, which differs from the parameter order: limited rewards come before farmed ones.
    // Tiles are appended, so a second Init would add to the first one's tiles.
    auto add = [this](const std::optional<std::vector<Item>>& items, StageRewardKind kind) {
        if (items)
            for (const Item& item : *items) CreateRewardItem(item, kind);
    };
    add(initialRewardsList, StageRewardKind::FirstTime);
    add(limitedRewardsList, StageRewardKind::Limited);
    add(farmedRewardsList, StageRewardKind::Farmed);
}

void StageRewardsPanel::CreateRewardItem(const Item& item, StageRewardKind kind) {
    engine::GameObject* grid = rewardsGridParentTransform.Get();
    engine::GameObject* tile = grid ? StageRewardTiles::Create(grid->transform(), item, kind) : nullptr;
    // Without a grid or a tile the reward is skipped and leaves no entry in tiles.
    if (!tile) return;
    tile->SetLayerRecursively(grid->Layer());  // drawn through the panel's camera
    // The tap handler captures its own copy of the item, because it runs long after the caller's
    // list may be gone.
    if (RewardItemScript* reward = tile->GetComponent<RewardItemScript>())
        reward->Init(item, [item] {
            PlayTapSound();
            HeroPanels::CreateItemPanelScriptWithInventory(item, std::nullopt);
        });
    tiles.push_back(tile->handle());
}
