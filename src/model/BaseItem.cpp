/*
 * Answers questions about item kinds (server strings, model keys, stage hashes, display and
 * description keys) from one constant table, kKinds, whose row index is the kind's number. Lookups
 * by kind go through RowOf, which turns a number outside the table into nullptr, and the callers
 * then fall back to an empty string or the plain id. Lookups by server string use a hash map built
 * from the same rows, so a new kind is described in one place. Shard names and rune descriptions
 * are the exceptions: they come from the hero and rune models at call time.
 */
#include "src/model/BaseItem.h"

#include <array>
#include <unordered_map>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ResourceTags.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroModel.h"
#include "src/model/Item.h"
#include "src/model/RuneModel.h"

namespace {

using S = ItemTypeServerTags;
using J = ItemTypeJsonTags;

/// How a kind is shown: by the item id itself, by a fixed localization id, by a prefix
/// followed by the id, or by the hero's name.
enum class Display { ItemId, Fixed, PrefixAndId, HeroName };
/// How a kind indexes stages by reward: not at all, by its name, or by its name and the id.
enum class Hash { Empty, TypeName, TypeNameAndId };

/// Everything the client knows of one item kind; one row per member, in member order.
struct KindRow {
    // Repeats the row's own index so that RowsInMemberOrder can check it; lookups rely on the
    // position, not on this field.
    ItemType type;
    std::string_view serverTag;  ///< lower-case server string; empty when the kind has none
    std::string_view jsonTag;    ///< capitalised server string; empty when the kind has none
    std::string_view modelKey;
    Display display;
    // Empty for the ItemId and HeroName rows, which do not read it.
    std::string_view displayKey;  ///< the fixed id, or the prefix
    // A localization id, not finished text. The Rune row leaves it empty because
    // GetItemDescription answers runes before it reaches the table.
    std::string_view descriptionKey;
    // A row with TypeNameAndId also needs a modelKey, since GetHashForItem reads the id through
    // it.
    Hash hash;
};

constexpr std::string_view kNone;

/// A shard is named by its hero; a hero id the hero tables do not know (logged by the lookup)
/// shows the id itself rather than an empty name.
std::string HeroName(std::string_view heroId) {
    const HeroModel* heroes = HeroModel::instance();
    // Without a hero model, or with an empty id, the lookup is skipped and info stays null, so the
    // id is returned unchanged.
    const HeroBaseInfo* info = heroes && !heroId.empty() ? heroes->GetHeroBaseInfo(heroId) : nullptr;
    if (!info) return std::string(heroId);
    // The text key is built from the hero's skin id, not from the hero id passed in.
    return TextLocalization::Text(std::string(LocalizationNames::HeroName) + info->SkinID());
}

// A new kind needs its row at the index equal to its member number, and the array size raised to
// match: CampaignMedal is member 2 and so sits third.
constexpr std::array<KindRow, 29> kKinds = {{
    {ItemType::None, kNone, kNone, kNone, Display::ItemId, kNone, kNone, Hash::Empty},
    {ItemType::CampaignToken, S::CampaignToken, J::CampaignToken, kNone, Display::ItemId, kNone, kNone, Hash::Empty},
    {ItemType::CampaignMedal, S::CampaignMedal, J::CampaignMedal, kNone, Display::Fixed, "ITEM_TYPE_CampaignMedal",
     "SHOP_CAMPAIGN_MEDALS_DESC", Hash::TypeName},
    {ItemType::Chest, S::Chests, J::Chests, kNone, Display::ItemId, kNone, kNone, Hash::TypeName},
    {ItemType::ChestKey, S::ChestKey, J::ChestKey, ZVConst::SERVER_CHEST_KEY_ID, Display::PrefixAndId,
     "CHEST_KEY_NAME_", "SHOP_CHEST_KEY_DESC", Hash::TypeNameAndId},
    {ItemType::Diamond, S::HardCurrency, J::HardCurrency, kNone, Display::Fixed, "DIAMONDS", "SHOP_DIAMONDS_DESC",
     Hash::TypeName},
    {ItemType::DungeonToken, S::DungeonTokens, J::DungeonTokens, kNone, Display::Fixed, "ITEM_TYPE_DungeonToken",
     "SHOP_DUNGEON_TOKENS_DESC", Hash::TypeName},
    {ItemType::Energy, S::Energy, J::Energy, kNone, Display::ItemId, kNone, kNone, Hash::Empty},
    {ItemType::EnergyToken, S::EnergyTokens, J::EnergyTokens, kNone, Display::Fixed, "ITEM_TYPE_EnergyToken",
     "SHOP_ENERGY_TOKENS_DESC", Hash::TypeName},
    {ItemType::GauntletPotion, kNone, kNone, kNone, Display::ItemId, kNone, kNone, Hash::Empty},
    {ItemType::GauntletToken, S::GauntletTokens, J::GauntletTokens, kNone, Display::Fixed, "ITEM_TYPE_GauntletToken",
     "SHOP_GAUNTLET_TOKENS_DESC", Hash::TypeName},
    {ItemType::Gold, S::SoftCurrency, J::SoftCurrency, kNone, Display::Fixed, "GOLD", "SHOP_GOLD_DESC", Hash::TypeName},
    {ItemType::GuildToken, S::GuildToken, J::GuildToken, kNone, Display::Fixed, "ITEM_TYPE_GuildToken",
     "SHOP_GUILD_TOKENS_DESC", Hash::TypeName},
    {ItemType::HeroXP, S::HeroXP, J::HeroXP, ZVConst::SERVER_HERO_ID, Display::ItemId, kNone, kNone, Hash::TypeName},
    {ItemType::HolidayEventEnergy, S::HolidayEventEnergy, J::HolidayEventEnergy, kNone, Display::ItemId, kNone, kNone,
     Hash::Empty},
    {ItemType::InfinityStone, kNone, kNone, kNone, Display::Fixed, "ITEM_TYPE_InfinityStone",
     "SHOP_INFINITY_STONE_DESC", Hash::Empty},
    {ItemType::LegendaryHeroEventEnergy, S::LegendaryHeroEventEnergy, J::LegendaryHeroEventEnergy, kNone,
     Display::ItemId, kNone, kNone, Hash::Empty},
    {ItemType::Perk, kNone, kNone, kNone, Display::ItemId, kNone, kNone, Hash::Empty},
    {ItemType::PlayerXP, S::PlayerXP, J::PlayerXP, kNone, Display::Fixed, "ITEM_TYPE_PlayerXP", "SHOP_PLAYER_EXP_DESC",
     Hash::TypeName},
    {ItemType::Potion, S::Potion, J::Potion, ZVConst::SERVER_POTION_ID, Display::PrefixAndId, "POTION_NAME_",
     "SHOP_POTION_DESC", Hash::Empty},
    {ItemType::QuestPoint, S::QuestPoints, J::QuestPoints, kNone, Display::Fixed, "ITEM_TYPE_QuestPoint",
     "SHOP_QUEST_POINTS_DESC", Hash::TypeName},
    {ItemType::Rune, S::Rune, J::Rune, ZVConst::SERVER_RUNE_ID, Display::PrefixAndId, "RUNE_NAME_", kNone,
     Hash::TypeNameAndId},
    {ItemType::Scroll, S::Scroll, J::Scroll, ZVConst::SERVER_SCROLL_ID, Display::PrefixAndId, "SCROLL_NAME_",
     "SHOP_SCROLL_DESC", Hash::Empty},
    {ItemType::Shard, S::HeroShards, J::HeroShards, ZVConst::SERVER_HERO_ID, Display::HeroName, kNone,
     "SHOP_HERO_SHARDS_DESC", Hash::TypeNameAndId},
    {ItemType::ShardDust, S::ShardDust, J::ShardDust, kNone, Display::Fixed, "ITEM_TYPE_ShardDust",
     "SHOP_SHARD_DUST_DESC", Hash::TypeName},
    {ItemType::TimeStone, S::TimeStones, J::TimeStones, kNone, Display::Fixed, "ITEM_TYPE_TimeStone",
     "SHOP_TIME_STONES_DESC", Hash::TypeName},
    {ItemType::TournamentAttemptToken, S::TournamentAttemptTokens, J::TournamentAttemptTokens, kNone, Display::Fixed,
     "ITEM_TYPE_TournamentAttemptToken", "SHOP_TOURNAMENT_ATTEMPT_TOKENS_DESC", Hash::TypeName},
    {ItemType::TournamentToken, S::TournamentTokens, J::TournamentTokens, kNone, Display::Fixed,
     "ITEM_TYPE_TournamentToken", "SHOP_TOURNAMENT_TOKENS_DESC", Hash::TypeName},
    {ItemType::TowerAttemptToken, S::TowerAttemptTokens, J::TowerAttemptTokens, kNone, Display::Fixed,
     "ITEM_TYPE_TowerAttemptToken", "SHOP_TOWER_ATTEMPT_TOKENS_DESC", Hash::TypeName},
}};

// Runs at compile time through the static_assert below. Swapping the Gold and GuildToken rows, for
// instance, stops the build instead of giving each kind the other's strings.
constexpr bool RowsInMemberOrder() {
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (static_cast<size_t>(kKinds[i].type) != i) return false;
    return true;
}
static_assert(RowsInMemberOrder(), "the item kind rows must follow the member numbers");

/// The row of `type`, or nullptr for a number outside the enumeration (from a save or a reply).
const KindRow* RowOf(ItemType type) {
    // Widened to a signed type so that negative numbers are caught as well: with 29 rows, -1 and
    // 29 give nullptr and 28 gives the last row.
    auto index = static_cast<int64_t>(type);
    return index >= 0 && index < int64_t(kKinds.size()) ? &kKinds[size_t(index)] : nullptr;
}

/// Both server strings of every kind that has them: 50 entries, built on first use.
const std::unordered_map<std::string_view, ItemType>& ServerStringItemTypeMapping() {
    // A function-local static is initialised once, even when several threads arrive together. The
    // keys are views of the table's constants, which live as long as the program, so no strings
    // are copied.
    static const auto mapping = [] {
        std::unordered_map<std::string_view, ItemType> m;
        for (const KindRow& row : kKinds) {
            // Kinds without a server string are skipped; otherwise the empty string would become a
            // key for one of them. emplace keeps the first entry, so a string used by two rows
            // would stay with the earlier one.
            if (!row.serverTag.empty()) m.emplace(row.serverTag, row.type);
            if (!row.jsonTag.empty()) m.emplace(row.jsonTag, row.type);
        }
        return m;
    }();
    return mapping;
}

std::string DataJson(const engine::Dictionary& data) { return engine::ToJson(engine::Value(data)); }

}  // namespace

