#pragma once
// Taunts: the pair of effects through which a taunter draws the attacks of chosen enemies.
//
// TauntingEffect sits on the taunter (a hero, or an enemy) and is a redirect hook of
// Targeting (src/battle/board/HeroTargets.h): every hero pick of an enemy ability whose owner
// is one of its taunted enemies answers the taunter instead. The hook list asks the newest
// hook first, so the taunt made last wins. The taunted enemies are held by handle: an enemy
// that goes simply stops counting.
//
// TauntedEffect sits on each taunted enemy: a debuff that shows the taunt and names its
// taunter, taken from the source (a hero skill's hero, an enemy ability's enemy). It ends at
// once when that taunter dies, whatever turns it had left; a taunting hero's own effects go
// with its death anyway, so both halves of a taunt end together.
//
// The taunted enemies travel to TauntingEffect as the parameter "Targets", a TauntTargets
// object (Value::FromObject); without it the effect starts with none and its creator adds
// them through TauntedTargets.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/effects/Effect.h"

class EnemyScript;
class HeroScript;

/// The enemies a taunt holds, as the "Targets" parameter carries them.
struct TauntTargets {
    std::vector<engine::Handle<EnemyScript>> enemies;
};

/// Registers the taunt effects with the effect registry; start-up calls it once.
void RegisterTauntEffectClasses();

class TauntingEffect : public Effect, public IChangeTarget {
public:
    static constexpr std::string_view ClassName = "TauntingEffect";
    static constexpr std::string_view TargetsKey = "Targets";

    /// The "Targets" parameter made of `enemies`.
    static engine::Value MakeTargetsParameter(const std::vector<EnemyScript*>& enemies);

    ::EffectType EffectType() const override { return ::EffectType::Taunting; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "Taunting"; }
    std::string GetDescriptionString() const override;
    /// The base Init, the taunted enemies from "Targets", then joins the redirect hooks.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The base removal, then leaves the redirect hooks.
    void OnEffectRemoved() override;
    /// The carrier when the ability's enemy is taunted by this effect, else null. O(taunted).
    ITarget* ChangeTargetByEnemyAbility(ITarget* target, EnemyAbility* enemyAbility) override;

    /// Whether `enemy` is one of the live taunted enemies. O(taunted).
    bool IsTaunting(const EnemyScript* enemy) const;

    std::vector<engine::Handle<EnemyScript>> TauntedTargets;

protected:
    /// Leaves the hooks and, outside the game's quitting, takes itself off its carrier.
    void OnDestroy() override;

private:
    bool hooked_ = false;
};

class TauntedEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "TauntedEffect";

    ::EffectType EffectType() const override { return ::EffectType::Taunted; }
    std::string GetIconString() const override { return "Taunted"; }
    /// The localized "EFFECT_DESC_Taunted" with the taunter's name; empty, logged, without one.
    std::string GetDescriptionString() const override;
    /// The base Init, then the taunter from the source.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnHeroDeath(HeroScript* hero) override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;

    engine::Handle<HeroScript> hero;
    engine::Handle<EnemyScript> enemy;

private:
    /// Takes the effect off its carrier at once.
    void EndTaunt();
};
