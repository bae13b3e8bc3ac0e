// The enemy turn, the board advance with the cleared-board rule, the board order every
// per-object pass uses, the clean-up between waves, the sweep after a wave boss dies, and the
// creation of the objects that occupy cells (the wave generator's cell spawner ends here).
//
// A pass calls one turn hook on every object of its list that still exists: the action
// passes and the turn end walk the snapshot taken when the turn starts, so objects created
// during the turn (new rows, summons) only move; the move passes walk a fresh list.

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/CellInfo.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageDesignInfo.h"
#include "src/battle/board/StageGenerator.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameTutorialMode.h"
#include "src/battle/effects/DungeonHpMultEffect.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/presentation/DummyGridObjectScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/terrain/TerrainScript.h"
#include "src/battle/terrain/TerrainTemplates.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/PowerUpModel.h"
#include "src/model/TerrainModel.h"
#include "src/model/TournamentModel.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

using SV = ServerVarsModel;
using ObjectHandles = std::vector<engine::Handle<GridObject>>;
using TurnHook = void (GridObject::*)();

constexpr float kBossSweepMinFactor = 0.15f;
constexpr float kBossSweepMaxFactor = 0.2f;
constexpr float kBossSweepMaxDelay = 3.0f;
constexpr float kBossSweepRelease = 0.2f;

ObjectHandles Handles(const std::vector<GridObject*>& objects) {
    ObjectHandles handles;
    handles.reserve(objects.size());
    for (GridObject* object : objects) handles.emplace_back(object);
    return handles;
}

/// The object behind `handle` unless it is gone or being destroyed.
GridObject* Existing(const engine::Handle<GridObject>& handle) {
    GridObject* object = handle.Get();
    if (!object || object->IsDestroyRequested() || object->gameObject().IsDestroyRequested()) return nullptr;
    return object;
}

void RunPass(const ObjectHandles& objects, TurnHook hook) {
    for (const auto& handle : objects)
        if (GridObject* object = Existing(handle)) (object->*hook)();
}

/// An enemy that still keeps the board or the wave: on it, not dying, and without any of
/// the tags that let the board clear without it.
bool KeepsBoard(const EnemyScript* enemy, const std::vector<std::string>& ignoredTags) {
    return enemy && !enemy->IsDead && !enemy->HasAnyTag(ignoredTags);
}

}  // namespace

// ---- the enemy turn -----------------------------------------------------------------------

engine::Routine CoreGameController::EnemyTurn() {
    Record().HasEnabledAimer = false;
    Record().CurrentTurnType = TurnType::EnemyTurn;
    const ObjectHandles snapshot = Handles(GetAllGridObjectsInOrder());
    FireEvent(events_.OnTurnStartEnemy);
    RunPass(snapshot, &GridObject::OnTurnStart);
    co_await WaitForAll(MAX_WAIT_TIME);
    RunPass(snapshot, &GridObject::OnPreAction);
    co_await WaitForAll(MAX_WAIT_TIME);
    RunPass(snapshot, &GridObject::OnAction);
    co_await WaitForAll(MAX_WAIT_TIME);
    RunPass(snapshot, &GridObject::OnPostAction);
    FireEvent(events_.OnPostActionEnemy);
    co_await WaitForAll(MAX_WAIT_TIME);

    int rowsToMove = SV::StageDefaultRowsToLoad;
    if (Record().gameEnded || AllEnemiesSpawnedAndDead()) {
        rowsToMove = 0;
    } else if (AllCurrentObjectsDead()) {
        events_.OnBoardCleared.Invoke();
        CollectPowerUps();
        rowsToMove = ClearedBoardRowsToLoad(ClearedBoardRowsRemaining());
        const int reduction = ClearedBoardCooldownReduction(rowsToMove);
        for (HeroScript* hero : AllHeroes())
            for (ActiveSkill* skill : hero->ActiveSkills())
                skill->ReduceCooldown(reduction, ActiveSkill::GENERIC_HOURGLASS_ICON, true);
        co_await WaitForAll(MAX_WAIT_TIME);
    }
    Record().BonusRowsSpawned += rowsToMove - SV::StageDefaultRowsToLoad;
    if (rowsToMove > 0)
        for (HeroScript* hero : AllHeroes()) rowsToMove += int(hero->GetBonus(BonusType::RowsToSpawn));

    for (int row = 0; row < rowsToMove; ++row) {
        if (Record().CurrentStage) Record().CurrentStage->GenerateNextRow();
        co_await WaitForAll(MAX_WAIT_TIME);
        co_await engine::WaitFrames(1);
        co_await WaitForAll(MAX_WAIT_TIME);
        AudioManager::PlayOneSound(SoundEnum::EnemiesMoveDown);
        RunPass(Handles(GetAllGridObjectsInOrder()), &GridObject::OnMove);
        co_await WaitForAll(MAX_WAIT_TIME);
    }
    RunPass(Handles(GetAllGridObjectsInOrder()), &GridObject::OnPostMove);
    co_await WaitForAll(MAX_WAIT_TIME);
    FireEvent(events_.OnPostMoveEnemy);
    co_await WaitForAll(MAX_WAIT_TIME);
    RunPass(snapshot, &GridObject::OnTurnEnd);
    co_await WaitForAll(MAX_WAIT_TIME);
    FireEvent(events_.OnTurnEndEnemy);
    co_await WaitForAll(MAX_WAIT_TIME);
}

