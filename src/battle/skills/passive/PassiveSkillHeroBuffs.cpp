/*
 * Turns skill parameters into stat buffs, heals and push-back effects on heroes and balls, and in
 * one case into a shorter cooldown. Init runs first, calling the base Init and then preparing the
 * parameter dictionaries and sources the skill needs. Later, game events or PutEffectInForce lay
 * the effects from those dictionaries, and the skills keep handles or lists of what they laid so
 * that it can be found, replaced or taken off. The static description methods use no skill object
 * and read the dictionaries they are given. RegisterHeroBuffSkillClasses makes the classes known
 * by name.
 */
#include "src/battle/skills/passive/PassiveSkillHeroBuffs.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroSkillBaseInfo.h"

using namespace PassiveSkillKit;

namespace {

// Both the board sweep and the spawn handler of EnchantedFocus filter on this tag, so the two must
// go on using the same text.
constexpr std::string_view kNonEssential = "NonEssential";

// A key missing from the dictionary reads as 0 unless the caller names another default, so the
// texts show 0 for it instead of failing.
float ValueOf(const engine::Dictionary& parameters, std::string_view key, float defaultValue = 0) {
    return ZVTool::GetValueOrDefault(key, parameters, defaultValue);
}

std::string Shown(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }

/// A fraction as its percentage, to two decimals at most ("22%", "12.5%"), green.
std::string GreenPercent(float value) { return Green(ZVTool::FormatNumber(value, "0.##%")); }

/// A flat amount, green.
std::string GreenFlat(float value) { return Green(HeroSkill::FormatSkillValueForDisplay(value, false)); }

/// A standing stat buff on `hero`; null without one or when refused.
Effect* LayStandingBuff(HeroScript* hero, std::shared_ptr<Source> source, const engine::Dictionary& parameters,
                        bool removeOnSourceKilled) {
    // The effect class is fixed here, so an effect of another class, such as the heal of
    // ManaOverflow, has to be created directly. The caller decides whether the buff goes when its
    // source is killed.
    return LayStanding(BuffEffectScript::ClassName, hero, std::move(source), parameters, {.removeOnSourceKilled = removeOnSourceKilled});
}

}  // namespace

// ---------------------------------------------------------------------------------------
// PassiveSkillEnchantedFocus

void PassiveSkillEnchantedFocus::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // The amount stored here is the value for one stack. ApplyBuff overwrites it before each use.
    buffParams = StatBuffParams(bonusType, amount);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
}

// Rebuilds everything from the board, because OnEnemySpawned ignores enemies that appear while the
// skill is off. With no game instance the set stays empty and the owner ends up without a buff.
void PassiveSkillEnchantedFocus::PutEffectInForce() {
    trackedObjectsOnField.Clear();
    if (CoreGameInstance)
        for (EnemyScript* enemy : CoreGameInstance->AllEnemies())
            if (enemy->Tags().contains(kNonEssential)) trackedObjectsOnField.Add(enemy);
    RecountStacks();
    // Taking the old buff off first clears the handle, so ApplyBuff starts from none, and a count
    // of 0 leaves no buff behind.
    RemoveBuff();
    if (stackCount > 0) ApplyBuff();
}

void PassiveSkillEnchantedFocus::OnEnemySpawned(EnemyScript* enemy) {
    if (!IsPassiveActive() || !enemy || !enemy->Tags().contains(kNonEssential)) return;
    // Enemies beyond maxStacks are tracked too. With maxStacks 3 and five tracked, losing one
    // leaves four, and the count rightly stays at 3.
    trackedObjectsOnField.Add(enemy);
    RecountStacks();
    ApplyBuff();
}

// An enemy that was never tracked makes Remove return false, and its death changes nothing.
// Tracked enemies are dropped even while the skill is off, so that the set does not hold on to
// dead ones.
void PassiveSkillEnchantedFocus::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr&) {
    if (!trackedObjectsOnField.Remove(enemy)) return;
    RecountStacks();
    // The last stack takes the buff away whether the skill is on or off, but a lower count above 0
    // is written to the buff only while the skill is on.
    if (stackCount == 0)
        RemoveBuff();
    else if (IsPassiveActive())
        ApplyBuff();
}

void PassiveSkillEnchantedFocus::RecountStacks() {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. Seven live enemies with maxStacks 5 give 5.
    stackCount = std::clamp(int(trackedObjectsOnField.Live().size()), 0, std::max(0, maxStacks));
}

