#include "src/model/RewardItemList.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/IdOrder.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"

namespace {

constexpr std::string_view kNoChest = "None";

/// How a key's value is read, and by which ordering an id-keyed key's entries come out.
enum class KeyKind { Simple, HeroShards, Rune, Scroll, Potion, ChestKey, Chest };

struct KnownKey {
    std::string_view key;
    KeyKind kind;
    ItemType type;
};

/// The known keys in reading order, which is the display order of their items.
constexpr KnownKey kReadOrder[] = {
    {"QuestPoints", KeyKind::Simple, ItemType::QuestPoint},
    {"HeroShards", KeyKind::HeroShards, ItemType::Shard},
    {"Rune", KeyKind::Rune, ItemType::Rune},
    {"Scroll", KeyKind::Scroll, ItemType::Scroll},
    {"Potion", KeyKind::Potion, ItemType::Potion},
    {"ChestKey", KeyKind::ChestKey, ItemType::ChestKey},
    {"HardCurrency", KeyKind::Simple, ItemType::Diamond},
    {"SoftCurrency", KeyKind::Simple, ItemType::Gold},
    {"CampaignToken", KeyKind::Simple, ItemType::CampaignToken},
    {"TournamentTokens", KeyKind::Simple, ItemType::TournamentToken},
    {"EnergyTokens", KeyKind::Simple, ItemType::EnergyToken},
    {"DungeonAttemptTokens", KeyKind::Simple, ItemType::TowerAttemptToken},
    {"TournamentAttemptTokens", KeyKind::Simple, ItemType::TournamentAttemptToken},
    {"ShardDust", KeyKind::Simple, ItemType::ShardDust},
    {"GauntletTokens", KeyKind::Simple, ItemType::GauntletToken},
    {"GuildTokens", KeyKind::Simple, ItemType::GuildToken},
    {"CampaignMedal", KeyKind::Simple, ItemType::CampaignMedal},
    {"TimeStones", KeyKind::Simple, ItemType::TimeStone},
    {"PlayerExperience", KeyKind::Simple, ItemType::PlayerXP},
    {"HeroExperience", KeyKind::Simple, ItemType::HeroXP},
    {"Energy", KeyKind::Simple, ItemType::Energy},
    {"LegendaryHeroEventEnergy", KeyKind::Simple, ItemType::LegendaryHeroEventEnergy},
    {"HolidayEventEnergy", KeyKind::Simple, ItemType::HolidayEventEnergy},
    {"Chests", KeyKind::Chest, ItemType::Chest},
};
constexpr size_t kKnownKeys = std::size(kReadOrder);

/// Shorter keys first, then by text: most keys part by length without reading a byte.
constexpr bool KeyBefore(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

/// The keys of kReadOrder sorted by KeyBefore, each with its place in the reading order.
constexpr auto kKeyIndex = [] {
    std::array<std::pair<std::string_view, size_t>, kKnownKeys> index{};
    for (size_t i = 0; i < kKnownKeys; ++i) index[i] = {kReadOrder[i].key, i};
    std::sort(index.begin(), index.end(), [](const auto& a, const auto& b) { return KeyBefore(a.first, b.first); });
    return index;
}();

/// The place of `key` in the reading order; kKnownKeys for a key that names no reward.
size_t ReadingPlaceOf(std::string_view key) {
    const auto* found = std::lower_bound(kKeyIndex.begin(), kKeyIndex.end(), key,
                                         [](const auto& entry, std::string_view k) { return KeyBefore(entry.first, k); });
    return found != kKeyIndex.end() && found->first == key ? found->second : kKnownKeys;
}

bool SameContent(const engine::Dictionary& a, const engine::Dictionary& b);

/// Equal values, with dictionaries compared by their keys whatever their order.
bool SameContent(const engine::Value& a, const engine::Value& b) {
    const auto* dictA = a.TryGet<engine::Dictionary>();
    const auto* dictB = b.TryGet<engine::Dictionary>();
    if (dictA && dictB) return SameContent(*dictA, *dictB);
    const auto* listA = a.TryGet<engine::List>();
    const auto* listB = b.TryGet<engine::List>();
    if (listA && listB)
        return std::equal(listA->begin(), listA->end(), listB->begin(), listB->end(),
                          [](const engine::Value& x, const engine::Value& y) { return SameContent(x, y); });
    return a == b;
}

bool SameContent(const engine::Dictionary& a, const engine::Dictionary& b) {
    if (a.Size() != b.Size()) return false;
    return std::all_of(a.begin(), a.end(), [&b](const engine::Dictionary::Entry& entry) {
        const engine::Value* other = b.Find(entry.first);
        return other && SameContent(entry.second, *other);
    });
}

/// One id-keyed entry before it is distributed; the id points into the source dictionary.
struct Entry {
    std::string_view id;
    int32_t amount = 0;
    int32_t max = 0;
    bool limited = false;
};

/// The amount and maximum of a limited object, when both reach 1.
std::optional<std::pair<int32_t, int32_t>> LimitedAmounts(const engine::Dictionary& limited) {
    const int32_t amount = ZVTool::GetValueOrDefault<int32_t>(RewardItemList::AMOUNT_TAG, limited, 0);
    const int32_t max = ZVTool::GetValueOrDefault<int32_t>(RewardItemList::MAX_TAG, limited, 0);
    if (amount < 1 || max < 1) return std::nullopt;
    return std::pair{amount, max};
}

/// The ordering of an id-keyed key's ids: true when `a` comes before `b`. The models that rank
/// runes, scrolls and potions are asked for only here, when two entries need an order.
std::function<bool(std::string_view, std::string_view)> IdOrderOf(KeyKind kind) {
    switch (kind) {
        case KeyKind::HeroShards:
            return [](std::string_view a, std::string_view b) { return IdOrder::HeroNumber(a) < IdOrder::HeroNumber(b); };
        case KeyKind::Rune: {
            RuneModel* runes = RuneModel::instance();
            return [runes](std::string_view a, std::string_view b) {
                auto rarity = [runes](std::string_view id) {
                    const RuneBaseInfo* rune = runes ? runes->GetRuneBaseInfo(id, false) : nullptr;
                    return rune ? rune->rarity : 0;
                };
                return rarity(a) > rarity(b);
            };
        }
        case KeyKind::Scroll: {
            ScrollModel* scrolls = ScrollModel::instance();
            return [scrolls](std::string_view a, std::string_view b) {
                return scrolls && scrolls->GetScrollRarity(a) > scrolls->GetScrollRarity(b);
            };
        }
        case KeyKind::Potion: {
            PotionModel* potions = PotionModel::instance();
            return [potions](std::string_view a, std::string_view b) {
                auto xp = [potions](std::string_view id) {
                    const PotionBaseInfo* potion = potions ? potions->GetPotionBaseInfo(id) : nullptr;
                    return potion ? potion->XpAmount : 0;
                };
                return xp(a) > xp(b);
            };
        }
        default:
            return [](std::string_view a, std::string_view b) { return IdOrder::CompareInvariant(a, b) > 0; };
    }
}

/// A simple key: an amount of 1 or more, or a limited object whose amount and maximum both
/// reach 1; anything less adds nothing.
void ReadSimple(RewardItemList& list, std::string_view key, const engine::Value& value, ItemType type) {
    if (const auto* limited = value.TryGet<engine::Dictionary>()) {
        if (const auto amounts = LimitedAmounts(*limited))
            list.limitedRewardItems.emplace_back(type, amounts->first, amounts->second);
        return;
    }
    int32_t amount = 0;
    if (!ZVTool::TryConvert(value, amount)) ZVTool::detail::ConversionFailedUnder(key);
    if (amount >= 1) list.rewardItems.emplace_back(type, amount);
}

/// An id-keyed key: its entries in dictionary order, sorted stably by the key's id order, then
/// each limited entry whose amount and maximum reach 1 to the limited list and each other one,
/// of whatever amount, to the plain list.
void ReadById(RewardItemList& list, const engine::Dictionary& rewards, const KnownKey& known, const engine::Value& value) {
    const auto* byId = value.TryGet<engine::Dictionary>();
    if (!byId) {
        // Null reads as no entries; anything else is logged as the dictionary it is not.
        if (!value.IsNull()) ZVTool::GetValueOrEmpty<engine::Dictionary>(known.key, rewards);
        return;
    }
    std::vector<Entry> entries;
    entries.reserve(byId->Size());
    for (const auto& [id, amountValue] : *byId) {
        if (const auto* limited = amountValue.TryGet<engine::Dictionary>()) {
            if (const auto amounts = LimitedAmounts(*limited))
                entries.push_back({id, amounts->first, amounts->second, true});
            continue;
        }
        int32_t amount = 0;
        ZVTool::TryConvert(amountValue, amount);  // a value that is no number counts as 0, logged
        entries.push_back({id, amount, 0, false});
    }
    if (entries.size() > 1) {
        const auto before = IdOrderOf(known.kind);
        std::stable_sort(entries.begin(), entries.end(),
                         [&before](const Entry& a, const Entry& b) { return before(a.id, b.id); });
    }
    for (const Entry& entry : entries) {
        if (entry.limited)
            list.limitedRewardItems.emplace_back(known.type, entry.amount, entry.max, std::string(entry.id));
        else
            list.rewardItems.emplace_back(known.type, entry.amount, std::string(entry.id));
    }
}

/// "Chests" names one chest unless it is empty or "None".
void ReadChest(RewardItemList& list, std::string_view key, const engine::Value& value) {
    std::string chest;
    if (!ZVTool::TryConvert(value, chest)) {
        ZVTool::detail::ConversionFailedUnder(key);
        chest = kNoChest;
    }
    // The chest's own id is not carried: the tile shows a chest.
    if (!chest.empty() && chest != kNoChest)
        list.rewardItems.emplace_back(ItemType::Chest, 1, engine::Dictionary(), std::nullopt, engine::Dictionary());
}

}  // namespace

RewardItemList::RewardItemList(const engine::Dictionary* rewardsDict) {
    if (!rewardsDict) return;
    this->rewardsDict = *rewardsDict;
    Read(*this->rewardsDict);
}

std::vector<Item> RewardItemList::PlainRewards(const engine::Dictionary* rewardsDict) {
    RewardItemList list;
    if (rewardsDict) list.Read(*rewardsDict);
    return std::move(list.rewardItems);
}

void RewardItemList::Read(const engine::Dictionary& rewards) {
    // One pass over the members the dictionary has, then the known ones in reading order.
    std::array<const engine::Value*, kKnownKeys> present{};
    size_t most = 0;  // items copy as they grow the list: room for the most it can take
    for (const auto& [key, value] : rewards) {
        const size_t place = ReadingPlaceOf(key);
        if (place == kKnownKeys) continue;
        present[place] = &value;
        const auto* byId = value.TryGet<engine::Dictionary>();
        most += kReadOrder[place].kind != KeyKind::Simple && byId ? byId->Size() : 1;
    }
    rewardItems.reserve(most);
    for (size_t place = 0; place < kKnownKeys; ++place) {
        if (!present[place]) continue;
        const KnownKey& known = kReadOrder[place];
        switch (known.kind) {
            case KeyKind::Simple: ReadSimple(*this, known.key, *present[place], known.type); break;
            case KeyKind::Chest: ReadChest(*this, known.key, *present[place]); break;
            default: ReadById(*this, rewards, known, *present[place]); break;
        }
    }
}

bool RewardItemList::SameRewards(const engine::Dictionary& a, const engine::Dictionary& b) { return SameContent(a, b); }

bool operator==(const RewardItemList& a, const RewardItemList& b) {
    if (!a.rewardsDict || !b.rewardsDict) return !a.rewardsDict && !b.rewardsDict;
    return SameContent(*a.rewardsDict, *b.rewardsDict);
}

