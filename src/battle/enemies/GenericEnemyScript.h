#pragma once
// The kind of every enemy whose design base type names no class of its own: it binds no
// abilities, so it takes hits, dies and advances, and never attacks. Its animation set is the
// common one of the enemy base, GenericEnemyAnim.

#include "src/battle/enemies/EnemyScript.h"

ZV_ENUM(GenericEnemyAnim, int, None = 0, Idle = 1, AttackStart = 2, AttackEnd = 3, Damage1 = 4, Damage2 = 5,
        Damage3 = 6, Death = 7, WalkStart = 8, WalkMid = 9, WalkEnd = 10, Exit = 11)

class GenericEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "GenericEnemyScript";
};
