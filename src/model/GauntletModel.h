#pragma once
// The player's current gauntlet run, as the server last described it, and the gauntlet's
// design data (GauntletInfoDocs.h).
//
// The server owns the run: its tier, its start, which nodes of the tier's map are unlocked and
// completed, what each node offers, the heroes recruited in taverns, every hero's stamina and
// the potions bought. The model mirrors its "gauntlet" object (in the sync data and at the
// top level of the start and reset replies) and keeps the local rules between replies:
// stamina spent in a battle, potions and tavern heroes taken, the tier's caps on every hero.
// Nothing of the run is saved: a restart rebuilds it from the next sync. The design documents
// are read when their data is first asked for: a start to the menu reads none.
//
// A node record's own flags (NodeUnlocked, NodeCompleted) outlive a sync or a start, which
// empty only the id lists; only a reset re-creates the records from the document. A sync
// therefore re-lists an already unlocked node in unlockedNodes as long as the server lists it
// again (GetCurrentlyUnlockedStageNodes reads the list).
//
// The player's actions (start, reset, the merchant, tavern and vault nodes) are the feature's
// (src/features/gauntlet/GauntletActions), which reaches the server, the panels and the menus
// above this layer, and the battle's report is the battle's (src/battle/gauntlet/
// GauntletStageReport); the model applies their replies (ApplyStartedRun and the others).

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/Singleton.h"
#include "src/model/CampaignStageKey.h"
#include "src/model/GauntletInfoDocs.h"
#include "src/model/GauntletNodeInfo.h"

class CampaignStageInfo;
class HeroData;
class Team;

/// The keys of the server's "gauntlet" object and of the gauntlet replies.
struct GauntletParsingTags {
    static constexpr std::string_view GAUNTLET = "gauntlet";
    static constexpr std::string_view TIER = "tier";
    static constexpr std::string_view TIER_PROGRESS = "tier_progress";
    static constexpr std::string_view START_TIME = "start_time";
    static constexpr std::string_view COMPLETED_NODES = "completed_nodes";
    static constexpr std::string_view NODES = "nodes";
    static constexpr std::string_view UNLOCKED_NODES = "unlocked_nodes";
    static constexpr std::string_view STAGE_PARAMS = "stage_params";
    static constexpr std::string_view TAVERN_HEROES = "tavern_heroes";
    static constexpr std::string_view STAMINA = "stamina";
    static constexpr std::string_view MERCHANT_PERKS = "merchant_perks";
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view DATA = "data";
    static constexpr std::string_view TRANSACTION = "transaction";
    // node data
    static constexpr std::string_view STAGE = "stage";
    static constexpr std::string_view STAGE_EFFECT = "stage_effect";
    static constexpr std::string_view REQUIRED_HERO_TAG = "required_hero_tag";
    static constexpr std::string_view REQUIRED_HERO_ID = "required_hero_id";
    static constexpr std::string_view AD_RESHUFFLES = "ad_reshuffles";
    static constexpr std::string_view SLOTS = "slots";
    static constexpr std::string_view LOCKED = "locked";
    static constexpr std::string_view ITEM = "item";
    static constexpr std::string_view REWARD = "reward";
    static constexpr std::string_view ITEM_TYPE = "item_type";
    static constexpr std::string_view AMOUNT = "amount";
    static constexpr std::string_view DONOR = "donor";
    static constexpr std::string_view USERNAME = "username";
    static constexpr std::string_view AVATAR_ID = "avatar_id";
    static constexpr std::string_view HERO = "hero";
};

class GauntletModel : public MonoSingleton<GauntletModel>, public ISavableGame {
public:
    using PerkEffects = std::map<GauntletMerchantPerkType, float>;
    using HeroPtr = std::shared_ptr<HeroData>;

    /// The potion effects the battle applies once at its start, and those it gives every hero.
    static constexpr std::array MerchantStartOfGameEffects{GauntletMerchantPerkType::Mana,
                                                           GauntletMerchantPerkType::Readiness};
    static constexpr std::array MerchantHeroBuffEffects{
        GauntletMerchantPerkType::Strength, GauntletMerchantPerkType::Toughness, GauntletMerchantPerkType::Accuracy};
    static constexpr std::string_view AREA_PREFIX = "Area";
    static constexpr std::string_view STAGE_PREFIX = "Stage";

