/*
 * Answers a completed active skill with a volley of fireballs at the enemies with the most HP,
 * each of which may bounce on to further enemies. The phase controller calls PhaseActivation,
 * which picks targets and schedules flights; Launch starts a flight, Land deals the damage and may
 * schedule bounces. A shared count of scheduled and flying fireballs decides when the volley is
 * over. The phase waits on this skill, so each activation has to end in PhaseCompleted, either at
 * once or after the last landing.
 */
#include "src/battle/skills/passive/PassiveSkillFieryFallout.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/controller/TurnPhaseController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

constexpr BurstLook kExplode{"Burst", {1, 0.75f, 0.3f, 1}, {0.9f, 0.2f, 0.05f, 0}, 2.4f, 0.35f, 0.5f, 16};
constexpr BurstLook kSpawn{"Sparkle", {1, 0.9f, 0.5f, 1}, {1, 0.45f, 0.1f, 0}, 1.2f, 0.2f, 0.35f, 10};
constexpr BurstLook kTrail{"Sparkle", {1, 0.6f, 0.2f, 1}, {0.8f, 0.15f, 0.05f, 0}, 0.3f, 0.3f, 0.35f, 14};

// Registering, removing and PhasesToActivateOn share this one list, so the skill cannot listen to
// one set of phases and unregister from another.
const std::vector<TurnPhases>& ListenedPhases() {
    static const std::vector<TurnPhases> phases{TurnPhases::SkillComplete};
    return phases;
}

/// Squared distance of two cells, in cells.
int CellDistanceSquared(::BoardPosition a, ::BoardPosition b) {
    // The square is enough because distances are only compared: two columns and one row apart
    // gives 5, which ranks behind a diagonal neighbour's 2.
    const int columns = a.Column() - b.Column();
    const int rows = a.Row() - b.Row();
    return columns * columns + rows * rows;
}

engine::Vec3 CentreOf(const EnemyScript& enemy) {
    // Depth is flattened to 0 so that flight paths stay in one plane; the particle offset is added
    // only where a burst is spawned.
    const engine::Vec3 centre = enemy.EnemyViewCenter();
    return {centre.x, centre.y, 0};
}

}  // namespace

void RegisterFieryFalloutTemplates() {
    RegisterBurstTemplate(PassiveSkillFieryFallout::EXPLODE_PATH, kExplode);
    RegisterBurstTemplate(PassiveSkillFieryFallout::SPAWN_PATH, kSpawn);
    // The trail uses steady particles rather than a burst, as it has to emit for the whole flight.
    // That is why Launch stops its emission on landing.
    engine::Templates::Register(PassiveSkillFieryFallout::TRAIL_PATH,
                                [](engine::Transform* parent) { return BuildSteadyParticles(kTrail, parent); });
}

void PassiveSkillFieryFallout::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // Without the key no fireball bounces: the first flight already has chain length 1, which is
    // not below 0.
    maxBounces = GetParameter("MaxBounces", 0);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    enemyFilter = Targeting::TargetableEnemiesFilter();
    // The extra tag narrows the shared filter for this skill's own copy, which Candidates applies
    // to volley targets and bounce targets alike.
    enemyFilter.ExcludeTags.insert("Untargetable");
}

void PassiveSkillFieryFallout::OnGameStart() {
    TryEnablePassiveSkill();
    // A battle without a session or phase controller leaves the skill unregistered, and it is then
    // not called for a phase.
    if (SkillPhaseController* phases = Session() ? Session()->SkillPhases() : nullptr)
        phases->RegisterPhaseListener(this, ListenedPhases());
}

void PassiveSkillFieryFallout::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    if (SkillPhaseController* phases = Session() ? Session()->SkillPhases() : nullptr)
        phases->RemovePhaseListener(this, ListenedPhases());
}

std::optional<std::vector<TurnPhases>> PassiveSkillFieryFallout::PhasesToActivateOn() { return ListenedPhases(); }

