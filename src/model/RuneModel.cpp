/*
 * Loads the rune kinds and crafting prices once at construction, then keeps a count and a server
 * record id for each kind, in two maps keyed by rune id. Item grants and costs enter through
 * AddItem and ConsumeItem, which check the model object and pass on to AddRune and ConsumeRunes;
 * those change the count first and raise RuneChangeDelegate last. ParseRuneData and Load instead
 * replace both maps as a whole. Lookups of static data return pointers into the maps filled by
 * SetBaseInfo, so those records must stay put while the model lives.
 */
#include "src/model/RuneModel.h"

#include <algorithm>
#include <array>
#include <limits>

#include "src/foundation/InfoDocs.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/ModelRequests.h"
#include "src/foundation/ServerResponse.h"

namespace {

// Columns of a "RunesClient" entry.
constexpr std::string_view kDocRarity = "Rarity";
constexpr std::string_view kDocSkinID = "SkinID";
constexpr std::string_view kDocIsMaterial = "IsMaterial";
constexpr std::string_view kDocMinHeroLevel = "MinHeroLevel";
constexpr std::string_view kDocAttributes = "Attributes";
constexpr std::string_view kDocRecipe = "Recipe";

// The name is more than display text: the constructor's path through SetBaseInfo builds the
// generic rune ids from it, so renaming a rarity changes those ids.
struct RarityStyle {
    std::string_view name;
    engine::Color colour;
};

/// Rarities 1 to 5 at indices 0 to 4.
constexpr std::array<RarityStyle, RuneModel::MAX_RARITY> kRarities{{
    {"Common", {0.64f, 0.60f, 0.57f, 1}},
    {"Uncommon", {0.54f, 0.62f, 0.55f, 1}},
    {"Rare", {0.53f, 0.72f, 0.78f, 1}},
    {"Epic", {0.75f, 0.58f, 0.79f, 1}},
    {"Legendary", {0.87f, 0.61f, 0.18f, 1}},
}};

// Guards the index into kRarities, which is the rarity minus one; 0 would otherwise index before
// the start of the table.
bool IsRarity(int32_t rarity) { return rarity >= 1 && rarity <= RuneModel::MAX_RARITY; }

/// The bonuses of an "Attributes" object; an unknown type name or a value that is no number
/// is logged and left out.
std::vector<Bonus> ReadBonuses(const std::string& runeID, const engine::Dictionary& attributes) {
    std::vector<Bonus> bonuses;
    for (const auto& [name, value] : attributes) {
        BonusType type = BonusType::None;
        float amount = 0;
        // A bare number parses as an enumeration value too; only named bonus types have a row.
        if (!ZVTool::TryGetEnum(name, type) || type == BonusType::None ||
            !EnumTableOf<BonusType>().NameOf(static_cast<int64_t>(type))) {
            ZVDebug::LogError("[RuneModel] Rune " + runeID + " names an unknown bonus type " + name + "; left out");
            continue;
        }
        // Drops this one bonus and goes on, so a bad value does not cost the rune its other
        // bonuses.
        if (!ZVTool::TryConvert(value, amount)) continue;  // logged by the reader
        bonuses.emplace_back(type, amount);
    }
    return bonuses;
}

/// The ingredients of a "Recipe" object; a count that is no integer is logged and left out.
RuneRecipe ReadRecipe(const engine::Dictionary& recipe) {
    RuneRecipe ingredients;
    for (const auto& [ingredient, value] : recipe) {
        int32_t count = 0;
        // The amount is stored as read, with no range check; the crafting code compares it
        // directly with the owned count.
        if (ZVTool::TryConvert(value, count)) ingredients.emplace_back(ingredient, count);
    }
    return ingredients;
}

}  // namespace

// ---- Static data ----

RuneModel::RuneModel() {
    // Static data is read before the model registers itself, so the handler never holds a model
    // whose rune kinds are still to be loaded.
    SetBaseInfo(InfoDocs::LoadAsText(RunesDocument));
    ParseCraftingGoldRequirement(InfoDocs::LoadAsText(CraftingCostDocument));
    if (auto* router = InventoryResponseHandler::instance()) router->Register(ItemType::Rune, *this);
}

