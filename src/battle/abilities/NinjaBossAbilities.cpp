/*
 * Drives a boss through three abilities: a fan of thrown sais at the hero it has marked, a drop
 * entrance, and a leap that fires a volley at take-off and crushes whatever it lands on. The throw
 * and the leap share one frame: Activate takes a wait from the owner and switches its hit
 * animation off, a chain of animation callbacks and delayed calls does the work, and
 * AttackComplete undoes both before calling Complete. Since those steps run later, they capture
 * handles and check them again instead of keeping raw pointers. Both volleys go through LaunchSai,
 * which decides only at launch time whether a sai is aimed at the hero or beside it.
 */
#include "src/battle/abilities/NinjaBossAbilities.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/AnimationCallbacks.h"
#include "src/battle/abilities/BossDropEntrance.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackScript.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/IntangibleEffects.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "src/battle/enemies/kinds/MeleeEnemies.h"
#include "src/battle/enemies/kinds/NinjaEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"

void RegisterNinjaBossAbilityClasses() {
    EnemyAbility::RegisterClass<NinjaBossActionAbility>();
    EnemyAbility::RegisterClass<NinjaBossEnterAbility>();
    EnemyAbility::RegisterClass<NinjaBossMoveAbility>();
}

namespace {

/// The placeholder looks of the effects that stay: the marker pulses red, the smoke drifts.
struct SteadyEffect {
    const char* path;
    BurstLook look;
};
// Must keep static storage: the builders registered below hold references to these entries and run
// long after the registering function has returned.
constexpr SteadyEffect kSteadyEffects[] = {
    {"ParticleSystem/Enemies/Attack/NinjaBossTargetCell",
     {"SpawnDust", {1, 0.25f, 0.2f, 1}, {0.9f, 0.1f, 0.1f, 0}, 0.3f, 0.35f, 0.8f, 12}},
    {"ParticleSystem/Enemies/Effect/NinjaBossSmokeLinger",
     {"ExitWisp", {0.45f, 0.45f, 0.5f, 0.6f}, {0.3f, 0.3f, 0.35f, 0}, 0.4f, 0.45f, 1.4f, 10}},
};

}  // namespace

void RegisterNinjaBossTemplates() {
    // Each builder captures its own table entry by reference, so a new steady effect needs only
    // another row in the table.
    for (const SteadyEffect& effect : kSteadyEffects)
        engine::Templates::Register(effect.path, [&effect](engine::Transform* parent) {
            return BuildSteadyParticles(effect.look, parent);
        });
}

namespace {

// Completed with GetClassName() to form the localization key, so each ability's text is looked up
// under its own class name.
const std::string kInfoPrefix = "ENEMY_ABILITY_INFO_";
using PlayType = EnemyScript::PlayType;
using AbilityCallbacks::OnceOnly;
constexpr float kImpactPitchLow = 0.9f;
constexpr float kImpactPitchHigh = 0.92f;
constexpr float kJumpPitchLow = 0.99f;
constexpr float kJumpPitchHigh = 1.01f;
constexpr float kMissDepth = 1;
constexpr float kMissSpread = 0.4f;

// Shot delays, miss offsets and landing cells draw from the gameplay stream, sound pitches from
// the cosmetic one. A pitch drawn from the gameplay stream would shift every gameplay draw after
// it.
float Gameplay(float low, float high) { return engine::Engine::Current().gameplayRandom().Range(low, high); }
float Cosmetic(float low, float high) { return engine::Engine::Current().cosmeticRandom().Range(low, high); }

/// The living hero nearest `position` in the plane; null when none lives.
HeroScript* NearestLivingHero(const CoreGameController* battle, engine::Vec3 position) {
    const std::vector<HeroScript*> heroes = Targeting::GetClosestHeroes(battle, {position.x, position.y});
    return heroes.empty() ? nullptr : heroes.front();
}

/// Launches `sai` after `delay`: at `hero` when it still stands in `column`, else beside the
/// end point. A sai whose ability went before its launch goes with it.
void LaunchSai(EnemyArrowProjectile& sai, engine::Handle<HeroScript> hero, int column, engine::Vec3 end, float delay,
               bool ignoreEvasion) {
    // The launch happens up to a full shot delay later, so the sai and the hero are both looked up
    // again through handles when the callback runs.
    const engine::Handle<EnemyArrowProjectile> thrown(&sai);
    ZVTool::ScheduleCallback(delay, [thrown, hero, column, end, ignoreEvasion] {
        EnemyArrowProjectile* flying = thrown.Get();
        if (!flying) return;
        if (!flying->OwnerAbility.Get()) {
            engine::Destroy(&flying->gameObject());
            return;
        }
        HeroScript* target = hero.Get();
        // The hero may have died or changed column during the delay. In the boss's fan all three
        // sais carry the same hero but different columns: with the hero in column 3 and columns
        // {3, 4, 2}, the first is aimed at it and the other two go down as misses, unless it has
        // stepped into one of their columns by then.
        if (target && !target->IsDead() && target->HeroColumn == column) {
            if (ignoreEvasion)
                flying->ActivateIgnoreEvasion(target, end);
            else
                flying->Activate(target, end, -1);
        } else {
            NinjaBossActionAbility::ShootAndMiss(*flying, end);
        }
    }, &sai.gameObject());
}

}  // namespace

