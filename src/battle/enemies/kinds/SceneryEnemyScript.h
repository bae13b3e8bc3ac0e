#pragma once
// Scenery blocks (boulders and the like): they bind no abilities, so they only take hits, die
// and advance; their animation set is SceneryEnemyAnim, the common twelve names.

#include "src/battle/enemies/EnemyScript.h"

ZV_ENUM(SceneryEnemyAnim, int, None = 0, Idle = 1, AttackStart = 2, AttackEnd = 3, Damage1 = 4, Damage2 = 5,
        Damage3 = 6, Death = 7, WalkStart = 8, WalkMid = 9, WalkEnd = 10, Exit = 11)

class SceneryEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "SceneryEnemyScript";
    const EnumTable& AnimationEnumType() const override { return EnumTableOf<SceneryEnemyAnim>(); }
};
