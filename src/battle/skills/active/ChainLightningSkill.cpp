/*
 * Runs one use of a chain that strikes enemies one after another. Activate asks for one enemy,
 * OnTargetsSelected sets up the first pass and launches the trail, and Strike then drives itself:
 * it hits, updates the pool, picks the next enemy and schedules its own next call until EndUse.
 * Between those calls the pass lives in allTargets, hitSet and initialTargetCount, which StartPass
 * resets together, while the damage and the jumps left travel as arguments. Enemies are held as
 * handles, because one may be gone by the time a callback runs.
 */
#include "src/battle/skills/active/ChainLightningSkill.h"

#include <algorithm>
#include <limits>

#include "engine/app/Engine.h"
#include "src/battle/controller/BattleLink.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr float kTooltipThreshold = 10;
constexpr float kBurstTime = 2;

// Matches on the ability's class name; entries without an ability object are skipped.
bool IsBomber(const EnemyScript& enemy) {
    return std::any_of(enemy.AllAbilities().begin(), enemy.AllAbilities().end(), [](const auto& entry) {
        return entry.second && entry.second->GetClassName() == ActiveSkillChainLightning::BomberAbilityName;
    });
}

/// The engine's approximate float equality.
bool ApproximatelyEqual(float a, float b) {
    // The tolerance is a millionth of the larger value, about 0.0005 at 500 HP. The tiny floor is
    // for values at zero: without it 0 and 0 would compare as 0 < 0 and count as different.
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < tolerance;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Set-up and the answers to the targeting view

void ActiveSkillChainLightning::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // The first strike is not a jump: data that asks for 5 strikes leaves 4 jumps. This must
    // follow the base Init, and the copy below must follow the subtraction, since
    // ApplyHeroTagCount rebuilds targetCount from it.
    targetCount -= 1;
    jumpsWithoutTagBonus = targetCount;
    if (CoreGameInstance) stageBounds = CoreGameInstance->State().CurrentStageBounds;
}

void ActiveSkillChainLightning::ApplyHeroTagCount() {
    // Counted afresh from the team each time, so a second battle start adds nothing twice.
    targetCount = jumpsWithoutTagBonus + SkillUtils::GetHeroTagCount(Parameters, Owner);
}

bool ActiveSkillChainLightning::IsValidTarget(ITarget* target) const { return SkillUtils::IsTargetableEnemy(target); }

bool ActiveSkillChainLightning::CanUseActiveSkill() const {
    if (!ActiveSkill::CanUseActiveSkill()) return false;
    const StageScript* board = StageScript::Of(CoreGameInstance);
    return board && GetClosestEnemyInSameColumn(0, board->Rows, nullptr) != nullptr;
}

std::string ActiveSkillChainLightning::GetToolTipDesc() const {
    // The amount is worked out with no enemy given, so it is the hero's general figure. The
    // strikes shown below add the first one back: 4 jumps read as 5.
    const float damage = GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
    return LocalizationModel::GetFormattedString(
        "SKILL_TOOLTIP_" + SkillID,
        HeroSkill::FormatSkillValueForDisplay(ZVTool::GetShortStringHeroDamage(damage, kTooltipThreshold), true),
        HeroSkill::FormatSkillValueForDisplay(float(targetCount + 1), true));
}

std::string ActiveSkillChainLightning::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                              const HeroData* heroData, const HeroScript* heroScript) {
    // The flag only selects the text here. "TargetCount" comes straight from the parameters, not
    // lowered as in Init, so it is shown without adding 1.
    const bool uniqueOnce = ZVTool::GetValueOrDefault("HitUniqueOnce", parameters, false);
    const std::string key = "SKILL_DESC_" + std::string(Id) + (uniqueOnce ? "" : "HitMoreThanOnce");
    return LocalizationModel::GetFormattedString(
        key,
        SkillUtils::GetFormattedSkillDamage(parameters, heroData, heroScript),
        FormatSkillValueForDisplay(float(ZVTool::GetValueOrDefault("TargetCount", parameters, 0)), true),
        BuildHeroTagString(parameters));
}

