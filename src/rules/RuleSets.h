#pragma once
// The rulebook's rules, one list per kind of action; Rulebook::Rules() joins them.

#include <vector>

#include "src/rules/Rulebook.h"

namespace RuleSets {

/// A hero's rank, a skill's level and the dusting of spare shards.
std::vector<Rule> HeroRules();
/// The team upgrade: the planner's whole plan carried out at once.
std::vector<Rule> TeamUpgradeRules();
/// The campaign's paid calls: the reset of a stage's daily plays.
std::vector<Rule> CampaignRules();
/// The dungeons' calls: the reset of the day's attempts and the auto-battle.
std::vector<Rule> DungeonRules();
/// The craft of a rune from its recipe.
std::vector<Rule> RuneRules();
/// The time-stone purchase and the calls that only report (tutorials, analytics).
std::vector<Rule> PlayerRules();

// ---- the battle pass and the inbox ----
/// The battle pass's ladder: its status, a tier's skip, a reward's claim and the claim of all.
std::vector<Rule> BattlePassRules();
/// The inbox's announcements and the collection of their rewards.
std::vector<Rule> InboxRules();

// ---- the campaign's auto-battle, the events and the daily login ----
/// The campaign's auto-battle of a mastered stage.
std::vector<Rule> AutoBattleRules();
/// The account's sync and the login calendar's daily claim.
std::vector<Rule> DailyLoginRules();
/// The purchase of an event's energy and the auto-battle of a mastered event stage.
std::vector<Rule> EventRules();

// ---- the store ----
/// The store's listing, its daily deals, its purchases for the game's own currencies and the
/// energy boost.
std::vector<Rule> StoreRules();

// ---- the campaign's battles ----
/// The start and the end of a played campaign battle.
std::vector<Rule> CampaignBattleRules();

// ---- the gauntlet ----
/// A gauntlet run's start, its battles' reports and its merchants', taverns' and vaults' visit,
/// purchase and reshuffle.
std::vector<Rule> GauntletRules();

// ---- hero upgrades and the profile ----
/// A hero's star-up, a rune equipped and the potions' level-up.
std::vector<Rule> HeroUpgradeRules();
/// The player's name and avatar, the client settings and the saved teams.
std::vector<Rule> ProfileRules();

// ---- the dungeons' battles ----
/// The start and the end of a played dungeon battle.
std::vector<Rule> DungeonBattleRules();

// ---- the objectives ----
/// The claim of a daily or progression objective's reward.
std::vector<Rule> ObjectiveRules();

}  // namespace RuleSets
