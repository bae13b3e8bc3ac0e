/*
 * Looks an objective up by id in the daily document, or in the progression and then the trait
 * document, and turns the entry's fields and reward object into an objective design.
 */
#include <optional>
#include <string>
#include <string_view>

#include "src/foundation/DictionaryReaders.h"
#include "src/rules/DocumentDesign.h"

std::optional<RuleDesign::ObjectiveDesign> DocumentDesign::Objective(bool daily, std::string_view objectiveID) const {
    if (daily) return ObjectiveIn(Object("DailyObjectives"), objectiveID, *this);
    // The trait document is consulted when this lookup yields nothing, so an id present in both
    // resolves to its progression entry.
    if (auto progression = ObjectiveIn(Object("ProgressionObjectives"), objectiveID, *this)) return progression;
    return ObjectiveIn(Object("TraitObjectives"), objectiveID, *this);
}

std::optional<RuleDesign::ObjectiveDesign> DocumentDesign::ObjectiveIn(const engine::Dictionary& document,
                                                                       std::string_view objectiveID,
                                                                       const RuleDesign& design) {
    const engine::Value* entry = document.Find(objectiveID);
    const auto* fields = entry ? entry->TryGet<engine::Dictionary>() : nullptr;
    // An unknown id and an entry that is not an object both end here, while an object lacking
    // fields still gives an objective, with amount 0.
    if (!fields) return std::nullopt;
    return ObjectiveDesign{ZVTool::GetValueOrEmpty<std::string>("RequirementType", fields),
                           ZVTool::GetValueOrEmpty<std::string>("RequirementID", fields),
                           ZVTool::GetValueOrEmpty<std::string>("PrerequisiteID", fields),
                           ZVTool::GetValueOrDefault<int>("RequirementAmount", fields, 0),
                           design.RewardItems(ZVTool::GetValueOrEmpty<engine::Dictionary>("Rewards", fields))};
}
