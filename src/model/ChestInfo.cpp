/*
 * Turns the server's chest dictionaries into records for display. Parsing runs from the chest
 * through its pools and their entries down to single amounts, and a malformed piece is dropped at
 * its own level while its siblings survive; a chest is rejected whole when it lacks an image key
 * or a list of pools, or when its featured items are not a list. Summaries travel the other way:
 * amounts give an item its range, items feed their pool's totals, and the regular pools feed the
 * chest's. Rarities are looked up during parsing, while the amounts shown for a shard follow the
 * hero's state at each call.
 */
#include "src/model/ChestInfo.h"

#include <algorithm>
#include <cmath>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroModel.h"
#include "src/model/RuneModel.h"

namespace {

constexpr std::string_view kCount = "Count";
constexpr std::string_view kRewardPool = "RewardPool";
constexpr std::string_view kId = "ID";
constexpr std::string_view kType = "Type";
constexpr std::string_view kRewardAmounts = "RewardAmounts";
constexpr std::string_view kImage = "Image";
constexpr std::string_view kTagIcon = "TagIcon";
constexpr std::string_view kRewardPools = "RewardPools";
constexpr std::string_view kBonusRewardPools = "BonusRewardPools";
constexpr std::string_view kFeaturedItems = "FeaturedItems";
// Featured items spell this key "Id" while pool entries use "ID", so the two constants are not
// interchangeable; "Type" serves both.
constexpr std::string_view kFeaturedId = "Id";
constexpr std::string_view kFeaturedAmount = "Amount";


// Also false when there is no hero model or it does not know the id, in which case
// ShownDistributions returns all the amounts.
bool HeroUnlockedOrUnlockable(const std::string& heroId) {
    const HeroModel* heroes = HeroModel::instance();
    const HeroData* hero = heroes ? heroes->GetHeroData(heroId) : nullptr;
    return hero && (hero->IsUnlocked() || hero->CanUnlock());
}

// Keeps the list's order but leaves out entries that are not dictionaries or fail to parse, so an
// index into the result can differ from the index in the server's list. A null list gives an empty
// vector.
std::vector<RewardPool> ParsePools(const engine::List* pools) {
    std::vector<RewardPool> parsed;
    if (!pools) return parsed;
    for (const engine::Value& entry : *pools)
        if (const auto* pool = entry.TryGet<engine::Dictionary>())
            if (auto built = RewardPool::ParseFromJson(*pool)) parsed.push_back(std::move(*built));
    return parsed;
}

}  // namespace

// ---- amounts ----

std::optional<WeightedAmountDistribution> WeightedAmountDistribution::InstantiateFromObject(const engine::Value& entry) {
    const auto* list = entry.TryGet<engine::List>();
    if (!list) {
        ZVDebug::LogError(ZVTool::Format("Provided object was of type {0}, expected {1}", ZVTool::detail::TypeText(entry),
                                         std::string("List")));
        return std::nullopt;
    }
    // The size is tested before each index, so a list that is too short leaves null pointers and
    // ends in the same error as a value of the wrong type. The third element may be absent, but if
    // present it must be a bool: [10, 5] and [10, 5, false] parse, [10, 5, "yes"] does not.
    const int64_t* weight = list->size() >= 2 ? (*list)[0].TryGet<int64_t>() : nullptr;
    const int64_t* amount = list->size() >= 2 ? (*list)[1].TryGet<int64_t>() : nullptr;
    const bool* possible = list->size() >= 3 ? (*list)[2].TryGet<bool>() : nullptr;
    if (!weight || !amount || (list->size() >= 3 && !possible)) {
        ZVDebug::LogError("Value in weight distribution array couldn't be cast properly: " + engine::ToJson(entry));
        return std::nullopt;
    }
    // The server puts the weight first and the struct the amount, so the order is swapped here:
    // [10, 5] becomes Amount 5 with Weight 10.
    return WeightedAmountDistribution{int32_t(*amount), int32_t(*weight), possible ? *possible : true};
}

// ---- items ----

PotentialItem::PotentialItem(ItemType type, int32_t minAmount, int32_t maxAmount, std::string id, engine::Dictionary data)
    : MinAmount(minAmount), MaxAmount(maxAmount) {
    itemType = type;
    itemId = std::move(id);
    this->data = std::move(data);
}

