// PlayerModel's save, load and sync.
//
// Sync takes the server's values over the client's, but only those the server sent: a
// section of "sync_data" or a key of "player" that is absent leaves its fields as they were
// (a reply that carries part of the state must not wipe the rest). Sync raises no change
// event and requests no save; the next save writes the synced state.

#include "src/model/PlayerSync.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVTime.h"
#include "src/model/PlayerModel.h"
#include "src/rules/PlayerSections.h"

namespace {

using Keys = PlayerSaveKeys;

/// Date-times are saved in the server's text form, on the UTC clock.
std::string DateText(const DateTimeOffset& value) { return ZVTime::GetServerDateTimeOffsetString(value.ToOffset({})); }

// An absent section comes back as nothing rather than as an empty dictionary, so callers can tell
// "not sent" from "sent empty".
std::optional<engine::Dictionary> Section(std::string_view key, const engine::Dictionary& data) {
    return ZVTool::GetValueOrDefault<std::optional<engine::Dictionary>>(key, data, std::nullopt);
}

}  // namespace

// Each entry refers to the live member, so assigning to count changes the model even through a
// const SavedCount. One row here covers Save, Load and SyncPlayer together; the array size has to
// grow with the rows. The array must not outlive the model.
std::array<PlayerModel::SavedCount, 16> PlayerModel::SavedCounts() {
    using S = PlayerSyncTags;
    return {{{Keys::Level, S::Level, level_},
             {Keys::XP, S::Experience, xp_},
             {Keys::Gold, S::SoftCurrency, gold_},
             {Keys::Diamond, S::HardCurrency, diamond_},
             {Keys::GuildTokens, S::GuildTokens, guildTokens_},
             {Keys::DungeonTokens, S::DungeonTokens, dungeonTokens_},
             {Keys::CampaignTokens, S::CampaignTokens, campaignTokens_},
             {Keys::TimeStones, S::TimeStones, timeStones_},
             {Keys::TournamentTokens, S::TournamentTokens, tournamentTokens_},
             {Keys::EnergyTokens, S::EnergyTokens, energyTokens_},
             {Keys::TowerAttemptTokens, S::TowerAttemptTokens, towerAttemptTokens_},
             {Keys::TournamentAttemptTokens, S::TournamentAttemptTokens, tournamentAttemptTokens_},
             {Keys::ShardDust, S::ShardDust, shardDust_},
             {Keys::GauntletTokens, S::GauntletToken, gauntletTokens_},
             {Keys::QuestPoints, S::QuestPoints, questPoints_},
             {Keys::Score, S::Score, score_}}};
}

// Only the save keys are listed here; the server's keys for a pool come from its GetKind().
std::array<PlayerModel::SavedPool, 3> PlayerModel::SavedPools() {
    return {{{Keys::Energy, normal_}, {Keys::LegendaryHeroEventEnergy, legendary_}, {Keys::HolidayEventEnergy, holiday_}}};
}

// Both unlock flags, the client settings and the event pools' purchase counts are not written
// here; Sync takes those from the server.
void PlayerModel::Save(SaveDict<ISavableGame>& saveDict) {
    saveDict.Set(Keys::Name, name_);
    saveDict.Set(Keys::IconID, iconID_);
    for (const SavedCount& saved : SavedCounts()) saveDict.Set(saved.saveKey, saved.count);
    saveDict.Set(Keys::HasRatedGame, hasRatedGame);
    saveDict.Set(Keys::LastSyncTime, DateText(lastSyncTime_));
    saveDict.Set(Keys::HasOpenedStore, hasOpenedStore);
    engine::Dictionary chestKeys;
    // The ids go into a dictionary of their own, so an item id cannot collide with one of the
    // model's save keys.
    for (const auto& [id, count] : chestKeys_) chestKeys.Set(id, count);
    saveDict.Set(Keys::ChestKeys, std::move(chestKeys));
    saveDict.Set(Keys::GameTime, ZVTime::TotalActiveGameTime());
    saveDict.Set(Keys::AcceptedGeneralWarning, AcceptedGeneralWarning);
    saveDict.Set(Keys::AcceptedUnderleveledWarning, AcceptedUnderleveledWarning);
    saveDict.Set(Keys::NextDayReset, DateText(nextDayReset_));
    saveDict.Set(Keys::EnergyPurchasesToday, energyPurchasesToday_);
    // The key is left out while no purchase has been dated.
    if (lastEnergyPurchase_) saveDict.Set(Keys::LastEnergyPurchase, DateText(*lastEnergyPurchase_));
    // Only the current amounts are stored: Load takes the normal pool's maximum from the level
    // table again and restarts the refill schedules.
    for (const SavedPool& saved : SavedPools()) saveDict.Set(saved.saveKey, saved.pool.Current());
}

