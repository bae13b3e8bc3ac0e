#pragma once
// The record of one hero of the player: id, level, rank, xp, shards, stars, rune slots,
// assignable skill slots and skill levels, tied to the hero kind's static HeroBaseInfo.
// Every derived number of the hero comes from feeding its static numbers and its progress
// into FormulasModel; the menus show them and the battle's hero set-up starts from them.
// Implementation: HeroData.cpp (creation, saved form, progress, runes), HeroSkills.cpp
// (skills, assignable slots), HeroStats.cpp (derived stats, sort keys). HeroModel owns one record per hero kind; battle set-up, teams and hero screens
// read them or work on copies.
//
// The stat bonuses live in a container that every change of runes or rank replaces with a
// new, empty one (RefreshBonuses): a bonus added to the record lasts until that change.
//
// Setters raise no event; HeroModel raises the roster's events. The uuid is the server's key
// of the record, never taken for the hero id nor the other way round: requests and maps keyed
// by uuid use uuid(), which reads as the id only while no uuid was given (an offline game).

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RunState.h"
#include "src/model/Bonuses.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/HeroBaseInfo.h"
#include "src/model/HeroSkillData.h"

class HeroStaticData;
class HeroSkillStaticData;

/// The keys of the hero lists' sorting.
ZV_ENUM(HeroSortingType, int, Level = 0, Rarity = 1, Star = 2, PowerLevel = 3, Damage = 4, HP = 5, Name = 6, Shards = 7,
        Stamina = 8)

class HeroData {
public:
    /// Server skill id -> the hero's record of that skill, in ascending id order.
    using SkillMap = std::map<std::string, HeroSkillData, std::less<>>;
    /// Assignable skill slots: the server skill id of the pool skill in each slot, empty for
    /// an empty slot. A slot names its skill rather than holding a copy, so the pool's one
    /// level is what every slot shows.
    using SkillSlots = std::vector<std::string>;
    /// The pool's record of an assignable skill (HeroModel's pool heroes), or null.
    using AssignableSkillLookup = std::function<const HeroSkillData*(std::string_view serverSkillID, HeroSkillType type)>;

    static constexpr std::string_view MOCK_HERO_UUID_PREFIX = "MOCK_HERO_";
    static constexpr std::string_view HERO_ID_PREFIX = "Hero";

    /// A hero's rarity, the number of its unlock star.
    ZV_NESTED_ENUM(RarityEnum, int, Common = 1, Uncommon = 2, Rare = 3, Epic = 4, Legendary = 5)

    /// Orders records by one sorting type (GetSortingVal): the larger key first, equal keys by
    /// hero id; Name by localized name, ascending.
    class HeroComparer {
    public:
        explicit HeroComparer(HeroSortingType sortType) : sortType(sortType) {}
        /// Negative when hero1 comes first, positive when hero2 does, 0 when they tie.
        int Compare(const HeroData& hero1, const HeroData& hero2) const;
        bool operator()(const HeroData& hero1, const HeroData& hero2) const { return Compare(hero1, hero2) < 0; }

        HeroSortingType sortType;
    };

    /// The hero model's static tables: skills by server id (a record's skills) and shards per
    /// star (unlocking, the Shards sort key). Without them a new record has no skills and no
    /// shard requirement is known (CanUnlock is false).
    static void SetStaticData(const HeroStaticData* heroTables, const HeroSkillStaticData* skillTables) {
        Tables().heroTables = heroTables;
        Tables().skillTables = skillTables;
    }

    /// Where assigned slots find their pool skill records; without it every slot reads empty.
    static void SetAssignableSkillLookup(AssignableSkillLookup lookup) { Tables().assignableSkillLookup = std::move(lookup); }

    // ---- Creation and refresh ----

    /// A fresh hero: level 1, rank 0, no xp, shards or stars, empty rune and assignable slots,
    /// and a level-0 record of every skill of the kind whose static skill exists.
    HeroData(std::string id, const ::HeroBaseInfo& heroBaseInfo);
    /// As above, then the given progress (the level raised to at least 1), the rune flags by
    /// index, and a copy of each given skill record (same static skill and level) over the
    /// fresh ones; the assignable slots stay empty. `uuid` is kept (empty: none).
    HeroData(std::string id, std::string_view uuid, int level, int rank, int xp, int shards, int stars,
             const std::vector<bool>& runeSlots, const SkillMap* heroSkills, const ::HeroBaseInfo& heroBaseInfo);
    /// A working copy of `data`: the same progress, runes and skills, empty assignable slots
    /// and no bonuses.
    HeroData(const HeroData& data);
    HeroData& operator=(const HeroData&) = delete;
    HeroData(HeroData&&) noexcept = default;
    HeroData& operator=(HeroData&&) noexcept = default;

