#pragma once
// The player's objectives: daily ones (renewed at every daily reset, one per requirement word
// a day), progression chains (each link opens once the one before is claimed) and trait
// objectives (kills a skill makes against given enemy kinds). Definitions come from the
// "DailyObjectives", "ProgressionObjectives" and "TraitObjectives" documents and the lists of
// active ids from the server variables; the player's state is the day's counters (counted by
// the host's rules as it answers, and carried by its replies), the day's chosen ids and the
// claimed ids, saved.
//
// The list is the model's own: it builds the reply it needs and answers it through
// ServerAPI::DummyResponse, at once; a claim is the host's. It reads the objective updates a
// real reply may carry.
// ObjectivesChangedDelegate follows every change of the list or its progress; the panel, the
// main menu's button and the Main tab's badge redraw on it.

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "src/features/events/objectives/ObjectiveData.h"
#include "src/features/events/objectives/ObjectiveKinds.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/Singleton.h"

namespace Objectives {

class ObjectiveModel : public MonoSingleton<ObjectiveModel>, public ISavableGame {
public:
    static inline const std::vector<std::string> ObjectiveNameTags = {ObjectiveData::DAILY, ObjectiveData::PROGRESSION,
                                                                      ObjectiveData::TRAIT};
    struct SaveTags {
        static constexpr std::string_view NEXT_DAY_RESET = "NextDayReset";
        static constexpr std::string_view PROGRESS_DAILY_OBJECTIVES = "ProgressDailyObjectives";
        static constexpr std::string_view LOADED_DAILY_OBJECTIVES = "LoadedDailyObjectives";
        static constexpr std::string_view COMPLETED_DAILY_OBJECTIVES = "CompletedDailyObjectives";
        static constexpr std::string_view COMPLETED_PROGRESSION_OBJECTIVES = "CompletedProgressionObjectives";
    };
    /// The definition documents, in the order their tables merge.
    static constexpr std::string_view DAILY_DOCUMENT = "DailyObjectives";
    static constexpr std::string_view PROGRESSION_DOCUMENT = "ProgressionObjectives";
    static constexpr std::string_view TRAIT_DOCUMENT = "TraitObjectives";
    /// The reply keys an objective update comes under, handled in this order.
    static inline const std::vector<std::string> UpdateTags = {"updated_daily_objectives", "updated_progression_objectives",
                                                               "unlocked_progression_objectives"};
    static constexpr const char* OBJECTIVE_ID = "objective_id";
    static constexpr const char* CLAIMED = "claimed";
    static constexpr const char* REWARD = "reward";
    static constexpr double REFRESH_DELAY = 0.2;

    engine::Event<> ObjectivesChangedDelegate;
    /// Raised at most once a run: the first level-up at which objectives exist.
    engine::Event<> OnObjectivesUnlocked;

    const std::vector<std::unique_ptr<ObjectiveData>>& AllObjectiveData() const { return allObjectiveData; }
    /// Unclaimed objectives whose amount their progress reaches, of every type.
    int NumberCollectibleObjectives() const;
    int GetObjectivesCollectibleCount(std::string_view objectiveType) const;
    int NumberCollectibleDailyObjectives() const { return GetObjectivesCollectibleCount(ObjectiveData::DAILY); }
    int NumberCollectibleProgressionObjectives() const { return GetObjectivesCollectibleCount(ObjectiveData::PROGRESSION); }
    int NumberCollectibleTraitObjectives() const { return GetObjectivesCollectibleCount(ObjectiveData::TRAIT); }

    bool CanDailyUnlock() const;
    bool CanProgressionUnlock() const;
    bool CanObjectivesUnlock() const { return CanDailyUnlock() || CanProgressionUnlock(); }

    /// Today's counter of a requirement word, 0 when absent.
    double GetDailyProgress(std::string_view requirementWord) const;
    /// The day's counts and the claims as the player's state carries them
    /// ("daily_objectives_progress", "objectives_claimed"), for the offline host's rules.
    engine::Dictionary DayCountsSection() const;
    engine::Dictionary ClaimedSection() const;

