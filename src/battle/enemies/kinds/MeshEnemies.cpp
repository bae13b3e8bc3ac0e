/*
 * Keeps a mesh enemy's colour, spin and pulse in step with its battle state. Init must run first:
 * it looks up the mesh, its toon component and the collider, and stores them as handles that later
 * calls test before use. Colour changes go to the common view fade and to one mesh routine, where
 * a new fade replaces the running one. For the rotating block, effect events switch the script and
 * the mesh's spin component together, so the visible shape and the collider stop and restart as a
 * pair.
 */
#include "src/battle/enemies/kinds/MeshEnemies.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/presentation/widgets/EnemyViewMotions.h"

// ---- mesh -------------------------------------------------------------------------------------

void MeshEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                           ::BoardPosition position, const engine::Dictionary* parameters) {
    // The common Init comes first because it attaches the mesh that the lookups below search for.
    // When there is no view, mesh or ToonMesh, the handles stay empty and originalColor keeps its
    // white default.
    EnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    engine::MeshRenderer* mesh = view ? view->gameObject().GetComponentInChildren<engine::MeshRenderer>() : nullptr;
    meshRender = engine::Handle<engine::MeshRenderer>(mesh);
    ToonMesh* toon = mesh ? mesh->gameObject().GetComponent<ToonMesh>() : nullptr;
    toonMesh = engine::Handle<ToonMesh>(toon);
    if (toon) originalColor = toon->DefaultColor;
}

void MeshEnemyScript::FadeToColor(engine::Color colour, float duration, float delay, bool isAdditive,
                                  std::function<void()> onComplete) {
    // The common fade is started without `onComplete`; the mesh fade alone reports the end, so the
    // callback is not run twice. The mesh starts from originalColor even if an earlier fade left
    // it in another colour.
    EnemyScript::FadeToColor(colour, duration, delay, isAdditive);
    FadeFillColor(originalColor, colour, duration, delay, isAdditive, std::move(onComplete));
}

void MeshEnemyScript::Fade(engine::Color startColour, engine::Color endColour, float duration, float delay,
                           bool isAdditive, std::function<void()> onComplete) {
    EnemyScript::Fade(startColour, endColour, duration, delay, isAdditive);
    FadeFillColor(startColour, endColour, duration, delay, isAdditive, std::move(onComplete));
}

void MeshEnemyScript::FadeFillColor(engine::Color startColour, engine::Color endColour, float duration, float delay,
                                    bool isColorAdditive, std::function<void()> onComplete) {
    if (fadeCoroutine) StopRoutine(*fadeCoroutine);
    fadeCoroutine.reset();
    // Without a toon mesh there is nothing to wait for, so `onComplete` runs immediately and
    // `delay` and `duration` are ignored.
    if (!toonMesh) {
        if (onComplete) onComplete();
        return;
    }
    fadeCoroutine = StartRoutine(
        FadeRoutine(startColour, endColour, duration, delay, isColorAdditive, std::move(onComplete)));
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
engine::Routine MeshEnemyScript::FadeRoutine(engine::Color startColour, engine::Color endColour, float duration,
                                             float delay, bool isColorAdditive, std::function<void()> onComplete) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    // With a duration of 0.1 s and frames of 0.04 s the blend is 0, 0.4 and 0.8; the next elapsed
    // time, 0.12, ends the loop and the exact end colour is set below. A duration of 0 skips the
    // loop, so the division never sees it.
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::Current().DeltaTime()) {
        // The mesh is looked up again each frame because it can vanish during a wait. The timing
        // then runs on and `onComplete` is still called.
        if (ToonMesh* toon = toonMesh.Get())
            toon->SetColor(engine::Color::Lerp(startColour, endColour, std::clamp(elapsed / duration, 0.0f, 1.0f)),
                           isColorAdditive);
        co_await engine::WaitFrames(1);
    }
    if (ToonMesh* toon = toonMesh.Get()) toon->SetColor(endColour, isColorAdditive);
    // Cleared before the callback, so a fade that `onComplete` starts does not try to stop the
    // routine it is being called from.
    fadeCoroutine.reset();
    if (onComplete) onComplete();
}

// ---- shaped -----------------------------------------------------------------------------------

const EnumTable& ShapedEnemyScript::AnimationEnumType() const { return EnumTableOf<ShapedEnemyAnim>(); }