// Fills three containers from the document: the records by id, the pointers in document order and
// the list of ids. It then makes the generic runes, which happens even when the document cannot be
// read.
void RuneModel::SetBaseInfo(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    const engine::Dictionary* document = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    if (!document) {
        ZVDebug::LogError("[RuneModel] \"RunesClient\" is not a JSON object; no rune kinds are known");
    } else {
        for (const auto& [id, value] : *document) {
            const auto* entry = value.TryGet<engine::Dictionary>();
            // The Attributes object is the one column an entry must have. A value that is not an
            // object gives a null entry and ends in the same branch, so past this check entry is
            // not null.
            const engine::Value* attributes = entry ? entry->Find(kDocAttributes) : nullptr;
            if (!attributes || !attributes->IsDictionary()) {
                ZVDebug::LogError("[RuneModel] Rune " + id +
                                  " in \"RunesClient\" has no \"Attributes\" object; skipped");
                continue;
            }
            // Columns other than Attributes fall back to defaults: rarity 0, no recipe, an empty
            // skin, not a material and hero level 1. A rarity of 0 is outside the table and is
            // shown with the name and colour of rarity 1.
            RuneBaseInfo info(id, ZVTool::GetValueOrDefault<int32_t>(kDocRarity, entry, 0),
                              ReadBonuses(id, attributes->AsDictionary()),
                              ReadRecipe(ZVTool::GetValueOrEmpty<engine::Dictionary>(kDocRecipe, entry)),
                              ZVTool::GetValueOrEmpty<std::string>(kDocSkinID, entry),
                              ZVTool::GetValueOrDefault<bool>(kDocIsMaterial, entry, false),
                              ZVTool::GetValueOrDefault<int32_t>(kDocMinHeroLevel, entry, 1), false);
            // A repeated id replaces the earlier record but keeps its place in AllRunes.
            auto position = std::find_if(allRunes_.begin(), allRunes_.end(),
                                         [&id = id](const RuneBaseInfo* rune) { return rune->id == id; });
            // The search above has to come before this erase, because it reads the id through
            // every pointer in allRunes_, and the erase destroys the record that one of them may
            // point to. That pointer dangles until it is overwritten below.
            allRuneBaseInfo_.erase(id);
            // The address stays valid while further kinds are added, since a std::map does not
            // move its elements on insertion. A container that relocates its elements would break
            // allRunes_ and every pointer handed out.
            const RuneBaseInfo* stored = &allRuneBaseInfo_.emplace(id, std::move(info)).first->second;
            if (position == allRunes_.end())
                allRunes_.push_back(stored);
            else
                *position = stored;
            // Appended for a repeated id too, so this list can be longer than allRunes_.
            allRuneIDs_.push_back(id);
        }
    }
    for (int32_t rarity = 1; rarity <= MAX_RARITY; ++rarity) {
        // Gives the ids GenericCommon, GenericUncommon, GenericRare, GenericEpic and
        // GenericLegendary.
        std::string id = std::string(GENERIC_PREFIX) + std::string(RarityToName(rarity));
        // Kept in a map of their own, so generic runes appear neither in AllRunes nor in FindRune,
        // and crafting treats their ids as unknown unless the document defines them.
        allGenericRuneBaseInfo_.emplace(id, RuneBaseInfo(id, rarity, std::string(GENERIC_SKIN_ID), false));
    }
}

void RuneModel::ParseCraftingGoldRequirement(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    const engine::Dictionary* document = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    // The document's keys are rarities written as text and become integers here, to match the
    // rarity field of a rune.
    auto prices = document ? ZVTool::ConvertDictionaryToSortedDictionaryWithIntKey<int32_t>(*document) : std::nullopt;
    if (!prices) {
        ZVDebug::LogError(
            "[RuneModel] \"CraftingSoftCurrencyCost\" is not an object of rarities to prices; "
            "crafting has no gold prices");
        return;
    }
    // Reached only when the conversion gave a table. On failure the map stays as it was, which
    // during construction means empty, so each price lookup then logs and returns 0.
    allCraftingGoldRequirements_ = std::move(*prices);
}

