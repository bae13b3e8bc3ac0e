// BRANCH SCAFFOLD, never merged: placeholders so the class links while each section is written.
// A section's engineer deletes its block here when defining it in its own file.
#include "src/rules/DocumentDesign.h"

// ---- heroes and campaign ----
RuleDesign::Values DocumentDesign::Constants() const { return {}; }
// For the optional results in this section, empty braces mean no value rather than a step filled
// with defaults, so a caller has to test the result before reading it.
std::optional<RuleDesign::RankStep> DocumentDesign::Rank(int) const { return {}; }
std::optional<RuleDesign::SkillStep> DocumentDesign::SkillLevel(std::string_view, int) const { return {}; }
std::optional<RuleDesign::Recipe> DocumentDesign::RuneRecipe(std::string_view) const { return {}; }
std::optional<int> DocumentDesign::RuneHeroLevel(std::string_view) const { return {}; }
// A plain text has no absent state, so the empty string is the whole answer whatever the arguments
// are.
std::string DocumentDesign::RuneSlot(std::string_view, int, int) const { return {}; }
std::optional<RuleDesign::LevelStep> DocumentDesign::HeroLevel(int) const { return {}; }
std::optional<RuleDesign::StarStep> DocumentDesign::Star(std::string_view, int) const { return {}; }
std::optional<int> DocumentDesign::PotionXp(std::string_view) const { return {}; }
// With a count of 0, a loop over the stages runs no times.
int DocumentDesign::CampaignStageCount(int, int) const { return 0; }
RuleDesign::DungeonDay DocumentDesign::DungeonsToday() const { return {}; }
// The braces build an empty optional here, not an optional holding an empty list, so this reads as
// no such rewards rather than rewards with nothing in them.
std::optional<engine::List> DocumentDesign::DungeonFarmRewards(std::string_view, int) const { return {}; }
std::optional<RuleDesign::CampaignStageDesign> DocumentDesign::CampaignStage(int, int, int) const { return {}; }
RuleDesign::AutoBattleLimits DocumentDesign::AutoBattle() const { return {}; }
// Hands the level and xp straight back and ignores the third argument: level 3 with 40 xp stays
// {3, 40} whatever is passed last.
std::pair<int, int> DocumentDesign::PlayerLevelAfter(int level, int xp, int) const { return {level, xp}; }
engine::List DocumentDesign::PlayerLevelUpRewards(int, int) const { return {}; }
std::optional<RuleDesign::CampaignBattleDesign> DocumentDesign::CampaignBattle(int, int, int) const { return {}; }

// ---- season and events ----
std::vector<RuleDesign::SeasonTier> DocumentDesign::SeasonTrack(std::string_view, std::string_view) const { return {}; }
RuleDesign::LoginCalendarToday DocumentDesign::LoginCalendar() const { return {}; }
std::string DocumentDesign::Now() const { return {}; }
// False for every text, including one that names the present day.
bool DocumentDesign::IsToday(std::string_view) const { return false; }
std::optional<std::vector<std::string>> DocumentDesign::AccountSyncSections() const { return std::nullopt; }
std::optional<RuleDesign::EventEnergyOffer> DocumentDesign::EventEnergy(std::string_view) const { return {}; }
std::optional<RuleDesign::EventStageDesign> DocumentDesign::EventStage(std::string_view, int, int, int) const { return {}; }
// An empty outer vector has no rows, so indexing row 0 without checking the size is out of bounds.
std::vector<std::vector<bool>> DocumentDesign::EventLayout(std::string_view) const { return {}; }

// ---- store ----
engine::Dictionary DocumentDesign::StoreCatalogue() const { return {}; }
RuleDesign::StoreOffer DocumentDesign::StoreOfferOf(const engine::Dictionary&, std::string_view, StoreOffer::Kind, bool) const { return {}; }
std::optional<RuleDesign::ChestTable> DocumentDesign::Chest(std::string_view) const { return {}; }
// Gives the same answer as a product without a bonus, so a caller needs no separate case.
std::optional<int> DocumentDesign::ChestBonusFrequency(std::string_view) const { return {}; }
std::optional<int> DocumentDesign::DealRefreshCost(std::string_view) const { return {}; }
RuleDesign::EnergyBoost DocumentDesign::EnergyBoostNow() const { return {}; }
std::string DocumentDesign::DealPeriodNow() const { return {}; }
std::string DocumentDesign::TimeIn(int) const { return {}; }
// The seed is fixed and the draw's text is ignored, so each call starts the same sequence.
engine::Random DocumentDesign::Roll(std::string_view) const { return engine::Random(0); }
