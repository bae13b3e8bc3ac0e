/*
 * Puts new enemies on the board through other enemies: a necromancer raising a group, a sculptor
 * delegating to a spawn component, a layer that leaves an egg and flies off, and the egg that
 * hatches. An activation typically changes the board first and then plays a chain of animations
 * whose end callbacks do the next step. While such a chain runs, a wait taken from the owner is
 * held and must be released on every path, or the battle would keep waiting. The callbacks capture
 * handles, since owner or ability may vanish between two clips. The registration of the whole
 * family closes the code.
 */
#include "src/battle/abilities/SummonAbilities.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/CasterAttackAbilities.h"
#include "src/battle/abilities/CrateAbilities.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/GroundingTauntAbility.h"
#include "src/battle/abilities/SpawnComponents.h"
#include "src/battle/abilities/SupportActionAbilities.h"
#include "src/battle/abilities/TransformAbilities.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/TransformingEnemies.h"
#include "src/battle/presentation/DummyGridObjectScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/EnemyModel.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr float kMaxSpawnWait = 5;
using PlayType = EnemyScript::PlayType;

/// The kind named by `key` of the ability's parameters; none (the model logs an unknown id)
/// when there is none.
std::optional<EnemyBaseInfo> LookUpKind(const EnemyAbility& ability, std::string_view key) {
    // A missing key and an unknown id both end as an empty optional, so callers test only that.
    // The clone gives the ability its own copy, independent of the model's entry.
    const std::string id = ability.GetValueOrDefault(key, std::string());
    if (id.empty()) return std::nullopt;
    const EnemyModel* model = EnemyModel::instance();
    const EnemyBaseInfo* info = model ? model->GetEnemyBaseInfo(id) : nullptr;
    if (!info) return std::nullopt;
    return info->Clone();
}

bool InRowZero(const EnemyScript* enemy) { return enemy && enemy->BoardPosition().Row() == 0; }

}  // namespace

// ---- necromancer summon -----------------------------------------------------------------------

void NecromancerSummonAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    MeleeAttackAbility::Init(owner, parameters);
    startRow = GetValueOrDefault(NecromancerSummonAbilityTags::SpawnRow, 0);
    rowRange = GetValueOrDefault(NecromancerSummonAbilityTags::SpawnRange, 0);
    MaxSpawnCount = GetValueOrDefault(NecromancerSummonAbilityTags::SpawnCount, 0);
    summonOnSpawn = GetValueOrDefault(NecromancerSummonAbilityTags::SummonOnSpawn, false);
    // Depends on MaxSpawnCount, so it is set after it. A negative count in the data becomes a
    // capacity of 0.
    currentSpawnCapacity = std::max(MaxSpawnCount, 0);
    skeletonSummonInfo = LookUpKind(*this, "SummonedEnemyId");
}

void NecromancerSummonAbility::SetCurrentSpawnCapacity(int value) {
    // The upper bound is raised to at least 0 because std::clamp is undefined when the lower bound
    // exceeds the upper. With a maximum of 3, a value of 5 becomes 3 and -1 becomes 0.
    currentSpawnCapacity = std::clamp(value, 0, std::max(MaxSpawnCount, 0));
}

bool NecromancerSummonAbility::CanActivate() {
    if (!Owner) return false;
    const bool rowZeroDestruct = Owner->CanActivateRowZero();
    // Without a kind to summon nothing could be raised: only the row-0 strike remains.
    if (currentSpawnCapacity <= 0 || !skeletonSummonInfo) return rowZeroDestruct;
    if (CooldownTimer() <= 0) return true;
    // The cooldown is still running here. A newly spawned owner may summon all the same when
    // summonOnSpawn is set; otherwise only the row-0 strike is left.
    return rowZeroDestruct || (summonOnSpawn && Owner->IsNewSpawn);
}

int NecromancerSummonAbility::BandTop(int ownerRow) const {
    // Upper row bound of the search, limited by the owner's row but never below startRow + 1. With
    // startRow 2 and rowRange 3, an owner in row 4 gives min(5, 4) = 4, and an owner in row 1
    // gives max(3, 1) = 3.
    return std::max(startRow + 1, std::min(startRow + rowRange, ownerRow));
}

