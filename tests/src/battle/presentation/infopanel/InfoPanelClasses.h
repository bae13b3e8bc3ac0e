#pragma once
// The class families the info panel tests' battles meet, registered once for their program:
// the registries are the program's, and a second registration of a class asserts.

#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"

namespace infopaneltest {

inline void RegisterBattleClasses() {
    static const bool registered = [] {
        RegisterEnemyAbilityClasses();
        RegisterStatusEffectClasses();
        RegisterBuffEffectClasses();
        RegisterDamageOverTimeEffectClasses();
        RegisterPassiveSkillClasses();  // the hero skills, the leader skill among them
        return true;
    }();
    (void)registered;
}

}  // namespace infopaneltest