// The maps compare with std::less<>, so a string_view can be looked up without building a
// std::string.
const RuneBaseInfo* RuneModel::FindRune(std::string_view id) const {
    auto found = allRuneBaseInfo_.find(id);
    return found == allRuneBaseInfo_.end() ? nullptr : &found->second;
}

const RuneBaseInfo* RuneModel::GetRuneBaseInfo(std::string_view id, bool includeGeneric) const {
    // The generic map is searched first, so a generic rune hides a document rune of the same id.
    // Without the flag, a generic id is logged as unknown unless the document has it.
    if (includeGeneric) {
        auto generic = allGenericRuneBaseInfo_.find(id);
        if (generic != allGenericRuneBaseInfo_.end()) return &generic->second;
    }
    const RuneBaseInfo* rune = FindRune(id);
    if (!rune) ZVDebug::LogError("[RuneModel] No rune data for " + std::string(id));
    return rune;
}

int32_t RuneModel::GetCraftRuneGoldRequirements(std::string_view runeID) const {
    const RuneBaseInfo* rune = GetRuneBaseInfo(runeID);
    if (!rune) return 0;
    // Prices hang on rarity alone, so all runes of one rarity cost the same gold whatever their
    // recipes are.
    auto price = allCraftingGoldRequirements_.find(rune->rarity);
    if (price != allCraftingGoldRequirements_.end()) return price->second;
    ZVDebug::LogError("Gold value not found for rune: " + std::string(runeID) +
                      " with rarity: " + std::to_string(rune->rarity));
    return 0;
}

std::string_view RuneModel::RarityToName(int32_t rarity) {
    // Rarity 4 reads index 3, Epic. Rarity 0 or 9 fails the check and reads index 0, Common, so no
    // input leaves the table.
    return kRarities[IsRarity(rarity) ? size_t(rarity - 1) : 0].name;
}

engine::Color RuneModel::RarityToColour(int32_t rarity) {
    return kRarities[IsRarity(rarity) ? size_t(rarity - 1) : 0].colour;
}

std::string RuneModel::GetRuneBonusesDescription(std::string_view runeId) const {
    const RuneBaseInfo* rune = GetRuneBaseInfo(runeId, true);
    // Cuts the three letters of the suffix to find the rune whose bonuses are shown: an id FireMat
    // has 7 characters, and its first 4 give Fire. This second lookup leaves out generic runes and
    // may return null, hence the new test below.
    if (rune && rune->IsMaterial()) rune = GetRuneBaseInfo(runeId.substr(0, runeId.size() - MATERIAL_STRING.size()));
    std::string description;
    if (rune)
        for (const Bonus& bonus : rune->bonuses) description += bonus.GetBonusDescription() + "\n";
    return description;
}

// ---- Owned runes ----

int32_t RuneModel::GetRuneCount(std::string_view id) const {
    // Uses find rather than the index operator, which would insert an entry and so make a kind
    // that was never owned look known to ConsumeRunes and CraftItem.
    auto found = runeCount_.find(id);
    return found == runeCount_.end() ? 0 : found->second;
}

std::string RuneModel::GetRuneUuid(std::string_view id) const {
    auto found = runeUUID_.find(id);
    return found == runeUUID_.end() ? std::string() : found->second;
}

ItemManifest RuneModel::AddRune(int32_t amount, std::string_view runeId) {
    std::string id(runeId);
    // Creates the entry at 0 for a new kind. From here on the kind counts as known, even if its
    // count later falls back to 0.
    int32_t& count = runeCount_[id];
    int32_t oldCount = count;
    // The sum is taken in 64 bits and then clamped, so adding 1 to 2147483647 leaves 2147483647
    // instead of overflowing.
    count = int32_t(std::clamp<int64_t>(int64_t(count) + amount, std::numeric_limits<int32_t>::min(),
                                        std::numeric_limits<int32_t>::max()));
    // Built before the event is raised, so the manifest describes this change even when a listener
    // alters the count again.
    ItemManifest manifest(oldCount, count, ItemType::Rune, id);
    RuneChangeDelegate.Invoke(id);
    return manifest;
}

