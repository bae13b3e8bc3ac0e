#pragma once
// The player's progress in a timed event: the keys naming a chapter and a stage of an event,
// and the saved progress records of one chapter and one stage.
//
// GeneralizedEventModel creates one fresh record per chapter and stage when it reads the
// event documents, replaces them from a save or a server sync, and saves the unlocked ones.
// The records' own operations that reach past the record (a chapter's first stage unlocked, a
// completion's unlock walk, a chapter's collected amount) go through the model by key; a key
// that the model does not know changes nothing there.

#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "src/model/StageInfo.h"

namespace GeneralizedEvents {

/// Names one chapter of an event: (event id, 0-based chapter index).
class GeneralizedEventChapterKey : public StageKey {
public:
    GeneralizedEventChapterKey() = default;
    GeneralizedEventChapterKey(std::string eventID, int chapterIndex)
        : EventID(std::move(eventID)), ChapterIndex(chapterIndex) {}

    std::string EventID;
    int ChapterIndex = 0;

    /// Equal only to a chapter key (never a stage key, never null) with the same id (exact
    /// case) and index.
    bool Equals(const StageKey* other) const;
    friend bool operator==(const GeneralizedEventChapterKey& a, const GeneralizedEventChapterKey& b) {
        return a.Equals(&b);
    }

    /// {"EventID", "ChapterIndex"}.
    engine::Value ToValue() const;
    /// The key of a saved form; nothing when it is no object.
    static std::optional<GeneralizedEventChapterKey> FromValue(const engine::Value& saved);
};

/// Names one stage of an event: (event id, 0-based chapter index, 0-based stage index).
class GeneralizedEventStageKey : public StageKey {
public:
    GeneralizedEventStageKey() = default;
    GeneralizedEventStageKey(std::string eventID, int chapterIndex, int stageIndex)
        : EventID(std::move(eventID)), ChapterIndex(chapterIndex), StageIndex(stageIndex) {}

    std::string EventID;
    int ChapterIndex = 0;
    int StageIndex = 0;

    /// Equal only to a stage key (never a chapter key, never null) with the same fields.
    bool Equals(const StageKey* other) const;
    friend bool operator==(const GeneralizedEventStageKey& a, const GeneralizedEventStageKey& b) {
        return a.Equals(&b);
    }

    /// {"EventID", "ChapterIndex", "StageIndex"}.
    engine::Value ToValue() const;
    static std::optional<GeneralizedEventStageKey> FromValue(const engine::Value& saved);
};

/// The player's progress in one chapter.
class GeneralizedEventChapterData {
public:
    explicit GeneralizedEventChapterData(GeneralizedEvents::GeneralizedEventChapterKey key = {})
        : GeneralizedEventChapterKey(std::move(key)) {}

    bool ChapterUnlocked = false;
    bool ChapterCompleted = false;
    /// Limited-reward units collected in the chapter, first-clear amounts included.
    int CollectedLimitedRewardAmount = 0;
    GeneralizedEvents::GeneralizedEventChapterKey GeneralizedEventChapterKey;

    /// Stores the flag; from locked to unlocked also unlocks the chapter's stage 0 through the
    /// model (GeneralizedEventModel::UnlockFirstStageForChapter).
    void SetChapterUnlocked(bool unlocked);
    void SetChapterCompleted(bool completed) { ChapterCompleted = completed; }
    void IncrementCollectedLimitedRewardAmount(int amount) { CollectedLimitedRewardAmount += amount; }

    /// The saved form: {"ChapterUnlocked", "ChapterCompleted", "CollectedLimitedRewardAmount",
    /// "GeneralizedEventChapterKey": key}.
    engine::Value ToValue() const;
    /// The record of a saved form; nothing without a key object. Missing fields start fresh.
    static std::optional<GeneralizedEventChapterData> FromValue(const engine::Value& saved);
};

/// The player's progress on one stage.
class GeneralizedEventStageData : public StageData {
public:
    explicit GeneralizedEventStageData(GeneralizedEvents::GeneralizedEventStageKey key = {})
        : GeneralizedEventStageKey(std::move(key)) {}

    bool StageCompleted = false;
    bool StageUnlocked = false;
    /// The best star result, 0 to ServerVarsModel::MaxStarsPerStage.
    int StarsReceived = 0;
    /// Limited-reward units collected on this stage.
    int CollectedLimitedRewardAmount = 0;
    GeneralizedEvents::GeneralizedEventStageKey GeneralizedEventStageKey;

    /// Marks the stage completed; true only the first time, when it also adds the stage's
    /// FirstTimeLimitedRewardAmount to its chapter's collected amount.
    bool CompleteStage();
    /// Marks the stage unlocked; true when it was locked.
    bool SetStageUnlocked();
    /// Keeps the better of the current count (0 when forced) and `starsReceived`, capped at
    /// ServerVarsModel::MaxStarsPerStage; any star also unlocks the stage and has the model
    /// mark it completed (GeneralizedEventModel::MarkStageCompleted, with the unlock walk).
    void UpdateStarsReceived(int starsReceived, bool forceUpdate);
    /// Adds `amount` to the stage, and with the flag to its chapter too.
    void IncrementCollectedLimitedRewardAmount(int amount, bool incrementChapterLimitedRewardAmount);
    /// Adds `amount` to the chapter's record; nothing for a chapter the model does not know.
    void IncrementChapterCollectedLimitedRewardAmount(int amount) const;

    /// The saved form: {"StageCompleted", "StageUnlocked", "StarsReceived",
    /// "CollectedLimitedRewardAmount", "GeneralizedEventStageKey": key}.
    engine::Value ToValue() const;
    static std::optional<GeneralizedEventStageData> FromValue(const engine::Value& saved);
};

}  // namespace GeneralizedEvents