    /// Overwrites this record in place from `heroData`: static data, id, progress, the first
    /// RunesPerRank rune flags, each assignable slot by index, and the level of every skill
    /// both records have; then RefreshBonuses.
    void CopyHeroData(const HeroData& heroData);
    /// Re-attaches static data after loading: pads rune and assignable slots, points each
    /// skill to its static skill, drops skills the kind no longer has and adds level-0
    /// records of the ones it gained; then RefreshBonuses.
    void InitWithHeroBaseInfo(const ::HeroBaseInfo& heroBaseInfo);
    /// Replaces the bonus container by a new, empty one.
    void RefreshBonuses();

    // ---- Saved form ----

    /// {"id", "level", "rank", "xp", "shards", "stars", "runeSlots", "AssignableActiveSkills",
    /// "AssignablePassiveSkills", "allHeroSkillData"}; a skill as {"Level", "BaseInfo"} (an
    /// assigned one as its pool record, or level 0 when the pool cannot be reached), an empty
    /// slot as null.
    engine::Dictionary ToSaveValue() const;
    /// The record saved as `saved`, attached to `heroBaseInfo` (InitWithHeroBaseInfo). Missing
    /// members keep a fresh hero's values; a skill entry that cannot be read is left out.
    static HeroData FromSaveValue(const engine::Dictionary& saved, const ::HeroBaseInfo& heroBaseInfo);

    // ---- Identity and display ----

    const std::string& id() const { return id_; }
    /// The record's uuid; the hero id while none was given.
    const std::string& uuid() const { return uuid_.empty() ? id_ : uuid_; }
    void SetUUId(std::string_view uuid) { uuid_ = uuid; }
    /// The integer left when every "Hero" is taken out of the id; 0 when that is no integer.
    int idNum() const;
    bool IsMockedHero() const { return id_.starts_with(MOCK_HERO_UUID_PREFIX); }
    const ::HeroBaseInfo& HeroBaseInfo() const { return *heroBaseInfo_; }
    const std::string& SkinID() const { return heroBaseInfo_->SkinID(); }
    /// "iconHero" + skin id.
    std::string IconID() const;
    /// The localized "HERO_NAME_" + skin id.
    std::string LocalizedName() const;
    /// "{0}" + LocalizedName() + "{1}" through ZVTool::FormatColorTags.
    std::string LocalizedNameColor() const;
    RarityEnum Rarity() const { return static_cast<RarityEnum>(heroBaseInfo_->UnlockStar()); }
    /// True when the hero has a leader skill, locked or not.
    bool IsLeader() const;
    const std::vector<std::string>& GetTags() const { return heroBaseInfo_->Tags(); }
    const std::set<std::string, std::less<>>& GetTagsSet() const { return heroBaseInfo_->TagsSet(); }
    const std::string& GetClassType() const { return heroBaseInfo_->ClassType(); }
    /// The rank as players see it: rank + 1.
    static int GetDisplayableRank(int rank) { return rank + 1; }

    // ---- Progress ----

    int level() const { return level_; }
    int rank() const { return rank_; }
    int xp() const { return xp_; }
    int shards() const { return shards_; }
    int stars() const { return stars_; }

    /// Owned: stars at the unlock star, or at the tunable HeroMaxUnlockStars.
    bool IsUnlocked() const;
    int GetUnlockStar() const { return heroBaseInfo_->UnlockStar(); }
    /// Not owned yet and holding the shards of the next star.
    bool CanUnlock() const;
    /// xp as given (unclamped); the level clamped to 1 .. the current maximum hero level.
    void SyncLevelXP(int level, int xp);
    /// The same clamp of the level; xp unchanged.
    void SetLevel(int level);
    /// xp, raised to 0 when negative.
    void SetXP(int xp);
    /// Stars, raised to 0 when negative.
    void SetStars(int stars);
    void AddStar(int numStars) { stars_ += numStars; }
    /// Shard counts without bounds.
    void AddShards(int amount) { shards_ += amount; }
    void SpendShards(int amount) { shards_ -= amount; }
    void SetShards(int amount) { shards_ = amount; }
    /// One rank up, then RefreshBonuses.
    void AddRank();
    /// The rank as given, then RefreshBonuses.
    void SetRank(int rank);

