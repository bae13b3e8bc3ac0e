/*
 * Defines what each kind of thief takes and how it records the loot for the power-up. The shared
 * attack flow calls Steal at the hit, which takes balls, cooldown turns, health or charges and
 * returns whether loot was gained. The ball, cooldown and health thieves write theirs into
 * `powerUpParameters` during the steal, while the mana thief stores its fixed amount in Init.
 * ReturnLoot undoes a steal whose power-up could not be made, so for the thieves that define it,
 * it must mirror Steal exactly. The health thief gathers loot over several steals and drops it in
 * one go.
 */
#include "src/battle/abilities/ThiefKindAbilities.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";

// Joins prefix, class name and suffix with no separator, so a class called X with the suffix "2"
// looks up "ENEMY_ABILITY_INFO_X2". Renaming a ClassName therefore changes the text key as well.
std::string Localized(std::string_view className, std::string_view suffix = {}) {
    return LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + std::string(className) +
                                                 std::string(suffix));
}

// Returns null for an empty list without using up a random draw.
template <class T>
T* PickUniform(const std::vector<T*>& among) {
    if (among.empty()) return nullptr;
    return among[size_t(engine::Engine::Current().gameplayRandom().Range(0, int(among.size())))];
}

// Wraps a handle, not the hero itself, so the stored parameters do not own the hero. Whoever reads
// the value must unwrap a Handle<HeroScript> and allow for it being empty.
engine::Value HeroValue(HeroScript* hero) {
    return engine::Value::FromObject(std::make_shared<engine::Handle<HeroScript>>(hero));
}

}  // namespace

// ---- ball thief ---------------------------------------------------------------------------------

void BallThiefAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    // The base Init rebuilds the power-up parameters and must come first; this order holds for
    // every thief here.
    ThiefAttackAbility::Init(owner, parameters);
    projectilePsPrefab = "ParticleSystem/BallTrail";
    ballSteal = GetValueOrDefault("BallSteal", ballSteal);
    ballFloor = GetValueOrDefault("BallFloor", ballFloor);
}

std::vector<AbilityDisplayInfo> BallThiefAttackAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = ThiefAttackAbility::GetAbilityDisplayInfos();
    rows.push_back(AbilityDisplayInfo::Make("iconCoreEnemySkillMagicAttack",
                                            ZVTool::Format(Localized(ClassName), WrapColorTags(std::to_string(ballSteal))),
                                            false, float(Cooldown)));
    return rows;
}

bool BallThiefAttackAbility::Steal() {
    // The comparison is strict, so a hero exactly at the floor is passed over and the count taken
    // below is at least 1 whenever `ballSteal` is.
    HeroScript* victim = DrawVictim([this](const HeroScript& hero) { return hero.BallCount() > ballFloor; });
    // After a failed draw this takes the fallback hero DrawVictim has just targeted, so the trail
    // does not start from the victim of an earlier steal.
    targetHero = engine::Handle<HeroScript>(victim ? victim : dynamic_cast<HeroScript*>(target));
    if (!victim) return false;
    // Stops at the floor: with a floor of 1 and a steal of 3, a hero with 3 balls loses min(2, 3)
    // = 2. The debuff gets -2 and the power-up gets 2, and the two must stay equal for the balls
    // to balance.
    const int taken = std::min(victim->BallCount() - ballFloor, ballSteal);
    powerUpParameters.Set("ExtraBalls", taken);
    powerUpParameters.Set("TargetHero", HeroValue(victim));
    auto debuff = std::make_shared<engine::Dictionary>(
        engine::Dictionary{{"BonusType", "StartingBalls"}, {"Amount", -taken}});
    // The thief's death does not lift the debuff, because the balls are by then represented by the
    // power-up. The handle is kept so that ReturnLoot can find this very effect.
    lastDebuff_ = engine::Handle<Effect>(Effect::CreateEffect<BuffEffectScript>(
        {.target = victim, .source = Source, .duration = -1, .removeOnSourceKilled = false, .parameters = debuff}));
    return true;
}

engine::Vec3 BallThiefAttackAbility::GetTrailStartPosition() const {
    if (HeroScript* hero = targetHero.Get()) return hero->Position();
    return ThiefAttackAbility::GetTrailStartPosition();
}

