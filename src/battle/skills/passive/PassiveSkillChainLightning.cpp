/*
 * Counts ball crits or ball hits during a turn and, when the count is full, sends a bolt of
 * lightning that strikes one enemy after another. The event subscription feeds CommonHandler,
 * which calls TriggerPassiveEffect at the set count; from there ChainTarget and JumpFrom call each
 * other through delayed callbacks until Release ends the bolt. What a bolt needs between callbacks
 * lives in a shared Bolt, while the counts and the screen effect belong to the skill. Enemies are
 * held by handle throughout, since they can die between two steps.
 */
#include "src/battle/skills/passive/PassiveSkillChainLightning.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr float kBurstTime = 2;
constexpr float kTriggerSoundPause = 0.15f;

bool IsAlive(const EnemyScript* enemy) { return enemy && !enemy->IsDead; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Set-up, turns and counting

void PassiveSkillChainLightning::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    critActivationCount = GetParameter("CritActivationCount", 0);
    collisionActivationCount = GetParameter("CollisionActivationCount", 0);
    maxActivations = GetParameter("MaxActivations", 0);
    if (CoreGameInstance) {
        const engine::Rect bounds = CoreGameInstance->State().CurrentStageBounds;
        // Spawned once, sized to the stage, and kept inactive; each bolt switches it on and
        // Release switches it off, so nothing is spawned per bolt. OnDestroy destroys it with the
        // skill.
        fullScreenPS = CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance,
                                                                        fullScreenResource, {bounds.Center(), 0}, 0,
                                                                         {}, bounds.width, bounds.height);
        if (engine::GameObject* screen = fullScreenPS.Get()) screen->SetActive(false);
        // The handlers capture a handle instead of the bare pointer, so an event raised after the
        // skill has gone finds an empty handle and does nothing.
        const engine::Handle<PassiveSkillChainLightning> self(this);
        // Crits take precedence: with both counts at 1 or more only crits are counted. With both
        // below 1 there is no subscription, activationCount stays 0 and no bolt is ever sent.
        if (critActivationCount >= 1) {
            activationCount = critActivationCount;
            countSubscription_ = CoreGameInstance->Events().OnBallCrit.Subscribe([self](BallScript*, EnemyScript* enemy, float) {
                if (self) self->CommonHandler(enemy);
            });
        } else if (collisionActivationCount >= 1) {
            activationCount = collisionActivationCount;
            countSubscription_ = CoreGameInstance->Events().OnBallCollidedEnemy.Subscribe([self](BallHitInfo& hit) {
                if (self) self->CommonHandler(hit.Enemy);
            });
        }
    }
    if (maxActivations == 0) ZVDebug::LogError("Skill Disabled: Max Activation Count is 0");
    if (targetCount == 0) ZVDebug::LogError("Skill Disabled: Target Count is 0");
    // Comes after the subscription, so a disabled skill still receives the events; CommonHandler
    // turns them away by this flag.
    isDisabled = maxActivations == 0 || targetCount == 0;
}

void PassiveSkillChainLightning::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    // Ends the counting only. A bolt already under way goes on through its own callbacks.
    countSubscription_.Reset();
}

void PassiveSkillChainLightning::OnDestroy() {
    PassiveSkill::OnDestroy();
    if (engine::GameObject* screen = fullScreenPS.Get()) engine::Destroy(screen);
}

void PassiveSkillChainLightning::OnGameStart() { ApplyPassiveEffect(); }

void PassiveSkillChainLightning::OnTurnStartPlayer() {
    currentActivations = 0;
    currentBounceCount = 0;
    ShowOnIcon(true);
}

void PassiveSkillChainLightning::OnTurnEndPlayer() { ShowOnIcon(false); }

// The badge's ring shows the count; the look switches only when asked for the other one, so a
// bounce does not flash the icon again.
void PassiveSkillChainLightning::ShowOnIcon(bool active) const {
    PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner);
    if (!badge) return;
    // The ring is updated on every call, before the check of the look, because the count changes
    // while the look stays the same.
    badge->SetProgressBar(currentBounceCount, activationCount);
    if (badge->IsShownActive() != active) badge->SetSkillAsActive(active);
}

void PassiveSkillChainLightning::CommonHandler(EnemyScript* enemy) {
    // With activationCount 5 and maxActivations 2, the 5th and the 10th counted hit of a turn each
    // send a bolt, and from the 11th on hits are ignored until OnTurnStartPlayer clears the
    // counts.
    if (isDisabled || currentActivations >= maxActivations || currentBounceCount > activationCount || !enemy) return;
    // An enemy with an excluded tag does not add to the count, so it can never be the first target
    // of a bolt either.
    if (enemy->HasAnyTag({newFilter.ExcludeTags.begin(), newFilter.ExcludeTags.end()})) return;
    ++currentBounceCount;
    ShowOnIcon(true);
    // TriggerPassiveEffect sets the count back to 0, so counting toward the next bolt begins with
    // the next hit of the same turn.
    if (currentBounceCount == activationCount) TriggerPassiveEffect(enemy);
}

