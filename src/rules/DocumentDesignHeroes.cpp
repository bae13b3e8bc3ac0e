// The heroes, their runes and skills, and the potions, read from the design documents as the
// game's hero, rune and potion models read them.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/HeroLevelCurve.h"
#include "src/rules/DocumentDesign.h"

namespace {

/// The game's built-in value of each server variable read here, for documents without it.
namespace Builtin {
constexpr int HeroMaxStars = 7;
constexpr int MaxRuneRank = 0;
constexpr int RunesPerRank = 0;
constexpr int TimeStoneCost = 0;
constexpr int TimeStoneAmount = 0;
constexpr int MaxHeroLevel = 40;
constexpr int MaxHeroLevelBeforeLimit = 1;
constexpr int StageCapResetCost = 30;
constexpr int DungeonAttemptResetCost = 10;
constexpr int DungeonAttemptResetDailyMax = 0;
constexpr int DungeonUnlockLevel = 12;
constexpr int DailyQuestsUnlockLevel = 6;
constexpr int MaxHeroSkillLevel = 1;
constexpr HeroLevelCurve XpCurve{10, 18, 50, 10, 40, 1.01f, 1.03f};
constexpr int XpRound = 5;
constexpr HeroLevelCurve GoldCurve{50, 18, 100, 20, 50, 1.005f, 1.02f};
constexpr int GoldRound1 = 50;
constexpr int GoldRound2 = 100;
}  // namespace Builtin

/// The object `key` of `object`; null when it is absent or no object.
const engine::Dictionary* ObjectIn(const engine::Dictionary& object, std::string_view key) {
    const engine::Value* value = object.Find(key);
    return value ? value->TryGet<engine::Dictionary>() : nullptr;
}

/// `text` as a whole number that fits an int; none otherwise.
std::optional<int> WholeNumber(std::string_view text) {
    const std::optional<int64_t> number = ZVTool::detail::ParseInteger(text);
    int fitted = 0;
    if (!number || !ZVTool::detail::FitInteger(*number, fitted)) return std::nullopt;
    return fitted;
}

/// A star table (star -> whole number); empty when it is not one.
std::map<int, int> StarTable(const engine::Dictionary& document) {
    return ZVTool::ConvertDictionaryToSortedDictionaryWithIntKey<int>(document).value_or(std::map<int, int>());
}

/// The sum of `table` over the stars of a hero's next step from `stars`: every star up to its
/// unlock star at once for a hero not owned yet, one star otherwise; 0 past the top star or
/// for a star the table lacks.
int NextStarRequirement(const std::map<int, int>& table, int unlockStar, int stars, int maxStars) {
    const int target = stars < unlockStar ? unlockStar : stars + 1;
    if (target > maxStars) return 0;
    int sum = 0;
    for (int star = stars + 1; star <= target; ++star) {
        const auto found = table.find(star);
        if (found == table.end()) return 0;
        sum += found->second;
    }
    return sum;
}

/// The rune entry `runeID` of "RunesClient": an object with its "Attributes" object; null for
/// any other (the game knows no such rune).
const engine::Dictionary* RuneEntry(const engine::Dictionary& runes, std::string_view runeID) {
    const engine::Dictionary* entry = ObjectIn(runes, runeID);
    return entry && ObjectIn(*entry, "Attributes") ? entry : nullptr;
}

}  // namespace

RuleDesign::Values DocumentDesign::Constants() const {
    const auto variable = [this](std::string_view key, int fallback) { return int(IntVariable(key, fallback)); };
    const int tablesTop = HeroTablesTop();
    return Values{variable("HeroMaxStars", Builtin::HeroMaxStars),
                  variable("HeroMaxRuneRank", Builtin::MaxRuneRank),
                  std::max(variable("HeroNumRuneSlots", Builtin::RunesPerRank), 0),
                  variable("TimeStonePurchaseCost", Builtin::TimeStoneCost),
                  variable("TimeStonePurchaseAmount", Builtin::TimeStoneAmount),
                  tablesTop >= 1 ? tablesTop : variable("MaxHeroLevel", Builtin::MaxHeroLevel),
                  variable("MaxHeroLevelBeforeLimit", Builtin::MaxHeroLevelBeforeLimit),
                  variable("StageCapResetCost", Builtin::StageCapResetCost),
                  variable("DungeonAttemptResetCost", Builtin::DungeonAttemptResetCost),
                  variable("DungeonAttemptResetDailyMax", Builtin::DungeonAttemptResetDailyMax),
                  variable("DungeonUnlockLevel", Builtin::DungeonUnlockLevel),
                  variable("DailyQuestsUnlockLevel", Builtin::DailyQuestsUnlockLevel)};
}

