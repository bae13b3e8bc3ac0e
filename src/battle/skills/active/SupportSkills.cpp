#include "src/battle/skills/active/SupportSkills.h"

#include <string>

#include "engine/render/LineRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/effects/HealEffects.h"
#include "src/battle/effects/TauntEffects.h"
#include "src/battle/skills/active/HealingSkills.h"
#include "src/battle/skills/active/ShieldSkills.h"
#include "src/battle/skills/active/ShieldViews.h"
#include "src/battle/skills/active/SoulFlareCapture.h"
#include "src/battle/skills/active/TauntMonster.h"
#include "src/battle/skills/active/TauntSkills.h"
#include "src/foundation/ParticleBurst.h"

namespace {

// ---- placeholder looks of the visuals that have no art yet ----
constexpr BurstLook kTauntMark{"TauntMark", {0.9f, 0.2f, 0.2f, 0.9f}, {0.6f, 0.1f, 0.1f, 0}, 0.5f, 0.3f, 1, 6};
constexpr BurstLook kCleanseBeam{"CleanseBeam", {0.7f, 1, 0.8f, 1}, {0.4f, 0.9f, 1, 0}, 2, 0.2f, 0.8f, 16};
constexpr BurstLook kCleanse{"Cleanse", {0.8f, 0.9f, 1, 1}, {0.6f, 0.8f, 1, 0}, 1.5f, 0.15f, 0.6f, 12};

/// The pull's line, drawn by the skill from the hero to the pulled enemy.
engine::GameObject* BuildPullLine(engine::Transform* parent) {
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
    engine::Templates::Register(ActiveSkillPullAndTaunt::PullLinePath, BuildPullLine);
    RegisterShieldViewTemplates();
}

void RegisterSupportSkillClasses() {
    RegisterTauntEffectClasses();
    RegisterHealEffectClasses();
    RegisterTauntSkillClasses();
    RegisterHealingSkillClasses();
    RegisterShieldSkillClasses();
}
