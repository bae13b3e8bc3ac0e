// The healing skills: heal all with heal over time, heal and cleanse, resurrection, and
// their texts.

#include "src/battle/controller/BattleLink.h"
#include "src/battle/skills/active/HealingSkills.h"

#include <algorithm>
#include <memory>

#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/HealEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr const char* kNoHeroTargeted = "Somehow don't have a hero targeted.  Ending skill.";
/// Short HP texts shorten from this many digits on.
constexpr double kShortThreshold = 10;

/// A heal of the level texts as the highlighted short number; a missing multiplier reads as 0.
std::string FormattedHeal(const engine::Dictionary& parameters, std::string_view multKey, const HeroData* heroData,
                          const HeroScript* heroScript) {
    // Only the growth rate has a fallback other than 0: ServerVarsModel::SkillGrowthRate. The
    // static level texts have no skill instance to ask, so the multipliers come from the
    // dictionary instead of the skill's fields.
    return HeroSkill::GetFormattedSkillHealAmount(
        ZVTool::GetValueOrDefault("BaseHealMult", parameters, 0.0f), ZVTool::GetValueOrDefault(multKey, parameters, 0.0f),
        ZVTool::GetValueOrDefault("GrowthRate", parameters, float(ServerVarsModel::SkillGrowthRate)), heroData,
        heroScript, false);
}

/// The hero a pick handed over, or null with the logged error.
HeroScript* ChosenHero(const std::vector<ITarget*>& targets) {
    // The emptiness test has to come first, because front() on an empty vector is undefined. The
    // cast gives null both for a null target and for one that is not a hero, so every such case
    // ends in the same logged error. Entries after the first are ignored.
    auto* hero = targets.empty() ? nullptr : dynamic_cast<HeroScript*>(targets.front());
    if (!hero) ZVDebug::LogError(kNoHeroTargeted);
    return hero;
}

/// A burst on a hero's view for `seconds`.
void SpawnOnHero(const char* path, HeroScript& hero, float seconds) {
    // The battle is found from the hero, so this helper works without a skill instance.
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(hero), path,
                                                     hero.Position() + ZVConst::ParticleSystemZOffset, seconds, {}, 1,
                                                     1, &hero.ViewParent());
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Heal all with heal over time

std::vector<ITarget*> ActiveSkillHealAllHOT::GetTargets(ITarget* /*target*/) const {
    // Dead heroes are listed too, although Activate sends heals to living ones only. Without a
    // battle the list is empty.
    std::vector<ITarget*> heroes;
    if (CoreGameInstance)
        for (HeroScript* hero : CoreGameInstance->AllHeroes()) heroes.push_back(hero);
    return heroes;
}

// Launches one projectile per living hero and schedules the completion on a separate timer. The
// healing itself happens in OnHealArrived, called from each projectile's end action.
void ActiveSkillHealAllHOT::Activate() {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    FadeInDarkScreen(DarkScreenFadeTime);
    // Computed once per use and captured by value below, so every hero gets the same direct heal
    // even if the owner's stats change while the projectiles fly.
    const float heal = GetSkillHealAmount(baseHealMult, healMult, growthRate, nullptr, Owner);
    // Must be written before the first arrival, because OnHealArrived copies this dictionary into
    // each effect.
    healHOTParams->Set(HealOverTimeEffectScript::HealAmountKey, heal);
    AudioController::PlaySound(SoundEnum::ProjectileFire);
    const engine::Vec3 from = Owner ? Owner->Position() : engine::Vec3{};
    // The callbacks run after this method has returned, so they hold a handle and look the skill
    // up again instead of keeping a raw pointer.
    const engine::Handle<ActiveSkillHealAllHOT> self(this);
    // The living heroes are collected at launch, so one revived during the flight gets nothing
    // from this use. Without a battle the loop runs zero times and the completion is still
    // scheduled.
    for (HeroScript* hero : CoreGameInstance ? CoreGameInstance->AllLivingHeroes() : std::vector<HeroScript*>{}) {
        AudioManager::PlayOneSound(SoundEnum::ActiveSkillHealImpact);
        SkillUtils::FireAtHeroes({.battle = CoreGameInstance,
                                  .start = from,
                                  .end = hero->Position(),
                                  .endAction =
                                      [self, healed = engine::Handle<HeroScript>(hero), heal] {
                                          // Skill and hero may each be gone by now. If either no
                                          // longer resolves, this heal is dropped and the others
                                          // are unaffected.
                                          ActiveSkillHealAllHOT* skill = self.Get();
                                          if (HeroScript* arrived = healed.Get(); skill && arrived)
                                              skill->OnHealArrived(*arrived, heal);
                                      },
                                  .firePs = HealFirePath,
                                  .projectilePs = HealTrailPath,
                                  .duration = VISUALS_DURATION});
    }
    // Heals that left late land after the completion; the battle still waits for them.
    ZVTool::ScheduleCallback(
        VISUALS_DURATION,
        [self] {
            // Fires once per use and does not count arrivals, so a use that found no living hero
            // completes as well.
            if (ActiveSkillHealAllHOT* skill = self.Get()) skill->FireActiveSkillCompleteDelegate();
        },
        CoreGameInstance ? CoreGameInstance->State().CoreGameGO.Get() : nullptr);
}

