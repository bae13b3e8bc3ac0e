#pragma once
// What the skill tests need of start-up: the skill and effect classes in their registries (the
// run's registries) and the English texts.

#include "src/app/LocalizationModel.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/skills/active/SupportSkills.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"

namespace skilltest {

inline void RegisterSkillClassesAndTexts() {
    RegisterStatusEffectClasses();
    RegisterBuffEffectClasses();
    RegisterPassiveSkillClasses();
    RegisterSupportSkillTemplates();  // the template registry is the run's
    LocalizationModel::currentLanguage() = Language::English;
    LocalizationModel::Init();
}

/// The burns, acids and the other damage over time, for the fixtures whose skills lay them.
inline void RegisterDamageOverTimeClasses() {
    RegisterDamageOverTimeEffectClasses();
}

}  // namespace skilltest
