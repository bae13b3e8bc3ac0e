#pragma once
// The timed events (a legendary-hero event, a holiday event): each a side campaign of
// chapters holding ladders of stages, played with its own energy.
//
// The model reads the events' settings from the two built-in documents when it is created and
// builds their chapters and stages (GeneralizedEventStageInfo.h) when something first asks for
// them: a start to the menu needs only the settings, the chapters' images and the saved
// progress, which it reads from the documents' text and keeps as records. It keeps the player's progress on them (saved with the game,
// replaced by the server's "generalized_event_progression"), decides whether a stage may be
// played, records stars, completions and limited rewards after battles and walks the unlocks
// forward. Energy lives in PlayerModel; the model only routes each question to the pool of
// the event's kind.
//
// A sync without "generalized_event_progression", or with it malformed (no object, a chapter
// key that is no decimal number, a chapter without "completed_stages", an entry without
// "stage"), keeps the local progress whole: the data is checked before anything is reset.
//
// What opens panels, starts battles or shows the top bar sits above this layer, with the feature
// (src/features/events/GeneralizedEventActions); the image cache is reached through the
// prefetch the composition installs.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/Singleton.h"
#include "src/model/GeneralizedEventOutline.h"
#include "src/model/GeneralizedEventStageInfo.h"
#include "src/model/ItemType.h"

class HeroData;
class Team;

class GeneralizedEventModel : public MonoSingleton<GeneralizedEventModel>, public ISavableGame {
public:
    using EventPtr = std::shared_ptr<GeneralizedEvents::GeneralizedEventItemInfo>;
    using ChapterPtr = std::shared_ptr<GeneralizedEvents::GeneralizedEventChapterInfo>;
    using StagePtr = std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo>;
    using HeroPtr = std::shared_ptr<HeroData>;
    using EnergyType = GeneralizedEvents::GeneralizedEventEnergyType;
    /// An auto-battle's reply, the items it granted and the player's level-up rewards.
    using AutoBattleCallback = std::function<void(const ServerResponse&, const std::vector<Item>& grantedItems,
                                                  const std::vector<Item>& levelUpRewards)>;

    /// The documents' names and keys.
    struct GeneralizedEventParsingTags {
        static constexpr std::string_view GENERALIZED_EVENTS_CLIENT = "GeneralizedEventsClient";
        static constexpr std::string_view GENERALIZED_EVENTS_INFO = "GeneralizedEventsInfo";
        // "GeneralizedEventsInfo"
        static constexpr std::string_view UNLOCK_LEVEL = "UnlockLevel";
        static constexpr std::string_view EVENT_PRIORITY = "EventPriority";
        static constexpr std::string_view EVENT_PREVIEW_DATE = "EventPreviewDate";
        static constexpr std::string_view EVENT_START_DATE = "EventStartDate";
        static constexpr std::string_view EVENT_END_DATE = "EventEndDate";
        static constexpr std::string_view EVENT_TYPE = "EventType";
        static constexpr std::string_view EVENT_ENERGY_TYPE = "EventEnergyType";
        static constexpr std::string_view EVENT_BANNER_URL = "EventBannerUrl";
        // chapters of "GeneralizedEventsClient"
        static constexpr std::string_view CHAPTER_ID = "ChapterID";
        static constexpr std::string_view STAGES = "Stages";
        static constexpr std::string_view HERO_STARS_MIN = "HeroStarsMin";
        static constexpr std::string_view HERO_TAG = "HeroTag";
        static constexpr std::string_view HERO_REQUIREMENT = "HeroRequirement";
        static constexpr std::string_view CHAPTER_BANNER_URL = "ChapterBannerURL";
        static constexpr std::string_view CHAPTER_TEXT_BORDER_URL = "ChapterTextBorderURL";
        static constexpr std::string_view HERO_LEVEL_MAX = "HeroLevelMax";
        static constexpr std::string_view HERO_STARS_MAX = "HeroStarsMax";
        static constexpr std::string_view RUNE_RANK_MAX = "RuneRankMax";
        static constexpr std::string_view ACTIVE_SKILL_LEVEL_MAX = "ActiveSkillLevelMax";
        static constexpr std::string_view PASSIVE_SKILL_LEVEL_MAX = "PassiveSkillLevelMax";
        static constexpr std::string_view LEADER_SKILL_LEVEL_MAX = "LeaderSkillLevelMax";
        // stages
        static constexpr std::string_view STAGE_ID = "StageID";
        static constexpr std::string_view BASE_LEVEL = "BaseLevel";
        static constexpr std::string_view MAIN_THEME = "MainTheme";
        static constexpr std::string_view CASTLE_THEME = "CastleTheme";
        static constexpr std::string_view ENERGY = "Energy";
        static constexpr std::string_view ENEMY_ICON = "EnemyIcon";
        static constexpr std::string_view SPECIAL_HERO = "SpecialHero";
        static constexpr std::string_view BONUS_STAGE = "BonusStage";
        static constexpr std::string_view STARS3_OFFSET = "Stars3Offset";
        static constexpr std::string_view STARS2_OFFSET = "Stars2Offset";
        static constexpr std::string_view FIRST_TIME_REWARDS = "FirstTimeRewards";
        static constexpr std::string_view REWARDS = "Rewards";
        static constexpr std::string_view LIMITED_REWARDS = "LimitedRewards";
    };
    /// The sync data's keys.
    struct GeneralizedEventSyncTags {
        static constexpr std::string_view GENERALIZED_EVENT_PROGRESSION = "generalized_event_progression";
        static constexpr std::string_view COMPLETED_STAGES = "completed_stages";
        static constexpr std::string_view STAGE = "stage";
        static constexpr std::string_view STARS = "stars";
        static constexpr std::string_view LIMITED_REWARDS = "limited_rewards";
    };
    /// The game save's keys.
    struct GeneralizedEventSaveTags {
        static constexpr std::string_view STAGE_DATA = "GeneralizedEventStageData";
        static constexpr std::string_view CHAPTER_DATA = "GeneralizedEventChapterData";
    };
    /// The server uuid of a lent hero.
    static constexpr std::string_view MOCK_HERO_UUID = "MOCK_HERO_EVENT";
    /// The key in a granted item's data that marks a limited reward.
    static constexpr std::string_view LIMITED_REWARD_DATA_KEY = "limited_reward";

