#include "src/battle/presentation/effects/SkillEffectTemplates.h"

#include <string>
#include <string_view>

#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/abilities/CasterAttackAbilities.h"
#include "src/battle/effects/PoisonAreaEffect.h"
#include "src/battle/effects/ShotBallEffects.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/presentation/EffectsView.h"
#include "src/battle/presentation/HeroView.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/battle/skills/active/ChainLightningSkill.h"
#include "src/battle/skills/active/DamageOverTimeSkills.h"
#include "src/battle/skills/active/HealingSkills.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/active/TargetedStrikeSkills.h"
#include "src/battle/skills/passive/PassiveSkillDamageSharing.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ParticleScripts.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t kHeadSeed = 0x5EED;

// ---- the looks ------------------------------------------------------------------------------
// {sprite, start colour, end colour, speed, size, lifetime, particles}

// The heroes' attacks, played above the hero as it strikes.
constexpr BurstLook kSwordSlash{"Slash", {1, 1, 0.95f, 1}, {0.75f, 0.85f, 1, 0}, 0.35f, 1.1f, 0.28f, 2};
constexpr BurstLook kSwordGlint{"Sparkle", {1, 1, 1, 1}, {0.7f, 0.85f, 1, 0}, 2.2f, 0.22f, 0.3f, 8};
constexpr BurstLook kMagicBolt{"Bolt", {0.85f, 0.7f, 1, 1}, {0.45f, 0.3f, 1, 0}, 1.6f, 0.55f, 0.35f, 5};
constexpr BurstLook kMagicGlow{"Sparkle", {0.9f, 0.8f, 1, 1}, {0.5f, 0.35f, 1, 0}, 1.2f, 0.2f, 0.45f, 12};
constexpr BurstLook kDaggerThrow{"ThrownBlade", {1, 1, 1, 1}, {0.8f, 0.85f, 0.95f, 0}, 3.2f, 0.45f, 0.3f, 3};
constexpr BurstLook kHammerRing{"Shockwave", {1, 0.95f, 0.75f, 1}, {1, 0.7f, 0.3f, 0}, 0.4f, 1.3f, 0.3f, 1};
constexpr BurstLook kHammerDust{"SpawnDust", {0.95f, 0.85f, 0.65f, 1}, {0.6f, 0.5f, 0.4f, 0}, 1.8f, 0.3f, 0.45f, 14};

// The skill icon's reveal: a ring of runes bursting from the card.
constexpr BurstLook kIconReveal{"SkillSummon", {1, 0.95f, 0.6f, 1}, {1, 0.6f, 0.2f, 0}, 2.4f, 0.3f, 0.5f, 18};

// Fire: a flaming head and its sparks.
constexpr BurstLook kFireHead{"Flame", {1, 0.85f, 0.35f, 1}, {0.95f, 0.25f, 0.05f, 0}, 0.5f, 0.45f, 0.3f, 14};
constexpr BurstLook kFireSparks{"Sparkle", {1, 0.9f, 0.5f, 1}, {1, 0.4f, 0.1f, 0}, 1.1f, 0.14f, 0.35f, 8};
constexpr BurstLook kSoftFire{"Flame", {1, 0.75f, 0.3f, 0.8f}, {0.9f, 0.2f, 0.05f, 0}, 0.4f, 0.34f, 0.3f, 12};
constexpr BurstLook kExplosiveSummon{"Flame", {1, 0.8f, 0.3f, 1}, {0.9f, 0.2f, 0.05f, 0}, 0.8f, 0.35f, 0.5f, 10};
constexpr BurstLook kIgnite{"Flame", {1, 0.9f, 0.4f, 1}, {1, 0.3f, 0.05f, 0}, 2, 0.4f, 0.4f, 16};
constexpr BurstLook kBurning{"Flame", {1, 0.8f, 0.3f, 0.9f}, {0.9f, 0.2f, 0.05f, 0}, 0.6f, 0.32f, 0.5f, 10};

// Lightning: bolts crackling about the head.
constexpr BurstLook kLightningHead{"Bolt", {0.9f, 0.97f, 1, 1}, {0.45f, 0.75f, 1, 0}, 0.7f, 0.62f, 0.18f, 9};
// Blue enough to stand out on the board's green.
constexpr BurstLook kLightningGlow{"Sparkle", {0.7f, 0.88f, 1, 1}, {0.3f, 0.5f, 1, 0}, 0.6f, 0.34f, 0.35f, 16};

