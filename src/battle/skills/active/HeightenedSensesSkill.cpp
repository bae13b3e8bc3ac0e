/*
 * Casts two timed effects, a ranged dodge and a critical-rate buff, on a picked hero and its
 * living neighbours, and shows a burst for critical hits while the dodge lasts. Init turns the
 * parsed fields into two parameter templates; Activate opens the pick, and its callback
 * OnTargetsSelected copies the templates into the effects. RecordApplication and OnEffectRemoved
 * then share activeEffectCount, which decides when the critical-hit subscription starts and ends.
 */
#include "src/battle/skills/active/HeightenedSensesSkill.h"

#include <algorithm>

#include "src/app/LocalizationModel.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/DodgeEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/active/ShieldViews.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

std::string Highlighted(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }

// dynamic_cast turns null and any target that is not a hero into null, so both count as not
// living.
bool IsLivingHero(ITarget* target) {
    const auto* hero = dynamic_cast<const HeroScript*>(target);
    return hero && !hero->IsDead();
}

}  // namespace

void ActiveSkillHeightenedSenses::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // Must come first: the fields copied below hold their defaults (chance 0, multiplier 1) until
    // the parameters are parsed.
    ActiveSkill::Init(heroSkillData, owner);
    dodgeParams->Set("ActivationChance", activationChance);
    critParams->Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(BonusType::CritRate));
    critParams->Set(BuffEffectScript::AmountKey, buffDamageMult);
}

void ActiveSkillHeightenedSenses::UnregisterHandlers() {
    ActiveSkill::UnregisterHandlers();
    // The callbacks capture `this`, so they have to go with the skill. Clearing the list also
    // drops each hero's removal subscription, which its Count owns.
    critHeard_.Reset();
    activeEffectCount.clear();
}

bool ActiveSkillHeightenedSenses::IsValidTarget(ITarget* target) const { return IsLivingHero(target); }

std::vector<ITarget*> ActiveSkillHeightenedSenses::GetTargets(ITarget* target) const {
    std::vector<ITarget*> group;
    auto* chosen = dynamic_cast<HeroScript*>(target);
    if (!IsLivingHero(chosen)) return group;
    group.push_back(chosen);
    // The chosen hero is already in front, so it is skipped here; otherwise it would receive the
    // effects twice.
    for (ITarget* each : Targeting::GetAdjacentHeroes(chosen, true, nullptr))
        if (each != chosen && IsLivingHero(each)) group.push_back(each);
    // Cuts from the back, so the chosen hero is the last to go: three living heroes with a
    // targetCount of 2 leave the chosen one and its first neighbour. Zero or a negative count
    // gives an empty group.
    if (int(group.size()) > std::max(targetCount, 0)) group.resize(size_t(std::max(targetCount, 0)));
    return group;
}

void ActiveSkillHeightenedSenses::Activate() {
    OpenLivingHeroPick([this](const std::vector<ITarget*>& targets) { OnTargetsSelected(targets); });
}

void ActiveSkillHeightenedSenses::OnTargetsSelected(const std::vector<ITarget*>& targets) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    // Only the first picked target matters; the group is worked out again from it by GetTargets.
    // Both ways out of this method fire the complete delegate, matching the start fired above.
    auto* chosen = targets.empty() ? nullptr : dynamic_cast<HeroScript*>(targets.front());
    if (!chosen) {
        ZVDebug::LogError("Somehow don't have a hero targeted.  Ending skill.");
        FireActiveSkillCompleteDelegate();
        return;
    }
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillHeightenedSenses);
    for (ITarget* target : GetTargets(chosen)) {
        // The cast holds because GetTargets admits only targets that passed a dynamic_cast to
        // HeroScript.
        auto* hero = static_cast<HeroScript*>(target);
        // Each effect gets a dictionary of its own, so the template stays as Init left it for the
        // next hero and the next cast.
        Effect::CreateEffect<DodgeRangedAttacksEffect>(
            {.target = hero, .source = Source, .duration = duration, .parameters = std::make_shared<engine::Dictionary>(*dodgeParams)});
        Effect::CreateEffect<BuffEffectScript>(
            {.target = hero, .source = Source, .duration = duration, .parameters = std::make_shared<engine::Dictionary>(*critParams)});
        RecordApplication(hero);
    }
    FireActiveSkillCompleteDelegate();
}

