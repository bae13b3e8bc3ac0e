#pragma once
// The main campaign: its layout (areas, one stage list per difficulty, read once from the
// design document "MainCampaignClient") and the player's progress on it (unlocks, best stars,
// daily play counters, the area and difficulty the world map shows).
//
// Progress changes only through this model. A stage becomes unlocked through UnlockStage (a
// win of its predecessor, a server sync) and is never locked again except when a save or a
// sync replaces the records. Areas from ServerVarsModel::MaxAreaIndex on do not exist for any
// lookup, unlock or count. Two events tell the rest of the game: OnStageUnlock after a stage
// became unlocked, OnStarsUpdated after a battle's stars were recorded (before the unlocks
// that follow from them).
//
// The layout is fixed once read: the stage records live in `areas_`, which never changes
// shape afterwards, so the flat stage list and the reward indexes point into it.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/GameType.h"
#include "src/foundation/ISavable.h"
#include "src/model/CampaignStageInfo.h"
#include "src/model/CampaignStageKey.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ServerResponse.h"
#include "src/rules/CampaignSync.h"

class MainCampaignModel : public MonoSingleton<MainCampaignModel>, public ISavableGame {
public:
    static constexpr std::string_view DocumentName = "MainCampaignClient";

    /// The keys of the layout document.
    struct ParserTags {
        static constexpr std::string_view AreaID = "AreaID";
        static constexpr std::string_view HeroicUnlockStarReq = "HeroicUnlockStarReq";
        static constexpr std::string_view Difficulties = "Difficulties";
        static constexpr std::string_view StageID = "StageID";
        static constexpr std::string_view UnlockNextArea = "UnlockNextArea";
        static constexpr std::string_view UnlockNextStage = "UnlockNextStage";
        static constexpr std::string_view UnlockPreviousAreaStage = "UnlockPreviousAreaStage";
        static constexpr std::string_view IsBossStage = "IsBossStage";
        static constexpr std::string_view MainTheme = "MainTheme";
        static constexpr std::string_view CastleTheme = "CastleTheme";
        static constexpr std::string_view BaseLevel = "BaseLevel";
        static constexpr std::string_view Stars3Offset = "Stars3Offset";
        static constexpr std::string_view Stars2Offset = "Stars2Offset";
        static constexpr std::string_view Energy = "Energy";
        static constexpr std::string_view EnemyIcon = "EnemyIcon";
        static constexpr std::string_view FirstTimeRewards = "FirstTimeRewards";
        static constexpr std::string_view Rewards = "Rewards";
        static constexpr std::string_view Milestone = "Milestone";
    };
    /// The keys of the model's save section.
    struct SaveTags {
        static constexpr std::string_view CampaignStageData = "CampaignStageData";
        static constexpr std::string_view LastSelectedAreaIndex = "LastSelectedAreaIndex";
        static constexpr std::string_view LastSelectedDifficultyIndex = "LastSelectedDifficultyIndex";
    };
    /// The keys of the server's "sync_data" and battle replies.
    using SyncTags = CampaignSyncTags;

    /// Raised after a stage became unlocked, with its key.
    engine::Event<const CampaignStageKey&> OnStageUnlock;
    /// Raised after a battle's stars were recorded.
    engine::Event<> OnStarsUpdated;

    /// The area and difficulty the world map shows; saved.
    int SelectedAreaIndex = 0;
    int SelectedDifficultyIndex = 0;

    /// Reads "MainCampaignClient" and unlocks the first Normal stage.
    MainCampaignModel();

    // ---- layout ----

    /// Replaces the layout with the areas of a "MainCampaignClient" text; a text that is no
    /// JSON array logs an error and leaves no area. Then unlocks the first Normal stage.
    void ReadDocument(std::string_view text);
    /// Replaces the layout with `areas` (in area order): every area, difficulty and stage gets
    /// the index and key of its position, and the flat list is rebuilt; the reward indexes
    /// are built again on their first query. Progress records are kept as given. O(stages).
    void SetAreas(std::vector<AreaInfo> areas);

    // ---- selection ----

    void SetLastSelectedAreaIndex(int currentAreaIndex) { SelectedAreaIndex = currentAreaIndex; }
    void SetLastSelectedDifficulty(int currentDifficulty) { SelectedDifficultyIndex = currentDifficulty; }
    /// Selects the key's area and difficulty.
    void SetLastSelectedStage(const CampaignStageKey& stageKey);

    // ---- layout lookups (null, or 0 for a count, outside the layout) ----

