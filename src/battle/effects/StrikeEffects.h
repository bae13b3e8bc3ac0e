#pragma once
// Two hero effects that strike enemies on their own schedule with the hero's skill damage
// ("BaseDamageMult", "DamageMult", "GrowthRate"):
// - CometEffect: at the end of every player turn a comet falls on each of the "TargetCount"
//   enemies with the most HP (equals in a gameplay-random order; never "ImmuneAll" or
//   "NonEssential" ones) and blasts the "AreaX" x "AreaY" box around the cell it stood on when
//   the comet was sent, so a target that died meanwhile still has its blast. The turn waits
//   for the volley 2 s, landed or not; a volley without targets takes no wait.
// - ShrapnelEffect: every pawn block killed by something else than the board itself or its own
//   attack bursts, and the enemies in the "AreaX" x "AreaY" box around it (its footprint left
//   out) take the damage times its material's multiplier ("WoodPawnDmgMult",
//   "RockPawnDmgMult", "SteelPawnDmgMult"; a pawn of no material counts as stone with 1).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/effects/Effect.h"

class CoreGameController;
class EnemyScript;

/// What the comet and the shrapnel share: the damage parameters and their hero.
class HeroStrikeEffect : public Effect {
public:
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "DamageBase"; }
    /// The base Init, then the damage parameters and the area.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The skill damage of the hero carrying the effect; 0 without one.
    float StrikeDamage() const;

    float growthRate = 1, baseDamageMult = 0, damageMult = 0;
    int areaX = 0, areaY = 0;
};

class CometEffect : public HeroStrikeEffect {
public:
    static constexpr std::string_view ClassName = "CometEffect";
    /// Seconds the turn waits for a volley, and the comet object's life after its landing.
    static constexpr double COMET_DELAY = 2;
    static constexpr float COMET_DESTROY_DELAY = 3;
    static constexpr const char* PS_PATH_INITIAL = "ParticleSystem/Heroes/Skills/CometDrop";
    static constexpr const char* PS_PATH_IMPACT = "ParticleSystem/Heroes/Skills/FireBall";

    ::EffectType EffectType() const override { return ::EffectType::Comet; }
    /// "EFFECT_DESC_CometEffect".
    std::string GetDescriptionString() const override;
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The volley (see the note at the top).
    void OnTurnEndPlayer() override;

    /// Up to `count` eligible enemies of `battle`, strongest first. O(enemies log enemies).
    static std::vector<EnemyScript*> ChooseTargets(const CoreGameController* battle, int count);
    /// The blast at `position` for `enemy` (null once it is gone): every enemy in the box around
    /// it (its footprint widening the box while it stands) takes the strike damage once.
    void Explode(BoardPosition position, EnemyScript* enemy);
    /// The impact visual at `position`, scaled (columnRange, rowRange), gone after `autoDestroyTime`.
    void FireAoE(float columnRange, float rowRange, engine::Vec3 position, float autoDestroyTime);

    int targetCount = 0;
    int columnRange = 0, rowRange = 0;
};

class ShrapnelEffect : public HeroStrikeEffect {
public:
    static constexpr std::string_view ClassName = "ShrapnelEffect";
    static constexpr const char* PS_PATH_IMPACT_WOOD =
        "ParticleSystem/Heroes/Skills/PassiveSkillShrapnel/ShrapnelExplosion_Wood";
    static constexpr const char* PS_PATH_IMPACT_STONE =
        "ParticleSystem/Heroes/Skills/PassiveSkillShrapnel/ShrapnelExplosion_Stone";
    static constexpr const char* PS_PATH_IMPACT_STEEL =
        "ParticleSystem/Heroes/Skills/PassiveSkillShrapnel/ShrapnelExplosion_Steel";

    ::EffectType EffectType() const override { return ::EffectType::Shrapnel; }
    /// "EFFECT_DESC_ShrapnelEffect".
    std::string GetDescriptionString() const override;
    /// The base Init, the material multipliers, then it hears the battle's kills.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;

    /// The burst visual and the damage multiplier of `pawn`'s material, by its first tag of
    /// "Wood", "Rock", "Steel"; none of them logs "PS not defined for enemy type" and is stone with 1.
    std::pair<std::string, float> GetImpactVariables(const EnemyScript& pawn) const;
    /// The burst of a killed pawn (see the note at the top).
    void OnEnemyKilled(EnemyScript* enemy, const SourcePtr& source);

    float woodPawnDmgMult = 0, rockPawnDmgMult = 0, steelPawnDmgMult = 0;

private:
    engine::Subscription killed_;
};

/// Registers the comet, shrapnel and iron-dwarf effects.
void RegisterStrikeEffectClasses();
/// The looks of their visuals.
void RegisterStrikeEffectTemplates();
