/*
 * Records a skill with its owner; a null skill leaves both handles empty.
 */
#include "src/battle/skills/passive/HeroSkillSource.h"

#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkill.h"

HeroSkillSource::HeroSkillSource(::HeroSkill* skill)
    : HeroSkill(skill), HeroScript(skill ? skill->Owner : nullptr) {}
