#pragma once
// Fixture of the kind tests: the enemy fixture on the built-in data set (EnemiesFixture is a
// link to data/), so each kind is created by its design id as the battle creates it.

#include <string>
#include <typeinfo>
#include <vector>

#include "tests/src/battle/enemies/EnemyFixture.h"

namespace enemytest {

class KindTest : public EnemyTest {
protected:
    /// The log messages written since `mark` (an earlier messages count).
    std::vector<std::string> LoggedSince(size_t mark) const {
        std::vector<std::string> out;
        for (size_t i = mark; i < log.messages.size(); ++i) out.push_back(log.messages[i].text);
        return out;
    }
    /// Whether the enemy's class is exactly T.
    template <class T>
    static bool IsExactly(const EnemyScript* enemy) {
        return enemy && typeid(*enemy) == typeid(T);
    }
    /// Removes `enemy` from the board and the scene at the end of the frame.
    void Remove(EnemyScript* enemy) {
        enemy->ClearFromBoard();
        engine::Destroy(&enemy->gameObject());
        Flush();
    }
};

}  // namespace enemytest
