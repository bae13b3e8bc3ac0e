#pragma once
// The curve of a hero's step from a level to the next, of its xp and of its gold: two pieces of
// mult x p x expoBase^p over the level (the second from lvMax1 up to lvMax2) and a base, rounded
// down to steps. The game reads the parameters from its server variables, the developer server
// from its documents; both compute the steps here.

struct HeroLevelCurve {
    int base = 0;
    int lvMax1 = 0;
    int lvMax2 = 0;
    float mult1 = 0;
    float mult2 = 0;
    float expoBase1 = 1;
    float expoBase2 = 1;

    /// The curve at `level`, rounded down to a multiple of `round` as a whole (the xp's way).
    int RoundedWhole(int level, int round) const;
    /// The curve at `level`, its first piece with the base rounded down to `round1` and its
    /// second piece to `round2`, apart (the gold's way).
    int RoundedApart(int level, int round1, int round2) const;
};
