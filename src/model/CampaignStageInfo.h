#pragma once
// The campaign's stage records. An area holds one stage list per difficulty (Normal, then
// Heroic), each played from its first stage upward. MainCampaignModel builds every record from
// the layout document and keeps them for the whole run; the world map, the stage panels, the
// team selection and the battle's end read them.
//
// The records are plain values with public fields: the design fields of a stage never change
// after the layout is read, and CampaignStageData, the player's progress on a stage, is the
// only part that changes and the only part that is saved. A stage holds its progress record
// by value; loading a save or a server sync replaces it, so a caller reads it again from the
// model afterwards instead of keeping it.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "src/model/CampaignStageKey.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/Item.h"

ZV_ENUM(DifficultyType, int, Normal = 0, Heroic = 1)
/// The number of difficulties; a difficulty index is clamped or cycled below it.
inline constexpr int kDifficultyTypeCount = 2;

/// The player's progress on one stage.
struct CampaignStageData {
    CampaignStageKey StageKey;
    /// The best star result, 0 to ServerVarsModel::MaxStarsPerStage.
    int StarsReceived = 0;
    /// Won at least once.
    bool StageCompleted = false;
    /// May be played.
    bool StageUnlocked = false;
    /// Plays counted today against the daily play cap.
    int StageDailyAttempts = 0;

    /// Stores `newStars` clamped between the floor (0 when forced, else the current stars, so
    /// stars never go down unforced) and MaxStarsPerStage; 1 star or more also marks the stage
    /// completed and unlocked, 0 changes neither flag.
    void UpdateStarsReceived(int newStars, bool forceUpdate);
    /// Unlocks the stage; true when it was locked before.
    bool UnlockStage();
    /// Adds `amount` to the daily attempts.
    void IncrementStageAttempts(int amount) { StageDailyAttempts += amount; }
    void SetStageAttempts(int amount) { StageDailyAttempts = amount; }

    /// "StageKey=[a-d-s], StarsReceived=n, StageCompleted=True, StageUnlocked=False, StageDailyAttempts=n".
    std::string ToString() const;
    /// The saved form: {"StageKey": {"AreaIndex", "DifficultyIndex", "StageIndex"}, "StarsReceived",
    /// "StageCompleted", "StageUnlocked", "StageDailyAttempts"}.
    engine::Value ToValue() const;
    /// The record of a saved form; nothing when it is no object or has no key object. Missing
    /// fields take their initial values.
    static std::optional<CampaignStageData> FromValue(const engine::Value& saved);
};

/// One stage's design and the player's progress on it.
class CampaignStageInfo {
public:
    /// The stage design id in "Stages"; also the suffix of its name text "STAGE_NAME_" + id.
    std::string StageId;
    /// The enemies' base level.
    int BaseLevel = 0;
    std::string MainTheme;
    std::string CastleTheme;
    /// Granted on the first win only.
    std::vector<Item> Rewards;

    CampaignStageKey StageKey;
    /// Energy that starting the stage costs.
    int Energy = 0;
    /// Granted on every win.
    std::vector<Item> FarmRewards;
    /// Suffix of the enemy icon sprite ("enemyIcon" + this).
    std::string EnemyDisplayIcon;
    /// Shots added to the battle's 3-star and 2-star shot limits.
    int Stars3Offset = 0;
    int Stars2Offset = 0;
    /// The item shown as the stage's milestone on the world map; None and empty without one.
    ItemType MilestoneItemType = ItemType::None;
    std::string MilestoneItemId;
    /// A win unlocks the first stage of the next area (same difficulty).
    bool UnlockNextArea = false;
    /// A win unlocks the next stage of the same list.
    bool UnlockNextStage = true;
    /// A win unlocks the stage after the last completed stage of the previous area.
    bool UnlockPreviousAreaStage = false;
    /// The stage ends a section of the ladder (the world map's boss marker).
    bool IsBossStage = false;

    CampaignStageData StageData;

    bool StageUnlocked() const { return StageData.StageUnlocked; }
    /// Won with full stars (ServerVarsModel::MaxStarsPerStage).
    bool AutoBattleUnlocked() const;

    /// Puts a loaded record in place; it keeps its own key.
    void SetStageData(CampaignStageData stageData) { StageData = std::move(stageData); }
    /// Puts a fresh record for the stage's key in place.
    void ResetStageData() { StageData = CampaignStageData{StageKey}; }
    bool UnlockStage() { return StageData.UnlockStage(); }
    void UpdateStarsReceived(int newStars, bool forceUpdate) { StageData.UpdateStarsReceived(newStars, forceUpdate); }
    void SetStageAttempts(int amount) { StageData.SetStageAttempts(amount); }
    void IncrementStageAttempts(int amount) { StageData.IncrementStageAttempts(amount); }

    /// "StageInfo (StageKey=[a-d-s])".
    std::string ToString() const { return "StageInfo (StageKey=" + StageKey.ToString() + ")"; }
};

/// One difficulty of an area: its index and its stages in ladder order.
struct DifficultyInfo {
    int DifficultyIndex = 0;
    std::vector<CampaignStageInfo> Stages;

    /// The stage at `index`, or null outside the list.
    const CampaignStageInfo* GetStageInfo(int index) const;
    CampaignStageInfo* GetStageInfo(int index);
    std::span<const CampaignStageInfo> AllStageInfo() const { return Stages; }
    int StageCount() const { return int(Stages.size()); }
    /// The stage whose win opens the next area: the first with UnlockNextArea, else the last;
    /// nothing for an empty list. O(stages).
    std::optional<CampaignStageKey> UnlockNextAreaStageKey() const;
};

/// One campaign area: its id and its difficulties in difficulty order.
struct AreaInfo {
    std::string AreaID;
    std::vector<DifficultyInfo> Difficulties;
    int AreaIndex = 0;
    /// Stars on Normal the Heroic list asks for.
    int HeroicUnlockStarRequirement = 0;

    std::span<const DifficultyInfo> AllDifficultyInfo() const { return Difficulties; }
    /// The difficulty at `index`, or null outside the list.
    const DifficultyInfo* GetDifficultyInfo(int index) const;
    DifficultyInfo* GetDifficultyInfo(int index);
};
