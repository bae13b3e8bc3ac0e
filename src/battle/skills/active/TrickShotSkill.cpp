/*
 * Builds a chain of neighbouring enemies from the one aimed at, then hits them one after another
 * with damage that grows per link, the hit with no bounces left also splashing around it. While
 * aiming, GetTargets saves one chain per first enemy and copies the current one into allTargets,
 * which the use then consumes. ScheduleHit and ChainTarget call each other through a timer until
 * the bounces or the enemies run out. The arrow is only drawn by the animator; the hits keep their
 * own time and work without it.
 */
#include "src/battle/skills/active/TrickShotSkill.h"

#include <algorithm>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/objects/TrickShotArrowAnimator.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

constexpr StrikeSkills::ActivationTint kTint{
    {0.98f, 0.92f, 0.92f, 1}, {1, 0.72f, 0.78f, 1}, {0.98f, 0.57f, 0.62f, 1}, {1, 0.96f, 0.99f, 1}};
constexpr std::string_view kPawnTag = "Pawn";
/// Each link of a chain stands within this many cells of the one before, diagonals included.
constexpr int kChainRange = 1;
constexpr int kSplashRange = 1;

// Null for an empty chain or one whose last target is no enemy; CompareChain counts that as
// neither a pawn nor a match for a real enemy.
EnemyScript* LastEnemy(const std::vector<ITarget*>& chain) {
    return chain.empty() ? nullptr : dynamic_cast<EnemyScript*>(chain.back());
}

bool IsPawn(EnemyScript* enemy) { return enemy && enemy->Tags().count(kPawnTag); }

}  // namespace

// ---- life cycle ----

void ActiveSkillTrickShot::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    savedEnemyChains.clear();
}

// Both subscriptions capture the bare skill pointer, so they must be dropped when the skill's
// handlers go.
void ActiveSkillTrickShot::UnregisterHandlers() {
    ActiveSkill::UnregisterHandlers();
    enemyDamaged_.Reset();
    skillCompleted_.Reset();
}

void ActiveSkillTrickShot::OnTurnStartPlayer() {
    ActiveSkill::OnTurnStartPlayer();
    // Enemies may have moved or changed HP since the last turn, so chains saved then no longer
    // hold.
    ResetSavedTargeting();
}

void ActiveSkillTrickShot::FireTargetingStartDelegate() {
    ActiveSkill::FireTargetingStartDelegate();
    if (!CoreGameInstance) return;
    // Damage changes the HP by which CompareChain ranks chains and may remove a link, so saved
    // chains are dropped and built anew on the next look.
    enemyDamaged_ = CoreGameInstance->Events().OnEnemyDamaged.Subscribe(
        [this](EnemyScript*, const CoreGameController::SourcePtr&, float, float, float) { ResetSavedTargeting(); });
    skillCompleted_ = CoreGameInstance->Events().OnActiveSkillComplete.Subscribe(
        [this](HeroScript*, ActiveSkill*) { ResetSavedTargeting(); });
}

// The end of a use also ends the watch on the board; the next FireTargetingStartDelegate
// subscribes again.
void ActiveSkillTrickShot::FireActiveSkillCompleteDelegate() {
    ActiveSkill::FireActiveSkillCompleteDelegate();
    ResetSavedTargeting();
    enemyDamaged_.Reset();
    skillCompleted_.Reset();
}

// Leaves allTargets alone. The skill's own hits raise OnEnemyDamaged during the flight, and the
// chain being flown must survive that.
void ActiveSkillTrickShot::ResetSavedTargeting() const { savedEnemyChains.clear(); }

// ---- targeting ----

bool ActiveSkillTrickShot::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && IsAnyEnemyTargetable(nullptr, false, 1);
}

bool ActiveSkillTrickShot::IsValidTarget(ITarget* target) const { return SkillUtils::IsTargetableEnemy(target); }

void ActiveSkillTrickShot::Activate() {
    // The player picks just the first enemy; the other links come from GetTargets.
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, TargetGroup::Enemies), .count = 1},
                   [this](const std::vector<ITarget*>& chosen) { OnPicked(chosen); });
}

