#pragma once
// What the battle pass's panels ask of the server: a skip of the current tier, the claim of one
// reward and the claim of all. Each dims the screen until its reply, so one tier action is in
// flight at a time; the new tier status comes back through BattlePassModel (it reads every
// reply's "seasonal_rewards"), the granted items through the reply's transaction, shown on the
// reward screen. A refusal restarts the game for the seasonal rewards' own error codes and
// opens the error panel for any other.

class BattlePassModel;

namespace BattlePassActions {

/// Asks to skip from the model's current tier (not a row's) to the next.
void SkipRewardTier(const BattlePassModel& model);
void ClaimReward(int tier, bool isFreeReward);
void ClaimAllRewards();

}  // namespace BattlePassActions
