/*
 * Turns base values, levels and bonus totals into final game numbers in layers: base functions
 * apply level, stars and rank, bonus functions put the Bonuses totals on top, and the power level
 * combines the finished stats. Bonuses are read through Total, so the formulas need no case of
 * their own for a null container. Tunables, hero tables, enemy growth rows and the player's level
 * are looked up at call time and not cached here. SetHeroTables has to run before rank factors can
 * count. The order of the float operations is part of each result, so regrouping a product can
 * change its last digits.
 */
#include "src/model/FormulasModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "src/model/ServerVarsModel.h"
#include "src/foundation/FormulaArithmetic.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/HeroLevelCurve.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/EnemyBaseInfo.h"
#include "src/model/EnemyModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroStaticData.h"
#include "src/model/PlayerModel.h"

// Index: helpers; hero stats; power level; skills; enemies; progression and economy.

namespace {

using SV = ServerVarsModel;
using enum BonusType;
using namespace FormulaArithmetic;

// ---- Helpers ----

/// A bonus total, or the type's default when there is no container.
float Total(BonusType type, const Bonuses* bonuses) {
    return bonuses ? bonuses->GetBonus(type) : Bonuses::GetDefaultValue(type);
}

/// growth^(max(1, stars) - 1), computed in doubles.
float StarPower(float growth, int stars) { return float(std::pow(double(growth), double(std::max(1, stars) - 1))); }

/// The second half of round2: the value already multiplied by 100 goes to the nearest
/// integer, an exact half to the even one, and back to hundredths.
float FromHundredths(float timesHundred) { return std::nearbyint(timesHundred) / 100.0f; }

/// The lower bound first, then the upper one.
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }

// The least divisor in GetPowerLevel. With an evasion of 1 or more the defence becomes huge or
// infinite instead of negative or a division by zero.
constexpr float kSmallestPositiveFloat = std::numeric_limits<float>::denorm_min();

/// The rank's HP or damage factor; 1, logged, for a rank the tables lack.
float RankFactor(const HeroStaticData* tables, int rank, bool hp) {
    // Missing tables and an unknown rank take the same path, so a call made before SetHeroTables
    // is logged as well.
    const HeroRankInfo* info = tables ? tables->GetHeroRankInfo(rank) : nullptr;
    if (!info) {
        ZVDebug::LogError(
            ZVTool::Format("[FormulasModel] No HeroRankInfo for rank {0}; the rank adds no factor", rank));
        return 1;
    }
    return hp ? info->HpBonus : info->DmgBonus;
}

