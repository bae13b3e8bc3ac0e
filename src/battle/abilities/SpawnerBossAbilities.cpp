/*
 * Runs a boss's entrance and its repeated jump attack as chains of animation callbacks and timed
 * callbacks. The attack picks a landing anchor, lifts the boss off the board, moves it, damages
 * the living heroes, crushes what stands under and around the boss, then fills the surrounding
 * ring with minions drawn from weighted tables. The steps share the chosen jump position, the ring
 * cells and a wait handle that is taken at activation and released at the end. Callbacks hold
 * handles instead of raw pointers, so a step whose ability has gone does nothing. The entrance
 * follows the same pattern, from hidden to landing to roar.
 */
#include "src/battle/abilities/SpawnerBossAbilities.h"

#include <memory>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/AnimationCallbacks.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/kinds/MeleeEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"

// Registration happens when this function is called, not at static initialisation, so another
// ability class added here would need its own line.
void RegisterSpawnerBossAbilityClasses() {
    EnemyAbility::RegisterClass<SpawnerBossActionAbility>();
    EnemyAbility::RegisterClass<SpawnerBossEnterAbility>();
}

namespace {

// Shared by the hit effect on heroes and the spawn effect on minions, so a change alters both.
constexpr float kEffectLifetime = 2;
constexpr float kMaxSpawnWait = 5;

/// Kills or destroys `object` with `source`, sparing bosses; what goes leaves its cells at once
/// so that the boss and its minions can take them.
void Crush(GridObject* object, const std::shared_ptr<EnemyAbilitySource>& source) {
    // The result of KillOrDestroy decides: an object that survives keeps its cells, and FillRing
    // later skips them as occupied.
    if (object && object->KillOrDestroy(source, false)) object->ClearFromBoard();
}

}  // namespace

// ---- ring -----------------------------------------------------------------------------------

std::vector<StageCell*> SpawnerBossRing::Around(const StageScript& stage, ::BoardPosition anchor, int width,
                                                int height) {
    // Each side is walked without repeating a corner. For anchor (3,2) and a 2 x 2 footprint: row
    // 4 gives columns 2 to 5, column 5 gives rows 3 to 1, row 1 gives columns 4 to 2, and column 2
    // gives rows 2 to 3, which is 4 + 3 + 3 + 2 = 12 cells.
    const int c = anchor.Column(), r = anchor.Row();
    std::vector<StageCell*> ring;
    auto add = [&](int column, int row) {
        // A cell off the board is dropped without a gap, so later cells move up in the list.
        // FillRing picks its table by list index, so near an edge the same table can land on a
        // different side.
        if (StageCell* cell = stage.GetCell(column, row)) ring.push_back(cell);
    };
    for (int column = c - 1; column <= c + width; ++column) add(column, r + height);
    for (int row = r + height - 1; row >= r - 1; --row) add(c + width, row);
    for (int column = c + width - 1; column >= c - 1; --column) add(column, r - 1);
    for (int row = r; row <= r + height - 1; ++row) add(c - 1, row);
    return ring;
}

// ---- action ---------------------------------------------------------------------------------

void SpawnerBossActionAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    bossOwner = dynamic_cast<BossEnemyScript*>(owner);
    minJumpRowNum = GetValueOrDefault(Tags::MinJumpRowNum, 0);
    spawnHealthPerTurn = GetValueOrDefault(Tags::SpawnHealthPerTurn, 0.0f);
    spawnedEnemyBaseInfo.clear();
    // The default enemy is put in first because it is the fallback of every weighted choice;
    // without its entry here that fallback could fail the lookup in FillRing.
    EnemyUtils::AddBaseInfoIfNotExists(spawnedEnemyBaseInfo, DEFAULT_SPAWNING_ENEMY);
    const auto spawned = ZVTool::GetValueOrDefault(Tags::SpawnedEnemies, Parameters, engine::Dictionary());
    // Turns one list of the parameters into weight tables and, as a side effect, adds the base
    // info of the enemies named there to spawnedEnemyBaseInfo. Entries that aren't dictionaries
    // and tables that come out empty are skipped.
    auto lists = [&](std::string_view key) {
        std::vector<EnemyUtils::WeightTable> out;
        for (const engine::Value& entry : ZVTool::GetValueOrDefault(key, spawned, engine::List())) {
            if (!entry.IsDictionary()) continue;
            EnemyUtils::WeightTable table =
                EnemyUtils::GenerateUpdatedEnemyWeightsAndBaseInfo(spawnedEnemyBaseInfo, entry.AsDictionary());
            if (!table.empty()) out.push_back(std::move(table));
        }
        // Guarantees at least one table, so a missing or unusable list still spawns default
        // enemies and the modulo in FillRing has a non-zero divisor.
        if (out.empty()) out.push_back({{std::string(DEFAULT_SPAWNING_ENEMY), DEFAULT_SPAWNING_ENEMY_WEIGHT}});
        return out;
    };
    // Both lists feed the same base info map, so either state of the boss can look up its ids
    // there.
    spawnedSurroundingEnemies = lists(Tags::Surrounding);
    spawnedSurroundingEnragedEnemies = lists(Tags::SurroundingEnraged);
}

