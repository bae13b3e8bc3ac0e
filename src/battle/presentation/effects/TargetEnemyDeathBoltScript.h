#pragma once
// A jagged bolt from a fallen enemy to an icon, with a glow at the icon. The bolt is drawn
// once per run with its jitter largest mid-way and none at the ends, then thins and fades
// out over its life time with a flicker in its alpha.

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class TargetEnemyDeathBoltScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/TargetEnemyDeathBolt";
    /// The alpha flickers by up to this share of itself.
    static constexpr float Flicker = 0.3f;

    engine::Handle<engine::LineRenderer> bolt;
    engine::Handle<engine::ParticleSystem> targetGlow;
    engine::Color color = engine::Color::White();
    int frequency = 12;     ///< the bolt's number of points
    float amplitude = 0.3f; ///< the largest sideways jitter
    float lifeTime = 0.5f;  ///< seconds until the bolt is gone
    float boltWidth = 0.08f;  ///< the line's width at the start of its life

    /// Stops a running bolt, draws a new one from `enemyPos` toward `iconPos` (its last point
    /// one step short of the icon) and plays the glow at the icon.
    void RunBolt(engine::Vec3 enemyPos, engine::Vec3 iconPos);

private:
    engine::Routine Run(engine::Vec3 enemyPos, engine::Vec3 iconPos);

    engine::RoutineHandle c_;
};
