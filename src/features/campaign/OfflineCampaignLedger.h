#pragma once
// The campaign battles the game without a server has seen start, as a server keeps them per
// player: each stage whose energy a start took, until its end. Saved with the game, so that an
// end after a restart (the game killed mid-battle) owes no energy again. It is the
// "campaign_stage_started" section of the player's state the rulebook's campaign battle rules
// read and leave (src/rules/CampaignBattleRules.cpp).

#include <set>
#include <string>
#include <string_view>

#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "src/foundation/ISavable.h"

class PlayerState;

class OfflineCampaignLedger : public ISavableGame {
public:
    /// The engine run's ledger. The composition makes it at start-up, before the first load;
    /// a restart keeps the object and its next load replaces what it remembers.
    static OfflineCampaignLedger& OfRun() { return engine::RunState::Current().Get<OfflineCampaignLedger>(); }

    /// The started stages as "campaign_stage_started", each "area-difficulty-stage".
    engine::List StartedSection() const;

    /// Takes the started stages from their section, as the rulebook leaves it; a sync without
    /// it changes nothing. Saves when they changed.
    void Sync(const engine::Dictionary& syncData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "OfflineCampaignLedger"; }

    /// The ledger's section written into a state the rulebook answers on, and taken back from
    /// the state an answer leaves (ModelRules::Ledger).
    static void Capture(engine::Dictionary& state);
    static void Keep(const PlayerState& state);

private:
    void ReadStarted(const engine::List& section);

    std::set<std::string, std::less<>> started_;
};

/// Adds the campaign's ledger to the offline game's (ModelRules::AddLedger).
void RegisterCampaignOfflineAnswers();