std::optional<ItemManifest> RuneModel::ConsumeRunes(int32_t amount, std::string_view runeId) {
    std::string id(runeId);
    auto found = runeCount_.find(id);
    if (found == runeCount_.end()) {
        ZVDebug::LogError("Item key is not in itemCount: " + id);
        return std::nullopt;
    }
    // A negative amount would turn the subtraction below into a gain, so it is refused before the
    // count is touched.
    if (amount < 0) {
        ZVDebug::LogError("[RuneModel] Cannot consume a negative amount " + std::to_string(amount) + " of " + id);
        return std::nullopt;
    }
    // Owning 3 and consuming 5 logs the shortage, leaves 0 and reports 3 to 0. The call still
    // succeeds, so a caller who needs the full amount has to compare the manifest's counts.
    int32_t oldCount = found->second;
    if (oldCount < amount) {
        ZVDebug::LogError("Do not have enough items in itemCount. id: " + id +
                          " :: count in client: " + std::to_string(oldCount));
        found->second = 0;
    } else {
        // Here the amount lies between 0 and the old count, so the result can be neither negative
        // nor out of range.
        found->second -= amount;
    }
    ItemManifest manifest(oldCount, found->second, ItemType::Rune, id);
    RuneChangeDelegate.Invoke(id);
    return manifest;
}

void RuneModel::RecordUuidIfMissing(const std::string& runeId, const std::string& uuid) {
    // try_emplace leaves an existing entry alone, so the first id recorded for a kind stays until
    // a sync or a load replaces the map.
    runeUUID_.try_emplace(runeId, uuid);
}

std::optional<ItemManifest> RuneModel::AddItem(const Item& item) {
    if (item.itemType != ItemType::Rune) return std::nullopt;
    const engine::Dictionary* modelObject = item.ModelObjectOrNull();
    if (!modelObject) {
        ZVDebug::LogError("Data doesn't exist");
        return std::nullopt;
    }
    if (!modelObject->Contains(RuneSyncTags::RuneUUID) || !modelObject->Contains(RuneSyncTags::RuneID)) {
        ZVDebug::LogError("Bad format for given item. It must contain both the keys 'type' or 'amount'");
        return std::nullopt;
    }
    std::string runeId = ZVTool::GetValueOrEmpty<std::string>(RuneSyncTags::RuneID, modelObject);
    // The record id goes in before AddRune raises its event, so a listener that asks for the id of
    // a new stack already finds it.
    RecordUuidIfMissing(runeId, ZVTool::GetValueOrEmpty<std::string>(RuneSyncTags::RuneUUID, modelObject));
    return AddRune(item.amount, runeId);
}

std::optional<ItemManifest> RuneModel::ConsumeItem(const Item& item) {
    if (item.itemType != ItemType::Rune) return std::nullopt;
    const engine::Dictionary* modelObject = item.ModelObjectOrNull();
    if (!modelObject) {
        ZVDebug::LogError("Data doesn't exist to consume rune");
        return std::nullopt;
    }
    if (!modelObject->Contains(RuneSyncTags::RuneID)) {
        ZVDebug::LogError("Bad format for given item. It must contain both the keys 'rune_id'");
        return std::nullopt;
    }
    // Unlike AddItem, this needs no record id, because stacks are found by rune id alone.
    return ConsumeRunes(item.amount, ZVTool::GetValueOrEmpty<std::string>(RuneSyncTags::RuneID, modelObject));
}

// ---- Server and save file ----