// Collects each anchor the boss may land on. Occupied cells don't rule an anchor out, since
// landing crushes what is there; another enemy tagged as a boss does, because Crush spares bosses.
// The result is empty without a stage, an owner or enough room.
std::vector<::BoardPosition> SpawnerBossActionAbility::JumpCandidates() const {
    const CoreGameController* battle = BattleLink::Of(*this);
    const StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    std::vector<::BoardPosition> anchors;
    if (!stage || !Owner) return anchors;
    // The top row and a column on each side stay out of reach.
    for (int row = minJumpRowNum; row <= stage->Rows - Owner->Height() - 1; ++row)
        for (int column = 1; column <= stage->Columns - Owner->Width() - 1; ++column) {
            // With 9 rows, 7 columns and a 2 x 2 boss, rows run from minJumpRowNum to 6 and
            // columns from 1 to 4, so the boss covers at most row 7 and column 5 and a ring fits
            // around it.
            const ::BoardPosition anchor(stage, column, row);
            bool besideBoss = false;
            for (const GridObject* object : Owner->CollidingObjectsAtPos(anchor, anchor, false)) {
                const auto* enemy = dynamic_cast<const EnemyScript*>(object);
                if (enemy && enemy != Owner && enemy->Tags().contains("Boss")) besideBoss = true;
            }
            if (!besideBoss) anchors.push_back(anchor);
        }
    return anchors;
}

void SpawnerBossActionAbility::Activate() {
    CallActivateDelegate();
    if (!Owner) {
        Complete();
        return;
    }
    // From here on the battle is held by this handle and hit animations are off. AttackComplete
    // undoes both, so each later exit has to go through it.
    attackComplete = Owner->Wait();
    Owner->AllowHitAnimation = false;
    const std::vector<::BoardPosition> anchors = JumpCandidates();
    // With no candidate the boss jumps on the spot: the rest of the sequence runs unchanged with
    // its present position as the target. This must be read before ClearFromBoard below.
    jumpPosition = anchors.empty()
                       ? Owner->BoardPosition()
                       : anchors[size_t(engine::Engine::Current().gameplayRandom().Range(0, int(anchors.size())))];
    // Off the board during the leap, so its old cells are free; its place is kept until it lands.
    Owner->ClearFromBoard();
    AudioManager::PlayOneSound(SoundEnum::SpawnerJump);
    const engine::Handle<SpawnerBossActionAbility> self(this);
    Owner->PlayAnimation("JumpStart", EnemyScript::PlayType::PlayOnce, 0, -1, true, AnimationSpeed,
                         AbilityCallbacks::OnceOnly([self] {
                             if (SpawnerBossActionAbility* ability = self.Get()) ability->Leap();
                         }));
}

// Second step, run when the JumpStart animation ends. If the battle, stage or owner is gone, it
// finishes through AttackComplete so that the wait is still released.
void SpawnerBossActionAbility::Leap() {
    CoreGameController* battle = BattleLink::Of(*this);
    StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    if (!battle || !stage || !Owner) {
        AttackComplete();
        return;
    }
    // Knights get their chance to charge while the boss is in the air and its old cells are clear.
    for (EnemyScript* enemy : battle->AllEnemies())
        if (auto* knight = dynamic_cast<KnightEnemyScript*>(enemy)) knight->TryActivateCharge();
    const StageCell* target = stage->GetCell(jumpPosition);
    const engine::Vec3 from = Owner->transform().Position();
    // Only x and y come from the target cell; the boss keeps its own z and so its drawing depth.
    // Without a target cell the move starts and ends at the same point.
    const engine::Vec3 to = target ? engine::Vec3{target->transform().Position().xy(), from.z} : from;
    // The move lasts as long as JumpMid at the same speed, so the boss arrives as the animation
    // ends and Land is called.
    ZVTool::Move(&Owner->gameObject(), from, to, Owner->GetAnimationTime("JumpMid", AnimationSpeed),
                 engine::Ease::InOutCubic);
    const engine::Handle<SpawnerBossActionAbility> self(this);
    Owner->PlayAnimation("JumpMid", EnemyScript::PlayType::PlayOnce, 0, -1, true, AnimationSpeed,
                         AbilityCallbacks::OnceOnly([self] {
                             if (SpawnerBossActionAbility* ability = self.Get()) ability->Land();
                         }));
}

