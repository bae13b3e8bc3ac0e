#include "src/battle/abilities/SpawnerBossAbilities.h"

#include "src/battle/board/StageScript.h"

std::vector<StageCell*> SpawnerBossRing::Around(const StageScript& stage, ::BoardPosition anchor, int width,
                                                int height) {
    const int c = anchor.Column(), r = anchor.Row();
    std::vector<StageCell*> ring;
    auto add = [&](int column, int row) {
        if (StageCell* cell = stage.GetCell(column, row)) ring.push_back(cell);
    };
    for (int column = c - 1; column <= c + width; ++column) add(column, r + height);
    for (int row = r + height - 1; row >= r - 1; --row) add(c + width, row);
    for (int column = c + width - 1; column >= c - 1; --column) add(column, r - 1);
    for (int row = r; row <= r + height - 1; ++row) add(c - 1, row);
    return ring;
}