// The split shot: green copies of the ball.
constexpr BurstLook kSplitSummon{"SkillSummon", {0.6f, 1, 0.7f, 1}, {0.2f, 0.8f, 0.4f, 0}, 0.6f, 0.3f, 0.7f, 10};
constexpr BurstLook kSplitOverlay{"BallGlint", {0.7f, 1, 0.75f, 0.9f}, {0.2f, 0.8f, 0.4f, 0}, 0.3f, 0.28f, 0.3f, 8};
constexpr BurstLook kSplitImpact{"Burst", {0.75f, 1, 0.8f, 1}, {0.2f, 0.8f, 0.4f, 0}, 2.4f, 0.25f, 0.35f, 14};

// The aimer's reach: golden sparks wheeling about the launch point.
constexpr BurstLook kAimerRadial{"Sparkle", {1, 0.95f, 0.55f, 1}, {1, 0.7f, 0.2f, 0}, 1.2f, 0.2f, 0.6f, 16};

// Poison and plague: green and sickly bubbles and fumes.
constexpr BurstLook kPoisonFire{"Bubble", {0.75f, 1, 0.35f, 1}, {0.3f, 0.7f, 0.1f, 0}, 2, 0.3f, 0.5f, 16};
// The poison's glob: bright bubbles, lighter than the board's green, and the drips it sheds.
constexpr BurstLook kPoisonHead{"Bubble", {0.9f, 1, 0.4f, 1}, {0.5f, 0.85f, 0.15f, 0.2f}, 0.5f, 0.42f, 0.3f, 12};
constexpr BurstLook kPoisonTrail{"Bubble", {0.8f, 1, 0.35f, 0.9f}, {0.3f, 0.6f, 0.1f, 0}, 0.35f, 0.3f, 0.45f, 24};
constexpr BurstLook kPoisonCloud{"Smoke", {0.55f, 0.85f, 0.25f, 0.55f}, {0.3f, 0.55f, 0.15f, 0}, 0.25f, 0.7f, 1.4f, 10};
constexpr BurstLook kPoisonBubbles{"Bubble", {0.75f, 1, 0.35f, 0.9f}, {0.35f, 0.7f, 0.1f, 0}, 0.35f, 0.2f, 1, 6};
constexpr BurstLook kPlagueSummon{"PlagueDamage", {0.7f, 0.9f, 0.3f, 1}, {0.4f, 0.2f, 0.5f, 0}, 2.2f, 0.32f, 0.55f, 18};
constexpr BurstLook kPlagueLinger{"Bubble", {0.65f, 0.85f, 0.3f, 0.85f}, {0.45f, 0.25f, 0.55f, 0}, 0.35f, 0.22f, 0.9f, 6};

// The barrage: a falling shaft and the splinters of its hit.
constexpr BurstLook kBarrageTrail{"Trail", {1, 0.95f, 0.8f, 0.8f}, {0.8f, 0.7f, 0.5f, 0}, 0.15f, 0.14f, 0.2f, 6};
constexpr engine::Vec2 kShaftSize{0.3f, 0.75f};
constexpr int kShaftOrder = 21;
constexpr BurstLook kBarrageHit{"ArrowDestroy", {1, 0.9f, 0.7f, 1}, {0.7f, 0.5f, 0.3f, 0}, 2, 0.22f, 0.35f, 10};

// Healing: crosses rising in green light.
constexpr BurstLook kHealFire{"HealCross", {0.7f, 1, 0.7f, 1}, {0.3f, 0.9f, 0.4f, 0}, 1.6f, 0.3f, 0.55f, 12};
constexpr BurstLook kHealHead{"HealCross", {0.85f, 1, 0.85f, 1}, {0.4f, 0.95f, 0.5f, 0.2f}, 0.45f, 0.4f, 0.3f, 8};
constexpr BurstLook kHealTrail{"HealCross", {0.7f, 1, 0.7f, 1}, {0.3f, 0.9f, 0.4f, 0}, 0.3f, 0.26f, 0.4f, 20};

