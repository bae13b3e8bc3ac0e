// BRANCH SCAFFOLD, never merged: placeholders so the class links while each section is written.
// A section's engineer deletes its block here when defining it in its own file.
#include "src/rules/DocumentDesign.h"

// ---- heroes and campaign ----

// ---- store ----
engine::Dictionary DocumentDesign::StoreCatalogue() const { return {}; }
RuleDesign::StoreOffer DocumentDesign::StoreOfferOf(const engine::Dictionary&, std::string_view, StoreOffer::Kind, bool) const { return {}; }
std::optional<RuleDesign::ChestTable> DocumentDesign::Chest(std::string_view) const { return {}; }
std::optional<int> DocumentDesign::ChestBonusFrequency(std::string_view) const { return {}; }
std::optional<int> DocumentDesign::DealRefreshCost(std::string_view) const { return {}; }
RuleDesign::EnergyBoost DocumentDesign::EnergyBoostNow() const { return {}; }
std::string DocumentDesign::DealPeriodNow() const { return {}; }
std::string DocumentDesign::TimeIn(int) const { return {}; }
engine::Random DocumentDesign::Roll(std::string_view) const { return engine::Random(0); }

// ---- gauntlet ----
std::optional<RuleDesign::GauntletTier> DocumentDesign::GauntletTierDesign(int) const { return {}; }
std::optional<RuleDesign::GauntletPotion> DocumentDesign::GauntletPotionDesign(std::string_view, int) const { return {}; }
int DocumentDesign::GauntletReshuffleCost(GauntletNode::Kind) const { return 0; }
std::vector<std::string> DocumentDesign::GauntletTeam() const { return {}; }
