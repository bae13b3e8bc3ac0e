/*
 * Loads two JSON documents, the chest catalogue and the chest bonus table, once the save has
 * loaded, and keeps one purchase counter per chest product beside them. Server sync data sets the
 * counters, and chest purchases reported by StoreModel move them through the bonus table. Lookups
 * log a miss and hand back null or a fallback, so callers must check. The second half turns a
 * purchase reply into items: the transaction is applied with its chests held back, then each
 * chest's contents are processed, and the two groups end up in separate lists.
 */
#include "src/model/StoreChestsModel.h"

#include <algorithm>
#include <span>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/ChestProduct.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"

namespace {

constexpr std::string_view kIsActive = "IsActive";
constexpr std::string_view kFrequency = "Frequency";
constexpr std::string_view kInitialCounter = "InitialCounter";
constexpr std::string_view kContents = "contents";
constexpr std::string_view kDummyChestImage = "iconChestFree";

// The returned pointer points into `holder`, so the caller must keep `holder` alive while it uses
// the dictionary. Null covers both unreadable JSON and a document whose root is not an object.
const engine::Dictionary* ReadDocument(std::string_view name, engine::Value& holder) {
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(name));
    if (!parsed) return nullptr;
    holder = std::move(parsed.Value());
    return holder.TryGet<engine::Dictionary>();
}

// Empty text counts as blank, since all_of is true for an empty range. The cast to unsigned char
// is needed because isspace is undefined for negative char values.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

// Nothing is read at construction. StoreModel is looked up only inside the save-loaded handler, so
// it need not exist yet when this model is built. Without a GameSpine here no subscription is
// made, and the documents are then read only by a direct call of ReadDocuments.
StoreChestsModel::StoreChestsModel() {
    if (GameSpine* spine = GameSpine::current())
        saveLoaded_ = spine->SaveLoadedDelegate.Subscribe([this] {
            ReadDocuments();
            if (StoreModel* store = StoreModel::instance())
                purchased_ = store->StoreProductPurchasedDelegate.Subscribe(
                    [this](const StoreProduct& product, int count) { OnProductPurchased(product, count); });
        });
}

StoreChestsModel::~StoreChestsModel() = default;

// ---- documents ----

void StoreChestsModel::ReadDocuments() {
    // The two reads are independent: if one document fails, the other's table is still filled. The
    // bonus counters are left alone, as they come from Sync.
    ParseChests();
    ParseChestBonusInfo();
}

void StoreChestsModel::ParseChests() {
    // Clearing comes first, so a failed read leaves the catalogue empty, without even the dummy
    // chest, rather than with entries of the previous read.
    chests_.clear();
    engine::Value holder;
    const engine::Dictionary* document = ReadDocument(CHESTS_INFODOC, holder);
    if (!document) {
        ZVDebug::LogError("Can't read the chest infodoc correctly");
        return;
    }
    // The dummy has an id and an image but no document entry behind it. It is added before the
    // loop, and the loop skips its id, so the document can't replace it.
    auto dummy = std::make_shared<ChestInfo>();
    dummy->ChestId = std::string(DUMMY_REWARD_SCREEN_CHEST);
    dummy->Image = std::string(kDummyChestImage);
    chests_.emplace(dummy->ChestId, std::move(dummy));
    for (const auto& [chestId, value] : *document) {
        if (chestId == DUMMY_REWARD_SCREEN_CHEST) continue;
        const auto* chest = value.TryGet<engine::Dictionary>();
        if (!chest) {
            ZVDebug::LogError("Wasn't given a valid dictionary for chest id " + chestId);
            continue;
        }
        // A chest that ParseFromJson turns down is left out, and the remaining chests are still
        // read.
        if (std::shared_ptr<ChestInfo> info = ChestInfo::ParseFromJson(chestId, *chest))
            chests_.emplace(chestId, std::move(info));
    }
}

void StoreChestsModel::ParseChestBonusInfo() {
    // GetChestBonusInfo hands out pointers into this map, so clearing it ends their validity;
    // callers must not keep them across a new read.
    bonusInfo_.clear();
    engine::Value holder;
    const engine::Dictionary* document = ReadDocument(CHEST_BONUS_INFODOC, holder);
    if (!document) {
        ZVDebug::LogError("[StoreChestsModel] \"ChestBonusInfo\" is not a JSON object; no chest bonuses");
        return;
    }
    for (const auto& [chestType, value] : *document) {
        const auto* bonus = value.TryGet<engine::Dictionary>();
        if (!bonus) {
            ZVDebug::LogError("[StoreChestsModel] The chest bonus of " + chestType + " is not an object; skipped");
            continue;
        }
        // Missing fields read as inactive, frequency 0 and counter 0. The initialisers follow the
        // order in which ChestBonusInfo declares its fields.
        ChestBonusInfo info{chestType, ZVTool::GetValueOrDefault<bool>(kIsActive, *bonus, false),
                            ZVTool::GetValueOrDefault<int>(kFrequency, *bonus, 0),
                            ZVTool::GetValueOrDefault<int>(kInitialCounter, *bonus, 0)};
        // An inactive bonus (a chest that gives none) has no cycle to count.
        if (info.IsActive && info.Frequency <= 0)
            ZVDebug::LogError("[StoreChestsModel] The chest bonus of " + chestType +
                              " has no positive Frequency; its counter never moves");
        // An entry with a frequency of 0 or less is stored all the same, which is why
        // OnProductPurchased checks the frequency again before it counts.
        bonusInfo_.emplace(chestType, std::move(info));
    }
}