void PassiveSkillEnchantedFocus::ApplyBuff() {
    if (!Owner) return;
    // The amount is a multiplier, so only its part above 1 grows with the stacks. An amount of 1.1
    // with 3 stacks gives 0.1 x 3 + 1 = 1.3, and one stack gives back 1.1 itself.
    buffParams.Set(BuffEffectScript::AmountKey, (amount - 1) * float(stackCount) + 1);
    // The present buff is handed over to be reapplied, so a change of stacks does not lay a second
    // one beside it. The result must be stored, because RemoveBuff and CurrentBuff work on this
    // handle.
    currentBuff = Effect::ReapplyEffect(currentBuff.Get(), BuffEffectScript::ClassName,
                                        EffectRequest{.target = Owner,
                                                      .source = Source,
                                                      .removeOnSourceKilled = true,
                                                      .parameters = CopyOf(buffParams)});
    PlayBasicTrigger();
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->Pulse(true);
}

void PassiveSkillEnchantedFocus::RemoveBuff() {
    // The handle may still lead to an effect that no hero holds any more, so the holder is checked
    // before it is asked to remove it. The handle is cleared in either case.
    if (Effect* buff = currentBuff.Get(); buff && buff->Owner()) buff->Owner()->RemoveEffect(buff, false);
    currentBuff = {};
}

std::string PassiveSkillEnchantedFocus::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                               const HeroData*, const HeroScript*) {
    // The text shows the gain, not the multiplier. An Amount of 1.05 with MaxStacks 5 gives 0.05
    // per stack and 0.25 as the most the buff can add.
    const float perStack = ValueOf(parameters, "Amount") - 1;
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillEnchantedFocus", HeroSkill::FormatSkillValueAsPercentageForDisplay(perStack, true, 100),
        BonusName(ZVTool::GetValueOrDefault("BonusType", parameters, BonusType::None)),
        HeroSkill::FormatSkillValueAsPercentageForDisplay(perStack * ValueOf(parameters, "MaxStacks"), true, 10));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillEvadeChanceAndDamage

void PassiveSkillEvadeChanceAndDamage::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // A parameter that is absent gives a buff of 0, not an error.
    evadeChanceParams = StatBuffParams(BonusType::EvasionBase, GetParameter("EvadeChance", 0.0f));
    damageMultParams = StatBuffParams(BonusType::DamageBase, GetParameter("DamageMult", 0.0f));
    // One source object stands behind both buffs on all the heroes, unlike FirstContact, which
    // makes a new one for each hero.
    skillSource = std::make_shared<HeroSkillSource>(this);
}

// This only adds to buffEffects. TakeEffectOutOfForce is what empties the list, so it has to run
// before the buffs are laid again, or the earlier ones would remain beside the new.
void PassiveSkillEvadeChanceAndDamage::PutEffectInForce() {
    if (!CoreGameInstance) return;
    for (HeroScript* hero : CoreGameInstance->AllHeroes()) {
        buffEffects.Add(LayStandingBuff(hero, skillSource, damageMultParams, true));
        buffEffects.Add(LayStandingBuff(hero, skillSource, evadeChanceParams, true));
    }
}

// The evade chance is a fraction shown as a percentage, so 0.125 reads 12.5%. The damage is a flat
// addition to the base and is shown as the plain number.
std::string PassiveSkillEvadeChanceAndDamage::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                     const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillEvadeChanceAndDamage",
                                                 GreenPercent(ValueOf(parameters, "EvadeChance")),
                                                 GreenFlat(ValueOf(parameters, "DamageMult")));
}

std::string PassiveSkillEvadeChanceAndDamage::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    // These are the values of this one level, so the lines tell what the level brings and not the
    // total reached.
    const engine::Dictionary& parameters = info.GetLevelParameters(skillLevel);
    const std::string evade =
        LocalizationModel::GetFormattedString("SKILL_LVL_EVADE", GreenPercent(ValueOf(parameters, "EvadeChance")));
    const std::string damage =
        LocalizationModel::GetFormattedString("SKILL_LVL_DMG", GreenFlat(ValueOf(parameters, "DamageMult")));
    // Both lines are built before the level is looked at, so the switch only picks between them. A
    // new level needs a case here, or its text is empty and an error is logged.
    switch (skillLevel) {
        case 1: return evade + "\n" + damage;
        case 2: case 4: case 6: return evade;
        case 3: case 5: case 7: return damage;
        default:
            ZVDebug::LogError(ZVTool::Format(
                "Skill level {0} is not handled for passive skill PassiveSkillEvadeChanceAndDamage.", skillLevel));
            return {};
    }
}

