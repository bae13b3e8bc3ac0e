#pragma once
// Loads a stage design, as the battle reads it, into the editor's document: every object of
// every cell (walls, ground, enemies, power-ups), each enemy with its footprint, the row
// counts, the chunks with their rows, types and weights, and the conditions.
//
// A design the document cannot hold as it is (a cell off the board's columns, two objects of
// one kind in a cell, a chunk sharing rows with another chunk or with fixed cells) is refused
// with the reason, never loaded half.

#include <string>

#include "src/battle/board/StageDesignInfo.h"
#include "src/devtools/editor/Stage.h"

class EnemyModel;

namespace StageEditor {

/// The footprint of an enemy: (n, n) for a cell whose data holds "Size" n, else the kind's
/// width and height; 1 x 1 for a kind `enemies` does not know.
std::pair<int, int> EnemyCellSize(const CellInfo& cell, const EnemyModel* enemies);

/// Fills `stage` (as made: one empty wave) from `design` on a board of `columns`, each wave at
/// least `rows` rows high and taller where the design reaches higher. Empty when it holds the
/// whole design; else the reason it cannot, naming the stage, wave and cell.
std::string LoadStageFromDesign(const StageDesignInfo& design, const EnemyModel* enemies, int columns, int rows,
                                Stage& stage);

}  // namespace StageEditor
