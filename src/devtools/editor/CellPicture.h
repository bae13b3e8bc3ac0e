#pragma once
// What the stage editor's grid shows for a placed object: the picture of its kind, drawn over
// the footprint from the object's bottom-left cell. An enemy shows its kind's portrait and its
// level offset ("+2"), a power-up its icon, a ground terrain its floor and a wall terrain the
// pieces its kind's data names.

#include <string>

#include "src/devtools/editor/PlacedObject.h"

class PowerUpModel;
class TerrainModel;

namespace StageEditor {

struct CellPicture {
    /// The sprite, in `collection`; empty where the kind has no picture of its own.
    std::string collection, sprite;
    /// For a wall: the sides that show a piece.
    bool top = false, bottom = false, left = false, right = false;
    /// For an enemy: its "Level" offset; shown only above 0.
    int level = 0;
};

/// The picture of `object`, looking its kind up in the models (either may be null).
CellPicture PictureOf(const PlacedObject& object, const PowerUpModel* powerUps, const TerrainModel* terrains);

}  // namespace StageEditor
