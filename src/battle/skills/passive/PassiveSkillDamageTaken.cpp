/*
 * Turns damage events on heroes into skill effects through subscriptions to the heroes' damage
 * delegates. Thick fur listens before the damage is dealt and may rewrite the hit, while the other
 * three skills react to the amount a finished hit reports. Start-up code gathers the heroes and
 * subscribes, and UnregisterHandlers empties the members that hold the subscriptions. The
 * callbacks capture the raw skill pointer, so those subscriptions must not outlive the skill. The
 * static description methods read level parameters only and need no running battle.
 */
#include "src/battle/skills/passive/PassiveSkillDamageTaken.h"

#include <algorithm>

#include "src/app/LocalizationModel.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/HeroHpScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/HeroSkillBaseInfo.h"

using namespace PassiveSkillKit;

namespace {

// A missing key reads as 0, so a description still formats when its level lacks the parameter.
float ValueOf(const engine::Dictionary& parameters, std::string_view key) {
    return ZVTool::GetValueOrDefault(key, parameters, 0.0f);
}

/// The neighbours of `owner` (the owner among them) as handles.
std::vector<engine::Handle<HeroScript>> NeighboursOf(HeroScript* owner) {
    std::vector<engine::Handle<HeroScript>> heroes;
    if (!owner) return heroes;
    // Targeting hands back the general target interface; whatever is not a hero is dropped by the
    // cast, so callers can subscribe to each handle without a further type check.
    for (ITarget* target : Targeting::GetAdjacentHeroes(owner, true, nullptr))
        if (auto* hero = dynamic_cast<HeroScript*>(target)) heroes.emplace_back(hero);
    return heroes;
}

}  // namespace

void RegisterDamageTakenSkillClasses() {
    RegisterSkill<PassiveSkillThorn>("PassiveSkillThorn");
    RegisterSkill<PassiveSkillThickFur>("PassiveSkillThickFur");
    RegisterSkill<PassiveSkillQueenOfPain>("PassiveSkillQueenOfPain");
    RegisterSkill<PassiveSkillVengefulSpirit>("PassiveSkillVengefulSpirit");
}

// ---------------------------------------------------------------------------------------
// PassiveSkillThorn

void PassiveSkillThorn::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    const int level = heroSkillData.Level();
    // One shared source stands behind the standing buffs and the returned damage, so it has to
    // exist before PutEffectInForce or OnOwnerDamaged runs.
    skillSource = std::make_shared<HeroSkillSource>(this);
    // A level's own parameter wins over the table; the table value is only the fallback.
    damageReflectPercentage = GetParameter(PassiveSkillThornTags::DamageReflect,
                                           SkillUtils::GetValues(level, ThornDefaultValues::ReflectionAmount));
    // A reduction of 0.06 becomes a multiplier of 0.94. The clamp holds odd data in range: 1.2
    // gives 0 rather than a negative multiplier, and -0.1 gives 1 rather than extra damage.
    damageReductionPercentage = GetParameter(PassiveSkillThornTags::DamageMultReduction,
                                             SkillUtils::GetValues(level, ThornDefaultValues::ReductionAmount));
    // The reduction is a damage-taken multiplier, the stat a hero's damage is scaled by.
    effectParams = StatBuffParams(BonusType::DamageTakenMult, std::clamp(1 - damageReductionPercentage, 0.0f, 1.0f));
    // The hit-point bonus comes from the table alone, with no parameter to override it. A value of
    // 0.1 is laid as a multiplier of 1.1; 0 leaves hpEffectParams empty, which PutEffectInForce
    // takes as nothing to lay.
    const float hpBuff = SkillUtils::GetValues(level, ThornDefaultValues::HPBuff);
    if (hpBuff > 0) hpEffectParams = StatBuffParams(BonusType::HPMult, 1 + hpBuff);
    if (Owner)
        damaged_ = Owner->HeroDamagedDelegate.Subscribe(
            [this](HeroScript*, float, float finalDamage, const SourcePtr& source) { OnOwnerDamaged(finalDamage, source); });
}

void PassiveSkillThorn::OnGameStart() {
    HeroSkill::OnGameStart();
    ApplyPassiveEffect();
}

