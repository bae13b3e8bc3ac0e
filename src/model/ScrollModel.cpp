/*
 * Keeps the known scroll kinds and the player's holdings of them, with at most one record per
 * scroll id added through AddItem and Sync. Grants and costs pass through AddItem and
 * ConsumeScrolls, which edit a record, build a manifest and then call Changed to tell listeners
 * and schedule a save. Sync and Load rebuild the holdings from scratch and do neither. Because the
 * records can move when the holdings change, a pointer from FindData must not be used after a
 * handler has run or a record has been added.
 */
#include "src/model/ScrollModel.h"

#include <algorithm>

#include "src/foundation/InfoDocs.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/InventoryResponseHandler.h"

namespace {

/// Seconds from a change of the holdings to the save it asks for.
constexpr double kSaveDelay = 1;

// Members of a saved holding, as the save file has always named them.
constexpr std::string_view kSavedUUID = "UUID";
// Written by Save but not read by Load, which takes the scroll id from the key of each record.
constexpr std::string_view kSavedScrollID = "ScrollID";
constexpr std::string_view kSavedAmount = "Amount";

}  // namespace

// ---- Records ----

std::string ScrollBaseInfo::ToString() const {
    return ZVTool::Format("Scroll ID {0}, Rarity {1}, SkinID {2}", id, rarity, skinID);
}

// Raises a negative amount to 0, so a record built from a sync, a save file or an item starts with
// a valid holding.
ScrollData::ScrollData(std::string uuid, std::string scrollID, int32_t amount)
    : uuid(std::move(uuid)), scrollID(std::move(scrollID)), amount_(std::max(0, amount)) {}

// A negative amount takes scrolls away and stops at 0: 3 plus -5 leaves 0. The sum is formed in 64
// bits before it is compared with 0.
void ScrollData::AddScrolls(int32_t amount) { amount_ = int32_t(std::max<int64_t>(0, int64_t(amount_) + amount)); }

// Stops at 0 without reporting a shortage, and a negative amount would add scrolls. ConsumeScrolls
// therefore has CanPay reject both cases first.
void ScrollData::ConsumeScrolls(int32_t amount) { amount_ = int32_t(std::max<int64_t>(0, int64_t(amount_) - amount)); }

std::string ScrollData::ToString() const {
    return ZVTool::Format("UUID {0}, ScrollID {1}, Amount {2}", uuid, scrollID, amount_);
}

// ---- Static data ----

ScrollModel::ScrollModel() {
    // The kinds are read before the model registers for ItemType::Scroll, so the handler receives
    // a model that is already filled.
    ReadDocument(InfoDocs::LoadAsText(documentName));
    if (auto* router = InventoryResponseHandler::instance()) router->Register(ItemType::Scroll, *this);
}

void ScrollModel::ReadDocument(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    const engine::Dictionary* document = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    if (!document) {
        ZVDebug::LogError("[ScrollModel] \"Scrolls\" is not a JSON object; no scroll kinds are known");
        return;
    }
    for (const auto& [id, value] : *document) {
        const auto* entry = value.TryGet<engine::Dictionary>();
        // One bad entry is logged and passed over; the kinds after it are still read.
        if (!entry) {
            ZVDebug::LogError("[ScrollModel] Scroll " + id + " in \"Scrolls\" is not an object; skipped");
            continue;
        }
        // Missing columns give rarity 0, an empty skin and a disabled scroll. Ids are not checked
        // for repeats here, and FindBaseInfo returns the first match.
        allScrollBaseInfo_.emplace_back(id, ZVTool::GetValueOrDefault<int32_t>(ScrollJSONKeys::Rarity, entry, 0),
                                        ZVTool::GetValueOrEmpty<std::string>(ScrollJSONKeys::SkinID, entry),
                                        ZVTool::GetValueOrDefault<bool>(ScrollJSONKeys::IsEnabled, entry, false));
    }
}

// A linear search that stays silent on a miss, which leaves the logging to the callers.
const ScrollBaseInfo* ScrollModel::FindBaseInfo(std::string_view scrollID) const {
    auto it = std::find_if(allScrollBaseInfo_.begin(), allScrollBaseInfo_.end(),
                           [&](const ScrollBaseInfo& info) { return info.id == scrollID; });
    return it == allScrollBaseInfo_.end() ? nullptr : &*it;
}

int32_t ScrollModel::GetScrollRarity(std::string_view scrollID) const {
    if (const ScrollBaseInfo* info = FindBaseInfo(scrollID)) return info->rarity;
    ZVDebug::LogError(ZVTool::Format("Scroll not found for scroll ID {0}", scrollID));
    // Tells an unknown scroll apart from a known one without a Rarity column, which returns 0.
    return -1;
}

