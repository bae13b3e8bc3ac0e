#pragma once
// Lava: a board cell that carries a LavaFieldEffect shows a fire zone and burns every living
// enemy standing on it, entering it or leaving it, for its turns or until the wave is
// completed. The lava-field passive gives each ball of a shot a LavaFieldChanceBallEffect,
// which may turn the cell of an enemy the ball hits (or that cell's whole row, with
// "NumRows" 1 or more) into lava: one roll ("Amount") per ball; a roll that lands on a cell
// already burning is not spent, so the ball tries again at its next enemy. A contact that
// deals no damage (an explosion's, a repeated pierce) never lays lava.
//
// FloorIsLavaProjectilePSHelper is the small component of the gauntlet's lava projectile: it
// lets the projectile's fire die out once it reaches its target.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"

class BallHitInfo;
class GridObject;
class StageCell;
namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

/// Registers the classes of this file with the effect registry; start-up calls it once.
void RegisterLavaFieldEffectClasses();
/// Registers the fire zone's template; each run calls it.
void RegisterLavaFieldTemplates();

class LavaFieldChanceBallEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "LavaFieldChanceBallEffect";
    static constexpr int LavaFieldDefaultDuration = 2;

    ::EffectType EffectType() const override { return ::EffectType::BallBuff; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "LavaField"; }
    std::string GetDescriptionString() const override { return "Lava Field"; }
    /// The base Init, "Amount", "NumRows", "Duration" and the contact handler on the ball.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;

    float chance = 0;
    int rows = 0;
    /// Rolls left.
    int triggers = 1;
    int lavaDuration = LavaFieldDefaultDuration;

private:
    void OnEnemyHit(BallHitInfo& hit);
    /// Lava on `cell`, or on its whole row.
    void LayLava(StageCell& cell);

    engine::Subscription enemyHit_;
};

class LavaFieldEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "LavaFieldEffect";
    static constexpr int lavaFieldDefaultDuration = 2;
    static constexpr const char* FireZonePath = "ParticleSystem/Heroes/Skills/FireZone";

    ::EffectType EffectType() const override { return ::EffectType::LavaField; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "LavaField"; }
    std::string GetDescriptionString() const override { return "Lava Field"; }
    std::string_view visualEffectPrefabString() const override { return FireZonePath; }
    /// The base Init and "EffectDuration"; on a cell, the burn handlers, the fire zone, a burn
    /// for the enemy standing there and the clean-up at the wave's end. On another carrier it
    /// logs "LavaField was passed a null stageCell as its owner..." and does nothing more.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The base count, then the enemy on the cell burns (also on the lava's last turn).
    void OnTurnEnd() override;
    void OnEffectRemoved() override;

    int turnsToApplyDot = 2;
    engine::Handle<StageCell> stageCellOwner;
    engine::Handle<engine::GameObject> aoePs;

private:
    /// A Burn for turnsToApplyDot turns on `gridObject` when it is a living enemy.
    void Burn(GridObject* gridObject);

    engine::Subscription entered_, left_, waveCompleted_;
};

class FloorIsLavaProjectilePSHelper : public engine::Component {
public:
    /// Hides the centre and stops both emitters, so the visual dies out by itself.
    void HideCenterAndTurnOffEmitters();

    engine::Handle<engine::GameObject> center;
    engine::Handle<engine::ParticleSystem> firePS, sparklesPS;
};
