/*
 * Draws the progress bar between two boss stages and places milestone previews on its dividers.
 * SetUpStageProgression takes the area's last completed stage, works out the fill and makes the
 * dividers; SetupMapPreviewNodes then walks the same stage list and hangs previews on those
 * dividers, so it has to run second. Dividers and previews are kept in two lists between calls:
 * the first only grows, while the second is pruned on each rebuild. Build creates the fixed parts,
 * and the divider and preview objects come from registered templates.
 */
#include "src/features/campaign/StageProgressionUI.h"

// Index: MapPreviewNode, the bar, the previews, the templates.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "src/model/MainCampaignModel.h"
#include "src/features/campaign/StageIcon.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/ItemDisplayScript.h"

// ---- MapPreviewNode -----------------------------------------------------------------------

bool MapPreviewNode::TrySetupItemDisplay(const CampaignStageInfo& stage) {
    // The key is stored before the checks, since SetupMapPreviewNodes later uses it to match the
    // node to its stage. When this returns false, CreateNode destroys the node.
    stageKey = stage.StageKey;
    if (stage.MilestoneItemType == ItemType::None) return false;
    const Item* shown = nullptr;
    for (const Item& reward : stage.Rewards) {
        if (reward.itemType != stage.MilestoneItemType) continue;
        // The first reward of the milestone's type is the fallback, and an exact id match replaces
        // it. With rewards A and B of that type and milestone id B, A is picked first and then B.
        // When no id is given or none matches, A stays.
        if (!shown) shown = &reward;
        if (!stage.MilestoneItemId.empty() && reward.itemId == stage.MilestoneItemId) {
            shown = &reward;
            break;
        }
    }
    const std::string name = MainCampaignModel::GetLocalizedAreaStageName(stage.StageKey);
    if (!shown) {
        engine::Log::Error("Could not find ItemType to match Milestone " + name + ".");
        return false;
    }
    if (itemDisplayScript) itemDisplayScript->Init(*shown, false);
    if (stageText) {
        // The name comes from GetLocalizedAreaStageName, so the label must not translate it a
        // second time. The flag is set before the text.
        stageText->skipLocalization = true;
        stageText->SetText(name);
    }
    return true;
}

// ---- the bar ------------------------------------------------------------------------------

namespace {

const CampaignStageData* DataOf(const CampaignStageKey& key) { return MainCampaignModel::instance()->GetStageData(key); }

bool IsCompleted(const CampaignStageInfo& stage) {
    // A stage without a record counts as not completed.
    const CampaignStageData* data = DataOf(stage.StageKey);
    return data && data->StageCompleted;
}

void SetDividerAlpha(engine::GameObject& divider, float alpha) {
    // Only the alpha changes, so the sprite keeps its tint.
    if (auto* sprite = divider.GetComponent<engine::SpriteRenderer>()) sprite->color.a = alpha;
}

}  // namespace

