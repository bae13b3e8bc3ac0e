#pragma once
// A player's state as the rules read and change it: the "sync_data" dictionary of the account
// sync, in the shape the client's models parse it ("player" with its counts and level, "hero"
// with "owned_heroes", the "rune" and "scroll" lists, the potions of the "item" list, the
// campaign's "campaign_progression" and "campaign_stage_attempt", the dungeons'
// "dungeon_progression", the "purchase_bonus_unlocks"). A value: the rules answer with a new state
// and never change the one they are given.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Value.h"

class PlayerState {
public:
    /// One owned hero record of "owned_heroes".
    struct Hero {
        std::string id;    ///< "hero_id"
        std::string uuid;  ///< "id"
        int level = 0;
        int rank = 0;
        int xp = 0;
        int shards = 0;
        int stars = 0;
        std::vector<bool> runeSlots;        ///< "rune": whether each slot holds its rune
        std::map<std::string, int> skills;  ///< server skill id -> level ("skills")
    };

    /// A campaign stage as the progression and the daily counters give it.
    struct CampaignStage {
        /// Its list is in the progression, and it is stage 0, or the list has all its stars, or
        /// the entry before it in "completed_stages" is there.
        bool unlocked = false;
        int dailyAttempts = 0;  ///< its count in "campaign_stage_attempt"
    };

    /// One dungeon's record of "dungeon_progression".
    struct DungeonProgress {
        int completedStages = 0;  ///< stages 0 .. completedStages - 1 are done
        int attempts = 0;         ///< attempts left today
    };

    PlayerState() = default;
    explicit PlayerState(engine::Dictionary syncData) : syncData_(std::move(syncData)) {}

    /// The state as "sync_data" carries it.
    const engine::Dictionary& SyncData() const { return syncData_; }

    /// What the player holds of the currency `itemType` (the server's name: "soft_currency",
    /// "hard_currency"...): the count of the "player" record, 0 when absent; -1 for a type that
    /// is no currency.
    int64_t Balance(std::string_view itemType) const;
    /// The player's level ("level" of "player"); 0 when absent.
    int PlayerLevel() const;
    /// The infinity stone is owned ("infinity_stone" of "purchase_bonus_unlocks"): battles then
    /// cost no time stones.
    bool InfinityStone() const;
    /// The owned hero whose "hero_id" is `heroID`, or nothing.
    std::optional<Hero> OwnedHero(std::string_view heroID) const;
    /// The owned hero whose record id ("id") is `uuid`, or nothing.
    std::optional<Hero> OwnedHeroByUuid(std::string_view uuid) const;
    /// The "amount" of the rune stack `runeID`; 0 without one.
    int RuneCount(std::string_view runeID) const;
    /// The "amount" of the scroll `scrollID`; 0 without one.
    int ScrollCount(std::string_view scrollID) const;
    /// The "amount" of the potion item whose "item_id" is `potionID`; 0 without one.
    int PotionCount(std::string_view potionID) const;

    /// The stage (area, difficulty, stage index) as the state gives it; the layout's own stages
    /// are the design's. O(lists + counters).
    CampaignStage Stage(int area, int difficulty, int stage) const;
    /// The "campaign_stage_attempt" section with the stage's count set to `count` (the count of
    /// every other stage kept). O(counters).
    engine::Dictionary StageAttemptsWith(int area, int difficulty, int stage, int count) const;

    /// The paid attempt resets left today ("resets_available"); none when the state has none.
    std::optional<int> DungeonResets() const;
    /// The dungeon's progress; none for a dungeon the state holds no record of.
    std::optional<DungeonProgress> Dungeon(std::string_view dungeonID) const;
    /// The "dungeon_progression" section with `resets` left and the attempts of each dungeon of
    /// `attempts` that it holds set to its count.
    engine::Dictionary DungeonProgressionWith(int resets,
                                              const std::map<std::string, int, std::less<>>& attempts) const;

    /// The owned record of `hero` (found by its record id) with the hero's level, xp, rank,
    /// shards, stars, rune slots and skill levels written over it; its other members kept.
    /// Empty for a hero the player does not own.
    engine::Dictionary HeroRecord(const Hero& hero) const;
    /// The "hero" section with the owned records of `heroes` replaced by HeroRecord of each.
    /// O(heroes x records).
    engine::Dictionary HeroSection(const std::vector<Hero>& heroes) const;
    /// The state with each section of `sections` (a "sync_data" key -> its new value) in place
    /// of its own.
    PlayerState Replaced(const engine::Dictionary& sections) const;

    /// The state after a reply's {"transaction": {"reward": [...], "consumed": [...]}} (either list
    /// may be absent): each item {"amount", "item_type", "model_object"} of a currency, hero
    /// shards, a rune, a scroll or a potion added or taken away. Fails, naming the item, on an item of
    /// another type, a negative amount, a hero not owned or a spend beyond what is held; the
    /// state is then unchanged. O(items x records).
    engine::Result<PlayerState> Applied(const engine::Dictionary& reply) const;
    /// The sections a transaction changes (Applied): the "player" record, "hero", the "rune",
    /// "scroll" and "item" lists and "unowned_hero_shards". A client applies a reply's
    /// transaction to them itself, so a host that sends the sections a rule replaced leaves
    /// these out: sent as well, their counts would be granted twice.
    static const std::vector<std::string_view>& TransactionSections();

