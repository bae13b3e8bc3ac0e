#pragma once
// The class families the info panel tests' battles meet, registered into each test's run.

#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"

namespace infopaneltest {

inline void RegisterBattleClasses() {
    RegisterEnemyAbilityClasses();
    RegisterStatusEffectClasses();
    RegisterBuffEffectClasses();
    RegisterDamageOverTimeEffectClasses();
    RegisterPassiveSkillClasses();  // the hero skills, the leader skill among them
}

}  // namespace infopaneltest
