#pragma once
// The targeting overlay's calls into other parts of the battle presentation: the tap sound,
// the enemy and hero information panels (told that targeting is on, so a tap opens no panel) and the
// preview grid that shows what a skill would hit.

#include <vector>

#include "src/battle/heroes/ITarget.h"
#include "src/battle/presentation/EnemyInfoPanelController.h"
#include "src/battle/presentation/GizmoGridScript.h"
#include "src/battle/presentation/InfoPanelController.h"
#include "src/foundation/audio/AudioManager.h"

namespace targetingcalls {

inline void PlayTapSound() { AudioManager::PlayOneSound(SoundEnum::TapButton1); }
/// The enemy and hero info panels close and ignore taps while a skill is aimed.
inline void DisableInfoPanelController() {
    if (EnemyInfoPanelController* panels = EnemyInfoPanelController::instance()) panels->DisableInfoPanelController();
    if (InfoPanelController* heroes = InfoPanelController::instance()) heroes->DisableInfoPanelController();
}
inline void EnableInfoPanelController() {
    if (EnemyInfoPanelController* panels = EnemyInfoPanelController::instance()) panels->EnableInfoPanelController();
    if (InfoPanelController* heroes = InfoPanelController::instance()) heroes->EnableInfoPanelController();
}
/// The preview grid: TargetingView makes it with itself.
inline void UpdateGizmoGrid(const std::vector<ITarget*>& targets, bool isTargetable) {
    if (GizmoGridScript* grid = GizmoGridScript::instance()) grid->UpdateGizmoGrid(targets, isTargetable, false);
}
inline void CancelGizmoGrid() {
    if (GizmoGridScript* grid = GizmoGridScript::instance()) grid->CancelGizmoGrid();
}
inline void ClearGizmoGrid() {
    if (GizmoGridScript* grid = GizmoGridScript::instance()) grid->ClearGizmoGrid();
}

}  // namespace targetingcalls
