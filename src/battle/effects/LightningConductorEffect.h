#pragma once
// The lightning conductor on a hero: at the end of every player turn while it lasts, lightning
// from the hero strikes up to "TargetCount" of the weakest enemies (lowest current HP first,
// equals in a gameplay-random order; never "ImmuneAll", "NonEssential" or dying ones) for
// the skill damage of "BaseDamageMult", "DamageMult" and "GrowthRate". Each strike is a
// charge on the enemy at once and its bolt 0.75 s later; the turn waits for the volley
// through a battle wait handle, from the turn end until 1.75 s after the charge (at once when
// no enemy is eligible). A crackle loops while the effect lasts.
//
// The volley runs as a routine of the battle controller, so a volley whose effect ends in the
// middle still releases the turn.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/routine/Routine.h"
#include "src/battle/effects/Effect.h"

class CoreGameController;

class LightningConductorEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "LightningConductorEffect";
    static constexpr const char* VisualFolder = "ParticleSystem/Heroes/Skills/ActiveSkillLightningConductor/";
    /// Seconds from the charge to the bolts, and from the bolts to the turn's release.
    static constexpr double BoltDelay = 0.75, AfterBoltDelay = 1;
    /// Seconds of the trail's flight onto the enemy.
    static constexpr float TrailFlightTime = 0.1f;
    static constexpr float LoopVolume = 0.25f;

    ::EffectType EffectType() const override { return ::EffectType::LightningConductor; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "DamageBase"; }
    /// "EFFECT_DESC_LightningConductor" with the short strike damage and "TargetCount".
    std::string GetDescriptionString() const override;
    /// The base Init, then the parameters and the looping crackle.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;
    void OnGameEndInitiated() override;
    /// Starts the volley (see the note at the top).
    void OnTurnEndPlayer() override;

    /// Up to `count` eligible enemies of `battle`, weakest first; none without a battle.
    /// O(enemies log enemies).
    static std::vector<EnemyScript*> ChooseTargets(const CoreGameController* battle, int count);
    /// The strike damage of the hero carrying the effect; 0 without one.
    float StrikeDamage() const;

    float growthRate = 1, baseDamageMult = 0, damageMult = 0;
    int targetCount = 0;

private:
    static engine::Routine Volley(engine::Handle<LightningConductorEffect> effect, std::function<void()> release);
    /// The charge on each target and, BoltDelay later, its bolt.
    void Strike(const std::vector<EnemyScript*>& targets);
    void StopLoop();

    engine::SoundId loop_{};
};
