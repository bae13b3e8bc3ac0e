#pragma once
// The local rewards of a finished campaign or dungeon battle, as pure rules over the stage's
// reward lists and the battle's end parameters, so that the result screen (CoreGameResult)
// only fetches the records and grants what these give.
//
// A won stage gives its farm rewards, its first-clear rewards on the first clear, with the
// plain currencies summed per type (CombinedRewards). A lost campaign stage gives part of its
// farm rewards by how far the battle got: the percent completion, a fraction computed in
// floating point from the turns played against the stage's three-star shot budget.

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Value.h"
#include "src/model/Item.h"

namespace CoreGameRewards {

/// The farm rewards and, when given (a first clear), the first-clear rewards: the items of
/// types that are not summed in order, then one item per summed type.
std::vector<Item> WonStageRewards(std::span<const Item> farmRewards, std::span<const Item> firstClearRewards);

/// The share of a lost campaign battle: with T = "TotalShotsFor3Stars" - 1 and turns =
/// "Turn" - 1, plus "BonusRowsSpawned" unless "IsBossWave", turns / T scaled by
/// StageFailMultRewardPercent, clamped to 0..1 and capped by StageFailMaxRewardPercent.
/// Nothing (logged "totalShotsFor3stars is zero") when T is 0.
std::optional<float> PercentCompletion(const engine::Dictionary& endParameters);

/// Each farm reward at `completion` of its amount, truncated (gold also rounded down to a
/// multiple of 10), with its model object, manifest and data; amounts below 1 are left out,
/// and a completion of about 0 gives nothing.
std::vector<Item> LostStageRewards(std::span<const Item> farmRewards, float completion);

}  // namespace CoreGameRewards