std::optional<RuleDesign::RankStep> DocumentDesign::Rank(int rank) const {
    // The ranks by position; a list with an element that is no object gives none at all.
    const engine::Value* document = Document("RankInfo");
    const engine::List* ranks = document ? document->TryGet<engine::List>() : nullptr;
    if (!ranks || rank < 0 || size_t(rank) >= ranks->size()) return std::nullopt;
    if (!std::all_of(ranks->begin(), ranks->end(), [](const engine::Value& row) { return row.IsDictionary(); }))
        return std::nullopt;
    const engine::Dictionary& row = (*ranks)[size_t(rank)].AsDictionary();
    return RankStep{ZVTool::GetValueOrDefault<int>("HeroLevel", row, 0),
                    ZVTool::GetValueOrDefault<int>("SoftCurrencyCost", row, 0)};
}

std::optional<RuleDesign::SkillStep> DocumentDesign::SkillLevel(std::string_view serverSkillID, int level) const {
    const engine::Dictionary* skill = ObjectIn(Object("Skills"), serverSkillID);
    const engine::Dictionary* levels = skill ? ObjectIn(*skill, "LevelData") : nullptr;
    if (!levels) return std::nullopt;
    // The levels are the whole-number keys with an object; a repeated one keeps its last.
    std::optional<int> topLevel;
    const engine::Dictionary* entry = nullptr;
    for (const auto& [key, value] : *levels) {
        const std::optional<int> number = WholeNumber(key);
        if (!number || !value.IsDictionary()) continue;
        topLevel = std::max(topLevel.value_or(*number), *number);
        if (*number == level) entry = &value.AsDictionary();
    }
    const int maxLevel =
        topLevel ? std::min(*topLevel, int(IntVariable("MaxHeroSkillLevel", Builtin::MaxHeroSkillLevel))) : 0;
    const engine::Dictionary* unlock = entry && level <= maxLevel ? ObjectIn(*entry, "UnlockReq") : nullptr;
    if (!unlock) return std::nullopt;
    SkillStep step{ZVTool::GetValueOrDefault<int>("HeroLevelReq", unlock, 1),
                   ZVTool::GetValueOrDefault<int>("Rank", unlock, -1),
                   ZVTool::GetValueOrDefault<int>("SoftCurrency", unlock, 0),
                   {}};
    if (const engine::Dictionary* scrolls = ObjectIn(*unlock, "ScrollCost"))
        for (const auto& [scrollID, count] : *scrolls) {
            int amount = 0;
            ZVTool::TryConvert(engine::Value(ZVTool::detail::TextForm(count)), amount);
            step.scrolls[scrollID] = amount;
        }
    return step;
}

std::optional<RuleDesign::Recipe> DocumentDesign::RuneRecipe(std::string_view runeID) const {
    const engine::Dictionary* rune = RuneEntry(Object("RunesClient"), runeID);
    if (!rune) return std::nullopt;
    Recipe recipe;
    // An ingredient whose count is no whole number is left out.
    for (const auto& [ingredient, value] : ZVTool::GetValueOrEmpty<engine::Dictionary>("Recipe", rune)) {
        int32_t count = 0;
        if (ZVTool::TryConvert(value, count)) recipe.ingredients.emplace_back(ingredient, count);
    }
    if (recipe.ingredients.empty()) return std::nullopt;
    // Priced by rarity; a table that is not one of rarities to prices prices nothing.
    const std::map<int, int32_t> prices =
        ZVTool::ConvertDictionaryToSortedDictionaryWithIntKey<int32_t>(Object("CraftingSoftCurrencyCost"))
            .value_or(std::map<int, int32_t>());
    const auto price = prices.find(ZVTool::GetValueOrDefault<int32_t>("Rarity", rune, 0));
    recipe.gold = price == prices.end() ? 0 : price->second;
    return recipe;
}

