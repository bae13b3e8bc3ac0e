/*
 * Hands the start-up registries what a group of board skills needs: one call registers their
 * effect and skill classes, the other the templates of their looks. The constant looks and small
 * builder functions at the top supply the simple templates, while the gamble, the mining ray and
 * the soul flare register further ones through their own scripts. The builders are passed on as
 * functions that take the parent of the object to make; they are not called here.
 */
#include "src/battle/skills/active/BoardStrikeSkills.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/ViewParts.h"

#include "src/battle/skills/active/GambleMachine.h"
#include "src/battle/skills/active/GambleSkill.h"
#include "src/battle/skills/active/MiningRay.h"
#include "src/battle/skills/active/MiningRaySkill.h"
#include "src/battle/skills/active/PointBlankSkills.h"
#include "src/battle/skills/active/SilenceSkills.h"
#include "src/battle/skills/active/SoulFlareLaunch.h"
#include "src/battle/skills/active/SoulFlareSkill.h"
#include "src/battle/effects/SoulEffect.h"
#include "src/battle/effects/MiningRayEffect.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/ParticleBurst.h"

namespace {

constexpr BurstLook kDamageBuff{"Sparkle", {1, 0.55f, 0.2f, 1}, {1, 0.2f, 0.05f, 0}, 1.8f, 0.22f, 0.7f, 18};
constexpr BurstLook kSilence{"Sparkle", {0.75f, 0.5f, 1, 1}, {0.35f, 0.15f, 0.8f, 0}, 0.8f, 0.3f, 1.4f, 20};
constexpr BurstLook kArrowHit{"ArrowDestroy", {1, 0.9f, 0.6f, 1}, {0.9f, 0.5f, 0.2f, 0}, 1.5f, 0.2f, 0.4f, 10};
constexpr BurstLook kPopImpact{"Blast", {1, 0.8f, 1, 1}, {0.7f, 0.2f, 1, 0}, 1.2f, 0.6f, 1.6f, 24};
// The other looks here are registered as bursts; this one goes to BuildSteadyParticles, for the
// projectile of the mining ray's buff.
constexpr BurstLook kSwirl{"Trail", {1, 0.7f, 0.3f, 1}, {1, 0.3f, 0.1f, 0}, 0.4f, 0.2f, 0.35f, 14};

engine::GameObject* BuildArrow(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("PointBlankArrow", parent);
    viewparts::Sprite(*root, "SkillEffects", "pointBlankArrow", {0.32f, 0.7f}, 24);
    return root;
}

/// The shade the point-blank shot lays over the board while its arrows fly; the skill fades it.
engine::GameObject* BuildDarkScreen(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("DarkScreen", parent);
    viewparts::Sprite(*root, "Board", "darkCover", {20, 30}, 15);
    return root;
}

}  // namespace

// Effects are registered by type alone, skills by type and Id, so an Id must match the one the
// skill is looked up by.
void RegisterBoardStrikeSkillClasses() {
    Effect::RegisterClass<MiningRayEffect>();
    Effect::RegisterClass<SoulEffect>();
    RegisterSkill<ActiveSkillGamble>(ActiveSkillGamble::Id);
    RegisterSkill<ActiveSkillMiningRay>(ActiveSkillMiningRay::Id);
    RegisterSkill<ActiveSkillScream>(ActiveSkillScream::Id);
    RegisterSkill<ActiveSkillSilence>(ActiveSkillSilence::Id);
    RegisterSkill<ActiveSkillSoulFlare>(ActiveSkillSoulFlare::Id);
    RegisterSkill<ActiveSkillPointBlankShot>(ActiveSkillPointBlankShot::Id);
    RegisterSkill<ActiveSkillPop>(ActiveSkillPop::Id);
}

void RegisterBoardStrikeSkillTemplates() {
    GambleScript::RegisterTemplates();
    MiningRay::RegisterTemplates();
    SoulFlareLaunchScript::RegisterTemplates();
    // Each key below is a constant of a skill class, so a renamed path changes in one place for
    // both sides.
    RegisterBurstTemplate(ActiveSkillMiningRay::damageBuffPs, kDamageBuff);
    RegisterBurstTemplate(ActiveSkillSilence::silenceEffectPS, kSilence);
    engine::Templates::Register(ActiveSkillPointBlankShot::arrowResource, BuildArrow);
    // This key belongs to the ActiveSkill base, not to the point-blank shot alone.
    engine::Templates::Register(ActiveSkill::darkScreenPath, BuildDarkScreen);
    RegisterBurstTemplate(ActiveSkillPointBlankShot::arrowHitResource, kArrowHit);
    RegisterBurstTemplate(ActiveSkillPop::ps_ImpactTemplate, kPopImpact);
    // The lambda needs no capture, because kSwirl has static storage and outlives every later call
    // of the builder.
    engine::Templates::Register(ActiveSkillMiningRay::buffProjectile,
                                [](engine::Transform* parent) { return BuildSteadyParticles(kSwirl, parent); });
}
