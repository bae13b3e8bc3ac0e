/*
 * Arms a hero for some turns with a beam that drills along the launch direction before the balls
 * go. Activate leads to Arm, which sets durationLeft; while that is positive, OnPreBallsLaunched
 * takes a battle wait, casts for enemies and starts the Drill routine. Drill spends one damage
 * pool, remainingDamage, enemy by enemy, and gives the wait back through EndDrill. Pawns killed on
 * the way are counted in blocksDestroyed, and enough of them send damage buffs to the heroes
 * recorded at game start. A separate preview line follows the player's aim and shares durationLeft
 * with the drill.
 */
#include "src/battle/skills/active/MiningRaySkill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/MiningRayEffect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/MiningRay.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr StrikeSkills::ActivationTint kTint{{0.68f, 0.01f, 0, 1}, {1, 0.36f, 0, 1}, {1, 0.74f, 0, 1}, {0.52f, 0.01f, 0, 1}};
constexpr float kBuffFlight = 0.5f, kBuffShake = 0.1f;

/// The angle in degrees between `direction` and the x axis, 0 to 180.
float UnsignedAngleFromX(engine::Vec2 direction) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length <= 0) return 0;
    // Rounding can push the quotient slightly past 1, where acos gives NaN; the clamp prevents
    // that. The sign of y is lost, so (0, 1) and (0, -1) both give 90.
    return std::acos(std::clamp(direction.x / length, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
}

/// The beam's turn for a direction: its up axis along it; -90 for no direction.
float RayAngle(engine::Vec2 direction) { return UnsignedAngleFromX(direction) - 90; }

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Keeps one decimal and hides float noise in percentages. Under the default rounding mode ties go
// to the even digit, so 12.25 becomes 12.2.
float Round1(float value) { return float(std::nearbyint(double(value) * 10) / 10); }

}  // namespace

void ActiveSkillMiningRay::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // The parameter has to be present and at least 1; otherwise the default applies, so a count of
    // 0 cannot turn each lethal pawn hit into a buff.
    pawnsPerBuff = GetParameter("ActivationCount") && activationCount >= 1 ? activationCount : ACTIVATION_COUNT_DEFAULT;
    skillSource = std::make_shared<HeroSkillSource>(this);
    adjacentHeroes.clear();
    existingBuff_.clear();
    FiringScript* firing = Session() ? Session()->Firing() : nullptr;
    // Without a firing script there is no aim to preview, so neither the beam aimer nor the status
    // subscription is made. The drill does not depend on them.
    if (!firing) return;
    engine::GameObject* aimer = firing->aimerGO;
    if (engine::Templates::Expect(MiningRay::AimerTemplatePath)) {
        engine::GameObject* made =
            engine::Templates::Instantiate(MiningRay::AimerTemplatePath, aimer ? &aimer->transform() : nullptr);
        if (made) {
            made->transform().SetLocalPosition({0, 0, 0});
            // Hidden until ResetAimer shows it once the skill is armed.
            made->SetActive(false);
            aimerObject_ = made;
        }
    }
    aimerStatus_ = firing->FiringAimerStatusDelegate.Subscribe(
        [this](FiringScript::FiringStatus now, FiringScript::FiringStatus before) { ActivateAimerRotation(now, before); });
}

void ActiveSkillMiningRay::OnDestroy() {
    // The subscription goes first, so no status change can reach the skill while it is being taken
    // down. EndDrill then returns a wait that a running drill may hold; kept, it would go on
    // holding up the battle.
    aimerStatus_.Reset();
    EndDrill();
    // The beam aimer hangs under the run-long firing aimer: it goes with the skill.
    if (engine::GameObject* aimer = aimerObject_.Get()) engine::Destroy(aimer);
    ActiveSkill::OnDestroy();
}

// Records the heroes to buff once, as handles, with the owner as the last entry. Death is not
// tested here but when a buff is sent, so a hero who is dead for a while keeps the place in the
// list.
void ActiveSkillMiningRay::OnGameStart() {
    adjacentHeroes.clear();
    if (!Owner) return;
    for (ITarget* target : Targeting::GetAdjacentHeroes(Owner, false, nullptr))
        if (auto* hero = dynamic_cast<HeroScript*>(target)) adjacentHeroes.emplace_back(hero);
    adjacentHeroes.emplace_back(Owner);
}

bool ActiveSkillMiningRay::CanUseActiveSkill() const {
    // Refuses while some aimer effect is active, so two effects do not compete for the aim.
    return ActiveSkill::CanUseActiveSkill() && !IsAnyAimerEffectActive(CoreGameInstance);
}

std::vector<ITarget*> ActiveSkillMiningRay::GetTargets(ITarget*) const {
    std::vector<ITarget*> heroes;
    if (CoreGameInstance)
        for (HeroScript* hero : CoreGameInstance->AllHeroes()) heroes.push_back(hero);
    return heroes;
}

