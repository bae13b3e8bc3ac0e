/*
 * Turns a stage's reward lists into the items a battle gives. A win merges both lists through
 * CombinedRewards. After a loss, the fraction from PercentCompletion scales the farm list in
 * LostStageRewards. No state is kept between calls.
 */
#include "src/battle/controller/CoreGameRewards.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "src/app/GameParameterTags.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/CombinedRewards.h"

namespace CoreGameRewards {

namespace {
using Tags = GameParameterTags;

/// Zero within the single-precision tolerance the completion is compared with.
bool ApproximatelyZero(float value) {
    // The value is measured against itself, so the relative term can never decide: only magnitudes
    // below eight of the smallest denormals pass.
    return std::abs(value) < std::max(1e-6f * std::abs(value), 8 * std::numeric_limits<float>::denorm_min());
}
}  // namespace

std::vector<Item> WonStageRewards(std::span<const Item> farmRewards, std::span<const Item> firstClearRewards) {
    CombinedRewards rewards;
    rewards.Add(farmRewards);
    rewards.Add(firstClearRewards);
    return rewards.Result();
}

std::optional<float> PercentCompletion(const engine::Dictionary& endParameters) {
    const int shotBudget = ZVTool::GetValueOrDefault<int>(Tags::TotalShotsFor3Stars, endParameters, 0) - 1;
    if (shotBudget == 0) {
        ZVDebug::LogError("totalShotsFor3stars is zero");
        return std::nullopt;
    }
    // With "Turn" at 6 and 2 bonus rows outside a boss wave, 5 + 2 = 7 is divided by the budget.
    int turns = ZVTool::GetValueOrDefault<int>(Tags::Turn, endParameters, 0) - 1;
    if (!ZVTool::GetValueOrDefault<bool>(Tags::IsBossWave, endParameters, false))
        turns += ZVTool::GetValueOrDefault<int>(Tags::BonusRowsSpawned, endParameters, 0);
    // A fraction of the budget: in integers every battle short of the budget would get 0.
    const float share = float(turns) / float(shotBudget) * ServerVarsModel::StageFailMultRewardPercent;
    return std::min(std::clamp(share, 0.0f, 1.0f), ServerVarsModel::StageFailMaxRewardPercent);
}

std::vector<Item> LostStageRewards(std::span<const Item> farmRewards, float completion) {
    std::vector<Item> rewards;
    if (ApproximatelyZero(completion)) return rewards;
    for (const Item& farm : farmRewards) {
        const float share = completion * float(farm.amount);
        // The integer division drops the last digit: half of 75 gold is 37.5, cut to 37 and then
        // 30, while other types keep 37. Gold below 10 becomes 0 and is left out.
        const int32_t amount = farm.itemType == ItemType::Gold ? int32_t(share) / 10 * 10 : int32_t(share);
        if (amount < 1) continue;
        rewards.emplace_back(farm.itemType, amount, farm.modelObject, farm.manifest, farm.data);
    }
    return rewards;
}

}  // namespace CoreGameRewards
