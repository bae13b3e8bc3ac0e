/*
 * Turns enemy attacks onto one hero, in three ways. One skill answers each target pick itself with
 * a random draw, while the other two lay paired effects: one on the drawing hero, one on each hero
 * or enemy tied to it. Init reads the parameters and fills the dictionaries that the later effects
 * copy, so it has to come before anything that lays an effect. Effects and characters can vanish
 * between calls, so they are kept as handles and tested again at each use. UnregisterHandlers cuts
 * the links to the battle: the redirect list, the skill event and a pending wait.
 */
#include "src/battle/skills/passive/PassiveSkillGuards.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/DeathPreventionEffects.h"
#include "src/battle/effects/TauntEffects.h"
#include "src/battle/effects/WizardGuardEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillDamageTaken.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/battle/skills/passive/PassiveSkillSustain.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/HeroSkillBaseInfo.h"

using namespace PassiveSkillKit;

namespace {

/// The cast and mark visuals stand this much nearer the camera than what they show on.
constexpr float kTowardCamera = -10;

// A key that is absent reads as 0, which callers must tell apart from a real 0 where the text
// computes 100 minus the value.
float ValueOf(const engine::Dictionary& parameters, std::string_view key) {
    return ZVTool::GetValueOrDefault(key, parameters, 0.0f);
}

/// `value` in the skills' number format followed by "%", green.
std::string GreenPercent(float value, std::string_view sign = "") {
    // The sign goes in front of the formatted number and inside the green part, so 20 with "+"
    // gives "+20%".
    return Green(std::string(sign) + HeroSkill::FormatSkillValueForDisplay(value, false) + "%");
}

// Builds a new source object at each call, so effects laid by separate calls do not share one;
// what they have in common is the skill it names.
std::shared_ptr<HeroSkillSource> NewSource(HeroSkill* skill) { return std::make_shared<HeroSkillSource>(skill); }

}  // namespace

void RegisterProtectionSkillClasses() {
    RegisterSkill<PassiveSkillRedirectAttack>("PassiveSkillRedirectAttack");
    RegisterSkill<PassiveSkillWizardsGuard>("PassiveSkillWizardsGuard");
    RegisterSkill<PassiveSkillTauntChanceOnKill>("PassiveSkillTauntChanceOnKill");
    RegisterDamageTakenSkillClasses();
    RegisterSustainSkillClasses();
}

// ---------------------------------------------------------------------------------------
// PassiveSkillRedirectAttack

void PassiveSkillRedirectAttack::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // The base runs first; the parameters read below are the ones of the skill data it is given.
    PassiveSkill::Init(heroSkillData, owner);
    using Tags = PassiveSkillRedirectAttackTags;
    // The fallbacks are neutral for the draw and the reduction: chance 0 and a damage multiplier
    // of 1, which changes nothing.
    enemyAttackRedirectChance = GetParameter(Tags::Chance, 0.0f);
    damageReductionMult = GetParameter(Tags::DamageReduction, 1.0f);
    resurrectionCharges = GetParameter(Tags::Charges, 1.0f);
    resurrectionHealMult = GetParameter(Tags::HealMult, 1.0f);
    // The reduction names its stat, so the buff lowers what the owner takes by the share the
    // description shows (100 - DamageReduction x 100 percent).
    damageReductionEffectParams = StatBuffParams(BonusType::DamageTakenMult, damageReductionMult);
    // The same multiplier is stored a second time under the skill's own "DamageMult" key, next to
    // the stat entry that StatBuffParams wrote.
    damageReductionEffectParams.Set(Tags::DamageMult, damageReductionMult);
    resurrectionEffectParams.Set(Tags::Charges, resurrectionCharges);
    resurrectionEffectParams.Set(Tags::HealMult, resurrectionHealMult);
    // Both dictionaries are complete by now, as PutEffectInForce hands damageReductionEffectParams
    // to the buff it lays.
    ApplyPassiveEffect();
    // The revival is laid here and not in PutEffectInForce, so it is created once per Init and no
    // switching of the passive repeats it.
    if (Owner)
        Effect::CreateEffect(ResurrectionEffect::ClassName, EffectRequest{.target = Owner,
                                                                          .source = NewSource(this),
                                                                          .duration = -1,
                                                                          .showInUI = false,
                                                                          .parameters = CopyOf(resurrectionEffectParams)});
    // The skill stays in the list even while the owner is held off; ChangeTargetByEnemyAbility
    // checks that at each pick. The flag is set together with the entry so that removal matches
    // it.
    Targeting::AddToTargetChangeSkillList(CoreGameInstance, this);
    inRedirectList = true;
}