void NecromancerSummonAbility::Activate() {
    // Placeholders left by an earlier, interrupted summon would still block their cells, so they
    // go before new cells are searched.
    ClearOldDummyObjects();
    // A wait still held from an earlier activation is released here, as storing the new one would
    // overwrite it and it could never be released. The exchange empties the member before the
    // call, so the same wait cannot be released twice.
    if (spawnCompleted) std::exchange(spawnCompleted, {})();
    if (!Owner) {
        Complete();
        return;
    }
    if (InRowZero(Owner)) {
        MeleeAttackAbility::Activate();
        return;
    }
    CallActivateDelegate();
    SetSpawnBoardPositions();
    const engine::Handle<NecromancerSummonAbility> self(this);
    // No cell was reserved, so neither a wait nor a summon is started; the closing clip alone ends
    // the activation.
    if (spawnBoardPositions.empty()) {
        // Played, not queued: a necromancer at rest loops its idle or ready pose for ever, so
        // an end queued behind that loop would never start and the turn would wait for it.
        Owner->PlayAnimation("AttackEnd", PlayType::PlayOnce, 0, 1, true, 1, [self] {
            if (NecromancerSummonAbility* ability = self.Get()) {
                ability->Complete();
                if (ability->Owner) ability->Owner->PlayDefaultAnimation();
            }
        });
        return;
    }
    // Kept off until the closing clip ends, so that a hit taken meanwhile does not play over the
    // clips whose callbacks spawn and complete.
    Owner->AllowHitAnimation = false;
    spawnCompleted = Owner->Wait();
    AudioManager::PlayOneSound(SoundEnum::NecromancerIncantation);
    // The skeletons appear when this clip ends, not when the ability is activated; until then the
    // placeholders hold their cells.
    Owner->PlayAnimation("AttackStart", PlayType::PlayOnce, 0, 1, true, 1, [self] {
        if (NecromancerSummonAbility* ability = self.Get()) {
            AudioManager::PlayOneSound(SoundEnum::NecromancerSummon);
            ability->SpawnSkeletons();
        }
    });
    // Queued behind the opening clip, so its callback runs after the spawn. It releases the wait,
    // completes, and only then gives the owner its resting pose back.
    Owner->QueueAnimation("AttackEnd", PlayType::PlayOnce, 0, 1, true, 1, [self] {
        NecromancerSummonAbility* ability = self.Get();
        if (!ability) return;
        if (ability->spawnCompleted) std::exchange(ability->spawnCompleted, {})();
        ability->Complete();
        if (ability->Owner) {
            ability->Owner->AllowHitAnimation = true;
            ability->Owner->PlayDefaultAnimation();
        }
    });
}

void NecromancerSummonAbility::SetSpawnBoardPositions() {
    spawnBoardPositions.clear();
    CoreGameController* battle = BattleLink::Of(*this);
    StageScript* stage = StageScript::Of(*this);
    if (!battle || !stage || !Owner) return;
    maxRow = BandTop(Owner->BoardPosition().Row());
    std::vector<StageCell*> cells =
        stage->GetEmptyCells(GridObject::BlockingLayers(), startRow, maxRow, 0, stage->Columns);
    // With no free cell in the band the search moves on to higher rows and stops at the first step
    // that finds one. If the board has none, the list stays empty and Activate takes its short
    // path.
    for (int row = maxRow + 1; cells.empty() && row < stage->Rows; ++row)
        cells = stage->GetEmptyCells(GridObject::BlockingLayers(), row, row + 1, 0, stage->Columns);
    auto& random = engine::Engine::Current().gameplayRandom();
    std::vector<std::pair<float, StageCell*>> shuffled;
    // One random key is drawn for each cell, in the order the stage lists them, so the same random
    // state and board give the same picks. Sorting by the key shuffles the cells, and the stable
    // sort keeps equal keys in board order.
    for (StageCell* cell : cells) shuffled.emplace_back(random.Range(0.0f, 1.0f), cell);
    std::stable_sort(shuffled.begin(), shuffled.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, cell] : shuffled) {
        // Counts the positions reserved so far, not the cells tried, so a cell whose placeholder
        // could not be made does not use up a summon.
        if (int(spawnBoardPositions.size()) >= MaxSpawnCount) break;
        const ::BoardPosition at = cell->BoardPosition();
        // The placeholder occupies the cell on the blocking layer while the incantation plays,
        // which keeps others from taking it before the skeleton arrives.
        DummyGridObjectScript* dummy = battle->CreateDummyGridObject(at, 1, 1, GridLayer::Block);
        if (!dummy) continue;
        spawnBoardPositions.push_back(at);
        dummyGridObjectScripts.emplace_back(at, engine::Handle<DummyGridObjectScript>(dummy));
    }
}

