#pragma once
// The rulebook as the game without a server runs it: the player's state captured from the
// client's models in the shape of "sync_data", and the design read from the documents the
// models read (their static data; the server variables as ServerVarsModel holds them).

#include "src/rules/PlayerState.h"
#include "src/rules/RuleDesign.h"

class HeroData;

class ModelRules : public RuleDesign {
public:
    /// The models' state the rules read: the currencies and level of "player", the purchase
    /// bonuses (the infinity stone), the owned heroes of "hero", the "rune" and "scroll" stacks,
    /// the potions as "item" records, the campaign's progression and daily counters, the
    /// dungeons' progression. O(heroes + stacks + stages).
    static PlayerState Capture();
    /// The currencies alone, for a rule of a feature that only charges. O(1).
    static PlayerState CaptureCurrencies();
    /// A hero record as "sync_data" carries it.
    static engine::Dictionary HeroRecord(const HeroData& hero);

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

private:
    /// Adds the campaign's "campaign_progression" and "campaign_stage_attempt". O(stages).
    static void CaptureCampaign(engine::Dictionary& state);

    // ---- the battle pass and the inbox ----
    std::vector<SeasonTier> SeasonTrack(std::string_view trackID, std::string_view featuredHero) const override;
    engine::List RewardItems(const engine::Dictionary& rewards) const override;

private:
    /// Adds the pass's ladder as BattlePassModel holds it ("seasonal_rewards"), when it has a
    /// track. The game without a server holds no announcements: the state has no "inbox".
    static void CaptureSeasonalRewards(engine::Dictionary& state);

    // ---- the campaign's auto-battle, the events and the daily login ----
public:
    std::optional<CampaignStageDesign> CampaignStage(int area, int difficulty, int stage) const override;
    AutoBattleLimits AutoBattle() const override;
    std::pair<int, int> PlayerLevelAfter(int level, int xp, int gainedXp) const override;
    engine::List PlayerLevelUpRewards(int fromLevel, int toLevel) const override;
    LoginCalendarToday LoginCalendar() const override;
    std::string Now() const override;
    bool IsToday(std::string_view time) const override;
    /// The ledgers' sections: the models are the rest of the state.
    std::optional<std::vector<std::string>> AccountSyncSections() const override;
    std::optional<EventEnergyOffer> EventEnergy(std::string_view eventID) const override;
    std::optional<EventStageDesign> EventStage(std::string_view eventID, int chapter, int stage,
                                               int playerLevel) const override;
    std::vector<std::vector<bool>> EventLayout(std::string_view eventID) const override;

    /// A record the offline game keeps as a server would, which no model holds: `capture`
    /// writes its sections into a state, `keep` takes them back from the state an answer leaves.
    struct Ledger {
        void (*capture)(engine::Dictionary& state);
        void (*keep)(const PlayerState& state);
    };
    /// Adds a feature's ledger for this run: the features sit above the server layer and add
    /// theirs from their Register...OfflineAnswers(), which the start-up calls.
    static void AddLedger(Ledger ledger);
    /// Hands every ledger its sections of `state`, the state a rulebook answer leaves.
    static void Keep(const PlayerState& state);

private:
    /// Adds the player's xp, quest points, energy pools and the events' recharge starts to "player", the
    /// shards of heroes not owned and each ledger's sections.
    static void CaptureKept(engine::Dictionary& state);
    /// The stage's object in "GeneralizedEventsClient", read once per ModelRules; null for a
    /// stage the document lacks.
    const engine::Dictionary* EventStageDocument(std::string_view eventID, int chapter, int stage) const;

    mutable std::optional<engine::Dictionary> eventsDocument_;

    // ---- the store ----
public:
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

private:
    /// Adds the chest keys to the "item" records, and the energy boosts bought today ("energy_boost").
    static void CaptureStore(engine::Dictionary& state);

    // ---- the campaign's battles ----
public:
    std::optional<CampaignBattleDesign> CampaignBattle(int area, int difficulty, int stage) const override;

    // ---- the gauntlet ----
public:
    /// A tier's map and costs from GauntletModel's documents, its nodes' entries from the
    /// offline node document ("GauntletNodesOffline").
    std::optional<GauntletTier> GauntletTierDesign(int tier) const override;
    std::optional<GauntletPotion> GauntletPotionDesign(std::string_view perk, int tier) const override;
    /// The server variables' reshuffle prices.
    int GauntletReshuffleCost(GauntletNode::Kind kind) const override;

private:
    /// Adds the stored teams to "hero" ("teams", as TeamModel saves them): the gauntlet's
    /// rules read the team that fought there.
    static void CaptureTeams(engine::Dictionary& state);
    /// The offline node document's tiers, read once per ModelRules: a list of node id -> entry.
    const engine::List& GauntletNodesDocument() const;

    mutable std::optional<engine::List> gauntletDocument_;

    // ---- hero upgrades and the profile ----
public:
    /// The player icons of the built-in "IconsPlayer" document that are not hidden.
    std::vector<std::string> PlayerIcons() const override;

private:
    /// Adds the player's name, avatar and shard dust unlock to "player".
    static void CaptureProfile(engine::Dictionary& state);

    // ---- the account's start ----
public:
    /// The server variables' starting heroes with the skills a fresh hero record holds.
    StartingHoldings Starting() const override;
    std::optional<StartingHero> NewHero(std::string_view heroID) const override;

    // ---- the dungeons' battles ----
public:
    std::optional<engine::List> DungeonFirstWinRewards(std::string_view dungeonID, int stage) const override;

    // ---- the objectives ----
public:
    /// From the objectives' own model, through the reader it installs.
    std::optional<ObjectiveDesign> Objective(bool daily, std::string_view objectiveID) const override;
    /// How the offline game reads an objective: the objectives' model sits above this layer
    /// and installs its reader from its feature's Register...OfflineAnswers().
    using ObjectiveReader = std::optional<ObjectiveDesign> (*)(bool daily, std::string_view objectiveID);
    static void SetObjectiveReader(ObjectiveReader reader);

    // ---- the energy's refill ----
public:
    /// The player model's pools: the normal pool's maximum from its level table, the event
    /// pools' from their settings, each with the interval the pool refills by.
    std::optional<EnergyPoolDesign> EnergyPoolOf(std::string_view energyType, int playerLevel) const override;
};
