/*
 * Keeps the day's counters in one section of the player's state, stamped with a time that tells
 * which day they belong to. Counted compares the state before and after a call, adds the gains to
 * what the caller counted and returns a new section for the caller to store; it writes nothing
 * itself. Today reads a single count. Both read through CountsOfToday, so counts stamped with
 * another day are treated as none.
 */
#include "src/rules/DailyTally.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/rules/PlayerSections.h"

namespace DailyTally {

namespace {

/// The state's counts if they are today's; none on another day.
engine::Dictionary CountsOfToday(const PlayerState& state, const RuleDesign& design) {
    const engine::Dictionary section = state.Section(PlayerSections::DailyObjectivesProgress);
    // Old counts are ignored here, not erased; they go when a section returned by Counted replaces
    // them.
    if (!design.IsToday(ZVTool::GetValueOrEmpty<std::string>(PlayerSections::Day, section))) return {};
    return ZVTool::GetValueOrEmpty<engine::Dictionary>(PlayerSections::Counts, section);
}

/// The levels gained by the heroes owned before and after.
int HeroLevelsGained(const PlayerState& before, const PlayerState& after) {
    const engine::Dictionary heroes = after.Section(HeroSyncTags::Hero);
    int gained = 0;
    for (const engine::Value& record : ZVTool::GetValueOrEmpty<engine::List>(HeroSyncTags::HeroOwnedHeroes, heroes)) {
        const std::string id = ZVTool::GetValueOrEmpty<std::string>(HeroSyncTags::HeroID, record.TryGet<engine::Dictionary>());
        const std::optional<PlayerState::Hero> was = before.OwnedHero(id);
        const std::optional<PlayerState::Hero> now = after.OwnedHero(id);
        // A hero gained by the call itself has no earlier level and adds nothing. Going from level
        // 3 to 5 adds 2, and a lower level adds 0 instead of cancelling another hero's gain.
        if (was && now) gained += std::max(0, now->level - was->level);
    }
    return gained;
}

}  // namespace

int Today(const PlayerState& state, const RuleDesign& design, std::string_view word) {
    return ZVTool::GetValueOrDefault<int>(word, CountsOfToday(state, design), 0);
}

std::optional<engine::Dictionary> Counted(const PlayerState& before, const PlayerState& after,
                                          const RuleDesign& design, const Counts& counted) {
    // The level is taken after the call, so the call that reaches the unlock level is already
    // counted.
    if (after.PlayerLevel() < design.Constants().dailyObjectivesUnlockLevel) return std::nullopt;
    Counts gained = counted;
    const int64_t questPoints =
        after.PlayerCount(ItemTypeServerTags::QuestPoints) - before.PlayerCount(ItemTypeServerTags::QuestPoints);
    // Only a rise counts, so spending quest points does not lower the day's count. The cap makes
    // the 64-bit difference fit an int.
    if (questPoints > 0) gained[std::string(QuestPointsEarned)] += int(std::min<int64_t>(questPoints, std::numeric_limits<int>::max()));
    if (const int levels = HeroLevelsGained(before, after); levels > 0) gained[std::string(HeroLevelUps)] += levels;
    // Dropping zero and negative amounts means a count can only grow within a day, and a call that
    // gained nothing returns no section.
    std::erase_if(gained, [](const auto& word) { return word.second <= 0; });
    if (gained.empty()) return std::nullopt;

    const engine::Dictionary section = after.Section(PlayerSections::DailyObjectivesProgress);
    std::string day = ZVTool::GetValueOrEmpty<std::string>(PlayerSections::Day, section);
    engine::Dictionary counts = CountsOfToday(after, design);
    // The stamp stays the same through the day and is renewed on a new one, when `counts` is
    // already empty by the same IsToday test.
    if (!design.IsToday(day)) day = design.Now();
    for (const auto& [word, amount] : gained) {
        // Added in 64 bits and then capped, so a very large count stays at the int maximum instead
        // of overflowing.
        const int64_t total = int64_t(ZVTool::GetValueOrDefault<int>(word, counts, 0)) + amount;
        counts.Set(word, int(std::min<int64_t>(total, std::numeric_limits<int>::max())));
    }
    return engine::Dictionary{{std::string(PlayerSections::Day), std::move(day)},
                              {std::string(PlayerSections::Counts), std::move(counts)}};
}

}  // namespace DailyTally
