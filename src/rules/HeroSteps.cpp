/*
 * Reads the design's tables to tell how far a hero may advance and at what price. A level's row
 * holds the cost of leaving that level, a rank's row the terms of entering it. Only AddXp changes
 * the hero.
 */
#include "src/rules/HeroSteps.h"

#include <algorithm>
#include <climits>

namespace HeroSteps {

std::optional<RuleDesign::RankStep> NextRank(const PlayerState::Hero& hero, const RuleDesign& design) {
    const RuleDesign::Values values = design.Constants();
    // Slots beyond a short `runeSlots` count as empty; the size test must come before the index.
    for (int slot = 0; slot < values.runesPerRank; ++slot)
        if (size_t(slot) >= hero.runeSlots.size() || !hero.runeSlots[size_t(slot)]) return std::nullopt;
    std::optional<RuleDesign::RankStep> next = design.Rank(hero.rank + 1);
    if (hero.rank >= values.maxRank || !next || hero.level < next->heroLevel) return std::nullopt;
    return next;
}

int LevelCap(const PlayerState& state, const RuleDesign& design) {
    const RuleDesign::Values values = design.Constants();
    // With 10 allowed before the limit and a top of 60, player level 4 gives 10, 35 gives 35 and
    // 80 gives 60.
    return std::min(values.heroTopLevel, std::max(values.heroLevelBeforeLimit, state.PlayerLevel()));
}

std::optional<int64_t> GoldToLevel(const RuleDesign& design, int from, int to) {
    int64_t gold = 0;
    // From 3 to 5 adds rows 3 and 4; `from` >= `to` costs 0.
    for (int level = from; level < to; ++level) {
        const std::optional<RuleDesign::LevelStep> step = design.HeroLevel(level);
        if (!step) return std::nullopt;
        gold += step->gold;
    }
    return gold;
}

void AddXp(PlayerState::Hero& hero, int64_t xp, int target, const RuleDesign& design) {
    int level = std::max(hero.level, 1);
    xp += hero.xp;
    while (level < target) {
        const std::optional<RuleDesign::LevelStep> step = design.HeroLevel(level);
        // A missing row or one without a positive xp cost ends the climb, and the unspent xp stays
        // with the hero.
        if (!step || step->xp < 1 || xp < step->xp) break;
        xp -= step->xp;
        ++level;
    }
    hero.level = level;
    hero.xp = int(std::min<int64_t>(xp, INT_MAX));
}

}  // namespace HeroSteps
