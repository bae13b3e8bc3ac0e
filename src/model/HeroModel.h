#pragma once
// The player's heroes: one HeroData for every hero kind of "Heroes", owned or not, keyed by
// hero id, with the static hero and skill data read once when the model is created. The
// model keeps the records in the game save, replaces them from the server's "sync_data",
// answers the roster queries of the hero screens and other models, holds hero shards and
// hero xp as an inventory, carries out the upgrades (stars, rank, skill levels, runes) with
// their checks, and raises the change events the hero screens and badges listen to.
//
// The records live in a map by hero id, each in a share of its own, and are never re-created
// once made: load and sync overwrite each record in place, so a pointer to a record stays
// valid (and current) for the life of the model, and a share (teams, battle parameters, see
// GetSharedHeroData) keeps the record itself alive past it (not the static data the record
// reads, which dies with the model). The skill records inside a record are replaced with it,
// so a pointer to one lasts only until the next load or sync. Creation reads only static
// data; the records appear with Load.
//
// Upgrades that tell the server check first, then send the request. A rank-up applies its
// change locally at once without waiting; a failed reply restarts the game, and the next sync
// brings the server's state back. A skill level is applied when the server has accepted it,
// so a refusal leaves the records as they were. Implementation: HeroModel.cpp (creation,
// lookups, roster, inventory, xp), HeroSync.cpp (save, load, sync), HeroUpgrades.cpp.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/model/HeroData.h"
#include "src/model/HeroSkillStaticData.h"
#include "src/model/HeroStaticData.h"
#include "src/model/IInventory.h"

class ServerResponse;

class HeroModel : public MonoSingleton<HeroModel>, public IInventory, public ISavableGame {
public:
    /// The save key of the records.
    static constexpr std::string_view SAVE_KEY = "allHeroData";
    static constexpr std::string_view assignableActiveSkillsHolder = HeroStaticData::assignableActiveSkillsHolder;
    static constexpr std::string_view assignablePassiveSkillsHolder = HeroStaticData::assignablePassiveSkillsHolder;

    using HeroEvent = engine::Event<HeroData&>;
    /// The records by hero id, in ascending id order; never null.
    using HeroMap = std::map<std::string, std::shared_ptr<HeroData>, std::less<>>;
    /// (level, xp).
    using LevelXP = std::pair<int, int>;

    // ---- events (raised after the record changed) ----
    HeroEvent HeroShardChangedDelegate;
    HeroEvent HeroStarsChangedDelegate;
    HeroEvent HeroRankChangedDelegate;
    HeroEvent HeroRuneChangedDelegate;
    HeroEvent HeroXPLevelChangedDelegate;
    engine::Event<HeroData&, const HeroSkillData&> HeroSkillChangedDelegate;
    /// An assignable slot changed: the hero (null when none was given) and the skill put in
    /// (null for an emptied slot).
    engine::Event<HeroData*, const HeroSkillData*> HeroAssignedSkillChangedDelegate;

