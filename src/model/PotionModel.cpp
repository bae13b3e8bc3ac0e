/*
 * Reads the potion kinds once, at construction, and keeps the player's stacks against them. Single
 * items adjust one stack: AddItem and ConsumeItem report the old and new amount, raise the change
 * event and ask for a save. Whole states come through Sync and Load, which collect records and
 * hand them to InitPotionData; that replaces the complete list with neither event nor save
 * request. Lookups return pointers into the vectors, so a pointer to a holding must not be kept
 * across either path.
 */
#include "src/model/PotionModel.h"

#include <algorithm>
#include <limits>

#include "src/foundation/InfoDocs.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/InventoryResponseHandler.h"

namespace {

// Columns of the "Potions" document.
constexpr std::string_view kDocRarity = "Rarity";
// The hero xp one potion gives, which ends up in XpAmount. The saved "Amount" below is a different
// thing, the number of potions held.
constexpr std::string_view kDocAmount = "Amount";
constexpr std::string_view kDocSkinID = "SkinID";
constexpr std::string_view kDocEnable = "Enable";

// Members of a saved holding, as the object serializer names the record's fields; only the
// amount is read back, the static data comes from the current document.
constexpr std::string_view kSavedBaseInfo = "BaseInfo";
constexpr std::string_view kSavedPotionID = "PotionID";
constexpr std::string_view kSavedRarity = "Rarity";
constexpr std::string_view kSavedXpAmount = "XpAmount";
constexpr std::string_view kSavedSkinID = "SkinID";
constexpr std::string_view kSavedIsEnabled = "IsEnabled";
constexpr std::string_view kSavedUUID = "dummyUUID";
constexpr std::string_view kSavedAmount = "Amount";

/// Seconds after an item change until the save it asks for.
constexpr double kSaveDelay = 1;

void LogMissing(std::string_view potionID) { ZVDebug::LogError(std::string(potionID) + " does not exist"); }

// A null map means nothing is excluded, so callers can pass their optional argument straight
// through.
int32_t CountIn(const PotionModel::PotionCounts* counts, std::string_view potionID) {
    if (!counts) return 0;
    auto found = counts->find(potionID);
    return found == counts->end() ? 0 : found->second;
}

}  // namespace

// ---- Static data and holdings ----

PotionModel::PotionModel() {
    // The kinds are read before registering, because an item handed to this model is matched
    // against them. Without a response handler the model still works but is not registered here.
    ReadDocument(InfoDocs::LoadAsText(documentName));
    if (auto* router = InventoryResponseHandler::instance()) router->Register(ItemType::Potion, *this);
}

// Entries are checked one by one, so a bad one costs only itself. GetPotionBaseInfo searches the
// kinds added so far, which is how a repeated id is noticed; the first entry stays. The "Enable"
// default is false, which keeps such a kind out of levelling and the potion lists.
void PotionModel::ReadDocument(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    const engine::Dictionary* document = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    if (!document) {
        ZVDebug::LogError("[PotionModel] \"Potions\" is not a JSON object; no potion kinds are known");
        return;
    }
    for (const auto& [potionID, value] : *document) {
        const auto* entry = value.TryGet<engine::Dictionary>();
        if (!entry || GetPotionBaseInfo(potionID)) {
            ZVDebug::LogError("[PotionModel] Potion " + potionID +
                              " in \"Potions\" is not an object or repeated; skipped");
            continue;
        }
        allPotionBaseInfo_.emplace_back(potionID, ZVTool::GetValueOrDefault<int32_t>(kDocRarity, entry, 0),
                                        ZVTool::GetValueOrDefault<int32_t>(kDocAmount, entry, 0),
                                        ZVTool::GetValueOrEmpty<std::string>(kDocSkinID, entry),
                                        ZVTool::GetValueOrDefault<bool>(kDocEnable, entry, false));
    }
}