// Judges two chains by their last enemy: one that is no pawn beats a pawn, whatever their HP, and
// otherwise the higher current HP wins. A pawn with 90 HP thus loses to another enemy with 10. On
// equal HP the current chain stays.
std::vector<ITarget*> ActiveSkillTrickShot::CompareChain(const std::vector<ITarget*>& newChain,
                                                         const std::vector<ITarget*>& currentChain) {
    EnemyScript* newLast = LastEnemy(newChain);
    EnemyScript* currentLast = LastEnemy(currentChain);
    const bool newPawn = IsPawn(newLast), currentPawn = IsPawn(currentLast);
    if (newPawn && !currentPawn) return currentChain;
    if (currentPawn && !newPawn) return newChain;
    if (newLast && (!currentLast || newLast->CurrentHP() > currentLast->CurrentHP())) return newChain;
    return currentChain;
}

// Gives at least the enemy itself for any non-null enemy, so a saved chain is never empty. An
// enemy that cannot be targeted stands alone.
std::vector<EnemyScript*> ActiveSkillTrickShot::GetEnemyTargets(EnemyScript* enemy) const {
    if (!enemy) return {};
    if (!SkillUtils::IsTargetableEnemy(enemy)) return {enemy};
    const int jumps = std::max(targetCount, 0);
    const Targeting::TargetList custom =
        Targeting::GetCustomChain(&ActiveSkillTrickShot::CompareChain, enemy, jumps, kChainRange, ChainAttempts, nullptr);
    const Targeting::TargetList longest =
        Targeting::GetLongestChain(enemy, jumps, kChainRange, ChainAttempts, nullptr);
    // Length comes before the quality of the end: 3 links against 4 takes the longest chain, while
    // 4 against 4 keeps the one chosen by CompareChain.
    const Targeting::TargetList& chosen = custom.size() < longest.size() ? longest : custom;
    std::vector<EnemyScript*> chain;
    for (ITarget* each : chosen)
        if (auto* link = dynamic_cast<EnemyScript*>(each)) chain.push_back(link);
    if (chain.empty()) chain.push_back(enemy);
    return chain;
}

// Looks the chain up by its first enemy and builds it on the first request, so aiming at the same
// enemy repeatedly does not search again. The reference points into savedEnemyChains and holds
// only until that list changes, so callers copy it.
const ActiveSkillTrickShot::Chain& ActiveSkillTrickShot::SavedChain(EnemyScript* enemy) const {
    for (const auto& [first, chain] : savedEnemyChains)
        if (first.Get() == enemy) return chain;
    Chain made;
    for (EnemyScript* link : GetEnemyTargets(enemy)) made.emplace_back(link);
    return savedEnemyChains.emplace_back(engine::Handle<EnemyScript>(enemy), std::move(made)).second;
}

// Besides returning the targets, it stores the chain in allTargets, on which OnPicked relies. A
// target that is neither a cell nor an enemy is returned as it is and leaves allTargets untouched.
std::vector<ITarget*> ActiveSkillTrickShot::GetTargets(ITarget* target) const {
    if (!target) return {};
    if (!dynamic_cast<StageCell*>(target) && !dynamic_cast<EnemyScript*>(target)) return {target};
    EnemyScript* enemy = Targeting::GetEnemyFromTarget(target, true, nullptr);
    if (!enemy) return {};
    allTargets = SavedChain(enemy);
    std::vector<ITarget*> shown;
    for (const engine::Handle<EnemyScript>& link : allTargets)
        if (EnemyScript* each = link.Get()) shown.push_back(each);
    return shown;
}

// ---- the use ----

float ActiveSkillTrickShot::ChainDamage(float mult) const {
    return GetSkillDamageAmount(baseDamageMult, mult, growthRate, nullptr, Owner);
}