void ActiveSkillHealAllHOT::OnHealArrived(HeroScript& hero, float heal) {
    if (hero.IsDead()) return;  // fallen in the meantime: neither the heal nor the effect
    hero.Heal(heal, Source);    // refused while poisoned
    // Each effect gets its own copy of the parameters. If they shared healHOTParams, the next use
    // would overwrite the amount of effects still running from an earlier one.
    Effect::CreateEffect<HealOverTimeEffectScript>(
        {.target = &hero, .source = Source, .duration = duration,
         .parameters = std::make_shared<engine::Dictionary>(*healHOTParams)});
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, HealImpactPath, hero.Position(), ImpactSeconds);
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillHealImpact);
}

// The base text serves as the format pattern, filled with the duration first and the heal second.
// The heal is calculated from the same inputs as in Activate, so the tooltip follows the owner's
// current state.
std::string ActiveSkillHealAllHOT::GetToolTipDesc() const {
    const float heal = GetSkillHealAmount(baseHealMult, healMult, growthRate, nullptr, Owner);
    return ZVTool::Format(HeroSkill::GetToolTipDesc(), duration, ZVTool::GetShortStringHeroHP(heal, kShortThreshold));
}

std::string ActiveSkillHealAllHOT::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int /*skillLevel*/,
                                                          const HeroData* heroData, const HeroScript* heroScript) {
    // The argument order, duration and then heal, has to fit the placeholders of the localized
    // text. A missing "Duration" shows as 0.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillHealAllHOT",
        FormatSkillValueForDisplay(float(ZVTool::GetValueOrDefault("Duration", cumulativeParams, 0)), true),
        FormattedHeal(cumulativeParams, "HealMult", heroData, heroScript));
}

// ---------------------------------------------------------------------------------------
// Heal and cleanse one hero and its neighbours

bool ActiveSkillMultiTargetHealAndCleanse::IsValidTarget(ITarget* target) const {
    // A null target casts to null and is therefore rejected without a separate test.
    const auto* hero = dynamic_cast<const HeroScript*>(target);
    return hero && !hero->IsDead();
}

std::vector<ITarget*> ActiveSkillMultiTargetHealAndCleanse::GetTargets(ITarget* target) const {
    std::vector<ITarget*> targets;
    auto* hero = dynamic_cast<HeroScript*>(target);
    if (!hero) return targets;
    // The chosen hero and its neighbours are tested separately: a dead hero is left out itself,
    // but its living neighbours are still returned. A living hero with one dead and one living
    // neighbour gives two targets.
    if (IsValidTarget(hero)) targets.push_back(hero);
    for (ITarget* neighbour : Targeting::GetAdjacentHeroes(hero, false, nullptr))
        if (IsValidTarget(neighbour)) targets.push_back(neighbour);
    return targets;
}

