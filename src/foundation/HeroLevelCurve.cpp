#include "src/foundation/HeroLevelCurve.h"

#include <algorithm>

#include "src/foundation/FormulaArithmetic.h"

namespace {

using namespace FormulaArithmetic;

/// The levels of the second piece: those past lvMax1, at most lvMax2 - lvMax1 (the lower bound
/// is taken first, so a lvMax2 below lvMax1 gives its negative span past lvMax1).
int SecondPiece(int level, int lvMax1, int lvMax2) {
    const int past = level - lvMax1;
    return past < 0 ? 0 : std::min(past, lvMax2 - lvMax1);
}

}  // namespace

int HeroLevelCurve::RoundedWhole(int level, int round) const {
    const int p1 = std::min(level, lvMax1);
    const int p2 = SecondPiece(level, lvMax1, lvMax2);
    const float curve = mult1 * float(p1) * PowF(expoBase1, float(p1)) + float(base) +
                        mult2 * float(p2) * PowF(expoBase2, float(p2));
    return WrapMul(round, FloorToInt32(curve / float(round)));
}

int HeroLevelCurve::RoundedApart(int level, int round1, int round2) const {
    const int p1 = std::min(level, lvMax1);
    const int p2 = SecondPiece(level, lvMax1, lvMax2);
    const float first = mult1 * float(p1) * PowF(expoBase1, float(p1)) + float(base);
    const float second = mult2 * float(p2) * PowF(expoBase2, float(p2));
    return WrapAdd(WrapMul(round1, FloorToInt32(first / float(round1))),
                   WrapMul(round2, FloorToInt32(second / float(round2))));
}