void NecromancerSummonAbility::ClearOldDummyObjects() {
    // The handles may outlive their placeholders; those already gone are skipped and their entries
    // are dropped with the rest.
    for (auto& [at, dummy] : dummyGridObjectScripts)
        if (DummyGridObjectScript* placeholder = dummy.Get()) placeholder->KillOrDestroy(Source, true);
    dummyGridObjectScripts.clear();
}

void NecromancerSummonAbility::SpawnSkeletons() {
    summonedEnemies.clear();
    CoreGameController* battle = BattleLink::Of(*this);
    for (const ::BoardPosition at : spawnBoardPositions) {
        auto found = std::find_if(dummyGridObjectScripts.begin(), dummyGridObjectScripts.end(),
                                  [at](const auto& entry) { return entry.first == at; });
        DummyGridObjectScript* dummy = found == dummyGridObjectScripts.end() ? nullptr : found->second.Get();
        // A position whose placeholder has disappeared in the meantime is no longer reserved, so
        // nothing is raised there.
        if (!dummy) continue;
        // The placeholder must leave before CreateEnemy runs, as it would otherwise block the very
        // cell it was keeping free.
        dummy->KillOrDestroy(Source, true);
        // This invalidates the iterator, so it must stay the last use of found. Erasing the entry
        // also keeps the final clearing from handling the placeholder again.
        dummyGridObjectScripts.erase(found);
        if (!battle || !skeletonSummonInfo || !Owner) continue;
        if (EnemyScript* enemy =
                battle->CreateEnemy(at, *skeletonSummonInfo, Owner->Level(), false, nullptr, nullptr, kMaxSpawnWait))
            summonedEnemies.push_back(enemy);
    }
    ClearOldDummyObjects();
    spawnBoardPositions.clear();
    // Raised even when the list is empty, so listeners must cope with a summon that produced
    // nobody.
    OnEnemiesSpawned.Invoke(summonedEnemies);
}

std::vector<AbilityDisplayInfo> NecromancerSummonAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = MeleeAttackAbility::GetAbilityDisplayInfos();
    // The plural form follows MaxSpawnCount. Without a known kind the name stays empty, but the
    // row is still shown.
    const std::string name =
        skeletonSummonInfo
            ? LocalizationModel::GetPluralizedString("ENEMY_NAME_" + skeletonSummonInfo->ID(), MaxSpawnCount)
            : std::string();
    rows.push_back(AbilityDisplayInfo::Make(
        "iconCoreEnemySkillSpawn",
        LocalizationModel::GetFormattedString(std::string(kInfoPrefix) + GetClassName(),
                                              WrapColorTags(std::to_string(MaxSpawnCount)), name),
        false, float(Cooldown)));
    return rows;
}

// ---- sculptor ---------------------------------------------------------------------------------

void SculptorActionAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    MeleeAttackAbility::Init(owner, parameters);
    // A spawn component already on the object is reused, and one is added only if there is none.
    // Either way it is initialised with this ability's own parameters, which therefore also
    // configure the spawn.
    spawnEnemyComponent = gameObject().GetComponent<SpawnEnemyComponent>();
    if (!spawnEnemyComponent) spawnEnemyComponent = EnemyAbility::AddTo<SpawnEnemyComponent>(gameObject());
    spawnEnemyComponent->Init(owner, &Parameters);
}

