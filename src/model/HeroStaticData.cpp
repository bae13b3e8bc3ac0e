/*
 * Turns the hero, star, level and rank documents into tables and answers cost and requirement
 * questions from them. Loading reports trouble as a failed Result that names the document, while a
 * cost or record lookup that finds nothing gives 0 or null. The level document has to be read
 * before the level costs are asked for, because the highest level starts at 0 and levels at or
 * above it cost 0. Record lookups return pointers into the tables, so these must not be held
 * across another read of the same document.
 */
#include "src/model/HeroStaticData.h"

#include <algorithm>
#include <utility>

#include "src/foundation/InfoDocs.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

using engine::Result;

/// The document's text as a JSON object, or a failure naming the document.
Result<engine::Dictionary> ParseObject(std::string_view document, std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    // The parser's message does not say which document it read, so the name is put in front.
    if (!parsed) return Result<engine::Dictionary>::Fail(std::string(document) + ": " + parsed.Error());
    if (!parsed.Value().IsDictionary())
        return Result<engine::Dictionary>::Fail(std::string(document) + ": the document is not a JSON object");
    // The parsed value is a local about to go away, so its dictionary is moved out rather than
    // copied.
    return std::move(parsed.Value().AsDictionary());
}

/// A star table: star number -> whole number.
Result<void> ParseStarTable(std::string_view document, std::string_view text, std::map<int, int>& table) {
    auto object = ParseObject(document, text);
    if (!object) return Result<void>::Fail(object.Error());
    // JSON keys are text, so the conversion turns both star and value into integers; one entry
    // that does not convert fails the whole table.
    auto converted = ZVTool::ConvertDictionaryToSortedDictionaryWithIntKey<int>(object.Value());
    if (!converted) return Result<void>::Fail(std::string(document) + ": a star or a value is not a whole number");
    // The table is replaced only after every entry has converted, so a failed read leaves the
    // earlier contents in place.
    table = std::move(*converted);
    return {};
}

// Works in two steps: the text must be an integer, and that integer must fit an int. A key such as
// 3000000000 passes the first step and fails the second, giving no level.
std::optional<int> ParseLevel(std::string_view key) {
    auto number = ZVTool::detail::ParseInteger(key);
    int level = 0;
    if (!number || !ZVTool::detail::FitInteger(*number, level)) return std::nullopt;
    return level;
}

// Fetches a document and hands its text to the given reader. The member pointer covers readers
// that take only the text; ParseHeroLevelUpInfo needs the two formulas as well and is called
// directly.
Result<void> Load(std::string_view name, Result<void> (HeroStaticData::*parse)(std::string_view),
                  HeroStaticData& data) {
    return (data.*parse)(InfoDocs::LoadAsText(name));
}

}  // namespace

// ---- Loading ----

engine::Result<void> HeroStaticData::LoadProgressionTables(LevelRequirement xpRequirement,
                                                           LevelRequirement goldRequirement) {
    // Each step returns at its first failure, and the tables read before it stay filled.
    if (auto r = Load(ShardRequirementDocument, &HeroStaticData::ParseHeroShardRequirement, *this); !r) return r;
    auto levels = ParseHeroLevelUpInfo(InfoDocs::LoadAsText(HeroLevelUpInfoDocument), xpRequirement, goldRequirement);
    if (!levels) return levels;
    if (auto r = Load(StarSoftCurrencyCostDocument, &HeroStaticData::ParseHeroStarGold, *this); !r) return r;
    return Load(PlayerExperiencePerStarDocument, &HeroStaticData::ParsePlayerXpPerStar, *this);
}

engine::Result<void> HeroStaticData::LoadHeroes() {
    if (auto r = Load(HeroesDocument, &HeroStaticData::ParseHeroesBaseInfo, *this); !r) return r;
    return Load(HeroRankInfoJSONFilename, &HeroStaticData::ParseHeroRankInfo, *this);
}

engine::Result<void> HeroStaticData::ParseHeroShardRequirement(std::string_view text) {
    return ParseStarTable(ShardRequirementDocument, text, allHeroShardRequirements_);
}

engine::Result<void> HeroStaticData::ParseHeroStarGold(std::string_view text) {
    return ParseStarTable(StarSoftCurrencyCostDocument, text, allHeroStarGoldRequirements_);
}

engine::Result<void> HeroStaticData::ParsePlayerXpPerStar(std::string_view text) {
    return ParseStarTable(PlayerExperiencePerStarDocument, text, allHeroPlayerXpPerStar_);
}

