#pragma once
// A jelly-like mesh that wobbles and dents where balls strike it: the absorber enemy's body
// and the blob behind a power-up's icon. Every frame each vertex of the resting shape is
// pushed in or out by noise that drifts with game time; each impact then dents the surface
// around its point with an oscillation that fades linearly over the impact's duration.
//
// The mesh is the one of `meshGO`'s MeshRenderer, taken when the component starts; its
// vertices are rewritten every frame from the resting shape, so nothing accumulates.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

class BlobAnimationScript : public engine::Component {
public:
    /// One running dent.
    struct BlobImpact {
        float Duration = 0;
        float ElapsedTime = 0;
        /// In the blob's local space.
        engine::Vec2 Point;
    };

    /// The noise speed and amplitude of the wind-up before an attack.
    static constexpr float ReadyToAttackSpeedModifier = 6, ReadyToAttackAmplitude = 0.5f;

    // ---- set by the template ----
    engine::Handle<engine::GameObject> meshGO;
    float DefaultSpeedModifier = 1;
    float DefaultAmplitude = 0.15f;
    /// Spatial frequency of the noise.
    float Detail = 1;
    /// Depth of a dent, its oscillation in radians per second, its radius in local units and
    /// its length in seconds.
    float impactAmplitude = 0.3f;
    float impactFrequency = 12;
    float impactReach = 0.5f;
    float impactDuration = 0.6f;

    /// Adds a dent at `point` (local space) lasting impactDuration; dents overlap freely.
    void ApplyImpact(engine::Vec2 point);
    /// The fast, deep wobble of an enemy about to attack.
    void ReadyToAttackAnimation();
    /// Back to the resting wobble.
    void IdleAnimation();

    float SpeedModifier() const { return speedModifier; }
    float Amplitude() const { return amplitude; }
    const std::vector<BlobImpact>& Impacts() const { return blobImpacts; }

protected:
    /// Keeps the resting shape and starts at the resting wobble.
    void Start() override;
    /// Wobble, then dents, then drops the finished dents. O(vertices x impacts).
    void Update() override;

private:
    engine::MeshRenderer* Mesh() const;
    /// Blends the dent of `impact` into the working vertices.
    void Dent(const BlobImpact& impact);

    std::vector<engine::Vec3> originalvertices;
    std::vector<engine::Vec3> vertices;
    float speedModifier = 0;
    float amplitude = 0;
    std::vector<BlobImpact> blobImpacts;
};