void ActiveSkillHeightenedSenses::RecordApplication(HeroScript* hero) {
    auto found = std::find_if(activeEffectCount.begin(), activeEffectCount.end(),
                              [hero](const Count& each) { return each.hero.Get() == hero; });
    if (found == activeEffectCount.end()) {
        Count& added = activeEffectCount.emplace_back();
        added.hero = hero;
        // The callback keeps a handle, not the raw pointer, and OnEffectRemoved returns when it
        // resolves to null.
        added.removed = hero->EffectRemovedDelegate().Subscribe(
            [this, target = engine::Handle<HeroScript>(hero)](Effect* effect) { OnEffectRemoved(target.Get(), effect); });
        // emplace_back may have moved the vector's storage, so the old iterator can't be used.
        found = activeEffectCount.end() - 1;
    }
    ++found->count;
    // One subscription serves all heroes; a second would draw two bursts for each critical hit.
    if (!critHeard_.IsActive() && CoreGameInstance)
        critHeard_ = CoreGameInstance->Events().OnBallCrit.Subscribe(
            [this](BallScript* ball, EnemyScript* enemy, float) { OnBallCrit(ball, enemy); });
}

void ActiveSkillHeightenedSenses::OnEffectRemoved(HeroScript* hero, Effect* effect) {
    // A cast lays two effects on a hero but counts one, so the end of the critical-rate buff must
    // not lower the count.
    if (!hero || !effect || effect->EffectType() != EffectType::DodgeRangedAttacks) return;
    auto found = std::find_if(activeEffectCount.begin(), activeEffectCount.end(),
                              [hero](const Count& each) { return each.hero.Get() == hero; });
    // After two casts on a hero the first removal takes the count from 2 to 1 and stops here; the
    // second reaches 0 and erases the entry.
    if (found == activeEffectCount.end() || --found->count > 0) return;
    activeEffectCount.erase(found);
    if (activeEffectCount.empty()) critHeard_.Reset();
}

int ActiveSkillHeightenedSenses::ActiveEffectCount(const HeroScript* hero) const {
    for (const Count& each : activeEffectCount)
        if (each.hero.Get() == hero) return each.count;
    return 0;
}

void ActiveSkillHeightenedSenses::OnBallCrit(BallScript* ball, EnemyScript* enemy) {
    // The event reports critical hits of any hero's balls, hence the filter by the ball's owner.
    if (!ball || !enemy || ActiveEffectCount(ball->Owner()) == 0) return;
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, shieldviews::HeightenedSensesCritPath,
                                                     enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset, BurstSeconds,
                                                     {}, float(enemy->Width()), float(enemy->Height()));
}

std::string ActiveSkillHeightenedSenses::GetToolTipDesc() const {
    // The chance and the bonus are stored as fractions: 0.25 is shown as 25.
    return ZVTool::Format(HeroSkill::GetToolTipDesc(), Highlighted(activationChance * 100), Highlighted(buffDamageMult * 100),
                          Highlighted(float(duration)));
}

std::string ActiveSkillHeightenedSenses::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int /*skillLevel*/,
                                                                const HeroData* /*heroData*/, const HeroScript* /*heroScript*/) {
    // Static, so it reads the given dictionary instead of the parsed fields; an absent key shows
    // as 0, even for BuffDamageMult, whose field defaults to 1.
    const auto value = [&](std::string_view key) { return ZVTool::GetValueOrDefault(key, cumulativeParams, 0.0f); };
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillHeightenedSenses", Highlighted(value("TargetCount")),
                                                 Highlighted(value("ActivationChance") * 100),
                                                 Highlighted(value("BuffDamageMult") * 100), Highlighted(value("Duration")));
}
