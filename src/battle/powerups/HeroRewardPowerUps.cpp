/*
 * Pays out rewards when a projectile arrives instead of at the moment of contact. CollectPowerUp
 * shuts out further contacts and calls the kind's SendReward, which either launches a flight or,
 * with nobody to reward, goes straight to Finish. Finish runs the base collection that ends the
 * power-up, so it comes last on each path. The callbacks outlive the method that created them, so
 * they keep handles to heroes and power-up and resolve them on arrival.
 */
#include "src/battle/powerups/HeroRewardPowerUps.h"

#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/powerups/PowerUpSource.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"
#include "src/model/FormulasModel.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

constexpr std::string_view kBuffEffect = "BuffEffectScript";
constexpr std::string_view kBonusTypeKey = "BonusType";
constexpr std::string_view kAmountKey = "Amount";
constexpr std::string_view kHealthTrail = "ParticleSystem/HealthTrail";
// Half of FlightDuration, for the rewards sent through the SkillUtils helpers.
constexpr float kQuickFlight = 0.5f;

// The amount keeps the type it is given: a whole number for starting balls, a float for the aimer
// and HP bonuses.
engine::Dictionary BuffParameters(BonusType bonus, engine::Value amount) {
    return engine::Dictionary{{std::string(kBonusTypeKey), ZVTool::GetEnumString(bonus)},
                              {std::string(kAmountKey), std::move(amount)}};
}

void PlayProjectileFireSound() { AudioController::PlaySound(SoundEnum::ProjectileFire); }
void PlayBuffEffectSound() { AudioController::PlaySound(SoundEnum::BuffEffect); }

}  // namespace

// ---- the flying reward --------------------------------------------------------------------------

void FlyingRewardPowerUpScript::CollectPowerUp(HeroScript* owner, BallScript*) {
    // Set before anything else happens, so further contacts during the flight give no second
    // reward. Finish names the base class's CollectPowerUp explicitly and therefore does not run
    // into this guard.
    if (isCollected) return;
    isCollected = true;
    PlayCollectEffects();
    SendReward(owner);
}

// The receiver is only where the projectile flies; the collector is whom the base collection
// names. They differ for extra HP, which may fly to another hero than the one who collected it.
void FlyingRewardPowerUpScript::FlyReward(HeroScript* receiver, HeroScript* collector, std::function<void()> reward) {
    PlayProjectileFireSound();
    // Without a receiver the flight ends at the power-up's own position, but the reward still runs
    // on arrival.
    SkillUtils::Fire({.battle = BattleLink::Of(*this),
                      .start = PositionInFront(),
                      .end = receiver ? receiver->Position() : Position(),
                      .projectilePs = projectilePsTemplate,
                      .duration = FlightDuration,
                      .useWait = UseWait,
                      .endAction = [self = engine::Handle<FlyingRewardPowerUpScript>(this),
                                    named = engine::Handle<HeroScript>(collector), reward = std::move(reward)] {
                          // The reward must run before Finish, because reward callbacks still
                          // resolve the power-up to play effects or to act as a source.
                          reward();
                          if (FlyingRewardPowerUpScript* powerUp = self.Get()) powerUp->Finish(named.Get());
                      }});
}

void FlyingRewardPowerUpScript::FlyHeroBuff(const engine::Dictionary& buff, bool removeOnSourceKilled,
                                            std::string_view arrivalPs) {
    HeroScript* receiver = RewardReceiver();
    if (!receiver) {
        Finish(nullptr);
        return;
    }
    // arrivalPs is captured as a view, not a copy, so its text must outlive the flight. The
    // callers pass compile-time constants.
    FlyReward(receiver, receiver,
              [self = engine::Handle<FlyingRewardPowerUpScript>(this), target = engine::Handle<HeroScript>(receiver),
               buff, from = source, removeOnSourceKilled, arrivalPs] {
                  HeroScript* hero = target.Get();
                  // The receiver is fixed at launch. If it no longer exists on arrival the buff is
                  // dropped, not passed to another hero, and FlyReward still finishes the
                  // power-up.
                  if (!hero) return;
                  PlayBuffEffectSound();
                  // A dictionary of its own: folding writes the summed amount into it.
                  BuffEffectScript::CreateOrRefreshBuffEffect(hero, from, std::make_shared<engine::Dictionary>(buff),
                                                              removeOnSourceKilled);
                  if (FlyingRewardPowerUpScript* powerUp = self.Get()) powerUp->PlayAt(arrivalPs, hero);
              });
}