    /// Every area of the layout, those from MaxAreaIndex on included.
    std::span<const AreaInfo> GetAllAreas() const { return areas_; }
    /// Every stage in campaign order: area, then difficulty, then stage.
    std::span<CampaignStageInfo* const> GetAllCampaignStages() const { return allStageInfos_; }
    /// The area; null when the index is negative, past the layout or from MaxAreaIndex on.
    const AreaInfo* GetAreaInfo(int areaIndex) const;
    const AreaInfo* GetAreaInfo(const CampaignStageKey& stageKey) const { return GetAreaInfo(stageKey.AreaIndex); }
    const DifficultyInfo* GetDifficultyInfo(int areaIndex, int difficultyIndex) const;
    const DifficultyInfo* GetDifficultyInfo(const CampaignStageKey& stageKey) const {
        return GetDifficultyInfo(stageKey.AreaIndex, stageKey.DifficultyIndex);
    }
    CampaignStageInfo* GetStageInfo(int areaIndex, int difficultyIndex, int stageIndex);
    const CampaignStageInfo* GetStageInfo(int areaIndex, int difficultyIndex, int stageIndex) const;
    CampaignStageInfo* GetStageInfo(const CampaignStageKey& stageKey) {
        return GetStageInfo(stageKey.AreaIndex, stageKey.DifficultyIndex, stageKey.StageIndex);
    }
    const CampaignStageInfo* GetStageInfo(const CampaignStageKey& stageKey) const {
        return GetStageInfo(stageKey.AreaIndex, stageKey.DifficultyIndex, stageKey.StageIndex);
    }
    /// The stage's current progress record; read it again after a load or a sync.
    const CampaignStageData* GetStageData(int areaIndex, int difficultyIndex, int stageIndex) const;
    const CampaignStageData* GetStageData(const CampaignStageKey& stageKey) const {
        return GetStageData(stageKey.AreaIndex, stageKey.DifficultyIndex, stageKey.StageIndex);
    }
    int GetStageCount(int areaIndex, int difficultyIndex) const;
    /// True when the key's list has stages and the key is at or past its last one.
    bool IsLastStage(const CampaignStageKey& stageKey) const;
    /// The stages of the selected area and difficulty; empty when that list does not exist.
    std::vector<CampaignStageInfo*> GetStages();
    /// The stages of one list; empty when it does not exist.
    std::vector<CampaignStageInfo*> GetStages(int areaIndex, DifficultyType difficultyType);
    /// The number of stages minus 1; -1 when the list does not exist.
    int GetFinalStageIndex(int areaIndex, int difficultyIndex) const;

    // ---- progress queries ----

    bool IsStageUnlocked(int areaIndex, int difficultyIndex, int stageIndex) const;
    bool IsStageUnlocked(const CampaignStageKey& stageKey) const {
        return IsStageUnlocked(stageKey.AreaIndex, stageKey.DifficultyIndex, stageKey.StageIndex);
    }
    /// The last unlocked stage of the difficulty in campaign order; null when none, or the
    /// record of (0, difficulty, 0) with `shouldDefaultToFirstStage`. O(stages).
    const CampaignStageData* GetLastStageUnlocked(DifficultyType difficultyType, bool shouldDefaultToFirstStage) const;
    /// The same within one area; the default is still (0, difficulty, 0).
    const CampaignStageData* GetLastStageUnlocked(DifficultyType difficultyType, int areaIndex,
                                                  bool shouldDefaultToFirstStage) const;
    /// The last completed stage of the difficulty in campaign order, or null. O(stages).
    const CampaignStageData* GetLastStageCompleted(DifficultyType difficultyType) const;
    /// The last completed stage of one list, or null.
    const CampaignStageData* GetLastStageCompletedInArea(int areaIndex, int difficultyIndex) const;
    const CampaignStageData* GetLastStageCompletedInArea(const CampaignStageKey& stageKey) const {
        return GetLastStageCompletedInArea(stageKey.AreaIndex, stageKey.DifficultyIndex);
    }
    /// The completed stages of one list; 0 when it does not exist.
    int GetStagesCompletedInArea(int areaIndex, int difficultyIndex) const;
    /// The stars of one list; 0 when it does not exist.
    int GetStarsReceived(int areaIndex, int difficultyIndex) const;
    /// Stages x MaxStarsPerStage of one list; 0 when it does not exist.
    int GetMaxStars(int areaIndex, int difficultyIndex) const;
    /// The stars of every list of every existing area: the player's score. O(stages).
    int GetTotalStarsReceivedInMainCampaign() const;
    /// The most stars every list of every existing area can give. O(areas).
    int GetTotalMaxStarsInMainCampaign() const;
    /// The boss stage ahead of the stage: the stage itself at the end of its list or before
    /// a locked successor (from stage 1 on), else the next boss stage, else the last stage.
    const CampaignStageInfo* GetNextBossStage(int areaIndex, int difficultyIndex, int stageIndex) const;
    const CampaignStageInfo* GetNextBossStage(const CampaignStageKey& stageKey) const {
        return GetNextBossStage(stageKey.AreaIndex, stageKey.DifficultyIndex, stageKey.StageIndex);
    }
    /// From the last completed stage of the list; null when none is completed.
    const CampaignStageInfo* GetNextBossStage(int areaIndex, int difficultyIndex) const;
    /// The last completed boss stage at or before the stage; null for stage 0 or when none.
    const CampaignStageInfo* GetPrevBossStage(int areaIndex, int difficultyIndex, int stageIndex) const;
    const CampaignStageInfo* GetPrevBossStage(const CampaignStageKey& stageKey) const {
        return GetPrevBossStage(stageKey.AreaIndex, stageKey.DifficultyIndex, stageKey.StageIndex);
    }
    /// True once the seventh Normal stage of the first area is completed.
    bool CheckProgressionForTeamUpgrade() const;