// The list grows only while the constructor reads the document, so the returned pointer stays good
// for the model's lifetime.
const PotionBaseInfo* PotionModel::GetPotionBaseInfo(std::string_view potionID) const {
    auto it = std::find_if(allPotionBaseInfo_.begin(), allPotionBaseInfo_.end(),
                           [&](const PotionBaseInfo& info) { return info.PotionID == potionID; });
    return it == allPotionBaseInfo_.end() ? nullptr : &*it;
}

// The pointer leads into allPotionData_: adding a holding or rebuilding the list invalidates it.
PotionData* PotionModel::FindData(std::string_view potionID) {
    auto it = std::find_if(allPotionData_.begin(), allPotionData_.end(),
                           [&](const PotionData& data) { return data.PotionID() == potionID; });
    return it == allPotionData_.end() ? nullptr : &*it;
}

const PotionData* PotionModel::GetPotionData(std::string_view potionID) const {
    // The cast only shares the search; FindData modifies nothing and the result goes out as const.
    return const_cast<PotionModel*>(this)->FindData(potionID);
}

int32_t PotionModel::GetPotionAmount(std::string_view potionID) const {
    if (const PotionData* data = GetPotionData(potionID)) return data->Amount;
    LogMissing(potionID);
    return 0;
}

std::string PotionModel::GetPotionUUID(std::string_view potionID) const {
    if (const PotionData* data = GetPotionData(potionID)) return data->UUID();
    LogMissing(potionID);
    return {};
}

// Works on copies, so callers may change the amounts without touching the holdings. A kind with
// nothing left stays in the list with amount 0, and a caller that wants only usable stacks has to
// skip it, as GetPotionsToLevel does.
std::vector<PotionData> PotionModel::GetAllPotionData(bool sortAscending, const PotionCounts* excludedPotions) const {
    std::vector<PotionData> list;
    for (const PotionData& data : allPotionData_)
        if (data.IsEnabled())
            list.emplace_back(data.BaseInfo(), data.PotionID(),
                              data.Amount - CountIn(excludedPotions, data.PotionID()));
    std::stable_sort(list.begin(), list.end(), [&](const PotionData& a, const PotionData& b) {
        return sortAscending ? a.XpAmount() < b.XpAmount() : a.XpAmount() > b.XpAmount();
    });
    return list;
}

// Uses the same enabled filter and exclusions as GetAllPotionData, so the total equals the sum of
// that list's stacks; GetPotionsToLevel relies on this when it subtracts stacks from it. The
// factors are widened first: 1,000,000 potions of 3,000 xp make 3,000,000,000, more than 32 bits
// hold.
int64_t PotionModel::GetAvailablePotionXP(const PotionCounts* excludedPotions) const {
    int64_t total = 0;
    for (const PotionData& data : allPotionData_)
        if (data.IsEnabled())
            total += int64_t(data.XpAmount()) * (int64_t(data.Amount) - CountIn(excludedPotions, data.PotionID()));
    return total;
}

// ---- Inventory and local grants ----

void PotionModel::Changed(const PotionData& data) {
    PotionData changed = data;  // a handler may change the holdings, which moves the records
    PotionAmountChangedDelegate.Invoke(changed);
    ZVTool::ScheduleSave(kSaveDelay);
}

std::optional<ItemManifest> PotionModel::AddItem(const Item& item) {
    if (item.itemType != ItemType::Potion) return std::nullopt;
    return SyncPotion(item);
}

