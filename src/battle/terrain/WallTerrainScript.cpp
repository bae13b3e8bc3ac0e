/*
 * Turns the "Walls" list into four flags and answers from them whether a move crosses a wall. Init
 * reads the flags once and shows the matching pieces, so picture and collision agree.
 * CanCollideWith picks which end of the move lies outside the cell and passes it to CanEnterFrom,
 * where the sides are compared.
 */
#include "src/battle/terrain/WallTerrainScript.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "src/foundation/DictionaryReaders.h"

namespace {

constexpr std::string_view kTop = "Top";
constexpr std::string_view kBottom = "Bot";
constexpr std::string_view kLeft = "Left";
constexpr std::string_view kRight = "Right";

}  // namespace

WallTerrainScript::Sides WallTerrainScript::SidesOf(const engine::Dictionary& parameters) {
    Sides sides;
    for (const engine::Value& entry : ZVTool::GetValueOrEmpty<engine::List>(WallsKey, parameters)) {
        // Entries that are not text are skipped. Case counts, and a side named twice is simply set
        // twice.
        const std::string* side = entry.TryGet<std::string>();
        if (!side) continue;
        if (*side == kTop) sides.top = true;
        if (*side == kBottom) sides.bottom = true;
        if (*side == kLeft) sides.left = true;
        if (*side == kRight) sides.right = true;
    }
    return sides;
}

void WallTerrainScript::Init(::BoardPosition position, SourcePtr wallSource, const engine::Dictionary& wallParameters) {
    TerrainScript::Init(position, std::move(wallSource), wallParameters);
    sides_ = SidesOf(parameters);
    ShowPiece(TopPiece, sides_.top);
    ShowPiece(BottomPiece, sides_.bottom);
    ShowPiece(LeftPiece, sides_.left);
    ShowPiece(RightPiece, sides_.right);
}

bool WallTerrainScript::CanEnterFrom(const GridObject* gridObject, ::BoardPosition from) const {
    const LayerList& blocking = BlockingLayers();
    if (!gridObject || std::find(blocking.begin(), blocking.end(), gridObject->Layer()) == blocking.end()) return true;
    // With the cell at column 3 and a right piece, a position in column 4 crosses (4 == 3 + 1).
    // Column 2 would need the left piece, and column 3 itself matches neither column test.
    const ::BoardPosition here = BoardPosition();
    const bool crosses = (from.Column() == here.Column() + 1 && sides_.right) ||
                         (from.Column() == here.Column() - 1 && sides_.left) ||
                         (from.Row() == here.Row() + 1 && sides_.top) || (from.Row() == here.Row() - 1 && sides_.bottom);
    return !crosses;
}

bool WallTerrainScript::CanExitTo(const GridObject* gridObject, ::BoardPosition to) const {
    return CanEnterFrom(gridObject, to);
}

bool WallTerrainScript::CanCollideWith(const GridObject* gridObject, ::BoardPosition position,
                                       const LayerList*) const {
    if (!gridObject || gridObject == this) return false;
    // An object covering this cell is leaving, so its target is tested; otherwise it is arriving,
    // so its present position is. With the wall in column 3, moves 3 to 4 and 4 to 3 both test
    // column 4.
    const ::BoardPosition tested = gridObject->ContainsBoardPosition(BoardPosition()) ? position : gridObject->BoardPosition();
    return !CanEnterFrom(gridObject, tested);
}

void WallTerrainScript::ShowPiece(std::string_view piece, bool show) {
    if (engine::Transform* child = transform().Find(std::string(piece))) child->gameObject().SetActive(show);
}
