/*
 * Holds the state and arithmetic the objective kinds share: progress, the numbers a row shows, the
 * bar's fraction and the description text. Start must run after construction, since the
 * constructor leaves Progress at 0. Later refreshes pass through UpdateProgress(double), which
 * keeps the previous value in OldProgress.
 */
#include "src/features/events/objectives/ObjectiveData.h"

#include <algorithm>
#include <cmath>

#include "src/app/LocalizationModel.h"
#include "src/features/events/objectives/ObjectiveModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace Objectives {

ObjectiveData::ObjectiveData(ObjectiveDefinition definition)
    : RequirementType(std::move(definition.requirementType)),
      RequirementId(std::move(definition.requirementId)),
      PrerequisiteId(std::move(definition.prerequisiteId)),
      ObjectiveId(std::move(definition.objectiveId)),
      ObjectiveType(std::move(definition.objectiveType)),
      RequirementStart(definition.requirementStart),
      RequirementAmount(definition.requirementAmount),
      IsClaimed(definition.claimed),
      rewards(std::move(definition.rewards)) {}

// Separate from the constructor because Init and GetProgress are virtual, and a base constructor
// would not reach a kind's overrides. Init runs first, so GetProgress can rely on what it
// prepared.
void ObjectiveData::Start() {
    OldProgress = 0;
    Init();
    Progress = GetProgress();
}

ObjectiveSprite ObjectiveData::GetObjectiveSprite() const {
    ZVDebug::LogError(
        "Falling back to the base of GetObjectiveSprite, which means that either you've forgotten to override "
        "ObjectiveDisplayType or GetObjectiveSprite.");
    return {ObjectiveDisplayCollection::Objective, "iconMainBattle"};
}

double ObjectiveData::GetProgress() const {
    if (!IsDaily()) return 0;
    const ObjectiveModel* model = ObjectiveModel::instance();
    return model ? model->GetDailyProgress(RequirementType) : 0;
}

// From 10 to 20 this gives 10, or 11 for a kind that counts from 1.
double ObjectiveData::DisplayRequirements() const {
    if (ShowsTotal()) return RequirementAmount;
    return RequirementAmount - RequirementStart + (IsZeroIndexed() ? 0 : 1);
}

double ObjectiveData::DisplayProgress() const {
    if (ShowsTotal()) return Progress;
    return Progress - RequirementStart + (IsZeroIndexed() ? 0 : 1);
}

double ObjectiveData::GetProgressPercentage() const {
    if (IsClaimed) return 1;
    const double fraction = (Progress - (ShowsTotal() ? 0 : RequirementStart)) / std::max(RequirementAmount, 1.0);
    // std::clamp would let a NaN through and turn positive infinity into a full bar; both give the
    // minimum here.
    if (!std::isfinite(fraction)) return MIN_BAR_FRACTION;
    return std::clamp(fraction, MIN_BAR_FRACTION, 1.0);
}

void ObjectiveData::UpdateProgress() { UpdateProgress(GetProgress()); }

void ObjectiveData::UpdateProgress(double progress) {
    OldProgress = Progress;
    Progress = progress;
}

// With this at 3 and `other` at 5, this ends with old 3 and new 5; `alsoUpdateNewData` gives
// `other` the same pair.
void ObjectiveData::UpdateProgress(ObjectiveData& other, bool alsoUpdateNewData) {
    UpdateProgress(other.Progress);
    if (alsoUpdateNewData) {
        other.OldProgress = OldProgress;
        other.Progress = Progress;
    }
}

std::string ObjectiveData::DescriptionKey() const {
    return std::string(OBJECTIVES_PREFIX) + RequirementType + DESCRIPTION_SUFFIX;
}

std::string ObjectiveData::GetObjectiveDescriptionWithRequirementCount() const {
    const double shown = DisplayRequirements();
    // The int cast drops any fraction for choosing the plural form only; the number printed is
    // formatted from the uncast value.
    return ZVTool::Format(LocalizationModel::GetPluralizedString(DescriptionKey(), int(shown)),
                          ZVTool::FormatLargeNumber(shown));
}

std::string ObjectiveData::GetObjectiveDescriptionWithoutRequirementCount() const {
    return LocalizationModel::GetLocalizedString(DescriptionKey());
}

}  // namespace Objectives
