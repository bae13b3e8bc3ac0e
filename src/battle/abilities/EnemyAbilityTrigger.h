#pragma once
// The enemy life events an ability is bound to. OnPreHit and OnHit are fired by ball
// contact, OnDeath and OnPostDeath by the death sequence, the others by the turn hooks and
// the spawn; an ability bound to None or None2 never runs from the life-event dispatch (a
// kind asks it itself).

#include "src/foundation/ZVEnum.h"

ZV_ENUM(EnemyAbilityTrigger, int, None = 0, OnGameStart = 1, OnSpawn = 2, OnPostSpawn = 3, OnTurnStart = 4,
        OnPreAction = 5, OnAction = 6, OnPostAction = 7, OnPostMove = 8, OnTurnEnd = 9, OnDeath = 10,
        OnPostDeath = 11, OnPreHit = 12, OnHit = 13, None2 = 14)
