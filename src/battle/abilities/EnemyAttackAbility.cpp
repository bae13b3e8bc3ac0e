#include "src/battle/abilities/EnemyAttackAbility.h"

#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/DictionaryReaders.h"

bool EnemyAttackAbility::CanAttack() {
    if (CooldownTimer() > 0 || !Owner) return false;
    const int row = Owner->BoardPosition().Row();
    const int range = ZVTool::GetValueOrDefault(std::string_view("Range"), Parameters, 0);
    const int minRange = ZVTool::GetValueOrDefault(std::string_view("MinRange"), Parameters, 0);
    return row >= minRange && (range < 0 || row <= range);
}

float EnemyAttackAbility::GetCurrentDamage() const {
    const float mult = ZVTool::GetValueOrDefault(std::string_view("DamageMult"), Parameters, 1.0f);
    return Owner ? Owner->CurrentDamage() * mult : 0;
}
