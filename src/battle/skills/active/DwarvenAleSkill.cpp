/*
 * Throws ale casks onto board cells and reports the use as finished on a timer of its own. A tap
 * on the targeting overlay, or its absence, leads to one routine that picks the cells, packs the
 * cask parameters once and fires a projectile at each cell. The power-up is created only when its
 * projectile ends, so the throw and the landings are separate steps. Callbacks hold engine handles
 * or copies instead of raw pointers, because the skill or the battle may be gone by the time they
 * run.
 */
#include "src/battle/skills/active/DwarvenAleSkill.h"

#include <memory>

#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/powerups/SkillPowerUps.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/skills/active/StrikeSkills.h"

bool ActiveSkillDwarvenAle::CanUseActiveSkill() const { return ActiveSkill::CanUseActiveSkill() && IsAnyCellEmpty(); }

// Keeps the stage cells with nothing on a blocking layer. The throw does not draw from this list:
// its cells come from GetPowerUpSpawnCells, so a change here leaves the landing places as they
// are.
std::vector<ITarget*> ActiveSkillDwarvenAle::GetTargets(ITarget* /*target*/) const {
    std::vector<ITarget*> empty;
    for (ITarget* target : Targeting::GetTargets(CoreGameInstance, {TargetGroup::StageCell}))
        if (auto* cell = dynamic_cast<StageCell*>(target); cell && cell->IsEmpty(GridObject::BlockingLayers()))
            empty.push_back(cell);
    return empty;
}

// The list handed to the confirmation callback is ignored, because the tap only says "go". Both
// branches end in Throw, which therefore must not rely on an overlay or on a chosen target.
void ActiveSkillDwarvenAle::Activate() {
    TargetingView* targeting = TargetingViewInstance.Get();
    if (!targeting) {
        Throw();  // no overlay to confirm on: the board is the choice
        return;
    }
    targeting->TargetAllEnemies(
        [self = engine::Handle<ActiveSkillDwarvenAle>(this)](const std::vector<ITarget*>&) {
            if (ActiveSkillDwarvenAle* skill = self.Get()) skill->Throw();
        },
        Targeting::GetTargets(CoreGameInstance, {TargetGroup::StageCell}));
}

// The heal is worked out here from the owner's present state, so casks of one use share one
// amount, however late they are touched.
engine::Dictionary ActiveSkillDwarvenAle::CaskParameters() const {
    return engine::Dictionary{{std::string(PowerUpScript::Keys::ExpiryTurnCount), duration},
                              {std::string(CaskPowerUpScript::CaskParamTags::HealAmount),
                               GetSkillHealAmount(baseHealMult, healMult, growthRate, nullptr, Owner)},
                              {std::string(CaskPowerUpScript::CaskParamTags::DamageMult), buffDamageMult},
                              {std::string(CaskPowerUpScript::CaskParamTags::DamageMax), damageMax}};
}

// Announces the start before anything is thrown; the completion follows from the timer at the end.
// With no cell to throw at, the loop does nothing and the use still completes.
void ActiveSkillDwarvenAle::Throw() {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    // The cells are settled once, before the flight, so a cell may fill up while its cask is in
    // the air.
    const std::vector<StageCell*> cells = CoreGameUtilities::GetPowerUpSpawnCells(CoreGameInstance, duration, spawnObjectCask, -1, -1);
    // The end actions run after this function has returned, so they share ownership of one
    // constant dictionary instead of referring to a local.
    const auto caskParameters = std::make_shared<const engine::Dictionary>(CaskParameters());
    AudioController::PlaySound(SoundEnum::ProjectileFire);
    const engine::Vec3 from = Owner ? Owner->Position() : engine::Vec3{};
    const engine::Handle<CoreGameController> battle(CoreGameInstance);
    for (StageCell* cell : cells) {
        SkillUtils::Fire({.battle = CoreGameInstance,
                          .start = from,
                          .end = cell->Position(),
                          .projectilePs = ProjectilePsTemplate,
                          .firePs = FirePsTemplate,
                          .duration = FlightSeconds,
                          .useWait = true,
                          .endAction =
                              [battle, at = cell->BoardPosition(), caskParameters, source = SourcePtr(Source)] {
                                  // The landing needs only the battle, not the skill: position,
                                  // parameters and source were captured at the throw. A cask
                                  // therefore still lands if the skill object has gone, and is
                                  // dropped quietly if the battle has.
                                  CoreGameController* controller = battle.Get();
                                  if (!controller) return;
                                  AudioManager::PlayOneSound(SoundEnum::ActiveSkillDwarvenAleSpawn);
                                  // A cell taken in the meantime refuses the cask: it is lost.
                                  controller->CreatePowerUp(PowerUpId, at, *caskParameters, source, false);
                              },
                          .delay = -1,
                          .shakeAmount = ThrowShake});
    }
    // The completion does not count landings. It depends on CompleteDelay alone, so a longer
    // FlightSeconds would let the use complete while casks are still flying.
    ZVTool::ScheduleCallback(
        CompleteDelay,
        [self = engine::Handle<ActiveSkillDwarvenAle>(this)] {
            if (ActiveSkillDwarvenAle* skill = self.Get()) skill->FireActiveSkillCompleteDelegate();
        },
        this);
}

std::string ActiveSkillDwarvenAle::GetToolTipDesc() const {
    return ZVTool::Format(HeroSkill::GetToolTipDesc(), spawnObjectCask);
}

// Works without a skill instance: the numbers come from the level's dictionary, not from the
// fields. A missing heal multiplier counts as 0 and a missing growth rate falls back to the
// server's value.
std::string ActiveSkillDwarvenAle::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                          const HeroData* heroData, const HeroScript* heroScript) {
    const std::string heal = GetFormattedSkillHealAmount(
        ZVTool::GetValueOrDefault("BaseHealMult", cumulativeParams, 0.0f),
        ZVTool::GetValueOrDefault("HealMult", cumulativeParams, 0.0f),
        ZVTool::GetValueOrDefault("GrowthRate", cumulativeParams, float(ServerVarsModel::SkillGrowthRate)), heroData,
        heroScript, false);
    // The argument order is the contract with the localized text: count, duration, heal, damage
    // step, cap. The last two pass a factor of 100 to be shown as percentages.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillDwarvenAle", StrikeSkills::DescValue(cumulativeParams, "SpawnObjectCask"),
        StrikeSkills::DescValue(cumulativeParams, "Duration"), heal, StrikeSkills::DescValue(cumulativeParams, "BuffDamageMult", 100),
        StrikeSkills::DescValue(cumulativeParams, "DamageMax", 100));
}

void RegisterDwarvenAleSkillClass() { RegisterSkill<ActiveSkillDwarvenAle>("ActiveSkillDwarvenAle"); }