    // ---- events (listeners run inside the call that raises them) ----
    /// A node was unlocked, updated or completed: its id.
    engine::Event<const std::string&> GauntletNodeInfoUpdated;
    /// The player tapped a node on the map: its id.
    engine::Event<const std::string&> GauntletNodeUserClicked;
    /// The tier's boss stage was completed.
    engine::Event<> GauntletCompleted;
    /// A start or reset reply has been applied.
    engine::Event<> OnGauntletStart;
    /// The daily reset, with the seconds spent inactive.
    engine::Event<float> GauntletDailyResetDelegate;
    /// A bought potion has been added.
    engine::Event<GauntletMerchantPerk> OnGauntletMerchantPerkObtained;

    // ---- the run ----
    /// The run's tier, counting from 0; players see CurrentGauntletTierLocalized().
    int CurrentGauntletTier = 0;
    int CurrentGauntletTierLocalized() const { return CurrentGauntletTier + 1; }
    /// Completed runs in the current tier.
    int NumberofCompletedGauntlets = 0;
    /// The run's start; MinValue while there is no run.
    DateTimeOffset StartTime = DateTimeOffset::MinValue();
    /// The first daily reset after StartTime; MaxValue while there is no run.
    DateTimeOffset ResetTime = DateTimeOffset::MaxValue();
    TimeSpan TimeToReset() const;
    bool BossStageCompleted = false;

    /// Completed node ids, in the order they were completed.
    const std::vector<std::string>& CompletedNodes() const { return completedNodes; }
    /// Unlocked node ids not yet completed.
    const std::vector<std::string>& UnlockedNodes() const { return unlockedNodes; }
    /// The stage node being played (StartGauntletStage), or null.
    const GauntletStageNodeInfo* CurrentStageNodeInfo() const { return currentStageNode_.get(); }

    bool IsGauntletStarted() const;
    /// The run's reset time has passed.
    bool IsGauntletResetAvailable() const;
    /// The reset time has passed and every node of the tier is completed.
    bool CanGauntletAutoReset() const;
    /// The player's level reaches ServerVarsModel::GauntletUnlockLevel.
    bool CanPlayerSeeGauntlet() const;
    /// The unlocked, uncompleted stage and boss stage nodes, in unlock order.
    std::vector<std::string> GetCurrentlyUnlockedStageNodes() const;

    // ---- design data of the current tier ----
    const std::vector<GauntletTierInfo>& GauntletTiersInfos() const { return Stored().tiers; }
    const std::vector<GauntletNodeMap>& GauntletNodesInfos() const { return Stored().nodes; }
    const std::map<GauntletStageEffectType, ::GauntletStageEffectsInfo>& GauntletStageEffectsInfos() const {
        return Stored().stageEffects;
    }
    const std::map<GauntletMerchantPerk, GauntletMerchantPerksInfo>& GauntletMerchantPerksInfos() const {
        return Stored().perks;
    }
    const std::vector<std::vector<GauntletMapObjectsInfo>>& GauntletMapObjectsInfos() const {
        return Stored().mapObjects;
    }

    /// The current tier's record; a tier past the table (a server's tier of a newer
    /// document) reads as the last tier, and no tiers at all as a record of defaults.
    const GauntletTierInfo& GetCurrentGauntletTierInfo() const;
    /// The next tier's record; the current one's on the last tier.
    const GauntletTierInfo& GetNextGauntletTierInfo() const;
    /// The current tier's node map; empty past the table.
    const GauntletNodeMap& GetCurrentGauntletNodesInfo() const;
    /// The current tier's map objects; empty past the table.
    const std::vector<GauntletMapObjectsInfo>& GetCurrentGauntletMapObjectInfo() const;
    /// A node of the current tier's map, or null.
    std::shared_ptr<GauntletNodeInfo> GetNode(std::string_view nodeID) const;
    /// The effect's record; null (logged "Could not find ...") when the document lacks it.
    const ::GauntletStageEffectsInfo* GetGauntletStageEffectsInfoByEnum(GauntletStageEffectType type) const;
    /// The potion's record, or null.
    const GauntletMerchantPerksInfo* GetMerchantPerkInfo(GauntletMerchantPerk perk) const;

