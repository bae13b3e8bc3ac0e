// The store's part of the player's state: its ledger section and the items only the store
// grants or spends (chests with their contents, chest keys, energy, shards of a hero not yet
// owned).

#include <algorithm>
#include <cstdint>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/PlayerState.h"
#include "src/rules/StoreLedgerTags.h"

namespace {

using L = StoreLedgerTags;

// Elements that are not text are skipped and repeats collapse into one.
std::set<std::string> TextSet(const engine::Dictionary& section, std::string_view key) {
    std::set<std::string> texts;
    for (const engine::Value& element : ZVTool::GetValueOrEmpty<engine::List>(key, section))
        if (const std::string* text = element.TryGet<std::string>()) texts.insert(*text);
    return texts;
}

// Keeps positive counts only, so an id stored with 0 reads the same as an absent one. Larger
// numbers are capped to fit an int: 3000000000 becomes 2147483647.
std::map<std::string, int, std::less<>> CountsOf(const engine::Dictionary& section, std::string_view key) {
    std::map<std::string, int, std::less<>> counts;
    for (const auto& [id, count] : ZVTool::GetValueOrEmpty<engine::Dictionary>(key, section))
        if (const int64_t* number = count.TryGet<int64_t>(); number && *number > 0)
            counts[id] = int(std::min<int64_t>(*number, INT32_MAX));
    return counts;
}

// Writes zero counts too; CountsOf drops them when the section is read back.
engine::Dictionary CountsSection(const std::map<std::string, int, std::less<>>& counts) {
    engine::Dictionary section;
    for (const auto& [id, count] : counts) section.Set(id, count);
    return section;
}

/// The chest key record of the "item" list, or null.
engine::Dictionary* KeyRecord(engine::List& items, std::string_view keyID) {
    // Both type and id must match, since the list also holds items of other kinds, such as
    // potions. The pointer returned leads into the caller's list, so it must not be used after
    // that list grows or goes away.
    for (engine::Value& element : items)
        if (auto* record = element.TryGet<engine::Dictionary>();
            record && ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemType, record) == ItemTypeServerTags::ChestKey &&
            ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemID, record) == keyID)
            return record;
    return nullptr;
}

}  // namespace

PlayerState::StoreLedger PlayerState::Store() const {
    const engine::Dictionary section = ZVTool::GetValueOrEmpty<engine::Dictionary>(L::Section, syncData_);
    // The values are matched to the fields of StoreLedger by position. Its neighbouring fields
    // share types in places, so a changed field order there could compile and still mix values up;
    // keep both in step.
    return StoreLedger{ZVTool::GetValueOrEmpty<std::string>(L::Seed, section),
                       std::max(0, ZVTool::GetValueOrDefault<int>(L::ChestOpenings, section, 0)),
                       ZVTool::GetValueOrEmpty<std::string>(L::DealPeriod, section),
                       std::max(0, ZVTool::GetValueOrDefault<int>(L::DealRefreshes, section, 0)),
                       ZVTool::GetValueOrEmpty<std::string>(L::NextFreeChest, section),
                       TextSet(section, L::SoldDeals),
                       CountsOf(section, L::BundlePurchases),
                       TextSet(section, L::AnnouncedMilestones),
                       CountsOf(section, L::ChestBonusCounters)};
}

// Writes the whole ledger under the keys Store reads, empty members included, so the result
// replaces the old section rather than being merged into it. The sets come out as lists in sorted
// order.
engine::Dictionary PlayerState::StoreSection(const StoreLedger& ledger) {
    return engine::Dictionary{
        {std::string(L::Seed), ledger.seed},
        {std::string(L::ChestOpenings), ledger.chestOpenings},
        {std::string(L::DealPeriod), ledger.dealPeriod},
        {std::string(L::DealRefreshes), ledger.dealRefreshes},
        {std::string(L::NextFreeChest), ledger.nextFreeChest},
        {std::string(L::SoldDeals), engine::List(ledger.soldDeals.begin(), ledger.soldDeals.end())},
        {std::string(L::BundlePurchases), CountsSection(ledger.bundlePurchases)},
        {std::string(L::AnnouncedMilestones),
         engine::List(ledger.announcedMilestones.begin(), ledger.announcedMilestones.end())},
        {std::string(L::ChestBonusCounters), CountsSection(ledger.chestBonusCounters)}};
}