    // ---- static data ----
    const HeroStaticData& StaticData() const { return heroStatic_; }
    const HeroSkillStaticData& SkillStaticData() const { return skillStatic_; }
    /// Null with the error "HeroID does not exist in allHeroBaseInfo: <id>".
    const HeroBaseInfo* GetHeroBaseInfo(std::string_view heroID) const { return heroStatic_.GetHeroBaseInfo(heroID); }
    /// The listed heroes' ids (ShowHero) in document order.
    std::vector<std::string> GetAllHeroIds() const { return heroStatic_.GetAllHeroIds(); }
    int GetMaxHeroCount() const { return heroStatic_.GetMaxHeroCount(); }
    /// Shards for the hero's next star (all the stars up to the unlock star for a hero not
    /// owned yet); 0 beyond the star cap.
    int GetShardsRequirementForHero(const HeroData& heroData) const {
        return heroStatic_.GetShardsRequirementForHero(heroData.HeroBaseInfo(), heroData.stars());
    }
    /// Gold for the same step; the id form looks the record up first (0 without one).
    int GetAddStarGoldRequirements(const HeroData& heroData) const {
        return heroStatic_.GetAddStarGoldRequirements(heroData.HeroBaseInfo(), heroData.stars());
    }
    int GetAddStarGoldRequirements(std::string_view heroID) const;
    /// Player xp granted for the hero at its current stars.
    int PlayerXpRewardForHeroStarup(const HeroData& heroData) const {
        return heroStatic_.PlayerXpRewardForHeroStarup(heroData.HeroBaseInfo(), heroData.stars());
    }
    int GetXPReqToLevelUp(int level) const { return heroStatic_.GetXPReqToLevelUp(level); }
    int GetSoftCurrencyCostReqToLevelUp(int level) const { return heroStatic_.GetSoftCurrencyCostReqToLevelUp(level); }
    const HeroRankInfo* GetHeroRankInfo(int rank) const { return heroStatic_.GetHeroRankInfo(rank); }
    /// Gold and hero level of the hero's next rank; 0 without a record or beyond the rank cap.
    int GetAddRankGoldRequirements(std::string_view heroId) const;
    int GetAddRankHeroLevelRequirement(std::string_view heroId) const;
    int MaxHeroLevel() const { return heroStatic_.MaxHeroLevel(); }
    std::shared_ptr<HeroSkillBaseInfo> GetHeroSkillBaseInfo(std::string_view skillID) const {
        return skillStatic_.GetHeroSkillBaseInfo(skillID);
    }
    std::shared_ptr<HeroSkillBaseInfo> GetHeroSkillBaseInfoByServerID(std::string_view serverSkillID) const {
        return skillStatic_.GetHeroSkillBaseInfoByServerID(serverSkillID);
    }
    const engine::Dictionary& GetHeroSkillCumulativeParameters(std::string_view skillID, int skillLevel) const {
        return skillStatic_.GetHeroSkillCumulativeParameters(skillID, skillLevel);
    }
    const engine::Dictionary& GetHeroSkillLevelParameters(std::string_view skillID, int skillLevel) const {
        return skillStatic_.GetHeroSkillLevelParameters(skillID, skillLevel);
    }
    AggregateType GetSkillParamAggregateType(std::string_view skillParam) const {
        return skillStatic_.GetSkillParamAggregateType(skillParam);
    }

