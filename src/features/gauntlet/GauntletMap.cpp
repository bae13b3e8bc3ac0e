/*
 * Builds the gauntlet map of the current run and keeps it in step with GauntletModel. Awake wires
 * the buttons and subscribes to the model; a started run then clears the old objects, creates
 * background, terrain and nodes from the model's list, joins the nodes with paths and fills the
 * tier section. Nodes are stored by ID in gauntletNodes, which the paths, the scrolling and the
 * lookup share, so they must exist before any of these run. Taps on nodes come back through the
 * model's event and change only the info section.
 */
#include "src/features/gauntlet/GauntletMap.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/LocalizationModel.h"
#include "src/features/gauntlet/GauntletActions.h"
#include "src/features/gauntlet/GauntletMapInfoListItems.h"
#include "src/features/gauntlet/GauntletMapObjects.h"
#include "src/features/gauntlet/GauntletPotionsInventory.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/GauntletModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TimerDisplay.h"
#include "src/ui/AlertPanels.h"

namespace {

constexpr float kMapUnits = 100;
/// Map objects stand this far in front of the picture, so that paths (drawn a little behind
/// their node) stay in front of it.
constexpr float kContentDepth = -0.5f;
// SetUpBackground and MakeUnderPicture find the content object by this name among the picture's
// direct children, so the template must use the same one.
constexpr const char* kContentName = "MapContent";

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void GauntletMap::Awake() {
    if (heroLimitButton) heroLimitTapped = heroLimitButton->onClick.Subscribe([this] { CreateHeroLimitAlertPanelScript(); });
    if (resetButton) resetTapped = resetButton->onClick.Subscribe([this] { OnResetGauntletButtonClicked(); });
    InitGauntletMap();
}

// Meant to run once, from Awake: each call adds a further set of subscriptions, and a second set
// would handle every event twice. Without a model the map stays empty and subscribes to nothing.
void GauntletMap::InitGauntletMap() {
    GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet) return;
    modelSubscriptions.push_back(
        gauntlet->GauntletNodeUserClicked.Subscribe([this](const std::string& id) { OnGauntletNodeUserClicked(id); }));
    modelSubscriptions.push_back(gauntlet->OnGauntletStart.Subscribe([this] { ResetGauntletMap(); }));
    modelSubscriptions.push_back(gauntlet->GauntletCompleted.Subscribe([this] { UpdateGauntletCompletedInfo(); }));
    modelSubscriptions.push_back(gauntlet->GauntletDailyResetDelegate.Subscribe([this](float elapsed) { OnDailyReset(elapsed); }));
    // A run that began before these subscriptions is drawn at once; otherwise the map waits for
    // OnGauntletStart.
    if (gauntlet->IsGauntletStarted()) ResetGauntletMap();
}

// The order matters: old objects go before new ones are stored under possibly the same IDs, and
// paths need both of their end nodes in place.
void GauntletMap::ResetGauntletMap() {
    ResetGauntletMapDataAndObjects();
    CreateGauntletMapObjects();
    DrawPaths();
    SetGauntletTierInfoSection();
    if (potionsInventory) potionsInventory->Init();
}

void GauntletMap::ResetGauntletMapDataAndObjects() {
    for (auto& [id, node] : gauntletNodes)
        if (node) engine::Destroy(&node->gameObject());
    for (const auto& terrain : terrainObjects)
        if (terrain) engine::Destroy(&terrain->gameObject());
    for (const auto& path : paths)
        if (path) engine::Destroy(&path->gameObject());
    gauntletNodes.clear();
    terrainObjects.clear();
    paths.clear();
    // Forgetting the selection lets the first tap in a new run fill the info section, even if the
    // node has the same ID as the one selected before.
    currentlySelectedNodeID.clear();
}

// Returns null when the picture, its content child or the template's object is not there; callers
// then skip that map object and go on with the rest.
engine::GameObject* GauntletMap::MakeUnderPicture(const char* templatePath) {
    if (!mapPicture) return nullptr;
    engine::GameObject& picture = mapPicture->gameObject();
    engine::GameObject* content = nullptr;
    for (engine::Transform* child : picture.transform().Children())
        if (child->gameObject().Name() == kContentName) content = &child->gameObject();
    if (!content) return nullptr;
    engine::GameObject* made = engine::Templates::Instantiate(templatePath, &content->transform());
    // The new object and all its children take the picture's layer, whatever layer the template
    // has.
    if (made) made->SetLayerRecursively(picture.Layer());
    return made;
}

