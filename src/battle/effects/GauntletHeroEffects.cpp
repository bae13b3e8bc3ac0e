/*
 * Deals a gauntlet stage's damage to heroes through three effects that differ in their trigger.
 * Lava acts from the turn-end call, mana burn from a battle-wide event it subscribes to, and
 * thorns from the enemy-destroyed call. Each shows a particle burst and then deals damage that
 * carries the effect's own source. The bursts are spawned by path, so the templates have to be
 * registered before the first hit, just as the classes have to be registered before effects are
 * created by name.
 */
#include "src/battle/effects/GauntletHeroEffects.h"

#include "engine/resources/Templates.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"

namespace {

// These looks must stay at namespace scope, since the registered templates refer to them and do
// not copy them.
constexpr BurstLook kLavaExplode{"Blast", {1, 0.55f, 0.1f, 1}, {0.7f, 0.1f, 0, 0}, 2.5f, 0.3f, 0.6f, 18};
constexpr BurstLook kManaBurn{"Burst", {0.35f, 0.6f, 1, 1}, {0.6f, 0.1f, 0.9f, 0}, 1.5f, 0.25f, 0.6f, 14};
constexpr BurstLook kThorns{"DeathShard", {0.5f, 0.8f, 0.3f, 1}, {0.2f, 0.4f, 0.1f, 0}, 2, 0.2f, 0.5f, 12};

/// "Damage" as a whole number: halves go to the even neighbour.
float WholeDamage(const engine::Dictionary& parameters) {
    // Reading the value as an int does the rounding: 2.5 gives 2 and 3.5 gives 4. A missing key
    // gives 0.
    return float(ZVTool::GetValueOrDefault<int>(DamageOverTimeEffect::DamageKey, parameters, 0));
}

// The effect name completes the localization key, so "GauntletManaBurn" looks up
// "EFFECT_DESC_GauntletManaBurn".
std::string Description(std::string_view effect, float damage) {
    return LocalizationModel::GetFormattedString("EFFECT_DESC_" + std::string(effect),
                                                 ZVTool::GetShortStringEnemyDamage(damage));
}

/// The stage effect's damage on `hero`: the hit animation, no sound, every defence in force.
void DamageHero(HeroScript& hero, float amount, const Effect::SourcePtr& source) {
    hero.Damage({.amount = amount, .source = source, .playSound = false, .playHitAnimation = true});
}

}  // namespace

void RegisterGauntletHeroEffectClasses() {
    Effect::RegisterClass<GauntletFloorIsLavaEffect>();
    Effect::RegisterClass<GauntletManaBurnEffect>();
    Effect::RegisterClass<GauntletThornyEnemiesEffect>();
}

void RegisterGauntletHeroEffectTemplates() {
    struct Look {
        std::string_view path;
        const BurstLook& look;
    };
    static const Look kLooks[] = {{GauntletFloorIsLavaEffect::LAVA_EXPLODE_PS, kLavaExplode},
                                  {GauntletManaBurnEffect::MANA_BURN_HERO, kManaBurn},
                                  {GauntletThornyEnemiesEffect::THORNY_EXPLOSION, kThorns}};
    // The lambda's reference binds to the namespace constant behind entry.look, not to the loop
    // variable, so it stays valid after this function returns.
    for (const Look& entry : kLooks)
        engine::Templates::Register(std::string(entry.path), [&look = entry.look](engine::Transform* parent) {
            return BuildParticleBurst(look, true, parent);
        });
}

// ---- lava -------------------------------------------------------------------------------------

std::string GauntletFloorIsLavaEffect::GetDescriptionString() const { return Description("GauntletFloorIsLava", damageTick); }

void GauntletFloorIsLavaEffect::OnTurnEnd() {
    // The hit comes before the base's turn-end work, so a turn end that finishes the effect still
    // deals its damage. That damage can itself lead to the effect's removal, hence the check
    // before the base is called.
    DamageTarget();
    if (!IsRemoved()) HeroDamageOverTimeEffect::OnTurnEnd();
}

void GauntletFloorIsLavaEffect::DamageTarget() {
    HeroScript* hero = ownerScript();
    if (!hero) return;
    // The burst is placed before the damage, while the hero is sure to be still standing at that
    // position.
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), std::string(LAVA_EXPLODE_PS), hero->Position());
    HeroDamageOverTimeEffect::DamageTarget();
}

// ---- mana burn --------------------------------------------------------------------------------

std::string GauntletManaBurnEffect::GetDescriptionString() const { return Description("GauntletManaBurn", damageTick); }

void GauntletManaBurnEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                  const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    damageTick = WholeDamage(Parameters());
    // The event reports the skills of all heroes, so the handler has to pick out its owner.
    // Without a battle there is no subscription and the effect stays idle.
    if (CoreGameController* battle = BattleLink::Of(*this))
        skillCompleted_ = battle->Events().OnActiveSkillComplete.Subscribe(
            [this](HeroScript* hero, ActiveSkill*) { DamageHeroOnSkillComplete(hero); });
}

void GauntletManaBurnEffect::DamageHeroOnSkillComplete(HeroScript* hero) {
    HeroScript* own = dynamic_cast<HeroScript*>(Owner());
    // With two heroes carrying this effect, both handlers run when one completes a skill, and only
    // that hero's own passes this test. A null hero fails it too.
    if (!own || hero != own) return;
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), std::string(MANA_BURN_HERO), own->Position());
    // Kept as the last step, because the damage may kill the hero and end this effect, after which
    // its members should not be used.
    DamageHero(*own, damageTick, GetSource());
}

void GauntletManaBurnEffect::OnEffectRemoved() {
    // The handler captures this effect, so it is unhooked first, before the base handles the
    // removal.
    skillCompleted_.Reset();
    Effect::OnEffectRemoved();
}

// ---- thorns -----------------------------------------------------------------------------------

std::string GauntletThornyEnemiesEffect::GetDescriptionString() const {
    return Description("GauntletThornyEnemies", damageTick);
}

void GauntletThornyEnemiesEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                       const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    damageTick = WholeDamage(Parameters());
}

void GauntletThornyEnemiesEffect::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) {
    // The cast leaves ball null for a kill by anything other than a ball, and the handle is empty
    // when the ball is already gone; in both cases the hero is not hurt.
    const auto* ball = dynamic_cast<const BallSource*>(source.get());
    const BallScript* killer = ball ? ball->Ball.Get() : nullptr;
    HeroScript* own = dynamic_cast<HeroScript*>(Owner());
    if (!killer || !own || killer->Owner() != own) return;
    // A null enemy costs only the burst, since its position is unknown; the hero is still hurt.
    if (enemy)
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), std::string(THORNY_EXPLOSION),
                                                         enemy->EnemyViewCenter());
    // Uses this effect's source, not the kill's: passing on the ball source would make the hero's
    // own ball the cause of the damage.
    DamageHero(*own, damageTick, GetSource());
}
