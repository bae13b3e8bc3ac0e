#pragma once
// The campaign stage a request names, as every campaign rule reads it.

#include "engine/core/Value.h"
#include "src/rules/Rulebook.h"

namespace CampaignStageCall {

/// The stage (area, difficulty, stage) a body names; -1 for what it leaves out.
struct StageCall {
    int area = -1;
    int difficulty = -1;
    int stage = -1;
};

/// The stage `body` names by "area_number", "difficulty" and "stage_number".
StageCall StageOf(const engine::Dictionary* body);
/// Whether the layout has the stage and the player may play it; the very first stage always.
bool Unlocked(const RuleCall& call, const StageCall& at);

}  // namespace CampaignStageCall
