#pragma once
// The one place where every derived number of the game is computed: hero hit points,
// damage, balls, durability, launch and aimer values, block, crit, armour and evasion, skill
// damage and healing, power level, hero xp and gold costs, enemy hit points and damage,
// damage after armour, dungeon scaling and the player's charge.
//
// Every formula is pure apart from the tunables (ServerVarsModel), the hero-wide tables it is
// handed (rank factors, the data's level cap), the enemy growth table and the player's level.
// A formula given no Bonuses reads every bonus as its type's default, which gives the same
// number as an empty container.
//
// Results must be bit-equal with the server and the design sheets: the arithmetic is in
// 32-bit floats in the order each formula names (float products are not associative), a
// float power is the double power rounded to float, and "round2" multiplies by 100 at a fixed
// place in the product, rounds to the nearest integer (an exact half to the even one) and
// divides by 100.

#include <chrono>
#include <string_view>

#include "engine/core/RunState.h"
#include "src/model/Bonuses.h"

class EnemyBaseInfo;
class HeroData;
class HeroStaticData;

// A class of static formulas with no state of its own: nothing holds an instance of it.
class FormulasModel {
public:
    /// The hero model's tables (rank factors by rank, the data's hero level cap). Without
    /// them a rank has no factor (1, logged) and the data's level cap reads 0.
    static void SetHeroTables(const HeroStaticData* heroTables) { Tables().heroTables = heroTables; }

    /// Rounds to two decimals below 10, one below 100 and whole numbers from 100 up, an exact
    /// half to the even neighbour.
    static float GetRoundedValue(float amount);

    // ---- Hero stats ----

    /// round2 of hpGrowth^(level - 1) x hpBase x StarHPGrowth^(max(1, stars) - 1) x the
    /// rank's HP factor.
    static float GetHeroBaseHP(float hpBase, float hpGrowth, int level, int stars, int rank);
    /// The HP with bonuses, two decimals, at least 0.1.
    static float GetHeroHP(float hpBase, const Bonuses* bonuses = nullptr);
    /// damageGrowth^(level - 1) x baseDamage x StarDamageGrowth^(max(1, stars) - 1) x the
    /// rank's damage factor; not rounded.
    static float GetBaseBallDamage(float baseDamage, float damageGrowth, int level, int stars, int rank);
    /// round2 of the damage with DamageBase, DamageMult, DamageMultAdd and DungeonMult.
    static float GetDamageBase(float baseDamage, const Bonuses* bonuses = nullptr);
    /// round2 of GetDamageBase with BallDamageMult and BallDamageMultAdd.
    static float GetBallDamage(float baseDamage, const Bonuses* bonuses = nullptr);
    static int GetHeroBallCount(int baseBallCount, const Bonuses* bonuses = nullptr);
    static float GetHeroDamage(float ballDamage, int ballCount) { return float(ballCount) * ballDamage; }
    static int GetDurability(int baseDurability, const Bonuses* bonuses = nullptr);
    /// Never below 0.
    static float GetAimerDispersion(float baseValue, const Bonuses* bonuses = nullptr);
    /// Clamped to LaunchSpeedMin .. LaunchSpeedMax.
    static float GetLaunchSpeed(float baseValue, const Bonuses* bonuses = nullptr);
    /// Clamped to LaunchDelayMin .. LaunchDelayMax.
    static float GetLaunchDelay(float baseValue, const Bonuses* bonuses = nullptr);
    /// Clamped to 0 .. LaunchWidthMax.
    static float GetLaunchWidth(float baseValue, const Bonuses* bonuses = nullptr);
    static float GetAimerLength(float baseLength, const Bonuses* bonuses = nullptr);
    static float GetHeroBlockChance(float baseValue, const Bonuses* bonuses = nullptr);
    static float GetHeroBlockRate(float baseValue, const Bonuses* bonuses = nullptr);
    static float GetHeroCritChance(float baseValue, const Bonuses* bonuses = nullptr);
    static float GetHeroCritRate(float baseValue, const Bonuses* bonuses = nullptr);
    static float GetTotalArmour(float baseArmour, const Bonuses* bonuses = nullptr);
    static float GetTotalEvasion(float baseEvasion, const Bonuses* bonuses = nullptr);
    /// The record's maximum HP plus its hero damage. No caller uses it.
    static float GetHeroPower(const HeroData& heroData);
    static float GetPlayerDamageReduction(float damageAmount, const Bonuses* bonuses = nullptr);
    /// Player level / 10 + 10 (a missing player model counts as level 0).
    static int GetPlayerChargeAmount();

    // ---- Power level ----

