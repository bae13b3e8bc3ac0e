#pragma once
// The placeholder grid object: it occupies cells on one layer of the board and does nothing
// else, so that abilities and skills can reserve cells (a summon's spawn spots, a boss's tail
// cell, a grave's spot) until they put the real object there or give the cells back.
//
// Its turn hooks are the grid object's, which do nothing: it never changes the board or holds
// the battle up. It is made only by CoreGameController::CreateDummyGridObject, which refuses a
// footprint that is not empty on its layer, and lives until its owner calls KillOrDestroy or
// the battle's root goes.

#include "src/battle/board/GridObject.h"

class DummyGridObjectScript : public GridObject {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/DummyGridObject";

    /// Takes the footprint and layer, records itself in every cell of the footprint and sits
    /// on its lower-left cell. O(footprint cells).
    virtual void Init(::BoardPosition position, int width, int height, GridLayer layer);
    /// Frees its cells, then goes as every grid object does; true.
    bool KillOrDestroy(const CoreGameController::SourcePtr& source, bool killBosses) override;
};
