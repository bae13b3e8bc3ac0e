#pragma once
// The design as the rules read it straight from the design documents: the one reading both
// hosts of the rulebook share. The developer server reads its documents folder; the game its
// built-in documents. The documents are read and parsed once, by Read, and only looked at
// after, so one DocumentDesign answers from several threads at once.
//
// The host hands in its clock (the server's own; the game's server-corrected one), since what
// the design offers can depend on the day, and its server variables over the documents'
// "ServerConstantsClient" (the developer server's "DevServerVariables").

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/rules/RuleDesign.h"

class DocumentDesign : public RuleDesign {
public:
    /// The text of the design document `name` ("Heroes" for "Heroes.json"); none when there is
    /// no such document.
    using Reader = std::function<std::optional<std::string>(std::string_view name)>;
    /// The host's time now.
    using Clock = std::function<DateTimeOffset()>;

    /// `variables` are laid over the documents' "ServerConstantsClient", key by key.
    DocumentDesign(Reader reader, Clock clock, engine::Dictionary variables = {});

    /// Reads and parses every document the rules read. False, with the document and its fault
    /// in `problem`, for one that is missing or does not parse; the design is then unusable.
    bool Read(std::string& problem);

    // ---- the heroes, runes, potions, the campaign and the dungeons (DocumentDesignHeroes.cpp,
    // DocumentDesignCampaign.cpp) ----
    Values Constants() const override;
    std::optional<RankStep> Rank(int rank) const override;
    std::optional<SkillStep> SkillLevel(std::string_view serverSkillID, int level) const override;
    std::optional<Recipe> RuneRecipe(std::string_view runeID) const override;
    std::optional<int> RuneHeroLevel(std::string_view runeID) const override;
    std::string RuneSlot(std::string_view heroID, int rank, int slot) const override;
    std::optional<LevelStep> HeroLevel(int level) const override;
    std::optional<StarStep> Star(std::string_view heroID, int stars) const override;
    std::optional<int> PotionXp(std::string_view potionID) const override;
    int CampaignStageCount(int area, int difficulty) const override;
    DungeonDay DungeonsToday() const override;
    std::optional<engine::List> DungeonFarmRewards(std::string_view dungeonID, int stage) const override;
    std::optional<engine::List> DungeonFirstWinRewards(std::string_view dungeonID, int stage) const override;
    /// (DocumentDesignRewards.cpp)
    engine::List RewardItems(const engine::Dictionary& rewards) const override;
    std::optional<CampaignStageDesign> CampaignStage(int area, int difficulty, int stage) const override;
    AutoBattleLimits AutoBattle() const override;
    std::pair<int, int> PlayerLevelAfter(int level, int xp, int gainedXp) const override;
    engine::List PlayerLevelUpRewards(int fromLevel, int toLevel) const override;
    std::optional<CampaignBattleDesign> CampaignBattle(int area, int difficulty, int stage) const override;

    // ---- the battle pass, the login calendar, the events and the host's day
    // (DocumentDesignSeason.cpp, DocumentDesignEvents.cpp) ----
    std::vector<SeasonTier> SeasonTrack(std::string_view trackID, std::string_view featuredHero) const override;
    LoginCalendarToday LoginCalendar() const override;
    std::string Now() const override;
    bool IsToday(std::string_view time) const override;
    /// None: a host that reads the design from its documents keeps the player's whole state.
    std::optional<std::vector<std::string>> AccountSyncSections() const override;
    std::optional<EventEnergyOffer> EventEnergy(std::string_view eventID) const override;
    std::optional<EventStageDesign> EventStage(std::string_view eventID, int chapter, int stage,
                                               int playerLevel) const override;
    std::vector<std::vector<bool>> EventLayout(std::string_view eventID) const override;

    // ---- the store (DocumentDesignStore.cpp) ----
    engine::Dictionary StoreCatalogue() const override;
    StoreOffer StoreOfferOf(const engine::Dictionary& listed, std::string_view category, StoreOffer::Kind as,
                            bool tier) const override;
    std::optional<ChestTable> Chest(std::string_view chestId) const override;
    std::optional<int> ChestBonusFrequency(std::string_view productId) const override;
    std::optional<int> DealRefreshCost(std::string_view category) const override;
    EnergyBoost EnergyBoostFor(int maxEnergy, int purchasesToday) const override;
    std::string DealPeriodNow() const override;
    std::string TimeIn(int hours) const override;
    engine::Random Roll(std::string_view draw) const override;

