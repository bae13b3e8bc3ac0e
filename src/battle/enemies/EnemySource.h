#pragma once
// An enemy as the origin of a damage, a kill or an effect (its own death at a turn start, a
// creator killing an enemy created at 0 HP), and the lookup of the enemy behind a source.

#include "engine/scene/Object.h"
#include "src/battle/board/Source.h"

class EnemyScript;

class EnemySource final : public Source {
public:
    explicit EnemySource(EnemyScript* enemy) : Enemy(enemy) {}
    ::SourceType SourceType() const override { return ::SourceType::Enemy; }

    /// The enemy; null once it is gone.
    const engine::Handle<EnemyScript> Enemy;
};

/// The enemy named by an enemy source or an enemy-ability source; null for other sources, no
/// source, or an enemy that is gone.
EnemyScript* EnemyBehindSource(const Source* source);