void PassiveSkillThorn::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    // Assigning an empty subscription lets go of the one taken in Init, so later hits on the owner
    // no longer reach OnOwnerDamaged.
    damaged_ = {};
}

void PassiveSkillThorn::PutEffectInForce() {
    if (!CoreGameInstance) return;
    // Clearing first makes a repeated call replace the buffs instead of stacking a second set of
    // multipliers on the same heroes.
    effects.RemoveAll();
    for (HeroScript* hero : CoreGameInstance->AllHeroes())
        effects.Add(LayStanding(BuffEffectScript::ClassName, hero, skillSource, effectParams, {.removeOnSourceKilled = true, .showInUI = false}));
    // This buff goes on the owner alone and comes on top of the damage buff laid in the loop
    // above.
    if (!hpEffectParams.Empty())
        effects.Add(LayStanding(BuffEffectScript::ClassName, Owner, skillSource, hpEffectParams, {.removeOnSourceKilled = true, .showInUI = false}));
}

// Returns damage whatever the owner's state: a stunned hero's thorns still prick.
void PassiveSkillThorn::OnOwnerDamaged(float finalDamage, const SourcePtr& source) {
    if (!source || finalDamage <= 0) return;
    // Only hits from enemies or their abilities are answered; damage with another kind of source,
    // or with none, returns nothing.
    if (source->SourceType() != SourceType::Enemy && source->SourceType() != SourceType::EnemyAbility) return;
    EnemyScript* enemy = EnemyBehindSource(source.get());
    // The attacker may be unknown or already dead by the time the owner's damage is reported, and
    // then there is nobody to prick.
    if (!enemy || enemy->IsDead) return;
    // Position and size are read before the return hit, because that hit can kill the enemy, and
    // the burst below still needs them.
    const engine::Vec3 centre = enemy->EnemyViewCenter();
    const float width = float(enemy->Width()), height = float(enemy->Height());
    // The share is taken from the final damage of the hit: with a share of 0.3, a hit of 50 sends
    // 15 back.
    enemy->Damage(DamageRequest{.amount = damageReflectPercentage * finalDamage, .source = skillSource});
    // The activation show needs a view, but the damage above and the burst below happen without
    // one.
    if (view && Owner) {
        view->Activate(Owner->Position());
        Owner->DoSkillActivateAnimation();
    }
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, std::string(DamageReturnTemplate), centre, 2, {},
                                                     width, height);
}

std::string PassiveSkillThorn::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                                      const HeroData*, const HeroScript*) {
    const float reflect = ZVTool::GetValueOrDefault(PassiveSkillThornTags::DamageReflect, parameters,
                                                    SkillUtils::GetValues(skillLevel, ThornDefaultValues::ReflectionAmount));
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillThorn",
                                                 HeroSkill::FormatSkillValueAsPercentageForDisplay(reflect, true, 10), 0);
}

std::string PassiveSkillThorn::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    // The check comes before GetLevelParameters, so a level outside the range is never looked up.
    if (skillLevel < 1 || skillLevel > 10) {
        ZVDebug::Log("Localization Error, no description for given skillLevel.");
        return {};
    }
    const engine::Dictionary& parameters = info.GetLevelParameters(skillLevel);
    // Builds one line for a value. The fallback is GetDifferenceVal, not the GetValues used by the
    // cumulative text, so this line speaks of the level's change. A value of 0.05 prints as 5%,
    // and 0.075 as 7.5%.
    const auto line = [&parameters, skillLevel](std::string_view id, std::string_view key, std::span<const float> table) {
        const float value = ZVTool::GetValueOrDefault(key, parameters, SkillUtils::GetDifferenceVal(skillLevel, table));
        return LocalizationModel::GetFormattedString(id, Green(ZVTool::FormatNumber(value * 100, "0.##") + "%"));
    };
    const std::string reduction = line("SKILL_LVL_DMG_REDUCED", PassiveSkillThornTags::DamageMultReduction,
                                       ThornDefaultValues::ReductionAmount);
    const std::string reflection = line("SKILL_LVL_DMG_RETURNED", PassiveSkillThornTags::DamageReflect,
                                        ThornDefaultValues::ReflectionAmount);
    // The reduction cases match the steps in its table: the third entry rises from 0.05 to 0.06,
    // the fifth to 0.07 and the eighth to 0.09. Changing the table means revisiting these cases.
    switch (skillLevel) {
        case 1: return reduction + "\n" + reflection;
        case 3: case 5: case 8: return reduction;
        case 6:
            return LocalizationModel::GetFormattedString(
                "SKILL_LVL_HP_HEALING",
                Green(HeroSkill::FormatSkillValueForDisplay(
                    SkillUtils::GetDifferenceVal(skillLevel, ThornDefaultValues::HPBuff) * 100, false)));
        default: return reflection;
    }
}