// The cooldown reduction: blue-violet time motes and their flash on the hero.
constexpr BurstLook kCooldownTrail{"Sparkle", {0.7f, 0.8f, 1, 1}, {0.55f, 0.35f, 1, 0}, 0.5f, 0.22f, 0.3f, 12};
constexpr BurstLook kCooldownFlash{"Shockwave", {0.75f, 0.85f, 1, 1}, {0.55f, 0.35f, 1, 0}, 0.3f, 1, 0.35f, 1};

// Bad luck: a dark puff of ill omen.
constexpr BurstLook kBadLuck{"Smoke", {0.45f, 0.3f, 0.55f, 1}, {0.15f, 0.1f, 0.2f, 0}, 1.4f, 0.4f, 0.6f, 16};

// Heightened senses: a wary glint about the hero.
constexpr BurstLook kSensesAura{"SensesCrit", {0.8f, 0.95f, 1, 0.9f}, {0.4f, 0.7f, 1, 0}, 0.6f, 0.22f, 0.8f, 8};

// Taunted: red marks of anger over the enemy, and the ripple that shows whom it glares at.
constexpr BurstLook kTauntAnger{"Anger", {1, 0.3f, 0.2f, 1}, {0.9f, 0.1f, 0.1f, 0}, 0.5f, 0.46f, 0.7f, 4};
constexpr BurstLook kTauntRipple{"Shockwave", {1, 0.45f, 0.3f, 0.85f}, {1, 0.2f, 0.1f, 0}, 0, 1, 0.9f, 2};

// The enemies' own lasting looks: enraged, acid-eaten, chilled, poisoned; the caster's bolt.
constexpr BurstLook kEnraged{"Anger", {1, 0.25f, 0.15f, 1}, {0.8f, 0.05f, 0.05f, 0}, 0.5f, 0.36f, 0.6f, 4};
constexpr BurstLook kAcid{"Bubble", {0.85f, 1, 0.3f, 0.9f}, {0.55f, 0.8f, 0.1f, 0}, 0.4f, 0.2f, 0.8f, 7};
constexpr BurstLook kChilled{"IceShatter", {0.85f, 0.95f, 1, 0.9f}, {0.5f, 0.8f, 1, 0}, 0.3f, 0.2f, 0.9f, 7};
constexpr BurstLook kPoisoned{"Bubble", {0.6f, 0.95f, 0.3f, 0.9f}, {0.3f, 0.6f, 0.15f, 0}, 0.4f, 0.2f, 0.8f, 7};
constexpr BurstLook kCasterBolt{"Bolt", {0.85f, 0.6f, 1, 1}, {0.5f, 0.2f, 0.9f, 0}, 0.5f, 0.4f, 0.2f, 8};
constexpr BurstLook kCasterGlow{"Sparkle", {0.9f, 0.7f, 1, 1}, {0.5f, 0.25f, 0.9f, 0}, 0.8f, 0.18f, 0.3f, 8};

// The extra ball: a white-gold mote flying to its hero, and its flash there.
constexpr BurstLook kExtraBallTrail{"BallGlint", {1, 1, 0.85f, 1}, {1, 0.8f, 0.3f, 0}, 0.5f, 0.24f, 0.3f, 12};
constexpr BurstLook kExtraBallFlash{"Shockwave", {1, 1, 0.85f, 1}, {1, 0.8f, 0.3f, 0}, 0.3f, 1, 0.35f, 1};

// The lightning conductor: crackling blue about its hero, its cast and the bolt it sends.
constexpr BurstLook kConductorAura{"Bolt", {0.8f, 0.95f, 1, 0.9f}, {0.35f, 0.65f, 1, 0}, 0.5f, 0.3f, 0.3f, 5};
constexpr BurstLook kConductorCast{"Bolt", {0.9f, 1, 1, 1}, {0.4f, 0.7f, 1, 0}, 2.2f, 0.4f, 0.35f, 8};
constexpr BurstLook kConductorPre{"Sparkle", {0.85f, 0.95f, 1, 1}, {0.4f, 0.7f, 1, 0}, 1.5f, 0.2f, 0.35f, 12};