// ---- attack -----------------------------------------------------------------------------------

void NinjaBossActionAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    // The cast gives null for an owner of another kind. The throw then still plays and completes,
    // but the on-hit action returns before spawning a sai.
    EnemyAttackAbility::Init(owner, parameters);
    bossOwner = dynamic_cast<NinjaBossEnemyScript*>(owner);
    IsRangedAttack = true;
}

void NinjaBossActionAbility::Activate() {
    CallActivateDelegate();
    if (!Owner) {
        Complete();
        return;
    }
    // A wait left from an earlier activation is released before the member is overwritten, because
    // the member is the only place this ability keeps it.
    WaitTable::Release(attackComplete);
    attackComplete = Owner->Wait();
    // Stays off until AttackComplete, so every path that starts the animation has to end there.
    Owner->AllowHitAnimation = false;
    const engine::Handle<NinjaBossActionAbility> self(this);
    // The sais leave in the on-hit action, between the two throw animations. Completion comes
    // COMPLETE_DELAY after the second animation, which gives delayed sais time in the air before
    // the ability reports itself done.
    PlayAttackAnimation(GetOnHitAction(), [self] {
        if (NinjaBossActionAbility* ability = self.Get())
            ability->Invoke([self] {
                if (NinjaBossActionAbility* done = self.Get()) done->AttackComplete();
            }, COMPLETE_DELAY);
    });
}

// Counterpart of Activate. The owner may be gone by now, so only the hit animation depends on it;
// the wait and the completion are handled either way.
void NinjaBossActionAbility::AttackComplete() {
    WaitTable::Release(attackComplete);
    if (Owner) Owner->AllowHitAnimation = true;
    Complete();
}

// Plays "ThrowStart", then "ThrowEnd", and calls onHit at the change between them. onComplete is
// called on every path, including a missing owner, because the caller's wait is released from it.
void NinjaBossActionAbility::PlayAttackAnimation(Action onHit, Action onComplete) {
    if (!Owner) {
        if (onComplete) onComplete();
        return;
    }
    // A second wait, separate from attackComplete, that covers just the animations. It is shared
    // because the callbacks that hold it are copied, and all copies must release the same handle.
    auto wait = std::make_shared<CoreGameController::WaitHandle>(Owner->Wait());
    const engine::Handle<EnemyScript> owner(Owner);
    auto finish = OnceOnly([owner, wait, onComplete] {
        if (EnemyScript* boss = owner.Get()) boss->PlayDefaultAnimation();
        WaitTable::Release(*wait);
        if (onComplete) onComplete();
    });
    Owner->PlayAnimation("ThrowStart", PlayType::PlayOnce, 0, -1, true, 1, OnceOnly([owner, onHit, finish] {
        EnemyScript* boss = owner.Get();
        // A boss that is gone or about to go throws nothing, but finish still runs, so the wait is
        // released and the ability completes.
        if (!boss || boss->IsDestroyRequested()) {
            finish();
            return;
        }
        // The closing animation starts before onHit, so the throw's effects run with "ThrowEnd"
        // already under way.
        boss->PlayAnimation("ThrowEnd", PlayType::PlayOnce, 0, -1, true, 1, finish);
        if (onHit) onHit();
    }));
}

// The marked column comes first, then its right and left neighbours: 3 gives {3, 4, 2}. Nothing is
// clamped to the board, so 0 gives {0, 1, -1}. The on-hit action reads NUM_TARGETS entries, so
// that constant must not exceed the size of this list.
std::vector<int> NinjaBossActionAbility::FanColumns(int column) { return {column, column + 1, column - 1}; }

