/*
 * Carries out three passives that react to battle events: one lays team-wide HP buffs and diverts
 * part of other heroes' hits to its owner, one turns damage taken into shorter cooldowns, one may
 * curse enemies as they spawn. Init prepares the effect parameters and, where needed, the
 * listeners; OnGameStart then hands over to the base class through ApplyPassiveEffect. Listeners
 * and delayed actions hold a Handle to the passive and test it when they run, since they can fire
 * after it is gone. The static description functions work from a parameter dictionary alone, so
 * they need no live skill.
 */
#include "src/battle/skills/passive/PassiveSkillDamageSharing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/effects/ShieldEffects.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "src/battle/skills/passive/PassiveSkillStacks.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroSkillBaseInfo.h"

using namespace PassiveSkillKit;

namespace {

// A parameter missing from the data reads as 0 in the descriptions, whatever default the passive
// itself uses in battle.
float ValueOf(const engine::Dictionary& parameters, std::string_view key, float defaultValue = 0) {
    return ZVTool::GetValueOrDefault(key, parameters, defaultValue);
}

std::string Shown(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }

/// A chance this small never comes up.
constexpr float kZeroChance = 8 * std::numeric_limits<float>::denorm_min();

}  // namespace

// ---------------------------------------------------------------------------------------
// PassiveSkillAbsorbDamage

void PassiveSkillAbsorbDamage::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    absorbDamageMult = GetParameter("DamageMultAbsorbed", 0.2f);
    if (absorbDamageMult < 0 || absorbDamageMult > 1) {
        // A share outside 0..1 would heal the hit hero or make it take more than the hit.
        ZVDebug::LogError("PassiveSkillAbsorbDamage: DamageMultAbsorbed outside 0..1, kept within it");
        absorbDamageMult = std::clamp(absorbDamageMult, 0.0f, 1.0f);
    }
    teamHPMult = GetParameter("HPMult", 1.1f);
    ownerEffectParams = StatBuffParams(BonusType::AbsorbDamageMult, absorbDamageMult);
    teamHPParams = StatBuffParams(BonusType::HPMult, teamHPMult);
    LayMarker();
}

// Runs from Init and again each time the passive comes into force; the attachment test keeps a
// second marker from being laid while the first is still on the owner.
void PassiveSkillAbsorbDamage::LayMarker() {
    if (IsAttached(marker.Get()) || !Owner) return;
    marker = engine::Handle<Effect>(LayStanding(AbsorbDamageEffect::ClassName, Owner, std::make_shared<HeroSkillSource>(this),
                                                ownerEffectParams, {.showInUI = false}));
}

void PassiveSkillAbsorbDamage::OnGameStart() { ApplyPassiveEffect(); }

// Nothing here drops the listeners of an earlier run, so TakeEffectOutOfForce has to come between
// two calls; otherwise one hit would be shared twice by the same passive.
void PassiveSkillAbsorbDamage::PutEffectInForce() {
    // A death took the marker off with the owner's other effects.
    LayMarker();
    if (!CoreGameInstance) return;
    const engine::Handle<PassiveSkillAbsorbDamage> self(this);
    for (HeroScript* hero : CoreGameInstance->AllHeroes()) {
        // The maximum is read on both sides of laying the buff, so the heal equals what the buff
        // really added. With a factor of 1.1 a hero of 1000 maximum HP rises to 1100 and is healed
        // by 100; a buff that adds nothing heals nothing.
        const float before = hero->MaxHP();
        const auto source = std::make_shared<HeroSkillSource>(this);
        hpBoostEffects.Add(LayStanding(BuffEffectScript::ClassName, hero, source, teamHPParams, {.showInUI = false}));
        if (const float rise = hero->MaxHP() - before; rise > 0) hero->Heal(rise, source);
        // The owner gets the HP buff like the others but no listener, because it cannot take over
        // a share of its own hits.
        if (hero == Owner) continue;
        shareSubscriptions_.push_back(hero->HeroPreDamageDelegate.Subscribe(
            [self](HeroScript* hit, TargetHitInfo& info, const SourcePtr& from) {
                if (self) self->ShareDamage(hit, info, from);
            }));
    }
}

// Ends the sharing of new hits and takes the HP buffs back. The marker stays on the owner, and a
// share already in flight still lands, because its end action does not ask whether the passive is
// in force.
void PassiveSkillAbsorbDamage::TakeEffectOutOfForce() {
    shareSubscriptions_.clear();
    hpBoostEffects.RemoveAll();
}