void PassiveSkillFieryFallout::PhaseActivation(TurnPhases, const PhaseExtraParams& extraParams) {
    // The phase must carry both a hero and a skill. The hero is not compared with the owner, so
    // another hero's active skill sets off the volley too.
    if (IsPassiveActive() && extraParams.Hero && extraParams.Skill) {
        TriggerOnActiveSkillComplete();
        return;
    }
    // Nothing to fire, but the controller is still told, or the phase would go on waiting for this
    // skill.
    if (SkillPhaseController* phases = Session() ? Session()->SkillPhases() : nullptr) phases->PhaseCompleted(this);
}

void PassiveSkillFieryFallout::ReportCompleted() {
    // The flag is cleared before the controller hears of the end, so whatever that call sets off
    // finds no volley running.
    volleyRunning = false;
    if (SkillPhaseController* phases = Session() ? Session()->SkillPhases() : nullptr) phases->PhaseCompleted(this);
}

std::vector<EnemyScript*> PassiveSkillFieryFallout::Candidates() const {
    std::vector<EnemyScript*> enemies = Targeting::GetEnemies(CoreGameInstance, &enemyFilter, false);
    // Dead enemies can still be on the board while their removal is pending, and null entries
    // would break the sorting that follows.
    std::erase_if(enemies, [](const EnemyScript* enemy) { return !enemy || enemy->IsDead; });
    return enemies;
}

void PassiveSkillFieryFallout::TriggerOnActiveSkillComplete() {
    if (!Owner || Owner->IsDead() || !IsPassiveActive() || !CoreGameInstance) {
        ReportCompleted();
        return;
    }
    // The start notice is matched by a complete notice on both ways out below: at once when there
    // is no target, or after the last landing.
    FireHeroSkillPersistentEffectStartDelegate();
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->Pulse(true);
    // Damage is worked out once per volley. All its fireballs carry this amount, bounces included,
    // even if the owner's stats change during the flights.
    const float damage = HeroSkill::GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);

    // The most HP first; equal HP in the order of one gameplay draw per enemy.
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    std::vector<std::pair<EnemyScript*, float>> ranked;
    // The draw is stored with the enemy instead of being made while sorting: a comparison has to
    // give the same answer each time, and the number of draws must not depend on the sort.
    for (EnemyScript* enemy : Candidates()) ranked.emplace_back(enemy, random.Value());
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first->CurrentHP() != b.first->CurrentHP()) return a.first->CurrentHP() > b.first->CurrentHP();
        return a.second < b.second;
    });
    // The floor at 0 matters because a negative count cast to size_t would become huge and keep
    // every enemy. A count of 3 with 5 enemies keeps the first 3; -1 keeps none.
    if (ranked.size() > size_t(std::max(targetCount, 0))) ranked.resize(size_t(std::max(targetCount, 0)));

    // With no fireball in the air no landing would ever end the volley, so it is closed here.
    if (ranked.empty()) {
        FireHeroSkillPersistentEffectCompleteDelegate();
        ReportCompleted();
        return;
    }
    // Set before the loop because the first fireball launches inside it, and
    // IndividualAttackComplete starts the ending only while this flag is set.
    volleyRunning = true;
    const engine::Vec2 launch = CoreGameInstance->LaunchPos();
    // Launches are staggered: the first has no delay, the second waits one PROJECTILE_DELAY, the
    // third two. The two 1s are the first link of the chain and the plain size of the launch
    // burst.
    for (size_t i = 0; i < ranked.size(); ++i)
        ScheduleFireball({launch.x, launch.y, 0}, *ranked[i].first, damage, 1, 1, float(i) * PROJECTILE_DELAY);
}