// ---------------------------------------------------------------------------------------
// PassiveSkillFirstContact

void PassiveSkillFirstContact::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // The chance is rounded once, before it enters the dictionary, so each hero gets the same
    // rounded value. Without the parameter it is 0.01.
    evasionChanceParams = StatBuffParams(BonusType::EvasionBase, RoundToHundredths(GetParameter("EvadeChance", 0.01f)));
    // This length belongs to the push-back effect on the ball. The evasion buffs have no duration.
    pushbackEffectDuration = GetParameter("Duration", 1);
}

// Reads the amount back from the buff's own dictionary, so it gives the rounded value that the
// heroes receive and not the raw parameter.
float PassiveSkillFirstContact::EvasionAmount() const { return AmountOf(evasionChanceParams); }

void PassiveSkillFirstContact::PutEffectInForce() {
    // Clearing the list first lets a repeated call replace the buffs instead of doubling them. It
    // comes before the check for a game, so old buffs go even when there is none to lay new ones
    // in.
    buffEffects.RemoveAll();
    if (!CoreGameInstance) return;
    // The buffs are not tied to their source being killed, so it is buffEffects.RemoveAll that
    // ends them.
    for (HeroScript* hero : CoreGameInstance->AllHeroes())
        buffEffects.Add(LayStandingBuff(hero, std::make_shared<HeroSkillSource>(this), evasionChanceParams, false));
}

// Whether the skill is on or not, the first ball of the shot, whoever's it is, may push back.
void PassiveSkillFirstContact::OnBallsReady() {
    // The list is checked for being empty because front() on an empty list is undefined.
    if (!CoreGameInstance || CoreGameInstance->State().AllBalls.Live().empty()) return;
    // No chance is rolled here. The skill's whole parameter set goes along with the effect,
    // "ActivateChance" included, and the effect stays out of the UI.
    Effect::CreateEffect(BallEffectClassName, EffectRequest{.target = CoreGameInstance->State().AllBalls.Live().front(),
                                                            .source = std::make_shared<HeroSkillSource>(this),
                                                            .duration = pushbackEffectDuration,
                                                            .showInUI = false,
                                                            .parameters = CopyOf(Parameters)});
}

namespace {

// Gives the number alone, without a percent sign: 0.25 becomes 25. Any sign has to come from the
// localized text around it.
std::string GreenTimes100(const engine::Dictionary& parameters, std::string_view key) {
    return Green(ZVTool::Format("{0}", ValueOf(parameters, key) * 100));
}

}  // namespace

std::string PassiveSkillFirstContact::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                             const HeroData*, const HeroScript*) {
    // Only "EvadeChance" decides whether there is a text at all. A missing "ActivateChance" is
    // shown as 0.
    if (!parameters.Find("EvadeChance")) return {};
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillFirstContact",
                                                 GreenTimes100(parameters, "ActivateChance"),
                                                 GreenTimes100(parameters, "EvadeChance"));
}

std::string PassiveSkillFirstContact::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    const engine::Dictionary& parameters = info.GetLevelParameters(skillLevel);
    const std::string evade = LocalizationModel::GetFormattedString("SKILL_LVL_EVADE_EACH_HERO",
                                                                    GreenTimes100(parameters, "EvadeChance"));
    const std::string pushBack = LocalizationModel::GetFormattedString("SKILL_LVL_PUSH_BACK_CHANCE",
                                                                       GreenTimes100(parameters, "ActivateChance"));
    // Unlike EvadeChanceAndDamage, this skill has a level 8, and a level without a case gives an
    // empty text with no error logged.
    switch (skillLevel) {
        case 1: return evade + "\n" + pushBack;
        case 2: case 4: case 6: case 8: return pushBack;
        case 3: case 5: case 7: return evade;
        default: return {};
    }
}

// ---------------------------------------------------------------------------------------
// PassiveSkillIceShards

void PassiveSkillIceShards::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    buffParams = StatBuffParams(bonusType, amount);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    // Comes last, when the buff parameters and the badge are ready for use.
    ApplyPassiveEffect();
}