std::optional<int> DocumentDesign::RuneHeroLevel(std::string_view runeID) const {
    const engine::Dictionary* rune = RuneEntry(Object("RunesClient"), runeID);
    if (!rune) return std::nullopt;
    return ZVTool::GetValueOrDefault<int32_t>("MinHeroLevel", rune, 1);
}

std::string DocumentDesign::RuneSlot(std::string_view heroID, int rank, int slot) const {
    const engine::Dictionary* hero = ObjectIn(Object("Heroes"), heroID);
    const engine::Dictionary* byRank = hero ? ObjectIn(*hero, "EquippableItems") : nullptr;
    if (!byRank || slot < 0) return {};
    // Every list under a key naming the rank, in order (a rank below 0 reads rank 0's).
    rank = std::max(rank, 0);
    int index = 0;
    for (const auto& [rankText, runes] : *byRank) {
        const std::optional<int64_t> number = ZVTool::detail::ParseInteger(rankText);
        if (!number || int(*number) != rank || !runes.IsList()) continue;
        for (const engine::Value& rune : runes.AsList())
            if (index++ == slot) return ZVTool::detail::TextForm(rune);
    }
    return {};
}

std::optional<RuleDesign::LevelStep> DocumentDesign::HeroLevel(int level) const {
    if (level < 1 || level >= HeroTablesTop()) return std::nullopt;
    // A level the table lacks costs nothing.
    bool listed = false;
    for (const auto& [key, unused] : Object("HeroLevelUpInfo")) listed = listed || WholeNumber(key) == level;
    if (!listed) return LevelStep{0, 0};
    const auto number = [this](std::string_view key, float fallback) {
        float value = fallback;
        if (const engine::Value* stored = Variable(key)) ZVTool::TryConvert(*stored, value);
        return value;
    };
    const auto whole = [this](std::string_view key, int fallback) { return int(IntVariable(key, fallback)); };
    // Each curve's variables are named by its prefix: "HeroXpReqBase", "HeroGoldReqMult1"...
    const auto curve = [&](std::string_view prefix, const HeroLevelCurve& builtin) {
        const auto key = [prefix](std::string_view name) { return std::string(prefix) + std::string(name); };
        return HeroLevelCurve{whole(key("Base"), builtin.base),           whole(key("LvMax1"), builtin.lvMax1),
                              whole(key("LvMax2"), builtin.lvMax2),       number(key("Mult1"), builtin.mult1),
                              number(key("Mult2"), builtin.mult2),        number(key("ExpoBase1"), builtin.expoBase1),
                              number(key("ExpoBase2"), builtin.expoBase2)};
    };
    const int xp = curve("HeroXpReq", Builtin::XpCurve).RoundedWhole(level, whole("HeroXpReqRound", Builtin::XpRound));
    const int gold = curve("HeroGoldReq", Builtin::GoldCurve)
                         .RoundedApart(level, whole("HeroGoldReqRound1", Builtin::GoldRound1),
                                       whole("HeroGoldReqRound2", Builtin::GoldRound2));
    return LevelStep{xp, gold};
}

std::optional<RuleDesign::StarStep> DocumentDesign::Star(std::string_view heroID, int stars) const {
    const engine::Dictionary* hero = ObjectIn(Object("Heroes"), heroID);
    if (!hero) return std::nullopt;
    const int unlockStar = ZVTool::GetValueOrDefault<int>("UnlockStar", hero, 1);
    const int maxStars = int(IntVariable("HeroMaxStars", Builtin::HeroMaxStars));
    return StarStep{NextStarRequirement(StarTable(Object("StarSoftCurrencyCost")), unlockStar, stars, maxStars),
                    NextStarRequirement(StarTable(Object("ShardRequirement")), unlockStar, stars, maxStars)};
}

std::optional<int> DocumentDesign::PotionXp(std::string_view potionID) const {
    const engine::Dictionary* potion = ObjectIn(Object("Potions"), potionID);
    if (!potion) return std::nullopt;
    return ZVTool::GetValueOrDefault<int32_t>("Amount", potion, 0);
}

int DocumentDesign::HeroTablesTop() const {
    int top = 0;
    for (const auto& [key, unused] : Object("HeroLevelUpInfo")) top = std::max(top, WholeNumber(key).value_or(0));
    return std::min(top, int(IntVariable("MaxHeroLevel", Builtin::MaxHeroLevel)));
}