    /// The ceiling of the crit-weighted damage plus the block-weighted HP divided by the
    /// chance of being hit (1 - evasion, at least the smallest positive float).
    static float GetPowerLevel(float damage, float maxHp, float critChance, float critRate, float blockChance,
                               float blockRate, float evasion);
    /// The same from the record's hero damage, maximum HP, crit, block and evasion.
    static float GetPowerLevel(const HeroData& heroData);
    /// The same with the damage and HP scaled (team-selection previews).
    static float GetPowerLevel(const HeroData& heroData, float bonusDamageMult, float bonusHPMult);

    // ---- Skills ----

    /// round2 of (baseDamage^growthRate + SkillDamage) x baseDamageMult x damageMult x
    /// SkillDamageMult x (SkillDamageMultAdd + 1).
    static float GetSkillDamageAmount(float baseDamage, float baseDamageMult, float damageMult, float growthRate,
                                      const Bonuses* bonuses);
    /// The same from the record's skill damage value and bonuses (texts outside battle).
    static float GetSkillDamageAmount(const HeroData& heroData, float baseDamageMult, float damageMult,
                                      float growthRate);
    /// The same from the hero kind's SkillDamageBase and the record's bonuses.
    static float GetSkillBaseDamageAmount(const HeroData& heroData, float baseDamageMult, float damageMult,
                                          float growthRate);
    /// GetRoundedValue of (baseAmount^growthRate + SkillHeal) x baseHealMult x healMult x
    /// SkillHealMult x (SkillHealMultAdd + 1).
    static float GetSkillHealAmount(float baseAmount, float baseHealMult, float healMult, float growthRate,
                                    const Bonuses* bonuses);
    /// The same from the record's maximum HP and bonuses.
    static float GetSkillHealAmount(const HeroData& heroData, float baseHealMult, float healMult, float growthRate);
    static int GetActiveSkillManaCost(int baseManaCost, const Bonuses* bonuses = nullptr);
    static int GetActiveSkillMaxUses(int baseMaxUses, const Bonuses* bonuses = nullptr);
    static float GetPowerUpAmount(float baseAmount, const Bonuses* bonuses = nullptr);

    // ---- Enemies ----

    /// GetEnemyHP of the level's EnemyHP x hpMult; a level missing from the growth table
    /// counts as 0 HP.
    static float GetEnemyHP(int level, float hpMult, const Bonuses* bonuses = nullptr);
    /// The HP with bonuses as a whole number (nearest, an exact half to even), at least 1.
    static float GetEnemyHP(float hpBase, const Bonuses* bonuses = nullptr);
    /// The level's EnemyDMG with bonuses, at least 0; a missing level counts as 0 damage.
    static float GetEnemyDamage(int level, float damageMult, const Bonuses* bonuses = nullptr);
    /// The kind's DamageMult (1 without a kind) with bonuses, at least 0.
    static float GetEnemyDamageMult(const EnemyBaseInfo* enemyBaseInfo, const Bonuses* bonuses = nullptr);
    /// The damage a hero or enemy takes: 285 / (armour x 325 + 285) of the damage with
    /// DamageTakenMult and DamageTakenMultAdd.
    static float GetDamageSustained(float damageBase, float totalArmour, const Bonuses* bonuses = nullptr);
    static int GetEnemyDisplayLevel(int baseLevel);

    // ---- Progression and economy ----

    /// Xp from `level` to the next, always a multiple of HeroXpReqRound.
    static int GetHeroXpRequirement(int level);
    /// Gold from `level` to the next; the two curve segments are rounded down separately.
    static int GetHeroGoldRequirement(int level);
    /// The highest level a hero may reach now: the data's cap, held back to the player's level
    /// but never below MaxHeroLevelBeforeLimit; the two tunables alone before the player or
    /// the tables are loaded.
    static int GetCurrentMaxHeroLevelPossible();
    static int GetDungeonBaseLevel(int index);
    /// 1 plus three linear segments of the turn number.
    static float GetDungeonHpMult(int turn);
    /// 1, 5 or 10 for the xp potions "XP1", "XP2" and "XP3", 1 for any other id. No caller uses it.
    static int NOT_DONE_GetPotionAmount(std::string_view potionID);

    class ChestFormulas {
    public:
        /// 8 diamonds per started ten minutes. No caller uses it.
        static int GetChestOpenCost(std::chrono::duration<double> remainingTime);
    };

private:
    // The hero model's tables last the engine's run, so no formula reads a model of an earlier one.
    struct TablesInUse {
        const HeroStaticData* heroTables = nullptr;
    };
    static TablesInUse& Tables() { return engine::RunState::CurrentOrProcess().Get<TablesInUse>(); }
};