// Only a kill of the owner's own assassination skill counts; each kill lays one more buff.
void PassiveSkillIceShards::OnEnemyDestroyed(EnemyScript*, const SourcePtr& source) {
    // The cast gives null for a missing source and for one of another kind, such as a ball, so
    // those kills end at the next check.
    const auto* skillSource = dynamic_cast<const HeroSkillSource*>(source.get());
    if (!IsPassiveActive() || !skillSource || !Owner || skillSource->HeroScript != Owner) return;
    // The source holds its skill by handle, which can be empty by now, hence the check before the
    // id is compared.
    const ::HeroSkill* skill = skillSource->HeroSkill.Get();
    if (!skill || skill->SkillID != AssassinateSkillId) return;
    // A new effect is created for each kill instead of reapplying the last one, so two kills leave
    // two buffs, each running down its own duration. The list lets BuffCount count those still
    // live.
    createdEffects.Add(Effect::CreateEffect(BuffEffectScript::ClassName, EffectRequest{.target = Owner,
                                                                                       .source = Source,
                                                                                       .duration = duration,
                                                                                       .parameters = CopyOf(buffParams)}));
    PlayBasicTrigger();
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->SetSkillAsActive(true);
}

std::string PassiveSkillIceShards::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                          const HeroScript*) {
    // Amount goes into the text as stored, without the factor of 100 that ManaOverflow applies to
    // its own.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillIceShards", Shown(ValueOf(parameters, "Amount")),
        HeroSkill::FormatSkillValueForDisplay(BonusName(ZVTool::GetValueOrDefault("BonusType", parameters, BonusType::None)), true),
        Shown(ValueOf(parameters, "Duration")));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillManaOverflow

void PassiveSkillManaOverflow::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // Without a bonus type the skill heals instead, and the heal amount is put into buffParams
    // only when the effect is made.
    if (bonusType != BonusType::None) buffParams = StatBuffParams(bonusType, amount);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    ::Player* team = CoreGameInstance ? CoreGameInstance->State().Player.Get() : nullptr;
    // Without a team there is nothing to listen to, so the skill gets no charge events.
    if (!team) return;
    // OnChargeChanged takes the number as the team's charge, not as the amount gained or spent.
    // The handlers capture the bare pointer, so the subscriptions must end before the skill does.
    // The charge held at this moment is not looked at, so the first effect waits for a change.
    chargeSubscriptions_.push_back(team->PlayerGainedChargeDelegate.Subscribe([this](int c) { OnChargeChanged(c); }));
    chargeSubscriptions_.push_back(team->PlayerSpentChargeDelegate.Subscribe([this](int c) { OnChargeChanged(c); }));
}

void PassiveSkillManaOverflow::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    // Dropping the subscriptions ends the charge handlers, which the base class knows nothing of.
    chargeSubscriptions_.clear();
}

void PassiveSkillManaOverflow::OnHeroResurrected(HeroScript* hero) {
    PassiveSkill::OnHeroResurrected(hero);
    const ::Player* team = CoreGameInstance ? CoreGameInstance->State().Player.Get() : nullptr;
    // The effect is tied to its source being killed, so it may have gone with the owner. Running
    // the charge check again restores it at once if the threshold is still met, without waiting
    // for the charge to change.
    if (hero == Owner && team) OnChargeChanged(team->CurrentCharge());
}

// A permanent overflow keeps its effect once made; a temporary one holds it only while the
// charge stays at the threshold and the skill is on.
void PassiveSkillManaOverflow::OnChargeChanged(int charge) {
    Effect* held = createdEffect.Get();
    // An effect that no hero holds counts as none, so a new one can be made. It also means that
    // held has an owner wherever it is used below.
    if (held && !held->Owner()) held = nullptr;
    // The threshold itself counts. With activationCount 5 and a temporary effect, a rise from 4 to
    // 5 lays it, 6 changes nothing, and a drop to 4 takes it off.
    if (IsPassiveActive() && charge >= activationCount) {
        // One effect at a time: further charge above the threshold neither stacks it nor plays the
        // trigger again.
        if (held || !Owner) return;
        PlayBasicTrigger();
        if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->SetSkillAsActive(true);
        if (bonusType != BonusType::None) {
            createdEffect = LayStandingBuff(Owner, Source, buffParams, true);
            return;
        }
        // The heal is worked out from the owner at the moment of activation, so an effect already
        // running keeps its amount, and the next activation computes it afresh.
        buffParams.Set("HealAmount", HeroSkill::GetSkillHealAmount(baseHealMult, healMult, growthRate, nullptr, Owner));
        createdEffect = Effect::CreateEffect(HealEffectClassName, EffectRequest{.target = Owner,
                                                                                .source = Source,
                                                                                .removeOnSourceKilled = true,
                                                                                .parameters = CopyOf(buffParams)});
        return;
    }
    // Reached when the charge is below the threshold or the skill is off.
    if (isPermanent || !held) return;
    held->Owner()->RemoveEffect(held, true);
    createdEffect = {};
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->SetSkillAsActive(false);
}

