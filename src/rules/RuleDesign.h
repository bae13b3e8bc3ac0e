#pragma once
// What the rules read of the design documents: the prices and limits of the actions they
// answer. Handed in by whoever runs the rules: the game from the documents its models read,
// the developer server from its own documents folder.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Value.h"

class RuleDesign {
public:
    virtual ~RuleDesign() = default;

    /// The design's single values the rules read.
    struct Values {
        int heroMaxStars = 0;    ///< the top star a hero reaches
        int maxRank = 0;         ///< the top rank
        int runesPerRank = 0;    ///< rune slots that must be filled before a rank-up
        int timeStoneCost = 0;   ///< diamonds for one purchase of time stones
        int timeStoneAmount = 0; ///< time stones one purchase gives
        int heroTopLevel = 0;          ///< the hero level tables' top level
        int heroLevelBeforeLimit = 0;  ///< the hero level cap of a player below it
        int stageCapResetCost = 0;     ///< diamonds for the reset of a stage's daily plays
        int dungeonResetCost = 0;      ///< attempt tokens (or diamonds) for a dungeon attempt reset
        int dungeonResetsPerDay = 0;   ///< the resets of a day, for a state that names none
        int dungeonUnlockLevel = 0;    ///< the player level that opens the dungeons
        int dailyObjectivesUnlockLevel = 0;  ///< the player level from which the day's objectives count
    };
    /// The dungeons open on the host's current dungeon day.
    struct DungeonDay {
        int day = -1;                                       ///< the schedule's day number
        std::map<std::string, int, std::less<>> attempts;  ///< dungeon id -> its daily attempts
    };
    /// The step of a hero from a level to the next.
    struct LevelStep {
        int xp = 0;
        int gold = 0;
    };
    /// The step of a hero from a star to the next.
    struct StarStep {
        int gold = 0;
        int shards = 0;
    };
    /// The step up to a rank: the hero level it needs and its gold.
    struct RankStep {
        int heroLevel = 0;
        int gold = 0;
    };
    /// The step of a skill up to a level.
    struct SkillStep {
        int heroLevel = 1;
        int rank = 0;  ///< the hero rank it needs (level 1's unlocks the skill)
        int gold = 0;
        std::map<std::string, int> scrolls;  ///< scroll id -> count
    };
    /// How a rune is crafted: its gold and its ingredients.
    struct Recipe {
        int gold = 0;
        std::vector<std::pair<std::string, int>> ingredients;  ///< rune id -> count, in order
    };

    virtual Values Constants() const = 0;
    /// The step up to `rank`; none when the design has no such rank.
    virtual std::optional<RankStep> Rank(int rank) const = 0;
    /// The step of the skill `serverSkillID` up to `level`; none past the skill's top level or
    /// for a level or skill the design does not have.
    virtual std::optional<SkillStep> SkillLevel(std::string_view serverSkillID, int level) const = 0;
    /// The recipe of the rune `runeID`; none for a rune that is not crafted.
    virtual std::optional<Recipe> RuneRecipe(std::string_view runeID) const = 0;
    /// The hero level the rune `runeID` asks of the hero that wears it; none for no such rune.
    virtual std::optional<int> RuneHeroLevel(std::string_view runeID) const = 0;
    /// The rune the slot `slot` of the hero `heroID` asks for at `rank`; empty for none.
    virtual std::string RuneSlot(std::string_view heroID, int rank, int slot) const = 0;
    /// The step of a hero from `level` to the next; none at the top of the tables.
    virtual std::optional<LevelStep> HeroLevel(int level) const = 0;
    /// The step of the hero `heroID` from `stars` to the next; none for no such hero.
    virtual std::optional<StarStep> Star(std::string_view heroID, int stars) const = 0;
    /// The xp one potion `potionID` gives; none for no such potion.
    virtual std::optional<int> PotionXp(std::string_view potionID) const = 0;
    /// The number of stages of the campaign's list (area, difficulty); 0 for no such list.
    virtual int CampaignStageCount(int area, int difficulty) const = 0;
    /// Today's dungeons: the schedule at the host's clock.
    virtual DungeonDay DungeonsToday() const = 0;
    /// What one battle of the dungeon's stage gives when it is farmed, as transaction items
    /// ({"amount", "item_type", "model_object"}); none for no such stage.
    virtual std::optional<engine::List> DungeonFarmRewards(std::string_view dungeonID, int stage) const = 0;

