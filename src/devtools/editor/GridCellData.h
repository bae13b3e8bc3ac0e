#pragma once
// One cell of a stage editor wave: a slot per object type (ground, wall, block, power-up), each
// empty or holding the object placed there. A multi-cell object sits in the slot of its type
// in every cell it covers; an erased object counts as empty.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "src/devtools/editor/PlacedObject.h"

namespace StageEditor {

class GridCellData {
public:
    static constexpr int SlotCount = 4;

    /// The live objects in slot order (ground, wall, block, power-up).
    std::vector<PlacedObjectPtr> GetAllPlacableObjects() const;
    /// The slot's object when it is live, else null.
    PlacedObjectPtr GetObjectOfTypeInCell(PlacableObjectType type) const;
    bool IsEmpty() const { return GetAllPlacableObjects().empty(); }
    /// Puts `object` into the slot of its type, replacing what was there.
    void AddObjectToCell(PlacedObjectPtr object);
    /// Erases every live object of the cell (wherever else it lies) and empties the slots.
    void WipeGridCell();

    /// The design key of an object's slot: "GroundTerrain", "WallTerrain", "Enemy", "PowerUp".
    static std::string_view BlockKey(PlacableObjectType type);
    /// The block of `object` at `indent`: "key":{, the object's own lines one tab deeper, }.
    /// No line break after the closing brace.
    static std::string GenerateBlockJSON(const PlacedObject& object, std::string_view indent);

private:
    std::array<PlacedObjectPtr, SlotCount> slots_;
};

}  // namespace StageEditor
