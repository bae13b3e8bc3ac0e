#pragma once
// The developer's practice battle: a stage with new heroes at a team preset's levels.

#include <string>
#include <vector>

#include "src/model/TeamPreset.h"
#include "src/foundation/GameType.h"

class GameController;

namespace PracticeModeBattle {

/// A practice battle with new heroes at the preset's levels: hero i of `heroIDs` (an empty id
/// leaves its slot empty) plays at preset entry i; `None` draws the main theme.
void Start(GameController& spine, const std::string& stageID, const std::vector<std::string>& heroIDs,
           const TeamPreset& teamPreset, SceneryPalette sceneryPalette);

}  // namespace PracticeModeBattle