// ---- lookups ----

std::shared_ptr<const ChestInfo> StoreChestsModel::GetChestInfo(std::string_view chestId) const {
    // The map compares with std::less<>, so the string_view is looked up without building a
    // string.
    auto it = chests_.find(chestId);
    if (it != chests_.end()) return it->second;
    ZVDebug::LogError("Tried to get chest info for id " + std::string(chestId) + " but no info was found");
    return nullptr;
}

// Derives the sibling tiers from one ad chest's id by replacing its last character with the tier
// number, so the id must end in a one-character tier. With three tiers, an id "AdChest2" gives
// "AdChest1", "AdChest2" and "AdChest3". A tier missing from the catalogue is logged and left out,
// so a position in the result need not be the tier minus one.
std::vector<std::shared_ptr<const ChestInfo>> StoreChestsModel::GetAreaAdChests(const FreeChestProduct& adChest) const {
    std::vector<std::shared_ptr<const ChestInfo>> tiers;
    if (!adChest.IsAdChest || adChest.ChestId.empty()) {
        ZVDebug::LogError("Ad Chest not given to GetAreaAdChests");
        return tiers;
    }
    const std::string prefix = adChest.ChestId.substr(0, adChest.ChestId.size() - 1);
    for (int tier = 1; tier <= ServerVarsModel::AdChestNumTiers; ++tier)
        if (auto chest = GetChestInfo(prefix + std::to_string(tier))) tiers.push_back(std::move(chest));
    return tiers;
}

const ChestBonusInfo* StoreChestsModel::GetChestBonusInfo(std::string_view chestType) const {
    // A blank type is sent down the same path as an unknown one, so both are logged and give null.
    auto it = IsBlank(chestType) ? bonusInfo_.end() : bonusInfo_.find(chestType);
    if (it != bonusInfo_.end()) return &it->second;
    ZVDebug::LogError("Unable to find the requested ChestBonusInfo as there is none for the chest type " +
                      std::string(chestType) + ".");
    return nullptr;
}

// With no counter from the server the product is taken to stand at the start of a cycle, hence the
// full Frequency. If there is no bonus either, GetChestBonusInfo logs a second error and the
// result is 0.
int StoreChestsModel::GetBonusCounter(std::string_view chestType) const {
    auto it = bonusCounters_.find(chestType);
    if (it != bonusCounters_.end()) return it->second;
    ZVDebug::LogError("Unable to find the requested counter as there is none for the chest type " +
                      std::string(chestType) + ".");
    const ChestBonusInfo* bonus = GetChestBonusInfo(chestType);
    return bonus ? bonus->Frequency : 0;
}

// ---- counters ----

void StoreChestsModel::Sync(const engine::Dictionary& serverData) {
    // Sync data merges into the counters: a chest type it doesn't name, or whose value is no
    // number, keeps its counter. BonusCountersUpdated is not raised here.
    const engine::Value* counters = serverData.Find(CHEST_BONUS_SYNC_KEY);
    const auto* dictionary = counters ? counters->TryGet<engine::Dictionary>() : nullptr;
    if (!dictionary) return;
    for (const auto& [chestType, value] : *dictionary) {
        int counter = 0;
        if (ZVTool::TryConvert(value, counter)) bonusCounters_[chestType] = counter;
    }
}

// The counter runs Frequency .. 1: the purchase that brings it to 0 earned the bonus and it
// starts again at Frequency. A bonus without a positive Frequency has no cycle to count in.
void StoreChestsModel::OnProductPurchased(const StoreProduct& product, int numberBought) {
    // Products other than chests, and chests the server sent no counter for, are passed over
    // without a log entry. The map is searched directly because GetBonusCounter would log an error
    // for the latter.
    if (!dynamic_cast<const ChestProduct*>(&product)) return;
    auto it = bonusCounters_.find(product.ProductId);
    if (it == bonusCounters_.end()) return;
    const ChestBonusInfo* bonus = GetChestBonusInfo(product.ProductId);
    if (!bonus) return;
    if (bonus->Frequency <= 0) {
        ZVDebug::LogError("[StoreChestsModel] The chest bonus of " + product.ProductId +
                          " has no positive Frequency; its counter stays at " + std::to_string(it->second));
        return;
    }
    // The whole quantity is counted in one step, so buying several chests at once raises the event
    // once.
    it->second = bonus->CounterAfter(it->second, numberBought);
    BonusCountersUpdated.Invoke();
}