void SculptorActionAbility::Activate() {
    if (!Owner || Owner->IsDead) {
        // Opened and closed, so whoever fired it hears of the end.
        CallActivateDelegate();
        Complete();
        return;
    }
    if (InRowZero(Owner)) {
        MeleeAttackAbility::Activate();
        return;
    }
    CallActivateDelegate();
    CoreGameController::WaitHandle wait = Owner->Wait();
    Owner->AllowHitAnimation = false;
    const engine::Handle<SculptorActionAbility> self(this);
    // The single end of the spawning path, reached from the spawn component or directly when that
    // is missing. The wait is released first and without regard to the ability, so the battle goes
    // on even if the sculptor is gone by then.
    auto finish = [self, wait] {
        if (wait) wait();
        SculptorActionAbility* ability = self.Get();
        if (!ability) return;
        if (ability->Owner) ability->Owner->AllowHitAnimation = true;
        ability->Complete();
    };
    Owner->PlayAnimation("HealStart", PlayType::PlayOnce, 0, 1, true, 1, [self, finish] {
        SculptorActionAbility* ability = self.Get();
        if (!ability || !ability->spawnEnemyComponent) {
            finish();
            return;
        }
        AudioManager::PlayOneSound(SoundEnum::ActiveSkillMoltenRainBonusProjectileLaunch);
        // The component receives finish as its completion, so the ability ends with the last
        // delayed spawn and not with an animation.
        ability->spawnEnemyComponent->SpawnEnemiesWithDelay(finish);
    });
    // Purely visual: it has no callback, and the completion does not depend on it.
    Owner->QueueAnimation("HealEnd", PlayType::PlayOnce, 0, 1, true, 1, {});
}

void SculptorActionAbility::PlayAttackAnimation(Action onHitAction, Action onCompleteAction) {
    FakeAttackAnimation(std::move(onHitAction), std::move(onCompleteAction));
}

std::string SculptorActionAbility::SpawnTextId() const {
    std::string id = std::string(kInfoPrefix) + GetClassName();
    if (!spawnEnemyComponent) return id;
    const EnemyBaseInfo* first = spawnEnemyComponent->GetFirstSpawnedEnemyInfo();
    // A first kind tagged as a pawn uses the general sentence; any other kind has its id added and
    // so gets a sentence of its own.
    if (first && !first->Tags().contains("Pawn")) id += "_" + first->ID();
    // Two digits choose between singular and plural, first for the count, then for the columns.
    // Two enemies of a kind Golem in one column give the ending _Golem10, three pawns over two
    // columns give 11.
    id += spawnEnemyComponent->SpawnCount() > 1 ? "1" : "0";
    id += spawnEnemyComponent->ColumnSpan() > 1 ? "1" : "0";
    return id;
}

std::vector<AbilityDisplayInfo> SculptorActionAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = MeleeAttackAbility::GetAbilityDisplayInfos();
    // Without a component both numbers read 0 and SpawnTextId returns the bare id, with no digits.
    const int count = spawnEnemyComponent ? spawnEnemyComponent->SpawnCount() : 0;
    const int span = spawnEnemyComponent ? spawnEnemyComponent->ColumnSpan() : 0;
    rows.push_back(AbilityDisplayInfo::Make(
        "iconCoreEnemySkillSpawn",
        LocalizationModel::GetFormattedString(SpawnTextId(), WrapColorTags(std::to_string(count)),
                                              WrapColorTags(std::to_string(span))),
        false, float(Cooldown)));
    return rows;
}

// ---- lay egg ----------------------------------------------------------------------------------

void LayEggAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    spawnEnemy = LookUpKind(*this, SPAWN_ENEMY_ID_TAG);
}

std::optional<::BoardPosition> LayEggAbility::FindTargetLocation() const {
    const StageScript* stage = StageScript::Of(*this);
    if (!stage) return std::nullopt;
    auto& random = engine::Engine::Current().gameplayRandom();
    // Searches from the top of the board downwards and takes a random cell from the first pair of
    // row bounds with a free one. With 8 rows the bounds start at 5 and 7 and end at 0 and 2. A
    // stage of fewer than 3 rows never enters the loop and yields no target.
    for (int n = stage->Rows - 2; n - 1 >= 0; --n) {
        std::vector<StageCell*> cells =
            stage->GetEmptyCells(GridObject::BlockingLayers(), n - 1, n + 1, 0, stage->Columns);
        if (!cells.empty()) return cells[size_t(random.Range(0, int(cells.size())))]->BoardPosition();
    }
    return std::nullopt;
}

