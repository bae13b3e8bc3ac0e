/*
 * Plays the looks of a block shield: appearing, taking a hit and fading away. Each look goes
 * through Restart, which ends the running scale tween and sets a known size, then starts a new
 * scale tween and a fade of the sprite's additive colour. The size they all refer to is the one
 * Awake reads from the sprite, so the sprite has to be assigned before the component wakes;
 * AddCritShield builds the parts in that order.
 */
#include "src/battle/presentation/CritShieldScript.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"

namespace {

constexpr float kSpawnScale = 2;
constexpr float kSpawnSeconds = 0.6f, kSpawnFlashSeconds = 0.4f;
constexpr float kShowSeconds = 0.05f;
constexpr float kBlockPunch = 0.3f, kBlockSeconds = 0.6f, kBlockFlashSeconds = 0.5f;
constexpr float kFadeOutSeconds = 0.5f;
/// In front of the hero, toward the camera.
constexpr engine::Vec3 kShieldOffset{0, 0.1f, -0.5f};
constexpr engine::Vec2 kShieldSize{1.4f, 1.6f};

constexpr BurstLook kSpawnLook{"ShieldSpark", {0.7f, 0.9f, 1, 1}, {0.3f, 0.6f, 1, 0}, 2, 0.15f, 0.4f, 12};
constexpr BurstLook kBlockLook{"ShieldHit", {1, 1, 1, 1}, {0.6f, 0.8f, 1, 0}, 3, 0.12f, 0.3f, 10};

// An unset or expired handle is skipped, so a shield without particle effects still animates.
void Play(const engine::Handle<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* system = effect.Get()) system->Play();
}

}  // namespace

// Without a sprite the normal size stays at its default of 1 on each axis.
void CritShieldScript::Awake() {
    if (const engine::SpriteRenderer* shield = sprite.Get()) normalScale = shield->transform().LocalScale();
}

void CritShieldScript::Start() {
    if (engine::SpriteRenderer* shield = sprite.Get()) shield->addColor = engine::Color::Clear();
}

// The old tween is killed before the size is set, or it would go on writing its own scale over the
// new one. Returns null when the sprite is gone.
engine::GameObject* CritShieldScript::Restart(float scale) {
    engine::SpriteRenderer* shield = sprite.Get();
    if (!shield) return nullptr;
    engine::TweenEngine::Current().KillTarget(&shield->gameObject());
    shield->transform().SetLocalScale(normalScale * scale);
    return &shield->gameObject();
}

// The start is relative and the end absolute: a normal size of 1 starts at 2 and lands on 1,
// whatever size the shield had before. Black adds no light, so the flash ends on the sprite's
// plain colours.
void CritShieldScript::Appear(float seconds, float flashSeconds) {
    engine::GameObject* shield = Restart(kSpawnScale);
    ZVTool::ScaleTo(shield, normalScale, seconds, engine::Ease::OutBounce);
    ZVTool::FadeAdditiveColor(sprite.Get(), engine::Color::White(), engine::Color::Black(), flashSeconds);
    Play(spawnFX);
}

void CritShieldScript::Spawn() { Appear(kSpawnSeconds, kSpawnFlashSeconds); }

void CritShieldScript::Show() { Appear(kShowSeconds, kShowSeconds); }

void CritShieldScript::Block() {
    // Restarting at 1 makes the punch swing about the normal size, even when the hit lands halfway
    // through an appearance.
    if (engine::GameObject* shield = Restart(1))
        engine::TweenEngine::Current().PunchScale(shield, normalScale * kBlockPunch, kBlockSeconds);
    ZVTool::FadeAdditiveColor(sprite.Get(), engine::Color::White(), engine::Color::Black(), kBlockFlashSeconds);
    Play(blockFX);
}

// The shield ends at scale zero but stays active. The next look sets an absolute size through
// Restart, so nothing has to be restored first.
void CritShieldScript::FadeOut() {
    ZVTool::FadeAdditiveColor(sprite.Get(), engine::Color::White(), clearWhite, kFadeOutSeconds);
    ZVTool::ScaleTo(Restart(1), {0, 0, 0}, kFadeOutSeconds, engine::Ease::OutQuad);
}

CritShieldScript* AddCritShield(engine::Transform& hero) {
    engine::GameObject* root = engine::GameObject::Create("CritShield", &hero);
    root->transform().SetLocalPosition(kShieldOffset);
    engine::GameObject* shieldObject = engine::GameObject::Create("Shield", &root->transform());
    auto* shield = shieldObject->AddComponent<engine::SpriteRenderer>(CritShieldScript::SpriteCollection,
                                                                      CritShieldScript::ShieldSprite);
    shield->size = kShieldSize;
    // The bursts hang on the root, beside the shield object, so the shield's scale tweens don't
    // resize them.
    engine::GameObject* spawn = BuildParticleBurst(kSpawnLook, false, &root->transform());
    engine::GameObject* block = BuildParticleBurst(kBlockLook, false, &root->transform());
    // The shield reads its parts as it wakes.
    root->SetActive(false);
    auto* script = root->AddComponent<CritShieldScript>();
    script->sprite = shield;
    script->spawnFX = spawn->GetComponent<engine::ParticleSystem>();
    script->blockFX = block->GetComponent<engine::ParticleSystem>();
    root->SetActive(true);
    // Down until the hero first raises it (its normal size is taken by now).
    shieldObject->transform().SetLocalScale({0, 0, 0});
    return script;
}
