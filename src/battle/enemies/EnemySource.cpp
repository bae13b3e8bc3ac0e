/*
 * Tests the source's runtime type, since each of the two classes keeps its own enemy handle; null
 * fails both casts.
 */
#include "src/battle/enemies/EnemySource.h"

#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/enemies/EnemyScript.h"

EnemyScript* EnemyBehindSource(const Source* source) {
    if (auto* enemy = dynamic_cast<const EnemySource*>(source)) return enemy->Enemy.Get();
    if (auto* ability = dynamic_cast<const EnemyAbilitySource*>(source)) return ability->Enemy.Get();
    return nullptr;
}