void ActiveSkillMiningRay::Activate() {
    TargetingView* view = TargetingViewInstance.Get();
    // With no view to confirm the targets the use is cancelled, which releases the skill instead
    // of leaving it waiting.
    if (!view) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    const engine::Handle<ActiveSkillMiningRay> self(this);
    view->TargetAllHeroes(
        [self](const std::vector<ITarget*>&) {
            // The confirmed targets are ignored: the pick shows all heroes, but the skill arms its
            // owner. The handle guards against the skill having gone while the view was open.
            if (ActiveSkillMiningRay* skill = self.Get()) skill->Arm();
        },
        GetTargets(nullptr));
}

void ActiveSkillMiningRay::Arm() {
    StrikeSkills::PlayActivatePs(*this, kTint);
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    // The pawn count starts anew with each arming, not with each launch, so kills carry over
    // between the drills of one use.
    blocksDestroyed = 0;
    durationLeft = duration;
    StrikeSkills::SpawnInBattle(CoreGameInstance, activatePsTemplate, LaunchIndicatorPosition(CoreGameInstance), 2);
    AudioController::PlaySound(SoundEnum::ActiveSkillMiningRayCharge);
    // The preview and the effect wait for the charge animation, but durationLeft is already set.
    // It is tested again inside because it may have run down in the meantime; completion is
    // reported either way.
    Invoke([self = engine::Handle<ActiveSkillMiningRay>(this)] {
        ActiveSkillMiningRay* skill = self.Get();
        if (!skill) return;
        skill->ResetAimer(skill->durationLeft > 0);
        if (skill->durationLeft > 0 && skill->Owner)
            Effect::CreateEffect(MiningRayEffect::ClassName, EffectRequest{.target = skill->Owner,
                                                                           .source = skill->Source,
                                                                           .duration = skill->durationLeft});
        skill->FireActiveSkillCompleteDelegate();
    }, AIMER_SPAWN_DELAY);
}

// ---------------------------------------------------------------------------------------
// The beam aimer

void ActiveSkillMiningRay::ActivateAimerRotation(FiringScript::FiringStatus newStatus,
                                                 FiringScript::FiringStatus oldStatus) {
    using Status = FiringScript::FiringStatus;
    // The preview follows the finger from the aim's start until the balls go.
    isAimerAiming_ = (newStatus == Status::AimerActivated || newStatus == Status::AimerReadyToFire) &&
                     oldStatus != Status::AimerCanceled;
    // A cancelled aim turns the line back to its rest position, on entering the cancelled state as
    // well as on leaving it.
    if (oldStatus == Status::AimerCanceled || newStatus == Status::AimerCanceled) {
        isAimerAiming_ = false;
        if (engine::GameObject* aimer = aimerObject_.Get()) aimer->transform().SetLocalRotation(0);
    }
}

void ActiveSkillMiningRay::Update() {
    engine::GameObject* aimer = aimerObject_.Get();
    // Turning the line makes sense just while it is shown and the player aims; otherwise it keeps
    // its last angle.
    if (!aimer || !aimer->ActiveSelf() || !isAimerAiming_) return;
    const FiringScript* firing = Session() ? Session()->Firing() : nullptr;
    const engine::Vec2 direction = firing && firing->Aimer ? firing->Aimer->AimerDirection() : engine::Vec2{};
    // Without an aimer the direction is zero, for which RayAngle gives -90.
    aimer->transform().SetRotation(RayAngle(direction));
}

void ActiveSkillMiningRay::ResetAimer(bool shown) {
    engine::GameObject* aimer = aimerObject_.Get();
    if (!aimer) return;
    aimer->transform().SetLocalRotation(0);
    aimer->SetActive(shown);
}

void ActiveSkillMiningRay::OnTurnEndPlayer() {
    // Stops at zero, so turns that end while the skill is not armed change nothing. From 2, the
    // first turn end leaves 1 with the line shown, the second leaves 0 and hides it.
    if (durationLeft <= 0) return;
    --durationLeft;
    ResetAimer(durationLeft > 0);
}

// ---------------------------------------------------------------------------------------
// The drill