engine::Result<void> HeroStaticData::ParseHeroLevelUpInfo(std::string_view text, LevelRequirement xpRequirement,
                                                          LevelRequirement goldRequirement) {
    auto object = ParseObject(HeroLevelUpInfoDocument, text);
    if (!object) return Result<void>::Fail(object.Error());
    // The old levels are dropped only once the text is known to be an object, so unreadable text
    // leaves them in place.
    allHeroLevelUpInfos_.clear();
    maxHeroLevel_ = 0;
    // Only the keys matter: each one says that a level exists, and its costs come from the two
    // requirement functions.
    for (const auto& [key, unused] : object.Value()) {
        std::optional<int> level = ParseLevel(key);
        if (!level) return Result<void>::Fail("HeroLevelUpInfo: the level \"" + key + "\" is not a whole number");
        allHeroLevelUpInfos_[*level] = HeroLevelUpInfo{*level, xpRequirement(*level), goldRequirement(*level)};
        // The largest key is tracked here because the keys need not arrive in number order; sorted
        // as text, "10" comes before "9".
        maxHeroLevel_ = std::max(maxHeroLevel_, *level);
    }
    // With keys up to 120 and a tunable of 100 the cap is 100. The rows above it stay in the
    // table, but the cost lookups return 0 before reaching them.
    maxHeroLevel_ = std::min(maxHeroLevel_, ServerVarsModel::MaxHeroLevel);
    return {};
}

engine::Result<void> HeroStaticData::ParseHeroesBaseInfo(std::string_view text) {
    auto object = ParseObject(HeroesDocument, text);
    if (!object) return Result<void>::Fail(object.Error());
    for (const auto& [id, entry] : object.Value()) {
        const engine::Dictionary* fields = entry.TryGet<engine::Dictionary>();
        // One entry that is not an object fails the whole read and names the hero, rather than
        // being skipped.
        if (!fields) return Result<void>::Fail("Heroes: the entry of hero " + id + " is not an object");
        auto info = HeroBaseInfo::FromDocument(id, *fields);
        if (!info) return Result<void>::Fail(info.Error());
        allHeroBaseInfo_.insert_or_assign(id, std::move(info.Value()));
        // The map sorts records by id, so the ids are also kept in a list that preserves the order
        // of the document. GetAllHeroIds depends on that order.
        allHeroIDs_.push_back(id);
    }
    return {};
}

engine::Result<void> HeroStaticData::ParseHeroRankInfo(std::string_view text) {
    constexpr std::string_view document = "RankInfo";
    auto parsed = engine::Value::FromJson(text);
    if (!parsed) return Result<void>::Fail(std::string(document) + ": " + parsed.Error());
    // The root of this document is an array, so ParseObject, which accepts only objects, cannot be
    // used.
    if (!parsed.Value().IsList())
        return Result<void>::Fail(std::string(document) + ": the document is not a JSON array");
    // The rows are gathered in a local list and installed at the end, so a bad row leaves the
    // earlier ranks untouched.
    std::vector<HeroRankInfo> ranks;
    for (const engine::Value& element : parsed.Value().AsList()) {
        const engine::Dictionary* row = element.TryGet<engine::Dictionary>();
        // Each earlier element added exactly one row, so the size of the list is the 0-based index
        // of the element that failed.
        if (!row)
            return Result<void>::Fail(std::string(document) + ": element " + std::to_string(ranks.size()) +
                                      " is not an object");
        using ZVTool::GetValueOrDefault;
        // A missing number becomes 0 and a missing factor becomes 1, the neutral value for a
        // multiplier. The "Rank" field is only stored: GetHeroRankInfo goes by position, so the
        // rows must stand in rank order starting from rank 0.
        ranks.push_back(
            HeroRankInfo{GetValueOrDefault<int>("Rank", row, 0), GetValueOrDefault<int>("HeroLevel", row, 0),
                         GetValueOrDefault<int>("SoftCurrencyCost", row, 0),
                         GetValueOrDefault<float>("HPBonus", row, 1), GetValueOrDefault<float>("DmgBonus", row, 1)});
    }
    heroRankInfoList_ = std::move(ranks);
    return {};
}

// ---- Lookups ----

const HeroBaseInfo* HeroStaticData::GetHeroBaseInfo(std::string_view heroID) const {
    auto found = allHeroBaseInfo_.find(heroID);
    if (found != allHeroBaseInfo_.end()) return &found->second;
    ZVDebug::LogError("HeroID does not exist in allHeroBaseInfo: " + std::string(heroID));
    return nullptr;
}

HeroBaseInfo* HeroStaticData::GetHeroBaseInfo(std::string_view heroID) {
    // Shares the search and the error message with the const overload. The cast is allowed because
    // this object is not const.
    return const_cast<HeroBaseInfo*>(std::as_const(*this).GetHeroBaseInfo(heroID));
}

// Walks the id list rather than the map to keep document order, and builds a new vector on each
// call. GetMaxHeroCount goes through here too, so avoid calling either in a tight loop.
std::vector<std::string> HeroStaticData::GetAllHeroIds() const {
    std::vector<std::string> ids;
    for (const std::string& id : allHeroIDs_) {
        auto found = allHeroBaseInfo_.find(id);
        if (found != allHeroBaseInfo_.end() && found->second.ShowHero()) ids.push_back(id);
    }
    return ids;
}