std::optional<ItemManifest> PotionModel::SyncPotion(const Item& item) {
    const engine::Dictionary* modelObject = item.ModelObjectOrNull();
    std::string potionID = ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_POTION_ID, modelObject);
    PotionData* data = FindData(potionID);
    if (!data) {
        const PotionBaseInfo* info = GetPotionBaseInfo(potionID);
        if (!info) {
            ZVDebug::LogError("PotionBaseInfo <" + potionID + "> does not exist.");
            return std::nullopt;
        }
        // Reached when a known kind has no holding yet, as before Load. The new record goes to the
        // end, so document order returns only with the next InitPotionData.
        data = &allPotionData_.emplace_back(*info, std::string(), 0);
    }
    int32_t oldAmount = data->Amount;
    // Set before the zero-amount return, so an item of amount 0 still records its id, without an
    // event or a save request.
    data->SetUUID(ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_UUID, modelObject));
    // Summed in 64 bits, then limited: 5 held and -8 gives 0, and 2,147,483,000 held plus 1,000
    // stops at 2,147,483,647.
    data->Amount = int32_t(std::clamp<int64_t>(int64_t(oldAmount) + item.amount, 0, std::numeric_limits<int32_t>::max()));
    if (item.amount == 0) return std::nullopt;
    // The manifest reports the amount actually held, also when a large negative change hit 0.
    ItemManifest manifest(oldAmount, data->Amount, ItemType::Potion, potionID);
    // Comes after the manifest is built, since a handler may move the records and leave this
    // pointer dangling.
    Changed(*data);
    return manifest;
}

// Unlike SyncPotion, this takes a count to remove rather than a signed change, and never creates a
// holding.
std::optional<ItemManifest> PotionModel::ConsumeItem(const Item& item) {
    if (item.itemType != ItemType::Potion) return std::nullopt;
    std::string potionID = ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_POTION_ID, item.ModelObjectOrNull());
    PotionData* data = FindData(potionID);
    if (!data) {
        ZVDebug::LogError("PotionBaseInfo <" + potionID + "> does not exist.");
        return std::nullopt;
    }
    if (item.amount < 0) {
        ZVDebug::LogError(
            ZVTool::Format("[PotionModel] Cannot consume a negative amount {0} of {1}", item.amount, potionID));
        return std::nullopt;
    }
    if (item.amount == 0) return std::nullopt;
    int32_t oldAmount = data->Amount;
    // A shortfall is logged but does not stop the removal: consuming 5 with 3 held leaves 0, and
    // the manifest reports 3 to 0.
    if (oldAmount < item.amount)
        ZVDebug::LogError(ZVTool::Format("[PotionModel] Consuming {0} of {1} but the client holds {2}", item.amount,
                                         potionID, oldAmount));
    data->Amount = std::max(0, oldAmount - item.amount);
    ItemManifest manifest(oldAmount, data->Amount, ItemType::Potion, potionID);
    Changed(*data);
    return manifest;
}

// Only describes a change; the holding moves when the item is passed to AddItem. With 4 held and
// an amount of -6 the item keeps -6 while its updated amount is 0.
Item PotionModel::GetPotionItem(const PotionData& potionData, int32_t amount) const {
    engine::Dictionary data{{std::string(BaseItem::UPDATED_AMOUNT),
                             engine::Value(std::max<int64_t>(0, int64_t(potionData.Amount) + amount))}};
    return Item(ItemType::Potion, amount, potionData.PotionID(), std::move(data));
}

// The fallback also serves a document potion that has no holding yet, so it can be logged as
// missing although its kind is known.
Item PotionModel::GetPotionItem(std::string_view potionID, int32_t amount) const {
    if (const PotionData* data = GetPotionData(potionID)) return GetPotionItem(*data, amount);
    LogMissing(potionID);
    engine::Dictionary data{{std::string(BaseItem::UPDATED_AMOUNT), engine::Value(std::max(0, amount))}};
    return Item(ItemType::Potion, amount, std::string(potionID), std::move(data));
}

// ---- Server and save file ----

void PotionModel::InitPotionData(const std::vector<PotionData>& data) {
    // Walking the kinds instead of the given records is what yields one holding per kind, in
    // document order. The new list is built aside and then moved in, so earlier pointers to
    // holdings become invalid.
    std::vector<PotionData> rebuilt;
    rebuilt.reserve(allPotionBaseInfo_.size());
    for (const PotionBaseInfo& info : allPotionBaseInfo_) {
        auto found =
            std::find_if(data.begin(), data.end(), [&](const PotionData& d) { return d.PotionID() == info.PotionID; });
        PotionData& record =
            found == data.end() ? rebuilt.emplace_back(info, std::string(), 0) : rebuilt.emplace_back(*found);
        record.SetPotionBaseInfo(info);
    }
    allPotionData_ = std::move(rebuilt);
}

