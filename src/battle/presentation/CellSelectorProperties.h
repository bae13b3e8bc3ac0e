#pragma once
// The highlight square an active skill asks the cell selector for: its size in cells and the
// world centre of the target it frames.

#include "engine/core/Math.h"

struct CellSelectorProperties {
    engine::Vec2 Scale{1, 1};   ///< width and height in cells
    engine::Vec2 Position{};    ///< world centre
};
