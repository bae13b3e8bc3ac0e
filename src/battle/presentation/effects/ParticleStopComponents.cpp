// The particle ends of effect templates: stop, stop and destroy, fade, re-parent, frame flash.

#include "src/battle/presentation/effects/ParticleStopComponents.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"

// Accepts null, so callers can pass a handle's Get() without checking whether the system is still
// there.
void StopEmissions(engine::ParticleSystem* system) {
    if (!system) return;
    system->emissionRate = 0;
    system->emissionPerUnit = 0;
}

void StopPSEmissions::StopAllAnimations() {
    for (const auto& system : particleSystems) StopEmissions(system.Get());
}

void TotemTrailsPSStop::StopAllAnimations() {
    StopEmissions(mainPS.Get());
    // The icon's whole object is switched off, so it vanishes at once, while the trails fade as
    // their particles run out.
    if (engine::GameObject* icon = iconPS.Get()) icon->SetActive(false);
    for (const auto* trail : {&firePS, &outerTrail1PS, &outerTrail2PS, &innerTrail1PS, &innerTrail2PS})
        StopEmissions(trail->Get());
}

// ---- ParticleSystemStopAndDestroy ---------------------------------------------------------

void ParticleSystemStopAndDestroy::Start() { ps_ = engine::Handle<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>()); }

void ParticleSystemStopAndDestroy::Update() {
    elapsedTime += engine::Time::Current().DeltaTime();
    // Tested before the stop time, so nothing more is done to an object already handed over for
    // destruction. If particleDestroyTime is not later than particleStopTime, Stop is never
    // called.
    if (elapsedTime >= particleDestroyTime) {
        engine::Destroy(&gameObject());
        return;
    }
    // True on each frame from the stop time until the destruction, so Stop is called repeatedly.
    if (elapsedTime >= particleStopTime)
        if (engine::ParticleSystem* system = ps_.Get()) system->Stop();
}

// ---- FadeOutAllParticleColors -------------------------------------------------------------

void FadeOutAllParticleColors::Start() {
    // The list is gathered once; a system added under the object later does not fade.
    for (engine::ParticleSystem* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        systems_.emplace_back(system);
    StartRoutine(Fade());
}

engine::Routine FadeOutAllParticleColors::Fade() {
    // The routine ends with its component, so the object is there whenever it resumes.
    if (startDelay > 0) co_await engine::WaitSeconds(startDelay);
    while (true) {
        // The factor applies to an alpha already reduced by earlier frames. With fadeOutTime 1 and
        // frames of 0.25 s the factors 1, 0.75, 0.5, 0.25, 0 take an alpha of 1 to 1, 0.75, 0.375,
        // 0.094, 0. A fadeOutTime of 0 or less gives factor 0 at once, without dividing.
        const float keep = 1 - std::clamp(fadeOutTime > 0 ? elapsedTime / fadeOutTime : 1.0f, 0.0f, 1.0f);
        for (const auto& handle : systems_)
            if (engine::ParticleSystem* system = handle.Get()) {
                // A particle's colour runs from the start colour to the end colour: both fade.
                system->colorStart.a *= keep;
                system->colorEnd.a *= keep;
            }
        // Checked after the colours are written, so the pass that ends the routine has factor 0
        // and leaves every remaining system fully transparent.
        if (elapsedTime > fadeOutTime) co_return;
        elapsedTime += engine::Time::Current().DeltaTime();
        co_await engine::WaitFrames(1);
    }
}

// ---- UnparentPS ---------------------------------------------------------------------------

void UnparentPS::Awake() {
    const CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    if (engine::GameObject* root = battle->State().CoreGameGO.Get()) transform().SetParent(&root->transform(), true);
}

// ---- FrameFXPSScript ----------------------------------------------------------------------

void FrameFXPSScript::Awake() {
    if (engine::GameObject* effect = pS.Get()) effect->SetActive(false);
    SetCutoff(1);
}

void FrameFXPSScript::OnEnable() {
    // Switching off first makes an effect that is already active start over.
    if (engine::GameObject* effect = pS.Get()) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
    // Ends a flash still running from an earlier enable; otherwise two routines would write the
    // cutoff in turn.
    StopAllRoutines();
    StartRoutine(Flash());
}

void FrameFXPSScript::SetCutoff(float value) {
    if (engine::MeshRenderer* mesh = meshFX.Get()) {
        engine::MaterialPropertyBlock block;
        // Reads the current block first, so that writing it back changes the cutoff and keeps the
        // mesh's other property overrides.
        mesh->GetPropertyBlock(block);
        block.SetFloat(CutoffProperty, value);
        mesh->SetPropertyBlock(block);
    }
}

engine::Routine FrameFXPSScript::Flash() {
    SetCutoff(cutOffValue);
    co_await engine::WaitSeconds(FirstStepDelay);
    // Step 0 gives 0, step 6 gives 0.5 and step 11 about 0.917, where the cutoff stays once the
    // routine ends, some 0.7 s after it began.
    for (int step = 0; step < Steps; ++step) {
        SetCutoff(float(step) / float(Steps));
        co_await engine::WaitSeconds(StepTime);
    }
}
