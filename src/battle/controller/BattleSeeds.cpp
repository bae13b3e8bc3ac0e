#include "src/battle/controller/BattleSeeds.h"

#include "engine/app/Engine.h"
#include "engine/core/RunState.h"

namespace {
// A stream of its own: the battle seeds never repeat the gameplay generator's draws.
constexpr uint64_t kBattleSeedSalt = 0xB5297A4Dull;
}  // namespace

BattleSeeds& BattleSeeds::OfRun() { return engine::RunState::Current().Get<BattleSeeds>(); }

BattleSeeds::BattleSeeds()
    : random_((engine::Engine::HasCurrent() ? engine::Engine::Current().config().seed : 0) ^ kBattleSeedSalt) {}