void ActiveSkillMultiTargetHealAndCleanse::Activate() {
    // Only the pick opens here. The start is announced in OnTargetsSelected, once the pick has
    // delivered its targets.
    OpenLivingHeroPick([this](const std::vector<ITarget*>& targets) { OnTargetsSelected(targets); });
}

void ActiveSkillMultiTargetHealAndCleanse::OnTargetsSelected(const std::vector<ITarget*>& targets) {
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillMend);
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    HeroScript* chosen = ChosenHero(targets);
    // The start has already been announced at this point, so this early exit must still announce
    // the completion.
    if (!chosen) {
        FireActiveSkillCompleteDelegate();
        return;
    }
    // Both amounts are fixed at the cast, before the delay, and differ only in the multiplier.
    const float primary = GetSkillHealAmount(baseHealMult, healMult, growthRate, nullptr, Owner);
    const float secondary = GetSkillHealAmount(baseHealMult, secondaryHealMult, growthRate, nullptr, Owner);
    // The chosen hero has to stay at index 0, since the position in this list decides who gets the
    // primary heal. Neighbours are added without a check for life, because HealAndCleanse makes it
    // when the heal lands.
    std::vector<engine::Handle<HeroScript>> healed{engine::Handle<HeroScript>(chosen)};
    for (ITarget* neighbour : Targeting::GetAdjacentHeroes(chosen, false, nullptr))
        if (auto* hero = dynamic_cast<HeroScript*>(neighbour)) healed.emplace_back(hero);
    SpawnOnHero(BeamPath, *chosen, BEAM_DESTROY_TIME);
    ZVTool::ScheduleCallback(
        EFFECT_DELAY,
        [self = engine::Handle<ActiveSkillMultiTargetHealAndCleanse>(this), healed, primary, secondary] {
            ActiveSkillMultiTargetHealAndCleanse* skill = self.Get();
            if (!skill) return;
            // With two neighbours, index 0 gets the primary amount and indices 1 and 2 the
            // secondary. A hero that no longer exists keeps its place as a null, so no neighbour
            // moves up to the primary heal.
            for (size_t i = 0; i < healed.size(); ++i) skill->HealAndCleanse(healed[i].Get(), i == 0 ? primary : secondary);
            skill->FireActiveSkillCompleteDelegate();
        },
        this);
}

void ActiveSkillMultiTargetHealAndCleanse::HealAndCleanse(HeroScript* hero, float amount) {
    if (!hero || hero->IsDead()) return;
    // The cleanse comes before the heal so that a debuff it removes can no longer interfere with
    // the heal.
    hero->RemoveAttachedEffects({.removeDebuffs = true});
    hero->Heal(amount, Source);
    SpawnOnHero(HealEffectPath, *hero, EffectSeconds);
    SpawnOnHero(CleanseEffectPath, *hero, EffectSeconds);
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillHealImpact);
}

std::string ActiveSkillMultiTargetHealAndCleanse::GetToolTipDesc() const {
    const float primary = GetSkillHealAmount(baseHealMult, healMult, growthRate, nullptr, Owner);
    const float secondary = GetSkillHealAmount(baseHealMult, secondaryHealMult, growthRate, nullptr, Owner);
    return ZVTool::Format(HeroSkill::GetToolTipDesc(), ZVTool::GetShortStringHeroHP(primary, kShortThreshold),
                          ZVTool::GetShortStringHeroHP(secondary, kShortThreshold));
}

std::string ActiveSkillMultiTargetHealAndCleanse::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams,
                                                                         int /*skillLevel*/, const HeroData* heroData,
                                                                         const HeroScript* heroScript) {
    // The primary heal, the secondary heal and "MaxUses" are passed in this order, which the
    // localized text relies on. Missing values are shown from a default of 0.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillMultiTargetHealAndCleanse", FormattedHeal(cumulativeParams, "HealMult", heroData, heroScript),
        FormattedHeal(cumulativeParams, "SecondaryHealMult", heroData, heroScript),
        FormatSkillValueForDisplay(float(ZVTool::GetValueOrDefault("MaxUses", cumulativeParams, 0)), true));
}

