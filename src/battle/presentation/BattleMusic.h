#pragma once
// The battle's music rule: which piece the audio manager, below the battle, plays in a battle.

/// Hands the audio manager the rule. Called where the game is put together (RegisterGame).
void RegisterBattleMusicRule();
