#pragma once
// The targeting overlay's calls into parts of the battle presentation that come later: the
// tap sound (the battle's audio), the enemy information panel (told that targeting is on, so
// a tap opens no panel) and the preview grid that shows what a skill would hit. Until they are
// connected here, each does nothing.

#include <vector>

#include "src/battle/heroes/ITarget.h"

namespace targetingcalls {

inline void PlayTapSound() {}
inline void DisableInfoPanelController() {}
inline void EnableInfoPanelController() {}
inline void UpdateGizmoGrid(const std::vector<ITarget*>& /*targets*/, bool /*isTargetable*/) {}
inline void CancelGizmoGrid() {}
inline void ClearGizmoGrid() {}

}  // namespace targetingcalls