    // ---- server data ----
    /// The sync data's "gauntlet" object, applied whole; an empty or null one clears the run,
    /// a sync without one (a partial sync) leaves it as it is.
    void Sync(const engine::Dictionary& serverData) override;
    /// Applies a "gauntlet" object whole: tier, start, node ids, node data, tavern heroes,
    /// stamina and potions. An empty object clears the run (node records keep their flags).
    void ParseGauntletSyncAndStartResponse(const engine::Dictionary& gauntletDictionary);
    /// "tier", "tier_progress", "start_time" and the reset time from it.
    void ParseGauntletStartResponse(const engine::Dictionary& serverData);
    /// "nodes" (or "unlocked_nodes"): unlocks or updates each listed node of the current map.
    void ParseGauntletNodeSpecUpdateData(const engine::Dictionary& serverData);
    /// "stage_params": the stage nodes' data; unlocks nothing.
    void ParseGauntletStageData(const engine::Dictionary& serverData);
    /// Completes the node (once); the boss stage completes the tier.
    void SetNodeCompleted(const std::string& nodeID);
    /// Empties the node maps and reads the node document again: every flag cleared.
    void RecreateNodeRecords();
    /// Reads all five documents again, as at creation (tests hand in fixtures this way).
    void ReadDocuments();

    // ---- heroes and stamina ----
    /// The stored stamina; a hero without an entry has the tier's stamina plus the potions'.
    int GetHeroStamina(std::string_view uuid) const;
    /// The stamina potions' summed value, rounded half to even; 0 without one.
    int GetExtraStaminaPurchasedFromPotions() const;
    /// After a reported battle: every present hero of the team loses 1 (a fresh hero is
    /// first given its full stamina).
    void UpdateHeroStaminaAfterCoreGame(const std::vector<HeroPtr>& heroes);
    /// A hero without an entry gets the tier's stamina, without the potions'.
    void RecordStaminaForNewHero(const HeroData& heroData);
    /// A hero unlocked during a run joins it with the tier's stamina.
    void OnHeroUnlocked(const HeroData& heroData);
    /// Adds the potion's value to every stored entry.
    void OnStaminaPotionPurchased(int staminaPotionValue);
    const std::map<std::string, int, std::less<>>& HeroAvailableStamina() const { return heroAvailableStamina; }

    /// The heroes recruited in taverns this run, with the tier's caps applied to the records.
    std::vector<HeroPtr> GetTavernHeroes();
    /// The tavern heroes that may fight on the node, capped.
    std::vector<HeroPtr> GetAllowedTavernHeroes(const GauntletStageNodeInfo& node);
    /// Removes the heroes below the node's stars, without its tag, or out of stamina.
    void RemoveHeroesThatDontMatchTheRequirements(const GauntletStageNodeInfo& node,
                                                  std::vector<HeroPtr>& heroList) const;
    /// Copies of all the player's unlocked heroes, capped.
    std::vector<HeroPtr> GetUnlockedHeroesForGauntlet() const;
    /// The tier's caps on each hero, in place; returns the same list.
    const std::vector<HeroPtr>& ApplyGauntletStatCapsToHeroes(const std::vector<HeroPtr>& heroDatas) const;
    /// The "gauntlet" team (made from the strongest of `availableHeroes` the first time),
    /// each of the player's heroes a capped copy, tavern heroes dropped to empty slots.
    std::shared_ptr<Team> GetGauntletTeam(const std::vector<HeroPtr>& availableHeroes) const;

    // ---- potions ----
    int GetMerchantPerkAmount(GauntletMerchantPerk perk) const;
    const std::map<GauntletMerchantPerk, int>& GetGauntletMerchantPerksObtained() const { return merchantPerksObtained; }
    /// The summed effect value of the potions bought in the current run, by perk type.
    const PerkEffects& GetGauntletMerchantPerkEffectsObtained() const { return merchantPerksEffectValues; }
    /// A confirmed purchase: counted, its effect added, a stamina potion's stamina given.
    void AddMerchantPerkPurchased(GauntletMerchantPerk perk);