// A fixed amount is a range whose two ends are equal, so readers of MinAmount and MaxAmount need
// not tell the two cases apart.
PotentialItem::PotentialItem(ItemType type, int32_t amount, std::string id, engine::Dictionary data)
    : PotentialItem(type, amount, amount, std::move(id), std::move(data)) {}

std::optional<PotentialItem> PotentialItem::ParseFromJson(const engine::Dictionary& featuredItem) {
    const std::string typeName = ZVTool::GetValueOrEmpty<std::string>(kType, featuredItem);
    ItemType type = ItemType::None;
    if (!ZVTool::TryGetEnum(typeName, type) || type == ItemType::None) {
        ZVDebug::LogError("Featured chest item of unknown type \"" + typeName + "\" skipped");
        return std::nullopt;
    }
    return PotentialItem(type, ZVTool::GetValueOrDefault<int>(kFeaturedAmount, featuredItem, 0),
                         ZVTool::GetValueOrEmpty<std::string>(kFeaturedId, featuredItem), {});
}

std::string PotentialItem::ToString() const {
    return ZVTool::Format("ItemType: {0}, ItemId: {1}, Amount: {2}-{3}, ", ZVTool::GetEnumString(itemType), itemId,
                          MinAmount, MaxAmount) +
           "Data: " + engine::ToJson(engine::Value(data));
}

// The range starts inverted so that the first amount sets both ends: amounts 20, 5 and 10 give 5
// to 20. With no amounts it stays inverted, which changes nothing when AddItem takes the pool's
// minimum and maximum. A single amount that is possible with the hero unlocked makes the whole
// item possible.
ChestContentsItem::ChestContentsItem(ItemType type, std::string id, int32_t weight,
                                     std::vector<WeightedAmountDistribution> amounts)
    : PotentialItem(type, INT_MAX, INT_MIN, std::move(id), {}), Weight(weight), WeightedAmountDistributions(std::move(amounts)) {
    // The loop must read the member, because the parameter has already been moved from.
    for (const WeightedAmountDistribution& amount : WeightedAmountDistributions) {
        MinAmount = std::min(MinAmount, amount.Amount);
        MaxAmount = std::max(MaxAmount, amount.Amount);
        PossibleIfHeroUnlocked = PossibleIfHeroUnlocked || amount.PossibleIfHeroUnlocked;
    }
}

std::optional<ChestContentsItem> ChestContentsItem::ParseFromJson(const engine::List& entry) {
    if (entry.size() < 2) {
        ZVDebug::LogError(ZVTool::Format("Provided invalid chestData {0}. Expecting list of size 2 or 3",
                                         engine::ToJson(engine::Value(entry))));
        return std::nullopt;
    }
    const auto* item = entry[1].TryGet<engine::Dictionary>();
    if (!item) {
        ZVDebug::LogError(ZVTool::Format("Second item in reward pool was not a dictionary. {0}",
                                         engine::ToJson(engine::Value(entry))));
        return std::nullopt;
    }
    const std::optional<double> weight = entry[0].TryNumber();
    const engine::Value* id = item->Find(kId);
    const engine::Value* type = item->Find(kType);
    const engine::Value* amounts = item->Find(kRewardAmounts);
    const engine::List* amountList = amounts ? amounts->TryGet<engine::List>() : nullptr;
    const std::string* idText = id ? id->TryGet<std::string>() : nullptr;
    const std::string* typeText = type ? type->TryGet<std::string>() : nullptr;
    // The fields are all looked up before this one check, so a single log line shows which of them
    // were usable. An empty amount list is refused like a missing one.
    if (!weight || !idText || !typeText || !amountList || amountList->empty()) {
        ZVDebug::LogError(ZVTool::Format("Provided item id had null value somewhere. weight: {0} | id: {1} | ",
                                         weight ? std::to_string(int64_t(*weight)) : std::string("null"),
                                         idText ? *idText : std::string("null")) +
                          ZVTool::Format("typeStr: {0} | amountsTable count: {1}", typeText ? *typeText : std::string("null"),
                                         amountList ? int(amountList->size()) : 0));
        return std::nullopt;
    }
    std::vector<WeightedAmountDistribution> distributions;
    for (const engine::Value& amount : *amountList)
        if (auto parsed = WeightedAmountDistribution::InstantiateFromObject(amount)) distributions.push_back(*parsed);
    // Pool entries carry the server's own type strings, hence this conversion instead of the enum
    // name lookup that featured items use. A fractional weight loses its fraction in the cast: 2.7
    // becomes 2.
    return ChestContentsItem(BaseItem::ServerStringToItemType(*typeText), *idText, int32_t(*weight),
                             std::move(distributions));
}