    // ---- reward queries ----

    /// The stages whose first-time rewards hold the item (the index's own list). O(log n), the
    /// first query of a layout building the indexes.
    const std::vector<CampaignStageInfo*>& GetAllStageInfoWithReward(ItemType itemType, std::string_view itemID);
    /// The stages whose farm rewards hold the item (the index's own list). O(log n).
    const std::vector<CampaignStageInfo*>& GetAllStageInfoWithFarmReward(ItemType itemType, std::string_view itemID);
    /// The stages giving the item for each MainGame entry of `gameTypeList` (every game type
    /// when null), unlocked ones first, campaign order kept within each group.
    std::vector<CampaignStageInfo*> GetStagesWithXReward(ItemType itemType, std::string_view itemID,
                                                         bool isFarmedRewards,
                                                         const std::vector<GameType>* gameTypeList = nullptr);

    // ---- names for the player ----

    /// "2<space=0.2em>-<space=0.2em>5: Name" with the 1-based area and stage and the stage's
    /// name text; "STAGE_NAME" formatted with the two numbers when the stage has no name text;
    /// empty (logged) for no stage.
    static std::string GetLocalizedStageName(const CampaignStageInfo* stageInfo);
    /// The same for a stage of the instance; empty (logged) when it does not exist.
    static std::string GetLocalizedStageName(int areaIndex, int difficultyIndex, int stageIndex);
    /// "area-stage", 1-based.
    static std::string GetLocalizedAreaStageName(const CampaignStageKey& stageKey);

    // ---- changes ----

    /// Unlocks the stage; true when it was locked before. A new unlock selects it with
    /// `setMainCampaignNextStageInfo` and raises OnStageUnlock.
    bool UnlockStage(int areaIndex, int difficultyIndex, int stageIndex, bool setMainCampaignNextStageInfo);
    bool UnlockStage(const CampaignStageKey& campaignStageKey, bool setMainCampaignNextStageInfo);
    /// Records a battle's stars (never lowering them) and, with 1 star or more, unlocks what
    /// the stage's win opens. `setLastUnlockedInfo` selects a replayed stage.
    void UpdateStarsInStage(const CampaignStageKey& campaignStageKey, int starsReceived, bool setLastUnlockedInfo);
    /// Sets the stage's daily attempts; nothing for a stage that does not exist.
    void UpdateStageAttempts(int areaIndex, int difficultyIndex, int stageIndex, int stageAttemptCount);
    void UpdateStageAttempts(const CampaignStageKey& stageKey, int stageAttemptCount) {
        UpdateStageAttempts(stageKey.AreaIndex, stageKey.DifficultyIndex, stageKey.StageIndex, stageAttemptCount);
    }
    /// Sets every stage's daily attempts to 0.
    void ResetAllStageCap();
    /// On game load, while the server has sent no counters: a day or more without sync resets them.
    void CheckNextResetElapsed();

    // ---- ISavableGame ----

    /// The selection and the records of the unlocked stages, in campaign order.
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// The selection (clamped to the layout) and the saved records of stages that still exist.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    /// "campaign_progression" replaces every record with the server's; "campaign_stage_attempt"
    /// sets the daily counters.
    void Sync(const engine::Dictionary& serverData) override;
    std::string_view SaveName() const override { return "MainCampaignModel"; }

protected:
    void Awake() override;

private:
    /// `ofList` summed over every list (area and difficulty) of every existing area.
    int SumOverLists(int (MainCampaignModel::*ofList)(int, int) const) const;
    using StageIndex = std::map<std::string, std::vector<CampaignStageInfo*>, std::less<>>;

    /// The list (a, d), or null when it does not exist.
    DifficultyInfo* FindDifficulty(int areaIndex, int difficultyIndex);
    static const std::vector<CampaignStageInfo*>& IndexList(StageIndex& index, std::string key);
    /// Fills both reward indexes from the layout, once per layout: only the reward finder
    /// asks them, so a start does not. O(stages x rewards x log n).
    void BuildRewardIndexes();
    void SyncProgression(const engine::Dictionary& progression);
    void SyncDifficulty(int areaIndex, int difficultyIndex, const engine::Dictionary& entry);
    void SyncStageAttempts(const engine::Dictionary& attempts);

    std::vector<AreaInfo> areas_;
    std::vector<CampaignStageInfo*> allStageInfos_;
    StageIndex rewardsToStages_;
    StageIndex farmRewardsToStages_;
    bool rewardIndexesBuilt_ = false;
    engine::Subscription gameLoaded_;
};