    // ---- events (listeners run inside the call that raises them) ----
    /// A stage became unlocked.
    engine::Event<const StagePtr&> OnStageUnlock;
    /// A stage was marked completed (every time), or an auto-battle of it succeeded.
    engine::Event<const StagePtr&> OnStageCompleted;
    /// Limited rewards of the stage were counted.
    engine::Event<const StagePtr&> OnLimitedRewardUpdated;

    // ---- documents ----
    /// Reads both built-in documents again, as at creation: every record and progress fresh.
    void ReadDocuments();
    /// Reads the events from the two documents' texts (tests hand in fixtures this way). An
    /// event whose chapters are malformed (no list, a chapter without "ChapterID" or a "Stages"
    /// array) or that "GeneralizedEventsInfo" lacks is left out, logged, and the others are
    /// kept; a document that is no JSON object gives no event. False when anything was left out.
    /// The chapters and stages are built from the kept text on first use. O(size of the texts).
    bool LoadDocuments(std::string_view clientText, std::string_view infoText);

    // ---- lookups (none throws; unknown ids and indices answer null) ----
    EventPtr GetEventInfo(std::string_view eventID) const;
    ChapterPtr GetGeneralizedEventChapterInfo(std::string_view eventID, int chapterIndex) const;
    StagePtr GetGeneralizedEventStageInfo(std::string_view eventID, int chapterIndex, int stageIndex) const;
    StagePtr GetGeneralizedEventStageInfo(const GeneralizedEvents::GeneralizedEventStageKey* generalizedEventStageKey) const;
    /// Every event, in "GeneralizedEventsClient" order, with its chapters and stages (an event's
    /// are built on the first lookup that reaches it, every event's on the first call of these).
    const std::vector<EventPtr>& GetAllGeneralizedEventItems() const;
    const std::vector<StagePtr>& GetAllGeneralizedEventStages() const;
    const std::vector<ChapterPtr>& GetAllGeneralizedEventChapters() const;
    /// The same events for what their settings answer (times, level, energy kind), without
    /// building the chapters: an event's chapter list is empty until a lookup has built them.
    const std::vector<EventPtr>& GetGeneralizedEventSchedule() const { return allGeneralEvents_; }
    /// The event menu's order: running events (priority, end, start), then those in preview
    /// (priority, start, preview), then those not yet shown (priority, first appearance);
    /// ended events left out. O(n log n).
    std::vector<EventPtr> GetAllSortedGeneralizedEventItems() const;
    /// The first running event of the kind (the level not checked), or null.
    EventPtr GetGeneralizedEventItemInfoByType(GeneralizedEvents::GeneralizedEventType eventType) const;

    // ---- timing (device UTC clock) ----
    /// Start minus now; the largest span for no event.
    TimeSpan GetTimeToEventStart(const GeneralizedEvents::GeneralizedEventItemInfo* generalizedEventItemInfo) const;
    /// End minus now; the largest span for no event.
    TimeSpan GetTimeToEventEnd(const GeneralizedEvents::GeneralizedEventItemInfo* generalizedEventItemInfo) const;
    /// The earlier of preview and start; the latest representable time for no event.
    DateTimeOffset GetTimeToStartOrPreviewEvent(
        const GeneralizedEvents::GeneralizedEventItemInfo* generalizedEventItemInfo) const;