void PotionModel::Sync(const engine::Dictionary& serverData) {
    const engine::Value* section = serverData.Find(ItemSyncTags::Item);
    if (!section) return;
    const auto* list = section->TryGet<engine::List>();
    if (!list) {
        ZVDebug::LogError(
            ZVTool::Format("[PotionModel] {0} in sync wasn't a list; potions unchanged", ItemSyncTags::Item));
        return;
    }
    std::vector<PotionData> synced;
    bool anyPotion = false;
    for (const engine::Value& element : *list) {
        const auto* record = element.TryGet<engine::Dictionary>();
        if (ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemType, record) != ItemTypeServerTags::Potion)
            continue;  // other kinds of item are other models' business
        // Set before the id is checked, so a list whose potion records are all unknown still
        // rebuilds the holdings, all at 0.
        anyPotion = true;
        std::string potionID = ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemID, record);
        const PotionBaseInfo* info = GetPotionBaseInfo(potionID);
        if (!info) {
            ZVDebug::LogError("PotionBaseInfo <" + potionID + "> does not exist.");
            continue;
        }
        if (std::any_of(synced.begin(), synced.end(), [&](const PotionData& d) { return d.PotionID() == potionID; })) {
            ZVDebug::LogError("[PotionModel] Potion <" + potionID +
                              "> appears more than once in sync; the first is kept");
            continue;
        }
        // The synced amount replaces the held one instead of adding to it: 10 held and 4 synced
        // ends at 4.
        synced.emplace_back(*info, ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemUUID, record),
                            ZVTool::GetValueOrDefault<int32_t>(ItemSyncTags::ItemAmount, record, 0));
    }
    if (anyPotion) InitPotionData(synced);
}

void PotionModel::Save(SaveDict<ISavableGame>& saveDict) {
    engine::Dictionary records;
    for (const PotionData& data : allPotionData_) {
        engine::Dictionary baseInfo{{std::string(kSavedPotionID), engine::Value(data.PotionID())},
                                    {std::string(kSavedRarity), engine::Value(data.Rarity())},
                                    {std::string(kSavedXpAmount), engine::Value(data.XpAmount())},
                                    {std::string(kSavedSkinID), engine::Value(data.SkinID())},
                                    {std::string(kSavedIsEnabled), engine::Value(data.IsEnabled())}};
        // The raw dummyUUID is written, because UUID() would return the potion id.
        records.Set(data.PotionID(), engine::Dictionary{{std::string(kSavedBaseInfo), std::move(baseInfo)},
                                                        {std::string(kSavedUUID), engine::Value(data.dummyUUID)},
                                                        {std::string(kSavedAmount), engine::Value(data.Amount)}});
    }
    saveDict.Set(SAVE_KEY, std::move(records));
}

// Without a saved section the loop has nothing to read, and InitPotionData still creates an empty
// holding per kind, which is how a new game starts.
void PotionModel::Load(const SaveDict<ISavableGame>& saveDict) {
    std::vector<PotionData> saved;
    for (const auto& [potionID, value] : saveDict.GetValueOrEmpty<engine::Dictionary>(SAVE_KEY)) {
        const PotionBaseInfo* info = GetPotionBaseInfo(potionID);
        engine::Dictionary record;
        // Converted before the kind is checked, so a malformed record counts as an error even for
        // a potion that would be dropped.
        if (!ZVTool::TryConvert(value, record)) continue;  // logged, and the file is rejected
        if (!info) continue;                               // a potion the document no longer has: dropped
        // The record id is left empty; a later sync or item change supplies it.
        saved.emplace_back(*info, std::string(), ZVTool::GetValueOrDefault<int32_t>(kSavedAmount, record, 0));
    }
    InitPotionData(saved);
}
