#include "src/model/RewardItemList.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <utility>

#include "src/foundation/DictionaryReaders.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"

namespace {

constexpr std::string_view kQuestPoints = "QuestPoints";
constexpr std::string_view kChests = "Chests";
constexpr std::string_view kNoChest = "None";

/// The simple keys after the id-keyed ones, in reading order.
constexpr std::pair<std::string_view, ItemType> kSimpleKeys[] = {
    {"HardCurrency", ItemType::Diamond},
    {"SoftCurrency", ItemType::Gold},
    {"CampaignToken", ItemType::CampaignToken},
    {"TournamentTokens", ItemType::TournamentToken},
    {"EnergyTokens", ItemType::EnergyToken},
    {"DungeonAttemptTokens", ItemType::TowerAttemptToken},
    {"TournamentAttemptTokens", ItemType::TournamentAttemptToken},
    {"ShardDust", ItemType::ShardDust},
    {"GauntletTokens", ItemType::GauntletToken},
    {"GuildTokens", ItemType::GuildToken},
    {"CampaignMedal", ItemType::CampaignMedal},
    {"TimeStones", ItemType::TimeStone},
    {"PlayerExperience", ItemType::PlayerXP},
    {"HeroExperience", ItemType::HeroXP},
    {"Energy", ItemType::Energy},
    {"LegendaryHeroEventEnergy", ItemType::LegendaryHeroEventEnergy},
    {"HolidayEventEnergy", ItemType::HolidayEventEnergy},
};

/// The number after the hero id's letters; 0 when it is not one.
int HeroNumber(std::string_view heroId) {
    if (heroId.size() <= RewardItemList::HERO_STRING_LENGTH) return 0;
    std::string_view digits = heroId.substr(RewardItemList::HERO_STRING_LENGTH);
    int number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

/// Text order as the invariant culture has it for the ASCII ids of the data: letters compare
/// without case first, and only then does a lower-case letter come before an upper-case one.
int CompareInvariant(std::string_view a, std::string_view b) {
    auto folded = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (folded(a[i]) != folded(b[i])) return folded(a[i]) < folded(b[i]) ? -1 : 1;
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    return 0;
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

/// One id-keyed entry before it is distributed.
struct Entry {
    std::string id;
    int32_t amount = 0;
    int32_t max = 0;
    bool limited = false;
};

}  // namespace

RewardItemList::RewardItemList(const engine::Dictionary* rewardsDict) {
    if (!rewardsDict) return;
    this->rewardsDict = *rewardsDict;
    const engine::Dictionary& rewards = *rewardsDict;
    ReadSimple(rewards, kQuestPoints, ItemType::QuestPoint);
    ReadById(rewards, "HeroShards", ItemType::Shard, [](const std::string& a, const std::string& b) {
        return HeroNumber(a) < HeroNumber(b);
    });
    RuneModel* runes = RuneModel::instance();
    ReadById(rewards, "Rune", ItemType::Rune, [runes](const std::string& a, const std::string& b) {
        auto rarity = [runes](const std::string& id) {
            const RuneBaseInfo* rune = runes ? runes->GetRuneBaseInfo(id, false) : nullptr;
            return rune ? rune->rarity : 0;
        };
        return rarity(a) > rarity(b);
    });
    ScrollModel* scrolls = ScrollModel::instance();
    ReadById(rewards, "Scroll", ItemType::Scroll, [scrolls](const std::string& a, const std::string& b) {
        return scrolls && scrolls->GetScrollRarity(a) > scrolls->GetScrollRarity(b);
    });
    PotionModel* potions = PotionModel::instance();
    ReadById(rewards, "Potion", ItemType::Potion, [potions](const std::string& a, const std::string& b) {
        auto xp = [potions](const std::string& id) {
            const PotionBaseInfo* potion = potions ? potions->GetPotionBaseInfo(id) : nullptr;
            return potion ? potion->XpAmount : 0;
        };
        return xp(a) > xp(b);
    });
    ReadById(rewards, "ChestKey", ItemType::ChestKey,
             [](const std::string& a, const std::string& b) { return CompareInvariant(a, b) > 0; });
    for (const auto& [key, type] : kSimpleKeys) ReadSimple(rewards, key, type);
    ReadChest(rewards);
}

bool RewardItemList::SameRewards(const engine::Dictionary& a, const engine::Dictionary& b) { return SameContent(a, b); }

bool operator==(const RewardItemList& a, const RewardItemList& b) {
    if (!a.rewardsDict || !b.rewardsDict) return !a.rewardsDict && !b.rewardsDict;
    return SameContent(*a.rewardsDict, *b.rewardsDict);
}

void RewardItemList::ReadSimple(const engine::Dictionary& rewards, std::string_view key, ItemType type) {
    const engine::Value* value = rewards.Find(key);
    if (!value) return;
    if (const auto* limited = value->TryGet<engine::Dictionary>()) {
        const int32_t amount = ZVTool::GetValueOrDefault<int32_t>(AMOUNT_TAG, *limited, 0);
        const int32_t max = ZVTool::GetValueOrDefault<int32_t>(MAX_TAG, *limited, 0);
        if (amount >= 1 && max >= 1) limitedRewardItems.emplace_back(type, amount, max);
        return;
    }
    const int32_t amount = ZVTool::GetValueOrDefault<int32_t>(key, rewards, 0);
    if (amount >= 1) rewardItems.emplace_back(type, amount);
}

void RewardItemList::ReadById(const engine::Dictionary& rewards, std::string_view key, ItemType type,
                              const IdOrder& before) {
    std::vector<Entry> entries;
    for (const auto& [id, value] : ZVTool::GetValueOrEmpty<engine::Dictionary>(key, rewards)) {
        if (const auto* limited = value.TryGet<engine::Dictionary>()) {
            const int32_t amount = ZVTool::GetValueOrDefault<int32_t>(AMOUNT_TAG, *limited, 0);
            const int32_t max = ZVTool::GetValueOrDefault<int32_t>(MAX_TAG, *limited, 0);
            if (amount >= 1 && max >= 1) entries.push_back({id, amount, max, true});
            continue;
        }
        int32_t amount = 0;
        ZVTool::TryConvert(value, amount);  // a value that is no number counts as 0, logged
        entries.push_back({id, amount, 0, false});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [&before](const Entry& a, const Entry& b) { return before(a.id, b.id); });
    for (Entry& entry : entries) {
        if (entry.limited)
            limitedRewardItems.emplace_back(type, entry.amount, entry.max, std::move(entry.id));
        else
            rewardItems.emplace_back(type, entry.amount, std::move(entry.id));
    }
}

void RewardItemList::ReadChest(const engine::Dictionary& rewards) {
    const std::string chest = ZVTool::GetValueOrDefault<std::string>(kChests, rewards, std::string(kNoChest));
    // The chest's own id is not carried: the tile shows a chest.
    if (!chest.empty() && chest != kNoChest)
        rewardItems.emplace_back(ItemType::Chest, 1, engine::Dictionary(), std::nullopt, engine::Dictionary());
}
