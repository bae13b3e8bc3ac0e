// The piercing shot's ring aimer: its template, arming and firing.

#include "src/battle/skills/objects/PierceBallAimer.h"

#include "engine/time/Time.h"
#include "src/foundation/TweenHelpers.h"

namespace {

/// The ring pieces: three arcs of the inner ring on one holder, three of the outer on the other.
constexpr int kRingsPerHolder = 3;
constexpr float kInnerSize = 0.9f, kOuterSize = 1.4f;

}  // namespace

// Fills circleParts with the three inner arcs first, then the outer three. Arm and Fire walk the
// list in that order, so it is also the order in which rings appear and leave.
engine::GameObject* PierceBallAimer::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("PierceBallAimer", parent);
    auto* aimer = root->AddComponent<PierceBallAimer>();
    engine::GameObject* inner = engine::GameObject::Create("Clockwise", &root->transform());
    engine::GameObject* outer = engine::GameObject::Create("CounterClockwise", &root->transform());
    aimer->clockwise = engine::Handle<engine::GameObject>(inner);
    aimer->counterClockwise = engine::Handle<engine::GameObject>(outer);
    for (engine::GameObject* holder : {inner, outer})
        for (int i = 0; i < kRingsPerHolder; ++i) {
            engine::GameObject* piece = engine::GameObject::Create("Ring", &holder->transform());
            // The arcs of a holder sit at 0, 120 and 240 degrees.
            piece->transform().SetLocalRotation(120.0f * float(i));
            piece->transform().SetLocalScale({0, 0, 1});
            const float size = holder == inner ? kInnerSize : kOuterSize;
            auto* sprite = piece->AddComponent<engine::SpriteRenderer>("BoardSkills", "pierceRing");
            sprite->size = {size, size};
            aimer->circleParts.emplace_back(sprite);
        }
    engine::GameObject* glow = engine::GameObject::Create("Pulse", &root->transform());
    auto* particles = glow->AddComponent<engine::ParticleSystem>();
    // Silent until Arm plays it.
    particles->playOnAwake = false;
    particles->emissionRate = 30;
    particles->maxParticles = 10;
    particles->startLifetime = 0.5f;
    particles->startSpeed = 1.2f;
    particles->colorStart = {1, 0.8f, 0.5f, 1};
    particles->colorEnd = {1, 0.6f, 0.3f, 0};
    particles->spriteName = "Sparkle";
    aimer->pulse = engine::Handle<engine::ParticleSystem>(particles);
    return root;
}

void PierceBallAimer::Start() {
    // ActivateAimer may already have run by the time Start is called; hiding the rings then would
    // undo the arming.
    if (!armed_) SetRings({0, 0, 1}, engine::Color::White());
}

void PierceBallAimer::SetRings(engine::Vec3 scale, engine::Color colour) {
    for (const auto& part : circleParts)
        if (engine::SpriteRenderer* ring = part.Get()) {
            // A scale or colour tween still running would overwrite the values set below.
            ZVTool::StopAnimation(&ring->gameObject());
            ring->transform().SetLocalScale(scale);
            ring->color = colour;
        }
}

void PierceBallAimer::ActivateAimer(std::function<void()> onComplete) {
    if (engine::GameObject* turning = clockwise.Get()) turning->transform().SetLocalRotation(0);
    // The 30 degree lead staggers the outer arcs, at 30, 150 and 270, against the inner ones at 0,
    // 120 and 240.
    if (engine::GameObject* turning = counterClockwise.Get()) turning->transform().SetLocalRotation(30);
    SetRings({0, 0, 1}, engine::Color::White());
    // Both old routines must end before the new one starts: a firing still under way would go on
    // shrinking and fading the rings that Arm brings in.
    StopRoutine(activateHandle);
    StopRoutine(shootHandle);
    armed_ = true;
    activateHandle = StartRoutine(Arm(std::move(onComplete)));
}

engine::Routine PierceBallAimer::Arm(std::function<void()> onComplete) {
    if (onComplete) {
        for (const auto& part : circleParts) {
            co_await engine::WaitSeconds(spawnOffsetTime);
            if (engine::SpriteRenderer* ring = part.Get())
                ZVTool::Scale(&ring->gameObject(), {5, 5, 1}, {1, 1, 1}, spawnTime, engine::Ease::OutBounce);
        }
        co_await engine::WaitSeconds(spawnTime);
    } else {
        SetRings({1, 1, 1}, engine::Color::White());
    }
    if (engine::ParticleSystem* burst = pulse.Get()) {
        // Emptied before playing, so that re-arming starts the pulse afresh.
        burst->Stop();
        burst->Clear();
        burst->Play();
    }
    for (const auto& part : circleParts)
        if (engine::SpriteRenderer* ring = part.Get())
            ZVTool::Fade(&ring->gameObject(), engine::Color::White(), aimerColor, pulseTime);
    if (onComplete) onComplete();
    // Has no end of its own; it turns until Shoot, ActivateAimer or OnDestroy stops the routine.
    // At speed 1, 30 frames take the outer holder from 30 to 0 degrees and the inner from 0 to 60.
    while (true) {
        // Degrees per frame, not per second: the turn follows the frames as drawn.
        if (engine::GameObject* turning = counterClockwise.Get())
            turning->transform().SetLocalRotation(turning->transform().LocalRotation() - rotationSpeed);
        if (engine::GameObject* turning = clockwise.Get())
            turning->transform().SetLocalRotation(turning->transform().LocalRotation() + 2 * rotationSpeed);
        co_await engine::WaitFrames(1);
    }
}

void PierceBallAimer::Shoot() {
    // Stopping Arm also freezes the holders at their present angle. If the rings were still
    // popping in, the arming's onComplete is never called.
    StopRoutine(activateHandle);
    StopRoutine(shootHandle);
    armed_ = false;
    shootHandle = StartRoutine(Fire());
}

engine::Routine PierceBallAimer::Fire() {
    for (const auto& part : circleParts)
        if (engine::SpriteRenderer* ring = part.Get()) {
            // The tint fade from Arm may still be running and would fight the white set here.
            ZVTool::StopFade(&ring->gameObject());
            ring->color = engine::Color::White();
        }
    // Rings leave 0.08 s apart by default, each shrinking in 0.08 s and fading over 0.16 s.
    for (const auto& part : circleParts) {
        co_await engine::WaitSeconds(exitOffsetTime);
        if (engine::SpriteRenderer* ring = part.Get()) {
            ZVTool::Fade(&ring->gameObject(), engine::Color::White(), {1, 1, 1, 0}, 2 * exitOffsetTime);
            ZVTool::ScaleTo(&ring->gameObject(), {0, 0, 1}, exitOffsetTime);
        }
    }
    // Keeps the routine alive until the last ring's fade is due to end: 6 * 0.08 + 0.16 = 0.64 s
    // after the shot.
    co_await engine::WaitSeconds(2 * exitOffsetTime);
}

void PierceBallAimer::OnDestroy() {
    // Both routines work on this component's members, so neither may outlive it.
    StopRoutine(activateHandle);
    StopRoutine(shootHandle);
}