    using ClaimCallback = std::function<void(const std::vector<Item>& rewards, const std::vector<Item>& levelUpRewards)>;
    /// Grants the reward of a claimable objective (and the rewards of the levels it brings),
    /// marks it claimed and rebuilds the list; an incomplete or claimed one is logged and nothing
    /// happens (the callback is not called).
    void ClaimObjective(ObjectiveData& objective, const ClaimCallback& callback);

    /// Builds the list of today's objectives from the active ids; nothing while locked.
    void LoadObjectives();
    void UpdateAllObjectiveProgress();
    /// Recomputes every progress 0.2 s from now, replacing a pending refresh.
    void ScheduleRefreshObjectives();
    ObjectiveData* GetObjective(std::string_view objectiveId) const;
    /// The definition of `objectiveId` with its "ObjectiveType", or null for an id none defines.
    const engine::Dictionary* Definition(std::string_view objectiveId) const;
    void SetAllObjectives(std::vector<std::unique_ptr<ObjectiveData>> objectives);

    /// True for no prerequisite, else whether it was claimed (as a daily or as a chain link).
    bool IsPrerequisiteComplete(std::string_view objectiveType, std::string_view prerequisiteId) const;
    bool IsPrerequisiteComplete(const ObjectiveData& objective) const;
    /// The same for a defined objective's own prerequisite; false (logged) for an empty id.
    bool IsPrerequisiteOfIdComplete(std::string_view objectiveId, std::string_view objectiveType) const;
    /// Keeps the objective claimed, and marks it so in the list when listed.
    void SaveAsComplete(std::string_view objectiveId, bool daily);

    /// Reads the three documents' texts into the definition table (daily first; a later
    /// duplicate id is logged and left out). Only the ids are read now, each definition when
    /// it is first looked up. O(size of the texts).
    void LoadDefinitions(std::string_view daily, std::string_view progression, std::string_view trait);

    /// Replaces the list with the sync's objectives; a sync without any keeps it, and logs that
    /// only when it is the player's whole state (SyncScope.h).
    void Sync(const engine::Dictionary& serverData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "ObjectiveModel"; }

protected:
    void Awake() override;

private:
    void OnGameLoaded();
    void OnServerReply(const ServerResponse& reply);
    /// Takes the day's counts of a reply or a sync ("daily_objectives_progress"), which the host's
    /// rules count; false when `data` carries none.
    bool ReadDayCounts(const engine::Dictionary& data);
    /// Takes the claims of a sync ("objectives_claimed"): the chains' links, and the day's dailies
    /// when its day is today.
    void ReadClaims(const engine::Dictionary& claimed);
    void OnLevelUp();
    void OnDailyReset();
    /// Clears the day's state when its reset has passed.
    void CheckDailyReset();
    void Extract(const engine::Dictionary* data);
    std::vector<std::unique_ptr<ObjectiveData>> ParseEntries(const engine::Dictionary& entries);
    std::unique_ptr<ObjectiveData> ParseEntry(const engine::Dictionary* entry);
    void Changed();

    std::map<std::string, double, std::less<>> progressDailyObjectivesDict;
    std::map<std::string, std::string, std::less<>> loadedDailyObjectivesDict;
    std::set<std::string, std::less<>> completedDailyObjectives;
    std::set<std::string, std::less<>> completedProgressionObjectives;
    DateTimeOffset savedNextDayReset = DateTimeOffset::MinValue();
    bool hasObjectivesUnlockedFired = false;
    bool dailyUnlocked = false;
    bool progressionUnlocked = false;
    /// Where each id's definition stands: its text in `definitionDocuments` and its kind's word.
    struct DefinitionText {
        std::string_view text;
        const char* typeWord = nullptr;
    };
    std::array<std::string, 3> definitionDocuments;
    std::map<std::string, DefinitionText, std::less<>> definitionTexts;
    // Filled on first use (see Definition): reading a definition is not a change a caller sees.
    mutable std::map<std::string, engine::Dictionary, std::less<>> definitions;
    std::vector<std::unique_ptr<ObjectiveData>> allObjectiveData;
    ObjectiveKindRegistry objectiveDataTypeMapping;
    engine::RoutineHandle pendingRefresh;
    engine::Subscription serverReplies, gameLoaded, dailyReset, levelUp, questPoints, heroLevel, newGame, gameComplete;
};

}  // namespace Objectives
