#include "src/battle/powerups/PowerUpViews.h"

#include <string>

#include "engine/core/Noise.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void PowerUpBlobAnimationScript::Start() {
    if (const engine::MeshRenderer* mesh = Mesh()) originalVertices = mesh->mesh.vertices;
}

void PowerUpBlobAnimationScript::Update() {
    engine::MeshRenderer* mesh = Mesh();
    if (!mesh || mesh->mesh.vertices.size() != originalVertices.size()) return;
    speedModifier = DefaultSpeedModifier;
    amplitude = DefaultAmplitude;
    const float drift = float(engine::Time::Current().GameTime()) * speedModifier;
    for (size_t i = 0; i < originalVertices.size(); ++i) {
        const engine::Vec3 v = originalVertices[i];
        const float n = engine::PerlinNoise(drift + v.x * Detail, drift * 0.5f + Detail * v.y);
        mesh->mesh.vertices[i] = v * ((n - 0.5f) * amplitude + 1);
    }
}

engine::MeshRenderer* PowerUpBlobAnimationScript::Mesh() const { return gameObject().GetComponent<engine::MeshRenderer>(); }

void ExpiryUIScript::Awake() { text_ = gameObject().GetComponentInChildren<engine::TextRenderer>(true); }

void ExpiryUIScript::SetExpiryTurnCount(int count) {
    if (text_) text_->text = std::to_string(count);
}

void ExpiryUIScript::SetNotificationBadgeScale(float width, float height) {
    transform().SetLocalScale({width, height, 1});
}