/// The level's row of the enemy growth table, or null (a missing level counts as zeros).
const EnemyGrowthInfo* EnemyGrowth(int level) {
    const EnemyModel* enemies = EnemyModel::instance();
    if (!enemies) return nullptr;
    const auto& table = enemies->AllLevelEnemyGrowthInfo();
    auto found = table.find(level);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

float FormulasModel::GetRoundedValue(float amount) {
    // The scale is chosen before rounding: 12.34 becomes 123.4, then 123, then 12.3. A value just
    // below a bound may round up onto it, as 9.996 gives 10. Negative amounts fall in the last
    // case and keep two decimals.
    const float scale = amount >= 100 ? 1.0f : amount >= 10 ? 10.0f : 100.0f;
    return std::nearbyint(amount * scale) / scale;
}

// ---------------------------------------------------------------------------------------
// Hero stats

float FormulasModel::GetHeroBaseHP(float hpBase, float hpGrowth, int level, int stars, int rank) {
    // Level 1 gives the power 0 and so the plain base. With a base of 100 and a growth of 1.1,
    // level 3 gives 1.21 x 100 = 121 before stars and rank.
    float value = PowF(hpGrowth, float(level - 1)) * hpBase;
    // The factor 100 goes in before the star and rank factors. Applying it at the end would round
    // the intermediate floats differently and could tip a value near a half to the other
    // hundredth.
    value = value * 100;
    value = value * StarPower(SV::StarHPGrowth, stars);
    value = value * RankFactor(Tables().heroTables, rank, true);
    return FromHundredths(value);
}

float FormulasModel::GetHeroHP(float hpBase, const Bonuses* bonuses) {
    // The flat HPBase bonus is added after the multipliers, so it is not scaled by them. For
    // hpBase 200, HPMult 1.5, HPMultAdd 0.2, DungeonMult 1 and HPBase 10 the sum is 10 + 1.2 x 300
    // = 370.
    float value = Total(HPBase, bonuses) +
                  Total(DungeonMult, bonuses) * ((Total(HPMultAdd, bonuses) + 1) * (Total(HPMult, bonuses) * hpBase));
    value = std::max(value, 0.1f);
    return FromHundredths(value * 100);
}

float FormulasModel::GetBaseBallDamage(float baseDamage, float damageGrowth, int level, int stars, int rank) {
    // There is no factor 100 and no rounding here, so the full float precision is handed on to the
    // caller.
    return PowF(damageGrowth, float(level - 1)) * baseDamage * StarPower(SV::StarDamageGrowth, stars) *
           RankFactor(Tables().heroTables, rank, false);
}

float FormulasModel::GetDamageBase(float baseDamage, const Bonuses* bonuses) {
    // Unlike the HP bonus, the flat DamageBase joins before the multipliers and is scaled by them:
    // (50 + 10) x 1.5 x 1.2 = 108 for DamageMult 1.5 and DamageMultAdd 0.2.
    float value = (Total(DamageBase, bonuses) + baseDamage) * 100;
    value = value * Total(DamageMult, bonuses);
    value = value * (Total(DamageMultAdd, bonuses) + 1);
    value = value * Total(DungeonMult, bonuses);
    return FromHundredths(value);
}

float FormulasModel::GetBallDamage(float baseDamage, const Bonuses* bonuses) {
    // Starts from a value that GetDamageBase has already rounded to hundredths, and rounds again
    // at the end. Merging the two products into one would drop the first rounding and change some
    // results.
    float value = GetDamageBase(baseDamage, bonuses) * 100;
    value = value * Total(BallDamageMult, bonuses);
    value = value * (Total(BallDamageMultAdd, bonuses) + 1);
    return FromHundredths(value);
}

int FormulasModel::GetHeroBallCount(int baseBallCount, const Bonuses* bonuses) {
    float value = Total(StartingBallsMult, bonuses) * 100;
    // The StartingBalls bonus becomes an integer before it is added, so the multiplier works on a
    // whole count: 5 balls plus 2, times 2, gives 14.
    value = value * float(WrapAdd(baseBallCount, ToInt32(Total(StartingBalls, bonuses))));
    return ToInt32(FromHundredths(value));
}

int FormulasModel::GetDurability(int baseDurability, const Bonuses* bonuses) {
    // The flat bonus stays a float until after the multiplication, unlike in GetHeroBallCount. A
    // base of 4 with a bonus of 0.5 and a multiplier of 2 gives 9.
    float value = Total(DurabilityMult, bonuses) * (Total(Durability, bonuses) + float(baseDurability));
    value = value * 100;
    return ToInt32(FromHundredths(value));
}

float FormulasModel::GetAimerDispersion(float baseValue, const Bonuses* bonuses) {
    // The limit is applied after the multiplier, so a negative bonus can narrow the spread to 0
    // but not turn it negative.
    return std::max(Total(AimerDispersionMult, bonuses) * (Total(AimerDispersion, bonuses) + baseValue), 0.0f);
}

float FormulasModel::GetLaunchSpeed(float baseValue, const Bonuses* bonuses) {
    const float value = Total(LaunchSpeedMult, bonuses) * baseValue;
    // Only a multiplier applies to the speed; there is no flat bonus. The lower bound is tested
    // first, so it wins for a value below it even if the tunables were to cross.
    return value < SV::LaunchSpeedMin ? SV::LaunchSpeedMin : value > SV::LaunchSpeedMax ? SV::LaunchSpeedMax : value;
}

float FormulasModel::GetLaunchDelay(float baseValue, const Bonuses* bonuses) {
    const float value = Total(LaunchDelayMult, bonuses) * baseValue;
    // A smaller LaunchDelayMult means faster launches, and LaunchDelayMin limits how far that can
    // go.
    return value < SV::LaunchDelayMin ? SV::LaunchDelayMin : value > SV::LaunchDelayMax ? SV::LaunchDelayMax : value;
}

float FormulasModel::GetLaunchWidth(float baseValue, const Bonuses* bonuses) {
    // The flat bonus is widened by the multiplier as well: (1 + 2) x 1.5 = 4.5, before the limits
    // apply.
    const float value = (Total(LaunchWidth, bonuses) + baseValue) * Total(LaunchWidthMult, bonuses);
    return value < 0 ? 0.0f : std::min(value, SV::LaunchWidthMax);
}

float FormulasModel::GetAimerLength(float baseLength, const Bonuses* bonuses) {
    return (Total(AimerLengthBase, bonuses) + baseLength) * Total(AimerLengthMult, bonuses);
}

float FormulasModel::GetHeroBlockChance(float baseValue, const Bonuses* bonuses) {
    // Chances and rates for block, and the crit chance, are plain sums without a clamp here.
    // GetPowerLevel reads a chance as a fraction, so 0.2 means one in five.
    return Total(BlockChance, bonuses) + baseValue;
}

float FormulasModel::GetHeroBlockRate(float baseValue, const Bonuses* bonuses) {
    return Total(BlockRate, bonuses) + baseValue;
}

float FormulasModel::GetHeroCritChance(float baseValue, const Bonuses* bonuses) {
    return Total(CritChance, bonuses) + baseValue;
}

float FormulasModel::GetHeroCritRate(float baseValue, const Bonuses* bonuses) {
    // The flat bonus is added first and then scaled by both multipliers: a base of 1.5 with
    // CritRate 0.5, CritRateMult 1 and CritRateMultAdd 0.25 gives 2 x 1.25 = 2.5.
    return Total(CritRateMult, bonuses) * (Total(CritRate, bonuses) + baseValue) *
           (Total(CritRateMultAdd, bonuses) + 1);
}

float FormulasModel::GetTotalArmour(float baseArmour, const Bonuses* bonuses) {
    // Armour and evasion share this shape: flat bonus first, then one multiplier, with no rounding
    // or clamp.
    return (Total(ArmourBase, bonuses) + baseArmour) * Total(ArmourMult, bonuses);
}

float FormulasModel::GetTotalEvasion(float baseEvasion, const Bonuses* bonuses) {
    return (Total(EvasionBase, bonuses) + baseEvasion) * Total(EvasionMult, bonuses);
}

// A plain sum that ignores crit, block and evasion, which GetPowerLevel weighs in.
float FormulasModel::GetHeroPower(const HeroData& heroData) { return heroData.GetMaxHP() + heroData.GetHeroDamage(); }

float FormulasModel::GetPlayerDamageReduction(float damageAmount, const Bonuses* bonuses) {
    return Total(PlayerDamageReduction, bonuses) * damageAmount;
}

int FormulasModel::GetPlayerChargeAmount() {
    const PlayerModel* player = PlayerModel::instance();
    // Integer division makes this grow in steps: levels 0 to 9 give 10, and level 25 gives 12.
    return (player ? player->Level() : 0) / 10 + 10;
}

// ---------------------------------------------------------------------------------------
// Power level

float FormulasModel::GetPowerLevel(float damage, float maxHp, float critChance, float critRate, float blockChance,
                                   float blockRate, float evasion) {
    // The average damage of a hit: a rate of 2 at a chance of 0.2 weighs 100 damage as 120. A rate
    // of 1 cancels the chance altogether.
    const float attack = ((critRate - 1) * critChance + 1) * damage;
    // Block is weighted like crit, and evasion stretches the HP by the share of hits that miss:
    // 500 HP with no block bonus and an evasion of 0.5 counts as 1000.
    const float defence = ((blockRate - 1) * blockChance + 1) * maxHp / std::max(1 - evasion, kSmallestPositiveFloat);
    // Rounded up once, on the sum; rounding the two halves apart could give one more.
    return std::ceil(attack + defence);
}

float FormulasModel::GetPowerLevel(const HeroData& heroData) { return GetPowerLevel(heroData, 1, 1); }

float FormulasModel::GetPowerLevel(const HeroData& heroData, float bonusDamageMult, float bonusHPMult) {
    // The multipliers scale the finished damage and HP, after the bonuses and rounding inside
    // them, while crit, block and evasion stay as they are.
    return GetPowerLevel(heroData.GetHeroDamage() * bonusDamageMult, heroData.GetMaxHP() * bonusHPMult,
                         heroData.GetCritChance(), heroData.GetCritRate(), heroData.GetBlockChance(),
                         heroData.GetBlockRate(), heroData.GetEvasion());
}

// ---------------------------------------------------------------------------------------
// Skills

float FormulasModel::GetSkillDamageAmount(float baseDamage, float baseDamageMult, float damageMult, float growthRate,
                                          const Bonuses* bonuses) {
    // Here the base damage is raised to the growth rate, the reverse of the level formulas, where
    // growth is raised to the level. A rate of 1 leaves the base as it is. The flat bonus comes
    // after the power, so only the multipliers below scale it.
    float value = PowF(baseDamage, growthRate) + Total(SkillDamage, bonuses);
    value = value * 100;
    value = value * baseDamageMult;
    value = value * damageMult;
    value = value * Total(SkillDamageMult, bonuses);
    value = value * (Total(SkillDamageMultAdd, bonuses) + 1);
    return FromHundredths(value);
}

float FormulasModel::GetSkillDamageAmount(const HeroData& heroData, float baseDamageMult, float damageMult,
                                          float growthRate) {
    // The record's GetSkillDamageMult value is passed as the base that is raised to growthRate,
    // not as one of the multipliers.
    return GetSkillDamageAmount(heroData.GetSkillDamageMult(), baseDamageMult, damageMult, growthRate,
                                &heroData.GetAllBonuses());
}

float FormulasModel::GetSkillBaseDamageAmount(const HeroData& heroData, float baseDamageMult, float damageMult,
                                              float growthRate) {
    // Differs from the overload above only in its base, which comes from the hero kind instead of
    // the record; the record's bonuses still apply.
    return GetSkillDamageAmount(heroData.HeroBaseInfo().SkillDamageBase(), baseDamageMult, damageMult, growthRate,
                                &heroData.GetAllBonuses());
}

float FormulasModel::GetSkillHealAmount(float baseAmount, float baseHealMult, float healMult, float growthRate,
                                        const Bonuses* bonuses) {
    float value = (PowF(baseAmount, growthRate) + Total(SkillHeal, bonuses)) * baseHealMult * healMult;
    // The order of the factors differs from the skill damage formula, and there is no factor 100,
    // because the rounding below picks its own scale.
    value = Total(SkillHealMult, bonuses) * value;
    value = (Total(SkillHealMultAdd, bonuses) + 1) * value;
    // The precision depends on the size of the heal: 123.4 becomes 123, whereas
    // GetSkillDamageAmount would keep 123.4.
    return GetRoundedValue(value);
}

float FormulasModel::GetSkillHealAmount(const HeroData& heroData, float baseHealMult, float healMult,
                                        float growthRate) {
    return GetSkillHealAmount(heroData.GetMaxHP(), baseHealMult, healMult, growthRate, &heroData.GetAllBonuses());
}

int FormulasModel::GetActiveSkillManaCost(int baseManaCost, const Bonuses* bonuses) {
    // A negative ManaCost bonus makes the skill cheaper. The bonus is made an integer before the
    // sum, and the result is not clamped here.
    return WrapAdd(baseManaCost, ToInt32(Total(ManaCost, bonuses)));
}

int FormulasModel::GetActiveSkillMaxUses(int baseMaxUses, const Bonuses* bonuses) {
    return WrapAdd(baseMaxUses, ToInt32(Total(MaxUses, bonuses)));
}

float FormulasModel::GetPowerUpAmount(float baseAmount, const Bonuses* bonuses) {
    // Works like the crit rate: the flat PowerUpAdd joins the base first, so both multipliers
    // scale it too.
    return Total(PowerUpMult, bonuses) * (Total(PowerUpAdd, bonuses) + baseAmount) *
           (Total(PowerUpMultAdd, bonuses) + 1);
}

// ---------------------------------------------------------------------------------------
// Enemies

float FormulasModel::GetEnemyHP(int level, float hpMult, const Bonuses* bonuses) {
    const EnemyGrowthInfo* growth = EnemyGrowth(level);
    // hpMult scales only the table's HP, not the flat HPBase bonus that the other overload adds. A
    // missing level passes 0 on, and with no HPBase bonus the enemy ends at the minimum of 1 HP.
    return GetEnemyHP((growth ? growth->EnemyHP : 0.0f) * hpMult, bonuses);
}

float FormulasModel::GetEnemyHP(float hpBase, const Bonuses* bonuses) {
    // The bonuses combine exactly as in GetHeroHP; only the minimum and the rounding below differ.
    float value = Total(HPBase, bonuses) +
                  Total(DungeonMult, bonuses) * ((Total(HPMultAdd, bonuses) + 1) * (Total(HPMult, bonuses) * hpBase));
    value = std::max(value, 1.0f);
    // Ties go to the even number, so 2.5 HP becomes 2 and 3.5 becomes 4. The minimum of 1 is
    // applied before this and survives it.
    return float(ToInt32(std::nearbyint(double(value))));
}

float FormulasModel::GetEnemyDamage(int level, float damageMult, const Bonuses* bonuses) {
    const EnemyGrowthInfo* growth = EnemyGrowth(level);
    // The flat DamageBase is added before damageMult and is scaled with the table value: (20 + 5)
    // x 2 = 50. For a missing level the bonus alone still deals damage. The result is not rounded.
    float value = ((growth ? growth->EnemyDMG : 0.0f) + Total(DamageBase, bonuses)) * damageMult;
    value = Total(DamageMult, bonuses) * value;
    value = (Total(DamageMultAdd, bonuses) + 1) * value;
    value = Total(DungeonMult, bonuses) * value;
    return std::max(value, 0.0f);
}

float FormulasModel::GetEnemyDamageMult(const EnemyBaseInfo* enemyBaseInfo, const Bonuses* bonuses) {
    // Yields a factor rather than an amount of damage, so the flat DamageBase bonus plays no part
    // here.
    const float kindMult = enemyBaseInfo ? enemyBaseInfo->DamageMult() : 1.0f;
    const float value =
        Total(DungeonMult, bonuses) * ((Total(DamageMultAdd, bonuses) + 1) * (kindMult * Total(DamageMult, bonuses)));
    return std::max(value, 0.0f);
}

float FormulasModel::GetDamageSustained(float damageBase, float totalArmour, const Bonuses* bonuses) {
    // Armour has diminishing returns: 0 lets the full damage through, 1 leaves 285 / 610, about 47
    // percent, and 2 leaves 285 / 935, about 30 percent.
    const float armourShare = 285.0f / (totalArmour * 325.0f + 285.0f);
    return armourShare * (Total(DamageTakenMult, bonuses) * damageBase * (Total(DamageTakenMultAdd, bonuses) + 1));
}

int FormulasModel::GetEnemyDisplayLevel(int baseLevel) { return baseLevel - SV::EnemyToHeroLevelAdjustment; }

// ---------------------------------------------------------------------------------------
// Progression and economy

int FormulasModel::GetHeroXpRequirement(int level) {
    // The tunables are handed over by position, so their order has to match the members of
    // HeroLevelCurve; two of the same type could be swapped without a compile error. The curve is
    // built anew on each call and so uses the present tunables.
    const HeroLevelCurve curve{SV::HeroXpReqBase,  SV::HeroXpReqLvMax1,     SV::HeroXpReqLvMax2,    SV::HeroXpReqMult1,
                               SV::HeroXpReqMult2, SV::HeroXpReqExpoBase1, SV::HeroXpReqExpoBase2};
    return curve.RoundedWhole(level, SV::HeroXpReqRound);
}

int FormulasModel::GetHeroGoldRequirement(int level) {
    const HeroLevelCurve curve{SV::HeroGoldReqBase,  SV::HeroGoldReqLvMax1,     SV::HeroGoldReqLvMax2,
                               SV::HeroGoldReqMult1, SV::HeroGoldReqMult2,      SV::HeroGoldReqExpoBase1,
                               SV::HeroGoldReqExpoBase2};
    return curve.RoundedApart(level, SV::HeroGoldReqRound1, SV::HeroGoldReqRound2);
}

int FormulasModel::GetCurrentMaxHeroLevelPossible() {
    const PlayerModel* player = PlayerModel::instance();
    const int playerLevel = player ? player->Level() : 0;
    const int dataMaxLevel = Tables().heroTables ? Tables().heroTables->MaxHeroLevel() : 0;
    // A level below 1 stands for a player or table that is not loaded yet.
    if (playerLevel < 1 || dataMaxLevel < 1) return std::min(SV::MaxHeroLevel, SV::MaxHeroLevelBeforeLimit);
    // With a data cap of 100 and MaxHeroLevelBeforeLimit at 30, player level 12 gives 30, level 45
    // gives 45 and level 120 gives 100. The data's cap is applied last, so it wins even over
    // MaxHeroLevelBeforeLimit.
    return std::min(dataMaxLevel, std::max(SV::MaxHeroLevelBeforeLimit, playerLevel));
}

int FormulasModel::GetDungeonBaseLevel(int index) {
    // The second slope adds to the first only past DungeonIncreasedScalingIndex. With slopes 0.5
    // and 0.25, a base level of 3 and the switch at 10, index 15 gives 7.5 + 3 + 1.25 = 11.75,
    // made whole once at the end.
    return FloorToInt32(SV::DungeonInitialScalingMult * float(index) + float(SV::DungeonInitialBaseLevel) +
                        SV::DungeonIncreasedScalingMult * float(std::max(index - SV::DungeonIncreasedScalingIndex, 0)));
}

float FormulasModel::GetDungeonHpMult(int turn) {
    // Each segment counts only the turns inside it. With switches at 10 and 20 and slopes 0.1, 0.2
    // and 0.3, turn 25 gives 1 + 1 + 2 + 1.5 = 5.5.
    float mult = 1 + SV::DungeonHpScalingMult1 * float(std::min(turn, SV::DungeonHpTurnSwitch1));
    mult = mult + SV::DungeonHpScalingMult2 * float(Clamp(turn - SV::DungeonHpTurnSwitch1, 0,
                                                          SV::DungeonHpTurnSwitch2 - SV::DungeonHpTurnSwitch1));
    mult = mult + SV::DungeonHpScalingMult3 * float(std::max(turn - SV::DungeonHpTurnSwitch2, 0));
    return mult;
}

int FormulasModel::NOT_DONE_GetPotionAmount(std::string_view potionID) {
    // The names of the xp potions (PotionIDString 0, 1, 2).
    if (potionID == "XP2") return 5;
    if (potionID == "XP3") return 10;
    return 1;  // "XP1" and any other id
}

int FormulasModel::ChestFormulas::GetChestOpenCost(std::chrono::duration<double> remainingTime) {
    const double minutes = std::chrono::duration<double, std::ratio<60>>(remainingTime).count();
    // The rounding up comes before the price, so 25 minutes count as 3 steps and cost 24, and a
    // single second left still costs 8. Exactly 0 costs nothing.
    return ToInt32(std::ceil(minutes / 10) * 8);
}
