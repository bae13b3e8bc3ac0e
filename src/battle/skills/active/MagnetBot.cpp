/*
 * Builds the magnet machine from sprites and particle emitters and runs it from entry to
 * self-removal. PlayEnterAnim places the parts around two world points, drops the devices in and
 * turns on the charge and the pull after the drop. PlayExitAnim turns those off, lifts the devices
 * away and starts a polling routine that destroys the object. The methods reach parts through
 * handles tested before use, so a part that has gone is skipped. The routine learns that the exit
 * is over from the pull's active flag and the upper device's enabled flag.
 */
#include "src/battle/skills/active/MagnetBot.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"

namespace {

constexpr const char* kSprites = "SkillEffects";

constexpr BurstLook kSucker{"Smoke", {0.08f, 0.05f, 0.12f, 0.7f}, {0.02f, 0.01f, 0.05f, 0}, 0.15f, 0.9f, 0.8f, 10};
constexpr BurstLook kAbsorber{"Sparkle", {0.6f, 0.8f, 1, 0.9f}, {0.3f, 0.4f, 1, 0}, 0.8f, 0.12f, 0.7f, 12};
constexpr BurstLook kChargeBall{"Blast", {0.7f, 0.9f, 1, 1}, {0.3f, 0.5f, 1, 0}, 0.2f, 0.3f, 0.3f, 6};

engine::GameObject* Steady(const BurstLook& look, engine::Transform& parent) { return BuildSteadyParticles(look, &parent); }

engine::GameObject* BuildMagnetBot(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("AS_MagnetBot", parent);
    auto* bot = root->AddComponent<MagnetBot>();
    bot->magnetBotTop = viewparts::SpritePart(root->transform(), kSprites, "magnetDevice", {1.1f, 0.9f}, 3);
    bot->magnetBotBottom = viewparts::SpritePart(root->transform(), kSprites, "magnetDevice", {1.1f, 0.9f}, 3);
    // The lower device faces up, toward the upper one.
    if (engine::SpriteRenderer* bottom = bot->magnetBotBottom.Get()) bottom->transform().SetLocalRotation(180);
    bot->blackSucker = Steady(kSucker, root->transform());
    bot->particleAbsorber = Steady(kAbsorber, root->transform());
    bot->chargeUpBallUpper = Steady(kChargeBall, root->transform());
    bot->chargeUpBallLower = Steady(kChargeBall, root->transform());
    engine::SpriteRenderer* bolt = viewparts::SpritePart(root->transform(), kSprites, "magnetChargeBolt", {0.6f, 1}, 2);
    bot->LightningBolt = &bolt->gameObject();
    return root;
}

void Show(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

/// The device's drop from `lift` above its place.
void Drop(engine::SpriteRenderer* device, engine::Vec3 at, float lift) {
    if (device) ZVTool::Move(&device->gameObject(), at + engine::Vec3{0, lift, 0}, at, MagnetBot::StartTime, engine::Ease::OutBack);
}

}  // namespace

void MagnetBot::Start() {
    // PlayEnterAnim calls this itself, so the flag keeps a later call from hiding parts that are
    // already on show.
    if (started_) return;
    started_ = true;
    EnableDevices(false);
    EnableLightning(false);
    Show(blackSucker, false);
}

void MagnetBot::EnableDevices(bool activate) {
    // Only the renderers are switched; the objects stay active while unseen. RemoveWhenDone reads
    // the same flag.
    for (const auto& device : {magnetBotTop, magnetBotBottom})
        if (engine::SpriteRenderer* renderer = device.Get()) renderer->SetEnabled(activate);
}

void MagnetBot::EnableLightning(bool activate) {
    for (const auto& part : {LightningBolt, chargeUpBallLower, chargeUpBallUpper}) Show(part, activate);
}

void MagnetBot::PlayEnterAnim(engine::Vec3 upper, engine::Vec3 lower) {
    Start();
    EnableDevices(true);
    const engine::Vec3 top{upper.x, upper.y + OFFSET_Y, upper.z - OFFSET_Z};
    const engine::Vec3 bottom{lower.x, lower.y - OFFSET_Y, lower.z - OFFSET_Z};
    // With upper y 3 and lower y -1 the devices rest at 3.5 and -1.5, the middle is at 1, the pull
    // is scaled to 4 and the bolt to 5.
    const engine::Vec3 middle{(top.x + bottom.x) / 2, (top.y + bottom.y) / 2, 1};
    if (engine::GameObject* sucker = blackSucker.Get()) {
        sucker->transform().SetPosition(middle);
        // The floor of 0.1 keeps the pull from collapsing or flipping when the two points meet or
        // change places.
        sucker->transform().SetLocalScale({1, std::max(0.1f, upper.y - lower.y), 1});
    }
    if (engine::GameObject* absorber = particleAbsorber.Get()) {
        absorber->transform().SetPosition(middle);
        absorber->transform().SetLocalScale({1, std::max(0.1f, upper.y - 0.5f * lower.y), 1});
    }
    for (const auto& [part, at] : {std::pair{chargeUpBallUpper, top}, std::pair{chargeUpBallLower, bottom}})
        if (engine::GameObject* ball = part.Get()) ball->transform().SetPosition(at);
    if (engine::GameObject* bolt = LightningBolt.Get()) {
        // The bolt takes the upper device's depth, not the middle's fixed 1.
        bolt->transform().SetPosition({middle.x, middle.y, top.z});
        bolt->transform().SetLocalScale({1, std::max(0.1f, top.y - bottom.y), 1});
    }
    Drop(magnetBotTop.Get(), top, 1);
    // The negative lift starts this device one unit below its place, so the two close in from
    // opposite sides.
    Drop(magnetBotBottom.Get(), bottom, -1);
    Invoke(
        [this] {
            EnableLightning(true);
            EnableSucker(true);
        },
        StartTime);
}

void MagnetBot::PlayExitAnim() {
    EnableLightning(false);
    EnableSucker(false);
    for (const auto& [device, lift] : {std::pair{magnetBotTop, 1.0f}, std::pair{magnetBotBottom, -1.0f}})
        if (engine::SpriteRenderer* renderer = device.Get()) {
            engine::GameObject* object = &renderer->gameObject();
            // A drop still under way is stopped before the lift begins, and the lift counts from
            // the present position, so an early exit carries on from there.
            ZVTool::StopAnimation(object);
            ZVTool::MoveTo(object, object->transform().Position() + engine::Vec3{0, lift, 0}, ExitTime,
                           engine::Ease::InBack);
        }
    Invoke(
        [this] {
            // The devices are off before the routine's first look, so from here only the pull can
            // delay the removal.
            EnableDevices(false);
            StartRoutine(RemoveWhenDone(engine::Handle<MagnetBot>(this)));
        },
        ExitTime);
}

void MagnetBot::EnableSucker(bool activate) {
    engine::GameObject* sucker = blackSucker.Get();
    if (!sucker) return;
    if (activate) {
        sucker->SetActive(true);
        return;
    }
    float longest = 0;
    for (engine::ParticleSystem* system : sucker->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->emissionRate = 0;
        longest = std::max(longest, system->startLifetime);
    }
    // The delay is the longest particle life found, or 0 with no system. The callback holds its
    // own copy of the handle and needs nothing from the component when it runs.
    Invoke([sucker = blackSucker] { Show(sucker, false); }, longest);
}

// The handle is resolved again after each wait, so the loop ends by itself if the machine is
// destroyed elsewhere.
engine::Routine MagnetBot::RemoveWhenDone(engine::Handle<MagnetBot> self) {
    while (MagnetBot* bot = self.Get()) {
        const engine::GameObject* sucker = bot->blackSucker.Get();
        const engine::SpriteRenderer* top = bot->magnetBotTop.Get();
        // A missing part counts as finished.
        if ((!sucker || !sucker->ActiveSelf()) && (!top || !top->Enabled())) {
            engine::Destroy(&bot->gameObject());
            co_return;
        }
        co_await engine::WaitSeconds(RemovalStep);
    }
}

void RegisterMagnetBotTemplate() { engine::Templates::Register(MagnetBot::TemplatePath, BuildMagnetBot); }
