/*
 * Records an ability and its present owner; a null ability yields a null owner.
 */
#include "src/battle/abilities/EnemyAbilitySource.h"

#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/enemies/EnemyScript.h"

EnemyAbilitySource::EnemyAbilitySource(::EnemyAbility* ability)
    : EnemyAbility(ability), Enemy(ability ? ability->Owner : nullptr) {}