void PassiveSkillRedirectAttack::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    // The flag makes a repeated call harmless, and a call before Init finds nothing to remove.
    if (inRedirectList) Targeting::RemoveFromTargetChangeSkillList(CoreGameInstance, this);
    inRedirectList = false;
}

void PassiveSkillRedirectAttack::PutEffectInForce() {
    // Lays the reduction only when no earlier one is alive. Without this test a second switch-on
    // would stack another multiplier on the owner: two of 0.8 would be two separate buffs instead
    // of one.
    if (skillEffects.LiveCount() == 0)
        skillEffects.Add(LayStanding(BuffEffectScript::ClassName, Owner, NewSource(this), damageReductionEffectParams, {.showInUI = false}));
}

// Null means that this skill leaves the target as it is. The tests come before the draw, so a pick
// that cannot be redirected, such as one already aimed at the owner, takes no value from the
// gameplay random sequence.
ITarget* PassiveSkillRedirectAttack::ChangeTargetByEnemyAbility(ITarget* target, EnemyAbility*) {
    if (!IsPassiveActive() || !Owner || target == Owner) return nullptr;
    const float draw = engine::Engine::Current().gameplayRandom().Value();
    return draw <= enemyAttackRedirectChance ? Owner : nullptr;
}

std::string PassiveSkillRedirectAttack::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                               const HeroData*, const HeroScript*) {
    using Tags = PassiveSkillRedirectAttackTags;
    // Each sentence depends on its key being present, not on its value. With "DamageReduction"
    // absent, ValueOf would give 0 and the text would promise 100 percent.
    std::string text;
    if (parameters.Find(Tags::Chance))
        text += ZVTool::Format("{0} chance to redirect an attack targeting another hero to this hero. ",
                               GreenPercent(ValueOf(parameters, Tags::Chance) * 100));
    // The parameter is the share of damage that still gets through, so 0.8 is shown as 100 - 80 =
    // 20 percent.
    if (parameters.Find(Tags::DamageReduction))
        text += ZVTool::Format("Additionally gains {0} damage reduction. ",
                               GreenPercent(100 - ValueOf(parameters, Tags::DamageReduction) * 100));
    if (parameters.Find(Tags::HealMult))
        text += ZVTool::Format("Upon dying, this hero will revive once with {0} health. ",
                               GreenPercent(ValueOf(parameters, Tags::HealMult) * 100));
    return text;
}

std::string PassiveSkillRedirectAttack::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    using Tags = PassiveSkillRedirectAttackTags;
    // These are the parameters of the one level asked for, where GetCumulativeLevelDesc receives
    // the summed-up ones.
    const engine::Dictionary& parameters = info.GetLevelParameters(skillLevel);
    switch (skillLevel) {
        case 3: case 6: case 9: {
            // A positive value is read as a multiplier and a value of 0 or less as a plain change:
            // 0.9 shows +10%, -0.05 shows +5%. An absent key falls into the second case and shows
            // +0% instead of +100%.
            const float reduction = ValueOf(parameters, Tags::DamageReduction);
            return ZVTool::Format("{0} damage reduction",
                                  GreenPercent(reduction > 0 ? 100 - reduction * 100 : std::abs(reduction * 100), "+"));
        }
        case 10:
            return ZVTool::Format("On first death, revives with {0} health",
                                  GreenPercent(ValueOf(parameters, Tags::HealMult) * 100));
        default:
            return ZVTool::Format("{0} chance to redirect an attack to this hero",
                                  GreenPercent(ValueOf(parameters, Tags::Chance) * 100, "+"));
    }
}