void GauntletMap::SetUpBackground(const GauntletMapObjectsInfo& info) {
    if (!mapPicture) return;
    // A map 1200 wide and 2000 high becomes 12 by 20 units.
    const engine::Vec2 size{float(info.XSize) / kMapUnits, float(info.YSize) / kMapUnits};
    mapPicture->SetSprite(kGauntletSpriteCollection, info.ID);
    mapPicture->size = size;
    engine::GameObject& picture = mapPicture->gameObject();
    if (auto* rect = picture.GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size);
    for (engine::Transform* child : picture.transform().Children())
        if (child->gameObject().Name() == kContentName) child->SetLocalPosition({0, 0, kContentDepth});
    // Shrinks a picture wider than the area and never enlarges a narrower one: 12 units in an area
    // 9 wide give 0.75, while 8 units stay at 1. Only the width is fitted; a height that is still
    // too large is left to scrolling. The size test keeps a zero width out of the division.
    const float fit = mapArea && size.x > 0 ? std::min(1.0f, mapArea->SizeDelta().x / size.x) : 1.0f;
    picture.transform().SetLocalScale({fit, fit, 1});
}

void GauntletMap::CreateGauntletMapObjects() {
    const GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet) return;
    const GauntletNodeMap& nodes = gauntlet->GetCurrentGauntletNodesInfo();
    // List order counts: ScrollToNode measures the picture, so the background entry has to come
    // before an open node for the new size to be used.
    for (const GauntletMapObjectsInfo& info : gauntlet->GetCurrentGauntletMapObjectInfo()) {
        switch (info.Type) {
        case GauntletMapObjectType::Background: SetUpBackground(info); break;
        case GauntletMapObjectType::Terrain: {
            engine::GameObject* made = MakeUnderPicture(kTerrainTemplate);
            auto* terrain = made ? made->GetComponent<GauntletMapTerrainObject>() : nullptr;
            if (!terrain) break;
            terrain->Init(info);
            terrainObjects.emplace_back(terrain);
            break;
        }
        case GauntletMapObjectType::Node: {
            // The map object's ID is also the key of its node data. An entry without data is
            // logged and skipped, and the other objects are still made.
            const auto found = nodes.find(info.ID);
            if (found == nodes.end() || !found->second) {
                ZVDebug::LogError(ZVTool::Format("Couldn't find matching node data for map object data ID {0}", info.ID));
                break;
            }
            const std::shared_ptr<GauntletNodeInfo>& node = found->second;
            // Stage nodes are the default, so a node type not named in the switch gets the stage
            // template as well.
            const char* templatePath = kStageNodeTemplate;
            switch (node->NodeType) {
            case GauntletNodeType::soft_currency_merchant:
            case GauntletNodeType::hard_currency_merchant: templatePath = kMerchantNodeTemplate; break;
            case GauntletNodeType::tavern: templatePath = kTavernNodeTemplate; break;
            case GauntletNodeType::vault: templatePath = kVaultNodeTemplate; break;
            default: break;
            }
            engine::GameObject* made = MakeUnderPicture(templatePath);
            auto* object = made ? made->GetComponent<GauntletMapNodeObject>() : nullptr;
            if (!object) break;
            made->SetName(std::string(kNodeObjectPrefix) + info.ID);  // found by its node, as the scripts tap it
            object->Init(info, node);
            gauntletNodes[info.ID] = engine::Handle<GauntletMapNodeObject>(object);
            // The node is stored just above because ScrollToNode looks it up there. With several
            // open nodes, the last in the list decides both the info section and the scroll
            // position. The selection itself stays empty, so a tap on that node still refreshes
            // the section.
            if (node->NodeUnlocked && !node->NodeCompleted) {
                UpdateGauntletNodeInfoSection(info.ID);
                ScrollToNode(info.ID);
            }
            break;
        }
        default:
            ZVDebug::LogError(ZVTool::Format("GauntletMapObjectType {0} is not currently supported",
                                                        ZVTool::GetEnumString(info.Type)));
            break;
        }
    }
}

