#pragma once
// The wind-fury totem's effect: a bumper that hurts. Every ball hit on the totem deals the
// ball's damage for that hit x "BaseDamageMult" x "DamageMult" (1 each) to every enemy in the
// "AreaX" x "AreaY" box centred on the totem (each reach (side - 1) / 2). The set of enemies
// in the box is taken again at every launch of the balls and kept current during the shot
// by the box's cells, so an enemy pushed in mid-shot is hit by the later bounces. An
// "Untargetable" enemy stays in the set but takes nothing; a hit that deals nothing (fully
// blocked) deals nothing around. Bursts are at most one per HIT_SPAWN_INTERVAL, sounds one
// per HIT_SOUND_INTERVAL. It never runs in the totem sub-phase.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/TotemEffects.h"

class BallHitInfo;
class GridObject;
class StageCell;

class WindFuryTotemEffect : public TotemEffect {
public:
    static constexpr std::string_view ClassName = "WindFuryTotemEffect";
    static constexpr float HIT_SOUND_INTERVAL = 0.06f;
    static constexpr float HIT_SPAWN_INTERVAL = 0.035f;

    ::EffectType EffectType() const override { return ::EffectType::WindFuryTotem; }
    ::TotemEffectType TotemEffectType() const override { return ::TotemEffectType::WindFury; }
    std::string GetIconString() const override { return "WindFuryTotem"; }
    /// The localized "EFFECT_DESC_WindFuryTotemEffect": the share in percent, the two sides.
    std::string GetDescriptionString() const override;
    /// The totem set-up, the keys, the ball hits on the totem, then the first set.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The set again, and the box's cells listened to anew.
    void OnBallsLaunched(engine::Vec2 launchAngle) override;
    /// Stops hearing the hits and the cells, then the base removal.
    void OnEffectRemoved() override;

    /// One ball hit on the totem: the share of its damage to every enemy of the set.
    void DamageOnBallCollision(BallHitInfo& ballHitInfo);
    /// The enemies in the box now, the totem left out.
    void FillTargets();

    float baseDamageMult = 1, damageMult = 1, totalDamageMult = 1;
    int areaXSideLength = 0, areaYSideLength = 0, areaXRange = 0, areaYRange = 0;
    engine::Vec3 psAreaScale{};
    float windFuryLastSpawned = 0;
    /// The enemies in the box, each once, held by handle.
    std::vector<engine::Handle<EnemyScript>> surroundingTargets;

private:
    void ListenToCells();
    void AddEnemyToTargets(GridObject* gridObject);
    bool Holds(const EnemyScript* enemy) const;
    void RemoveEnemyFromTargets(GridObject* gridObject);

    engine::Subscription ballCollided_;
    std::vector<engine::Subscription> cellListeners_;
};