// A wave can hold fewer rows than the design's MaxEnemyRow (which spans every wave), and the
// wave only counts as cleared once that many rows have come: a cleared board whose wave has
// no row left still advances the rows it lacks, or the battle would stand still for ever.
int CoreGameController::ClearedBoardRowsRemaining() const {
    if (!Record().CurrentStage) return 0;
    return std::max(Record().CurrentStage->RowsRemainingCount(),
                    Record().CurrentStage->MaxEnemyRow() - Record().CurrentStage->RowsSpawnedCount());
}

int CoreGameController::ClearedBoardRowsToLoad(int rowsRemaining) {
    if (rowsRemaining <= SV::StageClearedMaxRowsToLoad) return rowsRemaining;
    return std::min(rowsRemaining, SV::StageClearedRowsToLoad);
}

int CoreGameController::ClearedBoardCooldownReduction(int rows) {
    return int(SV::StageClearedBonusCooldownMult * float(std::max(rows - 1, 1)));
}

// ---- board tests and order ----------------------------------------------------------------

// An enemy whose death sequence has started counts as gone: the passes run back to back
// within a frame when nobody waits, before its object is destroyed and leaves the list.
bool CoreGameController::AllCurrentObjectsDead() const {
    const std::vector<std::string> ignored = {std::string(EnemyTags::NonEssential)};
    return !Record().allEnemies.AnyLive([&](const EnemyScript* enemy) { return KeepsBoard(enemy, ignored); });
}

bool CoreGameController::AllEnemiesDead() const {
    const std::vector<std::string> ignored = {std::string(EnemyTags::NonEssential),
                                              std::string(StageDesignInfo::PawnTag)};
    return !Record().allEnemies.AnyLive([&](const EnemyScript* enemy) { return KeepsBoard(enemy, ignored); });
}

bool CoreGameController::AllEnemiesSpawnedAndDead() const {
    return AllEnemiesDead() &&
           (!Record().CurrentStage || Record().CurrentStage->RowsSpawnedCount() >= Record().CurrentStage->MaxEnemyRow());
}

std::vector<GridObject*> CoreGameController::GetAllGridObjectsInOrder() const {
    std::vector<GridObject*> objects;
    if (!Record().CurrentStage) return objects;
    std::unordered_set<const GridObject*> seen;
    for (int row = 0; row < Record().CurrentStage->Rows; ++row)
        for (int column = 0; column < Record().CurrentStage->Columns; ++column)
            if (const StageCell* cell = Record().CurrentStage->GetCell(column, row))
                for (GridObject* object : cell->GetAllGridObjects())
                    if (object && seen.insert(object).second) objects.push_back(object);
    return objects;
}

