#pragma once
// Base of every terrain: a 1 x 1 grid object that lies on one cell and changes what happens
// there. Terrain never moves with the board and takes no turn hook of its own; ground terrain
// (GroundTerrainScript) affects the enemies standing on it, wall terrain (WallTerrainScript)
// stops enemies crossing the sides of its cell.
//
// The battle makes terrain from a template per terrain id (TerrainTemplates.h): stage designs
// through CoreGameController::CreateTerrain, skills and abilities through
// GroundTerrainScript::TrySpawnGroundTerrain. A terrain raises OnTerrainSpawned when its
// component is created and OnTerrainDestroyedDelegate once, when it is cleaned up; the
// controller keeps its terrain list from the two.

#include <vector>

#include "engine/core/Value.h"
#include "engine/scene/HandleList.h"
#include "src/battle/board/GridObject.h"

class EnemyScript;

class TerrainScript : public GridObject {
public:
    using SourcePtr = CoreGameController::SourcePtr;

    /// Keeps `parameters` and `source` (none for stage designs) and takes the cell at
    /// `position`, moving onto it. Kinds extend it and run the base first.
    virtual void Init(::BoardPosition position, SourcePtr source, const engine::Dictionary& parameters);
    /// An enemy now stands on the terrain: the base only records it.
    virtual void OnEnemyEnter(EnemyScript* enemy);
    /// An enemy left the terrain: the base only forgets it.
    virtual void OnEnemyExit(EnemyScript* enemy);

    /// The living enemies standing on the terrain, in arrival order. O(enemies).
    std::vector<EnemyScript*> CurrentEnemies() const { return currentEnemies.Live(); }
    bool IsOn(const EnemyScript* enemy) const { return currentEnemies.Contains(enemy); }
    const engine::Dictionary& Parameters() const { return parameters; }
    /// Who made the terrain; null for stage designs.
    const SourcePtr& GetSource() const { return source; }

protected:
    /// Raises OnTerrainSpawned.
    void Awake() override;
    /// Nothing while the game quits; otherwise CleanUp.
    void OnDestroy() override;
    /// Once, however often it is called: the kind's ReleaseTerrain, the grid object's
    /// clean-up (off the board, its waits released), then OnTerrainDestroyedDelegate. Kinds
    /// that leave the battle before their object goes call it early.
    void CleanUp();
    /// The kind's own clean-up, while the terrain is still on its cell.
    virtual void ReleaseTerrain() {}

    engine::HandleList<EnemyScript> currentEnemies;
    engine::Dictionary parameters;
    SourcePtr source;

private:
    bool cleanedUp_ = false;
};