    // ---- Rune slots ----

    const std::vector<bool>& runeSlots() const { return runeSlots_; }
    /// The rune the slot asks for at the hero's rank; empty (logged) when there is none.
    std::string GetRuneRequirement(int slot) const { return GetRequiredRuneForSlot(rank_, slot); }
    std::string GetRequiredRuneForSlot(int rank, int slotID) const;
    /// False for a slot outside the list.
    bool IsRuneSlotFilled(int slot) const;
    /// Sets each listed slot's flag, then RefreshBonuses; nothing for an empty list. A slot
    /// outside the list is logged and skipped.
    void EquipRunes(std::span<const int> slotIds);
    /// Copies the flags by index; flags beyond the slots are logged and dropped.
    void SetRunes(const std::vector<bool>& equippedList);
    /// Clears every flag, then RefreshBonuses.
    void ClearAllRuneSlots();
    int GetNumberOfEquippedRunes() const;

    // ---- Skills (lists in ascending server skill id order) ----

    const SkillMap& allHeroSkillData() const { return allHeroSkillData_; }
    const SkillSlots& AssignableActiveSkills() const { return assignableActiveSkills_; }
    const SkillSlots& AssignablePassiveSkills() const { return assignablePassiveSkills_; }
    /// Puts the pool skill `skillData` (null: nothing) into slot `slot` of the `skillType`
    /// (Active or Passive) slots. A skill of another type, another slot type or a slot outside
    /// the list is logged and changes nothing.
    void SetAssignedSkill(int slot, const HeroSkillData* skillData, HeroSkillType skillType);
    /// The pool record in that slot; null for an empty slot, and null, logged, for another
    /// slot type or a slot outside the list.
    const HeroSkillData* GetAssignedSkill(int slot, HeroSkillType skillType) const;

    std::vector<const HeroSkillData*> GetAllHeroSkills() const;
    /// The skills of one type (None: any) and, when `onlyUnlocked`, of level 1 or more.
    std::vector<const HeroSkillData*> GetHeroSkills(bool onlyUnlocked, HeroSkillType heroSkillTypeFilter) const;
    std::vector<const HeroSkillData*> GetAllUnlockedHeroSkills() const {
        return GetHeroSkills(true, HeroSkillType::None);
    }
    std::vector<const HeroSkillData*> GetAllActiveSkills() const { return GetHeroSkills(false, HeroSkillType::Active); }
    std::vector<const HeroSkillData*> GetUnlockedActiveSkills() const {
        return GetHeroSkills(true, HeroSkillType::Active);
    }
    std::vector<const HeroSkillData*> GetAllPassiveSkills() const {
        return GetHeroSkills(false, HeroSkillType::Passive);
    }
    std::vector<const HeroSkillData*> GetUnlockedPassiveSkills() const {
        return GetHeroSkills(true, HeroSkillType::Passive);
    }
    std::vector<const HeroSkillData*> GetAllLeaderSkills() const { return GetHeroSkills(false, HeroSkillType::Leader); }
    std::vector<const HeroSkillData*> GetUnlockedLeaderSkills() const {
        return GetHeroSkills(true, HeroSkillType::Leader);
    }
    /// The first skill (by server id) of that SkillID, or null with the error "There is no
    /// HeroSkillData for skill ID <id>".
    HeroSkillData* GetHeroSkillData(std::string_view skillID);
    const HeroSkillData* GetHeroSkillData(std::string_view skillID) const;
    /// The same by server skill id.
    HeroSkillData* GetHeroSkillDataByServerID(std::string_view serverSkillID);
    const HeroSkillData* GetHeroSkillDataByServerID(std::string_view serverSkillID) const;
    /// Adds the record under `skillID` unless that key is taken.
    void AddSkill(const std::string& skillID, const HeroSkillData& skillData);
    void RemoveSkill(std::string_view skillID);
    /// Every skill to that level (at least 0; each capped at its maximum).
    void SetSkillLevels(int skillsLevel);
    /// For an owned hero: every locked skill whose level-1 rank the hero has reached becomes
    /// level 1.
    void CheckForSkillUnlock();
    /// The skill's next level exists, is within the skill's maximum, the hero's level meets
    /// its requirement and the scrolls are held (gold is not asked).
    bool CanUpgradeHeroSkill(std::string_view skillID) const;
    /// Some unlocked skill passes the same test and, unless ignored, its gold cost is held.
    bool CanUpgradeAnyHeroSkill(bool ignoreSoftCurrencyCost) const;

