// A design reward object as the transaction items it grants, in the order the game lists them:
// the known keys in their reading order, and a key's entries by id (hero shards by the hero's
// number, runes and scrolls by rarity, potions by their xp, the rest by id) with the design's
// order kept among equals. A limited reward ({"Amount", "Max"}) is none of them.

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/IdOrder.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/DocumentDesign.h"
#include "src/rules/Rulebook.h"

namespace {

using S = ItemTypeServerTags;

enum class KeyKind { Simple, HeroShards, Rune, Scroll, Potion, ChestKey, Chest };

struct RewardKey {
    std::string_view key;
    KeyKind kind;
    std::string_view itemType;
    std::string_view modelKey;  ///< the id's key in an item's model object; empty for a simple key
};

/// The known keys in reading order.
constexpr std::array<RewardKey, 24> kRewardKeys = {{
    {"QuestPoints", KeyKind::Simple, S::QuestPoints, {}},
    {"HeroShards", KeyKind::HeroShards, S::HeroShards, ZVConst::SERVER_HERO_ID},
    {"Rune", KeyKind::Rune, S::Rune, ZVConst::SERVER_RUNE_ID},
    {"Scroll", KeyKind::Scroll, S::Scroll, ZVConst::SERVER_SCROLL_ID},
    {"Potion", KeyKind::Potion, S::Potion, ZVConst::SERVER_POTION_ID},
    {"ChestKey", KeyKind::ChestKey, S::ChestKey, ZVConst::SERVER_CHEST_KEY_ID},
    {"HardCurrency", KeyKind::Simple, S::HardCurrency, {}},
    {"SoftCurrency", KeyKind::Simple, S::SoftCurrency, {}},
    {"CampaignToken", KeyKind::Simple, S::CampaignToken, {}},
    {"TournamentTokens", KeyKind::Simple, S::TournamentTokens, {}},
    {"EnergyTokens", KeyKind::Simple, S::EnergyTokens, {}},
    {"DungeonAttemptTokens", KeyKind::Simple, S::TowerAttemptTokens, {}},
    {"TournamentAttemptTokens", KeyKind::Simple, S::TournamentAttemptTokens, {}},
    {"ShardDust", KeyKind::Simple, S::ShardDust, {}},
    {"GauntletTokens", KeyKind::Simple, S::GauntletTokens, {}},
    {"GuildTokens", KeyKind::Simple, S::GuildToken, {}},
    {"CampaignMedal", KeyKind::Simple, S::CampaignMedal, {}},
    {"TimeStones", KeyKind::Simple, S::TimeStones, {}},
    {"PlayerExperience", KeyKind::Simple, S::PlayerXP, {}},
    {"HeroExperience", KeyKind::Simple, S::HeroXP, {}},
    {"Energy", KeyKind::Simple, S::Energy, {}},
    {"LegendaryHeroEventEnergy", KeyKind::Simple, S::LegendaryHeroEventEnergy, {}},
    {"HolidayEventEnergy", KeyKind::Simple, S::HolidayEventEnergy, {}},
    {"Chests", KeyKind::Chest, S::Chests, {}},
}};

/// The whole number `key` of the entry `id` of `document`; `missing` for an id it lacks.
int32_t EntryNumber(const engine::Dictionary& document, std::string_view id, std::string_view key, int32_t missing) {
    const engine::Value* entry = document.Find(id);
    const auto* object = entry ? entry->TryGet<engine::Dictionary>() : nullptr;
    return object ? ZVTool::GetValueOrDefault<int32_t>(key, object, 0) : missing;
}

}  // namespace

engine::List DocumentDesign::RewardItems(const engine::Dictionary& rewards) const {
    const engine::Dictionary& runes = Object("RunesClient");
    const engine::Dictionary& scrolls = Object("Scrolls");
    const engine::Dictionary& potions = Object("Potions");
    // A rune without its "Attributes" is no rune kind of the game: rarity 0.
    auto runeRarity = [&runes](std::string_view id) {
        const engine::Value* entry = runes.Find(id);
        const auto* object = entry ? entry->TryGet<engine::Dictionary>() : nullptr;
        const engine::Value* attributes = object ? object->Find("Attributes") : nullptr;
        return attributes && attributes->IsDictionary() ? ZVTool::GetValueOrDefault<int32_t>("Rarity", object, 0) : 0;
    };
    auto before = [&](KeyKind kind) -> std::function<bool(std::string_view, std::string_view)> {
        switch (kind) {
            case KeyKind::HeroShards: return [](auto a, auto b) { return IdOrder::HeroNumber(a) < IdOrder::HeroNumber(b); };
            case KeyKind::Rune: return [runeRarity](auto a, auto b) { return runeRarity(a) > runeRarity(b); };
            case KeyKind::Scroll:
                return [&scrolls](auto a, auto b) {
                    return EntryNumber(scrolls, a, "Rarity", -1) > EntryNumber(scrolls, b, "Rarity", -1);
                };
            case KeyKind::Potion:
                return [&potions](auto a, auto b) {
                    return EntryNumber(potions, a, "Amount", 0) > EntryNumber(potions, b, "Amount", 0);
                };
            default: return [](auto a, auto b) { return IdOrder::CompareInvariant(a, b) > 0; };
        }
    };

    engine::List items;
    for (const RewardKey& known : kRewardKeys) {
        const engine::Value* value = rewards.Find(known.key);
        if (!value) continue;
        switch (known.kind) {
            case KeyKind::Simple: {
                if (value->IsDictionary()) break;  // a limited reward, or nothing
                int32_t amount = 0;
                if (ZVTool::TryConvert(*value, amount) && amount >= 1)
                    items.emplace_back(Rulebook::ServerItem(known.itemType, amount, std::nullopt));
                break;
            }
            case KeyKind::Chest: {
                // The chest's own id is not carried: the tile shows a chest.
                std::string chest;
                if (ZVTool::TryConvert(*value, chest) && !chest.empty() && chest != "None")
                    items.emplace_back(Rulebook::ServerItem(known.itemType, 1, engine::Dictionary{}));
                break;
            }
            default: {
                const auto* byId = value->TryGet<engine::Dictionary>();
                if (!byId) break;
                std::vector<std::pair<std::string_view, int32_t>> entries;
                for (const auto& [id, amountValue] : *byId) {
                    if (amountValue.IsDictionary()) continue;  // a limited reward, or nothing
                    int32_t amount = 0;
                    ZVTool::TryConvert(amountValue, amount);  // what is no number counts as 0
                    entries.emplace_back(id, amount);
                }
                const auto order = before(known.kind);
                std::stable_sort(entries.begin(), entries.end(),
                                 [&order](const auto& a, const auto& b) { return order(a.first, b.first); });
                for (const auto& [id, amount] : entries) {
                    // An item names its stack's record by its id, when it has one.
                    engine::Dictionary modelObject{{std::string(known.modelKey), std::string(id)}};
                    if (!id.empty()) modelObject.Set(ZVConst::SERVER_UUID, std::string(id));
                    items.emplace_back(Rulebook::ServerItem(known.itemType, amount, std::move(modelObject)));
                }
                break;
            }
        }
    }
    return items;
}
