/*
 * Gives the owner a permanent buff and answers kills made by the owner's balls with damage to the
 * enemies around the victim. Init takes each value from the skill's parameters or from a default
 * table, and OnGameStart then puts the buff in force. The first skill handles kills in its own
 * OnEnemyDestroyed and rolls a chance, while the second subscribes to the game's event only while
 * it is in force and strikes on each such kill. Both pass through the same helpers to recognise
 * the ball, gather each enemy once and build the level texts.
 */
#include "src/battle/skills/passive/PassiveSkillKillDamage.h"

#include <cstdio>
#include <span>
#include <vector>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroSkillBaseInfo.h"

namespace {

constexpr float kBurstTime = 2;

/// The parameter, else the value of the skill's level in the default table.
float ReadWithDefault(const HeroSkill& skill, std::string_view key, std::span<const float> defaults) {
    // Levels count from 1 and the table from 0, so level 4 asks for index 3. A skill without data
    // is treated as level 1.
    const int level = skill.HeroSkillData ? skill.HeroSkillData->Level() : 1;
    return skill.GetParameter(key, SkillUtils::GetValues(level - 1, defaults));
}

/// Whether `source` is a ball of `owner`.
bool IsOwnersBall(const Source* source, const HeroScript* owner) {
    // The cast gives null for a missing source or one that is not a ball. The test of owner keeps
    // a ball without an owner from matching a null hero, and the kill handlers rely on it when
    // they use Owner afterwards without a check.
    const auto* ball = dynamic_cast<const BallSource*>(source);
    return owner && ball && ball->Ball && ball->Ball->Owner() == owner;
}

/// A kill that counts pulses the owner's passive badge, fading back to inactive.
void PlayActivateAnimation(HeroScript* owner) {
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Pulse(true);
}

/// A permanent buff of the skill's hero from `parameters`, hidden from the effect list.
Effect* StandingBuff(HeroScript* owner, std::shared_ptr<Source> source, const engine::Dictionary& parameters,
                     bool removeOnSourceKilled) {
    if (!owner) return nullptr;
    // The effect gets its own copy of the dictionary, so it shares nothing with the field of the
    // skill it was built from.
    return Effect::CreateEffect(BuffEffectScript::ClassName,
                                {.target = owner,
                                 .source = std::move(source),
                                 .removeOnSourceKilled = removeOnSourceKilled,
                                 .showInUI = false,
                                 .parameters = std::make_shared<engine::Dictionary>(parameters)});
}

engine::Dictionary BuffParameters(BonusType type, float amount) {
    engine::Dictionary parameters;
    // The bonus type is stored as its enum name in text, not as a number.
    parameters.Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(type));
    parameters.Set(BuffEffectScript::AmountKey, amount);
    return parameters;
}

/// Each enemy once, in the list's order.
std::vector<EnemyScript*> DistinctEnemies(Targeting::TargetList targets) {
    // Removing duplicates changes the list in place, which is why it is taken by value. An enemy
    // listed twice would otherwise be damaged twice by one kill.
    Targeting::RemoveDuplicateTargets(targets);
    std::vector<EnemyScript*> enemies;
    // Targets that lead to no enemy are left out, so callers need no null check.
    for (ITarget* each : targets)
        if (EnemyScript* enemy = Targeting::GetEnemyFromTarget(each, false, nullptr)) enemies.push_back(enemy);
    return enemies;
}

/// A percentage written with two decimals.
std::string Percent(float fraction) {
    char text[32];
    // Two decimals are always written and the percent sign is not: 0.125 gives 12.50. The size
    // argument keeps the text within the buffer.
    std::snprintf(text, sizeof text, "%.2f", double(fraction) * 100);
    return text;
}

/// One line of a level text: `key` with what level `skillLevel` changes of `parameter` (the
/// level's own value, else the difference of the default table).
std::string LevelLine(const HeroSkillBaseInfo& info, int skillLevel, std::string_view key, std::string_view parameter,
                      std::span<const float> defaults, bool percent) {
    // The level goes to the difference table as it is, not lowered by one as for GetValues in
    // ReadWithDefault.
    const float change = ZVTool::GetValueOrDefault(parameter, info.GetLevelParameters(skillLevel),
                                                   SkillUtils::GetDifferenceVal(skillLevel, defaults));
    return LocalizationModel::GetFormattedString(key, percent ? Percent(change)
                                                              : HeroSkill::FormatSkillValueForDisplay(change, false));
}

