// What the campaign's auto-battle reads of the models (a stage's energy and farm rewards, the
// auto-battle's limits, the player's level table, the counts its grants change), and the
// ledgers the features keep for the offline game.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RunState.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVTime.h"
#include "src/model/HeroModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineAnswers.h"
#include "src/rules/PlayerSections.h"

namespace {

/// The run's ledgers, added from above at start-up.
struct LedgerTable {
    // Ledgers are kept in the order they were added, and capture and keep both run in that order.
    std::vector<ModelRules::Ledger> ledgers;
};
// The table belongs to the current run's state, or to the process's when no run is current, so
// ledgers are added for each run.
LedgerTable& TheLedgers() { return engine::RunState::CurrentOrProcess().Get<LedgerTable>(); }

}  // namespace

// Nothing filters duplicates: a ledger added twice is captured twice and kept twice.
void ModelRules::AddLedger(Ledger ledger) { TheLedgers().ledgers.push_back(ledger); }

void ModelRules::Keep(const PlayerState& state) {
    for (const Ledger& ledger : TheLedgers().ledgers) ledger.keep(state);
}

// Completes a state that other capture steps began. The player's counts go into an existing
// "player" record and are skipped when there is none, so that record must be written beforehand.
void ModelRules::CaptureKept(engine::Dictionary& state) {
    if (const PlayerModel* player = PlayerModel::instance())
        if (engine::Value* record = state.Find(PlayerSyncTags::Player); record && record->IsDictionary()) {
            engine::Dictionary& counts = record->AsDictionary();
            counts.Set(PlayerSyncTags::Experience, player->XP());
            counts.Set(PlayerSyncTags::Energy, player->Energy());
            counts.Set(PlayerSyncTags::QuestPoints, player->QuestPoints());
            counts.Set(PlayerSyncTags::LegendaryHeroEventEnergy, player->LegendaryHeroEventEnergy());
            counts.Set(PlayerSyncTags::HolidayEventEnergy, player->HolidayEventEnergy());
            counts.Set(PlayerSyncTags::LEGENDARY_HERO_EVENT_ENERGY_RECHARGE_START_TIME,
                       ZVTime::GetServerDateTimeOffsetString(player->LegendaryHeroEventEnergyRechargeStartTime()));
            counts.Set(PlayerSyncTags::HOLIDAY_EVENT_ENERGY_RECHARGE_START_TIME,
                       ZVTime::GetServerDateTimeOffsetString(player->HolidayEventEnergyRechargeStartTime()));
        }
    if (const HeroModel* heroes = HeroModel::instance()) {
        engine::Dictionary shards;
        // Only locked heroes with shards are listed: 12 shards are written under the hero's id,
        // while 0 shards leave the id out. A missing id therefore means none, and an owned hero's
        // shards are not repeated here.
        for (const auto& [id, hero] : heroes->AllHeroData())
            if (!hero->IsUnlocked() && hero->shards() > 0) shards.Set(id, hero->shards());
        state.Set(PlayerSections::UnownedHeroShards, std::move(shards));
    }
    // The ledgers come last, so their functions receive a state that already holds the counts and
    // shards set above.
    for (const Ledger& ledger : TheLedgers().ledgers) ledger.capture(state);
}

// Gives the energy cost and the farm rewards alone; the rewards of a first win come from
// CampaignBattle.
std::optional<RuleDesign::CampaignStageDesign> ModelRules::CampaignStage(int area, int difficulty, int stage) const {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    const CampaignStageInfo* info = campaign ? campaign->GetStageInfo(area, difficulty, stage) : nullptr;
    if (!info) return std::nullopt;
    return CampaignStageDesign{info->Energy, OfflineAnswers::ServerItemsOf(info->FarmRewards)};
}

RuleDesign::AutoBattleLimits ModelRules::AutoBattle() const {
    return AutoBattleLimits{ServerVarsModel::MaxStarsPerStage, ServerVarsModel::StageDailyCap};
}

std::pair<int, int> ModelRules::PlayerLevelAfter(int level, int xp, int gainedXp) const {
    const PlayerModel* player = PlayerModel::instance();
    // Without a player model there is no level table, so the gain has no effect: level 4 with 30
    // xp stays (4, 30) whatever was gained.
    return player ? player->Levels().LevelAndXpAfter(level, xp, gainedXp) : std::pair{level, xp};
}

engine::List ModelRules::PlayerLevelUpRewards(int fromLevel, int toLevel) const {
    const PlayerModel* player = PlayerModel::instance();
    return player ? OfflineAnswers::ServerItemsOf(player->Levels().GetLevelUpRewards(fromLevel, toLevel)) : engine::List{};
}

// Learns the section names by running each ledger's capture on an empty dictionary and collecting
// the keys it writes, so there is no second list to keep in step. A capture function must
// therefore cope with a state that has no "player" or "hero", and a section it skips for lack of
// data is not named.
std::optional<std::vector<std::string>> ModelRules::AccountSyncSections() const {
    engine::Dictionary kept;
    for (const Ledger& ledger : TheLedgers().ledgers) ledger.capture(kept);
    std::vector<std::string> sections;
    // Two ledgers that write the same key yield one name, since the dictionary holds a key once.
    // With no ledgers the answer is an empty list, not nullopt.
    for (const auto& [key, section] : kept) sections.push_back(key);
    return sections;
}
