/*
 * Gives the strike skills their common steps: the activation burst, reading the first entry of a
 * manual pick, the damage texts, and the spawning and ending of volley arrows. The helpers keep no
 * state of their own; they work on the skill, the pick or the arrow counter handed in. A skill
 * that strikes a cell goes through the pick, the burst and the start, in that order, and a volley
 * completes its skill when its counter runs out. Damage texts come in two kinds, from a parameter
 * record for descriptions and from a live skill for tooltips. The registration at the end ties
 * each skill class to its Id.
 */
#include "src/battle/skills/active/StrikeSkills.h"

#include <algorithm>
#include <utility>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/HuntersMarkEffect.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/active/AreaStrikeSkills.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/active/TargetedStrikeSkills.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/model/ServerVarsModel.h"

namespace StrikeSkills {

namespace {
/// Damage from this amount on is shortened in the texts.
constexpr double kShortDamageThreshold = 10;
}  // namespace

void PlayActivatePs(const ActiveSkill& skill, const std::optional<ActivationTint>& tint) {
    // The burst is decoration, so a skill without a view or an owner skips it and carries on.
    if (!skill.view || !skill.Owner) return;
    if (tint)
        skill.view->Activate(skill.Owner->Position(), tint->outer, tint->mid, tint->inner, tint->under);
    else
        skill.view->Activate(skill.Owner->Position());
}

StageCell* BeginOnChosenCell(ActiveSkill& skill, const TargetList& chosen, const ActivationTint& tint) {
    StageCell* cell = ChosenCell(chosen);
    // Checked before the burst and the start, so a pick without a cell is cancelled before
    // anything is shown. The caller must stop on null and must not complete the use as well.
    if (!cell) {
        skill.FireActiveSkillCancelledDelegate();
        return nullptr;
    }
    PlayActivatePs(skill, tint);
    skill.FireActiveSkillStartDelegate(ActiveSkill::SkillAnimation::Summon);
    return cell;
}

StageCell* ChosenCell(const TargetList& chosen) {
    // A first entry that is not a cell gives null just like an empty pick; later entries are not
    // looked at.
    return chosen.empty() ? nullptr : dynamic_cast<StageCell*>(chosen.front());
}

EnemyScript* ChosenEnemy(const TargetList& chosen) {
    return chosen.empty() ? nullptr : Targeting::GetEnemyFromTarget(chosen.front(), false, nullptr);
}

std::string DescValue(const engine::Dictionary& parameters, std::string_view key, float scale) {
    // A missing key shows as 0 whatever the scale; a value of 0.25 with scale 100 shows as 25.
    return HeroSkill::FormatSkillValueForDisplay(ZVTool::GetValueOrDefault(key, parameters, 0.0f) * scale, true);
}

std::string DescDamage(const engine::Dictionary& parameters, float multiplier, const HeroData* heroData,
                       const HeroScript* heroScript) {
    return HeroSkill::GetFormattedSkillDamageAmount(
        ZVTool::GetValueOrDefault("BaseDamageMult", parameters, 0.0f), multiplier,
        ZVTool::GetValueOrDefault("GrowthRate", parameters, float(ServerVarsModel::SkillGrowthRate)), heroData,
        heroScript, false);
}

std::string DescDamage(const engine::Dictionary& parameters, const HeroData* heroData, const HeroScript* heroScript) {
    return DescDamage(parameters, ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f), heroData, heroScript);
}

std::string ShortDamage(const HeroSkill& skill, float multiplier) {
    // Worked out for the live owner, with no hero record, so the tooltip uses the same inputs as
    // the hit itself.
    const float damage =
        HeroSkill::GetSkillDamageAmount(skill.baseDamageMult, multiplier, skill.growthRate, nullptr, skill.Owner);
    return HeroSkill::FormatSkillValueForDisplay(ZVTool::GetShortStringHeroDamage(damage, kShortDamageThreshold),
                                                 true);
}


engine::GameObject* SpawnInBattle(const CoreGameController* battle, const std::string& path, engine::Vec3 position,
                                  float autoDestroyTime) {
    // Asking first keeps a missing template from reaching the spawn; callers have to cope with
    // null.
    if (!engine::Templates::Expect(path)) return nullptr;
    return CoreGameUtilities::SpawnParticleSystemInCoreGame(battle, path, position, autoDestroyTime);
}

std::string VolleyTooltip(const HeroSkill& skill, int waveCount, int columns, float damageMult) {
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + skill.SkillID,
                                                 HeroSkill::FormatSkillValueForDisplay(float(waveCount), true),
                                                 HeroSkill::FormatSkillValueForDisplay(float(columns), true),
                                                 ShortDamage(skill, damageMult));
}

void EndVolleyArrow(ActiveSkill& skill, const CoreGameController* battle, engine::GameObject* arrow,
                    const std::string& hitPath, int& arrowsLeft) {
    constexpr float kHitShake = 0.1f, kHitShakeDuration = 0.5f;
    if (arrow) {
        // The hit effect needs the arrow's position, so it is spawned before the arrow is
        // destroyed.
        SpawnInBattle(battle, hitPath, arrow->transform().Position(), 2);
        MainCameraScript::ShakeMainFor(kHitShake, kHitShakeDuration, 1, CameraShakeType::None);
        engine::Destroy(arrow);
    }
    // A null arrow counts too. With 6 arrows the sixth call completes the use; the counter must
    // hold the full number before the first call, because one that starts at 0 goes to -1 and
    // never completes.
    if (--arrowsLeft == 0) skill.FireActiveSkillCompleteDelegate();
}

}  // namespace StrikeSkills

void RegisterStrikeSkillClasses() {
    Effect::RegisterClass<HuntersMarkEffect>();
    RegisterSkill<ActiveSkillAoeDamage>(ActiveSkillAoeDamage::Id);
    RegisterSkill<ActiveSkillFireball>(ActiveSkillFireball::Id);
    RegisterSkill<ActiveSkillQuake>(ActiveSkillQuake::Id);
    RegisterSkill<ActiveSkillAssassinate>(ActiveSkillAssassinate::Id);
    RegisterSkill<ActiveSkillBarrage>(ActiveSkillBarrage::Id);
    RegisterSkill<ActiveSkillBounty>(ActiveSkillBounty::Id);
}
