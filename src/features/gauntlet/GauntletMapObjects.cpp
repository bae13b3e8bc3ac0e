/*
 * Places the map's objects from their document entries and keeps markers, selection highlights and
 * path colours in step with the model. A tapped node does not highlight itself: it passes its ID
 * to GauntletModel, and every node listens to GauntletNodeUserClicked and compares that ID with
 * its own. GauntletNodeInfoUpdated likewise reaches both nodes and paths, which recolour only for
 * their own node. Each object shares ownership of the node info it draws and reads its flags
 * afresh at every update.
 */
#include "src/features/gauntlet/GauntletMapObjects.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/GauntletModel.h"
#include "src/model/GauntletNodeInfo.h"

namespace {

// Map document units per scene unit: an X of 250 is placed at 2.5.
constexpr float kMapUnits = 100;

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- placement ----

void GauntletMapObject::Init(const GauntletMapObjectsInfo& gauntletMapObjectInfo) {
    mapObjectInfo = gauntletMapObjectInfo;
    const engine::Vec2 at{float(mapObjectInfo.X) / kMapUnits, float(mapObjectInfo.Y) / kMapUnits};
    // Z is negated and not divided by kMapUnits, so a Z of 3 becomes a local z of -3.
    transform().SetLocalPosition({at.x, at.y, -float(mapObjectInfo.Z)});
    engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect) rect->SetAnchoredPosition(at);  // a rectangle's place is its anchored position
    // The size the template has at scale 1; without a rectangle it counts as one unit by one. An
    // XSize of 300 on a template 1.5 wide gives 300 / 100 / 1.5, a scale of 2.
    const engine::Vec2 base = rect ? rect->SizeDelta() : engine::Vec2{1, 1};
    // A zero-sized template or document entry keeps its own size rather than vanishing or
    // dividing by zero.
    const float sx = base.x > 0 && mapObjectInfo.XSize > 0 ? float(mapObjectInfo.XSize) / kMapUnits / base.x : 1;
    const float sy = base.y > 0 && mapObjectInfo.YSize > 0 ? float(mapObjectInfo.YSize) / kMapUnits / base.y : 1;
    transform().SetLocalScale({sx, sy, 1});
}

void GauntletMapTerrainObject::Init(const GauntletMapObjectsInfo& gauntletMapObjectInfo) {
    GauntletMapObject::Init(gauntletMapObjectInfo);
    // The entry's ID doubles as the sprite's name in the gauntlet collection.
    if (terrainSprite) terrainSprite->SetSprite(kGauntletSpriteCollection, mapObjectInfo.ID);
}

// ---- nodes ----

void GauntletMapNodeObject::Init(const GauntletMapObjectsInfo& gauntletMapObjectInfo,
                                 std::shared_ptr<GauntletNodeInfo> node) {
    GauntletMapObject::Init(gauntletMapObjectInfo);
    // Must be stored before the calls below: SetNodeSprites and SetActiveVisuals both read it, and
    // without it no sprite is chosen and no marker shown.
    gauntletNodeInfo = std::move(node);
    SetNodeSprites();
    SetActiveVisuals();
    SetShown(selectionBackground, false);
    if (tapItem) tapped = tapItem->onClick.Subscribe([this] { FireGauntletNodeOnClickDelegate(); });
    if (GauntletModel* gauntlet = GauntletModel::instance()) {
        nodeUpdated = gauntlet->GauntletNodeInfoUpdated.Subscribe([this](const std::string& id) { OnGauntletNodeInfoUpdated(id); });
        // The lambda calls the handler through this, so an override such as the stage node's boss
        // highlight is the one that runs.
        nodeClicked = gauntlet->GauntletNodeUserClicked.Subscribe([this](const std::string& id) { OnGauntletNodeClickedHandler(id); });
    }
}

// Hides all three markers first, then shows one, so no marker survives a change of state.
// Completed is tested before unlocked, because a completed node may still have NodeUnlocked set. A
// null node shows none.
void GauntletMapNodeObject::SetActiveVisuals() {
    SetShown(lockedMarker, false);
    SetShown(completedMarker, false);
    SetShown(unlockedMarker, false);
    if (!gauntletNodeInfo) return;
    if (gauntletNodeInfo->NodeCompleted)
        SetCompletedVisuals();
    else if (gauntletNodeInfo->NodeUnlocked)
        SetShown(unlockedMarker, true);
    else
        SetShown(lockedMarker, true);
}

void GauntletMapNodeObject::SetCompletedVisuals() { SetShown(completedMarker, true); }

void GauntletMapNodeObject::OnGauntletNodeInfoUpdated(const std::string& nodeID) {
    if (gauntletNodeInfo && nodeID == gauntletNodeInfo->ID) SetActiveVisuals();
}

void GauntletMapNodeObject::FireGauntletNodeOnClickDelegate() {
    if (GauntletModel* gauntlet = GauntletModel::instance(); gauntlet && gauntletNodeInfo)
        gauntlet->FireGauntletNodeUserClicked(gauntletNodeInfo->ID);
}

void GauntletMapNodeObject::OnGauntletNodeClickedHandler(const std::string& nodeID) {
    // Runs for clicks on other nodes too, and that is what clears the previous selection: when the
    // ID differs, the background is hidden.
    SetShown(selectionBackground, gauntletNodeInfo && nodeID == gauntletNodeInfo->ID);
}

