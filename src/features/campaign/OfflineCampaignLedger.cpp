/*
 * Carries the set of started stages between the save and the player state the rulebook works on.
 * Capture writes the set into the state before an answer, and Keep passes the state's sync data to
 * Sync, which replaces the set and asks for a save only on a difference.
 */
#include "src/features/campaign/OfflineCampaignLedger.h"

#include "src/app/SaveModel.h"
#include "src/foundation/DictionaryViews.h"
#include "src/net/ModelRules.h"
#include "src/rules/CampaignBattleTags.h"
#include "src/rules/PlayerState.h"

namespace {
constexpr std::string_view kStarted = "started";
}  // namespace

engine::List OfflineCampaignLedger::StartedSection() const {
    engine::List section;
    for (const std::string& key : started_) section.emplace_back(key);
    return section;
}

void OfflineCampaignLedger::Sync(const engine::Dictionary& syncData) {
    const auto* started = ZVTool::GetInPlace<engine::List>(CampaignBattleTags::Started, syncData);
    // StartedSection lists the keys sorted and once each, so the same keys in another order count
    // as a change and cost one more save request.
    if (!started || *started == StartedSection()) return;
    ReadStarted(*started);
    SaveModel::RequestSave();
}

void OfflineCampaignLedger::ReadStarted(const engine::List& section) {
    started_.clear();
    for (const engine::Value& key : section)
        if (const auto* text = key.TryGet<std::string>()) started_.insert(*text);
}

void OfflineCampaignLedger::Save(SaveDict<ISavableGame>& saveDict) { saveDict.Set(kStarted, StartedSection()); }

void OfflineCampaignLedger::Load(const SaveDict<ISavableGame>& saveDict) {
    ReadStarted(saveDict.GetValueOrEmpty<engine::List>(kStarted));
}

void OfflineCampaignLedger::Capture(engine::Dictionary& state) {
    state.Set(CampaignBattleTags::Started, OfRun().StartedSection());
}

void OfflineCampaignLedger::Keep(const PlayerState& state) { OfRun().Sync(state.SyncData()); }

void RegisterCampaignOfflineAnswers() {
    ModelRules::AddLedger({&OfflineCampaignLedger::Capture, &OfflineCampaignLedger::Keep});
}