std::string BaseItem::ToString() const {
    return ZVTool::Format("Item Type: {0}, ItemId: {1}, Data: {2}", itemType, itemId, DataJson(data));
}

ItemType BaseItem::ServerStringToItemType(std::string_view serverString) {
    // The mapping holds no empty key, so without this check an absent string would be logged as an
    // unknown one.
    if (serverString.empty()) return ItemType::None;
    const auto& mapping = ServerStringItemTypeMapping();
    if (auto it = mapping.find(serverString); it != mapping.end()) return it->second;
    ZVDebug::LogError("No matching ItemType found for " + std::string(serverString) +
                      ".  Add an entry in serverStringItemTypeMapping");
    // The result is the same as for empty input; the log entry is what tells the two apart.
    return ItemType::None;
}

// Gives the lower-case form alone, which ServerStringToItemType maps back to the same kind. The
// view refers to constants and stays valid after the call.
std::string_view BaseItem::ItemTypeToServerString(ItemType type) {
    const KindRow* row = RowOf(type);
    return row ? row->serverTag : kNone;
}

std::string_view BaseItem::GetModelKey(ItemType type) {
    const KindRow* row = RowOf(type);
    // A number outside the table and a kind without a key both read as empty, so callers cannot
    // tell them apart here.
    return row ? row->modelKey : kNone;
}