// The comet's aura: embers circling the hero who calls it.
constexpr BurstLook kCometAura{"Flame", {1, 0.8f, 0.4f, 0.9f}, {1, 0.4f, 0.1f, 0}, 0.5f, 0.26f, 0.6f, 8};
// The fey portal: a blue ring and its motes.
constexpr BurstLook kPortalRing{"Shockwave", {0.5f, 0.75f, 1, 0.8f}, {0.3f, 0.4f, 1, 0}, 0, 0.9f, 0.8f, 2};
constexpr BurstLook kPortalMotes{"Sparkle", {0.6f, 0.85f, 1, 1}, {0.3f, 0.4f, 1, 0}, 0.6f, 0.16f, 0.7f, 8};
// A kill's damage bonus: a burst of red sparks.
constexpr BurstLook kKillDamage{"CritSpark", {1, 0.5f, 0.35f, 1}, {0.9f, 0.15f, 0.1f, 0}, 2, 0.24f, 0.4f, 12};

// ---- the builders ---------------------------------------------------------------------------

/// A burst of `main` with `extra` bursting with it, both played each time it is enabled.
engine::GameObject* PairedBurst(const BurstLook& main, const BurstLook& extra, engine::Transform* parent) {
    engine::GameObject* root = BuildParticleBurst(main, true, parent);
    BuildParticleBurst(extra, true, &root->transform());
    return root;
}

/// A steady `look` whose particles turn every way, so shapes like flames and bolts flicker.
engine::GameObject* TurningSteady(const BurstLook& look, engine::Transform* parent) {
    engine::GameObject* root = BuildSteadyParticles(look, parent);
    root->GetComponent<engine::ParticleSystem>()->SetStartRotationRange(-kPi, kPi);
    return root;
}

/// A steady effect of `main` with the steady `extra` about it.
engine::GameObject* PairedSteady(const BurstLook& main, const BurstLook& extra, engine::Transform* parent) {
    engine::GameObject* root = BuildSteadyParticles(main, parent);
    BuildSteadyParticles(extra, &root->transform());
    return root;
}

/// The sword's slash: the crescent leans a little either way at each stroke.
engine::GameObject* BuildSwordSlash(engine::Transform* parent) {
    engine::GameObject* root = PairedBurst(kSwordSlash, kSwordGlint, parent);
    root->GetComponent<engine::ParticleSystem>()->SetStartRotationRange(-0.5f, 0.3f);
    return root;
}

/// The thrown daggers fan upwards, each blade turned along its way.
engine::GameObject* BuildDaggerThrow(engine::Transform* parent) {
    engine::GameObject* root = BuildParticleBurst(kDaggerThrow, true, parent);
    root->GetComponent<engine::ParticleSystem>()->SetStartRotationRange(-0.6f, 0.6f);
    return root;
}

/// A steady `look` whose particles stay where they were born: what flies leaves it behind.
engine::GameObject* WorldTrail(const BurstLook& look, engine::Transform* parent) {
    engine::GameObject* root = BuildSteadyParticles(look, parent);
    root->GetComponent<engine::ParticleSystem>()->worldSpace = true;
    return root;
}

/// A projectile: the steady `head`, turning, and the `trail` it leaves behind.
engine::GameObject* BuildProjectile(const BurstLook& head, const BurstLook& trail, engine::Transform* parent) {
    engine::GameObject* root = TurningSteady(head, parent);
    WorldTrail(trail, &root->transform());
    return root;
}

template <const BurstLook& Head, const BurstLook& Trail>
engine::GameObject* Projectile(engine::Transform* parent) {
    return BuildProjectile(Head, Trail, parent);
}

/// The trail as it was, with a head added: the head plays from a seed of its own, so that it
/// takes no draw from the battle's cosmetic generator (a seeded battle's end must not move).
template <const BurstLook& Head, const BurstLook& Trail>
engine::GameObject* TrailWithHead(engine::Transform* parent) {
    engine::GameObject* root = WorldTrail(Trail, parent);
    engine::GameObject* head = engine::GameObject::Create("Head", &root->transform());
    head->SetActive(false);
    TurningSteady(Head, &head->transform());
    FixParticleSeeds(*head, kHeadSeed);
    head->SetActive(true);
    return root;
}

