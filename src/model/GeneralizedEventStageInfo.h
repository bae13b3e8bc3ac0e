#pragma once
// The design records of the timed events: one event, its chapters and their stages, built
// once from "GeneralizedEventsInfo" and "GeneralizedEventsClient" by GeneralizedEventModel,
// which owns them for the run and attaches the player's progress to them
// (GeneralizedEventProgress.h). The design fields never change after the build; only the
// progress records and a stage's shown limited reward do.
//
// Records are shared: the battle parameters carry the stage and its chapter ("StageInfo",
// "ChapterInfo"), the screens keep what they show. A record reaches its event and chapter
// only through the model, by id and index, so nothing here holds a pointer up the tree.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/rules/GeneralizedEventStatus.h"
#include "src/model/GeneralizedEventProgress.h"
#include "src/model/HeroStatCaps.h"
#include "src/model/Item.h"
#include "src/model/StageInfo.h"

namespace GeneralizedEvents {

/// One stage of a chapter: its design (the StageInfo base; Rewards() are the first-clear
/// rewards), where it sits, its price and rewards, and the player's progress on it.
class GeneralizedEventStageInfo : public StageInfo {
public:
    /// The stage at (event, chapter, stage) from its "GeneralizedEventsClient" stage object;
    /// every key missing or unconvertible takes its default. Its progress starts fresh.
    static std::shared_ptr<GeneralizedEventStageInfo> FromDocument(const std::string& eventID, int chapterIndex,
                                                                   const std::string& chapterID, int stageIndex,
                                                                   const engine::Dictionary& stage);

    GeneralizedEventStageInfo(std::string stageId, int32_t baseLevel, std::string mainTheme, std::string castleTheme,
                              std::vector<Item> firstClearRewards)
        : StageInfo(std::move(stageId), baseLevel, std::move(mainTheme), std::move(castleTheme),
                    std::move(firstClearRewards)) {}

    std::string EventID;
    int ChapterIndex = 0;
    std::string ChapterID;
    int StageIndex = 0;
    /// The event energy one battle costs.
    int Energy = 0;
    /// Given by every won battle.
    std::vector<Item> FarmRewards;
    /// The per-battle capped reward as offered now: its amount never exceeds what is left to
    /// collect (IncrementCollectedLimitedRewardAmount shrinks it); maxAmount is the design's cap.
    std::optional<LimitedItem> LimitedReward;
    /// The stage was built with a limited reward.
    bool HasLimitedRewards = false;
    /// The first-clear rewards of the limited reward's item, summed.
    int FirstTimeLimitedRewardAmount = 0;
    /// Sprite name of the enemy on the stage's list entry.
    std::optional<std::string> EnemyDisplayIcon;
    /// A hero the game lends for the stage ("MOCK_HERO_EVENT" in the team).
    std::optional<std::string> SpecialHeroID;
    /// Named differently, skipped over by the unlock walk, never auto-battled, no stars shown.
    bool IsBonusStage = false;
    /// Added by the battle to its three- and two-star shot limits.
    int Stars3Offset = 0;
    int Stars2Offset = 0;

    /// The id is neither empty nor white space.
    bool HasSpecialHero() const;
    const GeneralizedEventStageKey& Key() const { return stageData_.GeneralizedEventStageKey; }
    const GeneralizedEvents::GeneralizedEventStageData& GeneralizedEventStageData() const { return stageData_; }
    GeneralizedEvents::GeneralizedEventStageData& GeneralizedEventStageData() { return stageData_; }

