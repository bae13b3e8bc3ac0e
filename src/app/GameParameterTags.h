#pragma once
// Keys of the battle parameter dictionary, and the scene names.
//
// The battle starters write the mode keys and the common four ("StageID", "gameType",
// "heroes", "enemyBaseLevel"); the battle adds its result keys ("result", "Turn", "Stars" and
// the row counters); the simulators use the Sim keys. The gauntlet starter also writes two
// plain literals that are not constants here: "stage_effect" and "id".

#include <string_view>

struct GameParameterTags {
    // ---- scenes ----
    static constexpr std::string_view PlaySceneTag = "PlayScene";
    static constexpr std::string_view LoadingSceneTag = "LoadingScene";
    static constexpr std::string_view EmptySceneTag = "EmptyScene";

    // ---- common keys and results ----
    static constexpr std::string_view GameTypeTag = "gameType";
    static constexpr std::string_view HeroesTag = "heroes";
    static constexpr std::string_view EnemyBaseLevelTag = "enemyBaseLevel";
    static constexpr std::string_view StageRewards = "stageRewards";
    static constexpr std::string_view RegionSceneryTag = "RegionScenery";
    static constexpr std::string_view StarsTag = "Stars";
    static constexpr std::string_view AssignableSkills = "AssignableSkills";
    static constexpr std::string_view WorldNumTag = "WorldNum";
    static constexpr std::string_view LevelIDTag = "LevelID";
    static constexpr std::string_view LevelIndexTag = "LevelIndex";
    static constexpr std::string_view ChallengeIDTag = "ChallengeID";
    static constexpr std::string_view ChallengeDayTag = "ChallengeDay";
    static constexpr std::string_view UUIDTag = "UUIDTag";
    static constexpr std::string_view GameResultTag = "result";
    static constexpr std::string_view DifficultyIDTag = "DifficultyID";
    static constexpr std::string_view HpDifficultyFactorTag = "HpDifficultyFactor";
    static constexpr std::string_view AttackDifficultyFactorTag = "AttackDifficultyFactor";
    static constexpr std::string_view Turn = "Turn";
    static constexpr std::string_view MaxEnemyRow = "MaxEnemyRow";
    static constexpr std::string_view RowsSpawnedCount = "RowsSpawnedCount";
    static constexpr std::string_view RowsSpawnedMinusStartingCount = "RowsSpawnedMinusStartingCount";
    static constexpr std::string_view MaxEnemyRowMinusStartingCount = "MaxEnemyRowMinusStartingCount";
    static constexpr std::string_view IsBossWave = "IsBossWave";
    static constexpr std::string_view TotalShotsFor3Stars = "TotalShotsFor3Stars";
    static constexpr std::string_view TotalShotsFor2Stars = "TotalShotsFor2Stars";
    static constexpr std::string_view PercentCompletion = "PercentCompletion";
    static constexpr std::string_view BonusRowsSpawned = "BonusRowsSpawned";

    // ---- stage keys of the modes ----
    static constexpr std::string_view AreaIDTag = "AreaID";
    static constexpr std::string_view AreaIndexTag = "AreaIndex";
    static constexpr std::string_view DifficultyIndexTag = "DifficultyIndex";
    static constexpr std::string_view StageIDTag = "StageID";
    static constexpr std::string_view StageIndexTag = "StageIndex";
    static constexpr std::string_view DungeonIdTag = "WorldID";
    static constexpr std::string_view MainThemeTag = "MainTheme";
    static constexpr std::string_view CastleThemeTag = "CastleTheme";
    static constexpr std::string_view CoreGameSpawnMode = "CoreGameSpawnMode";
    static constexpr std::string_view DungeonDayTag = "DungeonDay";
    /// The team's mana charge at the start, in place of Player::StartingChargeAmount (a
    /// developer's battle may name one); absent in every other battle.
    static constexpr std::string_view StartingChargeTag = "StartingCharge";
    /// Every ball's durability at launch in place of its hero's (a developer's battle may name
    /// one); absent in every other battle.
    static constexpr std::string_view BallDurabilityTag = "BallDurability";

    // ---- simulators ----
    static constexpr std::string_view SimMode = "SimMode";
    static constexpr std::string_view SimIterations = "SimIterations";
    static constexpr std::string_view SimPositions = "SimPositions";
    static constexpr std::string_view SimAngles = "SimAngles";
    static constexpr std::string_view SimBallCount = "SimBallCount";
    static constexpr std::string_view SimBallDamage = "SimBallDamage";
    static constexpr std::string_view SimBallDurability = "SimBallDurability";
    static constexpr std::string_view SimSpeed = "SimTimeScale";
    static constexpr std::string_view SimFileName = "SimFileName";

    // ---- events and gold ----
    static constexpr std::string_view EventID = "EventID";
    static constexpr std::string_view ChapterIndex = "ChapterIndex";
    static constexpr std::string_view ChapterID = "ChapterID";
    static constexpr std::string_view StageInfo = "StageInfo";
    static constexpr std::string_view ChapterInfo = "ChapterInfo";
    static constexpr std::string_view GoldRewardForStage = "GoldRewardForStage";
};