void StageProgressionUI::SetUpStageProgression(const std::vector<CampaignStageInfo*>& currentStages) {
    if (currentStages.empty() || !currentStages.front()) return;
    const MainCampaignModel& model = *MainCampaignModel::instance();
    const CampaignStageData* completed = model.GetLastStageCompletedInArea(currentStages.front()->StageKey);
    // With nothing completed in the area, c is -1 and the boss searches start from the first
    // listed stage.
    const int c = completed ? completed->StageKey.StageIndex : -1;
    const CampaignStageKey from = completed ? completed->StageKey : currentStages.front()->StageKey;
    const CampaignStageInfo* boss = model.GetNextBossStage(from);
    // With no further boss, the last stage of the list serves as the bar's end.
    if (!boss) boss = currentStages.back();
    const int b = boss->StageKey.StageIndex;
    const CampaignStageInfo* previous = model.GetPrevBossStage(from);
    // Without an earlier boss, p is -1, one before index 0, so the same formula holds for the
    // first stretch.
    const int p = previous ? previous->StageKey.StageIndex : -1;

    // The span counts the stages strictly between the two bosses. With p = 4 and b = 9 it is 4: c
    // = 6 gives 2 / 4 = 0.5, and c = 8 already fills the bar, leaving only the boss. Two adjacent
    // bosses would give 0, so the minimum of 1 prevents a division by zero.
    const int span = std::max(b - p - 1, 1);
    float fill = c < b ? float(std::clamp(c - p, 0, span)) / float(span) : 1.0f;
    // The floor of 0.001 keeps the 1 / fill below finite when no progress has been made.
    fill = std::clamp(fill, 0.001f, 1.0f);
    if (stageProgressionBarGO) {
        const engine::Vec3 scale = stageProgressionBarGO->transform().LocalScale();
        stageProgressionBarGO->transform().SetLocalScale({fill, scale.y, scale.z});
    }
    if (stageProgressionBarEndGO) {
        const engine::Vec3 scale = stageProgressionBarEndGO->transform().LocalScale();
        // The end cap is a child of the bar and would be squeezed with it. The inverse scale
        // cancels that: at fill 0.5 the cap gets 2, and 0.5 * 2 = 1 keeps its drawn width.
        stageProgressionBarEndGO->transform().SetLocalScale({1 / fill, scale.y, scale.z});
    }
    if (lastStageText) {
        lastStageText->skipLocalization = true;
        lastStageText->SetText(MainCampaignModel::GetLocalizedAreaStageName(boss->StageKey));
    }
    if (lastStageEnemyIcon)
        lastStageEnemyIcon->SetSprite(panelparts::kSpriteCollection,
                                      StageIcon::SpriteOrFallback(StageIcon::ENEMY_ICON_PREFIX, boss->EnemyDisplayIcon,
                                                                  StageIcon::kDefaultEnemyIcon));
    // Indices run from 0 to b, so a boss at index 4 needs five dividers. Those left over from a
    // longer stretch are hidden below, not destroyed.
    MakeDividers(b + 1);
    for (size_t i = 0; i < stageProgressionDividerList.size(); ++i)
        if (stageProgressionDividerList[i]) stageProgressionDividerList[i]->SetActive(int(i) <= b);
}

float StageProgressionUI::Fill() const {
    return stageProgressionBarGO ? stageProgressionBarGO->transform().LocalScale().x : 0;
}

void StageProgressionUI::MakeDividers(int count) {
    if (!stageProgressionDividerContainer) return;
    while (int(stageProgressionDividerList.size()) < count) {
        // The list's size is the next index, so a later call carries on where the last one
        // stopped: index 3 at a spacing of 0.8 lands at x = 2.4.
        const int index = int(stageProgressionDividerList.size());
        engine::GameObject* divider =
            engine::Templates::Instantiate(kDividerTemplate, &stageProgressionDividerContainer->transform());
        // Leaving is necessary here: the list would not grow, so the loop would never end.
        // SetupMapPreviewNodes copes with a short list by limiting its own count.
        if (!divider) return;
        divider->SetLayerRecursively(stageProgressionDividerContainer->Layer());
        divider->SetName("Divider" + std::to_string(index));
        divider->transform().SetLocalPosition({dividerSpacing * float(index), 0, panelparts::kFrontZ});
        stageProgressionDividerList.push_back(divider->handle());
    }
}

// ---- the previews -------------------------------------------------------------------------