// ---------------------------------------------------------------------------------------
// PassiveSkillWizardsGuard

void PassiveSkillWizardsGuard::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // Must run before the next lines, which use damageReductionMult and duration, members this
    // class does not declare itself.
    PassiveSkill::Init(heroSkillData, owner);
    effectParams.Set("DamageReductionMult", damageReductionMult);
    guardTurns = duration;
    // Guard hands this count to the redirection effects as their duration, so anything below one
    // turn is logged and raised to 1.
    if (guardTurns < 1) {
        ZVDebug::LogError("PassiveSkillWizardsGuard: \"Duration\" below 1 turn; a guard lasts 1 turn");
        guardTurns = 1;
    }
    // Without a running battle there is no event to listen to, and the skill then guards nobody.
    if (CoreGameInstance)
        skillUsed_ = CoreGameInstance->Events().OnActiveSkillUsed.Subscribe(
            [this](HeroScript* hero, ActiveSkill* skill) { OnActiveSkillUsed(hero, skill); });
}

void PassiveSkillWizardsGuard::OnGameStart() {
    HeroSkill::OnGameStart();
    ApplyPassiveEffect();
}

void PassiveSkillWizardsGuard::UnregisterHandlers() {
    // Only the callbacks are cut here. The table keeps its rows and the effects stay on the
    // heroes, but their ending no longer reaches OnGuardEnded.
    PassiveSkill::UnregisterHandlers();
    skillUsed_ = {};
    for (Guarded& guarded : redirectedHeroTable) guarded.removed = {};
}

WizardGuardTauntEffect* PassiveSkillWizardsGuard::GuardEffect() const { return wizardGuardTauntEffect.Get(); }

// The table may still hold rows whose hero or effect is gone, as these are swept out only by
// OnGuardEnded and OnTurnEndPlayer, so both handles are tested here.
std::vector<HeroScript*> PassiveSkillWizardsGuard::GuardedHeroes() const {
    std::vector<HeroScript*> heroes;
    for (const Guarded& guarded : redirectedHeroTable)
        if (HeroScript* hero = guarded.hero.Get(); hero && guarded.effect) heroes.push_back(hero);
    return heroes;
}

// The passive's state counts at the moment the skill is used; a use during a hold-off is not made
// up for later.
void PassiveSkillWizardsGuard::OnActiveSkillUsed(HeroScript* hero, ActiveSkill*) {
    if (IsPassiveActive() && hero && !hero->IsDead()) Guard(hero);
}

void PassiveSkillWizardsGuard::Guard(HeroScript* hero) {
    if (!Owner) return;
    // One effect on the owner serves all guarded heroes. The first guarded hero creates it, later
    // ones are added as targets, and EndGuard clears it so that the next use starts afresh.
    if (!wizardGuardTauntEffect)
        wizardGuardTauntEffect = Effect::CreateEffect<WizardGuardTauntEffect>(EffectRequest{
            .target = Owner, .source = Source, .duration = -1, .removeOnSourceKilled = true,
            .parameters = CopyOf(effectParams)});
    WizardGuardTauntEffect* guard = wizardGuardTauntEffect.Get();
    // If the owner's half could not be created, the hero gets no redirection either, so the two
    // halves never exist as a lone redirection.
    if (!guard) return;
    guard->AddTarget(hero);
    const auto found = std::find_if(redirectedHeroTable.begin(), redirectedHeroTable.end(),
                                    [hero](const Guarded& each) { return each.hero == hero; });
    // A hero guarded already gets its turns set back to the full count rather than a second
    // effect: with 2 guard turns and 1 left, another skill use makes it 2 again, not 3.
    if (found != redirectedHeroTable.end() && found->effect) {
        found->effect->SetDuration(guardTurns);
    } else {
        // A row whose effect has died is dropped before a new one is added, which keeps the table
        // at one row per hero.
        if (found != redirectedHeroTable.end()) redirectedHeroTable.erase(found);
        auto* effect = Effect::CreateEffect<WizardGuardRedirectionEffect>(EffectRequest{
            .target = hero, .source = Source, .duration = guardTurns, .parameters = CopyOf(effectParams)});
        if (effect) {
            // The row is built only once the effect exists, and carries the subscription with it,
            // so erasing the row also ends the listening.
            Guarded guarded{engine::Handle<HeroScript>(hero), engine::Handle<WizardGuardRedirectionEffect>(effect), {}};
            guarded.removed = effect->EffectRemovedDelegate.Subscribe([this](HeroScript* h) { OnGuardEnded(h); });
            redirectedHeroTable.push_back(std::move(guarded));
        }
    }
    PlayBasicTrigger();
}