    // ---- roster ----
    const HeroMap& AllHeroData() const { return allHeroData_; }
    /// uuid -> hero id, every uuid ever handed to SetUUID.
    const std::map<std::string, std::string, std::less<>>& UuidToHeroDataDict() const { return uuidToHeroDataDict_; }
    /// The record; null with the plain log "HeroID does not exist in allHeroData: <id>", or
    /// the error "Passed in empty string for hero ID double check!" for an empty id. O(log n).
    HeroData* GetHeroData(std::string_view heroID);
    const HeroData* GetHeroData(std::string_view heroID) const;
    /// The same record as a share, for holders that may outlive the model; null, logged as
    /// GetHeroData does, without one.
    std::shared_ptr<HeroData> GetSharedHeroData(std::string_view heroID);
    /// Null at once for a mock uuid; the record of the hero id the uuid maps to; else null
    /// with an error.
    HeroData* GetHeroDataWithUUID(std::string_view uuid);
    /// Maps `uuid` to the record's hero id and hands the uuid to the record.
    void SetUUID(HeroData& heroData, std::string_view uuid);
    /// The listed records (ShowHero), owned or not, in id order.
    std::vector<HeroData*> GetAllHeroes();
    /// The listed, owned records in document order.
    std::vector<HeroData*> GetAllUnlockedHeroes();
    /// Working copies (HeroData(data)) of the same records.
    std::vector<HeroData> CopyAllUnlockedHeroes() const;
    /// The listed records not owned yet, in document order.
    std::vector<HeroData*> GetAllLockedHeroes();
    /// The records that CanBeUnlocked, highest unlock star first, ties in id order.
    std::vector<HeroData*> GetUnlockableHeroes();
    /// The level is at least the current hero level cap (FormulasModel).
    bool IsHeroAtMaxLevel(const HeroData& heroData) const { return IsHeroAtMaxLevel(heroData.level()); }
    bool IsHeroAtMaxLevel(int level) const;
    /// At the current cap and holding the xp of the level.
    bool IsHeroAtMaxLevelAndXP(const HeroData& heroData) const;
    /// Every listed record has reached the current cap (`limitByPlayerLevel`) or the data's
    /// cap; true for none.
    bool AreAllHeroesMaxLevel(bool limitByPlayerLevel);
    /// (level, xp) after adding `additionalXP`, levelling up to at most the smaller of
    /// `targetLevel` and the current cap; surplus xp stays at the final level. O(levels).
    LevelXP GetNewLevelXP(int currentLevel, int currentXP, int additionalXP, int targetLevel) const;
    /// (level, xp) after taking `amount` away, dropping levels as needed; (1, 0), with the
    /// error "Trying to set negetive xp / level", when even level 1 cannot pay.
    LevelXP RemoveXp(const HeroData& heroData, int amount) const;
    /// The xp of `amount` (plus the hero's own) left over past the current cap; 0 when the
    /// cap is not reached.
    int GetXpWasted(const HeroData& heroData, int amount) const;
    /// Sets the record's xp and clamped level; raises HeroXPLevelChangedDelegate unless both
    /// arguments equal the stored values.
    void SyncLevelXP(std::string_view id, int level, int xp);
    /// Overwrites the record of the same id from a server record (team upgrades), keeping the
    /// assigned slots the server record leaves empty, and raises one event per kind of
    /// difference; an unknown id is logged and ignored.
    void UpdateHeroData(const HeroData& updatedHeroData);
    /// A record from one server hero object of "owned_heroes"; nothing for a hero id without
    /// static data.
    std::optional<HeroData> ParseHeroJSONResponse(const engine::Dictionary& serverHeroData) const;

    // ---- inventory: hero shards and hero xp ----
    /// Needs "hero_id" in the model object; a HeroXP item levels up to the model object's
    /// "level" (default: the current level, so xp only). The manifest holds snapshots of the
    /// record (HeroData) before and after.
    std::optional<ItemManifest> AddItem(const Item& item) override;
    /// Needs "hero_id" in the model object; spends the shards of a Shard item. Nothing for
    /// another type.
    std::optional<ItemManifest> ConsumeItem(const Item& item) override;
    /// Shards + amount; raises HeroShardChangedDelegate. Manifest of the int counts.
    std::optional<ItemManifest> AddShards(std::string_view id, int amount, std::string_view uuid = {});
    /// Shards - amount (no lower bound: the server is the judge); raises HeroShardChangedDelegate.
    std::optional<ItemManifest> SpendShards(std::string_view id, int amount);
    /// Adds xp through GetNewLevelXP and SyncLevelXP; manifest of the (level, xp) pairs. A
    /// negative amount is refused ("Amount must not be negative.").
    std::optional<ItemManifest> AddXP(std::string_view id, int amount, int targetLevel, std::string_view uuid = {});