void PassiveSkillFieryFallout::ScheduleFireball(engine::Vec3 start, EnemyScript& enemy, float damage, int chainLength,
                                                float bouncedFromWidth, float delay) {
    // The end point and cell are recorded now, so the fireball still has somewhere to land if its
    // target is gone by then.
    Fireball fireball{.start = start,
                      .end = CentreOf(enemy),
                      .target = engine::Handle<EnemyScript>(&enemy),
                      .targetCell = enemy.BoardPosition(),
                      .bouncedFromWidth = bouncedFromWidth,
                      .damage = damage,
                      .chainLength = chainLength};
    // Counted when scheduled, not when launched, so a fireball still waiting out its delay keeps
    // the volley open.
    ++fireballsCurrentlyActive;
    if (delay <= 0) {
        Launch(fireball);
        return;
    }
    Invoke([this, fireball] { Launch(fireball); }, delay);
}

void PassiveSkillFieryFallout::Launch(const Fireball& fireball) {
    ++fireballsLaunched;
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::PassiveSkillFieryFalloutLaunch, 1, LOWER_RANDOM_PITCH,
                                            UPPER_RANDOM_PITCH, SoundPause);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, SPAWN_PATH,
                                                     fireball.start + ZVConst::ParticleSystemZOffset, ParticleLife, {},
                                                     fireball.bouncedFromWidth, fireball.bouncedFromWidth);
    // The middle point lies halfway across and above the higher end: for a start at height 0 and
    // an end at 4 it is 4 plus BEZIER_CURVE_HEIGHT, so the path arcs upward whichever way it runs.
    std::vector<engine::Vec3> path{
        fireball.start,
        {(fireball.start.x + fireball.end.x) / 2, std::max(fireball.start.y, fireball.end.y) + BEZIER_CURVE_HEIGHT, 0},
        fireball.end};
    const engine::Handle<PassiveSkillFieryFallout> self(this);
    // The trail is known once it flies; its landing stops its sparks.
    auto flying = std::make_shared<engine::Handle<engine::GameObject>>();
    // The landing action is built before the trail object is known, so both share a handle that is
    // filled after this call returns. Should the action run earlier, the handle is still empty and
    // only the stopping of sparks is skipped.
    engine::GameObject* trail = SkillUtils::FireBezier({.battle = CoreGameInstance,
                                                        .endAction = [self, fireball, flying] {
                                                            if (engine::GameObject* landed = flying->Get())
                                                                for (auto* system : landed->GetComponentsInChildren<engine::ParticleSystem>())
                                                                    StopEmissions(system);
                                                            if (PassiveSkillFieryFallout* skill = self.Get())
                                                                skill->Land(fireball);
                                                        },
                                                        .projectilePs = TRAIL_PATH,
                                                        .index = 0,
                                                        .delay = 0,
                                                        .duration = PROJECTILE_DURATION,
                                                        .autoDestroyTime = ParticleLife,
                                                        .useProjectileDepth = true},
                                                       path);
    // Without a flight the fireball lands where it is, so the volley still ends.
    if (!trail) {
        Land(fireball);
        return;
    }
    *flying = engine::Handle<engine::GameObject>(trail);
}

void PassiveSkillFieryFallout::Land(const Fireball& fireball) {
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::PassiveSkillFieryFalloutImpact, 1, LOWER_RANDOM_PITCH,
                                            UPPER_RANDOM_PITCH, SoundPause);
    // The target is resolved on landing. If it is gone, the cell recorded at scheduling takes the
    // hit, and the explosion falls back to a size of one cell.
    EnemyScript* enemy = fireball.target.Get();
    const StageScript* board = StageScript::Of(CoreGameInstance);
    ITarget* hit = enemy ? static_cast<ITarget*>(enemy)
                         : (board ? static_cast<ITarget*>(board->GetCell(fireball.targetCell)) : nullptr);
    const float width = enemy ? float(enemy->Width()) : 1;
    const float height = enemy ? float(enemy->Height()) : 1;
    SkillUtils::DamageEnemyOrEmpty(hit, {.amount = fireball.damage,
                                         .skill = this,
                                         .source = Source,
                                         .playSkillParticle = true,
                                         .playHitSound = false,
                                         .playHitAnimation = true});
    // The explosion appears at the recorded end of the flight, even if the enemy has moved since.
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, EXPLODE_PATH,
                                                     fireball.end + ZVConst::ParticleSystemZOffset, ParticleLife, {},
                                                     width, height);
    MainCameraScript::ShakeMain(LandingShake);
    // Bounces are counted before this one is, so the volley cannot end in between.
    TriggerBonusProjectilesOnChance(fireball);
    IndividualAttackComplete();
}

