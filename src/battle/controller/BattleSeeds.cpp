/*
 * Counts up from the engine's configured seed, or from 0 when no engine is current.
 */
#include "src/battle/controller/BattleSeeds.h"

#include "engine/app/Engine.h"
#include "engine/core/RunState.h"

BattleSeeds& BattleSeeds::OfRun() { return engine::RunState::Current().Get<BattleSeeds>(); }

BattleSeeds::BattleSeeds() : next_(engine::Engine::HasCurrent() ? engine::Engine::Current().config().seed : 0) {}
