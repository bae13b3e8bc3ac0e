#pragma once
// The enemy HP effect of dungeon battles: an enemy that arrives after the first turn grows
// tougher with the turn (FormulasModel::GetDungeonHpMult).

#include <memory>

#include "engine/core/Value.h"

class EnemyScript;
class Source;

namespace DungeonHpMultEffect {

/// {"HPMult": m, "EffectDescription": the text} for m = FormulasModel::GetDungeonHpMult(turn).
engine::Dictionary Parameters(int turn);
/// Puts the effect of `turn` on the enemy, removed with its source.
void Create(EnemyScript& enemy, std::shared_ptr<Source> source, int turn);

}  // namespace DungeonHpMultEffect
