/*
 * Deals repeated damage to enemies and heroes, and registers the effect classes and placeholder
 * particle templates. Init reads the damage per tick from the parameters; DamageTarget then casts
 * the carrier to its side's script and calls Damage on it with the effect's source. Pain replaces
 * the fixed tick with a queue of coming ticks, whose front is dealt next and whose sum is passed
 * to the hero as eventual damage. Code that changes this queue must call PreviewQueue afterwards,
 * or the forecast goes stale.
 */
#include "src/battle/effects/DamageOverTimeEffects.h"

#include <numeric>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/effects/ChillEffects.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/effects/SpreadingEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVToolGeometry.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

// ---- calls into the sound and text services ----

/// A new damage over time sounds one of the skill attack sounds.
void PlayRandomDamageSound() { AudioManager::PlayRandomDamageSoundWithMinimumPause(0.8f, 0.1f); }
std::string DamageOverTimeDescription(const std::string& damage) {
    return LocalizationModel::GetFormattedString("EFFECT_DESC_DamageOverTime", damage);
}

// ---- placeholder looks ----
constexpr BurstLook kPlagueDamage{"PlagueDamage", {0.55f, 0.85f, 0.3f, 1}, {0.3f, 0.5f, 0.1f, 0}, 1, 0.12f, 0.6f, 10};
constexpr BurstLook kBombExplosion{"BombExplosion", {1, 0.8f, 0.3f, 1}, {0.8f, 0.2f, 0.1f, 0}, 3, 0.25f, 0.5f, 24};
constexpr BurstLook kThickFur{"ThickFurPlatform", {0.7f, 0.55f, 0.4f, 0.8f}, {0.5f, 0.4f, 0.3f, 0}, 0.3f, 0.3f, 1, 4};
constexpr BurstLook kLivingBomb{"LivingBomb", {1, 0.4f, 0.2f, 1}, {1, 0.2f, 0.1f, 0}, 0.2f, 0.1f, 0.8f, 4};

}  // namespace

void RegisterDamageOverTimeEffectClasses() {
    Effect::RegisterClass<EnemyBurnEffect>();
    Effect::RegisterClass<EnemyMoltenBurnEffect>();
    Effect::RegisterClass<EnemyAcidEffect>();
    Effect::RegisterClass<EnemyPlagueEffect>();
    Effect::RegisterClass<EnemyLivingBombEffect>();
    // The chill classes come from ChillEffects.h, which declares no registration function, so they
    // are registered along with the damage effects.
    Effect::RegisterClass<EnemyChilledEffect>();
    Effect::RegisterClass<HeroBurnEffect>();
    Effect::RegisterClass<HeroAcidEffect>();
    Effect::RegisterClass<HeroArcherAcidEffect>();
    Effect::RegisterClass<HeroPainEffect>();
    Effect::RegisterClass<HeroChilledEffect>();
    Effect::RegisterClass<HeroArcherChilledEffect>();
}

void RegisterDamageOverTimeEffectTemplates() {
    struct Placeholder {
        std::string_view path;
        const BurstLook& look;
    };
    static const Placeholder kPlaceholders[] = {
        {EnemyPlagueEffect::DamageTemplate, kPlagueDamage},
        {EnemyLivingBombEffect::ExplosionTemplate, kBombExplosion},
        {HeroPainEffect::PlatformTemplate, kThickFur},
        {"Prefabs/CoreGame/EnemyStatusEffects/EnemyLivingBomb", kLivingBomb},
    };
    // The lambda outlives this loop. Its reference binds to the look itself, a constant at file
    // level, and so stays valid when a template is built later.
    for (const Placeholder& p : kPlaceholders)
        engine::Templates::Register(std::string(p.path), [&look = p.look](engine::Transform* parent) {
            return BuildParticleBurst(look, true, parent);
        });
}

// ---- the base ---------------------------------------------------------------------------

void DamageOverTimeEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    PlayRandomDamageSound();
    // Read after the base Init, from the effect's own parameters. Without a damage entry the
    // member keeps the value it already had.
    damageTick = ZVTool::GetValueOrDefault(DamageKey, Parameters(), damageTick);
}

// Null when the carrier is gone or is not an enemy; a tick then does nothing.
EnemyScript* EnemyDamageOverTimeEffect::ownerScript() const { return dynamic_cast<EnemyScript*>(Owner()); }

void EnemyDamageOverTimeEffect::DamageTarget() {
    if (EnemyScript* enemy = ownerScript())
        enemy->Damage({.amount = damageTick, .source = GetEffectSource(), .playSound = true});
}

