/*
 * Mirrors the player's perk stacks from the server and binds them to the static perk data of the
 * document. The constructor fills the static list, which the later steps look perks up in, so it
 * has to come first. Whole rebuilds, from a save file or a sync, go through InitPerkData and raise
 * no event. Single item changes go through SyncPerk, which overwrites one stack and raises
 * PerkAmountChangedDelegate when the count differs.
 */
#include "src/model/PerkModel.h"

#include <algorithm>

#include "src/foundation/InfoDocs.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/InventoryResponseHandler.h"

namespace {

// Columns of the "Perks" document.
constexpr std::string_view kDocRarity = "Rarity";
// In the document this column is the value of one perk and ends up in xpAmount; kSavedAmount has
// the same text but holds the number of perks owned.
constexpr std::string_view kDocAmount = "Amount";
constexpr std::string_view kDocSkinID = "SkinID";

// Members of a saved holding, as the save file names them; the static data is written for
// readers of the file and re-bound to the current document on loading.
constexpr std::string_view kSavedBaseInfo = "baseInfo";
constexpr std::string_view kSavedPerkID = "PerkID";
constexpr std::string_view kSavedRarity = "Rarity";
constexpr std::string_view kSavedXpAmount = "XpAmount";
constexpr std::string_view kSavedSkinID = "SkinID";
constexpr std::string_view kSavedUUID = "UUID";
constexpr std::string_view kSavedAmount = "Amount";

void LogMissing(std::string_view perkID) { ZVDebug::LogError(std::string(perkID) + " does not exist"); }

}  // namespace

// ---- Static data ----

PerkModel::PerkModel() {
    ReadDocument(InfoDocs::LoadAsText(documentName));
    // Without a router instance the model still works for loading and syncing, but is not
    // registered here to receive perk items.
    if (auto* router = InventoryResponseHandler::instance()) router->Register(ItemType::Perk, *this);
}

// Appends to allPerkBaseInfo_ without clearing it, so it is meant to run once, from the
// constructor; a second run would list each perk twice.
void PerkModel::ReadDocument(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    const engine::Dictionary* document = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    // Covers both text that does not parse and JSON whose top level is not an object. The static
    // list then stays empty, and InitPerkData can build no holdings from it.
    if (!document) {
        ZVDebug::LogError("[PerkModel] json failed to deserialize");
        return;
    }
    for (const auto& [perkID, value] : *document) {
        const auto* entry = value.TryGet<engine::Dictionary>();
        // One malformed entry costs only that perk; the rest of the document is still read.
        if (!entry) {
            ZVDebug::LogError("[PerkModel] Perk " + perkID + " in \"Perks\" is not an object; skipped");
            continue;
        }
        allPerkBaseInfo_.emplace_back(perkID, ZVTool::GetValueOrDefault<int32_t>(kDocRarity, entry, 0),
                                      ZVTool::GetValueOrDefault<int32_t>(kDocAmount, entry, 0),
                                      ZVTool::GetValueOrEmpty<std::string>(kDocSkinID, entry));
    }
}

// The pointer leads into allPerkBaseInfo_, which does not change after construction, so it stays
// valid as long as the model.
const PerkBaseInfo* PerkModel::GetPerkBaseInfo(std::string_view perkID) const {
    auto it = std::find_if(allPerkBaseInfo_.begin(), allPerkBaseInfo_.end(),
                           [&](const PerkBaseInfo& info) { return info.perkID == perkID; });
    return it == allPerkBaseInfo_.end() ? nullptr : &*it;
}

// ---- Holdings ----

PerkData* PerkModel::FindData(std::string_view perkID) {
    auto it = std::find_if(allPerkData_.begin(), allPerkData_.end(),
                           [&](const PerkData& data) { return data.PerkID() == perkID; });
    return it == allPerkData_.end() ? nullptr : &*it;
}

// The pointer leads into allPerkData_ and may dangle after a Load, a Sync or an item that adds a
// holding; copy what must last longer.
const PerkData* PerkModel::GetPerkData(std::string_view perkID) const {
    // The cast only lets the const lookup share FindData's search; nothing is modified, and the
    // result is const again.
    return const_cast<PerkModel*>(this)->FindData(perkID);
}

