#pragma once
// The debuffs a gauntlet stage effect puts on every hero for the whole battle (and again on a
// resurrected one): the lava that falls on each hero at every turn end, the burn a hero takes
// when its active skill completes, and the thorns that hurt a hero whose ball kills an enemy.
// Each reads its damage from "Damage"; none can be cleansed. Their source is the stage
// effect's, so the damage is the battle's, never a hero's or an enemy's.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/Effect.h"

class HeroScript;

/// Registers the three classes with the effect registry; start-up calls it once.
void RegisterGauntletHeroEffectClasses();
/// Registers the looks of their hits; start-up calls it once.
void RegisterGauntletHeroEffectTemplates();

/// Lava at every turn end (enemy turns too), the exact damage of "Damage".
class GauntletFloorIsLavaEffect : public HeroDamageOverTimeEffect {
public:
    static constexpr std::string_view ClassName = "GauntletFloorIsLavaEffect";
    static constexpr std::string_view LAVA_EXPLODE_PS = "ParticleSystem/Gauntlet/FloorIsLavaExplode";

    bool IsCleansable() const override { return false; }
    std::string GetIconString() const override { return "GauntletFloorIsLava"; }
    std::string GetDescriptionString() const override;
    /// The player's turn end brings no tick of its own: the lava falls at every turn end.
    void OnTurnEndPlayer() override {}
    void OnTurnEnd() override;
    void DamageTarget() override;
};

/// A hero whose active skill completes takes "Damage", rounded half to even.
class GauntletManaBurnEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "GauntletManaBurnEffect";
    static constexpr std::string_view MANA_BURN_HERO = "ParticleSystem/Gauntlet/ManaBurnHero";

    ::EffectType EffectType() const override { return ::EffectType::GauntletManaBurn; }
    bool IsCleansable() const override { return false; }
    std::string GetIconString() const override { return "GauntletManaBurn"; }
    std::string GetDescriptionString() const override;
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;

    float damageTick = 0;

private:
    void DamageHeroOnSkillComplete(HeroScript* hero);
    engine::Subscription skillCompleted_;
};

/// A hero whose own ball kills an enemy takes "Damage", rounded half to even; kills by
/// skills, effects or another hero's balls hurt no one.
class GauntletThornyEnemiesEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "GauntletThornyEnemiesEffect";
    static constexpr std::string_view THORNY_EXPLOSION = "ParticleSystem/Gauntlet/ThornyEnemiesExplosion";

    ::EffectType EffectType() const override { return ::EffectType::GauntletThornyEnemies; }
    bool IsCleansable() const override { return false; }
    std::string GetIconString() const override { return "GauntletThornyEnemies"; }
    std::string GetDescriptionString() const override;
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;

    float damageTick = 0;
};