    // ---- the battle pass and the inbox ----
    /// One tier of a season's track: the diamonds of a skip up to it and its two rewards, as
    /// transaction items.
    struct SeasonTier {
        int diamondsToSkip = 0;
        engine::List freeRewards;
        engine::List premiumRewards;
    };
    /// The tiers of the track `trackID` from the first, its featured-hero rewards given to
    /// `featuredHero`; empty for no such track.
    virtual std::vector<SeasonTier> SeasonTrack(std::string_view trackID, std::string_view featuredHero) const = 0;
    /// A design reward object ("SoftCurrency": 100, "HeroShards": {...}...) as transaction
    /// items, in the design's order; what is no item is left out.
    virtual engine::List RewardItems(const engine::Dictionary& rewards) const = 0;

    // ---- the campaign's auto-battle, the events and the daily login ----
    /// A campaign stage as its auto-battle reads it.
    struct CampaignStageDesign {
        int energy = 0;
        engine::List farmRewards;  ///< what one battle gives, as transaction items
    };
    /// The limits of every auto-battle.
    struct AutoBattleLimits {
        int maxStarsPerStage = 0;  ///< the stars that master a stage
        int stageDailyCap = 0;     ///< a heroic stage's plays a day
    };
    /// The campaign's stage (area, difficulty, stage); none for a stage the layout lacks.
    virtual std::optional<CampaignStageDesign> CampaignStage(int area, int difficulty, int stage) const = 0;
    virtual AutoBattleLimits AutoBattle() const = 0;
    /// The player's level and xp after `gainedXp` from `level` and `xp`, never past the top level.
    virtual std::pair<int, int> PlayerLevelAfter(int level, int xp, int gainedXp) const = 0;
    /// What the player levels above `fromLevel` up to `toLevel` give, as transaction items.
    virtual engine::List PlayerLevelUpRewards(int fromLevel, int toLevel) const = 0;
    /// The login calendar as the host's clock and the documents give it now.
    struct LoginCalendarToday {
        int unlockLevel = 0;  ///< the player level that opens the calendar
        std::string month;    ///< the calendar month of now, named by the time it ends
        int monthIndex = 0;   ///< that month, 0 to 11
        /// The month's entries in order, each as the transaction item it grants (the month's
        /// hero's shards for the hero of the month); none for an entry that grants nothing.
        std::vector<std::optional<engine::Dictionary>> entries;
    };
    virtual LoginCalendarToday LoginCalendar() const = 0;
    /// The host's time, as a server time text.
    virtual std::string Now() const = 0;
    /// Whether the server time text `time` falls in the host's current daily reset period;
    /// false for a text that does not parse.
    virtual bool IsToday(std::string_view time) const = 0;
    /// The sections of the state the account's sync sends back: none to name for a host whose
    /// state is the player's whole record (every section goes); the ones it keeps beside the
    /// client's models for a host whose models are the rest of the state (the offline game,
    /// whose models would take their own sections back at a loss: what they hold beyond them).
    virtual std::optional<std::vector<std::string>> AccountSyncSections() const = 0;
    /// What one purchase of an event's energy gives and costs.
    struct EventEnergyOffer {
        std::string energyType;  ///< the item type of the event's energy, which names its pool
        int amount = 0;          ///< the energy one purchase gives
        int price = 0;           ///< its diamonds
        int maxPerDay = 0;       ///< purchases of the pool a day; 0 for no limit
    };
    /// The offer of the event `eventID` while it runs on the host's clock; none for an event
    /// that does not run now or whose pool sells no energy.
    virtual std::optional<EventEnergyOffer> EventEnergy(std::string_view eventID) const = 0;
    /// An event's stage as the events' rules read it.
    struct EventStageDesign {
        std::string chapterID;
        std::string stageID;
        std::string energyType;  ///< the item type of the event's energy; empty for an unknown pool
        bool playable = false;   ///< the event plays now for the player: the host's clock and its level
        bool bonus = false;      ///< a bonus stage, never auto-battled
        int energy = 0;
        engine::List farmRewards;  ///< what one battle gives, as transaction items
        /// The limited reward of one battle as a transaction item, marked in its data; none
        /// without one.
        std::optional<engine::Dictionary> limitedReward;
        int limitedMax = 0;  ///< the most the stage's limited reward gives
        engine::List firstWinRewards;  ///< what the first win gives: the farm and first-clear rewards, joined
        /// The stage's "LimitedRewards" object of the design documents, which the events'
        /// progression names with the amount collected; none without one.
        std::optional<engine::Dictionary> limitedEntry;
    };
    /// The stage (chapter, stage) of the event `eventID` for a player at `playerLevel`; none for
    /// a stage it does not have.
    virtual std::optional<EventStageDesign> EventStage(std::string_view eventID, int chapter, int stage,
                                                       int playerLevel) const = 0;
    /// The chapters of the event `eventID`, each as whether each of its stages is a bonus stage;
    /// empty for no such event.
    virtual std::vector<std::vector<bool>> EventLayout(std::string_view eventID) const = 0;