int32_t PerkModel::GetPerkAmount(std::string_view perkID) const {
    if (const PerkData* data = GetPerkData(perkID)) return data->amount;
    LogMissing(perkID);
    return 0;
}

std::string PerkModel::GetPerkUUID(std::string_view perkID) const {
    if (const PerkData* data = GetPerkData(perkID)) return data->uuid;
    LogMissing(perkID);
    return {};
}

std::vector<PerkData> PerkModel::GetAllPerkData(bool sortAscending, const PerkCounts* excludedPerks) const {
    std::vector<PerkData> copies = allPerkData_;
    // Works on the copies, so the real holdings keep their amounts. A stack stays in the list even
    // when nothing is left of it: 5 held less 5 excluded is listed with 0. Excluded ids without a
    // holding are ignored.
    if (excludedPerks)
        for (PerkData& data : copies)
            if (auto it = excludedPerks->find(data.PerkID()); it != excludedPerks->end()) data.amount -= it->second;
    // The sort must be stable, since it is what keeps perks of equal XpAmount in their existing
    // order.
    std::stable_sort(copies.begin(), copies.end(), [sortAscending](const PerkData& a, const PerkData& b) {
        return sortAscending ? a.XpAmount() < b.XpAmount() : a.XpAmount() > b.XpAmount();
    });
    return copies;
}

std::optional<ItemManifest> PerkModel::AddItem(const Item& item) {
    return item.itemType == ItemType::Perk ? SyncPerk(item) : std::nullopt;
}

std::optional<ItemManifest> PerkModel::ConsumeItem(const Item& item) {
    return item.itemType == ItemType::Perk ? SyncPerk(item) : std::nullopt;
}

// Shared by grants and spends, because the item states the resulting count and not a difference.
// With 5 held and an updated amount of 3, the holding becomes 3 and the manifest reads 5 to 3,
// whichever of the two methods was called.
std::optional<ItemManifest> PerkModel::SyncPerk(const Item& item) {
    const engine::Dictionary* modelObject = item.ModelObjectOrNull();
    std::string perkID = ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_PERK_ID, modelObject);
    // The item carries the new absolute count; one without it says nothing about the holding.
    std::optional<int32_t> updatedAmount =
        ZVTool::GetValueOrDefault<std::optional<int32_t>>(BaseItem::UPDATED_AMOUNT, item.data, std::nullopt);
    // The optional keeps a missing value apart from a real 0; defaulting to 0 would wipe the
    // holding.
    if (!updatedAmount) {
        ZVDebug::LogError("Perk item for <" + perkID + "> has no " + std::string(BaseItem::UPDATED_AMOUNT) +
                          "; the holding is unchanged");
        return std::nullopt;
    }
    PerkData* data = FindData(perkID);
    // A known perk can lack a holding, for example before the first Load. It then starts from 0,
    // so the manifest shows the whole new count as the change.
    if (!data) {
        const PerkBaseInfo* info = GetPerkBaseInfo(perkID);
        if (!info) {
            ZVDebug::LogError("PerkBaseInfo <" + perkID + "> does not exist.");
            return std::nullopt;
        }
        // emplace_back may move the vector's storage, so `data` is taken from its result.
        data = &allPerkData_.emplace_back(*info, std::string(), 0);
    }
    int32_t oldAmount = data->amount;
    data->amount = *updatedAmount;
    // Set before the unchanged check below, so a new record id is kept even when the count stays
    // the same.
    data->uuid = ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_UUID, modelObject);
    if (data->amount == oldAmount) return std::nullopt;
    ItemManifest manifest(oldAmount, data->amount, ItemType::Perk, perkID);
    PerkData changed = *data;  // a handler may change the holdings, which moves the records
    PerkAmountChangedDelegate.Invoke(changed);
    return manifest;
}

// ---- Server and save file ----