std::string EnemyDamageOverTimeEffect::GetDescriptionString() const {
    return DamageOverTimeDescription(ZVTool::GetShortStringHeroDamage(damageTick, 10));
}

HeroScript* HeroDamageOverTimeEffect::ownerScript() const { return dynamic_cast<HeroScript*>(Owner()); }

void HeroDamageOverTimeEffect::DamageTarget() { DealDamage(damageTick); }

// Takes the amount as an argument so that pain can deal the front of its queue instead of
// damageTick. Unlike enemy ticks, hero ticks set ignoreEvasion.
void HeroDamageOverTimeEffect::DealDamage(float amount) {
    if (HeroScript* hero = ownerScript())
        hero->Damage({.amount = amount, .source = GetEffectSource(), .ignoreEvasion = true});
}

std::string HeroDamageOverTimeEffect::GetDescriptionString() const {
    return DamageOverTimeDescription(ZVTool::GetShortStringEnemyDamage(damageTick));
}

std::string EnemyAcidEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_NAME_AcidGround") + "\n" +
           EnemyDamageOverTimeEffect::GetDescriptionString();
}

// ---- pain ---------------------------------------------------------------------------------

void HeroPainEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                          bool showInUI) {
    HeroDamageOverTimeEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    // Has to follow the base Init, which sets damageTick. A duration of 3 with 5 damage queues 5,
    // 5, 5: a forecast of 5 next and 15 in all. A duration below 1 counts as endless and gets a
    // window of fixed length instead.
    damageTicks.assign(size_t(duration < 1 ? INFINITE_DURATION_DAMAGE_TICKS_SIZE : duration), damageTick);
    PreviewQueue();
    if (HeroScript* hero = ownerScript())
        if (engine::GameObject* platform = ZVTool::SpawnParticleSystem(
                std::string(PlatformTemplate), hero->Position() + heroPainOffset, 0, {}, 1, 1, &hero->transform()))
            painEffectPS = platform;
}

void HeroPainEffect::DamageTarget() {
    if (damageTicks.empty()) return;
    DealDamage(damageTicks.front());
    // Damage can end this effect before it returns, and OnEffectRemoved has then zeroed the
    // forecast; carrying on would report the rest of the queue again.
    if (IsRemoved()) return;  // the hero died of it
    const float dealt = damageTicks.front();
    damageTicks.erase(damageTicks.begin());
    // The queue keeps its length: an endless effect puts the dealt tick back at the end, a timed
    // one appends zero. So 5, 5, 5 becomes 5, 5, 0, with 10 still to come.
    damageTicks.push_back(Cooldown < 1 ? dealt : 0.0f);
    PreviewQueue();
}

// Stacks a new application onto the running one. The damage is added to each slot, including zeros
// left by ticks already dealt, and the turn count restarts. With a Cooldown of 3, adding 2 to 5,
// 5, 0 gives 7, 7, 2, so the new damage spans the full duration.
void HeroPainEffect::AddDamageTickAndRefreshDuration(float damage) {
    TurnsRemaining = Cooldown;
    for (float& tick : damageTicks) tick += damage;
    PreviewQueue();
}

void HeroPainEffect::SetExpectedDamage(float upcomingDamage, float eventualDamage) {
    expectedUpcomingDamage = upcomingDamage;
    expectedEventualDamage = eventualDamage;
    if (HeroScript* hero = ownerScript()) hero->SetExpectedDamage(upcomingDamage, GetSource(), eventualDamage);
}

void HeroPainEffect::PreviewQueue() {
    // For an endless effect the sum covers just the slots of the window, not an unlimited total.
    SetExpectedDamage(damageTicks.empty() ? 0 : damageTicks.front(),
                      std::accumulate(damageTicks.begin(), damageTicks.end(), 0.0f));
}

void HeroPainEffect::OnEffectRemoved() {
    HeroDamageOverTimeEffect::OnEffectRemoved();
    SetExpectedDamage(0, 0);
    // The platform is an object of its own, so removal has to destroy it; one that is already gone
    // is skipped.
    if (engine::GameObject* platform = painEffectPS.Get()) engine::Destroy(platform);
    painEffectPS = {};
}

std::string HeroPainEffect::GetDescriptionString() const {
    // Shows the next queued tick rather than damageTick, because stacking raises the queue and
    // leaves damageTick unchanged.
    return DamageOverTimeDescription(ZVTool::GetShortStringEnemyDamage(damageTicks.empty() ? 0 : damageTicks.front()));
}
