/*
 * Builds the reward preview panel and fills it in two steps. The builder leaves an empty origin
 * object in the panel's body and stores the name of the tile template. CreateEntry then
 * instantiates that template under a scaled holder beneath the origin, and DisplayEntries later
 * moves the holders into a grid and starts the pop-in routines. Tiles passed to DisplayEntries
 * need a parent that may be moved, which CreateEntry provides.
 */
#include "src/features/store/RewardPreviewPanelScript.h"

#include <cmath>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/ui/PanelParts.h"

namespace {

// The tiles stand smaller here than on the reward screen, so five fit a row.
constexpr float kEntryScale = 0.7f;
constexpr engine::Vec2 kPanel{10.6f, 7.4f};

engine::GameObject* BuildPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("RewardPreviewPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<RewardPreviewPanelScript>();
    engine::GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kPanel).gameObject();
    panel->rewardOrigin = panelparts::Element("Rewards", body, {kPanel.x - 0.6f, 5.0f}, 0, -0.5f).gameObject().handle();
    panel->rewardTileTemplate = MainQuestRewardPanelScript::kTileTemplate;
    return root;
}

}  // namespace

void RegisterRewardPreviewPanelTemplate() { engine::Templates::Register(RewardPreviewPanelScript::kTemplate, BuildPanel); }

void RewardPreviewPanelScript::Init(const std::string&, std::function<void()>) { SetTitle("REWARD_PREVIEW_TITLE"); }

// Also returns null when the origin is gone or the template's root carries no RewardItemScript, so
// callers must check the result before using it.
RewardItemScript* RewardPreviewPanelScript::CreateEntry(const BaseItem& item) {
    engine::GameObject* origin = rewardOrigin.Get();
    if (!origin) return nullptr;
    // A holder carries the scale, so the tile's pop-in scales it inside.
    engine::GameObject* holder = engine::GameObject::Create("Entry", &origin->transform());
    holder->transform().SetLocalScale({kEntryScale, kEntryScale, 1});
    engine::GameObject* made = engine::Templates::Instantiate(rewardTileTemplate, &holder->transform());
    RewardItemScript* tile = made ? made->GetComponent<RewardItemScript>() : nullptr;
    if (!tile) {
        // Without this an empty holder would stay under the origin after each failed attempt.
        engine::Destroy(holder);
        return nullptr;
    }
    // Runs after the tile is instantiated so that the tile's objects take the origin's layer along
    // with the holder.
    holder->SetLayerRecursively(origin->Layer());
    tile->Init(item);
    return tile;
}

void RewardPreviewPanelScript::DisplayEntries(const std::vector<RewardItemScript*>& tiles) {
    const engine::GameObject* origin = rewardOrigin.Get();
    // An empty list would make rows 0 and divide by zero below. The first tile is measured for the
    // whole grid, so it must exist.
    if (tiles.empty() || !origin || !tiles.front()) return;
    const int n = int(tiles.size());
    // Both divisions round up. Seven tiles give rows = 11 / 5 = 2 and perRow = 8 / 2 = 4, so the
    // rows hold four and three.
    const int rows = (n + kMaxPerRow - 1) / kMaxPerRow;
    const int perRow = (n + rows - 1) / rows;
    const engine::Vec2 box = engine::RectTransform::On(tiles.front()->gameObject()).SizeDelta() * kEntryScale;
    const engine::Vec3 at = origin->transform().LocalPosition();
    const float x0 = at.x + (box.x + 0.75f) / 2 - (box.x + 0.75f) * float(perRow) / 2;
    const float y0 = at.y + (box.y + 0.7f) * float(rows) / 2;
    for (int i = 0; i < n; ++i) {
        RewardItemScript* tile = tiles[size_t(i)];
        engine::Transform* holder = tile ? tile->transform().Parent() : nullptr;
        // A null tile after the first is skipped but keeps its index, leaving a gap in the grid.
        if (!holder) continue;
        const int row = i / perRow, column = i % perRow;
        // Holders are children of the origin, so its own position is taken off again. The holder
        // is moved, not the tile, which keeps its place inside.
        holder->SetLocalPosition({x0 + 1.75f * float(column) - at.x, y0 - 1.35f * float(row) - at.y, -0.1f});
        tile->StartRoutine(tile->PlayGetItemAnimation());
    }
}