void PassiveSkillFieryFallout::TriggerBonusProjectilesOnChance(const Fireball& landed) {
    // The first flight has chain length 1, so a maximum of 3 lets flights 1 and 2 bounce and stops
    // at flight 3. This comes before the draw, so a finished chain uses no random number.
    if (landed.chainLength >= maxBounces) return;
    // One draw decides for the whole spread: with a chance of 0.25, a draw of 0.2 sends all the
    // bounces and 0.3 sends none.
    if (engine::Engine::Current().gameplayRandom().Value() > activationChance) return;
    FireBonusProjectiles(landed);
}

void PassiveSkillFieryFallout::FireBonusProjectiles(const Fireball& landed) {
    // The enemy may have died from the hit just dealt; its width is used while the object still
    // exists, otherwise 1.
    const EnemyScript* hit = landed.target.Get();
    const float width = hit ? float(hit->Width()) : 1;
    // Nearest the landing cell first, counted in cells; the enemy just hit is a candidate too.
    std::vector<EnemyScript*> candidates = Candidates();
    // The stable sort keeps enemies at equal distance in the order Candidates gave them, so no
    // extra random draw is needed for ties.
    std::stable_sort(candidates.begin(), candidates.end(), [&landed](const EnemyScript* a, const EnemyScript* b) {
        return CellDistanceSquared(a->BoardPosition(), landed.targetCell) <
               CellDistanceSquared(b->BoardPosition(), landed.targetCell);
    });
    if (candidates.size() > size_t(std::max(spreadCount, 0))) candidates.resize(size_t(std::max(spreadCount, 0)));
    // Bounces start where the parent landed and keep its full damage. Their delays count from 0
    // again, so the first one launches at once.
    for (size_t i = 0; i < candidates.size(); ++i)
        ScheduleFireball(landed.end, *candidates[i], landed.damage, landed.chainLength + 1, width,
                         float(i) * PROJECTILE_DELAY);
}

void PassiveSkillFieryFallout::IndividualAttackComplete() {
    // Runs once per landed fireball. Two in the air give 1 on the first landing, which returns,
    // and 0 on the second, which goes on to end the volley.
    if (--fireballsCurrentlyActive > 0) return;
    fireballsCurrentlyActive = 0;
    if (!volleyRunning) return;
    // Cleared before the wait, so the ending is scheduled once for this volley.
    volleyRunning = false;
    Invoke(
        [this] {
            // A volley begun meanwhile reports its own end.
            if (fireballsCurrentlyActive > 0) return;
            FireHeroSkillPersistentEffectCompleteDelegate();
            ReportCompleted();
        },
        ATTACK_WAIT_COMPLETE_TIME);
}

std::string PassiveSkillFieryFallout::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                             const HeroData* heroData, const HeroScript* heroScript) {
    // A missing key reads as 0 here, so the text shows a zero rather than failing.
    const float count = ZVTool::GetValueOrDefault("TargetCount", parameters, 0.0f);
    const float chance = ZVTool::GetValueOrDefault("ActivationChance", parameters, 0.0f);
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillFieryFallout",
                                                 FormatSkillValueForDisplay(count, true),
                                                 SkillUtils::GetFormattedSkillDamage(parameters, heroData, heroScript),
                                                 FormatSkillValueAsPercentageForDisplay(chance, true, 10));
}