std::vector<std::string_view> PlayerModel::UntrackedKeys() const { return {Keys::GameTime}; }

// Unlike Sync, a missing key resets its field to a default instead of leaving it alone. The order
// matters: the level comes before the energy maximum, the maximum before the full refill of a new
// player, and the warning flags before the daily reset check.
void PlayerModel::Load(const SaveDict<ISavableGame>& saveDict) {
    name_ = saveDict.GetValueOrEmpty<std::string>(Keys::Name);
    iconID_ = saveDict.GetValueOrEmpty<std::string>(Keys::IconID);
    // Levels start at 1, so a save without one begins there; every other count begins at 0.
    for (const SavedCount& saved : SavedCounts())
        saved.count = saveDict.GetValueOrDefault<int>(saved.saveKey, saved.saveKey == Keys::Level ? 1 : 0);
    hasRatedGame = saveDict.GetValueOrDefault<bool>(Keys::HasRatedGame, false);
    // Not the server-corrected time: no sync has set the clock yet.
    lastSyncTime_ = ZVTime::ParseDateTimeOffset(Keys::LastSyncTime, saveDict, engine::Time::Current().UtcNow());
    hasOpenedStore = saveDict.GetValueOrDefault<bool>(Keys::HasOpenedStore, false);
    // Without this, keys held before the load but absent from the save would survive it.
    chestKeys_.clear();
    const auto chestKeys = saveDict.GetValueOrEmpty<engine::Dictionary>(Keys::ChestKeys);
    // Entries with an empty id are dropped, and a negative count becomes 0.
    for (const auto& [id, count] : chestKeys)
        if (!id.empty()) chestKeys_[id] = std::max(0, ZVTool::GetValueOrDefault<int>(id, chestKeys, 0));
    // TotalActiveGameTime returns a reference, so this sets the shared play-time clock itself.
    ZVTime::TotalActiveGameTime() = saveDict.GetValueOrDefault<double>(Keys::GameTime, 0);
    AcceptedGeneralWarning = saveDict.GetValueOrDefault<bool>(Keys::AcceptedGeneralWarning, false);
    AcceptedUnderleveledWarning = saveDict.GetValueOrDefault<bool>(Keys::AcceptedUnderleveledWarning, false);
    nextDayReset_ = ZVTime::ParseDateTimeOffset(Keys::NextDayReset, saveDict, DateTimeOffset::MinValue());
    energyPurchasesToday_ = std::max(0, saveDict.GetValueOrDefault<int>(Keys::EnergyPurchasesToday, 0));
    lastEnergyPurchase_ = DateTimeText::Parse(saveDict.GetValueOrEmpty<std::string>(Keys::LastEnergyPurchase));

    for (const SavedPool& saved : SavedPools()) saved.pool.Restore(saveDict.GetValueOrDefault<int>(saved.saveKey, 0));
    // Needs the level read above; if the table lacks that level, the maximum stays as it was.
    SetMaxEnergy();
    // A new player's energy starts full, as a new account's does: a campaign battle's start
    // is paid from it.
    if (!saveDict.Contains(Keys::Energy)) normal_.Restore(normal_.maximum);
    // Refill progress is not kept across a restart: each schedule starts now, so the first
    // tick comes one interval after the load (the next sync brings the server's times).
    DateTimeOffset now = ZVTime::CurrentTimeUTC();
    for (EnergyPool* pool : Pools()) {
        pool->SetRechargeStartTime(now);
        pool->ChangeUpdateState(false);
    }
    // Comes after the flags and the reset time have been read: when the saved reset has passed, it
    // clears the flags just loaded. Run earlier, its result would be overwritten by the saved
    // values.
    UpdateNextDayReset();
}

// The player section goes first because later steps build on it: the energy step needs the synced
// level, and the time stamp at the end needs the server's clock.
void PlayerModel::Sync(const engine::Dictionary& serverData) {
    auto player = Section(PlayerSyncTags::Player, serverData);
    if (player) SyncPlayer(*player);
    SyncChestKeys(serverData);
    // Only the flag is set: the info panel and the event belong to UnlockInfinityStone, so a sync
    // that reports the unlock does not announce it.
    if (auto bonuses = Section(PurchaseBonusUnlocksTags::PurchaseBonusUnlocks, serverData))
        isInfinityStoneUnlocked_ =
            ZVTool::GetValueOrDefault<bool>(PurchaseBonusUnlocksTags::InfinityStone, *bonuses, isInfinityStoneUnlocked_);
    // Called even without a player section; the null pointer tells it to keep the pools' amounts
    // and start times.
    SyncEnergy(player ? &*player : nullptr, serverData);
    DateTimeOffset now = ZVTime::CurrentTimeUTC();
    // The elapsed days must be taken before lastSyncTime_ is overwritten, or the new time would be
    // compared with itself.
    daysSinceLastSync_ = ZVTime::GetDaysElapsed(lastSyncTime_, now);
    lastSyncTime_ = now;
}

