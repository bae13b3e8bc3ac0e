#pragma once
// Creation of enemies on the board by kind and level: the enemy base template, the closed
// registry of kind classes, and the creation steps the battle controller's CreateEnemy runs.
//
// The base template is the placeholder of the enemy's view where no animated view exists: a
// "View" child with a sprite named after the kind (a labelled box while no art exists) and a
// "Collider" child with a box on the "Enemy" physics layer, both sized to the footprint.

#include <string_view>

#include "engine/core/Value.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/board/GridObject.h"

class CoreGameController;
class EnemyBaseInfo;
class EnemyScript;
class StageScript;

namespace EnemyFactory {

inline constexpr std::string_view EnemyTemplatePath = "Prefabs/CoreGame/Enemy";
/// Where the collider templates live, one per design collider name.
inline constexpr std::string_view ColliderFolder = "Prefabs/EnemyColliders/";
/// The sprite collection of the placeholder views.
inline constexpr std::string_view SpriteCollection = "Enemies";
inline constexpr std::string_view SizeParameter = "Size";

/// Registers the enemy base template; start-up calls it once, before a battle can start.
void RegisterEnemyTemplates();
/// Registers the enemy kind classes into the run's registry; calling it again changes nothing.
void RegisterEnemyClasses();

/// Creates an enemy of `enemyInfo` with its footprint's bottom-left cell at `position`:
/// the size from the "Size" parameter ([width, height]) or the design; an occupied footprint
/// (on `blockingLayers`, the blocking layers when null) logs "Attempting to create an enemy in
/// occupied cell: <position>" and creates nothing unless `forceCreate`, which kills or
/// destroys the occupants. A negative level is the battle's enemy base level. Raises
/// OnEnemyCreated, runs Init, relays the enemy's damage and HP events to the battle, fills a
/// dungeon enemy's HP with the dungeon bonus, raises OnEnemySpawned and starts the spawn
/// routine ("CoreGame"): OnSpawn, a barrier of at most `maxWaitTime` seconds, OnPostSpawn.
/// An enemy with no HP after that is killed at once. Returns the enemy, or null (also without
/// a board in `battle`).
EnemyScript* CreateEnemyOnBoard(CoreGameController& battle, ::BoardPosition position, const EnemyBaseInfo& enemyInfo, int level,
                                bool forceCreate, const engine::Dictionary* parameters,
                                const GridObject::LayerList* blockingLayers, float maxWaitTime);
/// Whether CreateEnemyOnBoard would find the footprint of `enemyInfo` with `parameters` at
/// `position` free on `blockingLayers` (the blocking layers when null); cells off the board
/// hold nothing.
bool IsFootprintFree(const StageScript& stage, ::BoardPosition position, const EnemyBaseInfo& enemyInfo,
                     const engine::Dictionary* parameters, const GridObject::LayerList* blockingLayers);

}  // namespace EnemyFactory
