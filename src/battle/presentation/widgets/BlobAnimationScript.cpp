/*
 * Deforms a mesh by recomputing its vertices from a stored resting shape. Start copies that shape
 * and sizes the working buffer to match; Update fills the buffer with noise, lets Dent blend each
 * running impact over it, and hands the result to the renderer. The two animation methods only
 * change the noise speed and depth that the next Update reads.
 */
#include "src/battle/presentation/widgets/BlobAnimationScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Noise.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void BlobAnimationScript::ApplyImpact(engine::Vec2 point) {
    blobImpacts.push_back({.Duration = impactDuration, .ElapsedTime = 0, .Point = point});
}

void BlobAnimationScript::ReadyToAttackAnimation() {
    speedModifier = ReadyToAttackSpeedModifier;
    amplitude = ReadyToAttackAmplitude;
}

void BlobAnimationScript::IdleAnimation() {
    speedModifier = DefaultSpeedModifier;
    amplitude = DefaultAmplitude;
}

void BlobAnimationScript::Start() {
    if (const engine::MeshRenderer* mesh = Mesh()) originalvertices = mesh->mesh.vertices;
    vertices.resize(originalvertices.size());
    IdleAnimation();
}

void BlobAnimationScript::Update() {
    engine::MeshRenderer* mesh = Mesh();
    // The sizes differ when Start found no mesh or the mesh was replaced since; skipping the frame
    // keeps the loops within the stored buffers.
    if (!mesh || mesh->mesh.vertices.size() != originalvertices.size()) return;
    const float t = float(engine::Time::Current().GameTime());
    for (size_t i = 0; i < originalvertices.size(); ++i) {
        const engine::Vec3 v = originalvertices[i];
        const float n = engine::PerlinNoise(t * speedModifier + v.x * Detail, t * speedModifier * 0.5f + Detail * v.y);
        // Noise of 0.5 leaves a vertex at rest; 0.9 with amplitude 0.15 scales it by 1.06, away
        // from the local origin.
        vertices[i] = v * ((n - 0.5f) * amplitude + 1);
    }
    const float frame = engine::Time::Current().DeltaTime();
    for (BlobImpact& impact : blobImpacts) {
        // The dent is drawn before its time advances, so even an impact shorter than a frame is
        // processed once. Dents apply in order of arrival, each blending over the result of the
        // earlier ones.
        Dent(impact);
        impact.ElapsedTime += frame;
    }
    std::erase_if(blobImpacts, [](const BlobImpact& impact) { return impact.ElapsedTime >= impact.Duration; });
    mesh->mesh.vertices = vertices;
}

void BlobAnimationScript::Dent(const BlobImpact& impact) {
    const float e = impact.ElapsedTime;
    // A duration of zero or less counts as finished, which leaves the wobble unchanged.
    const float k = impact.Duration > 0 ? std::clamp(e / impact.Duration, 0.0f, 1.0f) : 1.0f;
    const float wave = impactAmplitude * std::sin(e * impactFrequency);
    for (size_t i = 0; i < originalvertices.size(); ++i) {
        const engine::Vec3 rest = originalvertices[i];
        // Distance is measured in x and y only; depth does not matter. A reach of zero or less
        // gives no dent at all.
        const float reach = impactReach > 0 ? engine::Vec2::Distance(rest.xy(), impact.Point) / impactReach : 1.0f;
        const float c = std::clamp(1 - reach, 0.0f, 1.0f);
        if (c <= 0) continue;
        // With the defaults, 0.15 s after a hit the wave is about 0.29, so a vertex at the point
        // shrinks to about 0.71 of its rest position, and k = 0.25 blends in a quarter of the
        // wobble.
        const float d = 1 - wave * c;
        const engine::Vec3 dented = rest * d;
        // Full dent at the start, none at the end: the wobble takes the vertex back.
        vertices[i] = dented + (vertices[i] - dented) * k;
    }
}

engine::MeshRenderer* BlobAnimationScript::Mesh() const {
    engine::GameObject* object = meshGO.Get();
    return object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
}