    // ---- upgrades (HeroUpgrades.cpp) ----
    /// Star-up, or unlock straight to the unlock star. False, logged, with nothing sent or
    /// spent, at the star cap or without the shards, or for an owned hero unless the player
    /// pays the star's gold (or offers diamonds) and holds the diamonds offered. A hero not
    /// owned is unlocked here at once: the step's shards are spent and the skills the rank
    /// allows unlock, between the two UI callbacks. An owned hero's star-up is sent under an
    /// input blocker after UIBeginCallback; a successful reply with its transaction applies
    /// AddStarClientHandler, a failed or malformed one changes nothing; UICompleteCallBack and
    /// then `onReply` hear the reply either way.
    bool AddStarServer(HeroData& heroData, int diamondsToSpend, const std::function<void()>& UIBeginCallback = {},
                       const std::function<void()>& UICompleteCallBack = {},
                       std::function<void(const ServerResponse&)> onReply = {});
    /// The accepted star-up: applies the reply's transaction (the shards and gold the server
    /// charged), adds the star and unlocks the skills it allows.
    void AddStarClientHandler(HeroData& heroData, const ServerResponse& reply);
    /// Stars + numStars; raises HeroStarsChangedDelegate.
    void AddStar(HeroData& heroData, int numStars);
    /// Rank-up: false, logged, with nothing sent or spent, unless CanRankUp holds for an owned
    /// hero and the player pays the gold (or offers diamonds for what is missing) and holds
    /// the diamonds offered. Then sends the request under a clear input blocker; a successful
    /// reply with its transaction applies AddRankClientHandler, a failed or malformed one
    /// changes nothing. `onReply` hears the
    /// reply after that, either way (the hero screens tell the player of a failure).
    bool AddRankServer(HeroData& heroData, int diamondsToSpend,
                       std::function<void(const ServerResponse&)> onReply = {});
    /// The accepted rank-up: applies the reply's transaction (what the server charged),
    /// empties the rune slots, ranks up and unlocks the skills the new rank allows.
    void AddRankClientHandler(HeroData& heroData, const ServerResponse& reply);
    /// The log line of why the hero cannot rank up now (ownership and gold aside), or nothing.
    std::optional<std::string> RankUpRefusal(const HeroData& heroData) const;
    /// Rank + 1; raises HeroRankChangedDelegate.
    void AddRank(std::string_view id);
    /// Empties every rune slot; raises HeroRuneChangedDelegate.
    void ClearAllRuneSlots(std::string_view id);
    /// Skill level-up: false, logged, with nothing sent or spent, unless the skill is unlocked,
    /// its next level exists within its maximum, the hero meets it (HeroData::CanUpgradeHeroSkill)
    /// and the player pays the gold (or offers diamonds) and holds the diamonds offered. Then
    /// sends the request under a clear input blocker; a successful reply with its transaction
    /// applies AddSkillLevelClientHandler, a failed or malformed one changes nothing. `onReply`
    /// hears the reply after that, either way (the hero screens tell the player of a failure).
    bool AddSkillLevelServer(HeroData& heroData, const HeroSkillData& heroSkillData, int diamondsToSpend,
                             std::function<void(const ServerResponse&)> onReply = {});
    /// The accepted level-up: applies the reply's transaction (the gold and scrolls the server
    /// charged), then AddSkillLevel.
    void AddSkillLevelClientHandler(HeroData& heroData, const HeroSkillData& heroSkillData, const ServerResponse& reply);
    /// One level up of the hero's skill of that SkillID (held at its maximum); raises
    /// HeroSkillChangedDelegate.
    void AddSkillLevel(std::string_view heroID, std::string_view skillID);
    /// Sends the equip of the rune the slot asks for under an input blocker; false, logged,
    /// with nothing sent, when the slot asks for no rune, none is held or the slot is filled.
    /// A successful reply with its transaction applies EquipRuneClientHandler, a failed or
    /// malformed one changes nothing; `onReply` hears the reply after that, either way.
    bool EquipRuneServer(HeroData& heroData, int slot, std::function<void(const ServerResponse&)> onReply = {});
    /// The accepted equip: applies the reply's transaction (the rune the server spent) and
    /// fills the slot.
    void EquipRuneClientHandler(HeroData& heroData, int slot, const ServerResponse& reply);
    /// Sets the slot's flag; raises HeroRuneChangedDelegate.
    void EquipRune(std::string_view id, int slotID);

