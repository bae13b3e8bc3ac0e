/*
 * Keeps the player's counted currencies, chest keys per key id, and quest points, and reports each
 * change. The public operations refuse a negative amount, work out a new count held between 0 and
 * the int maximum, and pass it to Apply, which stores it, raises the matching event and returns
 * the manifest. Plain currencies find their count and event through CounterOf. Quest points differ
 * in that a total sent with the item replaces the local sum.
 */
#include "src/model/PlayerCurrencies.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/ModelRequests.h"

namespace {

constexpr std::string_view kQuestPoints = "quest_points";

/// There is no upper limit but the int range: a huge grant saturates instead of wrapping.
int SaturatedSum(int count, int64_t change) {
    // Adds in 64 bits so that the sum cannot overflow before it is clamped: 2147483600 plus 100
    // gives 2147483647, and 30 minus 50 gives 0.
    return int(std::clamp<int64_t>(int64_t(count) + change, 0, std::numeric_limits<int>::max()));
}

}  // namespace

// True means the caller must stop. Zero passes, so a change by 0 still goes through Apply and
// raises its event.
bool RefuseNegativeAmount(int amount) {
    if (amount >= 0) return false;
    engine::Log::Error("Amount must not be negative.");
    return true;
}

// The pointers lead to this object's own members, so a Counter is valid only while the object
// lives. Chest keys and quest points have no case here, because they need a key id or the item's
// data and have their own methods.
std::optional<PlayerCurrencies::Counter> PlayerCurrencies::CounterOf(ItemType type) {
    switch (type) {
        case ItemType::Gold: return Counter{&gold_, &GoldChangedDelegate};
        case ItemType::Diamond: return Counter{&diamond_, &DiamondChangedDelegate};
        case ItemType::GuildToken: return Counter{&guildTokens_, &GuildTokenChangedDelegate};
        case ItemType::CampaignToken: return Counter{&campaignTokens_, &CampaignTokenChangedDelegate};
        case ItemType::DungeonToken: return Counter{&dungeonTokens_, &DungeonTokenChangedDelegate};
        case ItemType::TimeStone: return Counter{&timeStones_, &TimeStonesChangedDelegate};
        case ItemType::TournamentToken: return Counter{&tournamentTokens_, &TournamentTokenChangedDelegate};
        case ItemType::EnergyToken: return Counter{&energyTokens_, &EnergyTokensChangedDelegate};
        case ItemType::TowerAttemptToken: return Counter{&towerAttemptTokens_, &TowerAttemptTokenChangedDelegate};
        case ItemType::TournamentAttemptToken:
            return Counter{&tournamentAttemptTokens_, &TournamentAttemptTokenChangedDelegate};
        case ItemType::ShardDust: return Counter{&shardDust_, &ShardDustChangedDelegate};
        case ItemType::GauntletToken: return Counter{&gauntletTokens_, &GauntletTokenChangedDelegate};
        default: return std::nullopt;
    }
}

ItemManifest PlayerCurrencies::Apply(int& count, int newCount, ItemType type, ManifestEvent& changed, std::string id) {
    // The manifest has to be built before the count is overwritten, as it records the old value.
    // The count is stored before the event, so handlers that read it see the new one.
    ItemManifest manifest(count, newCount, type, std::move(id));
    count = newCount;
    changed.Invoke(manifest);
    return manifest;
}

std::optional<ItemManifest> PlayerCurrencies::AddCounted(ItemType type, int amount) {
    auto counter = CounterOf(type);
    // The type must have a case in CounterOf, since the optional is dereferenced below.
    assert(counter && "AddCounted: not a plain counted item type");
    if (RefuseNegativeAmount(amount)) return std::nullopt;
    return Apply(*counter->count, SaturatedSum(*counter->count, amount), type, *counter->changed);
}

std::optional<ItemManifest> PlayerCurrencies::SpendCounted(ItemType type, int amount) {
    auto counter = CounterOf(type);
    assert(counter && "SpendCounted: not a plain counted item type");
    if (RefuseNegativeAmount(amount)) return std::nullopt;
    // Spending more than is held empties the counter instead of failing: 50 from 30 leaves 0, and
    // the manifest reads 30 to 0. Callers that need the full price must check the balance first.
    ItemManifest manifest = Apply(*counter->count, SaturatedSum(*counter->count, -int64_t(amount)), type, *counter->changed);
    // Only diamonds are reported to the analytics; without an installed server layer the call does
    // nothing.
    if (type == ItemType::Diamond) ModelRequests::Get().diamondsSpent(amount);
    return manifest;
}

std::optional<ItemManifest> PlayerCurrencies::AddChestKeys(const std::string& id, int amount) {
    if (RefuseNegativeAmount(amount)) return std::nullopt;
    if (id.empty()) {
        engine::Log::Error("Tried to add chest keys without a key id");
        return std::nullopt;
    }
    // Creates the entry at 0 for a key id seen for the first time, so the first grant counts up
    // from 0.
    int& count = chestKeys_[id];
    return Apply(count, SaturatedSum(count, amount), ItemType::ChestKey, ChestKeyChangedDelegate, id);
}

std::optional<ItemManifest> PlayerCurrencies::SpendChestKeys(const std::string& id, int amount) {
    if (RefuseNegativeAmount(amount)) return std::nullopt;
    auto it = chestKeys_.find(id);
    // Unlike a grant, a spend does not create an entry for an unknown id.
    if (it == chestKeys_.end()) {
        engine::Log::Error("Tried to spend chest key with an unfamiliar id " + id);
        return std::nullopt;
    }
    return Apply(it->second, SaturatedSum(it->second, -int64_t(amount)), ItemType::ChestKey, ChestKeyChangedDelegate, id);
}

std::optional<ItemManifest> PlayerCurrencies::AddQuestPoints(const Item& item) {
    if (RefuseNegativeAmount(item.amount)) return std::nullopt;
    int own = SaturatedSum(questPoints_, item.amount);
    // The server's total wins over the local sum: with 40 points, an item of 10 and a
    // "quest_points" of 55 the result is 55, and without that value it is 50.
    int total = ZVTool::GetValueOrDefault<int>(kQuestPoints, item.ModelObjectOrNull(), own);
    return Apply(questPoints_, std::max(0, total), ItemType::QuestPoint, QuestPointsChangedDelegate);
}

std::optional<ItemManifest> PlayerCurrencies::SpendQuestPoints(const Item& item) {
    if (RefuseNegativeAmount(item.amount)) return std::nullopt;
    int own = SaturatedSum(questPoints_, -int64_t(item.amount));
    int total = ZVTool::GetValueOrDefault<int>(kQuestPoints, item.ModelObjectOrNull(), own);
    // The own sum cannot be below 0, but a total read from the item can, so it is limited here as
    // well.
    return Apply(questPoints_, std::max(0, total), ItemType::QuestPoint, QuestPointsChangedDelegate);
}
