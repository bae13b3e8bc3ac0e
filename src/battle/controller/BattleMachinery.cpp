/*
 * Adds the long-lived parts to one owner object, keeps a handle to each, and later removes them
 * through those handles. Make has to run before the getters find anything, and Destroy takes the
 * same parts in reverse.
 */
#include "src/battle/controller/BattleMachinery.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/battle/controller/TurnPhaseController.h"
#include "src/battle/heroes/BallPhysicsController.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/battle/presentation/CellSelector.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/battle/presentation/EnemyInfoPanelController.h"
#include "src/battle/presentation/GizmoGridScript.h"
#include "src/battle/presentation/InfoPanelController.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/ui/ParticleSpitter.h"

namespace {

template <class T>
void Add(engine::GameObject& owner, engine::Handle<T>& part) {
    part = engine::Handle<T>(owner.AddComponent<T>());
}

template <class T>
void Drop(engine::Handle<T>& part) {
    // A part already gone reads null and is skipped. Clearing the handle makes the getter return
    // null from here on, and a repeated Destroy harmless.
    if (T* standing = part.Get()) engine::Destroy(standing);
    part = nullptr;
}

}  // namespace

void BattleMachinery::Make(engine::GameObject& owner) {
    // The order matters to parts that look for others as they wake: hud_ can find touches_, cells_
    // and ballDriver_, but not yet stats_ or firing_.
    Add(owner, touches_);
    Add(owner, cells_);
    Add(owner, ballDriver_);
    Add(owner, hud_);
    Add(owner, stats_);
    Add(owner, enemyInfoPanels_);
    Add(owner, firing_);
    Add(owner, skillPhases_);
    Add(owner, turnPhases_);
    Add(owner, heroInfoPanels_);
    Add(owner, gizmos_);
    Add(owner, targets_);
    // The floating texts' and particle bursts' pools last as long as the controller's object.
    owner.AddComponent<AnimTextGenerator>();
    // No handle is kept for these two pools, so Destroy does not touch them.
    owner.AddComponent<ParticleSpitter>();
}

void BattleMachinery::Destroy() {
    Drop(targets_);
    Drop(gizmos_);
    Drop(heroInfoPanels_);
    Drop(turnPhases_);
    Drop(skillPhases_);
    Drop(firing_);
    Drop(enemyInfoPanels_);
    Drop(stats_);
    Drop(hud_);
    Drop(ballDriver_);
    Drop(cells_);
    Drop(touches_);
}

const BattleMachinery* BattleMachinery::Of(const engine::Component& part) {
    const CoreGameController* controller = BattleLink::Of(part);
    // Null also when the part's link names a battle that a later one has replaced.
    return controller ? &controller->Machinery() : nullptr;
}