std::vector<EnemyScript*> ActiveSkillChainLightning::GetEnemyTargets(EnemyScript* enemy) {
    if (!enemy) return {};
    // An enemy that cannot be targeted still gets a pool of one, so a chain that starts on it can
    // make its strike.
    if (!SkillUtils::IsTargetableEnemy(enemy)) return {enemy};
    TargetFilter filter({}, {"ImmuneAll", "Intangible", "NonEssential"});
    if (enemy->Tags().contains("LightPawn"))
        filter.IncludeTags.insert("LightPawn");
    else if (enemy->Tags().contains("HeavyPawn"))
        filter.IncludeTags.insert("HeavyPawn");
    // With a pawn tag the filter has already narrowed the list, so pawns of different designs
    // share a pool; without one the design id has to match.
    const bool pawn = !filter.IncludeTags.empty();
    std::vector<EnemyScript*> pool;
    for (ITarget* target : Targeting::GetTargets(BattleLink::Of(*enemy), TargetGroup::Enemies, &filter)) {
        auto* each = dynamic_cast<EnemyScript*>(target);
        if (each && (pawn || each->EnemyBaseInfo().ID() == enemy->EnemyBaseInfo().ID())) pool.push_back(each);
    }
    return pool;
}

// With 4 jumps the strikes sound at 1, 1.25, 1.5, 1.75 and 2. The early return also keeps the
// division away from zero.
float ActiveSkillChainLightning::ImpactPitch(int strikesDone, int jumps) {
    if (jumps <= 0) return pitchShiftMin;
    // A bomber's free jump can put the count before the chain's start: the pitch stays in range.
    const float progress = std::clamp(float(strikesDone) / float(jumps), 0.0f, 1.0f);
    return pitchShiftMin + progress * (pitchShiftMax - pitchShiftMin);
}

// ---------------------------------------------------------------------------------------
// A use

void ActiveSkillChainLightning::Activate() {
    // Left set from an earlier use, this flag would stop FadeSizzle from fading the new crackle.
    alreadyFading = false;
    if (!OpenSkillPick(this, Targeting::GetTargets(CoreGameInstance,
                                                   TargetGroup::Enemies), 1)) FireActiveSkillCancelledDelegate();
}

void ActiveSkillChainLightning::OnTargetsSelected(const std::vector<ITarget*>& targets) {
    const engine::Vec3 heroPosition = Owner ? Owner->Position() : engine::Vec3{};
    if (view)
        view->Activate(heroPosition, engine::Color{0.91f, 0.98f, 1, 1}, engine::Color{0.72f, 0.97f, 1, 1},
                       engine::Color{0.59f, 0.92f, 1, 1}, engine::Color{0.96f, 1, 0.96f, 1});
    // The start is announced before the early returns below, so each completion they fire follows
    // a start.
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (targets.empty()) {
        ZVDebug::Log("No targets available! Ending Chain Lightning early.");
        return FireActiveSkillCompleteDelegate();
    }
    EnemyScript* first = Targeting::GetEnemyFromTarget(targets.front(), false, nullptr);
    if (!first) {
        ZVDebug::Log("First enemy was null! Ending Chain Lightning early.");
        return FireActiveSkillCompleteDelegate();
    }
    fullScreenPs = CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance,
        fullScreenPsTemplate, {stageBounds.Center(), 0}, 0, {}, stageBounds.width, stageBounds.height);
    // Has to run before fadeCount is worked out, which reads the initialTargetCount set here.
    StartPass(first);
    targetPosition = first->Position();
    chainLightningTrail = SkillUtils::SpawnProjectile(CoreGameInstance, chainLightningTrailTemplate, heroPosition, 1, 1,
                                                      float(std::max(targetCount, 0)));
    // Counts down to the strike that fades the crackle: a pool of 3 with 4 jumps gives 3, so the
    // third hit fades it.
    fadeCount = std::min(initialTargetCount, targetCount);
    const float damage = GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
    staticSizzle = AudioController::PlaySound(SoundEnum::ActiveSkillChainLightningSizzle, AudioGroup::SFX, sizzleVolume);
    // A pool of one has no second enemy to crackle toward, so the fade starts with the flight.
    if (initialTargetCount == 1) FadeSizzle();
    // The enemy may be gone before the trail lands, so the callback carries a handle and Strike
    // checks it again.
    const engine::Handle<EnemyScript> target(first);
    Fly(heroPosition, SkillUtils::GetEffectPoint(*first), [this, target, damage] { Strike(target, damage, targetCount); });
}

