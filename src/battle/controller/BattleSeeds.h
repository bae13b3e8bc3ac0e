#pragma once
// The run's battle seeds: a battle whose starter names no seed of its own (a battle started
// from the menus) takes the next one as its start is asked for. The sequence starts from the
// engine's seed (`--seed`), so a run replays its battles' seeds, and it is apart from the
// gameplay generator, which each battle seeds with its own.

#include <cstdint>

#include "engine/core/Random.h"

class BattleSeeds {
public:
    /// The current run's sequence (a RunState value).
    static BattleSeeds& OfRun();
    /// From the engine's seed.
    BattleSeeds();
    /// The next battle's seed.
    uint64_t Next() { return random_.NextUInt(); }

private:
    engine::Random random_;
};