    // ---- texts ----
    /// "BONUS_STAGE_NAME" or "STAGE_NAME" with the 1-based chapter and stage numbers.
    std::string GetLocalizedStageName(const GeneralizedEvents::GeneralizedEventStageInfo& generalizedEventStageInfo) const;
    /// "GENERALIZED_EVENT_CHAPTER_NUMBER" with the 1-based chapter number.
    std::string GetLocalizedChapterNumber(
        const GeneralizedEvents::GeneralizedEventChapterInfo& generalizedEventChapterInfo) const;
    /// "GENERALIZED_EVENT_CHAPTER_TITLE_<event id>_<chapter number>".
    std::string GetLocalizedChapterName(
        const GeneralizedEvents::GeneralizedEventChapterInfo& generalizedEventChapterInfo) const;
    /// "GENERALIZED_EVENT_CHAPTER_DESC_<event id>_<chapter number>".
    std::string GetLocalizedChapterDesc(
        const GeneralizedEvents::GeneralizedEventChapterInfo& generalizedEventChapterInfo) const;
    /// The inline icon of the event's energy; "<sprite=26>" (logged) for another kind.
    std::string GetEnergyTextSprite(const GeneralizedEvents::GeneralizedEventItemInfo* generalizedEventItemInfo) const;

    // ---- energy (PlayerModel's pools, by the event's kind) ----
    /// The player's energy of the event's kind; 0 (logged) for another kind.
    int GetAppropriateEventEnergyAmount(const GeneralizedEvents::GeneralizedEventItemInfo* generalizedEventItemInfo) const;
    int GetAppropriateEventEnergyAmount(const GeneralizedEvents::GeneralizedEventStageInfo* generalizedEventStageInfo) const;
    /// The energy reaches the stage's cost. False (logged) for another kind.
    bool IsEnergySufficient(const GeneralizedEvents::GeneralizedEventItemInfo* generalizedEventItemInfo,
                            const GeneralizedEvents::GeneralizedEventStageInfo* generalizedEventStageInfo) const;
    /// Sets the kind's energy to its base amount.
    void ResetAppropriateEventEnergyToMax(const GeneralizedEvents::GeneralizedEventItemInfo* generalizedEventItemInfo);

    // ---- teams and heroes ----
    /// Copies of the unlocked heroes but the stage's special hero, capped by the chapter's caps.
    std::vector<HeroPtr> GetUnlockedHeroesForGeneralizedEvents(
        const GeneralizedEvents::GeneralizedEventStageInfo& generalizedEventStageInfo) const;
    /// The "generalized_event" team (made from the strongest of `availableHeroes` the first
    /// time) with capped copies of the owned heroes, and the lent special hero placed in it
    /// (in the special hero's old slot, else the first free one, else slot 0); the lent hero
    /// is null when the stage lends none. The team is null without a team model.
    std::pair<std::shared_ptr<Team>, HeroPtr> GetGeneralizedEventTeam(
        const std::vector<HeroPtr>& availableHeroes,
        const GeneralizedEvents::GeneralizedEventStageInfo& generalizedEventStageInfo) const;

    /// Fetches event images ahead (the image cache, above the models); installed by the
    /// composition, the same in every run. Without it nothing is fetched.
    using ImagePrefetch = void (*)(const std::vector<std::string>& urls);
    static void SetImagePrefetch(ImagePrefetch prefetch) { imagePrefetch_ = prefetch; }

    // ---- battles ----
    /// The stage exists, is unlocked and its event is (Started, AdequateLevel); otherwise
    /// false (logged), after the "EVENT_NOT_AVAILABLE_TITLE" alert when asked.
    bool CheckEventStagePlayable(const GeneralizedEvents::GeneralizedEventStageInfo* generalizedEventStageInfo,
                                 bool shouldShowErrorPanel) const;

