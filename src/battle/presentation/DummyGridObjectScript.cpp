/*
 * Reserves board cells for a footprint and frees them before the base class ends the object.
 */
#include "src/battle/presentation/DummyGridObjectScript.h"

void DummyGridObjectScript::Init(::BoardPosition position, int width, int height, GridLayer layer) {
    SetWidth(width);
    SetHeight(height);
    SetLayer(layer);
    // Comes last, since the cells taken depend on the size and layer.
    SetBoardPosition(position, true);
}

bool DummyGridObjectScript::KillOrDestroy(const CoreGameController::SourcePtr& source, bool killBosses) {
    ClearFromBoard();
    return GridObject::KillOrDestroy(source, killBosses);
}
