#include "src/battle/skills/active/SupportSkills.h"

#include "src/battle/effects/HealEffects.h"
#include "src/battle/effects/TauntEffects.h"
#include "src/battle/skills/active/HealingSkills.h"
#include "src/battle/skills/active/TauntSkills.h"

void RegisterSupportSkillClasses() {
    RegisterTauntEffectClasses();
    RegisterHealEffectClasses();
    RegisterTauntSkillClasses();
    RegisterHealingSkillClasses();
}