// Each path belongs to the parent end of a link and hangs under that node. A child ID without an
// object on the map is passed over.
void GauntletMap::DrawPaths() {
    for (const auto& [id, parent] : gauntletNodes) {
        if (!parent || !parent->NodeInfo()) continue;
        // Paths inherit this scale, so they get its inverse: a node at 0.5 gives its path 2, and
        // 0.5 × 2 is 1 again. An axis at 0 uses 1 instead of dividing by zero.
        const engine::Vec3 scale = parent->transform().LocalScale();
        for (const std::string& childID : parent->NodeInfo()->ChildNodeIDs) {
            const auto child = gauntletNodes.find(childID);
            if (child == gauntletNodes.end() || !child->second) continue;
            engine::GameObject* made = engine::Templates::Instantiate(kPathTemplate, &parent->transform());
            auto* path = made ? made->GetComponent<GauntletPath>() : nullptr;
            if (!path) continue;
            made->SetLayerRecursively(parent->gameObject().Layer());
            // The path is drawn in map units, whatever its node's size.
            made->transform().SetLocalScale({scale.x != 0 ? 1 / scale.x : 1, scale.y != 0 ? 1 / scale.y : 1, 1});
            // Both nodes sit under the same content object, so the difference of their local
            // positions is the way from one to the other: from (1, 2) to (3, 5) it is (2, 3).
            const engine::Vec3 offset =
                child->second->transform().LocalPosition() - parent->transform().LocalPosition();
            path->Init(child->second->NodeInfo(), offset);
            paths.emplace_back(path);
        }
    }
}

void GauntletMap::SetGauntletTierInfoSection() {
    const GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet) return;
    if (tierText) tierText->SetText(LocalizationModel::GetFormattedString("GAUNTLET_TIER", gauntlet->CurrentGauntletTierLocalized()));
    SetGauntletResetDisplay();
    UpdateGauntletCompletedInfo();
}

// Timer and button exclude each other: the countdown shows until a reset is available, then the
// button takes its place. Without a model the timer is the one shown.
void GauntletMap::SetGauntletResetDisplay() {
    const GauntletModel* gauntlet = GauntletModel::instance();
    const bool resettable = gauntlet && gauntlet->IsGauntletResetAvailable();
    if (resetTimer) {
        // Passes a function rather than a number, so the remaining time can be read afresh.
        resetTimer->Init([] { return ZVTime::GetRemainingTimeUntilReset(); });
        SetShown(&resetTimer->gameObject(), !resettable);
    }
    if (resetButton) SetShown(&resetButton->gameObject(), resettable);
}

void GauntletMap::UpdateGauntletCompletedInfo() {
    const GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet) return;
    // A beaten boss stage adds one to the completed gauntlets: 2 completed plus the boss make 3,
    // and with a goal of 5 the text reads "3/5" and the bar fills to 0.6. Past the goal the text
    // goes on counting, while the bar stops at 1.
    const int progress = gauntlet->NumberofCompletedGauntlets + (gauntlet->BossStageCompleted ? 1 : 0);
    const int goal = gauntlet->GetNextGauntletTierInfo().CompletionsRequiredPreviousTier;
    if (progressText) {
        progressText->skipLocalization = true;  // numbers
        progressText->SetText(std::to_string(progress) + "/" + std::to_string(goal));
    }
    // A goal of 0 or less is met at once: the bar is full rather than divided by zero.
    const float fraction = goal > 0 ? std::clamp(float(progress) / float(goal), 0.0f, 1.0f) : 1.0f;
    if (progressBarFill) {
        // Only x changes, so the fill keeps the height and depth that the template gave it.
        engine::Vec3 scale = progressBarFill->transform().LocalScale();
        scale.x = fraction;
        progressBarFill->transform().SetLocalScale(scale);
    }
}