void PassiveSkillAbsorbDamage::ShareDamage(HeroScript* hero, TargetHitInfo& hit, const SourcePtr& source) {
    // Damage one hero passes to another is never passed on again.
    if (!hero || !Owner || dynamic_cast<const HeroSource*>(source.get())) return;
    // Worked out from the damage as it stands now, so two such passives at 0.2 take their shares
    // in turn: of a 100 hit on a third hero the first takes 20, the second 16, and 64 is left.
    const float share = hit.DamageDealt() * absorbDamageMult;
    if (share <= 0) return;
    // The listener runs before the damage is applied and holds the hit by reference, so lowering
    // it here is what spares the hit hero.
    hit.SetDamageDealt(hit.DamageDealt() - share);
    const engine::Handle<PassiveSkillAbsorbDamage> self(this);
    const engine::Handle<HeroScript> from(hero);
    SkillUtils::Fire({.battle = CoreGameInstance,
                      .start = hero->Position(),
                      .end = Owner->Position(),
                      .projectilePs = HeroSkillView::ProjectilePs,
                      .firePs = FirePs,
                      .duration = ShareFlightSeconds,
                      .useWait = true,
                      .endAction =
                          [self, from, share] {
                              // The hit was already lowered at launch, so if the passive or its
                              // owner is gone by now the share simply disappears. The HeroSource
                              // given below is what ShareDamage recognises to avoid passing the
                              // share on again.
                              if (!self || !self->Owner) return;
                              self->Owner->Damage(DamageRequest{.amount = share,
                                                                .source = std::make_shared<HeroSource>(from.Get()),
                                                                .playSound = false,
                                                                .playHitAnimation = true});
                          },
                      .shakeAmount = ShareShake});
}

namespace {

/// A percentage taken to `decimals` decimals (halves to even), green.
std::string GreenPercent(float fraction, float offset, int decimals) {
    const float scale = decimals == 0 ? 1.0f : std::pow(10.0f, float(decimals));
    // The offset comes off before rounding: a fraction of 1.25 with offset 100 and no decimals
    // gives 25.
    const float value = std::nearbyint((fraction * 100 - offset) * scale) / scale;
    return Green(HeroSkill::FormatSkillValueForDisplay(value, false));
}

// Levels whose own parameters are described by "HPMult"; GetLevelDesc describes every other level
// by the damage share.
constexpr int kHPLevels[] = {1, 4, 7};

}  // namespace

std::string PassiveSkillAbsorbDamage::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                             const HeroScript*) {
    // The cumulative factor is a factor at every level: the rise is what it adds above 1.
    return LocalizationModel::GetFormattedString(std::string("SKILL_DESC_").append(Id),
                                                 GreenPercent(ValueOf(parameters, "DamageMultAbsorbed"), 0, 0),
                                                 GreenPercent(ValueOf(parameters, "HPMult"), 100, 0));
}

// Reads the level's own parameters, not the cumulative ones. At level 1 "HPMult" is a whole
// factor, so 100 is taken off and 1.1 shows as 10; at levels 4 and 7 it is read as an addition, so
// 0.05 shows as 5.
std::string PassiveSkillAbsorbDamage::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    const engine::Dictionary& own = info.GetLevelParameters(skillLevel);
    if (std::find(std::begin(kHPLevels), std::end(kHPLevels), skillLevel) != std::end(kHPLevels))
        return LocalizationModel::GetFormattedString(
            "SKILL_LVL_HP_REGEN", GreenPercent(ValueOf(own, "HPMult"), skillLevel == 1 ? 100.0f : 0.0f, 1));
    return LocalizationModel::GetFormattedString("SKILL_LVL_SHARED_HEALTH",
                                                 GreenPercent(ValueOf(own, "DamageMultAbsorbed"), 0, 1));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillBlindRage

void PassiveSkillBlindRage::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    if (!owner) return;
    const engine::Handle<PassiveSkillBlindRage> self(this);
    damaged_ = owner->HeroDamagedDelegate.Subscribe([self](HeroScript* hero, float, float dealt, const SourcePtr&) {
        if (self) self->DamageDealt(hero, dealt);
    });
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
}

void PassiveSkillBlindRage::OnGameStart() {
    ApplyPassiveEffect();
    triggeredThisTurn = false;
}

// The remainder of a step left over from the last turn is dropped along with the once-a-turn lock.
void PassiveSkillBlindRage::OnTurnStartPlayer() {
    triggeredThisTurn = false;
    accumulatedDamage = 0;
}

void PassiveSkillBlindRage::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    damaged_.Reset();
}