// Gives the balls back by removing the debuff rather than adding a second bonus. The handle still
// points at the last successful steal after a failed one, so this may run only when the current
// steal succeeded.
void BallThiefAttackAbility::ReturnLoot() {
    if (Effect* debuff = lastDebuff_.Get())
        if (IEffectable* carrier = debuff->Owner()) carrier->RemoveEffect(debuff, true);
}

// ---- cooldown thief -----------------------------------------------------------------------------

void CooldownThiefAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    ThiefAttackAbility::Init(owner, parameters);
    projectilePsPrefab = "ParticleSystem/CooldownReductionTrail";
    cooldownSteal = GetValueOrDefault("CooldownSteal", cooldownSteal);
}

std::vector<AbilityDisplayInfo> CooldownThiefAttackAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = ThiefAttackAbility::GetAbilityDisplayInfos();
    rows.push_back(AbilityDisplayInfo::Make(
        "iconCoreEnemySkillMagicAttack", ZVTool::Format(Localized(ClassName), WrapColorTags(std::to_string(cooldownSteal))),
        false, float(Cooldown)));
    return rows;
}

bool CooldownThiefAttackAbility::Steal() {
    // Cleared first so that a failed steal cannot leave the previous skill behind, which would
    // give the trail a wrong start.
    targetSkill = {};
    HeroScript* victim = DrawVictim([](const HeroScript& hero) { return hero.HasActiveSkills(); });
    if (!victim) return false;
    // The filter accepted only heroes with active skills, so the list is expected to hold at least
    // one and the result is used without a null check.
    ActiveSkill* skill = PickUniform(victim->ActiveSkills());
    targetSkill = engine::Handle<ActiveSkill>(skill);
    // A negative reduction lengthens the cooldown: a steal of 2 passes -2, and ReturnLoot later
    // passes 2 to the same skill to cancel it.
    skill->ReduceCooldown(-cooldownSteal);
    // The reduction power-up reads "CooldownReduction": it gives back the turns taken.
    powerUpParameters.Set("ExtraBalls", cooldownSteal);
    powerUpParameters.Set("CooldownReduction", cooldownSteal);
    powerUpParameters.Set("TargetActiveSkill",
                          engine::Value::FromObject(std::make_shared<engine::Handle<ActiveSkill>>(skill)));
    powerUpParameters.Set("TargetHero", HeroValue(victim));
    return true;
}

engine::Vec3 CooldownThiefAttackAbility::GetTrailStartPosition() const {
    // The skill and its owner are checked separately, and if either is missing the trail starts
    // from the current target instead.
    if (ActiveSkill* skill = targetSkill.Get())
        if (HeroScript* hero = skill->Owner) return hero->Position();
    return ThiefAttackAbility::GetTrailStartPosition();
}

void CooldownThiefAttackAbility::ReturnLoot() {
    if (ActiveSkill* skill = targetSkill.Get()) skill->ReduceCooldown(cooldownSteal);
}

// ---- health thief -------------------------------------------------------------------------------

void HealthThiefAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    ThiefAttackAbility::Init(owner, parameters);
    projectilePsPrefab = "ParticleSystem/HealthTrail";
    hpMult = GetValueOrDefault("HPMult", hpMult);
    healthFloor = GetValueOrDefault("HealthFloor", healthFloor);
}

// Builds its own rows instead of extending the shared ones: the ranged damage appears inside the
// steal's text, because for this thief that figure is the health taken.
std::vector<AbilityDisplayInfo> HealthThiefAttackAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillMagicAbility",
                                     ZVTool::Format(Localized(ClassName, "1"), FormatSkillValueForDisplay(GetRangedDamage(), true)),
                                     false, float(Cooldown)),
            AbilityDisplayInfo::Make("iconCoreEnemySkillDeath", Localized(ClassName, "2"), false, 0),
            AbilityDisplayInfo::Make("iconSelfdestruct", ZVTool::GetShortStringEnemyDamage(GetDestructDamage()), true, 0)};
}

// The dictionary is the only store for the carried amount. A missing key reads as 0, which covers
// both a thief that has not stolen yet and one that has already dropped its loot.
float HealthThiefAttackAbility::CarriedHealth() const {
    return ZVTool::GetValueOrDefault<float>("HPBase", powerUpParameters, 0);
}

