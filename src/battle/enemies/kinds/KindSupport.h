#pragma once
// What the common kinds share: the ready-or-idle default animation and the stepped walk of
// the kinds that follow paths.

#include <functional>
#include <string_view>

#include "src/battle/enemies/EnemyScript.h"

namespace EnemyKinds {

/// `ready`: `transitional` once, then `loopable` looping; otherwise "Idle" looping unless it
/// already plays.
void PlayReadyOrIdle(EnemyScript& enemy, bool ready, std::string_view transitional, std::string_view loopable);

/// The flags of one stepped walk: set between walks, cleared by its first step.
struct SteppedWalk {
    bool firstCall = true;
    bool firstWalkMid = true;
};

/// One step of a path walk: the first plays "WalkStart" then loops "WalkMid" and reports the
/// step done at once while the enemy slides; middle steps slide and report on arrival; the
/// last slides, plays "WalkEnd", the default animation and reports, and re-arms `walk`.
void PlaySteppedWalk(EnemyScript& enemy, SteppedWalk& walk, engine::Vec3 start, engine::Vec3 end,
                     int movementActionIndex, int numMovementActions, float duration,
                     std::function<void()> onComplete);

}  // namespace EnemyKinds