// Third step: the impact. Heroes are hit before the board changes, and the ring work starts while
// JumpToIdle is still playing.
void SpawnerBossActionAbility::Land() {
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle || !Owner) {
        AttackComplete();
        return;
    }
    AudioManager::PlayOneSound(SoundEnum::BossEnters);
    MainCameraScript::ShakeMain(BossEnemyScript::BOSS_LANDING_CAMERA_SHAKE);
    Owner->PlaySpawnPS();
    const float damage = GetCurrentDamage();
    for (HeroScript* hero : battle->AllHeroes()) {
        if (!hero || hero->IsDead()) continue;
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), std::string(SPAWN_HIT_PS),
                                                         hero->transform().Position() + ZVConst::ParticleSystemZOffset,
                                                         kEffectLifetime, {}, 1, 1, &hero->transform());
        // The flags ask for evasion to be bypassed, while shields and immune tags still count.
        hero->Damage({.amount = damage,
                      .source = Source,
                      .playSound = true,
                      .playHitAnimation = true,
                      .ignoreImmuneTags = false,
                      .showBlockedDamage = true,
                      .ignoreShield = false,
                      .ignoreEvasion = true});
    }
    // This callback needs just the boss, so it holds the owner's handle and returns it to idle
    // even if the ability has gone.
    const engine::Handle<EnemyScript> owner(Owner);
    Owner->PlayAnimation("JumpToIdle", EnemyScript::PlayType::PlayOnce, 0, -1, true, AnimationSpeed,
                         AbilityCallbacks::OnceOnly([owner] {
                             if (EnemyScript* boss = owner.Get()) boss->PlayDefaultAnimation();
                         }));
    const engine::Handle<SpawnerBossActionAbility> self(this);
    // The ability ends when the ring has been filled, not when the landing animation finishes.
    KillAndSpawnEnemies([self] {
        if (SpawnerBossActionAbility* ability = self.Get()) ability->AttackComplete();
    });
}

// Recomputes the ring from the boss's current place on each call. The returned reference is to the
// shared member, so the next call or the next landing replaces its contents.
const std::vector<StageCell*>& SpawnerBossActionAbility::GetSurroundingCells() {
    PopulateSurroundingInformation(Owner ? Owner->BoardPosition() : ::BoardPosition());
    return bossSurroundingCells;
}

// Replaces the stored ring, leaving it empty when there is no stage or owner, so a stale ring is
// never kept.
void SpawnerBossActionAbility::PopulateSurroundingInformation(::BoardPosition targetBoardPosition) {
    const CoreGameController* battle = BattleLink::Of(*this);
    const StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    bossSurroundingCells = stage && Owner
                               ? SpawnerBossRing::Around(*stage, targetBoardPosition, Owner->Width(), Owner->Height())
                               : std::vector<StageCell*>{};
}

// Clears the landing place and the ring, then hands over to FillRing after a short delay. The
// order matters: the footprint is emptied before the boss takes it, and the ring is computed from
// the new position.
void SpawnerBossActionAbility::KillAndSpawnEnemies(Action onComplete) {
    if (!Owner) {
        if (onComplete) onComplete();
        return;
    }
    // One source object is shared by all the kills of this landing and names this ability as their
    // cause.
    const auto source = std::make_shared<EnemyAbilitySource>(this);
    for (GridObject* object : EnemyUtils::GetLandingGridObjects(jumpPosition, *Owner, false)) Crush(object, source);
    Owner->SetBoardPosition(jumpPosition, true);
    PopulateSurroundingInformation(jumpPosition);
    for (StageCell* cell : bossSurroundingCells) Crush(cell->GetAnyGridObject(GridObject::BlockingLayers()), source);
    const engine::Handle<SpawnerBossActionAbility> self(this);
    // If the ability has gone when the delay ends, neither the fill nor the completion runs.
    ZVTool::ScheduleCallback(POST_JUMP_INITIAL_SPAWN_DELAY, [self, onComplete = std::move(onComplete)] {
        if (SpawnerBossActionAbility* ability = self.Get()) ability->FillRing(onComplete);
    });
}