int PlayerState::ChestKeys(std::string_view keyID) const {
    // KeyRecord needs a list it may change, so this const method searches a copy; the record found
    // points into that copy and is read before it goes away.
    engine::List items = ZVTool::GetValueOrEmpty<engine::List>(ItemSyncTags::Item, syncData_);
    const engine::Dictionary* record = KeyRecord(items, keyID);
    return record ? ZVTool::GetValueOrDefault<int>(ItemSyncTags::ItemAmount, record, 0) : 0;
}

// Changes the state in place. For a chest key, the new count is worked out and checked before any
// record is written, so a refused spend leaves the held count alone.
std::optional<bool> PlayerState::AddStoreItem(std::string_view type, const engine::Dictionary& item, int64_t amount,
                                              std::string& failure) {
    const auto* modelObject = ZVTool::GetInPlace<engine::Dictionary>(ZVConst::SERVER_MODEL_OBJECT, item);
    if (type == ItemTypeServerTags::ChestKey) {
        const auto keyID = ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_CHEST_KEY_ID, modelObject);
        if (keyID.empty()) {
            failure = "names no chest key";
            return false;
        }
        engine::Value* items = syncData_.Find(ItemSyncTags::Item);
        // A missing member, or one that is no list, becomes an empty list. The pointer is set to
        // the stored value, so the append below lands in the state.
        if (!items || !items->IsList()) items = &syncData_.Set(ItemSyncTags::Item, engine::List{});
        engine::Dictionary* record = KeyRecord(items->AsList(), keyID);
        // Without a record the player holds 0. Holding 2, an amount of -3 gives -1 and is refused,
        // while -2 gives 0 and the record stays with that count.
        const int64_t now = (record ? ZVTool::GetValueOrDefault<int64_t>(ItemSyncTags::ItemAmount, record, 0) : 0) + amount;
        if (now < 0) {
            failure = "spends more chest keys " + keyID + " than the player holds";
            return false;
        }
        // The list grows only when no record was found, so the record pointer is still valid when
        // it is written through.
        if (record)
            record->Set(ItemSyncTags::ItemAmount, now);
        else
            items->AsList().emplace_back(engine::Dictionary{{std::string(ItemSyncTags::ItemType), ItemTypeServerTags::ChestKey},
                                                            {std::string(ItemSyncTags::ItemID), keyID},
                                                            {std::string(ItemSyncTags::ItemAmount), now}});
        return true;
    }
    // An opened chest gives its contents. The state keeps what it holds records of; the
    // client adds the rest (shards of a hero not yet owned) to its own.
    const auto* contents = modelObject ? ZVTool::GetInPlace<engine::List>(L::ChestContents, *modelObject) : nullptr;
    // The amount only has to be positive here; the contents are added once, each by its own count.
    // A chest without a contents list, or with an amount of 0 or less, falls through to the empty
    // answer at the end.
    if (type == ItemTypeServerTags::Chests && contents && amount > 0) {
        for (const engine::Value& element : *contents) {
            const auto* content = element.TryGet<engine::Dictionary>();
            // The default of -1 makes an element that is no object, or has no amount, fail the
            // test below.
            const int64_t count = content ? ZVTool::GetValueOrDefault<int64_t>(ZVConst::SERVER_AMOUNT, content, -1) : -1;
            // Takes the failure text of a content that Add refuses. Neither it nor Add's result is
            // looked at, so one refused content does not stop the others or fail the chest.
            std::string skipped;
            if (count > 0) Add(*content, count, skipped);
        }
        return true;
    }
    return std::nullopt;
}
