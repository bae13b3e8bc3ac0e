#pragma once
// The battle's side of the achievements: the achievement model, which sits below the battle,
// counts every battle's destroyed enemies once this is registered.

/// Hands the achievement model the battle follower. Called where the game is put together
/// (RegisterGame).
void RegisterBattleAchievements();