// Shifts the end point by 0 to 1 downwards and by up to 0.4 to either side: with down 0.5 and
// aside 0.2, (3, -4) becomes (2.8, -4.5). Both values come from the gameplay stream, so the order
// of the two draws matters.
void NinjaBossActionAbility::ShootAndMiss(EnemyArrowProjectile& sai, engine::Vec3 position) {
    const float down = Gameplay(0, kMissDepth);
    const float aside = Gameplay(-kMissSpread, kMissSpread);
    sai.ShootArrowToPosition({position.x - aside, position.y - down, position.z});
}

// Returns a sai that is ready but not yet launched, or null without an owner, a spawned object or
// the projectile component. The damage is read here, so a change during the launch delay does not
// alter it.
EnemyArrowProjectile* NinjaBossActionAbility::SpawnSai(float travelTimeFactor, bool shown) {
    if (!Owner) return nullptr;
    engine::GameObject* object = CoreGameUtilities::SpawnObjectInCoreGame(BattleLink::Of(*this),
        std::string(SaiTemplate), Owner->EnemyViewCenter() + ZVConst::ParticleSystemZOffset, float(Owner->Width()),
        float(Owner->Height()));
    auto* sai = object ? object->GetComponent<EnemyArrowProjectile>() : nullptr;
    // An object without the projectile component is destroyed at once, since nothing else would
    // hold on to it.
    if (!sai) {
        if (object) engine::Destroy(object);
        return nullptr;
    }
    sai->Init(this, GetCurrentDamage(), [](const TargetHitInfo&) {});
    sai->SetTravelTimeFactor(travelTimeFactor);
    sai->ShowProjectile(shown);
    return sai;
}

EnemyAttackAbility::Action NinjaBossActionAbility::GetOnHitAction() {
    const engine::Handle<NinjaBossActionAbility> self(this);
    return [self] {
        NinjaBossActionAbility* ability = self.Get();
        if (!ability || !ability->bossOwner) return;
        NinjaBossEnemyScript& boss = *ability->bossOwner;
        // A hero is marked here only when none is yet. If there is still none afterwards, the
        // throw goes on without sais.
        if (!boss.MarkedHero()) boss.UpdateHeroTargeting();
        HeroScript* hero = boss.MarkedHero();
        if (!hero) return;
        // The fan is aimed at the stored mark and not at the hero's present place, so a hero who
        // has left the marked column since is missed.
        const engine::Vec3 mark = boss.AttackPosition;
        const int column = SkillUtils::GetClosestColumn(BattleLink::Of(*ability), mark.x);
        const engine::Vec3 from = boss.EnemyViewCenter();
        const std::vector<int> columns = FanColumns(column);
        for (int sais = 0; sais < NUM_TARGETS; ++sais) {
            // Columns are one world unit apart, so the column difference serves directly as the x
            // offset: {3, 4, 2} around 3 gives 0, 1 and -1.
            const float offset = float(columns[size_t(sais)] - column);
            const engine::Vec3 end{mark.x + offset, mark.y, mark.z};
            const float delay = Gameplay(0, MAX_SHOT_DELAY);
            EnemyArrowProjectile* sai = ability->SpawnSai(TRAVEL_TIME_FACTOR, true);
            if (!sai) continue;
            LaunchSai(*sai, engine::Handle<HeroScript>(hero), columns[size_t(sais)], end, delay, true);
            // Expected flight time: time per unit times the distance in the plane, read after
            // SpawnSai has set the travel factor. With a delay of 0.1, a multiplier of 0.05 and a
            // distance of 6 the impact is due at 0.4 s, and the sound starts MAX_SHOT_HALF_DELAY
            // before that, at the earliest at once. Sais that miss sound too.
            const float flight = sai->TravelTimeMult * engine::Vec2{end.x - from.x, end.y - from.y}.Length();
            ZVTool::ScheduleCallback(std::max(0.0f, delay + flight - MAX_SHOT_HALF_DELAY), [] {
                AudioManager::PlaySoundWithDifferentPitch(SoundEnum::ActiveSkillAssassinateImpact,
                                                          Cosmetic(kImpactPitchLow, kImpactPitchHigh));
            }, &sai->gameObject());
        }
    };
}

