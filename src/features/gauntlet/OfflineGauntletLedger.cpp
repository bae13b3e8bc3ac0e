/*
 * Keeps one run and its reshuffle counts, and carries them between the offline answers, incoming
 * state and the save. SetRun and Keep replace the members and request a save. Load replaces both
 * members and passes a non-empty run on to GauntletModel, which has to exist by then to receive
 * it.
 */
#include "src/features/gauntlet/OfflineGauntletLedger.h"

#include <algorithm>
#include <utility>

#include "src/app/SaveModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/model/GauntletModel.h"
#include "src/rules/GauntletRunTags.h"

namespace {

constexpr std::string_view kRun = "run";
constexpr std::string_view kReshuffles = "reshuffles";

}  // namespace

void OfflineGauntletLedger::SetRun(engine::Dictionary run) {
    run_ = std::move(run);
    SaveModel::RequestSave();
}

void OfflineGauntletLedger::Keep(const engine::Dictionary& syncData) {
    const auto* run = ZVTool::GetInPlace<engine::Dictionary>(GauntletRunTags::Gauntlet, syncData);
    const auto* reshuffles = ZVTool::GetInPlace<engine::Dictionary>(GauntletRunTags::Reshuffles, syncData);
    // Comparing first avoids a save request when the state repeats what is held. An absent section
    // leaves its member as it is.
    const bool newRun = run && *run != run_;
    const engine::Dictionary counts = reshuffles ? Counts(*reshuffles) : reshuffles_;
    const bool newReshuffles = counts != reshuffles_;
    if (newRun) run_ = *run;
    if (newReshuffles) reshuffles_ = counts;
    if (newRun || newReshuffles) SaveModel::RequestSave();
}

engine::Dictionary OfflineGauntletLedger::Counts(const engine::Dictionary& section) {
    engine::Dictionary counts;
    for (const auto& [node, value] : section) {
        int count = 0;
        // A stored -2 becomes 0; a value that does not convert to a number is dropped.
        if (ZVTool::TryConvert(value, count)) counts.Set(node, std::max(0, count));
    }
    return counts;
}

void OfflineGauntletLedger::Save(SaveDict<ISavableGame>& saveDict) {
    if (run_.Empty()) return;  // no run started offline
    saveDict.Set(kRun, run_);
    saveDict.Set(kReshuffles, reshuffles_);
}

void OfflineGauntletLedger::Load(const SaveDict<ISavableGame>& saveDict) {
    // Both members are replaced before the empty check, so a save without a run clears what was
    // held before.
    run_ = saveDict.GetValueOrEmpty<engine::Dictionary>(kRun);
    reshuffles_ = Counts(saveDict.GetValueOrEmpty<engine::Dictionary>(kReshuffles));
    if (run_.Empty()) return;
    if (GauntletModel* gauntlet = GauntletModel::instance()) gauntlet->ParseGauntletSyncAndStartResponse(run_);
}
