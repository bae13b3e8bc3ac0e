#pragma once
// The two names of a place on the battle board, both copied by value and both built column
// first, while their fields and texts put the row first. Row 0 is the row next to the heroes
// and column 0 the leftmost.
//
// BoardPosition can never leave the board it is built on: it takes that board's size when it
// is built and clamps to it then and on every write, so code that steps past an edge gets
// the edge cell. Searches that must see the edge use BoardVector (no clamping) or raw
// integers and ask StageScript::IsBoardPositionOnBoard.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"

class BoardVector;
class StageScript;

class BoardPosition {
public:
    /// The zero position: row 0, column 0 and both maxima 0, so every write stores 0.
    BoardPosition() = default;
    /// Clamps onto `board` (the caller's own: StageScript::Of(*this)). Without a board the
    /// maxima are 0 and the position is (0, 0).
    BoardPosition(const StageScript* board, int32_t column, int32_t row);
    /// The same with the vector's column and row.
    BoardPosition(const StageScript* board, const BoardVector& vector);

    int32_t Row() const { return _row; }
    int32_t Column() const { return _column; }
    /// Clamps to 0..the maximum stored at construction (not the current board's size).
    void SetRow(int32_t row);
    void SetColumn(int32_t column);
    int32_t MaxRow() const { return maxRow; }
    int32_t MaxColumn() const { return maxColumn; }

    /// World (x, y) of the centre of this cell of `board`; (0, 0) without one.
    engine::Vec2 ToVector2(const StageScript* board) const;
    engine::Vec3 ToVector3(const StageScript* board) const;

    /// Equal rows and columns; the maxima are not compared.
    bool operator==(const BoardPosition& other) const { return _row == other._row && _column == other._column; }

    /// "[BoardPosition: Row={0}, Column={1}]".
    std::string ToString() const;

private:
    int32_t _row = 0;
    int32_t _column = 0;
    int32_t maxRow = 0;
    int32_t maxColumn = 0;
};

/// An unclamped (column, row) pair: design data, sizes and offsets.
class BoardVector {
public:
    BoardVector() = default;
    BoardVector(int32_t column, int32_t row) : Column(column), Row(row) {}
    /// Copies the position's column and row (the implicit conversion).
    BoardVector(const BoardPosition& position) : Column(position.Column()), Row(position.Row()) {}

    /// World (x, y) of the centre of the cell this vector clamps to on `board`.
    engine::Vec2 ToVector2(const StageScript* board) const;

    bool operator==(const BoardVector& other) const = default;
    /// Mixed comparison: the vector's row and column against the position's.
    bool operator==(const BoardPosition& position) const {
        return Row == position.Row() && Column == position.Column();
    }

    /// "[BoardVector: row={0}, column={1}]".
    std::string ToString() const;

    int32_t Column = 0;
    int32_t Row = 0;
};

template <>
struct std::hash<BoardPosition> {
    size_t operator()(const BoardPosition& p) const noexcept {
        return std::hash<int64_t>{}((int64_t(p.Row()) << 32) ^ uint32_t(p.Column()));
    }
};

template <>
struct std::hash<BoardVector> {
    size_t operator()(const BoardVector& v) const noexcept {
        return std::hash<int64_t>{}((int64_t(v.Row) << 32) ^ uint32_t(v.Column));
    }
};