    // ---- the gauntlet (DocumentDesignGauntlet.cpp) ----
    std::optional<GauntletTier> GauntletTierDesign(int tier) const override;
    std::optional<GauntletPotion> GauntletPotionDesign(std::string_view perk, int tier) const override;
    int GauntletReshuffleCost(GauntletNode::Kind kind) const override;

    // ---- the objectives (DocumentDesignObjectives.cpp) ----
    std::optional<ObjectiveDesign> Objective(bool daily, std::string_view objectiveID) const override;
    /// The objective `objectiveID` of an objectives document, its rewards read by `design`.
    static std::optional<ObjectiveDesign> ObjectiveIn(const engine::Dictionary& document, std::string_view objectiveID,
                                                      const RuleDesign& design);

    // ---- hero upgrades and the profile (DocumentDesignProfile.cpp) ----
    std::vector<std::string> PlayerIcons() const override;
    /// The icons of a player icon document the profile's picker offers, in its order: those
    /// that say they are not hidden.
    static std::vector<std::string> ShownIcons(const engine::Dictionary& document);

    // ---- the account's start (DocumentDesignStart.cpp) ----
    StartingHoldings Starting() const override;
    std::optional<StartingHero> NewHero(std::string_view heroID) const override;

    // ---- the energy's refill (DocumentDesignCampaign.cpp) ----
    std::optional<EnergyPoolDesign> EnergyPoolOf(std::string_view energyType, int playerLevel) const override;

private:
    /// Every document Read reads, by name.
    static const std::vector<std::string_view>& DocumentNames();
    /// The parsed document `name`, which must be one of DocumentNames(); null before Read.
    const engine::Value* Document(std::string_view name) const;
    /// The document `name` as an object; empty when it is none.
    const engine::Dictionary& Object(std::string_view name) const;
    /// The server variable `key`: the host's, else the documents'; null when neither has it.
    const engine::Value* Variable(std::string_view key) const;
    /// A whole number variable; `fallback` when absent or not whole.
    int64_t IntVariable(std::string_view key, int64_t fallback) const;
    /// The host's hour of the daily reset after midnight ("DailyResetHourOffsetFromMidnight",
    /// the game's 1 without it).
    TimeSpan DailyResetHour() const;
    /// The host's time now.
    DateTimeOffset At() const { return clock_(); }

    // ---- the heroes, runes, potions and the dungeons (DocumentDesignHeroes.cpp) ----
    /// The top level of the hero level tables: the largest level of "HeroLevelUpInfo", never
    /// past the server variable "MaxHeroLevel".
    int HeroTablesTop() const;
    /// The stage `stage` of the dungeon's list in "DungeonsClient"; null for none.
    const engine::Value* DungeonStageEntry(std::string_view dungeonID, int stage) const;

    // ---- the store (DocumentDesignStore.cpp) ----
    /// The share of a base price the store's section of `category` charges now: the discount
    /// window's rate while it is open, for the first section listing the category when one of
    /// that section's categories is discounted; 1 otherwise.
    float SectionDiscount(std::string_view category) const;

    Reader reader_;
    Clock clock_;
    engine::Dictionary hostVariables_;
    std::map<std::string, engine::Value, std::less<>> documents_;
    const engine::Dictionary empty_;

    // ---- the campaign's stages and player levels, the battle pass, the login calendar, the
    // events and the host's day ----
    /// `items` (transaction items) as the result screens sum them: the items of the summed kinds
    /// (gold, diamonds, player and hero xp, dungeon tokens, shard dust) make one item per kind,
    /// after the others, in the order each kind first came. O(items).
    static engine::List Combined(const engine::List& items);
    /// The reward object under `key` of a stage's object as transaction items; none without one.
    engine::List RewardsUnder(const engine::Dictionary& stage, std::string_view key) const;
    /// The campaign stage's object of "MainCampaignClient" (an entry that is no object reads as
    /// an empty one); null for a stage the layout lacks or an area past "MaxAreaIndex".
    const engine::Dictionary* CampaignStageObject(int area, int difficulty, int stage) const;
    /// The campaign list (area, difficulty)'s stages; null for none.
    const engine::List* CampaignStageList(int area, int difficulty) const;
    /// An event the documents offer: its settings in "GeneralizedEventsInfo" and its chapters in
    /// "GeneralizedEventsClient", each an object with a "ChapterID" and a "Stages" list.
    struct EventDocument {
        const engine::Dictionary* settings = nullptr;
        const engine::List* chapters = nullptr;
    };
    /// The event `eventID`; none for an id the documents lack or whose chapters do not read.
    std::optional<EventDocument> EventDocumentOf(std::string_view eventID) const;
};
