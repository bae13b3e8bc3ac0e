#pragma once
// The passive and leader skills of the catalogue: each class is registered under its skill id
// with the battle's skill registry (HeroSkill::Create) and its description methods with the
// hero screens' look-up (HeroSkillDescriptionLookup). A skill whose class does not declare
// GetLevelDesc describes its levels with SkillDescriptions::GetLevelDesc.

/// Registers every passive and leader skill class, and the effects only they create; start-up
/// calls it once.
void RegisterPassiveSkillClasses();