void ActiveSkillChainLightning::Strike(engine::Handle<EnemyScript> current, float damage, int bouncesRemaining) {
    EnemyScript* enemy = current.Get();
    engine::Vec3 flightStart = Owner ? Owner->Position() : engine::Vec3{};
    bool bomberKilled = false;
    // An enemy that died or vanished during the flight takes no hit, but the chain goes on: the
    // next trail then starts from the hero, and the jump spent on it is not given back.
    if (enemy && !enemy->IsDead) {
        bomberKilled = HitEnemy(enemy, damage, bouncesRemaining);
        // Cancels the 1 taken off when the next strike is scheduled: a bomber struck with 2 jumps
        // left raises this to 3, and the next strike again runs with 2.
        if (bomberKilled) ++bouncesRemaining;
        flightStart = enemy->Position();
    }
    // Tested after the bomber's bonus, so a bomber struck with 0 jumps left does not end the use
    // here.
    if (bouncesRemaining < 1) return EndUse();

    hitSet.push_back(current);
    // Three enemies A, B and C complete the pass on the third strike. The size test leaves out a
    // pool of one, which would otherwise be rebuilt on its only strike.
    if (int(hitSet.size()) >= initialTargetCount && initialTargetCount > 1) StartPass(enemy);
    // Has to follow StartPass, which puts the enemy just struck back into the pool and empties the
    // hit set; without this line the chain could strike it twice running.
    std::erase(allTargets, current);

    const EnemyList weakest = WeakestCandidates();
    if (!weakest.empty()) {
        const engine::Handle<EnemyScript> next =
            weakest[size_t(engine::Engine::Current().gameplayRandom().Range(0, int(weakest.size())))];
        // HitEnemy shows its first burst here, so this is where the target stood as the trail set
        // off.
        targetPosition = next->Position();
        Fly(flightStart, {next->EnemyViewCenter().xy(), ZVConst::ParticleSystemZOffset.z},
            [this, next, damage, bouncesRemaining] {
                SkillUtils::RunAfter(chainDelay, this, [this, next, damage, bouncesRemaining] {
                    // The jump is paid for here: a strike with 3 left passes on 2.
                    Strike(next, damage, bouncesRemaining - 1);
                });
            });
        return;
    }
    --bouncesRemaining;
    // WeakestCandidates has just dropped the struck, dead and vanished enemies, so an empty pool
    // means that none is left to jump to.
    if (allTargets.empty() && bomberKilled && CoreGameInstance && !CoreGameInstance->AllEnemies().empty()) {
        const std::vector<EnemyScript*> enemies = CoreGameInstance->AllEnemies();
        // Of equal hitters the first in the list is taken. StartPass then pools that enemy's kind,
        // and the next pick within it again goes by lowest HP.
        StartPass(*std::max_element(enemies.begin(), enemies.end(), [](const EnemyScript* a, const EnemyScript* b) {
            return a->CurrentDamage() < b->CurrentDamage();
        }));
    } else if (allTargets.empty()) {
        return EndUse();
    }
    // Strike is called again on the same enemy only to reach the choice of the next one: a dead or
    // vanished enemy is not hit a second time.
    SkillUtils::RunAfter(chainDelay, this,
                         [this, current, damage, bouncesRemaining] { Strike(current, damage, bouncesRemaining); });
}