    // ---- upgrade questions (none changes anything) ----
    bool CanStarUp(const HeroData& heroData, bool ignoreSoftCurrencyCost) const;
    bool CanBeUnlocked(const HeroData& heroData) const { return !heroData.IsUnlocked() && CanStarUp(heroData, true); }
    /// The next rank exists and is below the rank cap, the hero has its level, every rune
    /// slot is filled, and (unless ignored) the gold is held.
    bool CanRankUp(const HeroData& heroData, bool ignoreSoftCurrencyCost) const;
    /// Below the current cap and the level the held potions reach, and (unless ignored) the
    /// gold of the next level is held.
    bool CanLevelUp(const HeroData& heroData, bool ignoreSoftCurrencyCost) const;
    /// Below the current cap, and the held potions reach exactly the cap.
    bool CanLevelToMax(const HeroData& heroData) const;
    bool CanUpgradeAnything(const HeroData& heroData, bool ignoreSoftCurrencyCost) const;
    /// Runes are not equipped from these checks in this build: always false.
    bool CanEquipAtSlot(const HeroData&, int) const { return false; }
    bool CanEquipAnyRune(const HeroData&) const { return false; }
    bool CanCraftAnyRune(const HeroData&, bool) const { return false; }
    /// The listed heroes (only owned ones with `onlyUnlockedHeroes`) with an empty slot that
    /// asks for `runeId` or for a craftable rune made with it; most stars, then level, then
    /// rank first.
    std::vector<HeroData*> GetAllHeroesCurrentlyNeedingRune(std::string_view runeId, bool onlyUnlockedHeroes);

    // ---- assignable skills (HeroSkillModel.cpp) ----
    /// The server skill ids of the pool of `skillType` (Active or Passive); null otherwise or
    /// without the pool entry.
    const std::vector<std::string>* GetAssignableSkillServerIDs(HeroSkillType skillType) const;
    /// The pool's own record of that server skill id (its level is the one every slot shows);
    /// null for an empty id, another type or an unknown skill.
    HeroSkillData* GetAssignableSkill(std::string_view skillID, HeroSkillType skillType);
    /// Puts `skillData` (null: empties) into the hero's slot when a hero is given, then raises
    /// HeroAssignedSkillChangedDelegate in every case.
    void AssignSkill(int slotIndex, HeroData* heroData, const HeroSkillData* skillData, HeroSkillType skillType);
    /// Empties, on every listed hero, the slots that open above the player's level; one event
    /// per such slot and hero. Runs when the game has loaded.
    void VerifyAssignedSkills();

    // ---- ISavableGame (HeroSync.cpp) ----
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// One record per hero of the static data, from the save or fresh; the default starting
    /// heroes not owned yet get 1 star, level 1 and every skill at level 1. Requests a save.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    /// With "hero" holding "owned_heroes": the server's records, fresh ones for the rest.
    /// Anything else leaves the roster as it is. No event, no save.
    void Sync(const engine::Dictionary& serverData) override;
    std::string_view SaveName() const override { return "HeroModel"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The map's share of the record, or null with the logs of GetHeroData.
    const std::shared_ptr<HeroData>* FindRecord(std::string_view heroID) const;
    /// Overwrites (or adds) each record of `roster` in place, so pointers and shares of the
    /// records stay valid and current.
    void ReplaceRoster(HeroMap roster);
    /// A record from its id, level, rank, xp, shards, stars and runes, skills at level 0.
    static HeroData Snapshot(const HeroData& heroData);
    void GameLoadedHandler() { VerifyAssignedSkills(); }
    void HeroXPLevelChangedHandler(HeroData& heroData);
    /// Why the player cannot pay `gold` and `diamondsToSpend`, or nothing when they can.
    static std::optional<std::string> PaymentRefusal(int gold, int diamondsToSpend);

    HeroStaticData heroStatic_;
    HeroSkillStaticData skillStatic_;
    HeroMap allHeroData_;
    std::map<std::string, std::string, std::less<>> uuidToHeroDataDict_;
    std::vector<engine::Subscription> subscriptions_;
};