std::vector<AbilityDisplayInfo> NinjaBossActionAbility::GetAbilityDisplayInfos() const {
    const std::string damage = ZVTool::GetShortStringEnemyDamage(GetCurrentDamage());
    // The first entry carries the bare damage figure; the second carries the full sentence with
    // damage and number of sais, plus the cooldown.
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillRangeAttack", damage, true, 0),
            AbilityDisplayInfo::Make("iconCoreEnemySkillRangeAttack",
                                     LocalizationModel::GetFormattedString(kInfoPrefix + GetClassName(),
                                                                           WrapColorTags(damage),
                                                                           WrapColorTags(std::to_string(NUM_TARGETS))),
                                     false, float(Cooldown))};
}

// ---- entrance ---------------------------------------------------------------------------------

void NinjaBossEnterAbility::Activate() {
    // The shared entrance does the drop, and only the landing animation is supplied here. It has
    // to pass `done` on, as that is how the entrance learns that the animation is over.
    BossDropEntrance::Play(*this, [](EnemyScript& boss, std::function<void()> done) {
        boss.PlayAnimation("WalkEndAttack", PlayType::PlayOnce, 0, -1, true, 1, OnceOnly(std::move(done)));
    });
}

// ---- leap -------------------------------------------------------------------------------------

void NinjaBossMoveAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    bossOwner = dynamic_cast<NinjaBossEnemyScript*>(owner);
    // The members' initial values serve as defaults for keys the data leaves out.
    minJumpRowNum = GetValueOrDefault("MinJumpRowNum", minJumpRowNum);
    maxJumpRowNum = GetValueOrDefault("MaxJumpRowNum", maxJumpRowNum);
    // A maximum of 12 on a stage of 10 rows becomes 10. The minimum is not capped; if it ends up
    // above the last usable row, the search simply finds nothing.
    if (const StageScript* stage = owner ? owner->currentStage : nullptr)
        maxJumpRowNum = std::min(maxJumpRowNum, stage->Rows);
}

// Appends every cell the boss could land on, row by row, without clearing the list; the caller
// does that. Anchors run over columns 1 to Columns - width - 1, so 7 columns and a width of 2 give
// 1 to 4. Likewise a row limit of 10 and a height of 2 end at row 7.
void NinjaBossMoveAbility::GetPotentialJumpPositions(JumpSearch search) {
    const StageScript* stage = Owner ? Owner->currentStage : nullptr;
    if (!stage) return;
    const int width = Owner->Width();
    const int height = Owner->Height();
    for (int row = minJumpRowNum; row <= maxJumpRowNum - height - 1; ++row)
        for (int column = 1; column <= stage->Columns - width - 1; ++column) {
            const ::BoardPosition anchor(stage, column, row);
            if (search.skipOwnerColumn && column == Owner->BoardPosition().Column()) continue;
            if (search.onlyEmptyCells) {
                bool taken = false;
                // Only another living enemy makes a cell taken. Dead enemies and other grid
                // objects do not, and are dealt with on landing.
                for (GridObject* object : Owner->CollidingObjectsAtPos(anchor, anchor, false)) {
                    const auto* enemy = dynamic_cast<const EnemyScript*>(object);
                    if (enemy && enemy != Owner && !enemy->IsDead) taken = true;
                }
                if (taken) continue;
            }
            potentialJumpPositions.push_back(anchor);
        }
}

// Sorts the farthest cells to the front, which ChooseJumpPosition relies on. The stable sort keeps
// equally distant cells in search order, so the same random draw picks the same cell.
void NinjaBossMoveAbility::OrderByDistance() {
    if (!Owner) return;
    const engine::Vec3 centre = Owner->EnemyViewCenter();
    const StageScript* board = StageScript::Of(*this);
    auto distance = [centre, board](::BoardPosition position) {
        const engine::Vec2 at = position.ToVector2(board);
        return engine::Vec2{at.x - centre.x, at.y - centre.y}.Length();
    };
    std::stable_sort(potentialJumpPositions.begin(), potentialJumpPositions.end(),
                     [&distance](::BoardPosition a, ::BoardPosition b) { return distance(a) > distance(b); });
}

::BoardPosition NinjaBossMoveAbility::ChooseJumpPosition() const {
    const int count = int(potentialJumpPositions.size());
    if (count == 0) return Owner ? Owner->BoardPosition() : ::BoardPosition();
    // Only the farther half is drawn from: 9 cells give indices 0 to 3. A single cell is handled
    // apart, because halving 1 would leave an empty range.
    const int farther = count > 1 ? count / 2 : count;
    return potentialJumpPositions[size_t(engine::Engine::Current().gameplayRandom().Range(0, farther))];
}