// Made on first use as a child of the owner and kept for later uses while it exists. Null means
// that no arrow can be drawn, which OnPicked tolerates.
TrickShotArrowAnimator* ActiveSkillTrickShot::Animator() {
    if (TrickShotArrowAnimator* kept = arrowAnimator.Get()) return kept;
    if (!Owner || !engine::Templates::Expect(arrowAnimatorTemplate)) return nullptr;
    engine::GameObject* made = engine::Templates::Instantiate(arrowAnimatorTemplate, &Owner->transform());
    if (!made) return nullptr;
    made->transform().SetPosition(Owner->Position());
    made->transform().SetRotation(0);
    arrowAnimator = made->GetComponent<TrickShotArrowAnimator>();
    return arrowAnimator.Get();
}

float ActiveSkillTrickShot::PathTravelTime() const {
    const TrickShotArrowAnimator* animator = arrowAnimator.Get();
    // A missing animator or a time of 0 or less falls back to the default, so the hits are still
    // spaced out.
    return animator && animator->GetPathTravelTime() > 0 ? animator->GetPathTravelTime() : DefaultPathTravelTime;
}

void ActiveSkillTrickShot::OnPicked(const std::vector<ITarget*>& chosen) {
    StrikeSkills::PlayActivatePs(*this, kTint);
    // The start is reported before the pick is examined, so the early exits below end the use with
    // a completion and not a cancel.
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    AudioController::PlaySound(SoundEnum::BuffEffect);
    AudioController::PlaySound(SoundEnum::MagicCasterProjectileFire);
    if (chosen.empty()) {
        ZVDebug::LogError("No targets available! Ending Trick Shot early.", this);
        FireActiveSkillCompleteDelegate();
        return;
    }
    EnemyScript* first = Targeting::GetEnemyFromTarget(chosen.front(), true, nullptr);
    if (!first) {
        ZVDebug::LogError("First enemy was null! Ending Trick Shot early.", this);
        FireActiveSkillCompleteDelegate();
        return;
    }
    // The chain shown is the chain flown; a pick made without a look first builds it now.
    if (allTargets.empty() || allTargets.front().Get() != first) GetTargets(first);
    TrickShotArrowAnimator* animator = Animator();
    // Starts again from the base multiplier, as ChainTarget raised it during the previous use.
    currentDamageMult = damageMult;
    const float damage = ChainDamage(damageMult);
    if (animator && Owner) {
        std::vector<EnemyScript*> flown;
        for (const engine::Handle<EnemyScript>& link : allTargets)
            if (EnemyScript* each = link.Get()) flown.push_back(each);
        animator->TrickShot(Owner->Position(), flown);
    }
    // The first hit lands one travel time from now. targetCount counts the bounces after it: 3
    // allows four hits, with 3, 2, 1 and 0 bounces remaining.
    ScheduleHit(engine::Handle<EnemyScript>(first), damage, targetCount, {});
}

void ActiveSkillTrickShot::ScheduleHit(engine::Handle<EnemyScript> next, float damage, int bouncesRemaining,
                                       Chain targetsHit) {
    const engine::Object* battleRoot = CoreGameInstance ? CoreGameInstance->State().CoreGameGO.Get() : nullptr;
    // The callback carries the whole state of the chain and reaches the skill and the enemy
    // through handles, since either may be gone when the time is up.
    ZVTool::ScheduleCallback(
        PathTravelTime(),
        [self = engine::Handle<ActiveSkillTrickShot>(this), next, damage, bouncesRemaining,
         hit = std::move(targetsHit)]() mutable {
            if (ActiveSkillTrickShot* skill = self.Get()) skill->ChainTarget(next, damage, bouncesRemaining, std::move(hit));
        },
        battleRoot);
}