std::string ScrollModel::GetScrollSkinID(std::string_view scrollID) const {
    if (const ScrollBaseInfo* info = FindBaseInfo(scrollID)) return info->skinID;
    ZVDebug::LogError(ZVTool::Format("Scroll not found for scroll ID {0}", scrollID));
    return {};
}

// ---- Holdings ----

ScrollData* ScrollModel::FindData(std::string_view scrollID) {
    auto it = std::find_if(allScrollData_.begin(), allScrollData_.end(),
                           [&](const ScrollData& data) { return data.scrollID == scrollID; });
    return it == allScrollData_.end() ? nullptr : &*it;
}

const ScrollData* ScrollModel::FindData(std::string_view scrollID) const {
    // Casting const away is harmless here because the other overload only searches; it hands back
    // a mutable pointer, which this one returns as const again.
    return const_cast<ScrollModel*>(this)->FindData(scrollID);
}

int32_t ScrollModel::GetScrollAmount(std::string_view scrollID) const {
    const ScrollData* data = FindData(scrollID);
    // A scroll without a record and one used up both read as 0; CanPay does tell them apart.
    return data ? data->Amount() : 0;
}

// Decides and logs without changing anything. With 3 scrolls held, a count of 3 passes and 5 is
// refused. A count of 0 still needs a record, so it fails for a scroll that has none.
bool ScrollModel::CanPay(std::string_view scrollID, int64_t count) const {
    if (count < 0) {
        ZVDebug::LogError(ZVTool::Format(
            "Trying to consume {0} scrolls for scroll ID {1}: the amount must not be negative", count, scrollID));
        return false;
    }
    const ScrollData* data = FindData(scrollID);
    if (!data) {
        ZVDebug::LogError(ZVTool::Format(
            "Trying to consume scrolls for scroll ID {0} but the player has none of these scrolls in the dictionary!",
            scrollID));
        return false;
    }
    if (data->Amount() < count) {
        ZVDebug::LogError(
            ZVTool::Format("Trying to consume {0} scrolls but the player has {1} scrolls for scroll ID {2}", count,
                           data->Amount(), scrollID));
        return false;
    }
    return true;
}

void ScrollModel::Changed(const ScrollData& data) {
    // Copies: a handler may change the holdings, which moves the records.
    std::string scrollID = data.scrollID;
    // The amount is read from the record before any handler runs. After this call the reference
    // may no longer be valid, so nothing below may use it.
    ScrollChangeDelegate.Invoke(scrollID, data.Amount());
    // Comes after the handlers, so the save is asked for once they have had their turn.
    ZVTool::ScheduleSave(kSaveDelay);
}

std::optional<ItemManifest> ScrollModel::AddItem(const Item& item) {
    if (item.itemType != ItemType::Scroll) return std::nullopt;
    const engine::Dictionary* modelObject = item.ModelObjectOrNull();
    std::string scrollID = ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_SCROLL_ID, modelObject);
    // An item without a scroll id is refused before the search, so no record with an empty key can
    // arise through this path.
    if (scrollID.empty()) {
        ZVDebug::LogError("A scroll item without a scroll id changes nothing: " + item.ToString());
        return std::nullopt;
    }
    int32_t oldAmount = 0;
    ScrollData* data = FindData(scrollID);
    if (data) {
        oldAmount = data->Amount();
        // An existing record keeps its own uuid; the one in the item is used just for a new
        // record.
        data->AddScrolls(item.amount);
    } else {
        // Takes the address of the new element from emplace_back itself, because adding may move
        // the records and make earlier pointers invalid. The old amount stays 0 for the manifest.
        data = &allScrollData_.emplace_back(ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_UUID, modelObject),
                                            scrollID, item.amount);
    }
    // Has to be built before Changed, whose handlers may move the record that data points to.
    ItemManifest manifest(oldAmount, data->Amount(), item.itemType, scrollID);
    Changed(*data);
    return manifest;
}

std::optional<ItemManifest> ScrollModel::ConsumeItem(const Item& item) {
    if (item.itemType != ItemType::Scroll) return std::nullopt;
    // A missing scroll id becomes an empty string here and is turned away by CanPay, which finds
    // no record for it.
    return ConsumeScrolls(ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_SCROLL_ID, item.ModelObjectOrNull()),
                          item.amount);
}