// ---------------------------------------------------------------------------------------
// PassiveSkillThickFur

void PassiveSkillThickFur::OnGameStart() {
    HeroSkill::OnGameStart();
    adjacentHeroes = NeighboursOf(Owner);
    // The old subscriptions go before new ones are taken; otherwise a second start would convert
    // each hit twice.
    preDamage_.clear();
    for (const engine::Handle<HeroScript>& handle : adjacentHeroes)
        preDamage_.push_back(handle->HeroPreDamageDelegate.Subscribe(
            [this](HeroScript* hero, TargetHitInfo& hitInfo, const SourcePtr& source) { OnPreDamage(hero, hitInfo, source); }));
    ApplyPassiveEffect();
}

void PassiveSkillThickFur::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    preDamage_.clear();
}

bool PassiveSkillThickFur::Converts() const {
    return Owner && !Owner->IsDead() && !Owner->IsSilenced() && !Owner->StatusEffects().HasEffect(EffectType::Stun);
}

// The floor of 1 also guards the division in OnPreDamage: a duration of 0 puts the whole converted
// share into a single tick.
int PassiveSkillThickFur::PainTurns() const { return std::max(1, duration); }

void PassiveSkillThickFur::PutEffectInForce() {
    // Handles are resolved again here, since a neighbour or its health bar may be gone when the
    // effect is put in force.
    for (const engine::Handle<HeroScript>& handle : adjacentHeroes)
        if (HeroScript* hero = handle.Get())
            if (HeroHpScript* bar = hero->heroHpScript.Get()) bar->ToggleThickFurHealthBarBorder(true);
}

// The skill keeps its own rule here: sleep does not stop the fur, a stun or a silence does.
void PassiveSkillThickFur::OnPreDamage(HeroScript* hero, TargetHitInfo& hitInfo, const SourcePtr& source) {
    if (!hero || !Converts() || hitInfo.DamageDealt() <= 0) return;
    // Damage over time passes through whole. Converting it would turn each tick into further pain
    // and stretch the same damage out again.
    if (const auto* effectSource = dynamic_cast<const EffectSource*>(source.get()))
        if (dynamic_cast<const DamageOverTimeEffect*>(effectSource->Effect.Get())) return;
    const float damage = hitInfo.DamageDealt();
    // The hit shrinks by exactly what the pain will carry. With damage 100, a reduction of 0.3 and
    // 3 turns, the hit becomes 70 and each tick is 10, so the total stays 100.
    hitInfo.SetDamageDealt(damage * (1 - damageReductionMult));
    const float tick = damage * damageReductionMult / float(PainTurns());
    // A hero already in pain gets the new tick added to that effect and its duration renewed. The
    // return keeps a second pain effect from being laid beside it.
    for (Effect* effect : hero->AttachedEffects().GetAllEffects())
        if (auto* pain = dynamic_cast<HeroPainEffect*>(effect)) {
            pain->AddDamageTickAndRefreshDuration(tick);
            return;
        }
    auto parameters = std::make_shared<engine::Dictionary>();
    // The stored damage is the amount for one tick, not the whole converted share.
    parameters->Set("Damage", tick);
    hero->StatusEffects().AddStatusEffect(Source, PainTurns(), EffectType::Pain, {.refreshEffect = false, .disableCooldownOnFirstTurn = true}, parameters);
}

std::string PassiveSkillThickFur::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                         const HeroScript*) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillThickFur",
        HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "DamageReductionMult") * 100, true),
        HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "Duration"), true));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillQueenOfPain

