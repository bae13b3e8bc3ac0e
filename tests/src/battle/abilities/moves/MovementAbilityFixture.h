#pragma once
// Fixture of the hit-reaction and movement ability tests: the enemy fixture (7 x 10 board,
// Grunt kinds that bind what a test asks for), with each ability's parameters given as the
// enemy's "AbilitiesOverride" so they take the battle's own road from design data to Init.

#include <string>
#include <utility>

#include "src/battle/abilities/EnemyAbility.h"
#include "tests/src/battle/enemies/EnemyFixture.h"

namespace moveabilitytest {

class AbilityTest : public enemytest::EnemyTest {
protected:
    template <class A>
    struct Bound {
        enemytest::TestKindEnemyScript* enemy = nullptr;
        A* ability = nullptr;
    };

    /// A Grunt at (column, row) binding a new A under `trigger`, initialised with `params`.
    template <class A>
    Bound<A> Bind(EnemyAbilityTrigger trigger, const engine::Dictionary& params = {}, int column = 3, int row = 4) {
        Bound<A> bound;
        enemytest::TestKindEnemyScript::nextBindings = [&](enemytest::TestKindEnemyScript& kind) {
            bound.ability = kind.CreateAbility<A>(trigger);
        };
        engine::Dictionary overrides;
        overrides.Set(A::ClassName, engine::Value(params));
        engine::Dictionary parameters;
        parameters.Set("AbilitiesOverride", engine::Value(std::move(overrides)));
        bound.enemy = dynamic_cast<enemytest::TestKindEnemyScript*>(Create("Grunt", column, row, 2, &parameters));
        enemytest::TestKindEnemyScript::nextBindings = nullptr;
        return bound;
    }
};

}  // namespace moveabilitytest
