#pragma once
// An enemy ability as the origin of a damage or an effect: the ability and the enemy that
// owns it. Target-change hooks read the ability; effects it creates are removed when that
// enemy dies.

#include "engine/scene/Object.h"
#include "src/battle/board/Source.h"

class EnemyAbility;
class EnemyScript;

class EnemyAbilitySource final : public Source {
public:
    /// The ability and its owner at the time of the call; both read null once gone.
    explicit EnemyAbilitySource(::EnemyAbility* ability);
    ::SourceType SourceType() const override { return ::SourceType::EnemyAbility; }

    const engine::Handle<::EnemyAbility> EnemyAbility;
    const engine::Handle<EnemyScript> Enemy;
};