void ShapedEnemyScript::CreateAllAbilities() {
    enemyDestructAttackAbility = CreateAbility<EnemyDestructAttackAbility>(EnemyAbilityTrigger::OnAction);
}

float ShapedEnemyScript::GetDisplayDamage() const {
    return enemyDestructAttackAbility ? enemyDestructAttackAbility->GetCurrentDamage() : CurrentDamage();
}

// ---- rotating shaped --------------------------------------------------------------------------

void RotatingShapedEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                     ::BoardPosition position, const engine::Dictionary* parameters) {
    MeshEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // The mesh's own spin and the pulse are looks; the collider's spin below is what balls meet.
    if (view) {
        engine::Transform& viewTransform = ViewParent();
        engine::GameObject& viewObject = viewTransform.gameObject();
        if (auto* spin = viewObject.GetComponentInChildren<EnemyMeshRotateScript>(true)) {
            rotationVector = spin->RotationVector();
            spin->Init(rotationSpeed);
            rotationScript = engine::Handle<EnemyMeshRotateScript>(spin);
        }
        auto* pulse = viewObject.AddComponent<ReadyToAttackScale>();
        pulse->Init(viewTransform, ReadyToAttackScale::defaultPulseFrequency);
        readyToAttackScale = engine::Handle<ReadyToAttackScale>(pulse);
    }
    auto* collider = gameObject().GetComponentInChildren<engine::Collider2D>(true);
    collider_ = engine::Handle<engine::GameObject>(collider ? &collider->gameObject() : nullptr);
    // The lambdas capture `this`, so the subscriptions are stored in the script and share its
    // lifetime. Effects added during the common Init above do not reach these handlers.
    effectSubscriptions_.push_back(EffectAddedDelegate().Subscribe([this](Effect* effect) { OnEffectAttached(effect); }));
    effectSubscriptions_.push_back(
        EffectRemovedDelegate().Subscribe([this](Effect* effect) { OnEffectRemoved(effect); }));
}

// Each frame adds 1 * 2.5 = 2.5 degrees, so a full turn takes 144 frames and the frame rate sets
// the speed. Only the z part of defaultRotationVector counts; rotationVector plays no part here.
void RotatingShapedEnemyScript::Update() {
    if (engine::GameObject* collider = collider_.Get())
        collider->transform().SetLocalRotation(collider->transform().LocalRotation() +
                                               defaultRotationVector.z * rotationSpeed);
}

void RotatingShapedEnemyScript::OnEffectAttached(Effect* effect) {
    if (!effect) return;
    const EffectType type = effect->EffectType();
    // Root is tested by itself alongside the stun and silence check; other effects leave the spin
    // alone.
    if (type != EffectType::Root && !::StatusEffects::IsStunOrSilenceEffect(type)) return;
    if (EnemyMeshRotateScript* spin = rotationScript.Get()) spin->SetEnabled(false);
    // Disabling the script stops Update and with it the collider's turning, while the handlers
    // still have to run to enable it again.
    SetEnabled(false);
}

// The statuses still in force decide, not the effect that was removed: if a stun ends while a root
// remains, IsImmobile keeps the block still.
void RotatingShapedEnemyScript::OnEffectRemoved(Effect* /*effect*/) {
    const ::StatusEffects& status = StatusEffects();
    if (status.IsStunned() || status.IsSilenced() || status.IsImmobile()) return;
    if (EnemyMeshRotateScript* spin = rotationScript.Get()) spin->SetEnabled(true);
    SetEnabled(true);
}

void RotatingShapedEnemyScript::PlayDefaultAnimation() {
    // The block plays no idle: its pulse shows that it will attack.
    if (ReadyToAttackScale* pulse = readyToAttackScale.Get()) pulse->SetEnabled(WillAttack());
}

// Only the mesh is faded here, through FadeFillColor, so the view gets just the common reaction. A
// second hit 0.05 s after the first restarts from grey, and any mesh fade still running is dropped
// along with its callback.
void RotatingShapedEnemyScript::PlayEnemyHitAnimation() {
    EnemyScript::PlayEnemyHitAnimation();
    if (meshRender) FadeFillColor({0.5f, 0.5f, 0.5f, 1}, originalColor, 0.1f, 0, true, {});
}