void RuneModel::ParseRuneData(const engine::Dictionary& data) {
    const engine::Value* section = data.Find(RuneSyncTags::Rune);
    if (!section) return;
    const auto* list = section->TryGet<engine::List>();
    if (!list) {
        // A malformed section says nothing about the holdings: they stay as they are.
        ZVDebug::LogError(ZVTool::Format("[RuneModel] {0} in sync wasn't a list; runes unchanged", RuneSyncTags::Rune));
        return;
    }
    // The old counts are kept aside for the comparison at the end. A moved-from map is valid but
    // its content is unspecified, so it is cleared explicitly before it is filled.
    RuneCounts oldCounts = std::move(runeCount_);
    runeCount_.clear();
    runeUUID_.clear();
    std::vector<std::string> changed;
    for (const engine::Value& element : *list) {
        const auto* record = element.TryGet<engine::Dictionary>();
        std::string runeId = ZVTool::GetValueOrEmpty<std::string>(RuneSyncTags::RuneID, record);
        if (runeId.empty()) continue;
        // When the list names a rune twice, the later record overwrites both the count and the
        // record id.
        runeCount_[runeId] = ZVTool::GetValueOrDefault<int32_t>(RuneSyncTags::RuneAmount, record, 0);
        runeUUID_[runeId] = ZVTool::GetValueOrEmpty<std::string>(RuneSyncTags::RuneUUID, record);
        // Holds each id once, so a repeated record does not raise the event twice.
        if (std::find(changed.begin(), changed.end(), runeId) == changed.end()) changed.push_back(runeId);
    }
    // Raised once the whole list is in, so that a listener reads every new count.
    for (const std::string& runeId : changed) {
        // With old counts A 2 and B 1 and a list of A 5 and C 1, the event is raised for A alone:
        // C had no earlier entry, and B is absent from the list, so it is no longer held in the
        // map.
        auto old = oldCounts.find(runeId);
        if (old != oldCounts.end() && old->second != runeCount_[runeId]) RuneChangeDelegate.Invoke(runeId);
    }
}

void RuneModel::ReloadRuneCountFromServer() {
    ModelRequests::Get().getAllRunes([](const ServerResponse& response) {
        if (RuneModel* runes = RuneModel::instance()) runes->ReloadRuneCountCallbackHandler(response);
    });
}

void RuneModel::ReloadRuneCountCallbackHandler(const ServerResponse& response) {
    // A successful reply is read just like a sync, so it replaces all counts and record ids and
    // raises the same events.
    if (response.IsSuccess() && response.Data()) ParseRuneData(*response.Data());
}

void RuneModel::Save(SaveDict<ISavableGame>& saveDict) {
    engine::Dictionary counts;
    // Entries with a count of 0 are saved as well, which keeps the difference between a kind once
    // owned and one never owned.
    for (const auto& [id, count] : runeCount_) counts.Set(id, count);
    engine::Dictionary uuids;
    for (const auto& [id, uuid] : runeUUID_) uuids.Set(id, uuid);
    saveDict.Set(SAVE_KEY_COUNT, std::move(counts));
    saveDict.Set(SAVE_KEY_UUID, std::move(uuids));
}

void RuneModel::Load(const SaveDict<ISavableGame>& saveDict) {
    // Both maps are emptied first, so nothing of the previous state survives a save that lacks one
    // of the keys. Loading raises no RuneChangeDelegate; views have to read the counts afterwards.
    runeCount_.clear();
    runeUUID_.clear();
    for (const auto& [id, value] : saveDict.GetValueOrEmpty<engine::Dictionary>(SAVE_KEY_COUNT)) {
        int32_t count = 0;
        // An unreadable count leaves the kind without an entry, so it reads as 0, while its record
        // id may still be loaded below.
        if (ZVTool::TryConvert(value, count)) runeCount_[id] = count;
    }
    for (const auto& [id, value] : saveDict.GetValueOrEmpty<engine::Dictionary>(SAVE_KEY_UUID)) {
        std::string uuid;
        if (ZVTool::TryConvert(value, uuid)) runeUUID_[id] = uuid;
    }
}