template <const BurstLook& Look>
engine::GameObject* Trail(engine::Transform* parent) {
    return WorldTrail(Look, parent);
}

template <const BurstLook& Look>
engine::GameObject* Turning(engine::Transform* parent) {
    return TurningSteady(Look, parent);
}

template <const BurstLook& Main, const BurstLook& Extra>
engine::GameObject* Steady(engine::Transform* parent) {
    return PairedSteady(Main, Extra, parent);
}

template <const BurstLook& Main, const BurstLook& Extra>
engine::GameObject* Burst(engine::Transform* parent) {
    return PairedBurst(Main, Extra, parent);
}

/// The barrage's arrow: a shaft pointing the way it flies, up the board, with a faint trail.
engine::GameObject* BuildBarrageArrow(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("BarrageArrow", parent);
    viewparts::SpritePart(root->transform(), "Particles", "Shaft", kShaftSize, kShaftOrder);
    WorldTrail(kBarrageTrail, &root->transform())->transform().SetLocalPosition({0, -kShaftSize.y / 2, 0});
    return root;
}

struct EffectTemplate {
    std::string_view path;
    engine::Templates::Builder build;
};

std::string AttackPath(std::string_view name) { return std::string(HeroView::kAttackPsPrefix) + std::string(name); }

/// Registers `build` at `path`; the object it makes is named after the path's last part, so
/// that one effect is told from another made of the same sprites (a developer's script waits
/// for "ChainLightningTrail", not for any "Bolt").
void RegisterNamed(std::string_view path, engine::Templates::Builder build) {
    const size_t slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    engine::Templates::Register(std::string(path), [build = std::move(build), name = std::move(name)](engine::Transform* parent) {
        engine::GameObject* made = build(parent);
        if (made) made->SetName(name);
        return made;
    });
}

}  // namespace