// ---------------------------------------------------------------------------------------
// Resurrection

bool ActiveSkillResurrect::CanUseActiveSkill() const {
    // The base's refusal or a missing battle ends the test before the heroes are read.
    if (!ActiveSkill::CanUseActiveSkill() || !CoreGameInstance) return false;
    const std::vector<HeroScript*> heroes = CoreGameInstance->AllHeroes();
    return std::any_of(heroes.begin(), heroes.end(), [](const HeroScript* hero) { return hero->IsDead(); });
}

bool ActiveSkillResurrect::IsValidTarget(ITarget* target) const {
    const auto* hero = dynamic_cast<const HeroScript*>(target);
    return hero && hero->IsDead();
}

void ActiveSkillResurrect::Activate() {
    // Nothing has been started yet, so the use is cancelled here rather than completed.
    if (!CoreGameInstance) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    // The pool holds the dead heroes at the moment of the cast, the same condition as in
    // IsValidTarget and CanUseActiveSkill.
    std::vector<ITarget*> pool;
    for (HeroScript* hero : CoreGameInstance->AllHeroes())
        if (hero->IsDead()) pool.push_back(hero);
    OpenManualPick({.pool = std::move(pool)},
                   [this](const std::vector<ITarget*>& targets) { OnTargetsSelected(targets); });
}

void ActiveSkillResurrect::OnTargetsSelected(const std::vector<ITarget*>& targets) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    // Without a hero the error is logged and the revival skipped, but the completion below still
    // fires, so the announced start is always followed by an end.
    if (HeroScript* hero = ChosenHero(targets)) {
        // Old effects go before the revival, so whatever is attached during or after it is not
        // swept away. Unlike HealAndCleanse, this also removes buffs and uncleansable effects.
        // With a healMult of 0.5 and a maximum of 1000 HP, the hero then returns with 500.
        hero->RemoveAttachedEffects({.removeBuffs = true, .removeDebuffs = true, .removeUncleansable = true});
        // The HP follows "HealMult"; "HPMult" is only the number the texts show.
        hero->ResurrectHero(Source, healMult * hero->MaxHP());
        AudioManager::PlayOneSound(SoundEnum::BuffEffect);
        AudioManager::PlayOneSound(SoundEnum::ActiveSkillResurrect);
    }
    FireActiveSkillCompleteDelegate();
}

std::string ActiveSkillResurrect::GetToolTipDesc() const {
    // An hpMult of 0.5 becomes 50, and the percent sign is appended here. GetCumulativeLevelDesc
    // passes the bare number instead.
    return ZVTool::Format(HeroSkill::GetToolTipDesc(), ZVTool::GetShortString(hpMult * 100, kShortThreshold) + "%");
}

std::string ActiveSkillResurrect::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int /*skillLevel*/,
                                                         const HeroData* /*heroData*/,
                                                         const HeroScript* /*heroScript*/) {
    // The fallback is 1, so a missing "HPMult" reads as 100, while the other skills' missing
    // multipliers read as 0.
    const float hpMult = ZVTool::GetValueOrDefault("HPMult", cumulativeParams, 1.0f);
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillResurrect",
                                                 FormatSkillValueForDisplay(hpMult * 100, true));
}

// ---------------------------------------------------------------------------------------
// Registration

void RegisterHealingSkillClasses() {
    // The name is a separate string and does not follow a renamed class. A further skill in this
    // file needs its own line here to be registered.
    RegisterSkill<ActiveSkillHealAllHOT>("ActiveSkillHealAllHOT");
    RegisterSkill<ActiveSkillMultiTargetHealAndCleanse>("ActiveSkillMultiTargetHealAndCleanse");
    RegisterSkill<ActiveSkillResurrect>("ActiveSkillResurrect");
}