bool ActiveSkillChainLightning::HitEnemy(EnemyScript* enemy, float damage, int bouncesRemaining) {
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, psTemplate, targetPosition, kBurstTime);
    // Read before the hit, since the result is still needed after the enemy has been killed.
    const bool bomber = IsBomber(*enemy);
    if (bomber)
        enemy->Kill(Source);
    else
        SkillUtils::DealDamage(enemy, {.amount = damage, .skill = this, .playHitSound = false});
    // The skill plays its own rising impact sound, which is why the damage above is dealt without
    // a hit sound. The first strike passes 0 jumps done, as bouncesRemaining still equals
    // targetCount.
    AudioManager::PlaySoundWithDifferentPitch(SoundEnum::ActiveSkillChainLightningImpact,
                                              ImpactPitch(targetCount - bouncesRemaining, targetCount), AudioGroup::SFX,
                                              sizzleVolume);
    // Tested before the decrement, so the fade falls on the strike that brings the count to 0;
    // later strikes take it below 0 and do not match again.
    if (fadeCount == 1) FadeSizzle();
    --fadeCount;
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance,
                                                     psTemplate, SkillUtils::GetEffectPoint(*enemy), kBurstTime);
    return bomber;
}

ActiveSkillChainLightning::EnemyList ActiveSkillChainLightning::WeakestCandidates() {
    EnemyList weakest;
    float best = std::numeric_limits<float>::max();
    // Walks from the back so that an erase leaves the indexes still to visit unchanged. HP of 30,
    // 10, 10 and 25 makes 25 the best, then 10, then a tie at 10, and passes over 30: two
    // candidates.
    for (size_t i = allTargets.size(); i-- > 0;) {
        EnemyScript* each = allTargets[i].Get();
        if (!each || each->IsDead || WasHit(each)) {
            // The erase is lasting: allTargets shrinks here for the rest of the pass, not only for
            // this choice.
            allTargets.erase(allTargets.begin() + std::ptrdiff_t(i));
        } else if (ApproximatelyEqual(each->CurrentHP(), best)) {
            // The tie is tested before "lower", so HP that differs only by rounding joins the list
            // and does not replace it.
            weakest.push_back(allTargets[i]);
        } else if (each->CurrentHP() < best) {
            best = each->CurrentHP();
            weakest = {allTargets[i]};
        }
    }
    return weakest;
}

void ActiveSkillChainLightning::StartPass(EnemyScript* enemy) {
    allTargets.clear();
    for (EnemyScript* each : GetEnemyTargets(enemy)) allTargets.emplace_back(each);
    // Taken before Strike removes the enemy just struck, so on a rebuilt pass it is one more than
    // the enemies left to hit.
    initialTargetCount = int(allTargets.size());
    hitSet.clear();
}

bool ActiveSkillChainLightning::WasHit(EnemyScript* enemy) const {
    return std::find(hitSet.begin(), hitSet.end(), enemy) != hitSet.end();
}

void ActiveSkillChainLightning::Fly(engine::Vec3 from, engine::Vec3 to, std::function<void()> onArrive) {
    // At 0.015 seconds a unit, a jump of 10 units flies for 0.15 seconds; with the pause before
    // the strike that makes 0.4.
    SkillUtils::FlyTrail(chainLightningTrail.Get(), from, to, projectileMoveTime, this, std::move(onArrive));
}

void ActiveSkillChainLightning::FadeSizzle() {
    // A pool of one with at least one jump asks for the fade twice, at the launch and at its first
    // hit; the second request must not restart it.
    if (alreadyFading) return;
    alreadyFading = true;
    AudioController::FadeAudio(staticSizzle, sizzleVolume, 0, sizzleFadeTime);
}

void ActiveSkillChainLightning::EndUse() {
    if (engine::GameObject* screen = fullScreenPs.Get()) engine::Destroy(screen);
    if (engine::GameObject* trail = chainLightningTrail.Get()) engine::Destroy(trail);
    allTargets.clear();
    hitSet.clear();
    // Fired last, so whatever answers the completion finds the lists of this use already empty.
    FireActiveSkillCompleteDelegate();
}
