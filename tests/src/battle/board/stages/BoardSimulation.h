#pragma once
// A stand-in for the board as the rows see it: which cells hold a blocking occupant (an
// enemy's footprint or a power-up), filled from the generator's requests and moved down one
// row per advance, as the enemy turn moves every board object. It records every request that
// would land where an occupant still stands: the battle would refuse that occupant.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/battle/board/StageGenerator.h"

namespace stagetests {

class BoardSimulation {
public:
    explicit BoardSimulation(int rows) : rows_(rows) {}

    /// Footprint cells above the board are left out, as the board's footprint query does.
    void Place(const CellSpawnRequest& request) {
        std::set<std::pair<int, int>> footprint;
        const int width = request.Enemy ? request.Enemy->Width() : 1;
        const int height = request.Enemy ? request.Enemy->Height() : 1;
        if (request.Enemy || !request.Cell->PowerUpID().empty())
            for (int c = 0; c < width; ++c)
                for (int r = 0; r < height && request.Position.Row + r < rows_; ++r)
                    footprint.insert({request.Position.Column + c, request.Position.Row + r});
        for (const auto& cell : footprint)
            if (!occupied_.insert(cell).second)
                clashes_.push_back(request.Position.ToString() + " of design " + request.Cell->BoardVector().ToString());
    }
    void Place(const std::vector<CellSpawnRequest>& requests) {
        for (const CellSpawnRequest& request : requests) Place(request);
    }
    /// Every occupant one row down; those on row 0 leave the board.
    void MoveDown() {
        std::set<std::pair<int, int>> moved;
        for (const auto& [column, row] : occupied_)
            if (row > 0) moved.insert({column, row - 1});
        occupied_ = std::move(moved);
    }

    const std::vector<std::string>& Clashes() const { return clashes_; }

private:
    int rows_;
    std::set<std::pair<int, int>> occupied_;  // (column, row)
    std::vector<std::string> clashes_;
};

}  // namespace stagetests