void LayEggAbility::ActivateNormal(Action onComplete) {
    CoreGameController* battle = BattleLink::Of(*this);
    const std::optional<::BoardPosition> target = FindTargetLocation();
    // With nowhere to fly the turn ends at once: no egg is laid and the owner stays where it is.
    if (!Owner || !battle || !target) {
        if (onComplete) onComplete();
        return;
    }
    const ::BoardPosition from = Owner->BoardPosition();
    // The owner gives up its old cell before the egg is created, because the egg is placed on
    // exactly that cell. The flight there is shown only later, by Fly.
    Owner->SetBoardPosition(*target, false);
    // Without a known kind there is no egg, yet the owner still plays the laying and flies away.
    EnemyScript* egg = spawnEnemy ? battle->CreateEnemy(from, *spawnEnemy, Owner->Level(), false, nullptr,
                                                           nullptr, kMaxSpawnWait)
                                     : nullptr;
    if (egg) {
        engine::Vec3 local = egg->transform().LocalPosition();
        // The egg already counts on the board but is pushed back in depth until the laying clip
        // reveals it. LayEgg takes off Z_DELTA_HIDDEN - Z_DELTA again, which leaves a lasting
        // offset of Z_DELTA.
        local.z += Z_DELTA_HIDDEN;
        egg->transform().SetLocalPosition(local);
    }
    CoreGameController::WaitHandle wait = Owner->Wait();
    const engine::Handle<LayEggAbility> self(this);
    const ::BoardPosition to = *target;
    // Runs when the laying is over: frees the wait and starts the flight. If the ability has gone,
    // onComplete is called directly, so the caller still hears of the end.
    Action layComplete = [self, wait, from, to, onComplete] {
        if (wait) wait();
        if (LayEggAbility* ability = self.Get())
            ability->Fly(from, to, onComplete);
        else if (onComplete)
            onComplete();
    };
    const engine::Handle<EnemyScript> eggHandle(egg);
    // The egg is passed on as a handle, as it may be destroyed during the stagger; LayEgg then
    // receives null and only the owner's clips play.
    AfterStagger(ServerVarsModel::EnemyAttackWaitMax, [self, eggHandle, layComplete] {
        if (LayEggAbility* ability = self.Get())
            ability->LayEgg(eggHandle.Get(), layComplete);
        else
            layComplete();
    });
}

void LayEggAbility::LayEgg(EnemyScript* egg, Action onComplete) {
    if (!Owner) {
        if (onComplete) onComplete();
        return;
    }
    // This wait covers the two laying clips and is separate from the one ActivateNormal holds, so
    // each function releases only what it took itself.
    CoreGameController::WaitHandle wait = Owner->Wait();
    const engine::Handle<EnemyScript> owner(Owner);
    const engine::Handle<EnemyScript> eggHandle(egg);
    Owner->PlayAnimation("LayStart", PlayType::PlayOnce, 0, 1, true, 1, [owner, eggHandle, wait, onComplete] {
        if (EnemyScript* laid = eggHandle.Get()) {
            engine::Vec3 local = laid->transform().LocalPosition();
            local.z -= Z_DELTA_HIDDEN - Z_DELTA;
            laid->transform().SetLocalPosition(local);
            // The egg's appearance overlaps the owner's closing clip and holds a wait of its own,
            // so the battle waits for the egg even if the owner finishes first.
            CoreGameController::WaitHandle eggWait = laid->Wait();
            laid->PlayAnimation("Spawn", PlayType::PlayOnce, 0, 1, true, 1, [eggHandle, eggWait] {
                if (eggWait) eggWait();
                if (EnemyScript* shown = eggHandle.Get()) shown->PlayDefaultAnimation();
            });
        }
        EnemyScript* spawner = owner.Get();
        // The owner vanished during the clip, so no closing clip can carry the callback; wait and
        // completion are settled here instead.
        if (!spawner) {
            if (wait) wait();
            if (onComplete) onComplete();
            return;
        }
        spawner->PlayAnimation("LayEnd", PlayType::PlayOnce, 0, 1, true, 1, [owner, wait, onComplete] {
            if (EnemyScript* done = owner.Get()) done->PlayDefaultAnimation();
            if (wait) wait();
            if (onComplete) onComplete();
        });
    });
}

