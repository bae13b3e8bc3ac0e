#pragma once
// The dungeons (towers in the menus): ladders of stages, each open on the weekdays of
// "DungeonSchedule" and played with a number of attempts a day. The model owns everything
// about them but the drawing: the design of "DungeonsClient", today's schedule, each dungeon's
// progress (stages completed, attempts left today), the paid attempt resets, the unlock at a
// player level, the last dungeon the tower menu showed, names, day texts and colours, the
// completion of a stage after a battle and the hero-tag bonus. The battle button, the alerts
// and the way to the tower menu are the feature's (src/features/campaign/DungeonActions); the
// enemy HP effect is the battle's (src/battle/effects/DungeonHpMultEffect).
//
// A played dungeon battle's start and end, the paid reset and the auto-battle are the server's:
// a won battle's progress is taken from the end's reply (ApplyStageResult). The dungeon day runs from one daily reset to the next (0 Monday .. 6 Sunday),
// not from midnight. Progress is kept in document order of the progress map, as the sync and
// the reset walk it; ladders never change after the documents are read, so a stage record
// handed out stays valid while the model lives (rows keep copies all the same). A start reads
// only each ladder's id and size from the document's text: the stage records are built from
// it when a stage or the reward search is first asked for.
//
// An attempt belongs to the dungeon day on which its battle began: a completion whose battle
// began before the daily reset moved the day on costs nothing of the new day's attempts.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/foundation/ISavable.h"
#include "src/model/DungeonStageInfo.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/Singleton.h"
#include "src/model/ItemType.h"
#include "src/rules/DungeonSyncTags.h"

class HeroData;

/// One dungeon on one weekday.
struct DungeonScheduleInfo {
    std::string HeroTag;
    int DailyAttempts = 1;
};

/// One dungeon's progress: stages 0 .. StagesCompleted - 1 are done.
struct DungeonProgressItem {
    std::string DungeonId;
    int StagesCompleted = 0;
    int AttemptsAvailable = 0;

    void ProgressDungeon() { ++StagesCompleted; }
};

class DungeonModel : public MonoSingleton<DungeonModel>, public ISavableGame {
public:
    /// The document and save keys.
    struct DungeonParsingTags {
        static constexpr std::string_view DUNGEON_STAGES_INFODOC = "DungeonsClient";
        static constexpr std::string_view DUNGEON_SCHEDULE_INFODOC = "DungeonSchedule";
        static constexpr std::string_view STAGE_ID = "StageID";
        static constexpr std::string_view BONUS_MULTIPLIER = "BonusMultiplier";
        static constexpr std::string_view HERO_REQUIREMENT = "HeroRequirement";
        static constexpr std::string_view MAIN_THEME = "MainTheme";
        static constexpr std::string_view CASTLE_THEME = "CastleTheme";
        static constexpr std::string_view REWARDS = "FirstTimeRewards";
        static constexpr std::string_view FARM_REWARDS = "Rewards";
        static constexpr std::string_view HERO_TAG = "HeroTag";
        static constexpr std::string_view DAILY_ATTEMPTS = "DailyAttempts";
        static constexpr std::string_view DUNGEON_PROGRESSION = DungeonSyncTags::Progression;
        static constexpr std::string_view COMPLETED_STAGES = DungeonSyncTags::CompletedStages;
        static constexpr std::string_view ATTEMPTS_AVAILABLE = DungeonSyncTags::AttemptsAvailable;
        static constexpr std::string_view ATTEMPT_RESETS_AVAILABLE = DungeonSyncTags::AttemptResetsAvailable;
        static constexpr std::string_view LAST_SELECTED_DUNGEON = "LastSelectedDungeon";
        static constexpr std::string_view NEXT_RESET_TIME = "NextResetTime";
        static constexpr std::string_view DUNGEON_PROGRESS = "dungeonProgress";
    };
    static constexpr std::string_view HERO_TAG_NONE = "None";
    static constexpr int DUNGEON_STAGE_DISPLAY_LIMIT = 100;
    static constexpr int PLAYABLE_PAST_DUNGEON_STAGES = 100;
    static constexpr std::string_view HP_MULT_KEY = "EFFECT_DESC_HPMult";

