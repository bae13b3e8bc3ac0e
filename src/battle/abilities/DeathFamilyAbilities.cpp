/*
 * Makes a family of enemy abilities available by class name and gives the effect paths a drawable
 * look. The two registrations are independent: one fills the ability registry that
 * EnemyAbility::AddByName searches, the other hands a constant table of path and look pairs to the
 * burst templates. Both belong to start-up, before an enemy is built from its design data or an
 * effect is spawned by path.
 */
#include "src/battle/abilities/DeathFamilyAbilities.h"

#include <string>


#include "src/battle/abilities/BomberAttackAbilities.h"
#include "src/battle/abilities/ExplosionDeathAbilities.h"
#include "src/battle/abilities/SplitterDeathAbilities.h"
#include "src/battle/abilities/StatusDeathAbilities.h"
#include "src/battle/abilities/ThiefKindAbilities.h"
#include "src/foundation/ParticleBurst.h"

namespace {

// Looks are shared by several paths in the table below: a change to kBlast alters six effects,
// while kFrost belongs to one.
constexpr BurstLook kBlast{"BombExplosion", {1, 0.6f, 0.2f, 1}, {0.5f, 0.1f, 0.1f, 0}, 3.5f, 0.3f, 0.6f, 28};
constexpr BurstLook kPoison{"PlagueDamage", {0.6f, 1, 0.3f, 1}, {0.2f, 0.5f, 0.1f, 0}, 1.6f, 0.3f, 0.8f, 20};
// Starts from the same name as kPoison and differs only in the values after it, so the two are
// told apart by those values alone.
constexpr BurstLook kAcid{"PlagueDamage", {0.8f, 1, 0.2f, 1}, {0.4f, 0.6f, 0, 0}, 2.4f, 0.3f, 0.7f, 24};
constexpr BurstLook kFrost{"IceExplode", {0.7f, 0.9f, 1, 1}, {0.3f, 0.5f, 1, 0}, 2.4f, 0.3f, 0.7f, 24};
constexpr BurstLook kHeal{"Heal", {0.5f, 1, 0.5f, 1}, {0.2f, 0.8f, 0.2f, 0}, 1.2f, 0.2f, 0.6f, 14};
constexpr BurstLook kPuff{"Burst", {0.9f, 0.9f, 0.9f, 1}, {0.5f, 0.5f, 0.5f, 0}, 1.2f, 0.25f, 0.5f, 12};
// Shares its name with kPuff in the same way; the satchel effects for magic and spell both use it,
// as does the extra charges effect.
constexpr BurstLook kMagic{"Burst", {0.8f, 0.5f, 1, 1}, {0.4f, 0.2f, 0.9f, 0}, 3, 0.3f, 0.6f, 24};
constexpr BurstLook kTrail{"Trail", {1, 0.9f, 0.5f, 1}, {1, 0.6f, 0.2f, 0}, 0.4f, 0.18f, 0.4f, 10};
// Each entry ties one full path to one look. The path has to match the string used by the code
// that spawns the effect, so a renamed effect must be changed in both places.
constexpr BurstTemplate kEffects[] = {
    {"ParticleSystem/Enemies/Effect/BombExplosionOrigin", kBlast},
    {"ParticleSystem/Enemies/Effect/BombExplosionHorizontal", kBlast},
    {"ParticleSystem/Enemies/Effect/BombExplosionVertical", kBlast},
    {"ParticleSystem/Enemies/Effect/PoisonAOE", kPoison},
    {"ParticleSystem/Enemies/Effect/AcidExplosionAOE", kAcid},
    {"ParticleSystem/Enemies/Effect/ArcticExplosionAOE", kFrost},
    {"ParticleSystem/Enemies/Effect/Heal", kHeal},
    {"ParticleSystem/Enemies/Effect/Poof", kPuff},
    {"ParticleSystem/Enemies/Death/SatchelExplosion_BigBoom", kBlast},
    {"ParticleSystem/Enemies/Death/SatchelExplosion_Magic", kMagic},
    {"ParticleSystem/Enemies/Death/SatchelExplosion_Spell", kMagic},
    {"ParticleSystem/Enemies/Death/SatchelExplosion_Trap", kBlast},
    {"Prefabs/CoreGame/PassiveSkill/PufferfishExplosion", kBlast},
    {"ParticleSystem/Heroes/Attack/ArrowShoot", kPuff},
    {"ParticleSystem/BallTrail", kTrail},
    {"ParticleSystem/HUD/ExtraChargesPS", kMagic},
};

}  // namespace

void RegisterDeathFamilyEffectTemplates() {
    RegisterBurstTemplates(kEffects);
}

// Each line stores a small factory under the class's own ClassName and creates no ability yet. A
// class left out here still compiles, but AddByName then logs an error and returns null for its
// name. An abstract class cannot be listed, since RegisterClass demands a default-constructible
// type.
void RegisterDeathFamilyAbilities() {
    EnemyAbility::RegisterClass<BallThiefAttackAbility>();
    EnemyAbility::RegisterClass<CooldownThiefAttackAbility>();
    EnemyAbility::RegisterClass<HealthThiefAttackAbility>();
    EnemyAbility::RegisterClass<ManaThiefAttackAbility>();

    EnemyAbility::RegisterClass<StatusDeathAttackAbility>();
    EnemyAbility::RegisterClass<StatusDeathPoisonAttackAbility>();
    EnemyAbility::RegisterClass<StatusDeathBurnAttackAbility>();
    EnemyAbility::RegisterClass<AcidBomberAttackAbility>();
    EnemyAbility::RegisterClass<ArcticBomberActionAbility>();
    EnemyAbility::RegisterClass<WalkingBomberActionAbility>();

    EnemyAbility::RegisterClass<WalkingBomberDeathAbility>();
    EnemyAbility::RegisterClass<HorizontalBomberDeathAbility>();
    EnemyAbility::RegisterClass<VerticalBomberDeathAbility>();
    EnemyAbility::RegisterClass<HorizontalVerticalBomberDeathAbility>();
    // This splitter is registered among the exploding deaths, apart from the other splitters at
    // the end of the list.
    EnemyAbility::RegisterClass<ExplosiveSplitterDeathAbility>();
    EnemyAbility::RegisterClass<MiningChargeDeathAbility>();
    EnemyAbility::RegisterClass<BigBoomSatchelDeathAbility>();
    EnemyAbility::RegisterClass<DepthChargeDeathAbility>();
    EnemyAbility::RegisterClass<MagicSatchelDeathAbility>();
    EnemyAbility::RegisterClass<SpellSatchelDeathAbility>();
    EnemyAbility::RegisterClass<TrapSatchelDeathAbility>();

    EnemyAbility::RegisterClass<StatusDeathOnDeathAbility>();
    EnemyAbility::RegisterClass<StatusDeathPoisonAbility>();
    EnemyAbility::RegisterClass<StatusDeathRootAbility>();
    EnemyAbility::RegisterClass<StatusDeathSilenceAbility>();
    EnemyAbility::RegisterClass<StatusDeathStunAbility>();
    EnemyAbility::RegisterClass<AcidBomberAbility>();
    EnemyAbility::RegisterClass<ArcticBomberPostDeathAbility>();

    EnemyAbility::RegisterClass<SplitterDeathAbility>();
    EnemyAbility::RegisterClass<HealingSplitterDeathAbility>();
    EnemyAbility::RegisterClass<SpinySplitterDeathAbility>();
}