void GauntletMap::UpdateGauntletNodeInfoSection(const std::string& gauntletMapNodeID) {
    const GauntletModel* gauntlet = GauntletModel::instance();
    std::shared_ptr<GauntletNodeInfo> node = gauntlet ? gauntlet->GetNode(gauntletMapNodeID) : nullptr;
    // An unknown ID leaves the section showing what it showed before.
    if (!node) return;
    const bool stage = node->IsStageNode();
    if (stageItem) SetShown(&stageItem->gameObject(), stage);
    if (nodeItem) SetShown(&nodeItem->gameObject(), !stage);
    // The pointer is moved into whichever item is shown. That is fine here because `stage` was
    // read beforehand and only one branch runs.
    if (stage && stageItem) stageItem->SetNode(std::move(node));
    else if (!stage && nodeItem) nodeItem->SetNode(std::move(node));
}

void GauntletMap::OnGauntletNodeUserClicked(const std::string& gauntletMapNodeID) {
    // A second tap on the selected node does not fill the section again.
    if (gauntletMapNodeID != currentlySelectedNodeID) UpdateGauntletNodeInfoSection(gauntletMapNodeID);
    currentlySelectedNodeID = gauntletMapNodeID;
}

// Centres the node in the visible area as far as the map's edges allow.
void GauntletMap::ScrollToNode(const std::string& gauntletMapNodeID) {
    const GauntletMapNodeObject* node = NodeObject(gauntletMapNodeID);
    if (!node || !mapScroll || !mapArea || !mapPicture) return;
    // Node positions and the picture's size are unscaled, while the area is not, so both are
    // multiplied by the fit from SetUpBackground before they are compared with it.
    const float scale = mapPicture->transform().LocalScale().y;
    const float height = mapPicture->size.y * scale;
    const float view = mapArea->SizeDelta().y;
    // A map that fits has nothing to scroll, and leaving here also keeps the divisor below above
    // zero.
    if (height <= view) return;
    // 0 shows the map's bottom edge at the area's bottom, 1 its top edge at the top.
    const float nodeFromBottom = node->transform().LocalPosition().y * scale + height / 2;
    // Node y counts from the picture's middle, hence the added half height. With height 15, view 9
    // and scale 0.75, a node at y 2 is 9 from the bottom, and (9 - 4.5) / 6 gives 0.75. A node at
    // y 8 would give 1.5 and is held at 1, the top edge.
    mapScroll->SetVerticalNormalizedPosition(std::clamp((nodeFromBottom - view / 2) / (height - view), 0.0f, 1.0f));
}

// The elapsed time is not needed: the day's change only swaps timer and button, and the map and
// its nodes stay as they are.
void GauntletMap::OnDailyReset(float) { SetGauntletResetDisplay(); }

void GauntletMap::OnResetGauntletButtonClicked() {
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    AlertPanels::CreateConfirmationPanel(DialogRequest{.title = "GAUNTLET_RESET_CONFIRMATION_TITLE",
                                                  .description = "GAUNTLET_RESET_CONFIRMATION_DESC",
                                                  .yes = [](PanelScript*) {
                                                      // Looks the model up again on confirmation, since
                                                      // the panel may have been open for a while. The map
                                                      // is not touched here; it redraws when
                                                      // OnGauntletStart arrives.
                                                      if (GauntletModel* gauntlet = GauntletModel::instance())
                                                          GauntletActions::ResetGauntlet(*gauntlet);
                                                  },
                                                  .minFontSize = 2.5f,
                                                  .maxFontSize = 3});
}

void GauntletMap::CreateHeroLimitAlertPanelScript() {
    const GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet) return;
    // The limits come from the current tier's own data, so the panel and the tier name in its text
    // belong together.
    gauntlet->GetCurrentGauntletTierInfo().HeroStatCaps.CreateHeroLimitAlertPanelScript(
        LocalizationModel::GetFormattedString("GAUNTLET_HERO_LIMIT_DESC", gauntlet->CurrentGauntletTierLocalized()));
}

// Null for an ID that is not on the map, and callers must also expect null from a handle whose
// object is gone.
GauntletMapNodeObject* GauntletMap::NodeObject(const std::string& nodeID) const {
    const auto found = gauntletNodes.find(nodeID);
    return found == gauntletNodes.end() ? nullptr : found->second.Get();
}