bool HealthThiefAttackAbility::Steal() {
    HeroScript* victim = DrawVictim([this](const HeroScript& hero) { return hero.MaxHP() > healthFloor; });
    targetHero = engine::Handle<HeroScript>(victim ? victim : dynamic_cast<HeroScript*>(target));
    if (!victim) return false;
    // Kept at 0.1 or more, so a thief with no ranged damage still takes a positive amount and
    // CarriedHealth can tell that it holds loot.
    const float amount = std::max(GetRangedDamage(), 0.1f);
    // A hero with no more health than the amount is damaged instead, past shield and evasion, and
    // this counts as a failed steal. With 10 to take, a hero at 10 is hit and nothing is added to
    // the loot, while one at 11 loses maximum health.
    if (victim->CurrentHP() <= amount) {
        victim->Damage({.amount = amount, .source = Source, .ignoreShield = true, .ignoreEvasion = true});
        return false;
    }
    // Adds to what is already carried, so two steals of 10 make one power-up worth 20. TargetHero
    // is overwritten each time and names only the latest victim, while OnSteal reports just the
    // new amount.
    powerUpParameters.Set("HPBase", CarriedHealth() + amount);
    powerUpParameters.Set("TargetHero", HeroValue(victim));
    OnSteal.Invoke(amount);
    auto debuff = std::make_shared<engine::Dictionary>(engine::Dictionary{{"BonusType", "HPBase"}, {"Amount", -amount}});
    BuffEffectScript::CreateOrRefreshBuffEffect(victim, std::make_shared<EnemyAbilitySource>(this), debuff, false);
    return true;
}

engine::Vec3 HealthThiefAttackAbility::GetTrailStartPosition() const {
    if (HeroScript* hero = targetHero.Get()) return hero->Position();
    return ThiefAttackAbility::GetTrailStartPosition();
}

// Replaces the default drop, so `done` must be called here or the battle would go on waiting for
// the loot.
void HealthThiefAttackAbility::OnLootArrived(Action done) {
    // The loot stays with the thief until it dies (DropPowerUp).
    if (done) done();
}

void HealthThiefAttackAbility::DropPowerUp() {
    // Also makes a repeated call harmless: once the key has been removed the carried amount is 0
    // and no second power-up is made.
    if (!Owner || CarriedHealth() <= 0) return;
    ThiefAttackAbility::DropPowerUp();
    // Dropped once: the loot has left the thief.
    powerUpParameters.Remove("HPBase");
}

// ---- mana thief ---------------------------------------------------------------------------------

void ManaThiefAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    ThiefAttackAbility::Init(owner, parameters);
    projectilePsPrefab = "ParticleSystem/ManaTrail";
    chargeSteal = GetValueOrDefault("ChargeSteal", chargeSteal);
    // Set once, since the steal takes either this full amount or nothing and the value does not
    // vary between steals.
    powerUpParameters.Set("ExtraCharges", chargeSteal);
}

std::vector<AbilityDisplayInfo> ManaThiefAttackAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = ThiefAttackAbility::GetAbilityDisplayInfos();
    rows.push_back(AbilityDisplayInfo::Make(
        "iconCoreEnemySkillMagicAttack", ZVTool::Format(Localized(ClassName), WrapColorTags(std::to_string(chargeSteal))),
        false, float(Cooldown)));
    return rows;
}

bool ManaThiefAttackAbility::Steal() {
    CoreGameController* battle = BattleLink::Of(*this);
    ::Player* team = battle ? battle->State().Player.Get() : nullptr;
    // All or nothing: a team with 2 charges facing a steal of 3 loses none, and the failed steal
    // leads to the plain attack on the target picked before the animation.
    if (!team || team->CurrentCharge() < chargeSteal) return false;
    team->SpendCharge(chargeSteal);
    return true;
}

void ManaThiefAttackAbility::PlayActivationEffects() {
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), ExtraChargePs, engine::Vec3{0, 0, -5}, 3);
}

// Charges belong to the team and not to one hero, so the trail starts at the thief, the same point
// where it ends.
engine::Vec3 ManaThiefAttackAbility::GetTrailStartPosition() const {
    return Owner ? Owner->EnemyViewCenter() : engine::Vec3{};
}

void ManaThiefAttackAbility::ReturnLoot() {
    CoreGameController* battle = BattleLink::Of(*this);
    // Refunds the full amount, which matches Steal because a partial steal cannot happen. Without
    // a battle or a player there is nobody to refund and the call does nothing.
    if (::Player* team = battle ? battle->State().Player.Get() : nullptr) team->GainCharge(chargeSteal);
}