    /// After a completion, for each dungeon a paid reset changed, for every one at the reset.
    engine::Event<const DungeonProgressItem&> DungeonProgressChanged;
    /// A completion moved the dungeon on; true when the stage was not the ladder's last.
    engine::Event<const std::string&, bool> DungeonProgressed;
    /// Once, at the level-up that reaches the unlock level.
    engine::Event<> DungeonsUnlocked;
    engine::Event<> LastSelectedDungeonChanged;

    // ---- state ----
    int AttemptResetsAvailable = 0;
    /// 0 Monday .. 6 Sunday, changing at the daily reset hour.
    int CurrentDungeonDay = 0;
    bool AreDungeonsUnlocked = false;
    const std::string& LastSelectedDungeon() const { return lastSelectedDungeon_; }
    DateTimeOffset NextResetTime = DateTimeOffset::MinValue();

    // ---- names, days and colours ----
    static std::string GetLocalizedDungeonName(std::string_view dungeonId);
    /// "<dungeon name> - <StageIndex + 1>".
    static std::string GetLocalizedStageName(const DungeonStageInfo& stage);
    /// The coloured, comma-joined names of the dungeon's days; "None" (localized) when never.
    std::string GetAvailableDungeonDaysText(std::string_view dungeonId) const;
    std::string GetDungeonNoAttemptsText(std::string_view dungeonId) const;
    static engine::Color GetDungeonForegroundColourFromId(std::string_view dungeonId);
    static engine::Color GetDungeonBackgroundColourFromId(std::string_view dungeonId);
    static std::string GetDungeonColourNameFromId(std::string_view dungeonId);
    static std::string GetDungeonColourTagFromId(std::string_view dungeonId);

    // ---- schedule and progress ----
    /// The dungeon ids of "DungeonsClient", in document order.
    std::vector<std::string> DungeonIds() const;
    /// Unlocked, and the dungeon is scheduled today.
    bool IsDungeonOpen(std::string_view dungeonId) const;
    const std::map<std::string, DungeonScheduleInfo, std::less<>>* GetDungeonScheduleItemForToday() const;
    const DungeonScheduleInfo* GetDungeonScheduleInfoForToday(std::string_view dungeonId) const;
    const DungeonProgressItem* GetDungeonProgress(std::string_view dungeonId) const;
    /// Every dungeon's progress record, in the order the save or sync gave them.
    const std::vector<DungeonProgressItem>& AllDungeonProgress() const { return dungeonProgress_; }
    int GetRemainingAttemptsInDungeon(std::string_view dungeonId) const;
    int GetStagesCompletedInDungeon(std::string_view dungeonId) const;
    int GetTotalStagesCompleted() const;
    int GetTotalAttemptsRemaining() const;
    /// Attempts left in the dungeons whose ladders are not finished.
    int GetIncompleteDungeonTotalAttemptsRemaining() const;
    bool HasCompletedAnyDungeonStage() const;

    // ---- stages ----
    /// The ladder the tower menu shows: the next stage (the last when all are done) and the
    /// completed ones below it, top first, at most `displayCap`. O(displayCap).
    std::vector<DungeonStageInfo> GetDungeonStages(std::string_view dungeonId, int displayCap) const;
    const DungeonStageInfo* GetDungeonStageInfo(std::string_view dungeonId, int stageIndex, bool showError) const;
    bool IsValidStageIndex(std::string_view dungeonId, int stageIndex, bool showError) const;
    /// Attempts are left, or the stage is completed: its battle button acts.
    bool GetDungeonStageActive(const DungeonStageInfo& stage) const;
    bool IsStageComplete(const DungeonStageInfo& stage) const;
    /// A battle of the stage may start now: open, and attempts left or a completed stage
    /// within PLAYABLE_PAST_DUNGEON_STAGES of the next one.
    bool IsStagePlayable(const DungeonStageInfo* stage) const;
    /// Today's schedule has the dungeon and the hero carries its hero tag.
    bool IsHeroBonusMultiplierActive(std::string_view dungeonId, const HeroData& hero) const;
    /// The playable stages giving the item (farm or first-time rewards), most dungeon
    /// tokens first, document order among equals.
    std::vector<DungeonStageInfo> GetAllPlayableDungeonStageInfoWithReward(ItemType itemType, std::string_view itemId,
                                                                           bool isFarmedRewards) const;
    /// The open dungeon with the fewest completed stages (at least `minProgression`), ties
    /// to the most attempts left, then to the earlier progress entry.
    std::optional<std::string> GetLeastProgressedOpenDungeon(int minProgression) const;
    std::optional<DungeonStageInfo> GetLeastProgressedOpenDungeonNextStage() const;
    std::optional<DungeonStageInfo> GetLeastProgressedOpenDungeonAutoBattleStage() const;

