#pragma once
// The passive and leader skills of the catalogue: each class is registered under its skill id
// with the battle's skill registry (HeroSkill::Create) and its description methods with the
// hero screens' look-up (HeroSkillDescriptionLookup). A skill whose class does not declare
// GetLevelDesc describes its levels with SkillDescriptions::GetLevelDesc; one without
// GetCumulativeLevelDesc has no level text. The skill families register their classes through
// RegisterSkill in a start-up function of their own, which RegisterPassiveSkillClasses calls.

#include <optional>
#include <string_view>
#include <utility>

#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/passive/common/SkillDescriptions.h"
#include "src/model/HeroSkillDescriptionLookup.h"

/// The description methods that class T declares, with the defaults for those it does not.
template <class T>
HeroSkillDescriptionMethods DescriptionMethodsOf() {
    HeroSkillDescriptionMethods methods;
    if constexpr (requires { &T::GetCumulativeLevelDesc; })
        methods.GetCumulativeLevelDesc = &T::GetCumulativeLevelDesc;
    if constexpr (requires { &T::GetLevelDesc; })
        methods.GetLevelDesc = &T::GetLevelDesc;
    else
        methods.GetLevelDesc = &SkillDescriptions::GetLevelDesc;
    if constexpr (requires { &T::GetSkillPerTagBonusLocalizationInfo; })
        methods.GetSkillPerTagBonusLocalizationInfo = &T::GetSkillPerTagBonusLocalizationInfo;
    else
        methods.GetSkillPerTagBonusLocalizationInfo = [](const engine::Dictionary&, int, const HeroData*,
                                                         const HeroScript*) {
            return std::optional<HeroSkillPerTagBonusLocalizationInfo>();
        };
    return methods;
}

/// Registers class T as the skill `skillId` with `methods` (by default those T declares).
template <class T>
void RegisterSkill(std::string_view skillId, HeroSkillDescriptionMethods methods = DescriptionMethodsOf<T>()) {
    // A skill already known under this id (a test registered its family before the game's
    // start-up registered them all) keeps its texts; the class registry itself takes the same
    // class again without a change, and refuses another.
    const bool known = HeroSkillDescriptionLookup::Find(skillId) != nullptr;
    HeroSkill::RegisterClass<T>(skillId);
    if (!known) HeroSkillDescriptionLookup::Register(skillId, std::move(methods));
}

/// Registers every passive and leader skill class, the active skill families and the effects
/// only they create; start-up calls it once.
void RegisterPassiveSkillClasses();