/// The lines joined by line breaks.
std::string JoinLines(std::initializer_list<std::string> lines) {
    std::string text;
    // The break is put before a line only when some text already stands, so there is none at the
    // start or the end.
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// The last level shares the first level's case in both skills and shows all the lines.
constexpr int kLastLevel = 10;

/// A parameter as a plain number (0 when absent).
std::string Plain(const engine::Dictionary& parameters, std::string_view key) {
    // Falls back on 0 and not on the default tables, so the cumulative texts depend on the
    // dictionary being filled.
    return HeroSkill::FormatSkillValueForDisplay(ZVTool::GetValueOrDefault(key, parameters, 0.0f), false);
}

// Shared by both level texts for a level without a case, so a gap shows up in the log and as an
// empty text.
std::string UnknownLevel() {
    ZVDebug::LogError("Localization Error, no description for given skillLevel.");
    return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// PassiveSkillAimerLengthAndDamageOnKill

void PassiveSkillAimerLengthAndDamageOnKill::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // Each value falls back on its own table separately, so a skill may carry some parameters and
    // take the rest from the defaults.
    chanceToSpawn = ReadWithDefault(*this, "ActivateChance", PassiveDefault::ChanceValues);
    damageMult = ReadWithDefault(*this, "DamageMult", PassiveDefault::DamageMultVals);
    aimerLength = ReadWithDefault(*this, "AimerLength", PassiveDefault::AimerValues);
    // Takes the aimer length as it is now, so this must follow the reading of aimerLength, and a
    // later change to that field would not reach the buff.
    aimerBuffEffect = BuffParameters(BonusType::AimerLengthBase, aimerLength);
    // The same source serves the aimer buff and the damage dealt on kills.
    heroSource = std::make_shared<HeroSkillSource>(this);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
}

void PassiveSkillAimerLengthAndDamageOnKill::OnGameStart() { ApplyPassiveEffect(); }

void PassiveSkillAimerLengthAndDamageOnKill::PutEffectInForce() {
    bonusEffect.Add(StandingBuff(Owner, heroSource, aimerBuffEffect, true));
}

// Only the aimer buff ends here. The damage on kills does not depend on it, since OnEnemyDestroyed
// does not ask whether the skill is in force.
void PassiveSkillAimerLengthAndDamageOnKill::TakeEffectOutOfForce() { bonusEffect.RemoveAll(); }

void PassiveSkillAimerLengthAndDamageOnKill::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& killSource) {
    if (!enemy || !IsOwnersBall(killSource.get(), Owner)) return;
    // The badge pulses for every kill by the owner's ball, even when the roll below fails.
    PlayActivateAnimation(Owner);
    // A roll equal to the chance succeeds: with 0.2, a roll of 0.2 goes on and 0.21 stops here.
    if (engine::Engine::Current().gameplayRandom().Value() > chanceToSpawn) return;
    // Worked out once, so each enemy is dealt the same amount. Hero damage 200 with a multiplier
    // of 0.5 gives 100.
    const float damage = Owner->HeroDamage() * damageMult;
    for (EnemyScript* each :
         DistinctEnemies(Targeting::GetSurroundingTargets(CoreGameInstance, enemy, DamageRange, TargetGroup::Enemies, nullptr))) {
        // The burst comes before the damage, so the position is read before the hit can kill the
        // enemy.
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, ps_DamagePS, each->Position(), kBurstTime);
        // The damage is credited to the skill and not to the ball that made the kill.
        each->Damage({.amount = damage, .source = heroSource});
    }
}

std::string PassiveSkillAimerLengthAndDamageOnKill::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                           const HeroData*, const HeroScript*) {
    // The values appear as stored, so a chance of 0.2 is not turned into 20 here, while the level
    // lines below do write it in percent.
    return LocalizationModel::GetFormattedString("SKILL_DESC_" + std::string(Id), Plain(parameters, "ActivateChance"),
                                                 Plain(parameters, "DamageMult"), Plain(parameters, "AimerLength"));
}

std::string PassiveSkillAimerLengthAndDamageOnKill::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    // The lines are functions so that only those the level needs are built, and an unknown level
    // reads no table.
    const auto chance = [&] {
        return LevelLine(info, skillLevel, "SKILL_LVL_ACTIVATE_CHANCE", "ActivateChance", PassiveDefault::ChanceValues, true);
    };
    const auto damage = [&] {
        return LevelLine(info, skillLevel, "SKILL_LVL_DMG", "DamageMult", PassiveDefault::DamageMultVals, true);
    };
    const auto aimer = [&] {
        return LevelLine(info, skillLevel, "SKILL_LVL_AIMER_LENGTH", "AimerLength", PassiveDefault::AimerValues, false);
    };
    // Levels 2, 3, 6 and 7 lengthen the aimer, 4 and 5 raise the chance, 8 and 9 the damage. These
    // cases have to agree with where the default tables change, or a line would announce a change
    // of 0.
    switch (skillLevel) {
        case 1: case kLastLevel: return JoinLines({chance(), damage(), aimer()});
        case 2: case 3: case 6: case 7: return aimer();
        case 4: case 5: return chance();
        case 8: case 9: return damage();
        default: return UnknownLevel();
    }
}