void PassiveSkillWizardsGuard::OnGuardEnded(HeroScript* hero) {
    // Rows whose hero no longer exists go out along with the one that ended, otherwise they would
    // keep the table from ever becoming empty.
    std::erase_if(redirectedHeroTable, [hero](const Guarded& each) { return !each.hero || each.hero == hero; });
    if (WizardGuardTauntEffect* guard = wizardGuardTauntEffect.Get()) guard->RemoveTarget(hero);
    // With the last guarded hero gone, the owner's own effect has no purpose and is taken off too.
    if (redirectedHeroTable.empty()) EndGuard();
}

void PassiveSkillWizardsGuard::OnTurnEndPlayer() {
    // Catches guards that disappeared without raising their end, for instance with a destroyed
    // hero. Once nothing is left in the table, the owner's effect goes as well.
    std::erase_if(redirectedHeroTable, [](const Guarded& each) { return !each.hero || !each.effect; });
    if (IsPassiveActive() && redirectedHeroTable.empty()) EndGuard();
}

void PassiveSkillWizardsGuard::EndGuard() {
    // The table is taken first: removing an effect raises its end, which must find nothing.
    std::vector<Guarded> guarded = std::move(redirectedHeroTable);
    redirectedHeroTable.clear();
    for (Guarded& each : guarded) {
        // The subscription is dropped before the effect is removed, so this removal does not call
        // back into OnGuardEnded.
        each.removed = {};
        HeroScript* hero = each.hero.Get();
        if (WizardGuardRedirectionEffect* effect = each.effect.Get(); hero && effect) hero->RemoveEffect(effect, true);
    }
    if (WizardGuardTauntEffect* guard = wizardGuardTauntEffect.Get(); guard && Owner) Owner->RemoveEffect(guard, true);
    wizardGuardTauntEffect = {};
}

std::string PassiveSkillWizardsGuard::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                             const HeroData*, const HeroScript*) {
    // The multiplier is shown as it stands, times 100: 0.7 appears as 70, with no subtraction from
    // 100.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillWizardsGuard", HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "Duration"), true),
        HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "DamageReductionMult") * 100, true));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillTauntChanceOnKill

void PassiveSkillTauntChanceOnKill::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    using Tags = PassiveSkillTauntChanceOnKillTags;
    using Defaults = PassiveSkillTauntChanceOnKillDefaultValues;
    chance = GetParameter(Tags::ActivateChance, Defaults::Chance);
    hpMult = GetParameter(Tags::HPMult, Defaults::HPMult);
    tauntTurns = GetParameter(Tags::Duration, Defaults::Turns);
    // The taunt effects on both sides take this number as their duration, so a count below 1 is
    // logged and replaced by the default of one turn.
    if (tauntTurns < 1) {
        ZVDebug::LogError("PassiveSkillTauntChanceOnKill: \"Duration\" below 1 turn; a taunt lasts 1 turn");
        tauntTurns = Defaults::Turns;
    }
    healEffectParams = StatBuffParams(BonusType::HPMult, hpMult);
}

void PassiveSkillTauntChanceOnKill::OnGameStart() {
    HeroSkill::OnGameStart();
    ApplyPassiveEffect();
}

void PassiveSkillTauntChanceOnKill::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    // A taunt may still be on its way when the skill is taken down; releasing its wait keeps the
    // battle from being held up by it.
    if (complete) complete();
    complete = {};
}

TauntingEffect* PassiveSkillTauntChanceOnKill::TauntEffect() const { return tauntingEffect.Get(); }