    // ---- Bonuses (dropped at the next refresh) ----

    /// The current container; a refresh replaces it, so do not keep the reference across one.
    Bonuses& GetAllBonuses() { return *bonuses_; }
    const Bonuses& GetAllBonuses() const { return *bonuses_; }
    float GetBonusAmount(BonusType bonusType) const { return bonuses_->GetBonus(bonusType); }
    BonusPtr AddBonus(BonusType bonusType, float amount) { return bonuses_->AddBonus(bonusType, amount); }
    void RemoveBonus(const BonusPtr& bonus) { bonuses_->RemoveBonus(bonus); }
    /// Runes give no bonus to the record: does nothing.
    void AddRuneBonus(std::string_view) {}

    // ---- Derived stats (HeroStats.cpp) ----

    float GetBaseBallDamage() const;
    /// GetBaseBallDamage() with the battle's damage multiplier.
    float GetBallDamage() const;
    int GetBaseBallCount() const;
    /// The ball count with the battle's extra balls.
    int GetBallCount() const;
    /// GetBallDamage() x GetBallCount().
    float GetHeroDamage() const;
    float GetSkillDamageMult() const;
    float GetBaseMaxHP() const;
    /// GetBaseMaxHP() with the battle's health multiplier.
    float GetMaxHP() const;
    int GetDurability() const;
    float GetAimerDispersion() const;
    float GetAimerLength() const;
    float GetBlockChance() const;
    float GetBlockRate() const;
    float GetCritChance() const;
    float GetCritRate() const;
    float GetArmour() const;
    float GetEvasion() const;
    float GetPowerLevel() const;
    /// The static values as they are, without bonuses.
    float GetBallRadius() const { return heroBaseInfo_->Radius(); }
    float GetLaunchSpeed() const { return heroBaseInfo_->LaunchSpeed(); }
    float GetLaunchDelay() const { return heroBaseInfo_->LaunchDelay(); }
    float GetLaunchWidth() const { return heroBaseInfo_->LaunchWidth(); }

    // ---- Sorting ----

    /// The hero's key for `sortType`; a hero without stars is keyed by rarity except by Name.
    static float GetSortingVal(const HeroData& heroData, HeroSortingType sortType);

private:
    /// The id and kind alone, no skill, slot or rune flag: for a reader that fills them.
    struct Unfilled {};
    HeroData(Unfilled, std::string id, const ::HeroBaseInfo& heroBaseInfo);
    /// A level-0 record of every skill of the kind that exists and has no record yet.
    void AddMissingSkills();
    /// Pads a slot list with empty slots to `count`; a longer list stays longer.
    static void PadSlots(SkillSlots& slots, size_t count);
    /// The slot list of Active or Passive; null for another type.
    SkillSlots* SlotsOf(HeroSkillType skillType);
    const SkillSlots* SlotsOf(HeroSkillType skillType) const;
    engine::List SlotsToSave(const SkillSlots& slots, HeroSkillType skillType) const;
    /// The level clamped to 1 .. FormulasModel::GetCurrentMaxHeroLevelPossible().
    static int ClampLevel(int level);
    /// Next-level requirements that pass the hero-level and scroll checks, or null.
    const HeroSkillUnlockRequirements* UpgradeRequirements(const HeroSkillData& skill) const;

    std::string id_;
    std::string uuid_;
    int level_ = 1;
    int rank_ = 0;
    int xp_ = 0;
    int shards_ = 0;
    int stars_ = 0;
    std::vector<bool> runeSlots_;
    SkillSlots assignableActiveSkills_;
    SkillSlots assignablePassiveSkills_;
    SkillMap allHeroSkillData_;
    std::unique_ptr<Bonuses> bonuses_ = std::make_unique<Bonuses>();
    const ::HeroBaseInfo* heroBaseInfo_;

    // The hero model's tables last the engine's run, so no record reads a model of an earlier one.
    struct TablesInUse {
        const HeroStaticData* heroTables = nullptr;
        const HeroSkillStaticData* skillTables = nullptr;
        AssignableSkillLookup assignableSkillLookup;
    };
    static TablesInUse& Tables() { return engine::RunState::CurrentOrProcess().Get<TablesInUse>(); }
};
