/*
 * Decides when a boss becomes enraged and scales the one kind of damage each boss treats
 * specially. Init reads the multiplier and threshold through virtual hooks and finds the boss;
 * CanActivate then compares the HP fraction with the threshold, while ScaleHit asks the subclass's
 * ScalesSource whether a hit counts. Subclasses mostly differ in that source test, which inspects
 * the source's dynamic type.
 */
#include "src/battle/abilities/BossDamagedAbilities.h"

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/BossPostMoveAbilities.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/ExplosionDeathAbilities.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/skills/passive/HeroSkillSource.h"

// BombDamagedAbility is left out because it only serves as the base of the pusher's and spawner's
// classes.
void RegisterBossSharedAbilityClasses() {
    EnemyAbility::RegisterClass<MagicCasterBossDamagedAbility>();
    EnemyAbility::RegisterClass<NinjaBossDamagedAbility>();
    EnemyAbility::RegisterClass<OgreBossDamagedAbility>();
    EnemyAbility::RegisterClass<PusherBossDamagedAbility>();
    EnemyAbility::RegisterClass<SpawnerBossDamagedAbility>();
    EnemyAbility::RegisterClass<ChargingBullBossDamagedAbility>();
    EnemyAbility::RegisterClass<MagicCasterBossPostMoveAbility>();
    EnemyAbility::RegisterClass<NinjaBossPostMoveAbility>();
    EnemyAbility::RegisterClass<OgreBossPostMoveAbility>();
    EnemyAbility::RegisterClass<SpawnerBossPostMoveAbility>();
    EnemyAbility::RegisterClass<ChargingBullBossPostMoveAbility>();
}

void BossDamagedAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    DamageMult = GetValueOrDefault(MultiplierKey(), 1.0f);
    EnragedHealthPercentage = GetValueOrDefault(EnragedHealthPercentageKey, DefaultEnragedHealthPercentage());
    bossOwner = dynamic_cast<BossEnemyScript*>(owner);
    // Cleared first so that a repeated Init with an owner that is not a boss, which skips the
    // subscription below, keeps no earlier handler.
    preHit_ = {};
    if (bossOwner && SubscribesPreHit())
        preHit_ = bossOwner->EnemyPreHitDelegate.Subscribe(
            [this](EnemyScript*, TargetHitInfo& hit, const EnemyScript::SourcePtr& source) {
                ScaleHit(hit, source.get());
            });
}

float BossDamagedAbility::HealthFraction() const {
    // Avoids dividing by zero and counts as full health. Otherwise 250 of 1000 HP gives 0.25,
    // below the default threshold of 0.3.
    if (!bossOwner || bossOwner->MaxHP() <= 0) return 1;
    return bossOwner->CurrentHP() / bossOwner->MaxHP();
}

bool BossDamagedAbility::CanActivate() {
    if (!bossOwner || bossOwner->IsEnraged) return false;
    return HealthFraction() < EnragedHealthPercentage;
}

void BossDamagedAbility::ScaleHit(TargetHitInfo& hit, const ::Source* source) const {
    // A hit of 40 with a multiplier of 1.5 becomes 60. A null source matches no subclass's cast,
    // so its hit stays unchanged.
    if (ScalesSource(source)) hit.SetDamageDealt(hit.DamageDealt() * DamageMult);
}

std::vector<AbilityDisplayInfo> BossDamagedAbility::GetAbilityDisplayInfos() const {
    if (!ShowsRow() || DamageMult == 1) return {};
    const std::string text = LocalizationModel::GetFormattedString(
        "ENEMY_ABILITY_INFO_" + GetClassName(), FormatSkillValueAsPercentageForDisplay(DamageMult, true, 10));
    return {AbilityDisplayInfo::Make(std::string(DisplayIcon), text, false, 0)};
}

bool MagicCasterBossDamagedAbility::ScalesSource(const ::Source* source) const {
    return dynamic_cast<const HeroSkillSource*>(source) != nullptr;
}

bool NinjaBossDamagedAbility::ScalesSource(const ::Source* source) const {
    const auto* ball = dynamic_cast<const BallSource*>(source);
    // Ordinary ball hits are not scaled; the crit flag is required too.
    return ball && ball->IsCrit;
}

float OgreBossDamagedAbility::HealthFraction() const { return bossOwner ? bossOwner->PercentHP() : 1; }

bool BombDamagedAbility::ScalesSource(const ::Source* source) const {
    const auto* ability = dynamic_cast<const EnemyAbilitySource*>(source);
    // The ability behind the source is looked up through its handle, so the blast matches only
    // while that ability still exists.
    return ability && dynamic_cast<const WalkingBomberDeathAbility*>(ability->EnemyAbility.Get()) != nullptr;
}

bool ChargingBullBossDamagedAbility::ScalesSource(const ::Source* source) const {
    const auto* effect = dynamic_cast<const EffectSource*>(source);
    // The effect is checked for existence before its type is read.
    return effect && effect->Effect.Get() && effect->Effect->EffectType() == EffectType::Acid;
}
