#pragma once
// The static data of every hero kind and the hero-wide progression tables, read once from
// the built-in documents when the hero model is created and unchanged afterwards:
//   "Heroes"                   hero id -> HeroBaseInfo (with the two assignable-skill holders)
//   "ShardRequirement"         star -> shards to reach it
//   "StarSoftCurrencyCost"     star -> gold to reach it
//   "PlayerExperiencePerStar"  star -> player xp granted for a hero at that star
//   "HeroLevelUpInfo"          the levels that exist; xp and gold per level come from the
//                              formulas (the document's values are not read)
//   "RankInfo"                 per rank (array index): hero level, gold, HP and damage factors
//
// HeroModel owns one instance and answers the static lookups through it. Each reader takes
// the document's text so that a defect in one document is reported, with the document named,
// as a failed result; the Load functions fetch the built-in documents in the order the
// model's creation reads them.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "src/model/HeroBaseInfo.h"

/// Experience and gold to level a hero up from `Level`.
struct HeroLevelUpInfo {
    int Level = 0;
    int ExpRequirement = 0;
    int SoftCurrencyCost = 0;
};

/// One rank: the hero level needed to reach it, its gold cost and its stat factors.
struct HeroRankInfo {
    int Rank = 0;
    int HeroLevel = 0;
    int SoftCurrencyCost = 0;
    float HpBonus = 1;
    float DmgBonus = 1;
};

class HeroStaticData {
public:
    static constexpr std::string_view HeroesDocument = "Heroes";
    static constexpr std::string_view ShardRequirementDocument = "ShardRequirement";
    static constexpr std::string_view StarSoftCurrencyCostDocument = "StarSoftCurrencyCost";
    static constexpr std::string_view PlayerExperiencePerStarDocument = "PlayerExperiencePerStar";
    static constexpr std::string_view HeroLevelUpInfoDocument = "HeroLevelUpInfo";
    static constexpr std::string_view HeroRankInfoJSONFilename = "RankInfo.json";
    /// The "Heroes" entries that hold the assignable skill pools rather than heroes.
    static constexpr std::string_view assignableActiveSkillsHolder = "AssignableActiveSkillsHolder";
    static constexpr std::string_view assignablePassiveSkillsHolder = "AssignablePassiveSkillsHolder";

    /// A per-level requirement of the formulas (FormulasModel::GetHeroXpRequirement and
    /// GetHeroGoldRequirement).
    using LevelRequirement = int (*)(int level);

    /// Reads "ShardRequirement", "HeroLevelUpInfo", "StarSoftCurrencyCost" and
    /// "PlayerExperiencePerStar", in that order; stops at the first failure.
    engine::Result<void> LoadProgressionTables(LevelRequirement xpRequirement, LevelRequirement goldRequirement);
    /// Reads "Heroes", then "RankInfo"; stops at the first failure.
    engine::Result<void> LoadHeroes();

    // Readers of one document's text. Each fails, naming the document, on text that is not
    // the document's JSON form (a missing document reads as empty text) or on a key that is
    // no integer; they replace the table they fill.
    engine::Result<void> ParseHeroShardRequirement(std::string_view text);
    engine::Result<void> ParseHeroStarGold(std::string_view text);
    engine::Result<void> ParsePlayerXpPerStar(std::string_view text);
    /// Every key is a level; MaxHeroLevel becomes the largest, lowered to the tunable
    /// MaxHeroLevel. Calls both requirements once per level.
    engine::Result<void> ParseHeroLevelUpInfo(std::string_view text, LevelRequirement xpRequirement,
                                              LevelRequirement goldRequirement);
    /// Every entry becomes a HeroBaseInfo in document order (HeroBaseInfo::FromDocument).
    engine::Result<void> ParseHeroesBaseInfo(std::string_view text);
    engine::Result<void> ParseHeroRankInfo(std::string_view text);

    const std::map<std::string, HeroBaseInfo, std::less<>>& AllHeroBaseInfo() const { return allHeroBaseInfo_; }
    /// Every hero id of "Heroes" in document order, hidden ones and the holders included.
    const std::vector<std::string>& AllHeroIDs() const { return allHeroIDs_; }
    const std::map<int, int>& AllHeroShardRequirements() const { return allHeroShardRequirements_; }
    const std::map<int, int>& AllHeroStarGoldRequirements() const { return allHeroStarGoldRequirements_; }
    const std::map<int, int>& AllHeroPlayerXpPerStar() const { return allHeroPlayerXpPerStar_; }
    const std::map<int, HeroLevelUpInfo>& AllHeroLevelUpInfos() const { return allHeroLevelUpInfos_; }
    const std::vector<HeroRankInfo>& HeroRankInfoList() const { return heroRankInfoList_; }
    /// The highest hero level the data allows; 0 until "HeroLevelUpInfo" is read.
    int MaxHeroLevel() const { return maxHeroLevel_; }

    /// The hero's record; null with the error "HeroID does not exist in allHeroBaseInfo: <id>".
    const HeroBaseInfo* GetHeroBaseInfo(std::string_view heroID) const;
    HeroBaseInfo* GetHeroBaseInfo(std::string_view heroID);
    /// The ids of AllHeroIDs whose record shows in the hero lists (ShowHero), in order.
    std::vector<std::string> GetAllHeroIds() const;
    int GetMaxHeroCount() const { return int(GetAllHeroIds().size()); }

    /// Shards for the hero's next star from `stars`: every star up to the unlock star at once
    /// for a hero not owned yet, one star otherwise; 0 beyond the tunable HeroMaxStars, and 0
    /// with an error naming the star when the table lacks one.
    int GetShardsRequirementForHero(const HeroBaseInfo& hero, int stars) const;
    /// Gold for the same step.
    int GetAddStarGoldRequirements(const HeroBaseInfo& hero, int stars) const;
    /// Player xp for a hero at `stars`; 0 with an error when the table lacks the star.
    int PlayerXpRewardForHeroStarup(const HeroBaseInfo& hero, int stars) const;

    /// Xp from `level` to `level` + 1 (a level below 1 counts as 1); 0 at and above the cap.
    int GetXPReqToLevelUp(int level) const;
    /// Gold from `level` to `level` + 1; 0 at and above the cap.
    int GetSoftCurrencyCostReqToLevelUp(int level) const;

    /// The rank's entry by position; null for a negative rank or one past the table.
    const HeroRankInfo* GetHeroRankInfo(int rank) const;
    /// Gold and hero level of rank `rank` + 1 for a hero at `rank`; 0 beyond the tunable
    /// MaxRuneRank, and 0 with an error when the table lacks that rank.
    int GetAddRankGoldRequirements(std::string_view heroId, int rank) const;
    int GetAddRankHeroLevelRequirement(std::string_view heroId, int rank) const;

private:
    /// The sum of `table` over the stars of the next step (algorithm shared by shards and gold).
    int NextStarRequirement(const std::map<int, int>& table, std::string_view tableName, const HeroBaseInfo& hero,
                            int stars) const;

    std::map<std::string, HeroBaseInfo, std::less<>> allHeroBaseInfo_;
    std::vector<std::string> allHeroIDs_;
    std::map<int, int> allHeroShardRequirements_;
    std::map<int, int> allHeroStarGoldRequirements_;
    std::map<int, int> allHeroPlayerXpPerStar_;
    std::map<int, HeroLevelUpInfo> allHeroLevelUpInfos_;
    int maxHeroLevel_ = 0;
    std::vector<HeroRankInfo> heroRankInfoList_;
};
