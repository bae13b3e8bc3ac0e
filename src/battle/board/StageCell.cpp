/*
 * Keeps a square's occupants in a map of handles, one per layer, and queries read them back
 * through GetGridObject, where a missing entry and a destroyed object both count as empty.
 * SetGridObject is the path that raises the enter and exit events, while ResetCell and ChangeLayer
 * rewrite the map silently. Searches walk a layer list in order, so that order decides which
 * occupant is found first.
 */
#include "src/battle/board/StageCell.h"

#include "engine/scene/GameObject.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

// Every layer an object can occupy, in the order the cell reports them.
constexpr GridLayer kOccupiedLayers[] = {GridLayer::Block,        GridLayer::IntangibleBlock, GridLayer::Ground,
                                         GridLayer::GroundAcid,   GridLayer::GroundArctic,    GridLayer::Wall};

}  // namespace

void StageCell::Awake() { ResetCell(); }

void StageCell::ResetCell() {
    allGridObjects.clear();
    allGridObjects.emplace(GridLayer::None, nullptr);
    for (GridLayer layer : kOccupiedLayers) allGridObjects.emplace(layer, nullptr);
    tags_.clear();
}

void StageCell::SetGridObject(GridObject* gridObject, GridLayer gridLayer, Placement placement) {
    // Read before the map is overwritten, because the exit event needs the old occupant. One
    // already destroyed reads as null here and gets no exit event.
    GridObject* previous = GetGridObject(gridLayer);
    if (gridObject && placement.parentToCell) gridObject->transform().SetParent(&transform(), true);
    if (gridObject && placement.repositionToCell) gridObject->transform().SetPosition(transform().Position());
    allGridObjects[gridLayer] = engine::Handle<GridObject>(gridObject);
    // Recording the same object again still parents and moves it, but raises nothing. Otherwise
    // exit comes before enter and both follow the write: when B replaces A, the listener told that
    // A left already finds B on the layer.
    if (gridObject == previous) return;
    if (previous) OnGridObjectExit.Invoke(this, previous);
    if (gridObject) OnGridObjectEnter.Invoke(this, gridObject);
}

GridObject* StageCell::GetGridObject(GridLayer layer) const {
    auto found = allGridObjects.find(layer);
    return found == allGridObjects.end() ? nullptr : found->second.Get();
}

void StageCell::ChangeLayer(GridLayer oldLayer, GridLayer newLayer) {
    // Copied out before the old layer is emptied, so equal layers leave the occupant in place.
    engine::Handle<GridObject> moving = allGridObjects[oldLayer];
    allGridObjects[oldLayer] = nullptr;
    allGridObjects[newLayer] = moving;
}

std::vector<GridObject*> StageCell::GetAllGridObjects() const {
    std::vector<GridObject*> out;
    for (GridLayer layer : kOccupiedLayers)
        if (GridObject* occupant = GetGridObject(layer)) out.push_back(occupant);
    return out;
}

// GetAllGridObjects' occupants in its order, asked one by one: a move's checks, many a turn,
// build no list.
bool StageCell::AnyOccupantCollides(const GridObject* mover, ::BoardPosition at, const LayerList* layers) const {
    for (GridLayer layer : kOccupiedLayers)
        if (GridObject* occupant = GetGridObject(layer); occupant && occupant->CanCollideWith(mover, at, layers))
            return true;
    return false;
}

GridObject* StageCell::GetAnyGridObject(const LayerList& gridLayers) const {
    for (GridLayer layer : gridLayers)
        if (GridObject* occupant = GetGridObject(layer)) return occupant;
    return nullptr;
}

GridObject* StageCell::GetAnyGridObject() const { return GetAnyGridObject(GridObject::BlockingLayers()); }

EnemyScript* StageCell::Enemy() const {
    for (GridLayer layer : GridObject::BlockingLayers())
        if (GridObject* object = GetGridObject(layer))
            if (EnemyScript* enemy = object->AsEnemy()) return enemy;
    return nullptr;
}

bool StageCell::CanEnterFrom(const GridObject* gridObject, ::BoardPosition fromPosition) const {
    return fromPosition == boardPosition_ || !AnyOccupantCollides(gridObject, boardPosition_);
}

// A step from row 3 to row 4 asks both cells about the same destination: row 3's cell through
// CanExitTo, row 4's through CanEnterFrom, each passing row 4 to its own occupants.
bool StageCell::CanExitTo(const GridObject* gridObject, ::BoardPosition toPosition) const {
    return toPosition == boardPosition_ || !AnyOccupantCollides(gridObject, toPosition);
}

bool StageCell::isNull() const { return IsDestroyRequested() || gameObject().IsDestroyRequested(); }

engine::Vec3 StageCell::Position() const { return transform().Position(); }

TargetHitInfo StageCell::Damage(const DamageRequest&) { return TargetHitInfo(); }

float StageCell::Heal(float, const SourcePtr&) { return 0; }

Effect* StageCell::AddEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source, int duration,
                      const engine::Dictionary& parameters) {
    return AttachEffect(effect, typeName, std::move(source), duration, parameters);
}

void StageCell::RemoveEffect(Effect* effect, bool removeUncleansable) { DetachEffect(effect, removeUncleansable); }