// Joins the two parts without a separator and does not consult the table. A caller searching by
// reward must follow the kind's Hash rule itself: Gold is indexed as "Gold", so passing an id as
// well would build a key that GetHashForItem does not produce for it.
std::string BaseItem::GetHashForItemType(ItemType type, std::string_view itemId) {
    return ZVTool::GetEnumString(type) + std::string(itemId);
}

std::string BaseItem::GetHashForItem(const Item& item) {
    const KindRow* row = RowOf(item.itemType);
    if (!row) return {};
    switch (row->hash) {
        case Hash::TypeName:
            return GetHashForItemType(item.itemType, {});
        case Hash::TypeNameAndId:
            // The id is read from the item's model object under the row's modelKey, not from
            // item.itemId.
            return GetHashForItemType(item.itemType,
                                      ZVTool::GetValueOrEmpty<std::string>(row->modelKey, item.ModelObjectOrNull()));
        // Leaves for the empty result below. Potion and Scroll take this path although they have
        // ids, so they are not indexed.
        case Hash::Empty:
            break;
    }
    return {};
}

// Built from the member name for any kind, so it can differ from GetLocalizedDisplayName: Gold
// gives "ITEM_TYPE_Gold" here and "GOLD" there.
std::string BaseItem::TypeToLocalizationString(ItemType type) { return "ITEM_TYPE_" + ZVTool::GetEnumString(type); }

std::string BaseItem::GetLocalizedDisplayName(ItemType type, std::string_view productId) {
    const KindRow* row = RowOf(type);
    // A kind outside the table is shown by its id, like the ItemId rows.
    if (!row) return std::string(productId);
    switch (row->display) {
        case Display::Fixed:
            return std::string(row->displayKey);
        case Display::PrefixAndId:
            // The id completes the key: a Potion with product id "P1" gives "POTION_NAME_P1".
            return std::string(row->displayKey) + std::string(productId);
        case Display::HeroName:
            // Usually returns finished text, whereas the Fixed and PrefixAndId cases return a key
            // that still has to be localized.
            return HeroName(productId);
        case Display::ItemId:
            break;
    }
    return std::string(productId);
}

std::string BaseItem::GetItemDescription(ItemType type, std::string_view productId) {
    // Runes come first because their description depends on the particular rune; for other kinds
    // productId plays no part. Without a rune model the result is empty.
    if (type == ItemType::Rune) {
        const RuneModel* runes = RuneModel::instance();
        return runes ? runes->GetRuneBonusesDescription(productId) : std::string();
    }
    const KindRow* row = RowOf(type);
    return row ? std::string(row->descriptionKey) : std::string();
}