std::string PassiveSkillManaOverflow::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                             const HeroData* heroData, const HeroScript* heroScript) {
    const BonusType type = ZVTool::GetValueOrDefault("BonusType", parameters, BonusType::None);
    const bool permanent = ZVTool::GetValueOrDefault("IsPermanent", parameters, false);
    // A stat bonus is a fraction shown in percent, so 0.15 reads as 15 and a percent sign. A heal
    // depends on the hero, which is why the hero's data and script are passed on, and its growth
    // rate falls back on the server's value.
    const std::string amountText =
        type != BonusType::None
            ? Shown(ValueOf(parameters, "Amount") * 100) + "%"
            : HeroSkill::GetFormattedSkillHealAmount(
                  ValueOf(parameters, "BaseHealMult"), ValueOf(parameters, "HealMult"),
                  ValueOf(parameters, "GrowthRate", ServerVarsModel::SkillGrowthRate), heroData, heroScript, false);
    const std::string name = type != BonusType::None
                                 ? BonusName(type)
                                 : LocalizationModel::GetLocalizedString("PassiveSkillManaOverflow_HealthRegenBuff");
    // Without "IsPermanent" the temporary text is used.
    return LocalizationModel::GetFormattedString(
        permanent ? "SKILL_DESC_PassiveSkillManaOverflow_Permanent" : "SKILL_DESC_PassiveSkillManaOverflow_Temporary",
        Shown(ValueOf(parameters, "ActivationCount")), amountText, HeroSkill::FormatSkillValueForDisplay(name, true));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillLuckyQuiver

void PassiveSkillLuckyQuiver::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // Only the first active skill is served, and it is picked once, here. A hero without one
    // leaves the handle empty, and kills then have no effect on any cooldown.
    if (Owner && Owner->HasActiveSkills()) heroActiveSkill = Owner->ActiveSkills().front();
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    ApplyPassiveEffect();
}

void PassiveSkillLuckyQuiver::OnEnemyKilled(EnemyScript* enemy, const SourcePtr& source) {
    ActiveSkill* skill = heroActiveSkill.Get();
    // The roll stands last, so a random number is drawn only for a kill that qualifies, and
    // reordering the tests would shift the gameplay random sequence. The test for 0 is needed
    // because a roll of exactly 0 would pass the comparison. A chance of 0.25 succeeds on rolls up
    // to and including 0.25. Who made the kill is not asked.
    if (IsPassiveActive() && enemy && enemy->AttachedEffects().HasDebuffs() && activationChance != 0 && skill &&
        engine::Engine::Current().gameplayRandom().Value() <= activationChance) {
        skill->ReduceCooldown(1, std::string(HourglassIcon), false);
        if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->Pulse(true);
    }
    // Runs for every kill, whether or not the cooldown was shortened.
    HeroSkill::OnEnemyKilled(enemy, source);
}

std::string PassiveSkillLuckyQuiver::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                            const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillLuckyQuiver",
                                                 Shown(ValueOf(parameters, "ActivationChance") * 100));
}

// The strings repeat the class names but are not derived from them, so renaming a class leaves its
// registered name unchanged. A new skill class in this group needs a line of its own.
void RegisterHeroBuffSkillClasses() {
    RegisterSkill<PassiveSkillEnchantedFocus>("PassiveSkillEnchantedFocus");
    RegisterSkill<PassiveSkillEvadeChanceAndDamage>("PassiveSkillEvadeChanceAndDamage");
    RegisterSkill<PassiveSkillFirstContact>("PassiveSkillFirstContact");
    RegisterSkill<PassiveSkillIceShards>("PassiveSkillIceShards");
    RegisterSkill<PassiveSkillManaOverflow>("PassiveSkillManaOverflow");
    RegisterSkill<PassiveSkillLuckyQuiver>("PassiveSkillLuckyQuiver");
}