// Damage taken while the passive is not active is not counted at all, neither now nor later.
void PassiveSkillBlindRage::DamageDealt(HeroScript* hero, float dealt) {
    if (!IsPassiveActive() || !hero) return;
    // Taken from the current maximum HP at each hit, so a change of maximum HP moves the threshold
    // within a turn.
    const float step = healthThreshold * hero->MaxHP();
    if (step <= 0) return;  // no threshold in the data: nothing to count
    accumulatedDamage += dealt;
    // Whole steps are used up and the rest is kept for the next hit. With a step of 100, a count
    // of 250 gives 2 steps and leaves 50. This goes on after the turn's trigger too, so steps
    // crossed then are spent without effect.
    const float steps = std::floor(accumulatedDamage / step);
    accumulatedDamage = std::fmod(accumulatedDamage, step);
    const int reduction = cooldownReduction * int(steps);
    // Caps the cut at one turn, however many steps a single hit crosses.
    coolDownFactor = std::min(reduction, 1);
    if (reduction >= 1) Trigger();
}

void PassiveSkillBlindRage::Trigger() {
    if (triggeredThisTurn || !Owner) return;
    for (ActiveSkill* skill : Owner->ActiveSkills()) skill->ReduceCooldown(coolDownFactor, CooldownIcon);
    PlayBasicTrigger();
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->Pulse(true);
    coolDownFactor = 0;
    // Set even when the owner has no active skills, so the trigger effects also play at most once
    // a turn.
    triggeredThisTurn = true;
}

std::string PassiveSkillBlindRage::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                          const HeroScript*) {
    return LocalizationModel::GetFormattedString(std::string("SKILL_DESC_").append(Id),
                                                 Shown(ValueOf(parameters, "HealthThreshold") * 100),
                                                 Shown(ValueOf(parameters, "CooldownReduction")));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillBadLuck

void PassiveSkillBadLuck::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // The parameter is the part of the damage taken away and the buff needs the part that remains:
    // 0.3 becomes 0.7. Rounding drops the float error of the subtraction.
    buffParams = StatBuffParams(BonusType::DamageMult, RoundToHundredths(1 - damageReductionMult));
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
}

float PassiveSkillBadLuck::DebuffAmount() const { return AmountOf(buffParams); }

void PassiveSkillBadLuck::OnGameStart() { ApplyPassiveEffect(); }

void PassiveSkillBadLuck::OnEnemySpawned(EnemyScript* enemy) {
    // Ignored enemies leave before the random draws, so they do not use up numbers of the gameplay
    // random stream.
    if (!IsPassiveActive() || !enemy) return;
    for (std::string_view tag : ignoredTags)
        if (enemy->Tags().contains(tag)) return;
    auto& random = engine::Engine::Current().gameplayRandom();
    // Needed because the first roll is compared with <=, where a draw of exactly 0 would pass even
    // at a chance of 0. It is tested after each draw, so both rolls are made whatever the chance
    // is.
    const bool possible = activationChance >= kZeroChance;
    bool affected = false;
    // Each debuff gets its own copy of the parameters, so the set kept for later enemies is not
    // shared with a live effect.
    if (random.Value() <= activationChance && possible)
        affected |= Effect::CreateEffect(BuffEffectScript::ClassName, EffectRequest{.target = enemy,
                                                                                    .source = Source,
                                                                                    .duration = duration,
                                                                                    .parameters = CopyOf(buffParams)}) != nullptr;
    // A separate roll, independent of the debuff: at a chance of 0.3 an enemy is silenced with
    // 0.15, with or without the debuff.
    if (random.Value() < activationChance * SILENCE_MULT && possible)
        affected |= enemy->StatusEffects().AddStatusEffect(Source, duration, EffectType::Silence, {},
                                                           std::make_shared<engine::Dictionary>()) != nullptr;
    // Counts effects really created, not rolls won: if neither call returns an effect, there is no
    // badge pulse and no mark.
    if (!affected) return;
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->Pulse(true);
    // The mark is the bad-luck template's own look; without the template the curse shows only
    // in the enemy's effects.
    if (!engine::Templates::Expect(BadLuckSpawnPath)) return;
    // The shorter side sets the size, so on an enemy 2 wide and 3 high the mark is scaled by 2.
    const float scale = float(std::min(enemy->Width(), enemy->Height()));
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, BadLuckSpawnPath, SkillUtils::GetEffectPoint(*enemy),
                                                     MarkSeconds, {}, scale, scale, &enemy->transform());
}

std::string PassiveSkillBadLuck::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                        const HeroScript*) {
    // Kept in percent so that the silence chance follows from it by the same factor the battle
    // roll uses: 30 gives 15.
    const float chance = ValueOf(parameters, "ActivationChance") * 100;
    const std::string turns = Shown(ValueOf(parameters, "Duration"));
    return LocalizationModel::GetFormattedString(std::string("SKILL_DESC_").append(Id), Shown(chance),
                                                 Shown(ValueOf(parameters, "DamageReductionMult") * 100), turns,
                                                 Shown(chance * SILENCE_MULT), turns);
}
