/*
 * Keeps board places within the board's size and turns them into world points. The stored maxima
 * serve later writes, while world points come from the cell of whichever board is passed in.
 */
#include "src/battle/board/BoardPosition.h"

#include <algorithm>

#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/foundation/Formatting.h"

namespace {

// The inner max keeps the bounds in order when a board without rows gives a maximum of -1.
int32_t Clamp(int32_t value, int32_t maximum) { return std::clamp(value, int32_t(0), std::max(maximum, int32_t(0))); }

}  // namespace

BoardPosition::BoardPosition(const StageScript* board, int32_t column, int32_t row) {
    if (board) {
        maxRow = board->Rows - 1;
        maxColumn = board->Columns - 1;
    }
    // The maxima must be set first: with 7 columns, column 9 is stored as 6.
    _row = Clamp(row, maxRow);
    _column = Clamp(column, maxColumn);
}

BoardPosition::BoardPosition(const StageScript* board, const BoardVector& vector)
    : BoardPosition(board, vector.Column, vector.Row) {}

void BoardPosition::SetRow(int32_t row) { _row = Clamp(row, maxRow); }

void BoardPosition::SetColumn(int32_t column) { _column = Clamp(column, maxColumn); }

engine::Vec2 BoardPosition::ToVector2(const StageScript* board) const { return ToVector3(board).xy(); }

engine::Vec3 BoardPosition::ToVector3(const StageScript* board) const {
    // Without a board or a cell the result is the zero vector.
    const StageCell* cell = board ? board->GetCell(*this) : nullptr;
    return cell ? cell->transform().Position() : engine::Vec3{};
}

std::string BoardPosition::ToString() const {
    return ZVTool::Format("[BoardPosition: Row={0}, Column={1}]", _row, _column);
}

engine::Vec2 BoardVector::ToVector2(const StageScript* board) const {
    return BoardPosition(board, *this).ToVector2(board);
}

std::string BoardVector::ToString() const { return ZVTool::Format("[BoardVector: row={0}, column={1}]", Row, Column); }
