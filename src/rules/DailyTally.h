#pragma once
// The day's counts the daily objectives read ("daily_objectives_progress"): campaign and dungeon
// battles won, store purchases, hero level-ups and the quest points earned. The rulebook counts
// them as it answers, so an objective's claim is checked against the host's own counts; the
// client shows the counts each reply carries. Counting starts at the level that opens the daily
// objectives, and a new day (the design's) starts every count at zero.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "src/rules/PlayerState.h"
#include "src/rules/RuleDesign.h"

namespace DailyTally {

/// The requirement words counted, as the daily objectives name them.
inline constexpr std::string_view CampaignWins = "CompleteStage";
inline constexpr std::string_view DungeonWins = "CompleteStageDungeon";
inline constexpr std::string_view StorePurchases = "PurchaseStoreItem";
inline constexpr std::string_view HeroLevelUps = "LevelUpHero";
inline constexpr std::string_view QuestPointsEarned = "DailyRewards";

using Counts = std::map<std::string, int, std::less<>>;

/// Today's count of `word` in the state; 0 on a day the state has not counted.
int Today(const PlayerState& state, const RuleDesign& design, std::string_view word);

/// The section after a call that took the state from `before` to `after`: today's counts with
/// `counted` (what the call itself counts: a battle won, a purchase) added, and the quest points
/// and hero levels the state gained. None when nothing is counted. O(heroes² + words).
std::optional<engine::Dictionary> Counted(const PlayerState& before, const PlayerState& after,
                                          const RuleDesign& design, const Counts& counted);

}  // namespace DailyTally
