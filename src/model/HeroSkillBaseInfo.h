#pragma once
// The static record of one hero skill (leader, active or passive), one per entry of the
// "Skills" document: its type, its unlock conditions and, per skill level, the level's unlock
// requirements and tuning parameters. The battle's skill components read the parameters of a
// level, or the parameters added up over all levels so far (the cumulative parameters, built
// on first use and cached); the hero screens read requirements and texts.
//
// Levels above the tunable MaxHeroSkillLevel exist in the data but not for the game: they are
// left out of the ordered levels, the maximum and the cumulative parameters.
//
// A record read from its document's text (FromCheckedText) keeps its document, viewing its "LevelData" there,
// and reads the levels when they are first asked for: a start links every hero's skills and
// saves their identity, but shows no level. Reading is not a change a caller sees, except that
// the defects of a level are logged then.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/model/AggregateType.h"
#include "src/model/CampaignStageKey.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(HeroSkillType, int, None = 0, Leader = 1, Active = 2, Passive = 3)

/// Parameter name -> how its values of several levels combine ("SkillParamInfo").
using SkillParamAggregateTypes = std::map<std::string, AggregateType, std::less<>>;

/// What one skill level asks for before it can be reached.
struct HeroSkillUnlockRequirements {
    /// Hero rank needed; -1 (every rank meets it) when the document gives none.
    int Rank = -1;
    int HeroLevelReq = 1;
    /// Scroll id -> count.
    std::map<std::string, int> ScrollCost;
    /// Gold.
    int SoftCurrencyCost = 0;

    /// The requirements of an "UnlockReq" object ("Rank", "HeroLevelReq", "SoftCurrency",
    /// "ScrollCost" with counts read through their text); a "ScrollCost" that is not an
    /// object gives no scroll cost.
    static HeroSkillUnlockRequirements FromDocument(const engine::Dictionary& unlockReq);
    /// "Rank {0}, HeroLevelReq {1}, ScrollCost {2}, SoftCurrencyCost {3}".
    std::string ToString() const;
};

/// One level of a skill: its requirements (none when the level gives none) and parameters.
struct HeroSkillLevelInfo {
    std::optional<HeroSkillUnlockRequirements> UnlockRequirements;
    /// The tuning values of this level, as the JSON reader gives them.
    engine::Dictionary Parameters;

    /// "UnlockRequirements {0}, Parameters {1}".
    std::string ToString() const;
};

class HeroSkillBaseInfo {
public:
    /// Keys of a "Skills" entry.
    struct Tags {
        static constexpr std::string_view SkillID = "SkillID";
        static constexpr std::string_view Type = "Type";
        static constexpr std::string_view LevelData = "LevelData";
        static constexpr std::string_view PlayerLevel = "PlayerLevel";
        static constexpr std::string_view UnlockStage = "UnlockStage";
        static constexpr std::string_view AreaIndex = "AreaIndex";
        static constexpr std::string_view DifficultyIndex = "DifficultyIndex";
        static constexpr std::string_view StageIndex = "StageIndex";
    };

    /// A record without levels, as a saved skill carries it.
    HeroSkillBaseInfo(std::string skillID, std::string serverSkillID, int playerLevel,
                      std::optional<CampaignStageKey> unlockStage, HeroSkillType type);

    /// The "UnlockStage" object of `holder` ("AreaIndex", "DifficultyIndex", "StageIndex",
    /// each 0 when absent); nothing when `holder` has no such object.
    static std::optional<CampaignStageKey> ReadUnlockStage(const engine::Dictionary& holder);
    /// The same key as an "UnlockStage" value; null for none.
    static engine::Value UnlockStageValue(const std::optional<CampaignStageKey>& stage);