void PerkModel::InitPerkData(const std::vector<PerkData>& data) {
    // Walks the document, not `data`, which fixes both the order and the set of holdings. With
    // perks A, B and C in the document and `data` holding C with 4 and X with 2, the result is A
    // 0, B 0, C 4, and X is gone.
    std::vector<PerkData> rebuilt;
    rebuilt.reserve(allPerkBaseInfo_.size());
    for (const PerkBaseInfo& info : allPerkBaseInfo_) {
        auto it = std::find_if(data.begin(), data.end(), [&](const PerkData& d) { return d.PerkID() == info.perkID; });
        if (it == data.end()) {
            rebuilt.emplace_back(info, std::string(), 0);
        } else {
            rebuilt.push_back(*it);
            // The copied holding may carry only a placeholder with the id, as Load builds it, or
            // outdated values, so its static data is replaced.
            rebuilt.back().SetPerkBaseInfo(info);
        }
    }
    allPerkData_ = std::move(rebuilt);
}

void PerkModel::Sync(const engine::Dictionary& serverData) {
    const engine::Value* section = serverData.Find(ItemSyncTags::Item);
    // A sync without the section says nothing about items, so the holdings stay as they are.
    if (!section) return;
    const auto* list = section->TryGet<engine::List>();
    if (!list) {
        ZVDebug::LogError(ZVTool::Format("{0} in sync wasn't a list!", ItemSyncTags::Item));
        return;
    }
    std::vector<PerkData> synced;
    for (const engine::Value& element : *list) {
        const auto* record = element.TryGet<engine::Dictionary>();
        if (!record || ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemType, record) != ItemTypeServerTags::Perk)
            continue;  // other kinds of item are other models' business
        std::string perkID = ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemID, record);
        // Checked before the lookup, so a repeated unknown perk is also reported as a duplicate.
        if (std::any_of(synced.begin(), synced.end(), [&](const PerkData& d) { return d.PerkID() == perkID; })) {
            ZVDebug::LogError("Perk <" + perkID + "> appears more than once in sync; the first record is kept");
            continue;
        }
        const PerkBaseInfo* info = GetPerkBaseInfo(perkID);
        if (!info) {
            ZVDebug::LogError("PerkBaseInfo <" + perkID + "> does not exist.");
            // Still a perk record: the list speaks for the perks, and the known ones it lacks drop to 0.
            synced.emplace_back(PerkBaseInfo(perkID, 0, 0, {}), std::string(), 0);
            continue;
        }
        synced.emplace_back(*info, ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemUUID, record),
                            ZVTool::GetValueOrDefault<int32_t>(ItemSyncTags::ItemAmount, record, 0));
    }
    // A list without any perk record leaves the holdings alone instead of setting them all to 0.
    // Placeholders for unknown perks count as records here, but InitPerkData drops them.
    if (!synced.empty()) InitPerkData(synced);
}

void PerkModel::Save(SaveDict<ISavableGame>& saveDict) {
    engine::Dictionary records;
    // The records are keyed by perk id, and Load takes the id from that key; of the fields it
    // reads back only the UUID and the amount.
    for (const PerkData& data : allPerkData_) {
        engine::Dictionary baseInfo{{std::string(kSavedPerkID), engine::Value(data.PerkID())},
                                    {std::string(kSavedRarity), engine::Value(data.Rarity())},
                                    {std::string(kSavedXpAmount), engine::Value(data.XpAmount())},
                                    {std::string(kSavedSkinID), engine::Value(data.SkinID())}};
        records.Set(data.PerkID(), engine::Dictionary{{std::string(kSavedBaseInfo), engine::Value(std::move(baseInfo))},
                                                      {std::string(kSavedUUID), engine::Value(data.uuid)},
                                                      {std::string(kSavedAmount), engine::Value(data.amount)}});
    }
    saveDict.Set(SAVE_KEY, std::move(records));
}

void PerkModel::Load(const SaveDict<ISavableGame>& saveDict) {
    // A section without perks loads none: every perk of the document at 0.
    std::vector<PerkData> saved;
    for (const auto& [perkID, value] : saveDict.GetValueOrEmpty<engine::Dictionary>(SAVE_KEY)) {
        engine::Dictionary record;
        if (!ZVTool::TryConvert(value, record)) continue;  // logged, and the file is rejected
        // The static data is re-bound by InitPerkData; only the id matters here.
        saved.emplace_back(PerkBaseInfo(perkID, 0, 0, {}), ZVTool::GetValueOrEmpty<std::string>(kSavedUUID, record),
                           ZVTool::GetValueOrDefault<int32_t>(kSavedAmount, record, 0));
    }
    // Runs even when nothing was saved, since this call is what creates the empty holdings.
    InitPerkData(saved);
}
