/*
 * Turns part of the caster's HP into heals for wounded or dead team mates. Opening the use puts
 * marks on the heroes it would reach; the confirmation removes them, fixes the heal, charges the
 * caster and only then picks the receivers and launches one projectile at each. The landing does
 * the healing or the revival, and the first landing also completes the use. A flag reset at each
 * opening keeps later landings from completing it again.
 */
#include "src/battle/skills/active/EssenceTransferSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/HealingSkills.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/active/ShieldViews.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr const char* kNoHeroTargeted = "Somehow don't have a hero targeted.  Ending skill.";

std::string Highlighted(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }

}  // namespace

// The base runs first so that the reduction is read after its initialisation. The effect stores a
// multiplier on damage taken, not the reduction itself: a damageReductionMult of 0.3 is stored as
// 1 - 0.3 = 0.7, rounded to drop float noise.
void ActiveSkillEssenceTransfer::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    damageReductionEffectParams->Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(BonusType::DamageTakenMult));
    damageReductionEffectParams->Set(BuffEffectScript::AmountKey,
                                     PassiveSkillKit::RoundToHundredths(1 - damageReductionMult));
}

// Order goes by absolute HP, not by the share that is left. With heroes at 0/500, 200/200, 150/600
// and 300/400 and a targetCount of 3, the result is the first, the third and the fourth: the full
// one is skipped without using up a place. The caster is skipped too. The sort works on a local
// vector, so the battle's own order is untouched.
std::vector<HeroScript*> ActiveSkillEssenceTransfer::GetHeroesToTarget() const {
    std::vector<HeroScript*> heroes = CoreGameInstance ? CoreGameInstance->AllHeroes() : std::vector<HeroScript*>{};
    std::stable_sort(heroes.begin(), heroes.end(),
                     [](const HeroScript* a, const HeroScript* b) { return a->CurrentHP() < b->CurrentHP(); });
    std::vector<HeroScript*> out;
    for (HeroScript* hero : heroes) {
        if (int(out.size()) >= targetCount) break;
        if (hero != Owner && hero->CurrentHP() < hero->TrueMaxHP()) out.push_back(hero);
    }
    return out;
}

// Without a battle the answer is true, which makes the skill unusable. The caster's own wounds do
// not count, since it can't heal itself with this skill.
bool ActiveSkillEssenceTransfer::IsTeamFullHealth() const {
    if (!CoreGameInstance) return true;
    for (const HeroScript* hero : CoreGameInstance->AllHeroes())
        if (hero != Owner && (hero->IsDead() || hero->CurrentHP() < hero->TrueMaxHP())) return false;
    return true;
}

bool ActiveSkillEssenceTransfer::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && !IsTeamFullHealth();
}

// Serves the highlight only, so it includes the caster, the dead and the unhurt. The heroes really
// reached come from GetHeroesToTarget.
std::vector<ITarget*> ActiveSkillEssenceTransfer::GetTargets(ITarget* /*target*/) const {
    std::vector<ITarget*> all;
    if (CoreGameInstance)
        for (HeroScript* hero : CoreGameInstance->AllHeroes()) all.push_back(hero);
    return all;
}

void ActiveSkillEssenceTransfer::Activate() {
    TargetingView* targeting = TargetingViewInstance.Get();
    if (!targeting || !CoreGameInstance) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    // Cleared for each use; left set from the previous one, it would stop the first landing from
    // completing this use.
    completed_ = false;
    targeting->TargetAllHeroes(
        [self = engine::Handle<ActiveSkillEssenceTransfer>(this)](const std::vector<ITarget*>&) {
            if (ActiveSkillEssenceTransfer* skill = self.Get()) skill->OnTargetsSelected();
        },
        GetTargets(nullptr));
    // The marks are a preview made from the state at this moment. OnTargetsSelected asks for the
    // list again, so the heroes reached can differ if HP changes before the tap.
    for (HeroScript* hero : GetHeroesToTarget())
        if (engine::GameObject* mark = engine::Templates::Instantiate(shieldviews::ResurrectTargetPath, &hero->transform())) {
            mark->transform().SetLocalPosition(ZVConst::ParticleSystemZOffset);
            markers_.emplace_back(mark);
        }
}

void ActiveSkillEssenceTransfer::FireActiveSkillCancelledDelegate() {
    ActiveSkill::FireActiveSkillCancelledDelegate();
    ClearMarkers();
}

// A mark hangs under its hero's transform and may already be gone, so each handle is checked
// before the destroy. Emptying the list makes a repeated call harmless.
void ActiveSkillEssenceTransfer::ClearMarkers() {
    for (const engine::Handle<engine::GameObject>& mark : markers_)
        if (engine::GameObject* shown = mark.Get()) engine::Destroy(shown);
    markers_.clear();
}

// Counts the marks that still exist, not the entries in the list.
int ActiveSkillEssenceTransfer::MarkerCount() const {
    return int(std::count_if(markers_.begin(), markers_.end(), [](const auto& mark) { return bool(mark); }));
}

