#pragma once
// What a battle's reported metrics say, as the battle and the rules that judge its report both
// read them.

#include "engine/core/Value.h"
#include "src/foundation/DictionaryReaders.h"

namespace BattleMetrics {

/// The player took no shot and used no skill; false for metrics that do not count them.
inline bool NoActionTaken(const engine::Dictionary& metrics) {
    if (!metrics.Contains("shot_count") || !metrics.Contains("total_hero_skills_used_count")) return false;
    return ZVTool::GetValueOrEmpty<int>("shot_count", metrics) == 0 &&
           ZVTool::GetValueOrEmpty<int>("total_hero_skills_used_count", metrics) == 0;
}

}  // namespace BattleMetrics