void LayEggAbility::Fly(::BoardPosition from, ::BoardPosition to, Action onComplete) {
    if (!Owner) {
        if (onComplete) onComplete();
        return;
    }
    CoreGameController::WaitHandle wait = Owner->Wait();
    const engine::Handle<EnemyScript> owner(Owner);
    // Shared by the normal landing and by an owner lost in flight, so the wait is released and the
    // caller informed in both cases.
    Action done = [wait, onComplete] {
        if (wait) wait();
        if (onComplete) onComplete();
    };
    Owner->PlayAnimation("Fly", PlayType::Loop);
    const engine::Vec2 start = from.ToVector2(StageScript::Of(*this)), end = to.ToVector2(StageScript::Of(*this));
    // Only the object moves here, in a straight line at constant speed; the board position was
    // changed before the flight. Both ends have a depth of 0.
    ZVTool::Move(&Owner->gameObject(), {start.x, start.y, 0}, {end.x, end.y, 0}, ABILITY_MOVE_TIME,
                 engine::Ease::Linear, {}, [owner, done] {
                     EnemyScript* landed = owner.Get();
                     if (!landed) {
                         done();
                         return;
                     }
                     landed->PlayAnimation("Land", PlayType::PlayOnce, 0, 1, true, 1, [owner, done] {
                         if (EnemyScript* resting = owner.Get()) resting->PlayDefaultAnimation();
                         done();
                     });
                 });
}

void LayEggAbility::ActivateRowZero(Action onComplete) {
    // With the cooldown over, row 0 is no exception: the owner lays its egg and flies. Otherwise
    // it only escapes, without an egg.
    if (CooldownTimer() <= 0) {
        ActivateNormal(std::move(onComplete));
        return;
    }
    const std::optional<::BoardPosition> target = FindTargetLocation();
    // The flight alone leaves the running cooldown as it is: the activation closes without
    // Complete, which would restart it.
    const engine::Handle<LayEggAbility> self(this);
    Action close = [self] {
        if (LayEggAbility* ability = self.Get()) ability->CallCompleteDelegate();
    };
    if (!Owner || !target) {
        close();
        return;
    }
    const ::BoardPosition from = Owner->BoardPosition();
    const ::BoardPosition to = *target;
    // As in a normal activation the target cell is claimed before the stagger, so nobody else can
    // take it while this owner is waiting.
    Owner->SetBoardPosition(to, false);
    CoreGameController::WaitHandle wait = Owner->Wait();
    AfterStagger(ServerVarsModel::EnemyAttackWaitMax, [self, wait, from, to, close] {
        LayEggAbility* ability = self.Get();
        if (!ability || !ability->Owner) {
            if (wait) wait();
            close();
            return;
        }
        ability->Owner->PlayAnimation("LayStartNoEgg", PlayType::PlayOnce, 0, 1, true, 1, {});
        // Queued after the eggless opening clip. The wait is released here because Fly takes its
        // own, and close is handed on so that the activation ends with the landing.
        ability->Owner->QueueAnimation("LayEnd", PlayType::PlayOnce, 0, 1, true, 1, [self, wait, from, to, close] {
            if (wait) wait();
            LayEggAbility* flying = self.Get();
            if (!flying) return close();
            if (flying->Owner) flying->Owner->PlayDefaultAnimation();
            flying->Fly(from, to, close);
        });
    });
}

std::vector<AbilityDisplayInfo> LayEggAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillSpawn",
                                     LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + GetClassName()),
                                     false, float(Cooldown))};
}

// ---- egg hatch --------------------------------------------------------------------------------

void EggHatchAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    spawnEnemy = LookUpKind(*this, SPAWN_ENEMY_ID_TAG);
    // Lowers the timer the base Init has set by one, so an egg starts one step closer to its first
    // action: 3 becomes 2.
    SetCooldownTimer(CooldownTimer() - 1);
}

