#pragma once
// The run's battle seeds: a battle whose starter names no seed of its own (a battle started
// from the menus) takes the next one as its start is asked for. The run's first battle takes
// the engine's seed (`--seed`, else one the launch drew at random and logged) and each later
// one the next number, as a developer's battles of one stage count theirs (`--battles`):
// battle i of a run is seeded with --seed + i, and that seed alone, with the stage and the
// team, plays it again.

#include <cstdint>

class BattleSeeds {
public:
    /// The current run's sequence (a RunState value).
    static BattleSeeds& OfRun();
    /// From the engine's seed.
    BattleSeeds();
    /// The next battle's seed.
    uint64_t Next() { return next_++; }

private:
    uint64_t next_;
};