HeroScript* FlyingRewardPowerUpScript::RewardReceiver() const {
    // A creator's target hero takes precedence and uses no random draw.
    if (HeroScript* target = TargetHero()) return target;
    const std::vector<HeroScript*> living = cgc ? cgc->AllLivingHeroes() : std::vector<HeroScript*>{};
    // Checked before the draw, since an empty list has no valid index.
    if (living.empty()) return nullptr;
    return living[size_t(engine::Engine::Current().gameplayRandom().Range(0, int(living.size())))];
}

float FlyingRewardPowerUpScript::PowerUpAmount(float base, const HeroScript* hero) {
    return FormulasModel::GetPowerUpAmount(base, hero ? &hero->GetAllBonuses() : nullptr);
}

void FlyingRewardPowerUpScript::PlayAt(std::string_view effect, const HeroScript* hero) const {
    // A null hero plays nothing, which covers a collector that is missing or vanished during the
    // flight.
    if (hero) SpawnEffect(effect, hero->Position() + ZVConst::ParticleSystemZOffset, 2);
}

// ---- cooldown reduction -------------------------------------------------------------------------

bool CooldownReductionPowerUpScript::InitKind() {
    cooldownReduction = ZVTool::GetValueOrDefault<int>(CooldownReductionKey, data, 1);
    UseWait = false;
    return true;
}

void CooldownReductionPowerUpScript::SendReward(HeroScript* owner) {
    // Truncated, not rounded: a scaled 2.7 reduces cooldowns by 2 turns. Overwriting the field is
    // harmless because isCollected lets SendReward run only once.
    cooldownReduction = int(PowerUpAmount(float(cooldownReduction), owner));
    if (!owner || !owner->HasActiveSkills()) {
        Finish(owner);
        return;
    }
    // The helper both flies the trail and reduces the cooldowns, so the callback has only the
    // collection left to do.
    SkillUtils::FireAndReduceCooldowns(
        Position() + ZVConst::ParticleSystemZOffset, owner, cooldownReduction,
        [self = engine::Handle<CooldownReductionPowerUpScript>(this), named = engine::Handle<HeroScript>(owner)] {
            if (CooldownReductionPowerUpScript* powerUp = self.Get()) powerUp->Finish(named.Get());
        },
        kQuickFlight, CooldownIcon, false);
}

// ---- extra ball -----------------------------------------------------------------------------------

bool ExtraBallPowerUpScript::InitKind() {
    UseWait = false;
    return true;
}

void ExtraBallPowerUpScript::SendReward(HeroScript* owner) {
    const float base = ZVTool::GetValueOrDefault<float>(EXTRA_BALLS_TAG, data, 1);
    // The collecting hero's bonuses scale the amount, although RewardReceiver may give the balls
    // to someone else. A scaled 1.5 still gives one ball.
    parameters = BuffParameters(BonusType::StartingBalls, int(PowerUpAmount(base, owner)));
    // Here true asks for the buff to be removed when its source is killed; MaxHpPowerUpScript
    // passes false.
    FlyHeroBuff(parameters, true, BallBuffPs);
}

// ---- extra charge -------------------------------------------------------------------------------

bool ExtraChargePowerUpScript::InitKind() {
    extraCharges = ZVTool::GetValueOrDefault<int>(EXTRA_CHARGES_TAG, data, 1);
    UseWait = false;
    return true;
}

void ExtraChargePowerUpScript::SendReward(HeroScript* owner) {
    // The mana belongs to the team, so owner has no influence on the amount and is only named in
    // the collection.
    SkillUtils::FireAndGainMana(
        BattleLink::Of(*this), PositionInFront(), false, extraCharges,
        [self = engine::Handle<ExtraChargePowerUpScript>(this), named = engine::Handle<HeroScript>(owner)] {
            if (ExtraChargePowerUpScript* powerUp = self.Get()) powerUp->Finish(named.Get());
        },
        kQuickFlight);
}

// ---- extra HP -----------------------------------------------------------------------------------