    // ---- commands ----
    /// Stores the id when it differs; raises LastSelectedDungeonChanged once the game has loaded.
    void SetLastSelectedDungeon(std::string_view dungeonId);
    /// Records `completions` won battles of the stage: the next stage and those above it
    /// cost one attempt each, a completed one nothing; the next stage moves the dungeon on.
    /// `battleDay` is the dungeon day the battles began on: a day the reset has replaced
    /// paid with its own attempts, so the completion costs none of today's. Refused
    /// (logged, nothing changes) for an unknown stage or too few attempts.
    void CompleteDungeonStage(std::string_view dungeonId, int stageIndex, int completions, int battleDay);
    /// CompleteDungeonStage for battles begun today.
    void CompleteDungeonStage(std::string_view dungeonId, int stageIndex, int completions) {
        CompleteDungeonStage(dungeonId, stageIndex, completions, CurrentDungeonDay);
    }
    /// A paid reset the server accepted: one reset less, every dungeon open today refilled.
    void ResetDungeonAttempts();
    /// A won battle of the stage as the server's reply records it: the dungeon takes its record
    /// of the reply's "dungeon_progression" (its stages completed and attempts left), raising
    /// DungeonProgressed when that completes the stage and then DungeonProgressChanged. A reply
    /// without the dungeon's record (a replay, which changes nothing) leaves it as it is.
    void ApplyStageResult(std::string_view dungeonId, int stageIndex, const engine::Dictionary& reply);

    // ---- ISavableGame ----
    void Sync(const engine::Dictionary& serverData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "DungeonModel"; }

    /// Reads both documents again, as at creation (tests hand in fixtures this way).
    void ReadDocuments();
    /// Brings the day and the progress up to now, as after the saves are read.
    void SaveLoadedHandler();
    /// The daily reset: the new dungeon day's attempts and resets.
    void DailyResetHandler();

protected:
    void Awake() override;

private:
    using Ladder = std::vector<DungeonStageInfo>;
    /// What a start reads of a dungeon: its id, its ladder's text (a view into `laddersText_`)
    /// and the ladder's size.
    struct LadderOutline {
        std::string dungeonId;
        std::string_view stagesText;
        int stageCount = 0;
    };
    /// The ladders' stage records and the reward index over them.
    struct Stages {
        /// Ladders in document order, as the outlines.
        std::vector<Ladder> ladders;
        /// Reward key -> (dungeon, stage index) of the stages giving it, document order.
        std::map<std::string, std::vector<std::pair<std::string, int>>, std::less<>> withReward;
        std::map<std::string, std::vector<std::pair<std::string, int>>, std::less<>> withFarmReward;
    };
    using DaySchedule = std::map<std::string, DungeonScheduleInfo, std::less<>>;

    static int DungeonDayNow();
    void InitDungeonProgress();
    void BuildDayTexts();
    void LevelUpHandler(int newLevel);
    const Ladder* LadderOf(std::string_view dungeonId) const;
    /// The stage records, built from the kept text on the first call.
    const Stages& Stored() const;
    DungeonProgressItem* ProgressOf(std::string_view dungeonId);
    const DungeonProgressItem* ProgressOf(std::string_view dungeonId) const;

    std::map<int, DaySchedule> dungeonSchedule_;
    /// Ladders in document order.
    std::vector<LadderOutline> ladders_;
    /// "DungeonsClient", whose text the outlines view.
    std::string laddersText_;
    // Filled on first use (see Stored): reading the built-in document is not a change a caller sees.
    mutable std::optional<Stages> stages_;
    /// Progress in map order (first insertion first).
    std::vector<DungeonProgressItem> dungeonProgress_;
    std::map<std::string, std::set<int>, std::less<>> dungeonDayMapping_;
    std::map<std::string, std::string, std::less<>> dungeonDayMappingText_;
    std::string lastSelectedDungeon_;

    engine::Subscription saveLoaded_;
    engine::Subscription dailyReset_;
    engine::Subscription levelUp_;
};