void PassiveSkillQueenOfPain::OnGameStart() {
    HeroSkill::OnGameStart();
    // Emptied before subscribing again, so one hit cannot send two heals after a repeated start.
    damaged_.clear();
    if (CoreGameInstance)
        for (HeroScript* hero : CoreGameInstance->AllHeroes())
            if (hero != Owner)
                damaged_.push_back(hero->HeroDamagedDelegate.Subscribe(
                    [this](HeroScript* hit, float, float finalDamage, const SourcePtr&) { OnOtherDamaged(hit, finalDamage); }));
    ApplyPassiveEffect();
}

void PassiveSkillQueenOfPain::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    damaged_.clear();
}

void PassiveSkillQueenOfPain::OnOtherDamaged(HeroScript* hero, float finalDamage) {
    if (!IsPassiveActive() || !hero || !Owner || finalDamage <= 0) return;
    // The amount is fixed at the moment of the hit and carried by the flight: with a multiplier of
    // 0.2, 50 damage heals 10 on arrival.
    const float amount = healMult * finalDamage;
    // The trail lands later, when the skill may no longer exist; the handle then resolves to null
    // and no heal is given.
    const engine::Handle<PassiveSkillQueenOfPain> self(this);
    SkillUtils::FireAtHeroes({.battle = CoreGameInstance,
                              .start = hero->Position(),
                              .end = Owner->Position(),
                              .endAction = [self, amount] {
                                  if (PassiveSkillQueenOfPain* skill = self.Get()) skill->HealOwner(amount);
                              },
                              .projectilePs = std::string(HealTrailTemplate),
                              .duration = HEAL_TRAVEL_ANIMATION_DURATION});
}

void PassiveSkillQueenOfPain::HealOwner(float amount) {
    // The owner is checked again because it can die while the trail is in the air; a late heal
    // must not reach a dead hero.
    if (!Owner || Owner->IsDead()) return;
    Owner->Heal(amount, Source);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, std::string(HealImpactTemplate), Owner->Position());
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillHealImpact);
}

std::string PassiveSkillQueenOfPain::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                            const HeroScript*) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillQueenOfPain", HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "HealMult") * 100, true));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillVengefulSpirit

void PassiveSkillVengefulSpirit::OnGameStart() {
    HeroSkill::OnGameStart();
    ApplyPassiveEffect();
    // Each neighbour gets its own subscription, and the owner is in this list too, so its own low
    // health counts as well.
    adjacentHeroes = NeighboursOf(Owner);
    damaged_.clear();
    for (const engine::Handle<HeroScript>& handle : adjacentHeroes)
        damaged_.push_back(handle->HeroDamagedDelegate.Subscribe(
            [this](HeroScript* hero, float, float dealt, const SourcePtr&) { OnNeighbourDamaged(hero, dealt); }));
}

void PassiveSkillVengefulSpirit::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    damaged_.clear();
}

// Only a hero that was already low before the hit counts: its HP then were current + dealt.
void PassiveSkillVengefulSpirit::OnNeighbourDamaged(HeroScript* hero, float damageDealt) {
    // A hero killed by the hit gets no shorter cooldowns.
    if (!IsPassiveActive() || !hero || hero->IsDead()) return;
    // With a threshold of 0.3 and 100 maximum HP the limit is 30. A hero left at 20 after losing 5
    // had 25 and qualifies; one left at 20 after losing 15 had 35 and does not. Exactly 30
    // qualifies.
    if (healthThreshold * hero->MaxHP() < hero->CurrentHP() + damageDealt) return;
    // The cooldowns shortened are those of the hero that was hit, not the skill owner's, unless
    // the two are the same.
    for (ActiveSkill* skill : hero->ActiveSkills()) skill->ReduceCooldown(cooldownReduction, VENGEFUL_SPIRIT_HOURGLASS, false);
    PlayBasicTrigger();
}

std::string PassiveSkillVengefulSpirit::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                               const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillVengefulSpirit",
        HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "HealthThreshold") * 100, true) + "%",
        HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "CooldownReduction"), true));
}
