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

    // ---- the store ----
public:
    /// Adds a section that a layer above the models keeps (the store's ledger) to every
    /// Capture of this run: the start-up (RegisterGame) adds it.
    static void AddCapture(void (*capture)(engine::Dictionary& state));

    engine::Dictionary StoreCatalogue() const override;
    StoreOffer StoreOfferOf(const engine::Dictionary& listed, std::string_view category, StoreOffer::Kind as,
                            bool tier) const override;
    std::optional<ChestTable> Chest(std::string_view chestId) const override;
    std::optional<int> ChestBonusFrequency(std::string_view productId) const override;
    std::optional<int> DealRefreshCost(std::string_view category) const override;
    EnergyBoost EnergyBoostNow() const override;
    std::string DealPeriodNow() const override;
    std::string TimeIn(int hours) const override;
    engine::Random Roll(std::string_view draw) const override;

private:
    /// Adds the chest keys to the "item" records, then runs the captures added from above.
    static void CaptureStore(engine::Dictionary& state);
};