    /// The record of the "Skills" entry `serverSkillID`. Defects of the entry are logged
    /// ("There is no LevelData key called LevelData!", "LevelData is not a Dictionary!",
    /// "There is no UnlockRequirements called UnlockReq", "There is no Params called Params")
    /// and leave the skill or level with fewer data. Parameters combine across levels by
    /// `aggregateTypes` (Add for names it lacks).
    static std::shared_ptr<HeroSkillBaseInfo> FromDocument(
        std::string_view serverSkillID, const engine::Dictionary& entry,
        std::shared_ptr<const SkillParamAggregateTypes> aggregateTypes);
    /// The same record from the entry's text, which must be a JSON object of a document
    /// Value::MembersOfJson accepted (not checked again) and a view into `document`. Everything
    /// but the levels is read now, with the defects of "LevelData" itself; the levels when
    /// first asked for, the record keeping `document` (not a copy of its "LevelData") until
    /// then. O(entry).
    static std::shared_ptr<HeroSkillBaseInfo> FromCheckedText(
        std::string_view serverSkillID, std::string_view entry, std::shared_ptr<const std::string> document,
        std::shared_ptr<const SkillParamAggregateTypes> aggregateTypes);

    /// The skill's id, also the class name of its battle component (e.g. PassiveSkillThorn).
    const std::string& SkillID() const { return skillID_; }
    /// The entry's key in "Skills": the id heroes, the server and the save use.
    const std::string& ServerSkillID() const { return serverSkillID_; }
    int PlayerLevel() const { return playerLevel_; }
    const std::optional<CampaignStageKey>& UnlockStage() const { return unlockStage_; }
    HeroSkillType GetHeroSkillType() const { return heroSkillType_; }
    const std::map<int, HeroSkillLevelInfo>& AllSkillLevelInfo() const { return Levels(); }

    /// The level's information, or null.
    const HeroSkillLevelInfo* GetHeroSkillLevelInfo(int level) const;
    /// The level's own parameters; an empty dictionary for a level without data.
    const engine::Dictionary& GetLevelParameters(int level) const;
    /// The parameters added up from the first level to `level` (held at the highest level);
    /// empty for a level of 0 or less, and empty with the error "No skill data available for
    /// HeroSkillID {0}, level {1}" for a level the data skips. The cached dictionary itself.
    const engine::Dictionary& GetCumulativeParameters(int level) const;
    /// The highest level, lowered to the tunable MaxHeroSkillLevel; 0 for a skill without levels.
    int GetMaxLevel() const;
    /// The level numbers not above MaxHeroSkillLevel, ascending.
    std::vector<int> GetOrderedLevels() const;
    /// `val1` and `val2` combined by the aggregate type of `key`, as a float: product, larger,
    /// smaller or (Add, also for unlisted names) sum. A value that is no number is logged
    /// and the later value `val2` is kept.
    engine::Value CombineParams(std::string_view key, const engine::Value& val1, const engine::Value& val2) const;

    /// "HeroSkillID {0}, HeroSkillType {1}, LevelSkillDataDict {2}".
    std::string ToString() const;

private:
    /// The record of the entry's fields other than "LevelData", without levels.
    static std::shared_ptr<HeroSkillBaseInfo> WithIdentityOf(
        std::string_view serverSkillID, const engine::Dictionary& fields,
        std::shared_ptr<const SkillParamAggregateTypes> aggregateTypes);
    /// The levels, read from the kept "LevelData" text first when there is one.
    const std::map<int, HeroSkillLevelInfo>& Levels() const;
    /// Adds the levels of a "LevelData" object, logging and skipping those that are defective.
    void ReadLevels(const engine::Dictionary& levelData) const;
    void SetupCumulativeSkillLevelParamDict() const;

    std::string skillID_;
    std::string serverSkillID_;
    int playerLevel_ = 1;
    std::optional<CampaignStageKey> unlockStage_;
    HeroSkillType heroSkillType_ = HeroSkillType::None;
    // Filled from unreadLevelData_ on first use (see Levels); empty when read. The text views
    // levelDataOwner_, which is released once it is read.
    mutable std::map<int, HeroSkillLevelInfo> allSkillLevelInfo_;
    mutable std::string_view unreadLevelData_;
    mutable std::shared_ptr<const std::string> levelDataOwner_;
    std::shared_ptr<const SkillParamAggregateTypes> aggregateTypes_;
    mutable std::optional<std::map<int, engine::Dictionary>> cumulativeSkillLevelParamDict_;
};

/// The empty parameter dictionary that lookups of missing skills and levels answer.
const engine::Dictionary& EmptySkillParameters();

/// The aggregate type of a skill parameter: its row in `types`, Add for a name without one.
AggregateType SkillParamAggregateType(const SkillParamAggregateTypes* types, std::string_view skillParam);