    // ---- the battle pass and the inbox ----
    /// The ladder of the season as "seasonal_rewards" gives it.
    struct SeasonLadder {
        bool active = false;  ///< "battle_pass": the premium track is open
        std::string trackID;
        std::string featuredHero;
        int tier = 0;                       ///< "current_tier" of "tiers_status"
        std::vector<int> unclaimedFree;     ///< ascending
        std::vector<int> unclaimedPremium;  ///< ascending
    };
    /// The season's ladder; none when the state holds no "seasonal_rewards" with a track.
    std::optional<SeasonLadder> Season() const;
    /// The "seasonal_rewards" section with the ladder's tier and unclaimed tiers in place of its
    /// own; its other members kept.
    engine::Dictionary SeasonalRewardsWith(const SeasonLadder& ladder) const;
    /// The announcements of "inbox" ("messages"), each with its "collected" flag.
    engine::List InboxMessages() const;
    /// The "inbox" section with the message `messageID` marked collected.
    engine::Dictionary InboxCollected(std::string_view messageID) const;

private:
    /// Adds `amount` (negative: takes) of one transaction item; false, with `failure` set, when
    /// it cannot.
    bool Add(const engine::Dictionary& item, int64_t amount, std::string& failure);
    /// The owned hero records, or null.
    const engine::List* OwnedRecords() const;
    /// The owned record whose record id is `uuid`, or null.
    const engine::Dictionary* OwnedRecordByUuid(std::string_view uuid) const;

    engine::Dictionary syncData_;

    // ---- the campaign's auto-battle, the events and the daily login ----
public:
    /// The count `key` of the "player" record ("energy", "experience", an event's energy); 0
    /// when absent.
    int64_t PlayerCount(std::string_view key) const;
    /// The stars of the stage's entry in "completed_stages"; 0 for a stage not won.
    int StageStars(int area, int difficulty, int stage) const;
    /// The shards held of the hero `heroID`, which the player does not own
    /// ("unowned_hero_shards"); 0 without.
    int UnownedShards(std::string_view heroID) const;
    /// The section `key` of the state; empty when absent or no object.
    engine::Dictionary Section(std::string_view key) const;

private:
    /// Adds an item of the kinds battles and calendars grant besides the currencies: the energy
    /// pools, player xp (its level is the rule's), campaign medals (counted by the campaign
    /// itself), hero xp naming no hero (the team's, which the client gives) and shards of a hero
    /// not owned. Nothing for another item.
    std::optional<bool> AddGranted(std::string_view type, const engine::Dictionary* modelObject, int64_t amount,
                                   std::string& failure);

    // ---- the store ----
public:
    /// What the store remembers of the player ("offline_store"): the seed of its draws and the
    /// chests opened (together they name each chest's roll), the deal period and its refreshes
    /// and sold deals, when the free chest comes again, each bundle's purchases, the milestone
    /// bundles announced, each chest product's bonus counter.
    struct StoreLedger {
        std::string seed;
        int chestOpenings = 0;
        std::string dealPeriod;
        int dealRefreshes = 0;
        std::string nextFreeChest;  ///< a server time text; empty: at once
        std::set<std::string> soldDeals;
        std::map<std::string, int, std::less<>> bundlePurchases;
        std::set<std::string> announcedMilestones;
        std::map<std::string, int, std::less<>> chestBonusCounters;  ///< purchases still needed for the bonus
        bool operator==(const StoreLedger&) const = default;
    };
    /// The store's record; an empty one when the state has none.
    StoreLedger Store() const;
    /// The "offline_store" section of `ledger`.
    static engine::Dictionary StoreSection(const StoreLedger& ledger);
    /// The chest keys `keyID` held ("chest_keys" of "player"); 0 without any.
    int ChestKeys(std::string_view keyID) const;

private:
    /// Adds one item of the store's kinds: a chest (its contents), a chest key. Nothing for
    /// another kind; false, with `failure` set, when it cannot.
    std::optional<bool> AddStoreItem(std::string_view type, const engine::Dictionary& item, int64_t amount,
                                     std::string& failure);

    // ---- the campaign's battles ----
public:
    /// The "campaign_progression" section with the stage's entry holding `stars` (appended when
    /// the stage is won for the first time, which opens the next stage of its list), and with the
    /// next area's list of the same difficulty opened when `opensNextArea`. O(lists).
    engine::Dictionary CampaignProgressionWith(int area, int difficulty, int stage, int stars,
                                               bool opensNextArea) const;
    /// The stars of every won campaign stage and the count of those stages; of the first list of
    /// the area `onlyArea` alone when given. O(stages).
    std::pair<int, int> CampaignStarsAndStagesWon(std::optional<int> onlyArea = std::nullopt) const;

    // ---- the stored teams ----
public:
    /// The hero ids of the stored team `teamID` ("teams" of "hero": a hero id or null per
    /// slot), in slot order; "" for an empty slot or one that is no text. Empty without that
    /// team.
    std::vector<std::string> Team(std::string_view teamID) const;

    // ---- the dungeons' battles ----
public:
    /// The "dungeon_progression" section with the dungeon's record holding `progress` (added
    /// when the state has none); its other records and members kept.
    engine::Dictionary DungeonProgressionOf(std::string_view dungeonID, const DungeonProgress& progress) const;
};