void NinjaBossMoveAbility::Activate() {
    CallActivateDelegate();
    if (!Owner) {
        Complete();
        return;
    }
    WaitTable::Release(attackComplete);
    attackComplete = Owner->Wait();
    Owner->AllowHitAnimation = false;
    // An enraged boss may pick occupied cells and crush whoever stands there; otherwise they are
    // left out.
    const bool enraged = bossOwner && bossOwner->IsEnraged;
    potentialJumpPositions.clear();
    GetPotentialJumpPositions({.onlyEmptyCells = !enraged, .skipOwnerColumn = true});
    // The search is widened in steps: first with the filters, then with the default search, and
    // last the boss's own cell, so the choice has at least one candidate.
    if (potentialJumpPositions.empty()) GetPotentialJumpPositions({});
    if (potentialJumpPositions.empty()) potentialJumpPositions.push_back(Owner->BoardPosition());
    OrderByDistance();
    // The duration of -1 leaves the removal to JumpMidCompleted, so the boss is intangible from
    // before take-off until it comes down.
    effect = Effect::CreateEffect<IntangibleEffect>({.target = Owner,
                                                     .source = Source,
                                                     .duration = -1,
                                                     .removeOnSourceKilled = true,
                                                     .showInUI = true,
                                                     .showViewIcon = false});
    const engine::Handle<NinjaBossMoveAbility> self(this);
    Invoke([self] {
        if (NinjaBossMoveAbility* ability = self.Get()) ability->StartJump();
    }, TAKE_OFF_DELAY);
}

void NinjaBossMoveAbility::StartJump() {
    if (!Owner) return;
    const engine::Vec3 centre = Owner->EnemyViewCenter();
    if (engine::GameObject* smoke = CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
            std::string(NinjaBossEnemyScript::entranceResource), centre - ZVConst::ParticleSystemZOffset,
            SMOKE_LIFETIME, {}, float(Owner->Width()), float(Owner->Height()), &Owner->transform()))
        ZVTool::MoveTo(smoke, {centre.x, centre.y - SMOKE_DROP, smoke->transform().Position().z}, SMOKE_DROP_TIME);
    MainCameraScript::ShakeMain(1);
    // The volley has to go before the jump, because it reads the boss's position and view centre
    // when it runs and should start from the old cell.
    if (Action volley = GetOnHitAction()) volley();
    // Kept in a member because both later stages need the same cell: the flight moves towards it
    // and the landing crushes and occupies it.
    jumpPosition = ChooseJumpPosition();
    AudioManager::PlaySoundWithDifferentPitch(SoundEnum::ActiveSkillTrickShotHit, Cosmetic(kJumpPitchLow, kJumpPitchHigh));
    const engine::Handle<NinjaBossMoveAbility> self(this);
    Owner->PlayAnimation("JumpStart", PlayType::PlayOnce, 0, -1, true, 1, OnceOnly([self] {
        if (NinjaBossMoveAbility* ability = self.Get()) ability->JumpStartCompleted();
    }));
}

void NinjaBossMoveAbility::JumpStartCompleted() {
    if (!Owner) return;
    // Each knight on the board gets a chance to charge as the boss takes off.
    if (CoreGameController* battle = BattleLink::Of(*this))
        for (EnemyScript* enemy : battle->AllEnemies())
            if (auto* knight = dynamic_cast<KnightEnemyScript*>(enemy)) knight->TryActivateCharge();
    // Checked again because the charges run other enemies' code, after which the owner may be
    // gone.
    if (!Owner) return;
    // Both ends get the same depth offset, so the boss keeps one depth throughout the flight.
    const engine::Vec3 from = Owner->transform().Position() + ZVConst::ParticleSystemZOffset;
    const engine::Vec3 to = jumpPosition.ToVector3(StageScript::Of(*this)) + ZVConst::ParticleSystemZOffset;
    Owner->transform().SetPosition(from);
    // The move lasts as long as "JumpMid", so the boss arrives as that animation's callback starts
    // the landing. Only the transform moves here; the board position changes on landing.
    ZVTool::MoveTo(&Owner->gameObject(), to, Owner->GetAnimationTime("JumpMid", 1), engine::Ease::InOutCubic);
    const engine::Handle<NinjaBossMoveAbility> self(this);
    Owner->PlayAnimation("JumpMid", PlayType::PlayOnce, 0, -1, true, 1, OnceOnly([self] {
        if (NinjaBossMoveAbility* ability = self.Get()) ability->JumpMidCompleted();
    }));
}