void ActiveSkillMiningRay::OnPreBallsLaunched(engine::Vec2 launchAngle) {
    if (durationLeft <= 0 || !CoreGameInstance) return;
    // The pool is computed anew for each launch, so damage left from an earlier drill does not
    // carry over.
    remainingDamage = GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
    AudioController::PlaySound(SoundEnum::ActiveSkillChainLightningImpact);
    EndDrill();  // a drill still running gives its wait back first
    // Holds the battle until EndDrill calls the returned function. Each path that ends the drill
    // must go through EndDrill.
    drillWait_ = CoreGameInstance->Wait();
    launchAngle_ = launchAngle;
    const engine::Vec2 from = CoreGameInstance->LaunchPos();
    // The cast has the radius of a ball, so the beam reaches what a ball launched this way would
    // touch first, on the enemy layer alone.
    std::vector<engine::CastHit2D> hits =
        engine::PhysicsWorld::Current().CircleCastAll(from, ServerVarsModel::BallRadius, launchAngle, RAYCAST_LENGTH,
                                                      engine::LayerBit(ZVDisplayConst::LAYER_ENEMY));
    // Limits the drill to the first RAYCAST_SIZE hits in the order the cast returns them.
    if (hits.size() > size_t(RAYCAST_SIZE)) hits.resize(size_t(RAYCAST_SIZE));
    StartRoutine(Drill(this, std::move(hits)));
    if (MiningRay* beam = ray_.Get()) beam->transform().SetPosition({from.x, from.y, 0});
}

engine::Routine ActiveSkillMiningRay::Drill(ActiveSkillMiningRay* self, std::vector<engine::CastHit2D> hits) {
    // The size of one step: a pool of 100 over 20 steps gives 5 each. The test below is written as
    // a negation so that it also catches NaN.
    const float increment = self->remainingDamage / float(TOTAL_RAY_HITS);
    // A pool that cannot step (no damage, or none to speak of) has nothing to drain.
    if (!(increment > 0)) self->remainingDamage = 0;
    const FiringScript* firing = self->Session() ? self->Session()->Firing() : nullptr;
    const engine::Vec3 origin = firing && firing->aimerGO ? firing->aimerGO->transform().Position()
                                                          : engine::Vec3{self->CoreGameInstance->LaunchPos(), 0};
    // The beam object is made at the first drill and reused afterwards. If it cannot be made,
    // PointRay does nothing and the damage still runs.
    if (!self->ray_) {
        engine::GameObject* made =
            CoreGameUtilities::SpawnObjectInCoreGame(self->CoreGameInstance, MiningRay::TemplatePath, origin);
        self->ray_ = made ? made->GetComponent<MiningRay>() : nullptr;
    }
    for (const engine::CastHit2D& hit : hits) {
        EnemyScript* first = hit.collider ? hit.collider->gameObject().GetComponentInParent<EnemyScript>() : nullptr;
        // An enemy met through two colliders is finished at the first hit and skipped at the
        // second, since the loop below leaves it alive only when the pool is empty.
        if (!first || first->IsDead || self->remainingDamage <= 0) continue;
        self->PointRay(origin, Distance(origin.xy(), hit.point) - RAY_IMPACT_Y_OFFSET, true);
        // The enemy can die or vanish during the wait between steps, from this drill or something
        // else, so it is looked up again on each pass.
        const engine::Handle<EnemyScript> target(first);
        while (self->remainingDamage > 0) {
            EnemyScript* enemy = target.Get();
            if (!enemy || enemy->IsDead) break;
            // The last step takes just what is left, so the pool ends at zero and not below.
            float amount = std::min(increment, self->remainingDamage);
            self->remainingDamage -= amount;
            if (enemy->Tags().contains(EnemyTags::Pawn)) {
                // Doubled after the pool was charged: a step of 5 costs 5 and deals 10 to a pawn.
                amount *= 2;
                // Tested before the damage lands, while the pawn still has its health and
                // position. The counter rises for a lethal step alone; with pawnsPerBuff at 3, the
                // third kill sends the buffs and starts again from 0.
                if (enemy->IsLethalDamage(amount) && ++self->blocksDestroyed >= self->pawnsPerBuff) {
                    self->blocksDestroyed = 0;
                    self->BuffAdjacentHeroes(enemy->transform().Position());
                }
            }
            enemy->Damage(DamageRequest{.amount = amount, .source = self->skillSource});
            co_await engine::WaitSeconds(RAY_HIT_INTERVAL);
        }
    }
    // No enemy is left on the line, so the beam takes its resting length without a glow while the
    // remaining pool drains.
    self->PointRay(origin, MIN_RAY_LENGTH - RAY_IMPACT_Y_OFFSET, false);
    while (self->remainingDamage > 0) {
        // Drains at five times the step, so a miss does not hold the battle for the full time.
        // With steps of 5, a rest of 60 goes to 35, 10 and -15, which takes three waits.
        self->remainingDamage -= 5 * increment;
        co_await engine::WaitSeconds(RAY_HIT_INTERVAL);
    }
    self->remainingDamage = 0;
    self->EndDrill();
}

