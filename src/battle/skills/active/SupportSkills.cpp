/*
 * Registers what the support skills need before a battle can create them: their visual templates
 * and their skill and effect classes. Both functions mostly pass the work on to the registration
 * functions of the single skill groups and add the few entries that have none. Templates are
 * stored under path constants owned by the skills, so a skill and its look meet only through that
 * path. The burst looks are plain constants, while the pull's line has its own builder.
 */
#include "src/battle/skills/active/SupportSkills.h"

#include <string>

#include "engine/render/LineRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/effects/HealEffects.h"
#include "src/battle/effects/TauntEffects.h"
#include "src/battle/skills/active/ArrowAndWaveSkills.h"
#include "src/battle/skills/active/BloomSkill.h"
#include "src/battle/skills/active/DwarvenAleSkill.h"
#include "src/battle/skills/active/BoardStrikeSkills.h"
#include "src/battle/skills/active/ChainSkills.h"
#include "src/battle/skills/active/HealingSkills.h"
#include "src/battle/skills/active/MasterMixerSkill.h"
#include "src/battle/skills/active/PotionSkills.h"
#include "src/battle/skills/active/MiningSkills.h"
#include "src/battle/skills/active/ShieldSkills.h"
#include "src/battle/skills/active/ShieldViews.h"
#include "src/battle/skills/active/ShotBuffSkills.h"
#include "src/battle/skills/active/SoulFlareCapture.h"
#include "src/battle/skills/active/TauntMonster.h"
#include "src/battle/skills/active/TauntSkills.h"
#include "src/battle/effects/ManaGainOverTimeEffect.h"
#include "src/battle/effects/TotemEffects.h"
#include "src/battle/skills/active/TotemSkills.h"
#include "src/battle/skills/active/HibernateSkill.h"
#include "src/battle/skills/active/FortifySkill.h"
#include "src/battle/skills/active/FortifyWall.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/ParticleBurst.h"

namespace {

// ---- placeholder looks of the visuals that have no art yet ----
constexpr BurstLook kTauntMark{"TauntMark", {0.9f, 0.2f, 0.2f, 0.9f}, {0.6f, 0.1f, 0.1f, 0}, 0.5f, 0.3f, 1, 6};
// The beam and the cleanse itself are separate looks because the heal-and-cleanse skill has a path
// for each.
constexpr BurstLook kCleanseBeam{"CleanseBeam", {0.7f, 1, 0.8f, 1}, {0.4f, 0.9f, 1, 0}, 2, 0.2f, 0.8f, 16};
constexpr BurstLook kCleanse{"Cleanse", {0.8f, 0.9f, 1, 1}, {0.6f, 0.8f, 1, 0}, 1.5f, 0.15f, 0.6f, 12};
// This look and the next belong to the hibernate skill, one for waking up and one for the hit.
// They are found by the paths they are registered under, not by the text inside the look.
constexpr BurstLook kWakeUp{"Sparkle", {0.7f, 0.85f, 1, 1}, {0.3f, 0.4f, 0.9f, 0}, 2.2f, 0.35f, 1.2f, 30};
constexpr BurstLook kWakeUpHit{"Blast", {0.85f, 0.9f, 1, 1}, {0.35f, 0.45f, 0.95f, 0}, 1.8f, 0.4f, 0.5f, 18};

/// The pull's line, drawn by the skill from the hero to the pulled enemy.
engine::GameObject* BuildPullLine(engine::Transform* parent) {
    // Only the colour is set here. The line has no points yet; whoever instantiates the template
    // has to place them.
    engine::GameObject* root = engine::GameObject::Create("PullAndTauntLine", parent);
    auto* line = root->AddComponent<engine::LineRenderer>();
    line->color = {0.9f, 0.8f, 0.3f, 1};
    return root;
}

}  // namespace

void RegisterSupportSkillTemplates() {
    TauntMonster::RegisterTemplate();
    SoulFlareCaptureScript::RegisterTemplates();
    RegisterBurstTemplate(ActiveSkillTaunt::EnemyMarkPath, kTauntMark);
    RegisterBurstTemplate(ActiveSkillMultiTargetHealAndCleanse::BeamPath, kCleanseBeam);
    RegisterBurstTemplate(ActiveSkillMultiTargetHealAndCleanse::CleanseEffectPath, kCleanse);
    // A line cannot be described by a burst look, so this path gets a builder function instead.
    engine::Templates::Register(ActiveSkillPullAndTaunt::PullLinePath, BuildPullLine);
    RegisterTotemEffectTemplates();
    RegisterBurstTemplate(ActiveSkillHibernate::WakeUpPath, kWakeUp);
    RegisterBurstTemplate(ActiveSkillHibernate::WakeUpHitPath, kWakeUpHit);
    FortifyWall::RegisterTemplate();
    RegisterPotionSkillTemplates();
    RegisterMasterMixerTemplates();
    RegisterBloomTemplates();
    // The two lists do not pair up: board strikes, arrows and waves, chains and shot buffs
    // register templates here, while the class list below has no call named for them. A new skill
    // group has to be added to each list it needs.
    RegisterBoardStrikeSkillTemplates();
    RegisterArrowAndWaveSkillTemplates();
    RegisterMiningSkillTemplates();
    RegisterShieldViewTemplates();
    RegisterChainSkillTemplates();
    RegisterShotBuffSkillTemplates();
}

void RegisterSupportSkillClasses() {
    RegisterTauntEffectClasses();
    RegisterHealEffectClasses();
    RegisterTauntSkillClasses();
    RegisterHealingSkillClasses();
    // The totems and the mana over the turns.
    RegisterTotemEffectClasses();
    // Registered directly because this effect has no group function of its own in this list.
    Effect::RegisterClass<ManaGainOverTimeEffect>();
    RegisterTotemSkillClasses();
    // These two are registered under literal names, which have to match the names the skill data
    // uses.
    RegisterSkill<ActiveSkillHibernate>("ActiveSkillHibernate");
    RegisterSkill<ActiveSkillFortify>("ActiveSkillFortify");
    RegisterPotionSkillClasses();
    RegisterMasterMixerSkillClass();
    RegisterDwarvenAleSkillClass();
    RegisterBloomSkillClass();
    RegisterMiningSkillClasses();
    RegisterShieldSkillClasses();
}