void EggHatchAbility::ActivateNormal(Action onComplete) {
    AudioManager::PlayOneSound(SoundEnum::EggCrack);
    if (!Owner) {
        if (onComplete) onComplete();
        return;
    }
    auto* egg = dynamic_cast<EggEnemyScript*>(Owner);
    const engine::Handle<EggHatchAbility> self(this);
    // The first activation only cracks the shell, the second one hatches it. The flag is set
    // before the clip starts, so an activation that follows takes the hatching branch whether or
    // not the clip has ended.
    if (!hasCracked) {
        hasCracked = true;
        Action cracked = [self, onComplete] {
            // Ready again at the next action: the completion restarts the timer at 0.
            if (EggHatchAbility* ability = self.Get()) ability->Cooldown = 0;
            if (onComplete) onComplete();
        };
        // An owner that is no EggEnemyScript plays the plain clip instead; both ways end in the
        // same callback.
        if (egg)
            egg->CrackEgg(std::move(cracked));
        else
            Owner->PlayAnimation("CrackShell", PlayType::PlayOnce, 0, 1, true, 1, std::move(cracked));
        return;
    }
    // The egg and this ability go with the hatch: the new enemy is made from what is kept here.
    const engine::Handle<CoreGameController> battle(BattleLink::Of(*this));
    // Cell, level, centre and kind are copied while the egg still exists, and the callback below
    // uses neither Owner nor this.
    const ::BoardPosition at = Owner->BoardPosition();
    const int level = Owner->Level();
    const engine::Vec3 where = Owner->EnemyViewCenter();
    const std::optional<EnemyBaseInfo> kind = spawnEnemy;
    Action hatched = [battle, at, level, where, kind, onComplete] {
        AudioManager::PlayOneSound(SoundEnum::EggBreak);
        CoreGameUtilities::SpawnParticleSystemInCoreGame(battle.Get(), HatchPs, where, 2);
        // Sound and particles come even if nothing can hatch; the enemy itself needs a living
        // battle and a known kind.
        if (CoreGameController* controller = battle.Get(); controller && kind) HatchInto(*controller, at, *kind, level);
        if (onComplete) onComplete();
    };
    if (egg) {
        egg->Hatch(std::move(hatched));
        return;
    }
    // The shell is held by a handle because it may be removed during the clip; hatched still runs
    // in that case.
    const engine::Handle<EnemyScript> shell(Owner);
    Owner->PlayAnimation("Hatch", PlayType::PlayOnce, 0, 1, true, 1, [shell, hatched] {
        if (EnemyScript* gone = shell.Get()) {
            gone->IsSelfKilled = true;
            // The shell leaves the board before hatched runs, because HatchInto requires free
            // cells at the same position and would otherwise find the shell itself in the way.
            gone->ClearFromBoard();
            engine::Destroy(&gone->gameObject());
        }
        hatched();
    });
}

EnemyScript* EggHatchAbility::HatchInto(CoreGameController& battle, ::BoardPosition at, const EnemyBaseInfo& kind,
                                        int level) {
    // The check covers the new enemy's full width and height, not just the egg's cell: a kind of 2
    // by 2 needs all four cells free, so a neighbour standing in one of them prevents the hatch.
    StageScript* stage = battle.State().CurrentStage.Get();
    // An egg whose cell was taken meanwhile disappears without leaving an enemy.
    if (!stage ||
        !stage->IsBoardEmpty(GridObject::BlockingLayers(), at.Column(), at.Row(), kind.Width(), kind.Height()))
        return nullptr;
    return battle.CreateEnemy(at, kind, level, false, nullptr, nullptr, kMaxSpawnWait);
}

std::vector<AbilityDisplayInfo> EggHatchAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = EnemyDestructAttackAbility::GetAbilityDisplayInfos();
    rows.push_back(AbilityDisplayInfo::Make(
        "iconCoreEnemySkillSpawn", LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + GetClassName()),
        false, 0));
    return rows;
}

// ---- registration -----------------------------------------------------------------------------

void RegisterSpawnFamilyAbilities() {
    // Registers the abilities defined above together with relatives from the caster, crate,
    // support, transform and taunt headers.
    EnemyAbility::RegisterClass<SpawnEnemyComponent>();
    EnemyAbility::RegisterClass<NecromancerSummonAbility>();
    EnemyAbility::RegisterClass<SculptorActionAbility>();
    EnemyAbility::RegisterClass<LayEggAbility>();
    EnemyAbility::RegisterClass<EggHatchAbility>();
    EnemyAbility::RegisterClass<SplitterActionAbility>();
    EnemyAbility::RegisterClass<StrongHealerHealAbility>();
    EnemyAbility::RegisterClass<AbsorberActionAbility>();
    EnemyAbility::RegisterClass<CrateAttackAbility>();
    EnemyAbility::RegisterClass<CrateDeathAbility>();
    EnemyAbility::RegisterClass<TransformEnemyAbility>();
    EnemyAbility::RegisterClass<TransformOnDeathAbility>();
    EnemyAbility::RegisterClass<ManaFlowerDeathAbility>();
    EnemyAbility::RegisterClass<MagicCasterAttackAbility>();
    EnemyAbility::RegisterClass<HatchlingAttackAbility>();
    EnemyAbility::RegisterClass<GroundingTotemRangedTauntAbility>();
}