void ActiveSkillMiningRay::PointRay(engine::Vec3 origin, float distance, bool hitFX) {
    MiningRay* beam = ray_.Get();
    if (!beam) return;
    beam->transform().SetPosition({origin.x, origin.y, 0});
    beam->UpdateRay(RayAngle(launchAngle_), distance, hitFX);
}

void ActiveSkillMiningRay::EndDrill() {
    if (MiningRay* beam = ray_.Get()) beam->StopRay();
    // The member is cleared before the function is called, so a second EndDrill, or one made from
    // within that call, does not give the wait back twice.
    if (drillWait_) std::exchange(drillWait_, nullptr)();
}

// ---------------------------------------------------------------------------------------
// The damage buffs

Effect* ActiveSkillMiningRay::ExistingBuff(const HeroScript* hero) const {
    // A buff that has ended since leaves a null handle, so its hero counts as having none.
    for (const auto& [who, buff] : existingBuff_)
        if (who.Get() == hero) return buff.Get();
    return nullptr;
}

void ActiveSkillMiningRay::BuffAdjacentHeroes(engine::Vec3 from) {
    for (const auto& handle : adjacentHeroes) {
        HeroScript* hero = handle.Get();
        if (!hero || hero->IsDead()) continue;
        const auto* buff = dynamic_cast<const BuffEffectScript*>(ExistingBuff(hero));
        // A hero at the cap gets no projectile. LandBuff tests again, because another buff may
        // land during the flight.
        if (buff && buff->BonusAmount >= damageMax) continue;
        const engine::Handle<ActiveSkillMiningRay> self(this);
        SkillUtils::Fire({.battle = CoreGameInstance,
                          .start = from,
                          .end = hero->Position(),
                          .projectilePs = buffProjectile,
                          .duration = kBuffFlight,
                          .useWait = true,
                          .endAction =
                              [self, target = engine::Handle<HeroScript>(hero)] {
                                  ActiveSkillMiningRay* skill = self.Get();
                                  if (HeroScript* landed = target.Get(); skill && landed) skill->LandBuff(*landed);
                              },
                          .delay = -1,
                          .shakeAmount = kBuffShake});
    }
}

void ActiveSkillMiningRay::LandBuff(HeroScript& hero) {
    Effect* existing = ExistingBuff(&hero);
    const auto* buff = dynamic_cast<const BuffEffectScript*>(existing);
    const float held = buff ? buff->BonusAmount : 0;
    if (held >= damageMax) return;
    // The new amount is a total, not the step alone: 0.2 held plus 0.1 under a cap of 0.25 gives
    // 0.25. It is handed over with the existing effect for reapplying.
    const float amount = std::min(held + buffDamageMult, damageMax);
    if (amount <= 0) return;
    auto parameters = std::make_shared<engine::Dictionary>(
        engine::Dictionary{{"BonusType", ZVTool::GetEnumString(BonusType::DamageMultAdd)}, {"Amount", amount}});
    Effect* made = Effect::ReapplyEffect(existing, BuffEffectScript::ClassName,
                                         EffectRequest{.target = &hero,
                                                       .source = skillSource,
                                                       .removeOnSourceKilled = true,
                                                       .parameters = std::move(parameters)});
    // Drops this hero's old entry and those of heroes who no longer exist, so the list keeps one
    // entry per hero and ExistingBuff cannot find an outdated one.
    std::erase_if(existingBuff_, [&](const auto& entry) { return entry.first.Get() == &hero || !entry.first; });
    if (made) existingBuff_.emplace_back(&hero, made);
    StrikeSkills::SpawnInBattle(CoreGameInstance, damageBuffPs, hero.Position() + ZVConst::ParticleSystemZOffset, 2);
}

// ---------------------------------------------------------------------------------------
// Texts

std::string ActiveSkillMiningRay::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 StrikeSkills::ShortDamage(*this, damageMult));
}

std::string ActiveSkillMiningRay::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                         const HeroData* heroData, const HeroScript* heroScript) {
    // Each value brings its own fallback: the multipliers of the damage and the duration read as 1
    // when missing, while the buff values read as 0.
    const auto value = [&](std::string_view key, float fallback) {
        return ZVTool::GetValueOrDefault(key, parameters, fallback);
    };
    const std::string damage = GetFormattedSkillDamageAmount(
        value("BaseDamageMult", 1), value("DamageMult", 1), value("GrowthRate", float(ServerVarsModel::SkillGrowthRate)),
        heroData, heroScript, false);
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillMiningRay", damage,
        FormatSkillValueForDisplay(value("ActivationCount", float(ACTIVATION_COUNT_DEFAULT)), true),
        FormatSkillValueForDisplay(Round1(value("BuffDamageMult", 0) * 100), true),
        FormatSkillValueForDisplay(Round1(value("DamageMax", 0) * 100), true),
        FormatSkillValueForDisplay(value("Duration", 1), true));
}
