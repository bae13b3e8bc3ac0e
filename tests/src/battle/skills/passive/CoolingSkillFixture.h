#pragma once
// An active skill for the passive tests that does nothing but cool down, so that the cooldown
// changes a passive makes show; registered once per test program under CoolingSkillId.

#include "src/battle/skills/active/ActiveSkill.h"

namespace passivetest {

inline constexpr const char* CoolingSkillId = "ActiveSkillPassiveTestCooling";

class CoolingTestSkill : public ActiveSkill {
    void Activate() override {}
};

inline void RegisterCoolingSkill() {
    static const bool registered = [] {
        HeroSkill::RegisterClass<CoolingTestSkill>(CoolingSkillId);
        return true;
    }();
    (void)registered;
}

}  // namespace passivetest
