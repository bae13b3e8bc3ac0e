#pragma once
// One column of wind of the push-back: a tunnel object whose moving part stands over a pushed
// column, shown for a given time: its particles stop a second before the end, its jitter
// faders fade over the last half second, and it removes itself at the end. The three timers
// belong to the battle's root, not to the tunnel, so each runs whatever becomes of it.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class JitterFadeScript;

class WindTunnelEffectScript : public engine::Component {
public:
    static constexpr float EMISSION_DISABLE_TIME = 1.0f, JITTER_FADE_TIME = 0.5f;

    /// Builds the tunnel under `parent`: the column of air, its particles and the foot glow.
    static engine::GameObject* Build(engine::Transform* parent);

    /// Shows the tunnel for `duration` seconds, fading it at the end.
    void Activate(float duration);
    /// The world position of the moving column part.
    void SetTunnelPosition(engine::Vec3 tunnelPosition);
    /// The world positions of the tunnel object and of its column part.
    void SetPosition(engine::Vec3 basePosition, engine::Vec3 tunnelPosition);
    /// The column part's local scale becomes (width, s, s), s its current y scale.
    void SetTunnelSize(int width);
    void DisableBottomGlow();

    engine::Handle<engine::GameObject> tunnelTransform, bottomGlow;

protected:
    void Start() override;

private:
    void Collect();

    std::vector<engine::Handle<engine::ParticleSystem>> pS;
    std::vector<engine::Handle<JitterFadeScript>> jFS;
    bool collected_ = false;
};
