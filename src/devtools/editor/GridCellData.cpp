/*
 * Keeps the objects of one grid cell by type and writes an object's block for the stage document.
 * Objects are shared between cells, so reading filters out those destroyed through another cell.
 */
#include "src/devtools/editor/GridCellData.h"

#include "src/battle/board/CellInfo.h"
#include "src/foundation/ZVDebug.h"

namespace StageEditor {

namespace {
// Returns -1 for a value outside 0 to 3, such as one cast from a bad number, so that callers never
// index past the slots.
int SlotOf(PlacableObjectType type) {
    const int slot = int(type);
    return slot >= 0 && slot < GridCellData::SlotCount ? slot : -1;
}
}  // namespace

std::vector<PlacedObjectPtr> GridCellData::GetAllPlacableObjects() const {
    std::vector<PlacedObjectPtr> live;
    for (const PlacedObjectPtr& object : slots_)
        if (object && object->IsLive()) live.push_back(object);
    return live;
}

PlacedObjectPtr GridCellData::GetObjectOfTypeInCell(PlacableObjectType type) const {
    const int slot = SlotOf(type);
    if (slot < 0) return nullptr;
    const PlacedObjectPtr& object = slots_[size_t(slot)];
    return object && object->IsLive() ? object : nullptr;
}

void GridCellData::AddObjectToCell(PlacedObjectPtr object) {
    if (!object) return;
    const int slot = SlotOf(object->Type());
    if (slot < 0) {
        ZVDebug::LogError("Cannot add object of type " + std::to_string(int(object->Type())) + " to GridCellStack!");
        return;
    }
    // The former object is only released here, not destroyed; other cells that hold it still see
    // it as live.
    slots_[size_t(slot)] = std::move(object);
}

void GridCellData::WipeGridCell() {
    // Destroying marks the shared object, while the reset clears just this cell. After wiping one
    // cell of a 2x2 object, the other three still hold a pointer, but the IsLive checks make them
    // count as empty.
    for (PlacedObjectPtr& object : slots_) {
        if (object) object->Destroy();
        object.reset();
    }
}

std::string_view GridCellData::BlockKey(PlacableObjectType type) {
    switch (type) {
        case PlacableObjectType::Ground: return CellInfo::GroundTerrainKey;
        case PlacableObjectType::Wall: return CellInfo::WallTerrainKey;
        case PlacableObjectType::Block: return CellInfo::EnemyKey;
        case PlacableObjectType::Powerup: return CellInfo::PowerUpKey;
    }
    return {};
}

// With an indent of one tab, a ground object gives its "GroundTerrain" line at one tab, its
// content at two and the closing brace at one. Commas between blocks are left to the caller.
std::string GridCellData::GenerateBlockJSON(const PlacedObject& object, std::string_view indent) {
    const std::string_view key = BlockKey(object.Type());
    if (key.empty()) {
        ZVDebug::LogError("Not any placable object!");
        return {};
    }
    const std::string inner = std::string(indent) + "\t";
    return std::string(indent) + "\"" + std::string(key) + "\":{\n" + object.GenerateJSON(inner) + "\n" +
           std::string(indent) + "}";
}

}  // namespace StageEditor