// The tapped targets are not passed on, as the tap is only a confirmation. The heal scales with
// the caster's health before payment: at 600 of 800 HP and a skill heal of 200, each receiver gets
// 600 / 800 * 200 = 150.
void ActiveSkillEssenceTransfer::OnTargetsSelected() {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    ClearMarkers();
    // The start has already been announced, so this exit must complete the use to close it.
    if (!Owner) {
        ZVDebug::LogError(kNoHeroTargeted);
        FireActiveSkillCompleteDelegate();
        return;
    }
    // Fixed before the cost lowers the caster.
    const float heal = Owner->CurrentHP() / Owner->TrueMaxHP() * GetSkillHealAmount(baseHealMult, healMult, growthRate, nullptr, Owner);
    // The cost is dealt as ordinary damage from this skill, with evasion ignored so that the
    // caster can't dodge the payment.
    Owner->Damage({.amount = float(GetHealthCost()), .source = Source, .playSound = false, .ignoreEvasion = true});
    const std::vector<HeroScript*> reached = GetHeroesToTarget();
    // No projectile means no landing, and a landing is what normally completes the use, so it is
    // completed here. The cost has been paid by then.
    if (reached.empty()) {
        FireActiveSkillCompleteDelegate();
        return;
    }
    // The heal is not divided: every receiver gets the full amount. Skill and hero travel as
    // handles because either may vanish during the flight.
    for (HeroScript* hero : reached)
        SkillUtils::FireAtHeroes({.battle = CoreGameInstance,
                                  .start = Owner->Position(),
                                  .end = hero->Position(),
                                  .endAction =
                                      [self = engine::Handle<ActiveSkillEssenceTransfer>(this),
                                       target = engine::Handle<HeroScript>(hero), heal] {
                                          if (ActiveSkillEssenceTransfer* skill = self.Get())
                                              skill->OnHealArrived(target.Get(), heal);
                                      },
                                  .firePs = shieldviews::EssenceFirePath,
                                  .projectilePs = shieldviews::EssenceTrailPath,
                                  .duration = HealFlightSeconds});
}

// Completion comes before the hero check, so a receiver that vanished in flight still lets the use
// finish.
void ActiveSkillEssenceTransfer::OnHealArrived(HeroScript* hero, float heal) {
    if (!completed_) {
        completed_ = true;
        CheckForSkillComplete(0, 0);
    }
    if (!hero) return;
    // Life or death is judged on arrival, not at launch: a hero that died during the flight is
    // revived, and one revived meanwhile is simply healed.
    if (hero->IsDead()) {
        // The old effects go before the new buff is attached, because a removal that includes
        // buffs could take the fresh one as well.
        hero->RemoveAttachedEffects({.removeBuffs = true, .removeDebuffs = true});
        hero->ResurrectHero(Source, heal);
        // The effect gets its own copy of the parameters, so nothing done to them there reaches
        // the skill's template or another hero's buff.
        Effect::CreateEffect<BuffEffectScript>({.target = hero,
                                                .source = Source,
                                                .duration = duration,
                                                .parameters = std::make_shared<engine::Dictionary>(*damageReductionEffectParams)});
        AudioManager::PlayOneSound(SoundEnum::BuffEffect);
        AudioManager::PlayOneSound(SoundEnum::ActiveSkillResurrect);
    } else {
        hero->Heal(heal, Source);  // refused while poisoned
    }
    // Plays for a revival and a heal alike, even when the heal was refused.
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, ActiveSkillHealAllHOT::HealImpactPath, hero->Position(),
                                                     ImpactSeconds);
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillHealImpact);
}

// Shows the cost as a percentage, so 0.2 becomes 20, followed by the skill heal at full caster
// health and the number of receivers. The scaling by current HP is not included.
std::string ActiveSkillEssenceTransfer::GetToolTipDesc() const {
    return ZVTool::Format(HeroSkill::GetToolTipDesc(), Highlighted(healthCost * 100),
                          Highlighted(GetSkillHealAmount(baseHealMult, healMult, growthRate, nullptr, Owner)),
                          Highlighted(float(targetCount)));
}

// Reads the level's dictionary, with 0 for missing keys except the growth rate. The reduction is
// shown as configured, 0.3 as 30, not as the 0.7 that the effect stores.
std::string ActiveSkillEssenceTransfer::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int /*skillLevel*/,
                                                               const HeroData* heroData, const HeroScript* heroScript) {
    const auto value = [&](std::string_view key) { return ZVTool::GetValueOrDefault(key, cumulativeParams, 0.0f); };
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillEssenceTransfer", Highlighted(value("HealthCost") * 100),
        GetFormattedSkillHealAmount(value("BaseHealMult"), value("HealMult"),
                                    ZVTool::GetValueOrDefault("GrowthRate", cumulativeParams, float(ServerVarsModel::SkillGrowthRate)),
                                    heroData, heroScript, false),
        Highlighted(value("TargetCount")), Highlighted(value("DamageReductionMult") * 100), Highlighted(value("Duration")));
}