void PassiveSkillTauntChanceOnKill::PutEffectInForce() {
    // Live buffs mean the boost is already in force, and laying it again would multiply each
    // hero's hit points twice. TakeEffectOutOfForce removes them all, so the next switch-on passes
    // this test.
    if (!CoreGameInstance || healBoostEffects.LiveCount() > 0) return;
    for (HeroScript* hero : CoreGameInstance->AllHeroes())
        healBoostEffects.Add(LayStanding(BuffEffectScript::ClassName, hero, NewSource(this), healEffectParams, {.removeOnSourceKilled = true, .showInUI = false}));
}

// The taunt ends with the owner's switch-off: a held-off owner draws no attacks.
void PassiveSkillTauntChanceOnKill::TakeEffectOutOfForce() {
    if (TauntingEffect* taunt = tauntingEffect.Get(); taunt && Owner) Owner->RemoveEffect(taunt, true);
    tauntingEffect = {};
    healBoostEffects.RemoveAll();
}

void PassiveSkillTauntChanceOnKill::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) {
    // Only a real death caused by a ball counts. Since a taunt deals no ball damage, it cannot set
    // off another one.
    if (!enemy || !enemy->IsDead || !source || source->SourceType() != SourceType::Ball) return;
    if (!Owner || Owner->IsDead() || tauntedThisTurn) return;
    // Drawn last, so kills that do not qualify use up no random value. With a chance of 0.3, a
    // draw of 0.29 taunts and 0.3 does not; a chance of 0 never does.
    if (engine::Engine::Current().gameplayRandom().Value() >= chance) return;
    const std::vector<EnemyScript*> group = GroupOf(enemy);
    // The turn's single taunt is marked as used in Taunt and not here, so a failed draw or an
    // empty group leaves the next kill of the turn its chance.
    if (!group.empty()) Taunt(group);
}

std::vector<EnemyScript*> PassiveSkillTauntChanceOnKill::GroupOf(EnemyScript* enemy) const {
    std::vector<EnemyScript*> group;
    // Compares the exact class, so a type derived from PawnEnemyScript is grouped by its ID
    // instead. A pawn without the "LightPawn" tag counts as heavy.
    if (typeid(*enemy) == typeid(PawnEnemyScript))
        group = Targeting::GetEnemiesWithTag(CoreGameInstance, enemy->Tags().contains("LightPawn") ? "LightPawn" : "HeavyPawn");
    else
        group = Targeting::GetEnemiesByID(CoreGameInstance, enemy->EnemyBaseInfo().ID(), nullptr, false);
    // The victim itself may still be listed by the lookup, so it is taken out along with the dead
    // and the scenery.
    std::erase_if(group, [enemy](EnemyScript* each) { return each == enemy || each->IsDead || each->Tags().contains("Scenery"); });
    return group;
}

void PassiveSkillTauntChanceOnKill::Taunt(const std::vector<EnemyScript*>& group) {
    // Set to the full group before any routine is scheduled, because TauntOne counts it down and
    // the one that reaches 0 finishes the taunt.
    numTauntedTargets = int(group.size());
    tauntedThisTurn = true;
    // A wait still held from an earlier taunt is released before its handle is overwritten, as
    // nothing could release it afterwards.
    if (complete) complete();
    complete = CoreGameInstance ? CoreGameInstance->Wait() : CoreGameController::WaitHandle{};
    Owner->DoSkillActivateAnimation();
    if (view) view->Activate(Owner->Position());
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, std::string(CastTemplate),
                                                     Owner->Position() + engine::Vec3{0, 0, kTowardCamera});
    // Shared by all the routines, since they run after this method has returned; each adds its
    // member, and the last one reads the whole list.
    auto taunted = std::make_shared<std::vector<engine::Handle<EnemyScript>>>();
    const engine::Vec3 from = Owner->Position();
    for (EnemyScript* member : group) {
        const engine::Vec3 to = member->Position();
        // Depth is left out, so only the distance on the board plane counts: 3 across and 4 up
        // make 5 units, and 5 x 0.175 = 0.875 seconds of delay.
        const float distance = std::hypot(to.x - from.x, to.y - from.y);
        // The member travels as a handle because it can die before its delay is over.
        SkillUtils::RunAfter(distance * SecondsPerUnit, &gameObject(),
                             [this, handle = engine::Handle<EnemyScript>(member), taunted] { TauntOne(handle, taunted); });
    }
}