// ---- nested chest rewards ----

OptionallyNestedChestRewards::OptionallyNestedChestRewards(std::vector<Item> rewardList, std::vector<Item> chestRewardList)
    : RewardList(std::move(rewardList)), ChestRewardList(std::move(chestRewardList)) {
    // Turns both lists round in place. The chest list is built back to front, each chest after its
    // contents, so reversing it puts the chest first. The plain rewards come in transaction order
    // from ProcessRewardListWithPotentialChest and so end up in the opposite order.
    std::reverse(RewardList.begin(), RewardList.end());
    std::reverse(ChestRewardList.begin(), ChestRewardList.end());
}

// No inventory holds chests, so applying a transaction whole would drop its chests as items
// nothing took: the chests stay as granted, every other item is applied, in transaction order.
std::vector<Item> OptionallyNestedChestRewards::ApplyTransaction(const ServerResponse& response) {
    std::vector<Item> rewards;
    InventoryResponseHandler* inventory = InventoryResponseHandler::instance();
    const engine::Dictionary* data = response.Data();
    const engine::Value* entry = response.IsSuccess() && data ? data->Find(ZVConst::SERVER_TRANSACTION) : nullptr;
    const auto* transaction = entry ? entry->TryGet<engine::Dictionary>() : nullptr;
    if (!inventory || !transaction) return rewards;
    // A missing key, a value that is no list and an empty list all give null, so the inventory is
    // called only with entries to process.
    auto listAt = [transaction](std::string_view key) {
        const engine::Value* value = transaction->Find(key);
        const engine::List* list = value ? value->TryGet<engine::List>() : nullptr;
        return list && !list->empty() ? list : nullptr;
    };
    // A dry run first turns the raw list into items, so that chests can be told apart before
    // anything is applied.
    if (const engine::List* granted = listAt(ZVConst::SERVER_REWARD))
        for (Item& item : inventory->ProcessData(granted, {.isDryRun = true})) {
            if (item.itemType == ItemType::Chest) {
                // A chest's id travels in its model object, under the chest key id.
                if (item.itemId.empty())
                    item.itemId = ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_CHEST_KEY_ID, item.ModelObjectOrNull());
                rewards.push_back(std::move(item));
                continue;
            }
            // Items are applied one at a time to keep their place between the held-back chests.
            // The whole result is appended, however many items it has.
            std::vector<Item> applied = inventory->ProcessItems(std::span<Item>(&item, 1));
            rewards.insert(rewards.end(), applied.begin(), applied.end());
        }
    // Consumed items are processed after the grants and don't appear in the returned rewards.
    if (const engine::List* consumed = listAt(ZVConst::SERVER_CONSUMED)) inventory->ProcessData(consumed, {.isConsume = true});
    return rewards;
}

OptionallyNestedChestRewards OptionallyNestedChestRewards::ProcessRewardListWithPotentialChest(
    const ServerResponse& response) {
    std::vector<Item> rewards = ApplyTransaction(response);
    std::vector<Item> chests;
    // Walks from the back so that erasing an entry shifts only entries already visited. For gold,
    // chest A (holding a1), gem and chest B (holding b1, b2), the chest list grows to b1, b2, B,
    // a1, A; the constructor reverses it to A, a1, B, b2, b1.
    for (size_t i = rewards.size(); i-- > 0;) {
        if (rewards[i].itemType != ItemType::Chest) continue;
        std::vector<Item> contents = ProcessChestRewardList(rewards[i]);
        chests.insert(chests.end(), contents.begin(), contents.end());
        chests.push_back(rewards[i]);
        rewards.erase(rewards.begin() + std::ptrdiff_t(i));
    }
    return OptionallyNestedChestRewards(std::move(rewards), std::move(chests));
}

std::vector<Item> OptionallyNestedChestRewards::ProcessChestRewardList(const Item& chestItem) {
    // An item that is no chest, or a chest without a model object or "contents", gives an empty
    // list without a log entry.
    if (chestItem.itemType != ItemType::Chest || !chestItem.modelObject) return {};
    InventoryResponseHandler* inventory = InventoryResponseHandler::instance();
    const engine::Value* contents = chestItem.modelObject->Find(kContents);
    if (!inventory || !contents) return {};
    // An opened chest always holds something: an empty contents list is a faulty reply.
    const engine::List* list = contents->TryGet<engine::List>();
    if (list && list->empty()) {
        ZVDebug::LogError(ZVTool::Format("Chest {0} was opened with no contents", chestItem.itemId));
        return {};
    }
    // This is not a dry run, so each call processes the contents again; call it once per granted
    // chest.
    return inventory->ProcessData(list);
}

std::vector<Item> OptionallyNestedChestRewards::GetAllRewards() const {
    // Plain rewards come first, then the chests with their contents, each list in the order the
    // constructor left it. The result is a copy, so changing it leaves both lists as they are.
    std::vector<Item> all = RewardList;
    all.insert(all.end(), ChestRewardList.begin(), ChestRewardList.end());
    return all;
}