    // ---- the store ----

    /// A product of the store's listing as the design prices it, read from its listed record
    /// (with the counts and times the ledger laid over it).
    struct StoreOffer {
        enum class Kind { Other, Chest, FreeChest, AdChest, GoldForDiamonds, TimeStoneExchange, FreeBundle,
                          CurrencyBundle, Deal };
        Kind kind = Kind::Other;
        std::string productId;
        std::string chestId;         ///< a chest's table; empty for a chest the design lacks
        std::string currency;        ///< the price's item type ("hard_currency"...); empty for none
        int cost = 0;                ///< the price the store shows: after its section's discount
        int bulkAmount = 0;          ///< chests of a bulk purchase; 0 without one
        int bulkCost = 0;            ///< the shown price of the bulk purchase
        std::string keyId;           ///< the chest key it may be opened with; empty for none
        int keyCost = 0;             ///< the shown key price of one chest
        engine::List rewards;        ///< what one purchase grants, as transaction items
        bool rewardsKnown = false;   ///< the product names what it grants (a bundle: its first day only)
        int purchases = 0;           ///< purchases so far, as listed
        int limit = 0;               ///< the purchases it allows
        bool purchasable = false;    ///< a bundle that may be bought now, as its listing counts
        bool collectable = false;    ///< a free chest whose time has come
        int milestoneLevel = -1;     ///< the player level a milestone bundle waits for; -1 for another milestone
        bool sold = false;           ///< a deal already bought
    };
    /// One pool of a chest's table: `select` picks, each by weight.
    struct ChestPool {
        struct Entry {
            engine::Dictionary item;                 ///< the transaction item given (its amount set by the roll)
            int weight = 0;
            std::vector<std::pair<int, int>> amounts;  ///< amount -> weight, as the player is shown them
        };
        int select = 0;
        bool different = false;  ///< no entry is picked twice
        std::vector<Entry> entries;
    };
    struct ChestTable {
        engine::Dictionary chest;  ///< the chest as a transaction item (its contents set by the roll)
        std::vector<ChestPool> pools;
        std::vector<ChestPool> bonusPools;
    };
    struct EnergyBoost {
        int amount = 0;  ///< energy one boost gives
        int price = 0;   ///< its diamond price at the day's multiplier
    };

    /// The offline store's document: "Listing" (category -> products), "DailyDealPools" and
    /// "FreeChestIntervalHours"; empty without one.
    virtual engine::Dictionary StoreCatalogue() const = 0;
    /// The listed product as the design prices it, read as the kind `as` (a chest read as a
    /// chest may be a free or an ad chest; a product that is not of the kind is Kind::Other);
    /// `tier` for one tier of a tiered bundle. Its milestone is read whatever the kind.
    virtual StoreOffer StoreOfferOf(const engine::Dictionary& listed, std::string_view category, StoreOffer::Kind as,
                                    bool tier) const = 0;
    /// The chest's table; none for a chest the design lacks.
    virtual std::optional<ChestTable> Chest(std::string_view chestId) const = 0;
    /// Every Frequency-th purchase of the chest product brings its bonus; none without an active one.
    virtual std::optional<int> ChestBonusFrequency(std::string_view productId) const = 0;
    /// The diamonds of a refresh of the deal category; none for a category that is not refreshed.
    virtual std::optional<int> DealRefreshCost(std::string_view category) const = 0;
    /// The boost of the tier for a normal pool of `maxEnergy`, priced at the multiplier of the
    /// purchase after `purchasesToday` (the list's last one past its end).
    virtual EnergyBoost EnergyBoostFor(int maxEnergy, int purchasesToday) const = 0;
    /// The name of the host's current deal period: the shop reset that ends it, as a server time text.
    virtual std::string DealPeriodNow() const = 0;
    /// The host's time `hours` from now, as a server time text.
    virtual std::string TimeIn(int hours) const = 0;
    /// The generator of the named draw: the same for the same name.
    virtual engine::Random Roll(std::string_view draw) const = 0;

    // ---- the campaign's battles ----
    /// What a played battle of a campaign stage reads of the design beyond CampaignStage.
    struct CampaignBattleDesign {
        engine::List firstWinRewards;  ///< what the first win gives: the farm and first-clear rewards, joined
        bool opensNextArea = false;    ///< a win opens the next area's list of the same difficulty
        float lostShareMax = 0;        ///< the largest share of each farm reward a lost battle keeps
    };
    /// The battle of the campaign's stage (area, difficulty, stage); none for a stage the layout lacks.
    virtual std::optional<CampaignBattleDesign> CampaignBattle(int area, int difficulty, int stage) const = 0;