    /// Attaches a loaded record; the offered limited reward follows what it leaves.
    void SetGeneralizedEventStageData(GeneralizedEvents::GeneralizedEventStageData generalizedEventStageData);
    /// A fresh record with the stage's key (EventID, ChapterIndex, StageIndex); the offered
    /// limited reward is the design's again.
    void ResetStageData();
    /// Hands the stars to the progress record (see GeneralizedEventStageData::UpdateStarsReceived).
    void UpdateStarsReceived(int starsReceived, bool forceUpdate);
    /// The stage has a limited reward and has given less than its maxAmount.
    bool IsLimitedRewardRemaining() const;
    /// Counts `amountCollected` on the stage (and its chapter with the flag), then shrinks the
    /// offered LimitedReward to what can still be collected: the cap is maxAmount once the
    /// stage is completed and maxAmount + FirstTimeLimitedRewardAmount before.
    void IncrementCollectedLimitedRewardAmount(int amountCollected, bool incrementChapterLimitedRewardAmount);
    /// What is left to collect on the stage: the cap above minus the collected amount, never
    /// below 0; 0 without a limited reward.
    int RemainingLimitedRewardAmount() const;
    /// Every limited item of the stage's "LimitedRewards" (the first is the one offered).
    const std::vector<LimitedItem>& AllLimitedRewards() const { return allLimitedRewards_; }

private:
    /// LimitedReward shrunk to what the progress record leaves to collect.
    void FitLimitedRewardToProgress();

    GeneralizedEvents::GeneralizedEventStageData stageData_;
    std::vector<LimitedItem> allLimitedRewards_;
};

/// One chapter of an event: its stages, the team's requirements and caps, its limited reward
/// and the player's progress in it.
class GeneralizedEventChapterInfo {
public:
    using StagePtr = std::shared_ptr<GeneralizedEventStageInfo>;

    GeneralizedEventChapterInfo(std::string eventID, int chapterIndex, std::string chapterID,
                                ::HeroStatCaps heroStatCaps)
        : ChapterIndex(chapterIndex),
          ChapterID(std::move(chapterID)),
          HeroStatCaps(std::move(heroStatCaps)),
          chapterData_(GeneralizedEventChapterKey(std::move(eventID), chapterIndex)) {}

    int ChapterIndex = 0;
    /// The designers' chapter id, sent with every stage request.
    std::string ChapterID;
    /// In document order; a stage's StageIndex is its position here.
    std::vector<StagePtr> Stages;
    /// Every hero of the battle team must have at least this many stars (0: no requirement).
    int HeroStarsMin = 0;
    /// HeroRequirement heroes of the battle team must carry it (blank: no requirement).
    std::string HeroTag;
    int HeroRequirement = 0;
    /// The limits every hero is held to in the chapter's battles.
    ::HeroStatCaps HeroStatCaps;
    /// What the chapter's stages can give of their limited reward in all, first clears included.
    int MaxLimitedRewardAmount = 0;
    /// The chapter's limited reward for display (amount MaxLimitedRewardAmount); none when no
    /// stage has one.
    std::optional<Item> LimitedRewardItem;
    std::string ChapterBannerImage;
    std::string ChapterTextBorderImage;

    bool HasHeroStarRequirement() const { return HeroStarsMin > 0; }
    bool HasHeroTagRequirement() const;
    const std::string& EventID() const { return chapterData_.GeneralizedEventChapterKey.EventID; }
    const GeneralizedEventChapterKey& Key() const { return chapterData_.GeneralizedEventChapterKey; }
    const GeneralizedEvents::GeneralizedEventChapterData& GeneralizedEventChapterData() const { return chapterData_; }
    GeneralizedEvents::GeneralizedEventChapterData& GeneralizedEventChapterData() { return chapterData_; }

    /// The stage at `stageIndex`, or null outside the list.
    StagePtr GetStageInfo(int stageIndex) const;
    /// The unlocked stage with the highest index, or null. O(stages).
    StagePtr GetLastUnlockedStageInfo() const;
    /// Attaches a loaded record.
    void SetChapterData(GeneralizedEvents::GeneralizedEventChapterData generalizedEventChapterData);
    /// A fresh record with the same key.
    void ResetChapterData();

private:
    GeneralizedEvents::GeneralizedEventChapterData chapterData_;
};

/// One event: its settings from "GeneralizedEventsInfo" and its chapters.
class GeneralizedEventItemInfo {
public:
    using ChapterPtr = std::shared_ptr<GeneralizedEventChapterInfo>;