void PlayerModel::SyncPlayer(const engine::Dictionary& player) {
    using S = PlayerSyncTags;
    // The current value serves as the default, so a key that was not sent writes the field back to
    // itself. With 500 gold, a record that holds only 20 xp sets the xp to 20 and leaves the gold
    // at 500.
    for (const SavedCount& saved : SavedCounts())
        saved.count = ZVTool::GetValueOrDefault<int>(saved.serverKey, player, saved.count);
    isShardDustUnlocked_ = ZVTool::GetValueOrDefault<bool>(S::ShardDustUnlocked, player, isShardDustUnlocked_);
    name_ = ZVTool::GetValueOrDefault<std::string>(S::Name, player, name_);
    iconID_ = ZVTool::GetValueOrDefault<std::string>(S::IconID, player, iconID_);
    // The settings are replaced as a whole, not merged: a setting absent from a section that was
    // sent is gone afterwards.
    if (auto settings = Section(S::ClientSettings, player)) clientSettings = std::move(*settings);
    // Has to happen before Sync reads the current time for its time stamp.
    ZVTime::ApplyServerClock(player);
}

void PlayerModel::SyncChestKeys(const engine::Dictionary& serverData) {
    // The list names the keys whose counts changed; keys it does not mention keep theirs.
    for (const engine::Value& element : ZVTool::GetValueOrEmpty<engine::List>(ItemSyncTags::Item, serverData)) {
        const auto* item = element.TryGet<engine::Dictionary>();
        // Other item types share this list and are passed over silently, as are elements that are
        // not objects.
        if (!item || ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemType, *item) != ItemTypeServerTags::ChestKey)
            continue;
        auto id = ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemID, *item);
        if (id.empty()) {
            engine::Log::Warning("Skipped a synced chest key without an item_id");
            continue;
        }
        // The amount is the new total, not a difference: holding 5 and receiving 3 leaves 3. A key
        // listed without an amount drops to 0, and so does a negative one.
        chestKeys_[id] = std::max(0, ZVTool::GetValueOrDefault<int>(ItemSyncTags::ItemAmount, *item, 0));
    }
}

// Amounts come first, then the purchase counts, then the maximum and the refill schedules. Each
// group falls back to the present values where the server sent nothing.
void PlayerModel::SyncEnergy(const engine::Dictionary* player, const engine::Dictionary& serverData) {
    using B = EnergyBoostSyncTags;
    if (player)
        for (EnergyPool* pool : Pools())
            pool->Restore(ZVTool::GetValueOrDefault<int>(pool->GetKind().serverValueKey, *player, pool->Current()));
    // Independent of the player section: the purchase counts can be updated by a reply that
    // carries no player record.
    if (auto boost = Section(B::EnergyBoostSync, serverData)) {
        energyPurchasesToday_ = ZVTool::GetValueOrDefault<int>(B::EnergyPurchasesToday, *boost, energyPurchasesToday_);
        // A host that counts the boosts dates the count; a sync without a date reports today's.
        if (boost->Contains(B::EnergyPurchasesToday))
            lastEnergyPurchase_ = DateTimeText::Parse(
                ZVTool::GetValueOrEmpty<std::string>(PlayerSections::LastEnergyPurchase, *boost));
        // The event pools' counts carry no purchase date here, unlike the normal pool's above.
        legendaryHeroEventEnergyPurchasesToday_ = ZVTool::GetValueOrDefault<int>(
            B::LegendaryHeroEventEnergyPurchasesToday, *boost, legendaryHeroEventEnergyPurchasesToday_);
        holidayEventEnergyPurchasesToday_ = ZVTool::GetValueOrDefault<int>(B::HolidayEventEnergyPurchasesToday, *boost,
                                                                          holidayEventEnergyPurchasesToday_);
    }
    // The level may have changed in SyncPlayer, so the maximum is looked up again before the
    // pools' update state changes.
    SetMaxEnergy();
    // The start time is set before the update state, so the pool already has the server's time
    // when its state changes. A pool whose start key is missing keeps the schedule it had.
    for (EnergyPool* pool : Pools()) {
        if (player)
            pool->SetRechargeStartTime(
                ZVTime::ParseDateTimeOffset(pool->GetKind().rechargeStartKey, *player, pool->RechargeStartTime()));
        pool->ChangeUpdateState(true);
    }
}