// The result is a copy that reflects the hero's state at the time of the call, and it can be empty
// when none of a shard's amounts is flagged. Odds among the amounts belong to this list, not to
// the full one: with weights 10, 30 and 60 and the last one hidden, the first has 10 of 40, or 25
// %.
std::vector<WeightedAmountDistribution> ChestContentsItem::ShownDistributions() const {
    if (itemType != ItemType::Shard || !HeroUnlockedOrUnlockable(itemId)) return WeightedAmountDistributions;
    std::vector<WeightedAmountDistribution> shown;
    for (const WeightedAmountDistribution& amount : WeightedAmountDistributions)
        if (amount.PossibleIfHeroUnlocked) shown.push_back(amount);
    return shown;
}

std::string ChestContentsItem::ToString() const {
    return ZVTool::Format("Item Type: {0}, ItemId: {1}, Amount: {2}-{3}, ", ZVTool::GetEnumString(itemType), itemId,
                          MinAmount, MaxAmount) +
           "Weight: " + std::to_string(Weight);
}

// ---- pools ----

std::optional<RewardPool> RewardPool::ParseFromJson(const engine::Dictionary& pool) {
    if (!pool.Contains(kCount)) {
        ZVDebug::LogError("Provided server data doesn't contain value at key Count");
        return std::nullopt;
    }
    const engine::Value* entries = pool.Find(kRewardPool);
    const engine::List* list = entries ? entries->TryGet<engine::List>() : nullptr;
    if (!list) {
        ZVDebug::LogError("Provided server data doesn't contain list at key RewardPool");
        return std::nullopt;
    }
    RewardPool parsed;
    parsed.NumberToSelect = ZVTool::GetValueOrDefault<int>(kCount, pool, 0);
    std::set<std::string> ids;
    for (const engine::Value& entry : *list) {
        const auto* itemEntry = entry.TryGet<engine::List>();
        if (!itemEntry) {
            ZVDebug::LogError(ZVTool::Format("Chest item inside {0} wasn't a list. {1}", std::string(kRewardPool),
                                             engine::ToJson(entry)));
            continue;
        }
        if (auto item = ChestContentsItem::ParseFromJson(*itemEntry)) {
            // The id is copied before the next line moves the item away, after which its string
            // could not be relied on.
            ids.insert(item->itemId);
            parsed.AddItem(std::move(*item));
        }
    }
    // Compares ids alone, ignoring the type: entries A, B, A give two ids for three rewards, so
    // false. AddItem does not maintain this flag, so it is set once the list is complete.
    parsed.HasUniqueItems = ids.size() == parsed.Rewards.size();
    return parsed;
}

// The summaries are taken first and the move comes last, since the item may not be read
// afterwards. Adding to Rewards directly would leave TotalWeight, and with it ItemChance, out of
// step. The count range spans single items, not the whole draw: items of 5 to 20 and 2 to 8 give 2
// to 20.
void RewardPool::AddItem(ChestContentsItem item) {
    TotalWeight += item.Weight;
    TypesInPool.insert(item.itemType);
    MinRewardCount = std::min(MinRewardCount, item.MinAmount);
    MaxRewardCount = std::max(MaxRewardCount, item.MaxAmount);
    // Runes contribute their rarity and shards their hero's UnlockStar. If the model or the id is
    // not found, the item is still added, only without a rarity, so both models should be filled
    // before chests are parsed.
    if (item.itemType == ItemType::Rune) {
        const RuneModel* runes = RuneModel::instance();
        if (const RuneBaseInfo* rune = runes ? runes->GetRuneBaseInfo(item.itemId) : nullptr)
            RaritiesInPool.insert(rune->rarity);
    } else if (item.itemType == ItemType::Shard) {
        const HeroModel* heroes = HeroModel::instance();
        if (const HeroBaseInfo* hero = heroes ? heroes->GetHeroBaseInfo(item.itemId) : nullptr)
            RaritiesInPool.insert(hero->UnlockStar());
    }
    Rewards.push_back(std::move(item));
}

