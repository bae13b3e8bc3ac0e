// The looks of the board-moving skills: the whirlwind, the throws' blasts and landing puff,
// the wind tunnel, the bumpers and their wall, the silence volley's shot and mark, and the
// piercing shot's ring aimer.

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/effects/SineMotionComponents.h"
#include "src/battle/skills/active/BoardMoveSkills.h"
#include "src/battle/skills/active/HurricaneSkill.h"
#include "src/battle/skills/active/PushbackSkill.h"
#include "src/battle/skills/active/ReversePolaritySkill.h"
#include "src/battle/skills/active/ThrowSkills.h"
#include "src/battle/skills/objects/PierceBallAimer.h"
#include "src/battle/skills/objects/ReversePolarityBumperScript.h"
#include "src/battle/skills/objects/WindTunnelEffectScript.h"
#include "src/foundation/ParticleBurst.h"

namespace {

constexpr const char* kArt = "BoardSkills";

constexpr BurstLook kShockwave{"shockRing", {0.85f, 0.95f, 1, 1}, {0.6f, 0.85f, 1, 0}, 3.5f, 0.6f, 0.5f, 14};
constexpr BurstLook kToss{"shockRing", {1, 0.9f, 0.6f, 1}, {1, 0.7f, 0.3f, 0}, 2.5f, 0.5f, 0.45f, 10};
constexpr BurstLook kLanding{"landingPuff", {0.9f, 0.8f, 0.65f, 1}, {0.7f, 0.6f, 0.45f, 0}, 1.2f, 0.45f, 0.6f, 12};
constexpr BurstLook kSilence{"silenceBolt", {0.8f, 0.6f, 1, 1}, {0.5f, 0.3f, 0.8f, 0}, 0.8f, 0.35f, 0.8f, 8};
constexpr BurstLook kShot{"Sparkle", {1, 0.65f, 0.3f, 1}, {1, 0.4f, 0.2f, 0}, 0.3f, 0.25f, 0.3f, 12};
constexpr BurstLook kGust{"WindHit", {0.9f, 0.97f, 1, 0.9f}, {0.7f, 0.9f, 1, 0}, 1.2f, 0.4f, 0.7f, 14};

/// A burst drawn with a picture of the skills' own collection.
void RegisterArtBurst(const char* path, const BurstLook& look) {
    engine::Templates::Register(path, [look](engine::Transform* parent) {
        engine::GameObject* burst = BuildParticleBurst(look, true, parent);
        if (auto* system = burst->GetComponent<engine::ParticleSystem>()) system->spriteCollection = kArt;
        return burst;
    });
}

/// The whirlwind: a swaying funnel over a steady cloud of gusts.
engine::GameObject* BuildWhirlwind(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ActiveSkillHurricane", parent);
    engine::GameObject* funnel = engine::GameObject::Create("Funnel", &root->transform());
    auto* sprite = funnel->AddComponent<engine::SpriteRenderer>(kArt, "whirlwind");
    sprite->size = {1.6f, 1.6f};
    funnel->AddComponent<SineRotationScript>()->RotationZ = {.offset = 0, .magnitude = 40, .frequency = 9};
    funnel->AddComponent<SineTransforms>()->PositionX = {.offset = 0, .magnitude = 0.12f, .frequency = 5};
    BuildSteadyParticles(kGust, &root->transform());
    return root;
}

/// The shot of a silence volley: a steady trail of sparks that its tween carries.
engine::GameObject* BuildShot(engine::Transform* parent) { return BuildSteadyParticles(kShot, parent); }

}  // namespace

void RegisterBoardMoveSkillTemplates() {
    engine::Templates::Register(ActiveSkillHurricane::PS_PATH, BuildWhirlwind);
    engine::Templates::Register(ActiveSkillPushback::WindTunnelPath, WindTunnelEffectScript::Build);
    RegisterArtBurst(ActiveSkillShockwave::PS_PATH_SHOCKWAVE, kShockwave);
    RegisterArtBurst(ActiveSkillToss::FiringPath, kToss);
    RegisterArtBurst(ThrowSkill::LandingPath, kLanding);
    engine::Templates::Register(ReversePolarityBumperScript::TemplatePath, ReversePolarityBumperScript::Build);
    engine::Templates::Register(ActiveSkillReversePolarity::WallPath, ActiveSkillReversePolarity::BuildWall);
    engine::Templates::Register(ActiveSkillReversePolarity::ShotPath, BuildShot);
    RegisterArtBurst(ActiveSkillReversePolarity::SilencePath, kSilence);
    engine::Templates::Register(PierceBallAimer::TemplatePath, PierceBallAimer::Build);
}