    // ---- stage ids and names ----
    /// The digits after "Area" (any case) in a stage id; an id without "Area" takes its
    /// first run of digits ("Gauntlet3_07" is area 3); -1 when it holds none.
    static int GetAreaIndex(std::string_view stageID);
    /// The digits after "Stage" (any case); -1 when there are none.
    static int GetStageIndex(std::string_view stageID);
    /// The main-campaign stage a gauntlet stage reuses (area, difficulty 0, stage).
    static CampaignStageKey GetCampaignStageKey(std::string_view stageID);
    static const CampaignStageInfo* GetCampaignStageInfo(std::string_view stageID);
    /// The node's title: the merchant, tavern or vault title, or "Stage <n>" (with its
    /// effect, or "Boss", when asked).
    static std::string GetLocalizedGauntletNodeName(const GauntletNodeInfo& node, bool includeStageEffect);
    /// The merchant, tavern or vault panel text; empty for stages.
    static std::string GetLocalizedGauntletNodeDescription(const GauntletNodeInfo& node);

    // ---- raisers ----
    void FireGauntletNodeInfoUpdated(const std::string& nodeID) { GauntletNodeInfoUpdated.Invoke(nodeID); }
    void FireCurrentGauntletCompleted() { GauntletCompleted.Invoke(); }
    void FireGauntletNodeUserClicked(const std::string& nodeID) { GauntletNodeUserClicked.Invoke(nodeID); }
    void FireGauntletDailyReset(float elapsedTime) { GauntletDailyResetDelegate.Invoke(elapsedTime); }

    // ---- what the player's actions (src/features/gauntlet/GauntletActions) apply ----
    /// A new run's reply: fresh node records (the last run's keep no flags), the run read,
    /// OnGauntletStart raised.
    void ApplyStartedRun(const engine::Dictionary& run);
    /// A taken slot's reply: its transaction paid, then the tavern hero or the potion of the
    /// slot as it stood before the reply joins the run, and the node's new slots are read.
    void ApplySelectedSlot(const GauntletMetaGameNodeInfo& node, int slotIndex, const engine::Dictionary& data);
    /// A reshuffle's reply: its transaction paid, the node's new slots read.
    void ApplyShuffledNode(const engine::Dictionary& data);
    /// A reported battle's successful reply: the team's stamina spent when `spendStamina`,
    /// and on a pass the reply's nodes read and the node completed.
    void ApplyCompletedStage(const std::string& gauntletNodeID, const std::vector<HeroPtr>& heroesInTeam,
                             bool spendStamina, bool passed, const engine::Dictionary* data);
    /// The node a gauntlet battle is about to play.
    void StartGauntletStage(const GauntletStageNodeInfo& node);
    /// The server's word for a reshuffle's payment ("ad", "hard_currency").
    static std::string GetServerStringFromPurchaseType(GauntletPurchaseType purchaseType);

    // ---- ISavableGame: nothing of the run is saved ----
    void Save(SaveDict<ISavableGame>&) override {}
    void Load(const SaveDict<ISavableGame>&) override {}
    std::string_view SaveName() const override { return "GauntletModel"; }

protected:
    void Awake() override;

private:
    /// The tier index that reads the design tables: CurrentGauntletTier clamped into them.
    size_t TierIndex(size_t tableSize) const;
    void RebuildPerkEffects();

    /// The five design documents' tables.
    struct Designs {
        std::vector<GauntletTierInfo> tiers;
        std::vector<GauntletNodeMap> nodes;
        std::map<GauntletStageEffectType, ::GauntletStageEffectsInfo> stageEffects;
        std::map<GauntletMerchantPerk, GauntletMerchantPerksInfo> perks;
        std::vector<std::vector<GauntletMapObjectsInfo>> mapObjects;
    };
    /// The design tables, read from the documents on the first call (their defects logged then).
    Designs& Stored() const;

    // Filled on first use (see Stored): reading the built-in documents is not a change a caller sees.
    mutable std::optional<Designs> designs_;

    std::vector<std::string> completedNodes;
    std::vector<std::string> unlockedNodes;
    std::map<GauntletMerchantPerk, int> merchantPerksObtained;
    PerkEffects merchantPerksEffectValues;
    std::vector<HeroPtr> tavernHeroes;
    std::map<std::string, int, std::less<>> heroAvailableStamina;
    std::shared_ptr<GauntletStageNodeInfo> currentStageNode_;

    engine::Subscription heroStarsChanged_;
    engine::Subscription dailyReset_;
};
