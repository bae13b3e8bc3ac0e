#pragma once
// An active skill for the passive tests that does nothing but cool down, so that the cooldown
// changes a passive makes show; registered under CoolingSkillId.

#include "src/battle/skills/active/ActiveSkill.h"

namespace passivetest {

inline constexpr const char* CoolingSkillId = "ActiveSkillPassiveTestCooling";

class CoolingTestSkill : public ActiveSkill {
    void Activate() override {}
};

inline void RegisterCoolingSkill() {
    HeroSkill::RegisterClass<CoolingTestSkill>(CoolingSkillId);
}

}  // namespace passivetest