void NinjaBossMoveAbility::JumpMidCompleted() {
    if (!Owner) return;
    AudioManager::PlaySoundWithDifferentPitch(SoundEnum::BossEnters, Cosmetic(kJumpPitchLow, kJumpPitchHigh));
    // The handle gives null if the effect was refused or has already ended, for instance with its
    // source.
    if (Effect* intangible = effect.Get()) Owner->RemoveEffect(intangible, true);
    effect = nullptr;
    const engine::Handle<EnemyScript> owner(Owner);
    // This animation runs on by itself: the crush and the completion below do not wait for it, so
    // its callback needs only the boss and not the ability.
    Owner->PlayAnimation("JumpEnd", PlayType::PlayOnce, 0, -1, true, 1, OnceOnly([owner] {
        if (EnemyScript* boss = owner.Get()) boss->PlayDefaultAnimation();
    }));
    // Handles: a death may take other objects with it.
    std::vector<engine::Handle<GridObject>> crushed;
    // The list is complete before the first kill, and is taken while the boss still holds its old
    // cell on the board.
    for (GridObject* object : EnemyUtils::GetLandingGridObjects(jumpPosition, *Owner, false)) crushed.emplace_back(object);
    for (const auto& handle : crushed)
        if (GridObject* object = handle.Get()) object->KillOrDestroy(Source, false);
    // The kills may have taken the boss along, so it is checked again before it is placed.
    if (!Owner) return;
    // The boss takes the cells only after their occupants have been dealt with.
    Owner->SetBoardPosition(jumpPosition, true);
    AttackComplete();
}

void NinjaBossMoveAbility::AttackComplete() {
    WaitTable::Release(attackComplete);
    if (Owner) Owner->AllowHitAnimation = true;
    Complete();
}

// Fires one sai straight down from each column the boss covers, to the row of the nearest living
// hero: a width of 2 at x 3 aims at x 3 and 4. Only a sai whose column holds that hero at launch
// is aimed at it, and unlike the thrown fan these can be evaded. With no hero alive the leap goes
// on without a volley.
EnemyAttackAbility::Action NinjaBossMoveAbility::GetOnHitAction() {
    const engine::Handle<NinjaBossMoveAbility> self(this);
    return [self] {
        NinjaBossMoveAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        EnemyScript& boss = *ability->Owner;
        HeroScript* hero = NearestLivingHero(BattleLink::Of(*ability), boss.EnemyViewCenter());
        if (!hero) return;
        const engine::Vec3 at = boss.transform().Position();
        const int column = SkillUtils::GetClosestColumn(BattleLink::Of(*ability), at.x);
        const engine::Vec3 heroAt = hero->transform().Position();
        for (int i = 0; i < boss.Width(); ++i) {
            engine::GameObject* object = CoreGameUtilities::SpawnObjectInCoreGame(BattleLink::Of(*ability),
                std::string(NinjaBossActionAbility::SaiTemplate), boss.EnemyViewCenter() + ZVConst::ParticleSystemZOffset,
                float(boss.Width()), float(boss.Height()));
            auto* sai = object ? object->GetComponent<EnemyArrowProjectile>() : nullptr;
            if (!sai) {
                if (object) engine::Destroy(object);
                continue;
            }
            // The sais are spawned hidden, as they wait at the boss for their random delay while
            // it is already leaving.
            sai->ShowProjectile(false);
            sai->Init(ability, ability->GetCurrentDamage(), [](const TargetHitInfo&) {});
            sai->SetTravelTimeFactor(TRAVEL_TIME_FACTOR);
            LaunchSai(*sai, engine::Handle<HeroScript>(hero), column + i, {at.x + float(i), heroAt.y, heroAt.z},
                      Gameplay(0, MAX_SHOT_DELAY), false);
        }
    };
}

std::vector<AbilityDisplayInfo> NinjaBossMoveAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make(
        "iconCoreEnemySkillRangeAttack",
        LocalizationModel::GetFormattedString(kInfoPrefix + GetClassName(),
                                              ZVTool::GetStringFromValue(GetCurrentDamage(), true, 10)),
        false, float(Cooldown))};
}