std::vector<EnemyScript*> PassiveSkillChainLightning::GetEnemyTargets(EnemyScript* enemy) const {
    if (!enemy) return {};
    // A first enemy that cannot be targeted would be missing from the pool, so it is returned
    // alone: the bolt strikes it if it still lives and then ends for want of candidates.
    if (!SkillUtils::IsTargetableEnemy(enemy)) return {enemy};
    // Works on a copy, so the "Pawn" restriction below holds for this one bolt and newFilter stays
    // as it was.
    TargetFilter filter = newFilter;
    const bool pawn = enemy->Tags().contains("Pawn");
    if (pawn) filter.IncludeTags = {"Pawn"};
    std::vector<EnemyScript*> pool;
    for (ITarget* target : Targeting::GetTargets(CoreGameInstance, TargetGroup::Enemies, &filter)) {
        auto* each = dynamic_cast<EnemyScript*>(target);
        if (!each) continue;
        const bool sameKind = each->EnemyBaseInfo().ID() == enemy->EnemyBaseInfo().ID() ||
                              each->EnemyBaseInfo().BaseType() == enemy->EnemyBaseInfo().BaseType();
        // For a pawn the filter has already left only pawns, so id and base type no longer matter.
        // For other enemies either a shared id or a shared base type is enough.
        if (pawn || sameKind) pool.push_back(each);
    }
    return pool;
}

float PassiveSkillChainLightning::ImpactPitch(int bouncesRemaining, int targetCount) {
    if (targetCount <= 0) return PITCH_SHIFT_MIN;
    // With a targetCount of 4 the strikes come with 4, 3, 2 and 1 remaining, which gives progress
    // 0, 0.25, 0.5 and 0.75 and pitches 1, 1.25, 1.5 and 1.75. The top pitch of 2 belongs to 0
    // remaining, and ChainTarget strikes before it counts down, so it does not get there.
    const float progress = std::clamp(1 - float(bouncesRemaining) / float(targetCount), 0.0f, 1.0f);
    return PITCH_SHIFT_MIN + progress * (PITCH_SHIFT_MAX - PITCH_SHIFT_MIN);
}

// ---------------------------------------------------------------------------------------
// A bolt

void PassiveSkillChainLightning::TriggerPassiveEffect(EnemyScript* enemy) {
    if (!enemy || !CoreGameInstance) {
        // Takes back the hit just counted, so that the count stays one short of full and the next
        // hit tries again.
        --currentBounceCount;
        return;
    }
    auto bolt = std::make_shared<Bolt>();
    // The wait is taken at once, before the flight is scheduled for the next frame, so the turn
    // cannot move on in between. Every way out of the chain must go through Release, which is
    // where it is given back.
    bolt->wait = CoreGameInstance->Wait();
    // Cleared before ShowOnIcon, so that the ring is drawn empty while the icon goes inactive.
    currentBounceCount = 0;
    ++currentActivations;
    ShowOnIcon(false);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->Pulse(true);
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::PassiveSkillBasicTrigger, 1, 1, 1, kTriggerSoundPause);
    if (engine::GameObject* screen = fullScreenPS.Get()) screen->SetActive(true);
    // The pool is fixed at launch: enemies that appear while the bolt is jumping are not struck by
    // it. The first enemy may be in it too and is taken out once the bolt has reached it.
    for (EnemyScript* each : GetEnemyTargets(enemy)) bolt->candidates.emplace_back(each);
    const engine::Vec3 start = (Owner ? Owner->Position() : engine::Vec3{}) + ZVConst::ParticleSystemZOffset;
    bolt->trail = SkillUtils::SpawnProjectile(CoreGameInstance, trailResource, start, 1, 1, TrailLifetime);
    // Worked out once, with no particular target, so each strike of this bolt asks for the same
    // damage even if the hero's numbers change meanwhile.
    bolt->damage = GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
    // The hit that completed the count may also kill this enemy, so the next frame looks it up
    // again through the handle.
    const engine::Handle<EnemyScript> first(enemy);
    // The flight starts on the next frame, once the hit that completed the count is over.
    ZVTool::ScheduleCallback(
        0,
        [this, first, start, bolt] {
            EnemyScript* target = first.Get();
            // With the enemy gone the trail flies from start to start, and ChainTarget then goes
            // straight on to another candidate.
            const engine::Vec3 end = target ? SkillUtils::GetEffectPoint(*target) : start;
            Fly(*bolt, start, end, [this, first, bolt] { ChainTarget(first, targetCount, bolt); });
        },
        this);
}