void CoreGameController::CleanUpGrid(bool kill) {
    if (!Record().CurrentStage || Record().CurrentStage->Rows == 0) return;
    std::unordered_set<const GridObject*> handled;
    for (int row = 0; row < Record().CurrentStage->Rows; ++row)
        for (int column = 0; column < Record().CurrentStage->Columns; ++column) {
            StageCell* cell = Record().CurrentStage->GetCell(column, row);
            if (!cell) continue;
            for (GridObject* object : cell->GetAllGridObjects()) {
                if (!object || !handled.insert(object).second) continue;
                if (kill)
                    object->KillOrDestroy(Record().CurrentStage->Source, true);
                else
                    engine::Destroy(&object->gameObject());
            }
            cell->ResetCell();
        }
}

// ---- bosses -------------------------------------------------------------------------------

void CoreGameController::EndWaveBossDeath(EnemyScript* bossScript, engine::Vec2 viewCenter, float minWait) {
    WaitHandle wait = Wait();
    DestroyAllBalls();
    Record().AllBossesDead = true;
    const SourcePtr source = Record().CurrentStage ? Record().CurrentStage->Source : coreGameSource;
    double largestDelay = 0;
    for (GridObject* object : GetAllGridObjectsInOrder()) {
        if (object == bossScript) continue;
        const float spread = engine::Engine::Current().gameplayRandom().Range(kBossSweepMinFactor, kBossSweepMaxFactor);
        const double delay =
            std::min(engine::Vec2::Distance(viewCenter, object->ViewCenter()) * spread, kBossSweepMaxDelay) + minWait;
        largestDelay = std::max(largestDelay, delay);
        ZVTool::ScheduleCallback(
            delay,
            [target = engine::Handle<GridObject>(object), source] {
                if (GridObject* live = Existing(target)) live->KillOrDestroy(source, false);
            },
            object);
    }
    ZVTool::ScheduleCallback(largestDelay + kBossSweepRelease, [wait] { wait(); });
}

void CoreGameController::ShowBossFightBanner() {
    if (Record().isBossSpawned || !Record().CurrentStage || !Record().CurrentStage->IsBossStage()) return;
    Record().isBossSpawned = true;
    FireEvent(events_.OnBossSpawned);
}