std::optional<ItemManifest> ScrollModel::ConsumeScrolls(std::string_view scrollID, int32_t consumeAmount) {
    if (!CanPay(scrollID, consumeAmount)) return std::nullopt;
    // Dereferenced without a test because CanPay has just confirmed that the record exists, and
    // nothing has changed the holdings since.
    ScrollData& data = *FindData(scrollID);
    // Holding 7 and consuming 2 gives a manifest of 7 to 5. Unlike ConsumeRunes, a shortage takes
    // nothing at all and returns no manifest.
    int32_t oldAmount = data.Amount();
    data.ConsumeScrolls(consumeAmount);
    ItemManifest manifest(oldAmount, data.Amount(), ItemType::Scroll, std::string(scrollID));
    Changed(data);
    return manifest;
}

void ScrollModel::AddScroll(std::string_view scrollID, int32_t amount) {
    // Builds the model object that AddItem expects. No server record is at hand, so the scroll id
    // also serves as the uuid.
    engine::Dictionary modelObject{{std::string(ZVConst::SERVER_SCROLL_ID), engine::Value(scrollID)},
                                   {std::string(ZVConst::SERVER_UUID), engine::Value(scrollID)}};
    // Going through AddItem gives a local grant the same merging, event and save as one from the
    // server. The manifest is dropped, so the caller does not learn whether the grant was refused.
    AddItem(Item(ItemType::Scroll, amount, std::move(modelObject), std::nullopt, {}));
}

// ---- Server and save file ----

void ScrollModel::Sync(const engine::Dictionary& serverData) {
    const engine::Value* section = serverData.Find(ScrollSyncTags::Scroll);
    // A sync without a scroll section leaves the holdings as they are, whereas an empty list
    // removes them all.
    if (!section) return;
    const auto* list = section->TryGet<engine::List>();
    if (!list) {
        // A malformed section says nothing about the holdings: they stay as they are.
        ZVDebug::LogError(ZVTool::Format("{0} in sync wasn't a list!", ScrollSyncTags::Scroll));
        return;
    }
    // Cleared only once the section is known to be a list. From here the server's records replace
    // the local ones, including changes the server does not know of.
    allScrollData_.clear();
    for (const engine::Value& element : *list) {
        const auto* record = element.TryGet<engine::Dictionary>();
        if (!record) {
            ZVDebug::LogError(
                ZVTool::Format("Scroll data in {0} from sync wasn't a dictionary", ScrollSyncTags::Scroll));
            continue;
        }
        std::string scrollID = ZVTool::GetValueOrEmpty<std::string>(ScrollSyncTags::ScrollID, record);
        if (scrollID.empty()) {
            ZVDebug::LogError(ZVTool::Format("Scroll data in {0} from sync has no {1}; skipped: {2}",
                                             ScrollSyncTags::Scroll, ScrollSyncTags::ScrollID,
                                             engine::ToJson(element)));
            continue;
        }
        // Keeps scroll ids unique, which FindData and Save rely on. For records of 4 and then 9
        // with the same id, 4 stays; ParseRuneData does the opposite and lets the later one win.
        if (FindData(scrollID)) {
            ZVDebug::LogError(ZVTool::Format("Scroll ID {0} appears more than once in {1} from sync; the first is kept",
                                             scrollID, ScrollSyncTags::Scroll));
            continue;
        }
        allScrollData_.emplace_back(ZVTool::GetValueOrEmpty<std::string>(ScrollSyncTags::UUID, record), scrollID,
                                    ZVTool::GetValueOrDefault<int32_t>(ScrollSyncTags::Amount, record, 0));
    }
}

void ScrollModel::Save(SaveDict<ISavableGame>& saveDict) {
    engine::Dictionary records;
    for (const ScrollData& data : allScrollData_)
        records.Set(data.scrollID, engine::Dictionary{{std::string(kSavedUUID), engine::Value(data.uuid)},
                                                      {std::string(kSavedScrollID), engine::Value(data.scrollID)},
                                                      {std::string(kSavedAmount), engine::Value(data.Amount())}});
    // The records are keyed by scroll id, so two with the same id would collapse into one in the
    // file.
    saveDict.Set(SAVE_KEY, std::move(records));
}

void ScrollModel::Load(const SaveDict<ISavableGame>& saveDict) {
    allScrollData_.clear();
    for (const auto& [scrollID, value] : saveDict.GetValueOrEmpty<engine::Dictionary>(SAVE_KEY)) {
        engine::Dictionary record;
        // Skips this record alone; the loop goes on with the rest.
        if (!ZVTool::TryConvert(value, record)) continue;  // logged, and the file is rejected
        // The key is the scroll id, and a missing amount loads as 0. A negative one is raised to 0
        // by the ScrollData constructor.
        allScrollData_.emplace_back(ZVTool::GetValueOrEmpty<std::string>(kSavedUUID, record), scrollID,
                                    ZVTool::GetValueOrDefault<int32_t>(kSavedAmount, record, 0));
    }
}