void PassiveSkillChainLightning::ChainTarget(engine::Handle<EnemyScript> current, int bouncesRemaining,
                                             std::shared_ptr<Bolt> bolt) {
    EnemyScript* enemy = current.Get();
    float pause = 0;
    // The fallback origin for an enemy that is gone or dead on arrival: the next jump leaves from
    // where the trail is now.
    engine::Vec3 from = bolt->trail ? bolt->trail->transform().Position() : engine::Vec3{};
    if (IsAlive(enemy)) {
        from = SkillUtils::GetEffectPoint(*enemy);
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, explosionResource, from, kBurstTime);
        // The usual hit sound is turned off because the impact sound below, with its rising pitch,
        // takes its place.
        SkillUtils::DealDamage(enemy, {.amount = bolt->damage, .skill = this, .playHitSound = false});
        AudioManager::PlaySoundWithDifferentPitch(SoundEnum::ActiveSkillChainLightningImpact,
                                                  ImpactPitch(bouncesRemaining, targetCount), AudioGroup::SFX,
                                                  ImpactVolume);
        // Only a real strike uses up a bounce. A target that died before the bolt arrived costs
        // nothing, and the pause stays 0 so the bolt moves on without delay. With targetCount 3,
        // one such miss still leaves three strikes if enough candidates live.
        --bouncesRemaining;
        pause = CHAIN_DELAY;
    }
    if (bouncesRemaining <= 0) return Release(bolt);
    // Recorded for a miss as well as for a strike, so that no enemy is chosen twice by the same
    // bolt.
    bolt->struck.push_back(current);
    std::erase(bolt->candidates, current);
    // With nobody left to jump to, the turn goes on at once rather than after the pause.
    if (!KeepCandidates(*bolt)) return Release(bolt);
    SkillUtils::RunAfter(pause, this, [this, from, bouncesRemaining, bolt] {
        // Checked again because candidates can die during the pause, and JumpFrom needs at least
        // one living candidate.
        if (!KeepCandidates(*bolt)) return Release(bolt);
        JumpFrom(from, bouncesRemaining, bolt);
    });
}

bool PassiveSkillChainLightning::KeepCandidates(Bolt& bolt) {
    std::erase_if(bolt.candidates, [&bolt](const engine::Handle<EnemyScript>& each) {
        return !IsAlive(each.Get()) || std::find(bolt.struck.begin(), bolt.struck.end(), each) != bolt.struck.end();
    });
    return !bolt.candidates.empty();
}

// Must be called right after KeepCandidates has returned true: the random index needs a list that
// is not empty, and the chosen handle is dereferenced without a check.
void PassiveSkillChainLightning::JumpFrom(engine::Vec3 from, int bouncesRemaining, std::shared_ptr<Bolt> bolt) {
    const engine::Handle<EnemyScript> next =
        bolt->candidates[size_t(engine::Engine::Current().gameplayRandom().Range(0, int(bolt->candidates.size())))];
    // The remaining bounces are passed on unchanged; ChainTarget takes one off when the strike
    // lands.
    Fly(*bolt, from, SkillUtils::GetEffectPoint(*next), [this, next, bouncesRemaining, bolt] { ChainTarget(next, bouncesRemaining, bolt); });
}

void PassiveSkillChainLightning::Fly(const Bolt& bolt, engine::Vec3 from, engine::Vec3 to,
                                     std::function<void()> onArrive) {
    SkillUtils::FlyTrail(bolt.trail.Get(), from, to, CHAIN_MOVE_TIME, this, std::move(onArrive));
}

void PassiveSkillChainLightning::Release(std::shared_ptr<Bolt> bolt) {
    // The screen effect stays on for END_SKILL_DELAY after the bolt's last step. Calling the wait
    // handle then lets the battle go on, so it has to be the last thing a bolt does.
    SkillUtils::RunAfter(END_SKILL_DELAY, this, [this, bolt] {
        if (engine::GameObject* screen = fullScreenPS.Get()) screen->SetActive(false);
        bolt->wait();
    });
}

// ---------------------------------------------------------------------------------------
// Description

std::string PassiveSkillChainLightning::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                               const HeroData* heroData,
                                                               const HeroScript* heroScript) {
    const int crits = ZVTool::GetValueOrDefault("CritActivationCount", parameters, 0);
    const int hits = ZVTool::GetValueOrDefault("CollisionActivationCount", parameters, 0);
    // Chosen in the same order as in Init, so the text names the event that is really counted.
    // With crits 0 and hits 10 the key ends in "_Collision" and the count shown is 10; with both 0
    // the key has no ending and the count shown is 0.
    const std::string key = std::string("SKILL_DESC_") + std::string(Id) +
                            (crits >= 1 ? "_Crit" : hits >= 1 ? "_Collision" : "");
    const int countInUse = crits >= 1 ? crits : hits >= 1 ? hits : 0;
    const auto number = [&](std::string_view name) {
        return FormatSkillValueForDisplay(float(ZVTool::GetValueOrDefault(name, parameters, 0)), true);
    };
    return LocalizationModel::GetFormattedString(
        key,
        SkillUtils::GetFormattedSkillDamage(parameters, heroData, heroScript),
        number("TargetCount"), FormatSkillValueForDisplay(float(countInUse), true), number("MaxActivations"));
}
