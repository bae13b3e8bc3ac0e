#pragma once
// The targeting overlay's calls into other parts of the battle presentation: the tap sound,
// the enemy and hero information panels (told that targeting is on, so a tap opens no panel) and the
// preview grid that shows what a skill would hit.

#include <vector>

#include "src/battle/controller/BattleMachinery.h"
#include "src/battle/heroes/ITarget.h"
#include "src/battle/presentation/EnemyInfoPanelController.h"
#include "src/battle/presentation/GizmoGridScript.h"
#include "src/battle/presentation/InfoPanelController.h"
#include "src/foundation/audio/AudioManager.h"

namespace targetingcalls {

inline void PlayTapSound() { AudioManager::PlayOneSound(SoundEnum::TapButton1); }
/// The enemy and hero info panels close and ignore taps while a skill is aimed.
/// Each takes the machinery the view belongs to; null does nothing.
inline void DisableInfoPanelController(const BattleMachinery* parts) {
    if (!parts) return;
    if (EnemyInfoPanelController* panels = parts->EnemyInfoPanels()) panels->DisableInfoPanelController();
    if (InfoPanelController* heroes = parts->HeroInfoPanels()) heroes->DisableInfoPanelController();
}
inline void EnableInfoPanelController(const BattleMachinery* parts) {
    if (!parts) return;
    if (EnemyInfoPanelController* panels = parts->EnemyInfoPanels()) panels->EnableInfoPanelController();
    if (InfoPanelController* heroes = parts->HeroInfoPanels()) heroes->EnableInfoPanelController();
}
/// The preview grid, made with the view.
inline void UpdateGizmoGrid(const BattleMachinery* parts, const std::vector<ITarget*>& targets, bool isTargetable) {
    if (GizmoGridScript* grid = parts ? parts->Gizmos() : nullptr) grid->UpdateGizmoGrid(targets, isTargetable, false);
}
inline void CancelGizmoGrid(const BattleMachinery* parts) {
    if (GizmoGridScript* grid = parts ? parts->Gizmos() : nullptr) grid->CancelGizmoGrid();
}
inline void ClearGizmoGrid(const BattleMachinery* parts) {
    if (GizmoGridScript* grid = parts ? parts->Gizmos() : nullptr) grid->ClearGizmoGrid();
}

}  // namespace targetingcalls