// ---------------------------------------------------------------------------------------
// PassiveSkillBallKillCrossDamage

void PassiveSkillBallKillCrossDamage::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    damageMult = ReadWithDefault(*this, "DamageMult", PassiveDefault::DamageVal);
    ballBuffMult = ReadWithDefault(*this, "DamageIncrease", PassiveDefault::DamageBuff);
    // Built from ballBuffMult, so it has to come after that value is read.
    damageBuffDict = BuffParameters(BonusType::DamageMult, ballBuffMult);
    source = std::make_shared<HeroSkillSource>(this);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
}

void PassiveSkillBallKillCrossDamage::OnGameStart() { ApplyPassiveEffect(); }

void PassiveSkillBallKillCrossDamage::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    // The kill subscription is this class's own, so it is dropped here besides what the base class
    // unregisters.
    killSubscription_.Reset();
}

void PassiveSkillBallKillCrossDamage::PutEffectInForce() {
    // The buff is laid before the checks below, so it does not depend on whether a subscription is
    // made. It is not tied to its source being killed.
    damageBuffEffect.Add(StandingBuff(Owner, source, damageBuffDict, false));
    if (IsRegistered() || !CoreGameInstance) return;
    // The handler holds a handle instead of the bare pointer and tests it on each event, so a kill
    // reported after the skill is gone is ignored.
    const engine::Handle<PassiveSkillBallKillCrossDamage> self(this);
    killSubscription_ = CoreGameInstance->Events().OnEnemyDestroyed.Subscribe([self](EnemyScript* enemy, const SourcePtr& kill) {
        if (self) self->OnKill(enemy, kill);
    });
}

// Ends both halves of the skill, the buff and the answer to kills.
void PassiveSkillBallKillCrossDamage::TakeEffectOutOfForce() {
    damageBuffEffect.RemoveAll();
    killSubscription_.Reset();
}

void PassiveSkillBallKillCrossDamage::OnKill(EnemyScript* enemy, const SourcePtr& killSource) {
    if (!enemy || !IsOwnersBall(killSource.get(), Owner)) return;
    // The neighbours are gathered in full before any damage is dealt, so enemies that die in the
    // loop do not change who is hit. No chance is rolled: each kill by the owner's ball strikes
    // them.
    const std::vector<EnemyScript*> around = DistinctEnemies(
        Targeting::GetAdjacentTargets(CoreGameInstance, enemy->BoardPosition(), 1, TargetGroup::Enemies, nullptr, false, enemy));
    PlayActivateAnimation(Owner);
    const float damage = Owner->HeroDamage() * damageMult;
    for (EnemyScript* each : around) {
        // The enemy's width and height go along with the burst, so it can be fitted to enemies
        // larger than one cell.
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance,
                                                         ps_DamagePS, SkillUtils::GetEffectPoint(*each), kBurstTime, {},
                                                         float(each->Width()), float(each->Height()));
        // The ball's own source is passed on, so the damage is credited to the ball. IsOwnersBall
        // accepts that source, so an enemy felled here and reported with it counts as a new kill
        // and can strike its own neighbours.
        each->Damage({.amount = damage, .source = killSource});
    }
}

std::string PassiveSkillBallKillCrossDamage::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                    const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_" + std::string(Id), Plain(parameters, "DamageMult"),
                                                 Plain(parameters, "DamageIncrease"));
}

std::string PassiveSkillBallKillCrossDamage::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    // Each line falls back on the table its key names: the buff on DamageBuff, the damage on
    // DamageVal.
    const auto buff = [&] {
        return LevelLine(info, skillLevel, "SKILL_LVL_ACTIVATE_CHANCE", "DamageIncrease", PassiveDefault::DamageBuff, true);
    };
    const auto damage = [&] {
        return LevelLine(info, skillLevel, "SKILL_LVL_DMG", "DamageMult", PassiveDefault::DamageVal, true);
    };
    // From 2 to 9 the levels alternate, even ones showing the buff and odd ones the damage. Levels
    // 1 and 10 show both.
    switch (skillLevel) {
        case 1: case kLastLevel: return JoinLines({buff(), damage()});
        case 2: case 4: case 6: case 8: return buff();
        case 3: case 5: case 7: case 9: return damage();
        default: return UnknownLevel();
    }
}
