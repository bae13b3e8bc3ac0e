#include "src/rules/HeroSteps.h"

namespace HeroSteps {

std::optional<RuleDesign::RankStep> NextRank(const PlayerState::Hero& hero, const RuleDesign& design) {
    const RuleDesign::Values values = design.Constants();
    for (int slot = 0; slot < values.runesPerRank; ++slot)
        if (size_t(slot) >= hero.runeSlots.size() || !hero.runeSlots[size_t(slot)]) return std::nullopt;
    std::optional<RuleDesign::RankStep> next = design.Rank(hero.rank + 1);
    if (hero.rank >= values.maxRank || !next || hero.level < next->heroLevel) return std::nullopt;
    return next;
}

}  // namespace HeroSteps
