#include "src/features/gauntlet/OfflineGauntletLedger.h"

#include <algorithm>

#include "src/app/SaveModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/GauntletModel.h"

namespace {

constexpr std::string_view kRun = "run";
constexpr std::string_view kReshuffles = "reshuffles";

}  // namespace

void OfflineGauntletLedger::BeginRun(engine::Dictionary run) {
    reshuffles_.clear();
    SetRun(std::move(run));
}

void OfflineGauntletLedger::SetRun(engine::Dictionary run) {
    run_ = std::move(run);
    SaveModel::RequestSave();
}

const engine::Dictionary* OfflineGauntletLedger::OfflineNode(int tier, std::string_view nodeID) {
    if (!document_) {
        auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(OFFLINE_NODES_INFODOC));
        const engine::List* tiers = parsed ? parsed.Value().TryGet<engine::List>() : nullptr;
        if (!tiers)
            ZVDebug::LogError("[OfflineGauntlet] \"" + std::string(OFFLINE_NODES_INFODOC) +
                              "\" is missing or not a list: the offline gauntlet offers nothing");
        document_ = tiers ? *tiers : engine::List{};
    }
    if (tier < 0 || size_t(tier) >= document_->size()) return nullptr;
    const auto* nodes = (*document_)[size_t(tier)].TryGet<engine::Dictionary>();
    const engine::Value* node = nodes ? nodes->Find(nodeID) : nullptr;
    return node ? node->TryGet<engine::Dictionary>() : nullptr;
}

int OfflineGauntletLedger::Reshuffles(std::string_view nodeID) const {
    auto it = reshuffles_.find(nodeID);
    return it == reshuffles_.end() ? 0 : it->second;
}

void OfflineGauntletLedger::CountReshuffle(std::string_view nodeID) {
    ++reshuffles_[std::string(nodeID)];
    SaveModel::RequestSave();
}

void OfflineGauntletLedger::Save(SaveDict<ISavableGame>& saveDict) {
    if (run_.Empty()) return;  // no run started offline
    saveDict.Set(kRun, run_);
    engine::Dictionary reshuffles;
    for (const auto& [node, count] : reshuffles_) reshuffles.Set(node, count);
    saveDict.Set(kReshuffles, std::move(reshuffles));
}

void OfflineGauntletLedger::Load(const SaveDict<ISavableGame>& saveDict) {
    run_ = saveDict.GetValueOrEmpty<engine::Dictionary>(kRun);
    reshuffles_.clear();
    for (const auto& [node, value] : saveDict.GetValueOrEmpty<engine::Dictionary>(kReshuffles)) {
        int count = 0;
        if (ZVTool::TryConvert(value, count)) reshuffles_[node] = std::max(0, count);
    }
    if (run_.Empty()) return;
    if (GauntletModel* gauntlet = GauntletModel::instance()) gauntlet->ParseGauntletSyncAndStartResponse(run_);
}