// Both sides become doubles before the division, as integers would truncate to 0: weight 30 of 120
// gives 0.25. The item must come from this pool, because its weight has meaning only against this
// TotalWeight.
double RewardPool::ItemChance(const ChestContentsItem& item) const {
    return TotalWeight > 0 ? double(item.Weight) / double(TotalWeight) : 0.0;
}

// Takes a fraction, not a percentage: 0.0625 gives "6.25 %".
std::string RewardPool::FormatChance(double chance) { return ZVTool::FormatNumber(chance * 100, "F2") + " %"; }

// ---- chests ----

std::shared_ptr<ChestInfo> ChestInfo::ParseFromJson(const std::string& chestId, const engine::Dictionary& chest) {
    auto fail = [&](std::string_view reason) {
        ZVDebug::LogError("Chest id " + chestId + std::string(reason));
        return nullptr;
    };
    if (!chest.Contains(kImage)) return fail(" didn't contain key Image");
    if (!chest.Contains(kRewardPools)) return fail(" didn't contain key RewardPools");
    // Featured items are optional, so a missing key passes, while a value of another type rejects
    // the chest.
    const engine::Value* featured = chest.Find(kFeaturedItems);
    if (featured && !featured->TryGet<engine::List>()) return fail(" didn't contain a list at key key FeaturedItems");
    // Find's result is dereferenced untested because the Contains check above has already
    // established the key.
    const engine::List* pools = chest.Find(kRewardPools)->TryGet<engine::List>();
    if (!pools) return fail(" didn't contain a list at key key RewardPools");

    auto info = std::make_shared<ChestInfo>();
    info->ChestId = chestId;
    info->Image = ZVTool::GetValueOrEmpty<std::string>(kImage, chest);
    info->TagIcon = ZVTool::GetValueOrEmpty<std::string>(kTagIcon, chest);
    info->RewardPools = ParsePools(pools);
    const engine::Value* bonus = chest.Find(kBonusRewardPools);
    // Bonus pools are treated leniently: a missing key and a value that is not a list both leave
    // the vector empty, and the chest is kept.
    info->BonusRewardPools = ParsePools(bonus ? bonus->TryGet<engine::List>() : nullptr);
    if (featured) {
        // Creating the vector before the loop keeps an empty list in the data distinct from an
        // absent key.
        info->FeaturedRewards.emplace();
        for (const engine::Value& entry : *featured->TryGet<engine::List>())
            if (const auto* item = entry.TryGet<engine::Dictionary>())
                if (auto parsed = PotentialItem::ParseFromJson(*item)) info->FeaturedRewards->push_back(std::move(*parsed));
    }
    // Bonus pools take no part here, so they add nothing to the chest's summaries. The back
    // pointer does not own the chest, so a pool copied elsewhere must not use it after the chest
    // is gone.
    for (RewardPool& pool : info->RewardPools) {
        pool.ContainingChestInfo = info.get();
        info->RaritiesInPools.insert(pool.RaritiesInPool.begin(), pool.RaritiesInPool.end());
        info->TypesInPools.insert(pool.TypesInPool.begin(), pool.TypesInPool.end());
        // An empty pool still has MinRewardCount at INT_MAX, which must not enter the product. A
        // pool that selects 3 items with a least amount of 5 adds 15.
        if (!pool.Rewards.empty()) info->TotalRewards += pool.NumberToSelect * pool.MinRewardCount;
    }
    return info;
}

// Base classes are initialised before members, so the id is read from info before info is moved
// into chestInfo. A null info gives an empty id.
ChestItem::ChestItem(int32_t amount, std::shared_ptr<const ChestInfo> info, bool isAdChest)
    : Item(ItemType::Chest, amount, info ? info->ChestId : std::string()), chestInfo(std::move(info)), IsAdChest(isAdChest) {}

// A modulo that wraps negative counts upward, which the % operator would not do. With Frequency 5
// and counter 2, one purchase gives 1, two give 0 and therefore 5, and four give -2 - 5 x (-1) =
// 3.
int ChestBonusInfo::CounterAfter(int counter, int bought) const {
    // The floor of a single-precision division, as the store's server reduces the count.
    const int c = counter - bought;
    const int r = c - Frequency * int(std::floor(float(c) / float(Frequency)));
    return r != 0 ? r : Frequency;
}