void RegisterSkillEffectTemplates() {
    const EffectTemplate templates[] = {
        {"ParticleSystem/Heroes/Summon/SkillIconReveal", [](engine::Transform* p) { return BuildParticleBurst(kIconReveal, true, p); }},
        {HeroSkillView::ProjectilePs, Projectile<kFireHead, kFireSparks>},
        {ActiveSkillChainLightning::chainLightningTrailTemplate, Projectile<kLightningHead, kLightningGlow>},
        {ExplosiveBallBallEffect::PS_PATH_BALL, Turning<kSoftFire>},
        {"ParticleSystem/Heroes/Skills/ActiveSkillExplosiveBall/ExplodingBallSkill_Summon", Turning<kExplosiveSummon>},
        {"ParticleSystem/Heroes/Skills/ActiveSkillSplitShot/SplitShot_Summon",
         [](engine::Transform* p) { return BuildSteadyParticles(kSplitSummon, p); }},
        {SplitShotBallEffect::PS_PATH_BALL, [](engine::Transform* p) { return BuildSteadyParticles(kSplitOverlay, p); }},
        {SplitShotBallEffect::PS_PATH_IMPACT, [](engine::Transform* p) { return BuildParticleBurst(kSplitImpact, true, p); }},
        {AimerStyleEffect::RadialTemplate, [](engine::Transform* p) { return BuildSteadyParticles(kAimerRadial, p); }},
        {ActiveSkillPoison::ps_PoisonFirePS, [](engine::Transform* p) { return BuildParticleBurst(kPoisonFire, true, p); }},
        {ActiveSkillPoison::ps_PoisonTrailPS, TrailWithHead<kPoisonHead, kPoisonTrail>},
        // Under the paths the poison's zone asks for, its double slash and all.
        {PoisonAreaEffect::MainZoneTemplate, Steady<kPoisonCloud, kPoisonBubbles>},
        {PoisonAreaEffect::SideZoneTemplate, [](engine::Transform* p) { return BuildSteadyParticles(kPoisonCloud, p); }},
        {ActiveSkillPlague::plagueSummonPS, [](engine::Transform* p) { return BuildParticleBurst(kPlagueSummon, true, p); }},
        {EffectsView::PlagueLingerPath, [](engine::Transform* p) { return BuildSteadyParticles(kPlagueLinger, p); }},
        {ActiveSkillBarrage::ArrowTemplatePath, BuildBarrageArrow},
        {ActiveSkillBarrage::ArrowHitTemplatePath, [](engine::Transform* p) { return BuildParticleBurst(kBarrageHit, true, p); }},
        {ActiveSkillHealAllHOT::HealFirePath, [](engine::Transform* p) { return BuildParticleBurst(kHealFire, true, p); }},
        {ActiveSkillHealAllHOT::HealTrailPath, TrailWithHead<kHealHead, kHealTrail>},
        {"ParticleSystem/CooldownReductionTrail", Trail<kCooldownTrail>},
        {"ParticleSystem/CooldownReductionFlashPS", [](engine::Transform* p) { return BuildParticleBurst(kCooldownFlash, true, p); }},
        {PassiveSkillBadLuck::BadLuckSpawnPath, [](engine::Transform* p) { return BuildParticleBurst(kBadLuck, true, p); }},
        {"ParticleSystem/Heroes/Skills/ActiveSkillHeightenedSenses/HeightenedSensesAura",
         [](engine::Transform* p) { return BuildSteadyParticles(kSensesAura, p); }},
        {"ParticleSystem/Enemies/Effect/TauntLooping", Steady<kTauntAnger, kTauntRipple>},
        {"ParticleSystem/Heroes/DamageEffects/OnFireBurningLinger", Turning<kBurning>},
        {"ParticleSystem/Enemies/BossEffects/EnragedEffect", [](engine::Transform* p) { return BuildSteadyParticles(kEnraged, p); }},
        {"ParticleSystem/Enemies/Effect/Acid", [](engine::Transform* p) { return BuildSteadyParticles(kAcid, p); }},
        {"ParticleSystem/Enemies/Effect/Chilled", [](engine::Transform* p) { return BuildSteadyParticles(kChilled, p); }},
        {"ParticleSystem/Enemies/Effect/Poison", [](engine::Transform* p) { return BuildSteadyParticles(kPoisoned, p); }},
        {MagicCasterAttackAbility::ProjectilePs, Projectile<kCasterBolt, kCasterGlow>},
        {"ParticleSystem/ExtraBallTrail", Trail<kExtraBallTrail>},
        {"ParticleSystem/ExtraBallFlashPS", [](engine::Transform* p) { return BuildParticleBurst(kExtraBallFlash, true, p); }},
        {"ParticleSystem/Heroes/Skills/ActiveSkillLightningConductor/LightningConductorAura", Turning<kConductorAura>},
        {"ParticleSystem/Heroes/Skills/ActiveSkillLightningConductor/LightningConductorHeroCast",
         [](engine::Transform* p) { return BuildParticleBurst(kConductorCast, true, p); }},
        {"ParticleSystem/Heroes/Skills/ActiveSkillLightningConductor/LightningConductorPre",
         [](engine::Transform* p) { return BuildParticleBurst(kConductorPre, true, p); }},
        {"ParticleSystem/Heroes/Skills/ActiveSkillLightningConductor/LightningTrail", Projectile<kLightningHead, kLightningGlow>},
        {"ParticleSystem/Heroes/Skills/CometAura", Turning<kCometAura>},
        {"ParticleSystem/Heroes/Skills/ActiveSkillPortal/PortalBlue", Steady<kPortalRing, kPortalMotes>},
        {"ParticleSystem/Heroes/Skills/PassiveSkillAimerLengthAndDamageOnKill/PaS_Damage",
         [](engine::Transform* p) { return BuildParticleBurst(kKillDamage, true, p); }},
        {HatchlingAttackAbility::FlameOnHitPs, [](engine::Transform* p) { return BuildParticleBurst(kIgnite, true, p); }},
    };
    for (const EffectTemplate& effect : templates) RegisterNamed(effect.path, effect.build);

    RegisterNamed(AttackPath("SwordSlash"), BuildSwordSlash);
    RegisterNamed(AttackPath("MagicBolt"), Burst<kMagicBolt, kMagicGlow>);
    RegisterNamed(AttackPath("DaggerThrow"), BuildDaggerThrow);
    RegisterNamed(AttackPath("HammerStrike"), Burst<kHammerRing, kHammerDust>);
}