void StageProgressionUI::SetupMapPreviewNodes(const std::vector<CampaignStageInfo*>& currentStages) {
    // Previews whose stage is still listed and not completed are kept in their order, the others
    // are destroyed. Handles that no longer point to a node are dropped.
    std::vector<engine::Handle<MapPreviewNode>> kept;
    for (const auto& node : previewNodes) {
        if (!node) continue;
        const bool shown = std::any_of(currentStages.begin(), currentStages.end(), [&](const CampaignStageInfo* stage) {
            return stage && stage->StageKey == node->StageKey() && !IsCompleted(*stage);
        });
        if (shown) {
            kept.push_back(node);
        } else {
            engine::Destroy(node->gameObject());
        }
    }
    previewNodes = std::move(kept);
    // When the old front preview goes, the next one was probably made at the small scale of 0.9,
    // so the new front is set to full size.
    if (!previewNodes.empty()) previewNodes.front()->transform().SetLocalScale(mapPreviewNodeScaleLarge);

    // Stage i belongs to divider i, and the shorter of the two lists sets the limit.
    const size_t count = std::min(currentStages.size(), stageProgressionDividerList.size());
    for (size_t i = 0; i < count; ++i) {
        const CampaignStageInfo* stage = currentStages[i];
        engine::GameObject* divider = stageProgressionDividerList[i].Get();
        if (!stage || !divider) continue;
        if (stage->MilestoneItemType == ItemType::None || previewNodes.size() >= size_t(PREVIEW_NODES_TO_SHOW)) {
            // Dividers are hidden here through alpha, which leaves their active state to
            // SetUpStageProgression.
            SetDividerAlpha(*divider, 0);
            continue;
        }
        SetDividerAlpha(*divider, 1);
        // A preview kept from the last rebuild already shows its stage, so no second one is made
        // for it.
        const bool previewed = std::any_of(previewNodes.begin(), previewNodes.end(), [&](const auto& node) {
            const CampaignStageInfo* other = MainCampaignModel::instance()->GetStageInfo(node->StageKey());
            return other && other->StageId == stage->StageId;
        });
        if (!IsCompleted(*stage) && !previewed) CreateNode(*stage, int(i));
    }
}

void StageProgressionUI::CreateNode(const CampaignStageInfo& stage, int dividerIndex) {
    // The caller has already checked that this divider exists.
    engine::GameObject& divider = *stageProgressionDividerList[size_t(dividerIndex)];
    engine::GameObject* made = engine::Templates::Instantiate(MapPreviewNode::kTemplate, &divider.transform());
    MapPreviewNode* node = made ? made->GetComponent<MapPreviewNode>() : nullptr;
    if (!node) return;
    made->SetLayerRecursively(divider.Layer());
    made->transform().SetLocalScale(previewNodes.empty() ? mapPreviewNodeScaleLarge : mapPreviewNodeScaleSmall);
    // Depth follows the number of previews already standing: the first gets z = -3, the second -2
    // and the third -1, so no two made in one pass share a depth.
    made->transform().SetLocalPosition(
        {0, PREVIEW_NODE_OFFSET_Y, PREVIEW_NODE_OFFSET_Z * float(PREVIEW_NODES_TO_SHOW - int(previewNodes.size()))});
    // The node joins the list only after its setup succeeds, so a failed one does not use up one
    // of the three places.
    if (!node->TrySetupItemDisplay(stage)) {
        engine::Destroy(*made);
        return;
    }
    previewNodes.emplace_back(node);
}

void StageProgressionUI::SetActiveMapPreviewNodes(bool isActive) {
    for (const auto& node : previewNodes)
        if (node) node->gameObject().SetActive(isActive);
    if (lastStageEnemyIcon) lastStageEnemyIcon->gameObject().SetActive(isActive);
}

// ---- the templates ------------------------------------------------------------------------

namespace {

using engine::GameObject;
using engine::Vec2;
using panelparts::Element;

constexpr float kBarHeight = 0.35f;
constexpr Vec2 kNode{1.2f, 1.5f};

GameObject* BuildDivider(engine::Transform* parent) {
    GameObject* root = GameObject::Create("Divider", parent);
    auto* sprite = root->AddComponent<engine::SpriteRenderer>(panelparts::kSpriteCollection, "barDivider");
    sprite->size = {0.08f, kBarHeight + 0.1f};
    sprite->drawMode = engine::SpriteDrawMode::Sliced;
    return root;
}

GameObject* BuildNode(engine::Transform* parent) {
    GameObject* root = GameObject::Create("MapPreviewNode", parent);
    // Kept inactive until both handles are set.
    root->SetActive(false);
    engine::RectTransform& rect = engine::RectTransform::On(*root);
    rect.SetSizeDelta(kNode);
    panelparts::Sprite(rect, "bgMapPreviewNode");
    auto* node = root->AddComponent<MapPreviewNode>();
    ItemDisplayScript* item = ItemDisplayScript::Build(*root, "Item", {1, 1}, 0, 0.2f);
    // The amount under the icon, not behind its lower half, and both texts in ink on the pale node.
    item->InkAmount();
    if (ZVText* amount = item->amountText.Get()) engine::RectTransform::On(amount->gameObject()).SetAnchoredPosition({0, -0.42f});
    node->itemDisplayScript = engine::Handle<ItemDisplayScript>(item);
    engine::RectTransform& text = Element("StageText", *root, {kNode.x, 0.35f}, 0, -kNode.y / 2 + 0.2f);
    node->stageText = engine::Handle<ZVText>(panelparts::Label(text, 2.1f, 2.6f));
    node->stageText->SetColour(panelparts::kMenuButtonInk);
    root->SetActive(true);
    return root;
}

}  // namespace

