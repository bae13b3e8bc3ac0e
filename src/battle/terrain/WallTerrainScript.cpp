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

void WallTerrainScript::Init(::BoardPosition position, SourcePtr wallSource, const engine::Dictionary& wallParameters) {
    TerrainScript::Init(position, std::move(wallSource), wallParameters);
    top_ = bottom_ = left_ = right_ = false;
    for (const engine::Value& entry : ZVTool::GetValueOrEmpty<engine::List>(WallsKey, parameters)) {
        const std::string* side = entry.TryGet<std::string>();
        if (!side) continue;
        if (*side == kTop) top_ = true;
        if (*side == kBottom) bottom_ = true;
        if (*side == kLeft) left_ = true;
        if (*side == kRight) right_ = true;
    }
    ShowPiece(TopPiece, top_);
    ShowPiece(BottomPiece, bottom_);
    ShowPiece(LeftPiece, left_);
    ShowPiece(RightPiece, right_);
}

bool WallTerrainScript::CanEnterFrom(const GridObject* gridObject, ::BoardPosition from) const {
    const LayerList& blocking = BlockingLayers();
    if (!gridObject || std::find(blocking.begin(), blocking.end(), gridObject->Layer()) == blocking.end()) return true;
    const ::BoardPosition here = BoardPosition();
    const bool crosses = (from.Column() == here.Column() + 1 && right_) || (from.Column() == here.Column() - 1 && left_) ||
                         (from.Row() == here.Row() + 1 && top_) || (from.Row() == here.Row() - 1 && bottom_);
    return !crosses;
}

bool WallTerrainScript::CanExitTo(const GridObject* gridObject, ::BoardPosition to) const {
    return CanEnterFrom(gridObject, to);
}

bool WallTerrainScript::CanCollideWith(const GridObject* gridObject, ::BoardPosition position,
                                       const LayerList*) const {
    if (!gridObject || gridObject == this) return false;
    const ::BoardPosition tested = gridObject->ContainsBoardPosition(BoardPosition()) ? position : gridObject->BoardPosition();
    return !CanEnterFrom(gridObject, tested);
}

void WallTerrainScript::ShowPiece(std::string_view piece, bool show) {
    if (engine::Transform* child = transform().Find(std::string(piece))) child->gameObject().SetActive(show);
}