// Last step: puts one minion on each free ring cell, then calls onComplete after a further delay.
// A boss that died during the wait spawns nothing, but the completion still runs.
void SpawnerBossActionAbility::FillRing(Action onComplete) {
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle || !Owner || Owner->IsDead) {
        if (onComplete) onComplete();
        return;
    }
    AudioManager::PlayOneSound(SoundEnum::Split);
    const bool enraged = bossOwner && bossOwner->IsEnraged;
    const std::vector<EnemyUtils::WeightTable>& lists =
        enraged ? spawnedSurroundingEnragedEnemies : spawnedSurroundingEnemies;
    // A multiplier that grows with the boss's turns: 0.25 per turn after 4 turns gives 0.25 * 4 +
    // 1 = 2, so minions get double health. With 0 per turn it stays 1 and no bonus is added below.
    const float hp = spawnHealthPerTurn * float(Owner->TurnCount) + 1;
    for (size_t i = 0; i < bossSurroundingCells.size() && !lists.empty(); ++i) {
        StageCell* cell = bossSurroundingCells[i];
        // Something outlived the crush, such as another boss; its cell is left alone.
        if (GridObject* occupant = cell->GetAnyGridObject(GridObject::BlockingLayers())) {
            ZVDebug::Log(ZVTool::Format("GridObject {0} is not null", occupant->gameObject().Name()));
            continue;
        }
        // Tables repeat around the ring: with 3 tables, cells 0, 3 and 6 use the first one.
        const std::string id = EnemyUtils::WeightedRandomChoice(lists[i % lists.size()], DEFAULT_SPAWNING_ENEMY);
        // A table can list an empty entry, which leaves the cell free on purpose.
        if (id == EnemyUtils::EmptySpawnId) continue;
        const auto info = spawnedEnemyBaseInfo.find(id);
        if (info == spawnedEnemyBaseInfo.end()) {
            ZVDebug::LogError(id + " was not in enemyBaseInfo");
            continue;
        }
        EnemyScript* enemy = battle->CreateEnemy(cell->BoardPosition(), info->second, Owner->Level(), false, nullptr,
                                                 nullptr, kMaxSpawnWait);
        if (!enemy) continue;
        if (hp > 1) enemy->AddBonus(BonusType::HPMult, hp);
        // Each minion grows from nothing to full size; the board cell is already taken by then.
        ZVTool::Scale(&enemy->gameObject(), {0, 0, 0}, {1, 1, 1}, POST_JUMP_INDIVIDUAL_SCALE_DURATION);
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
            std::string(bossOwner && bossOwner->IsEnraged ? SPAWN_ENRAGED_PS : SPAWN_PS),
            cell->transform().Position() + ZVConst::ParticleSystemZOffset, kEffectLifetime, {}, 1, 1,
            &enemy->transform());
        AudioManager::PlayOneSound(SoundEnum::ActiveSkillChainLightningImpact);
    }
    // One delay for the whole ring, started after the loop, so it doesn't grow with the number of
    // minions.
    ZVTool::ScheduleCallback(POST_JUMP_INDIVIDUAL_SPAWN_DELAY, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// The common end of the attack, reached from the early exits too. It releases the wait, allows hit
// animations again and reports completion.
void SpawnerBossActionAbility::AttackComplete() {
    // The handle is emptied before it is called, so a second call finds nothing to release.
    if (auto release = std::exchange(attackComplete, {})) release();
    if (Owner) Owner->AllowHitAnimation = true;
    Complete();
}

// The text key is built from the class name, so renaming the class also changes the localization
// entry it looks up.
std::vector<AbilityDisplayInfo> SpawnerBossActionAbility::GetAbilityDisplayInfos() const {
    const float damage = GetCurrentDamage();
    return {
        AbilityDisplayInfo::Make("iconCoreEnemySkillMeleeAttack", ZVTool::GetShortStringEnemyDamage(damage), true, 0),
        AbilityDisplayInfo::Make("iconCoreEnemySkillSpawn",
                                 LocalizationModel::GetFormattedString("ENEMY_ABILITY_INFO_" + GetClassName(),
                                                                       ZVTool::GetStringFromValue(damage, false, 10)),
                                 false, float(Cooldown))};
}

// ---- entrance -------------------------------------------------------------------------------

void SpawnerBossEnterAbility::Activate() {
    CallActivateDelegate();
    if (!Owner) {
        Complete();
        return;
    }
    // Held through the arrival and released by a timer in Roar, separately from Complete.
    wait = Owner->Wait();
    // Only the view is hidden; the boss itself stays active, and the timer below is tied to its
    // game object.
    if (Owner->view) Owner->view->gameObject().SetActive(false);
    const engine::Handle<SpawnerBossEnterAbility> self(this);
    // Cancelled with the boss: a boss gone before its arrival has released its handles.
    ZVTool::ScheduleCallback(
        BossEnemyScript::BOSS_ENTER_DELAY,
        [self] {
            if (SpawnerBossEnterAbility* ability = self.Get()) ability->Arrive();
        },
        &Owner->gameObject());
}

// Shows the view again and plays the two entrance animations in turn. The landing sound and the
// shake come between them, as EnterStart ends.
void SpawnerBossEnterAbility::Arrive() {
    if (!Owner) return;
    if (Owner->view) Owner->view->gameObject().SetActive(true);
    const engine::Handle<SpawnerBossEnterAbility> self(this);
    Owner->PlayAnimation("EnterStart", EnemyScript::PlayType::PlayOnce, 0, -1, true, AnimationSpeed,
                         AbilityCallbacks::OnceOnly([self] {
                             SpawnerBossEnterAbility* ability = self.Get();
                             if (!ability || !ability->Owner) return;
                             AudioManager::PlayOneSound(SoundEnum::BossEnters);
                             MainCameraScript::ShakeMain(BossEnemyScript::BOSS_LANDING_CAMERA_SHAKE);
                             ability->Owner->PlayAnimation("EnterEnd", EnemyScript::PlayType::PlayOnce, 0, -1, true,
                                                           ability->AnimationSpeed, AbilityCallbacks::OnceOnly([self] {
                                                               if (SpawnerBossEnterAbility* roaring = self.Get())
                                                                   roaring->Roar();
                                                           }));
                         }));
}

// Starts the looping roar and three timers that all count from this moment. Their order depends on
// the three delay constants alone, as none waits for another. All are tied to the boss's game
// object.
void SpawnerBossEnterAbility::Roar() {
    if (!Owner) return;
    AudioManager::PlayOneSound(SoundEnum::BossRoars);
    MainCameraScript::ShakeMain(BossEnemyScript::BOSS_ROAR_CAMERA_SHAKE);
    Owner->PlayAnimation("RoarLoop", EnemyScript::PlayType::Loop);
    const engine::Object* boss = &Owner->gameObject();
    const engine::Handle<SpawnerBossEnterAbility> self(this);
    ZVTool::ScheduleCallback(
        BossEnemyScript::BOSS_ROAR_DELAY,
        [self] {
            SpawnerBossEnterAbility* ability = self.Get();
            if (CoreGameController* battle = ability ? BattleLink::Of(*ability) : nullptr)
                battle->ShowBossFightBanner();
        },
        boss);
    ZVTool::ScheduleCallback(
        WAIT_RELEASE_DELAY,
        [self] {
            // Lets the battle go on after its own delay, whether or not the roar has ended.
            if (SpawnerBossEnterAbility* ability = self.Get())
                if (auto release = std::exchange(ability->wait, {})) release();
        },
        boss);
    ZVTool::ScheduleCallback(
        ROAR_DURATION,
        [self] {
            SpawnerBossEnterAbility* ability = self.Get();
            if (!ability || !ability->Owner) return;
            const engine::Handle<EnemyScript> owner(ability->Owner);
            ability->Owner->PlayAnimation("RoarToIdle", EnemyScript::PlayType::PlayOnce, 0, -1, true,
                                          ability->AnimationSpeed, AbilityCallbacks::OnceOnly([owner] {
                                              if (EnemyScript* idle = owner.Get()) idle->PlayDefaultAnimation();
                                          }));
            // Completion is reported as RoarToIdle starts, without waiting for it to finish.
            ability->Complete();
        },
        boss);
}