StageProgressionUI* StageProgressionUI::Build(GameObject& parent, float width, float x, float y) {
    engine::RectTransform& root = Element("StageProgressionUI", parent, {width, 1}, x, y);
    auto* ui = root.gameObject().AddComponent<StageProgressionUI>();
    // For a width of 9.6 the bar is 8 long and runs from -4.6 to 3.4. The boss icon, 1 wide and
    // centred at 4.1, starts at 3.6, just clear of it.
    const float barWidth = width - 1.6f;
    const float left = -width / 2 + 0.2f;
    engine::RectTransform& back = Element("BarBackground", root.gameObject(), {barWidth, kBarHeight}, left + barWidth / 2, 0);
    panelparts::Sprite(back, "barBackground");
    // This object sits on the bar's left edge and the fill's centre lies half a bar to its right.
    // Scaling its x therefore moves only the right end, and the cap follows: at fill 0.5 on a bar
    // 8 long it stands at 4.
    GameObject* bar = GameObject::Create("Bar", &root.transform());
    bar->transform().SetLocalPosition({left, 0, 2 * panelparts::kFrontZ});
    GameObject* fill = GameObject::Create("Fill", &bar->transform());
    fill->transform().SetLocalPosition({barWidth / 2, 0, 0});
    fill->AddComponent<engine::SpriteRenderer>(panelparts::kSpriteCollection, "barFillOrange")->size = {barWidth, kBarHeight};
    GameObject* cap = GameObject::Create("BarEnd", &bar->transform());
    cap->transform().SetLocalPosition({barWidth, 0, panelparts::kFrontZ});
    cap->AddComponent<engine::SpriteRenderer>(panelparts::kSpriteCollection, "barFillOrangeEnd")->size = {0.2f, kBarHeight};
    ui->stageProgressionBarGO = bar->handle();
    ui->stageProgressionBarEndGO = cap->handle();

    GameObject* dividers = GameObject::Create("Dividers", &root.transform());
    dividers->transform().SetLocalPosition({left, 0, 3 * panelparts::kFrontZ});
    ui->stageProgressionDividerContainer = dividers->handle();
    // The spacing is a tenth of the bar whatever the number of stages: on a bar 8 long it is 0.8,
    // which puts divider 9 at 7.2.
    ui->dividerSpacing = barWidth / 10;

    engine::RectTransform& boss = Element("LastStageEnemyIcon", root.gameObject(), {1, 1}, width / 2 - 0.7f, 0.15f);
    ui->lastStageEnemyIcon = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(boss, StageIcon::kDefaultEnemyIcon));
    engine::RectTransform& text = Element("LastStageText", root.gameObject(), {1.3f, 0.4f}, width / 2 - 0.7f, -0.45f);
    ui->lastStageText = engine::Handle<ZVText>(panelparts::Label(text, 2.1f, 2.8f));
    return ui;
}

void RegisterStageProgressionTemplates() {
    // Both templates are instantiated by name, so this must run before the first bar is set up.
    engine::Templates::Register(StageProgressionUI::kDividerTemplate, BuildDivider);
    engine::Templates::Register(MapPreviewNode::kTemplate, BuildNode);
}