bool ExtraHPPowerUpScript::Init(::BoardPosition position, const PowerUpBaseInfo& info,
                                const engine::Dictionary& extraParams, SourcePtr creator) {
    // A refused base Init ends the set-up here. While it runs, extraHp still holds its default of
    // 5.
    if (!PowerUpScript::Init(position, info, extraParams, std::move(creator))) return false;
    // Read from the creation parameters passed in, where most kinds here read the working data.
    extraHp = ZVTool::GetValueOrDefault<int>(Tags::ExtraHP, extraParams, 5);
    return true;
}

bool ExtraHPPowerUpScript::InitKind() {
    UseWait = true;
    return true;
}

void ExtraHPPowerUpScript::SendReward(HeroScript* owner) {
    // Scaled by the collector's bonuses, not those of the hero to be healed, and cut to a whole
    // number: 7.8 heals 7.
    const float amount = float(int(PowerUpAmount(float(extraHp), owner)));
    // Chosen at launch; HP changes during the flight do not redirect the heal.
    HeroScript* receiver = Targeting::GetHeroWithMostHPLost(BattleLink::Of(*this));
    if (!receiver) {
        Finish(owner);
        return;
    }
    FlyReward(receiver, owner,
              [self = engine::Handle<ExtraHPPowerUpScript>(this), target = engine::Handle<HeroScript>(receiver),
               amount, healer = source] {
                  HeroScript* hero = target.Get();
                  if (!hero) return;
                  PlayBuffEffectSound();
                  // The heal is credited to the power-up's creator, not to the power-up or its
                  // collector.
                  hero->Heal(amount, healer);
                  if (ExtraHPPowerUpScript* powerUp = self.Get()) powerUp->PlayAt(HeroHealPs, hero);
              });
}

// ---- longer aimer -------------------------------------------------------------------------------

bool IncreasedAimerLengthPowerUpScript::InitKind() {
    // Taken from the base info's own data, not from the working data that most kinds here use; 12
    // when the key is absent.
    const float length = ZVTool::GetValueOrDefault<float>(IncreasedAimerLengthKey, powerUpBaseInfo.Data(), 12);
    parameters = BuffParameters(BonusType::AimerLengthBase, length);
    UseWait = false;
    return true;
}

void IncreasedAimerLengthPowerUpScript::SendReward(HeroScript* owner) {
    // The projectile flies to the collector only for show, since the buff goes to the team. With
    // no collector the team still receives it.
    FlyReward(owner, owner,
              [self = engine::Handle<IncreasedAimerLengthPowerUpScript>(this), named = engine::Handle<HeroScript>(owner),
               buff = parameters] {
                  IncreasedAimerLengthPowerUpScript* powerUp = self.Get();
                  CoreGameController* battle = powerUp ? BattleLink::Of(*powerUp) : nullptr;
                  ::Player* team = battle ? battle->State().Player.Get() : nullptr;
                  // The team is reached through the power-up, which is also the buff's source, so
                  // unlike the hero buffs this reward is lost if the power-up is gone.
                  if (!powerUp || !team) return;
                  PlayBuffEffectSound();
                  // No duration is given, so the field's default applies, unlike the damage boost
                  // with its one turn.
                  Effect::CreateEffect(kBuffEffect, {.target = team,
                                                     .source = std::make_shared<PowerUpSource>(powerUp),
                                                     .parameters = std::make_shared<engine::Dictionary>(buff)});
                  powerUp->PlayAt(BallBuffPs, named.Get());
              });
}

// ---- maximum HP ---------------------------------------------------------------------------------

bool MaxHpPowerUpScript::InitKind() {
    UseWait = true;
    projectilePsTemplate = std::string(kHealthTrail);
    // The two virtual hooks let the base-HP variant reuse this code with another bonus and key. A
    // missing key leaves an amount of 0.
    buffParameters = BuffParameters(BuffBonus(), ZVTool::GetValueOrDefault<float>(AmountKey(), data, 0));
    return true;
}

void MaxHpPowerUpScript::SendReward(HeroScript* owner) {
    const float base = ZVTool::GetValueOrDefault<float>(kAmountKey, buffParameters, 0);
    // Scaling waits until now because the collector is unknown during set-up. The result stays a
    // float: truncating a multiplier such as 0.25 would leave 0.
    buffParameters.Set(kAmountKey, PowerUpAmount(base, owner));
    FlyHeroBuff(buffParameters, false, HeroHealPs);
}