namespace {

/// A tournament enemy (not "NonEssential") grows by the rows spawned so far at its stage
/// record's rates: its base HP, base damage and durability loss, at full HP.
void GrowTournamentEnemy(EnemyScript& enemy, const StageGenerator* generator) {
    const TournamentModel* tournaments = TournamentModel::instance();
    const TournamentStageInfo* stage = tournaments ? tournaments->CurrentStageInfo() : nullptr;
    if (!stage || !generator || enemy.HasAnyTag({"NonEssential"})) return;
    const int spawned = generator->RowsSpawnedCount();
    const int rows = TournamentStageInfo::GrowthRows(spawned, spawned - generator->RowsSpawnedMinusStartingCount());
    const float hp = stage->HpFactor(rows), damage = stage->DamageFactor(rows);
    EnemyGameData& data = enemy.Data();
    data.BaseHpMult *= hp;
    data.BaseMaxHp *= hp;
    data.BaseDamageMult *= damage;
    data.BaseDamage *= damage;
    data.DurabilityLoss *= stage->DestructFactor(rows);
    data.SetPiercingDurabilityLoss();
    data.RefreshAllStats();
    data.CurrentHP = data.MaxHP;
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------

EnemyScript* CoreGameController::CreateEnemy(::BoardPosition position, const EnemyBaseInfo& enemyInfo, int enemyLevel,
                                             bool forceCreate, const engine::Dictionary* parameters,
                                             const std::vector<GridLayer>* blockingLayers, float maxWaitTime) {
    if (enemyLevel < 0 && Record().CurrentStage) enemyLevel = Record().CurrentStage->BaseLevel();
    EnemyScript* enemy = EnemyFactory::CreateEnemyOnBoard(*this, position, enemyInfo, enemyLevel, forceCreate,
                                                          parameters, blockingLayers, maxWaitTime);
    if (enemy && Record().GameType == ::GameType::Tournament)
        GrowTournamentEnemy(*enemy, Record().CurrentStage ? Record().CurrentStage->Generator() : nullptr);
    if (const CoreGameTutorialMode* tutorial = session_->TutorialMode(); enemy && tutorial) tutorial->ApplyEnemyHP(*enemy);
    return enemy;
}

PowerUpScript* CoreGameController::CreatePowerUp(const std::string& powerUpID, ::BoardPosition position,
                                                 const engine::Dictionary& extraData, const SourcePtr& source,
                                                 bool forceCreate) {
    const PowerUpModel* powerUps = PowerUpModel::instance();
    const PowerUpBaseInfo* info = powerUps ? powerUps->GetPowerUpInfo(powerUpID) : nullptr;
    StageCell* cell = Record().CurrentStage ? Record().CurrentStage->GetCell(position) : nullptr;
    if (!info) {
        ZVDebug::LogError("Failed to create PowerUp <" + powerUpID + ">: ID Not Found.");
        return nullptr;
    }
    if (!cell || !Record().CoreGameGO) return nullptr;
    if (GridObject* occupant = cell->GetAnyGridObject()) {
        if (!forceCreate) return nullptr;
        occupant->KillOrDestroy(coreGameSource, false);
    }
    engine::GameObject* object =
        engine::Templates::Instantiate(std::string(PowerUpScript::TemplatePath), &Record().CoreGameGO->transform());
    if (!object) return nullptr;
    if (session_->Running()) object->SetName(session_->NextObjectName(info->PowerUpID()));
    PowerUpScript* powerUp = PowerUpScript::AddKindComponent(*object, info->BaseType());
    if (!powerUp) {
        ZVDebug::LogError("Failed to create PowerUp <" + powerUpID + ">: ID Not Found.");
        object->SetActive(false);
        engine::Destroy(object);
        return nullptr;
    }
    if (!powerUp->Init(position, *info, extraData, source)) {
        ZVDebug::LogError("Failed to create PowerUp <" + powerUpID + ">: its creation parameters are missing or wrong");
        object->SetActive(false);
        engine::Destroy(object);
        return nullptr;
    }
    return powerUp;
}

void CoreGameController::CollectPowerUps() {
    const std::vector<HeroScript*> living = AllLivingHeroes();
    if (living.empty() || !Record().CurrentStage) return;
    std::vector<engine::Handle<PowerUpScript>> onBoard;
    for (int row = 0; row < Record().CurrentStage->Rows; ++row)
        for (int column = 0; column < Record().CurrentStage->Columns; ++column)
            if (const StageCell* cell = Record().CurrentStage->GetCell(column, row))
                if (auto* powerUp = dynamic_cast<PowerUpScript*>(cell->GetGridObject(GridLayer::Block)))
                    onBoard.emplace_back(powerUp);
    // A power-up covering several cells is triggered at each of them; the first contact
    // collects it and the others find it collected.
    const engine::Handle<HeroScript> collector(living.front());
    for (const engine::Handle<PowerUpScript>& powerUp : onBoard)
        if (PowerUpScript* live = powerUp.Get(); live && !live->IsDestroyRequested()) live->Trigger(collector.Get(), nullptr);
}

TerrainScript* CoreGameController::CreateTerrain(const std::string& terrainID, ::BoardPosition position,
                                                 const engine::Dictionary& extraData) {
    const TerrainModel* terrains = TerrainModel::instance();
    const TerrainBaseInfo* info = terrains ? terrains->GetTerrainInfo(terrainID) : nullptr;
    StageCell* cell = Record().CurrentStage ? Record().CurrentStage->GetCell(position) : nullptr;
    if (!info) {
        ZVDebug::LogError("Failed to create Terrain <" + terrainID + ">: ID Not Found.");
        return nullptr;
    }
    if (!cell || !Record().CoreGameGO) return nullptr;
    // The kind's own layer: acid and ice do not lie on the Ground layer of their type.
    if (!cell->IsEmpty(TerrainTemplates::LayerOf(terrainID))) return nullptr;
    engine::GameObject* object =
        engine::Templates::Instantiate(TerrainTemplates::TemplatePath(terrainID), &Record().CoreGameGO->transform());
    auto* terrain = object ? object->GetComponent<TerrainScript>() : nullptr;
    if (!terrain) return nullptr;
    // The kind's design data is the template's tuning; the cell's data is written over it.
    engine::Dictionary parameters = info->Data();
    for (const auto& [key, value] : extraData) parameters.Set(key, value);
    terrain->Init(position, nullptr, parameters);
    if (EnemyScript* enemy = cell->Enemy(); enemy && !terrain->IsOn(enemy)) terrain->OnEnemyEnter(enemy);
    return terrain;
}

void CoreGameController::SpawnCell(const CellSpawnRequest& request) {
    const ::BoardPosition position(StageScript::Of(this), request.Position);
    const CellInfo* cell = request.Cell;
    const StageScript* board = Record().CurrentStage.Get();
    const engine::Dictionary enemyData = cell ? cell->EnemyData() : engine::Dictionary();
    // Enemies stop at row 0, so a column can fill up to the top row, where the new row comes:
    // its enemy there is not created. That is the board overflowing, not a fault.
    if (request.Enemy && !request.ForceCreate && board &&
        !EnemyFactory::IsFootprintFree(*board, position, *request.Enemy, &enemyData, nullptr)) {
        ZVDebug::LogWarning("[CoreGameController] No room for the new row's " + request.Enemy->ID() + " at " +
                            position.ToString() + ": nothing below it could move down, so it is not created");
    } else if (request.Enemy) {
        EnemyScript* enemy = CreateEnemy(position, *request.Enemy, board ? board->BaseLevel() : -1,
                                         request.ForceCreate, &enemyData, nullptr, request.MaxWaitTime);
        // Dungeon enemies that arrive after the first turn grow tougher with the turn.
        if (enemy && Record().GameType == ::GameType::Dungeon && Record().Turn > 0)
            DungeonHpMultEffect::Create(*enemy, Record().CurrentStage ? Record().CurrentStage->Source : nullptr,
                                        Record().Turn);
    }
    if (!cell) return;
    if (!cell->PowerUpID().empty())
        CreatePowerUp(cell->PowerUpID(), position, cell->PowerUpData(),
                      Record().CurrentStage ? Record().CurrentStage->Source : nullptr, false);
    if (!cell->GroundTerrainID().empty()) CreateTerrain(cell->GroundTerrainID(), position, cell->GroundTerrainData());
    if (!cell->WallTerrainID().empty()) CreateTerrain(cell->WallTerrainID(), position, cell->WallTerrainData());
}

DummyGridObjectScript* CoreGameController::CreateDummyGridObject(::BoardPosition position, int width, int height,
                                                                 GridLayer layer) {
    StageScript* board = Record().CurrentStage.Get();
    if (!board || !Record().CoreGameGO || !board->IsBoardEmpty({layer}, position.Column(), position.Row(), width, height))
        return nullptr;
    engine::GameObject* object =
        engine::Templates::Instantiate(DummyGridObjectScript::TemplatePath, &Record().CoreGameGO->transform());
    auto* placeholder = object ? object->GetComponent<DummyGridObjectScript>() : nullptr;
    if (!placeholder) {
        ZVDebug::LogError(std::string("[CoreGameController] Missing template ") + DummyGridObjectScript::TemplatePath);
        return nullptr;
    }
    placeholder->Init(position, width, height, layer);
    return placeholder;
}
