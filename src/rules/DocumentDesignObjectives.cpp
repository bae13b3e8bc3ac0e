#include <optional>
#include <string>
#include <string_view>

#include "src/foundation/DictionaryReaders.h"
#include "src/rules/DocumentDesign.h"

std::optional<RuleDesign::ObjectiveDesign> DocumentDesign::Objective(bool daily, std::string_view objectiveID) const {
    return ObjectiveIn(Object(daily ? "DailyObjectives" : "ProgressionObjectives"), objectiveID, *this);
}

std::optional<RuleDesign::ObjectiveDesign> DocumentDesign::ObjectiveIn(const engine::Dictionary& document,
                                                                       std::string_view objectiveID,
                                                                       const RuleDesign& design) {
    const engine::Value* entry = document.Find(objectiveID);
    const auto* fields = entry ? entry->TryGet<engine::Dictionary>() : nullptr;
    if (!fields) return std::nullopt;
    return ObjectiveDesign{ZVTool::GetValueOrEmpty<std::string>("RequirementType", fields),
                           ZVTool::GetValueOrDefault<int>("RequirementAmount", fields, 0),
                           design.RewardItems(ZVTool::GetValueOrEmpty<engine::Dictionary>("Rewards", fields))};
}