// The last routine to end lays the owner's half of the taunt on every member still standing,
// so a far member that died during the wait leaves the others taunted all the same.
void PassiveSkillTauntChanceOnKill::TauntOne(const engine::Handle<EnemyScript>& member,
                                             const std::shared_ptr<std::vector<engine::Handle<EnemyScript>>>& taunted) {
    AudioManager::PlayOneSound(SoundEnum::TauntAll);
    // Counts down for a dead member as well. With three members, the count goes 3, 2, 1, 0
    // whatever becomes of them; skipping the dead would leave it above 0 and the wait unreleased.
    --numTauntedTargets;
    if (EnemyScript* enemy = member.Get(); enemy && !enemy->IsDead) {
        taunted->push_back(member);
        Effect::CreateEffect(TauntedEffect::ClassName,
                             EffectRequest{.target = enemy, .source = NewSource(this), .duration = tauntTurns,
                                           .parameters = std::make_shared<engine::Dictionary>()});
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, std::string(TauntTemplate),
                                                         enemy->EnemyViewCenter() + engine::Vec3{0, 0, kTowardCamera},
                                                         2, {}, float(enemy->Width()), float(enemy->Height()));
    }
    if (numTauntedTargets > 0) return;
    std::vector<EnemyScript*> standing;
    for (const engine::Handle<EnemyScript>& each : *taunted)
        if (EnemyScript* enemy = each.Get(); enemy && !enemy->IsDead) standing.push_back(enemy);
    // The owner may have died during the delays. Its half of the taunt is then not laid, nor is it
    // when no member is left standing.
    if (!standing.empty() && Owner && !Owner->IsDead()) {
        engine::Dictionary parameters;
        parameters.Set(TauntingEffect::TargetsKey, TauntingEffect::MakeTargetsParameter(standing));
        tauntingEffect = Effect::CreateEffect<TauntingEffect>(EffectRequest{
            .target = Owner, .source = NewSource(this), .duration = tauntTurns,
            .parameters = CopyOf(parameters)});
    }
    // Reached by the last routine whether or not a taunt was laid, so the battle goes on in either
    // case.
    if (complete) complete();
    complete = {};
}

std::string PassiveSkillTauntChanceOnKill::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                  const HeroData*, const HeroScript*) {
    using Tags = PassiveSkillTauntChanceOnKillTags;
    // Scales the stored fraction for display: a chance of 0.25 becomes 25 and an HPMult of 1.1
    // becomes 110, while turns keep a scale of 1.
    const auto shown = [&parameters](std::string_view key, float scale) {
        return Green(HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, key) * scale, false));
    };
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillTauntChanceOnKill",
                                                 shown(Tags::ActivateChance, 100), shown(Tags::Duration, 1),
                                                 shown(Tags::HPMult, 100));
}

std::string PassiveSkillTauntChanceOnKill::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    using Tags = PassiveSkillTauntChanceOnKillTags;
    const engine::Dictionary& parameters = info.GetLevelParameters(skillLevel);
    // Odd levels from 1 to 9 describe hit points; even ones, and any above 9, describe the taunt
    // chance.
    const bool healthLevel = skillLevel % 2 == 1 && skillLevel >= 1 && skillLevel <= 9;
    const std::string_view key = healthLevel ? Tags::HPMult : Tags::ActivateChance;
    // The first level carries the whole multiplier; the later ones what they add to it.
    const float gain = ValueOf(parameters, key) - (healthLevel && skillLevel == 1 ? 1.0f : 0.0f);
    return LocalizationModel::GetFormattedString(healthLevel ? "SKILL_LVL_HP_HEALING" : "SKILL_LVL_TAUNT_CHANCE",
                                                 Green(HeroSkill::FormatSkillValueForDisplay(gain * 100, false)));
}
