#pragma once
// The gauntlet run as the offline backend keeps it, as a server keeps it per player: the
// server's "gauntlet" object of the current run (tier, tier progress, start, completed and
// unlocked nodes with their data, tavern heroes, stamina, potions) and how often each node was
// reshuffled. The rulebook answers on them as the state's "gauntlet" and "gauntlet_reshuffles"
// and the ledger keeps what its answers leave. Saved with the game; loading it hands the run
// to GauntletModel, as a server's sync would (a configured server does not take the gauntlet).

#include <string_view>

#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "src/foundation/ISavable.h"

class OfflineGauntletLedger : public ISavableGame {
public:
    /// The engine run's ledger. The composition makes it at start-up, before the first load;
    /// a restart keeps the object and its next load replaces what it remembers.
    static OfflineGauntletLedger& OfRun() { return engine::RunState::Current().Get<OfflineGauntletLedger>(); }

    /// The current run's "gauntlet" object; empty before the first start.
    const engine::Dictionary& Run() const { return run_; }
    /// The current run changed. Saves.
    void SetRun(engine::Dictionary run);
    /// Node id -> its reshuffles in this run.
    const engine::Dictionary& ReshuffleSection() const { return reshuffles_; }
    /// Takes the run and the reshuffles of a state the rulebook left (each when present);
    /// saves when either changed.
    void Keep(const engine::Dictionary& syncData);

    /// A sync is a state too: the run it carries is the one the rules answer on next.
    void Sync(const engine::Dictionary& syncData) override { Keep(syncData); }
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// Offline, the loaded run is handed to GauntletModel.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "OfflineGauntletLedger"; }

private:
    /// Node id -> a count of at least 0, of what `section` holds.
    static engine::Dictionary Counts(const engine::Dictionary& section);

    engine::Dictionary run_;
    engine::Dictionary reshuffles_;
};
