#pragma once
// The gauntlet run as the offline backend keeps it, as a server keeps it per player: the
// server's "gauntlet" object of the current run (tier, tier progress, start, completed and
// unlocked nodes with their data, tavern heroes, stamina, potions) and how often each node was
// reshuffled. Saved with the game; loading it hands the run to GauntletModel, as a
// server's sync would (a configured server does not take the gauntlet). It also holds the offline node document ("GauntletNodesOffline"), read
// once per game: the stage and effect of each stage node, and the offers of each merchant,
// tavern and vault.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "src/foundation/ISavable.h"

class OfflineGauntletLedger : public ISavableGame {
public:
    /// The engine run's ledger. The composition makes it at start-up, before the first load;
    /// a restart keeps the object and its next load replaces what it remembers.
    static OfflineGauntletLedger& OfRun() { return engine::RunState::Current().Get<OfflineGauntletLedger>(); }

    static constexpr std::string_view OFFLINE_NODES_INFODOC = "GauntletNodesOffline";
    /// The key of a meta-game node's offers in the offline document: a list of slot lists.
    static constexpr std::string_view OFFERS = "offers";

    /// The current run's "gauntlet" object; empty before the first start.
    const engine::Dictionary& Run() const { return run_; }
    /// A new run: no node reshuffled yet. Saves.
    void BeginRun(engine::Dictionary run);
    /// The current run changed. Saves.
    void SetRun(engine::Dictionary run);
    /// The offline document's entry of a node of a tier; null when it has none.
    const engine::Dictionary* OfflineNode(int tier, std::string_view nodeID);
    /// Reshuffles of the node in this run.
    int Reshuffles(std::string_view nodeID) const;
    void CountReshuffle(std::string_view nodeID);

    void Sync(const engine::Dictionary&) override {}
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// Offline, the loaded run is handed to GauntletModel.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "OfflineGauntletLedger"; }

private:
    engine::Dictionary run_;
    std::map<std::string, int, std::less<>> reshuffles_;
    std::optional<engine::List> document_;
};
