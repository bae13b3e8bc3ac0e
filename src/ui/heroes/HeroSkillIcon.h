#pragma once
// The icon of a hero skill on the hero screens: the "SkillIcons" sprite "icon" followed by
// the skill id, and for a skill without one the default passive icon or the empty icon.

#include <string>

class HeroSkillData;

namespace HeroSkillIcon {

inline constexpr const char* kCollection = "SkillIcons";
inline constexpr const char* kPassiveDefault = "iconPassiveSkillDefault";
inline constexpr const char* kDefault = "_DefaultNone";

/// The sprite name of the skill's icon in kCollection. O(1) after the first ask per name.
std::string SpriteName(const HeroSkillData& skill);

}  // namespace HeroSkillIcon