int HeroStaticData::NextStarRequirement(const std::map<int, int>& table, std::string_view tableName,
                                        const HeroBaseInfo& hero, int stars) const {
    // Below the unlock star the step goes all the way to it. With unlock star 3 and table values
    // 10, 20 and 50 for stars 1 to 3, a hero at 0 needs 10 + 20 + 50 = 80; at 3 stars the target
    // is 4 and only that star's value counts.
    int target = stars < hero.UnlockStar() ? hero.UnlockStar() : stars + 1;
    // A target past the maximum has no cost and is no error, so 0 is returned without a message.
    if (target > ServerVarsModel::HeroMaxStars) return 0;
    int sum = 0;
    for (int star = stars + 1; star <= target; ++star) {
        auto found = table.find(star);
        // A gap in the table makes the whole answer 0 instead of a partial sum. Callers cannot
        // tell this 0 from the one at the star limit; only the log shows the difference.
        if (found == table.end()) {
            ZVDebug::LogError(ZVTool::Format("Star {0} not found for hero {1} in ", star, hero.ID()) +
                              std::string(tableName));
            return 0;
        }
        sum += found->second;
    }
    return sum;
}

int HeroStaticData::GetShardsRequirementForHero(const HeroBaseInfo& hero, int stars) const {
    // The table name is used only in the error message and ends with a period because it closes
    // that sentence.
    return NextStarRequirement(allHeroShardRequirements_, "allHeroShardRequirements.", hero, stars);
}

int HeroStaticData::GetAddStarGoldRequirements(const HeroBaseInfo& hero, int stars) const {
    return NextStarRequirement(allHeroStarGoldRequirements_, "allHeroStarGoldRequirements.", hero, stars);
}

int HeroStaticData::PlayerXpRewardForHeroStarup(const HeroBaseInfo& hero, int stars) const {
    // Looks up the given star itself, not the next one, so pass the star the reward is for.
    auto found = allHeroPlayerXpPerStar_.find(stars);
    if (found != allHeroPlayerXpPerStar_.end()) return found->second;
    ZVDebug::LogError(ZVTool::Format("Star {0} not found for hero {1} in allHeroPlayerXpPerStar.", stars, hero.ID()));
    return 0;
}

int HeroStaticData::GetXPReqToLevelUp(int level) const {
    // The cost belongs to the step out of the level: with a cap of 100, level 99 still has one and
    // level 100 gives 0.
    if (level + 1 > maxHeroLevel_) return 0;
    // Levels below 1 use the row of level 1, so a hero at level 0 gets the same requirement as one
    // at level 1.
    auto found = allHeroLevelUpInfos_.find(std::max(level, 1));
    if (found != allHeroLevelUpInfos_.end()) return found->second.ExpRequirement;
    ZVDebug::LogError(ZVTool::Format("HeroLevelUpInfo not found for level {0}", std::max(level, 1)));
    return 0;
}

int HeroStaticData::GetSoftCurrencyCostReqToLevelUp(int level) const {
    if (level + 1 > maxHeroLevel_) return 0;
    // The level is looked up as given, without the raise to 1 that GetXPReqToLevelUp makes.
    auto found = allHeroLevelUpInfos_.find(level);
    if (found != allHeroLevelUpInfos_.end()) return found->second.SoftCurrencyCost;
    ZVDebug::LogError(ZVTool::Format("HeroLevelUpInfo not found for level {0}", level));
    return 0;
}

const HeroRankInfo* HeroStaticData::GetHeroRankInfo(int rank) const {
    // The sign is tested before the cast, since a negative rank would become a huge index. Null is
    // returned without a message; the callers below log it with the hero's id.
    if (rank < 0 || size_t(rank) >= heroRankInfoList_.size()) return nullptr;
    return &heroRankInfoList_[size_t(rank)];
}

int HeroStaticData::GetAddRankGoldRequirements(std::string_view heroId, int rank) const {
    // The row of the rank to be reached holds its price, so a hero at rank 4 reads element 5. The
    // hero id serves only the error message, as costs are the same for all heroes.
    int next = rank + 1;
    if (next > ServerVarsModel::MaxRuneRank) return 0;
    if (const HeroRankInfo* info = GetHeroRankInfo(next)) return info->SoftCurrencyCost;
    ZVDebug::LogError(ZVTool::Format("Gold requirement not found for next rank {0} for hero {1}", next, heroId));
    return 0;
}

int HeroStaticData::GetAddRankHeroLevelRequirement(std::string_view heroId, int rank) const {
    int next = rank + 1;
    // Past the last rank there is nothing to require, so 0 comes back without an error, as it does
    // for the gold.
    if (next > ServerVarsModel::MaxRuneRank) return 0;
    if (const HeroRankInfo* info = GetHeroRankInfo(next)) return info->HeroLevel;
    ZVDebug::LogError(ZVTool::Format("Hero level requirement not found for next rank {0} for hero {1}", next, heroId));
    return 0;
}
