#pragma once
// The counters of the HUD's top bar beside the score and the team HP: the wave counter with
// the star requirements, the win-condition counters (and the gauntlet's totem terror
// counter), the shot's damage with the battle's total, and the team's damage. Each is a
// component of its own that listens to the battle; this file only lays them out.

#include "engine/scene/GameObject.h"

/// Builds the counters under the HUD bar `hud`, whose top bar begins at the height `topBarY`.
void BuildBattleCounters(engine::Transform& hud, float topBarY);
/// Registers the counters' templates. Start-up calls it with the HUD's.
void RegisterBattleCounterTemplates();