    // ---- progress ----
    /// Completes the stage (the first time: the unlock walk) and raises OnStageCompleted.
    void MarkStageCompleted(const GeneralizedEvents::GeneralizedEventStageKey& stageKey);
    /// Unlocks the stage; OnStageUnlock only when it was locked.
    void MarkStageUnlocked(const GeneralizedEvents::GeneralizedEventStageKey& stageKey);
    /// Unlocks stage 0 of the chapter; nothing for an unknown chapter.
    void UnlockFirstStageForChapter(const GeneralizedEvents::GeneralizedEventChapterKey& generalizedEventChapterKey);
    /// After a won event battle: the stage's stars before (0 for an unknown stage) and the
    /// battle parameter "Stars" of `data`, which the stage keeps when better.
    void UpdateGeneralizedEventStars(const GeneralizedEvents::GeneralizedEventStageKey& stageKey,
                                     int& previousStarCount, int& newStarCount, const engine::Dictionary& data);
    /// After a successful auto-battle: every reward marked "limited_reward" in its data is
    /// counted on the stage and its chapter; OnLimitedRewardUpdated once when any was.
    void UpdatePotentialLimitedRewardInfo(const GeneralizedEvents::GeneralizedEventStageKey& stageKey,
                                          const std::vector<Item>& rewardList);

    // ---- reward search ----
    /// For the reward finder: each event that gives the item, with the stages that can still
    /// give it (first clears not yet made, farms, limited rewards left), by chapter and stage;
    /// an event not running or in preview has an empty list. Ordered by time to end.
    std::vector<std::pair<EventPtr, std::vector<StagePtr>>> GetStagesWithXReward(ItemType itemType,
                                                                                std::string_view itemId) const;

    // ---- ISavableGame ----
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// Starts from a first start's progress, then attaches each saved record to the chapter or
    /// stage its key names (records of unknown ones are dropped); nothing when a list is missing.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    /// Replaces the progress by the server's "generalized_event_progression" (see the class
    /// comment for a sync that lacks it or holds it malformed).
    void Sync(const engine::Dictionary& serverData) override;
    std::string_view SaveName() const override { return "GeneralizedEventModel"; }

    /// The inline icons of the two energies in texts.
    static const std::map<EnergyType, std::string_view>& EnergyTypeToTextSprite();

protected:
    void Awake() override;

private:
    /// The unlock walk after a first completion: from stage `stageIndex` of chapter
    /// `chapterIndex` on, bonus stages passed over, chapters completed and opened on the way.
    void UnlockWalk(const GeneralizedEvents::GeneralizedEventItemInfo& event, int chapterIndex, int stageIndex);
    /// The images of events shown before the next reset (banners and chapters; an image the
    /// documents leave empty is an empty url), fetched ahead once the game has loaded.
    std::vector<std::string> ImagesToPrefetch() const;
    static inline ImagePrefetch imagePrefetch_ = nullptr;
    /// One event's chapters and stages, in document order.
    struct EventDesign {
        std::vector<ChapterPtr> chapters;
        std::vector<StagePtr> stages;
    };
    /// The chapters and stages of every event, and the reward index over them.
    struct Designs {
        std::vector<ChapterPtr> chapters;
        std::vector<StagePtr> stages;
        /// Reward key (BaseItem::GetHashForItem) to the stages of each event that give it.
        std::map<std::string, std::vector<std::pair<EventPtr, GeneralizedEvents::GeneralizedEventStageRewards>>,
                 std::less<>>
            rewards;
    };
    /// The progress read before the designs were built, attached to them when they are.
    struct Progress {
        std::vector<GeneralizedEvents::GeneralizedEventChapterData> chapters;
        std::vector<GeneralizedEvents::GeneralizedEventStageData> stages;
    };

    /// The event at `index` of allGeneralEvents_ with its chapters and stages, built from the
    /// kept text on the first call with the progress read for it so far.
    const EventDesign& Built(size_t index) const;
    /// Every event built, and the reward index, on the first call.
    Designs& Stored() const;
    std::optional<size_t> IndexOf(std::string_view eventID) const;
    static void IndexRewards(Designs& designs, const EventPtr& event, const StagePtr& stage);
    /// Every record of the event fresh, with chapter 0 and its stage 0 unlocked; no event raised.
    static void ResetProgress(const EventDesign& design);
    /// Attaches each record of the event to the chapter or stage its key names; records of
    /// unknown ones are dropped.
    static void AttachProgress(const EventDesign& design, const Progress& progress);
    /// The records Save writes of an event not built, from its outline and `loaded_`.
    void SaveOutlined(size_t index, engine::List& stages, engine::List& chapters) const;
    void Clear();

    /// Events in document order, each with its outline at the same place.
    std::vector<EventPtr> allGeneralEvents_;
    std::vector<GeneralizedEvents::GeneralizedEventOutline> outlines_;
    /// The client document whose text the outlines view.
    std::string clientText_;
    // Filled on first use (see Built, Stored): reading the built-in documents is not a change a
    // caller sees.
    mutable std::vector<std::optional<EventDesign>> built_;
    mutable std::optional<Designs> designs_;
    /// The saved records, for the events not built yet; none means a first start's progress.
    Progress loaded_;
    engine::Subscription gameLoaded_;
};