    /// The settings fixed at construction.
    struct Settings {
        std::string EventItemID;
        int UnlockLevel = 1;
        int EventPriority = 1;
        DateTimeOffset EventPreviewTime = DateTimeOffset::MaxValue();
        DateTimeOffset EventStartTime = DateTimeOffset::MaxValue();
        DateTimeOffset EventEndTime = DateTimeOffset::MaxValue();
        GeneralizedEventType EventType = GeneralizedEventType::None;
        GeneralizedEventEnergyType EventEnergyType = GeneralizedEventEnergyType::None;
        std::string EventBannerImage;
    };

    explicit GeneralizedEventItemInfo(Settings settings) : settings_(std::move(settings)) {}
    /// The event `eventID` from its "GeneralizedEventsInfo" object; every key missing or
    /// unconvertible takes its default (a date: the latest representable time).
    static std::shared_ptr<GeneralizedEventItemInfo> FromDocument(const std::string& eventID,
                                                                  const engine::Dictionary& info);

    const std::string& EventItemID() const { return settings_.EventItemID; }
    int UnlockLevel() const { return settings_.UnlockLevel; }
    /// Event menu order: lower first.
    int EventPriority() const { return settings_.EventPriority; }
    const DateTimeOffset& EventPreviewTime() const { return settings_.EventPreviewTime; }
    const DateTimeOffset& EventStartTime() const { return settings_.EventStartTime; }
    const DateTimeOffset& EventEndTime() const { return settings_.EventEndTime; }
    GeneralizedEventType EventType() const { return settings_.EventType; }
    GeneralizedEventEnergyType EventEnergyType() const { return settings_.EventEnergyType; }
    /// Address of the banner, fetched through the image cache.
    const std::string& EventBannerImage() const { return settings_.EventBannerImage; }
    /// In document order; a chapter's ChapterIndex is its position here.
    const std::vector<ChapterPtr>& AllChapters() const { return chapters_; }

    /// The pair (time status, level status) at the server-corrected now for the player's level.
    GeneralizedEventStatusPair GetGeneralizedEventTimerStatus() const;
    /// The same at `now` for `playerLevel`: Completed after the end, else Started after the
    /// start, else Preview after the preview time, else NotAvailable (every comparison
    /// strict); InadequateLevel below UnlockLevel.
    GeneralizedEventStatusPair GetGeneralizedEventTimerStatus(const DateTimeOffset& now, int playerLevel) const;
    /// The chapter at `chapterIndex`, or null outside the list.
    ChapterPtr GetChapterInfo(int chapterIndex) const;
    /// The unlocked chapter with the highest index, or null. O(chapters).
    ChapterPtr GetLastUnlockedChapterInfo() const;
    /// The chapter after `currentChapterInfo` when it exists and is unlocked, else null.
    ChapterPtr GetNextUnlockedChapter(const GeneralizedEventChapterInfo* currentChapterInfo) const;
    /// The chapter before `currentChapterInfo`, unlocked or not; null for chapter 0.
    ChapterPtr GetPreviousChapter(const GeneralizedEventChapterInfo* currentChapterInfo) const;
    void SetChapters(std::vector<ChapterPtr> allChapters) { chapters_ = std::move(allChapters); }

private:
    Settings settings_;
    std::vector<ChapterPtr> chapters_;
};

/// For one reward item and one event: the stages that give it, per kind of reward.
struct GeneralizedEventStageRewards {
    std::vector<std::shared_ptr<GeneralizedEventStageInfo>> FarmRewardStages;
    std::vector<std::shared_ptr<GeneralizedEventStageInfo>> FirstTimeRewardStages;
    std::vector<std::shared_ptr<GeneralizedEventStageInfo>> LimitedRewardStages;
};

}  // namespace GeneralizedEvents