    // ---- the gauntlet ----
    /// A node of a tier's map.
    struct GauntletNode {
        enum class Kind { Stage, BossStage, Merchant, Tavern, Vault, Other };
        Kind kind = Kind::Other;
        std::vector<std::string> children;  ///< the nodes a completed or visited node opens
        engine::List rewards;               ///< what a won stage gives, as transaction items
        /// The node document's entry: a stage's data as the run shows it; a merchant's,
        /// tavern's or vault's "ad_reshuffles" and "offers" (one slot list per reshuffle).
        /// Empty when the document has none.
        engine::Dictionary offline;
    };
    /// A tier of the gauntlet: what it asks, gives and charges, and its map.
    struct GauntletTier {
        int completionsRequiredPreviousTier = 1;  ///< the runs of the tier before that open it
        int stamina = 0;                          ///< a hero's stamina at the run's start
        int tavernGoldSlot = 0;
        int tavernDiamondSlot = 0;
        int vaultGoldSlot = 0;
        int vaultDiamondSlot = 0;
        std::map<std::string, GauntletNode, std::less<>> nodes;  ///< node id -> node
    };
    /// A potion a merchant sells at a tier.
    struct GauntletPotion {
        std::string currency;  ///< the item type it is paid in
        int price = 0;
        int stamina = 0;  ///< the stamina it gives every hero of the run; 0 for another potion
    };
    /// The tier `tier` (from 0); none for a tier the documents lack or give no map.
    virtual std::optional<GauntletTier> GauntletTierDesign(int tier) const = 0;
    /// The potion `perk` at the tier `tier`; none for a potion or tier the documents lack.
    virtual std::optional<GauntletPotion> GauntletPotionDesign(std::string_view perk, int tier) const = 0;
    /// The diamonds of a reshuffle of a node of the kind (a merchant, tavern or vault).
    virtual int GauntletReshuffleCost(GauntletNode::Kind kind) const = 0;

    // ---- hero upgrades and the profile ----
    /// The ids of the player icons the profile's picker offers (hidden ones left out), in the
    /// design's order.
    virtual std::vector<std::string> PlayerIcons() const = 0;

    // ---- the account's start ----
    /// A hero owned from the first start: level 1, one star, rank 0, each skill at level 1.
    struct StartingHero {
        std::string id;
        std::vector<std::string> skills;  ///< its skills' server ids, in the order the records list them
        int unlockStar = 1;               ///< the stars it has once owned
    };
    /// What a new account holds before it plays.
    struct StartingHoldings {
        std::vector<StartingHero> heroes;
        int runeSlots = 0;  ///< the rune slots of a hero's rank
        int energy = 0;     ///< the first level's energy pool
    };
    virtual StartingHoldings Starting() const = 0;
    /// The hero `heroID` as a record is made for it when it is first owned; none for a hero
    /// the design does not have.
    virtual std::optional<StartingHero> NewHero(std::string_view heroID) const = 0;

    // ---- the dungeons' battles ----
    /// What the first won battle of the dungeon's stage gives, as transaction items: its farm
    /// and first rewards, joined; none for no such stage.
    virtual std::optional<engine::List> DungeonFirstWinRewards(std::string_view dungeonID, int stage) const = 0;

    // ---- the objectives ----
    /// An objective of the daily or the progression list as its claim reads it.
    struct ObjectiveDesign {
        std::string requirementType;  ///< "LevelUpPlayer", "StarCount", "CompleteStages"...
        std::string requirementID;    ///< what it names: "Campaign", an area's stage "2-4"...
        std::string prerequisiteID;   ///< the objective claimed before it; empty for none
        int requirementAmount = 0;
        engine::List rewards;  ///< what its claim gives, as transaction items
    };
    /// The objective `objectiveID` of the daily list (`daily`) or the progression list (the
    /// trait objectives are of that list); none for one the list lacks.
    virtual std::optional<ObjectiveDesign> Objective(bool daily, std::string_view objectiveID) const = 0;

    // ---- the energy's refill ----
    /// How an energy pool refills: one unit per interval while it is below its maximum.
    struct EnergyPoolDesign {
        int maximum = 0;
        double intervalMinutes = 0;  ///< not positive: the pool does not refill
    };
    /// The pool named by its item type ("energy", "legendary_hero_event_energy",
    /// "holiday_event_energy") for a player at `playerLevel` (the normal pool's maximum is the
    /// level's); none for another type or a level the table lacks.
    virtual std::optional<EnergyPoolDesign> EnergyPoolOf(std::string_view energyType, int playerLevel) const = 0;
};