bool GauntletMapNodeObject::IsSelected() const { return selectionBackground && selectionBackground->ActiveSelf(); }

// The boss mark takes precedence: a boss stage uses the boss suffix whatever its StageEffect, and
// other stages use the effect's enum name. Sprite names are a base string plus this suffix, so
// renaming an enum string also changes which sprite is looked up.
std::string GauntletStageNodeObject::SpriteSuffix(const GauntletStageNodeInfo& node) {
    if (node.IsBossStage) return std::string(GAUNTLET_STAGE_NODE_BOSS_STRING);
    return ZVTool::GetEnumString(node.StageEffect);
}

void GauntletStageNodeObject::SetNodeSprites() {
    const auto* stage = dynamic_cast<const GauntletStageNodeInfo*>(gauntletNodeInfo.get());
    if (!stage) return;
    const std::string suffix = SpriteSuffix(*stage);
    if (nodeSprite) nodeSprite->SetSprite(kGauntletSpriteCollection, std::string(GAUNTLET_STAGE_NODE_BASE_STRING) + suffix);
    if (completedIconSprite)
        completedIconSprite->SetSprite(kGauntletSpriteCollection,
                                       std::string(GAUNTLET_STAGE_ICON_COMPLETED_BASE_STRING) + suffix);
}

void GauntletStageNodeObject::OnGauntletNodeClickedHandler(const std::string& nodeID) {
    const auto* stage = dynamic_cast<const GauntletStageNodeInfo*>(gauntletNodeInfo.get());
    const bool selected = gauntletNodeInfo && nodeID == gauntletNodeInfo->ID;
    const bool boss = stage && stage->IsBossStage;
    // Both backgrounds are set on each click, so a boss and an ordinary stage never light the
    // other's highlight and deselecting clears both.
    SetShown(selectionBackground, selected && !boss);
    SetShown(bossSelectionBackground, selected && boss);
}

void GauntletMerchantNodeObject::SetNodeSprites() {
    if (!gauntletNodeInfo) return;
    const GauntletNodeType type = gauntletNodeInfo->NodeType;
    // The sprite names are built from the enum's name, so other kinds are refused here and keep
    // the template's sprites.
    if (type != GauntletNodeType::soft_currency_merchant && type != GauntletNodeType::hard_currency_merchant) {
        ZVDebug::LogError("MerchantNode in Gauntlet that is not of type hard_currency_merchant or soft_currency_merchant");
        return;
    }
    const std::string& name = ZVTool::GetEnumString(type);
    if (nodeSprite) nodeSprite->SetSprite(kGauntletSpriteCollection, std::string(GAUNTLET_NODE_BASE_STRING) + name);
    if (completedIconSprite)
        completedIconSprite->SetSprite(kGauntletSpriteCollection, std::string(GAUNTLET_NODE_ICON_COMPLETED_BASE_STRING) + name);
}

// ---- paths ----

void GauntletPath::SetInitialLinePosition(engine::LineRenderer& lineRenderer, engine::Vec3 endPosition) {
    // Points are relative to the path's own transform: the line starts at its origin, and
    // endPosition must be the offset to the end node, not its place on the map. The z of
    // endPosition is dropped.
    lineRenderer.useWorldSpace = false;
    lineRenderer.points = {{0, 0}, {endPosition.x, endPosition.y}};
}

void GauntletPath::Init(std::shared_ptr<GauntletNodeInfo> endNode, engine::Vec3 endPosition) {
    endNodeInfo = std::move(endNode);
    if (frontLine) {
        frontLine->width = FRONT_LINE_WIDTH_MULT;
        SetInitialLinePosition(*frontLine, endPosition);
    }
    if (backLine) {
        backLine->width = BACK_LINE_WIDTH_MULT;
        SetInitialLinePosition(*backLine, endPosition);
    }
    SetLineColours();
    engine::Vec3 at = transform().LocalPosition();
    // The offset is added to the current z, so the path must already be placed when Init runs, and
    // a second Init would shift it again.
    at.z += Z_POSITION_OFFSET;
    transform().SetLocalPosition(at);
    if (GauntletModel* gauntlet = GauntletModel::instance())
        nodeUpdated = gauntlet->GauntletNodeInfoUpdated.Subscribe([this](const std::string& id) { OnGauntletNodeInfoUpdated(id); });
}

// Only the end node decides: a path lights up once the node it leads to is unlocked or completed.
// Without an end node it stays inactive.
bool GauntletPath::IsActive() const { return endNodeInfo && (endNodeInfo->NodeUnlocked || endNodeInfo->NodeCompleted); }

void GauntletPath::SetLineColours() {
    const bool active = IsActive();
    if (frontLine) {
        frontLine->color = active ? FRONT_LINE_ACTIVE_COLOR : FRONT_LINE_INACTIVE_COLOR;
        // Both ends get the same colour, so the line is plain and not a gradient.
        frontLine->endColor = frontLine->color;
    }
    if (backLine) {
        backLine->color = active ? BACK_LINE_ACTIVE_COLOR : BACK_LINE_INACTIVE_COLOR;
        backLine->endColor = backLine->color;
    }
}

void GauntletPath::OnGauntletNodeInfoUpdated(const std::string& nodeID) {
    if (endNodeInfo && nodeID == endNodeInfo->ID) SetLineColours();
}
