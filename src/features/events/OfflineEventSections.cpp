// The events' ledger as sections of the player's state, for the rulebook's event rules: the
// stages won, the stages whose energy a start took and the day's purchases of each pool; and
// the objectives' claims and day's counts.

#include "src/features/events/EventOfflineAnswers.h"
#include "src/features/events/OfflineEventLedger.h"
#include "src/features/events/objectives/ObjectiveModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InstanceManager.h"
#include "src/net/ModelRules.h"
#include "src/rules/DocumentDesign.h"
#include "src/rules/PlayerSections.h"

namespace OfflineAnswers {

void CaptureEventLedger(engine::Dictionary& state) {
    const OfflineEventLedger& ledger = OfflineEventLedger::OfRun();
    state.Set(PlayerSections::EventStages, ledger.StageSection());
    state.Set(PlayerSections::EventStarted, ledger.StartedSection());
    state.Set(PlayerSections::EventEnergyPurchases, ledger.PurchaseSection());
    // The objectives' claims and the day's counts, which a claim is checked against; the model
    // takes the counts back from each reply, as it does a server's. (Only a model the game made:
    // the state is also captured outside a game, for its sections' names.)
    if (const auto* objectives = InstanceManager::GetInstance<Objectives::ObjectiveModel>()) {
        state.Set(PlayerSections::ObjectivesClaimed, objectives->ClaimedSection());
        state.Set(PlayerSections::DailyObjectivesProgress, objectives->DayCountsSection());
    }
}

void KeepEventLedger(const PlayerState& state) { OfflineEventLedger::OfRun().Sync(state.SyncData()); }

// An objective as its model holds it (the run's definitions), its rewards read as the models
// read a design's rewards.
std::optional<RuleDesign::ObjectiveDesign> ObjectiveOfTheModel(bool daily, std::string_view objectiveID) {
    const Objectives::ObjectiveModel* objectives = Objectives::ObjectiveModel::instance();
    const engine::Dictionary* definition = objectives ? objectives->Definition(objectiveID) : nullptr;
    if (!definition) return std::nullopt;
    const bool listedDaily =
        ZVTool::GetValueOrEmpty<std::string>("ObjectiveType", definition) == Objectives::ObjectiveData::DAILY;
    if (listedDaily != daily) return std::nullopt;
    const ModelRules models;
    return DocumentDesign::ObjectiveIn(engine::Dictionary{{std::string(objectiveID), *definition}}, objectiveID, models);
}

}  // namespace OfflineAnswers

void RegisterEventOfflineAnswers() {
    ModelRules::AddLedger({&OfflineAnswers::CaptureEventLedger, &OfflineAnswers::KeepEventLedger});
    ModelRules::SetObjectiveReader(&OfflineAnswers::ObjectiveOfTheModel);
}
