/*
 * Carries a terrain from placing to clean-up. Init gives it its data and its cell, the enter and
 * exit hooks keep the list of enemies on it, and both OnDestroy and an early caller end in
 * CleanUp.
 */
#include "src/battle/terrain/TerrainScript.h"

#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/enemies/EnemyScript.h"

void TerrainScript::Init(::BoardPosition position, SourcePtr terrainSource, const engine::Dictionary& terrainParameters) {
    parameters = terrainParameters;
    source = std::move(terrainSource);
    SetBoardPosition(position, true);
}

void TerrainScript::OnEnemyEnter(EnemyScript* enemy) { currentEnemies.Add(enemy); }

void TerrainScript::OnEnemyExit(EnemyScript* enemy) { currentEnemies.Remove(enemy); }

void TerrainScript::Awake() {
    if (CoreGameController* controller = BattleLink::Of(*this))
        CoreGameController::FireEvent(controller->Events().OnTerrainSpawned, this);
}

void TerrainScript::OnDestroy() {
    if (GameController::isGameQuitting()) return;
    CleanUp();
}

void TerrainScript::CleanUp() {
    if (cleanedUp_) return;
    // Set before the work below, so a call to CleanUp made from ReleaseTerrain or from a listener
    // returns at once.
    cleanedUp_ = true;
    ReleaseTerrain();
    GridObject::OnDestroy();
    if (CoreGameController* controller = BattleLink::Of(*this))
        CoreGameController::FireEvent(controller->Events().OnTerrainDestroyedDelegate, this);
}
