// BRANCH SCAFFOLD, never merged: placeholders so the class links while each section is written.
// A section's engineer deletes its block here when defining it in its own file.
#include "src/rules/DocumentDesign.h"

// ---- heroes and campaign ----

// ---- gauntlet ----
std::optional<RuleDesign::GauntletTier> DocumentDesign::GauntletTierDesign(int) const { return {}; }
std::optional<RuleDesign::GauntletPotion> DocumentDesign::GauntletPotionDesign(std::string_view, int) const { return {}; }
int DocumentDesign::GauntletReshuffleCost(GauntletNode::Kind) const { return 0; }
std::vector<std::string> DocumentDesign::GauntletTeam() const { return {}; }