void ActiveSkillTrickShot::ChainTarget(engine::Handle<EnemyScript> current, float damage, int bouncesRemaining,
                                       Chain targetsHit) {
    EnemyScript* enemy = current.Get();
    // An enemy that died or became untargetable on the way is passed over without a hit, but the
    // chain goes on and the bounce is spent.
    if (enemy && !enemy->IsDead && SkillUtils::IsTargetableEnemy(enemy)) {
        // Counts the links already passed, including those passed over without a hit.
        const int hitsBefore = int(targetsHit.size());
        SkillUtils::DealDamage(enemy, {.amount = damage, .skill = this, .playHitSound = false});
        if (bouncesRemaining > 0) {
            // Louder and higher with every hit of the chain.
            const float volume = HitVolumeBase + HitVolumeBase * float(hitsBefore) / float(std::max(targetCount, 1));
            // With a targetCount of 4, the third link has 2 before it and plays at 1.5 times
            // HitVolumeBase and a pitch of 1 plus 2 steps.
            AudioManager::PlaySoundWithDifferentPitch(SoundEnum::ActiveSkillTrickShotHit,
                                                      1 + HitPitchStep * float(hitsBefore), AudioGroup::SFX, volume);
        } else {
            AudioController::PlaySound(SoundEnum::ActiveSkillTrickShotEnd);
            // Belongs to the hit with no bounces left; a chain that runs out of enemies sooner
            // ends below without it.
            Splash(*enemy, damage);
        }
    }
    if (bouncesRemaining <= 0) {
        FireActiveSkillCompleteDelegate();
        return;
    }
    targetsHit.push_back(current);
    validTargets.clear();
    // Compares handles, not pointers, so the link is also found when its enemy no longer exists.
    std::erase_if(allTargets, [&](const engine::Handle<EnemyScript>& link) { return link == current; });
    // From the back, so the kept entries come out reversed: the reverse restores chain order.
    for (size_t i = allTargets.size(); i-- > 0;) {
        const engine::Handle<EnemyScript> link = allTargets[i];
        const EnemyScript* each = link.Get();
        // Links that died since the chain was built are removed for good, so the chain skips to
        // the next living one: with the second of three dead, the third follows the first
        // directly.
        if (!each || each->IsDead || std::find(targetsHit.begin(), targetsHit.end(), link) != targetsHit.end()) {
            allTargets.erase(allTargets.begin() + std::ptrdiff_t(i));
            continue;
        }
        validTargets.push_back(link);
    }
    std::reverse(validTargets.begin(), validTargets.end());
    // Grows with each link, even one passed over: a damageMult of 2 and a bonus of 0.5 give 2, 2.5
    // and 3.
    currentDamageMult += damageMultBonus;
    const float nextDamage = ChainDamage(currentDamageMult);
    if (validTargets.empty()) {
        FireActiveSkillCompleteDelegate();
        return;
    }
    ScheduleHit(validTargets.front(), nextDamage, bouncesRemaining - 1, std::move(targetsHit));
}

// Deals the last hit's full damage to at most spreadCount enemies around it, in the order the
// search returns them. A count of 0 or less splashes nobody, and targets that are no enemies do
// not use up the count.
void ActiveSkillTrickShot::Splash(EnemyScript& last, float damage) {
    int left = std::max(spreadCount, 0);
    for (ITarget* around :
         Targeting::GetSurroundingTargets(CoreGameInstance, &last, kSplashRange, TargetGroup::Enemies, nullptr)) {
        if (left <= 0) break;
        auto* enemy = dynamic_cast<EnemyScript*>(around);
        if (!enemy) continue;
        --left;
        enemy->Damage({.amount = damage, .source = Source, .playSound = false});
    }
}

// ---- texts ----

std::string ActiveSkillTrickShot::GetToolTipDesc() const {
    // The growth per link comes first and the base damage second, the order the text's places
    // expect.
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID,
                                                 StrikeSkills::ShortDamage(*this, damageMultBonus),
                                                 StrikeSkills::ShortDamage(*this, damageMult));
}

std::string ActiveSkillTrickShot::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                         const HeroData* heroData, const HeroScript* heroScript) {
    // Missing "TargetCount" and "DamageMultBonus" take the skill's own defaults here instead of 0,
    // so the text still shows usable numbers.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillTrickShot",
        FormatSkillValueForDisplay(
            float(ZVTool::GetValueOrDefault("TargetCount", parameters, TrickShotDefaultValues::TargetCount)), true),
        StrikeSkills::DescDamage(parameters,
                                 ZVTool::GetValueOrDefault("DamageMultBonus", parameters,
                                                           TrickShotDefaultValues::DamageMultBonus),
                                 heroData, heroScript),
        StrikeSkills::DescDamage(parameters, heroData, heroScript), StrikeSkills::DescValue(parameters, "SpreadCount"));
}
