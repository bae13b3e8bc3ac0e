/*
 * Picks a skill's sprite name by asking the sprite library whether it exists.
 */
#include "src/ui/heroes/HeroSkillIcon.h"

#include "engine/render/SpriteLibrary.h"
#include "src/model/HeroSkillData.h"

namespace HeroSkillIcon {

std::string SpriteName(const HeroSkillData& skill) {
    std::string name = "icon" + skill.SkillID();
    if (engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(kCollection, name))) return name;
    // Reached only without an own sprite; the type picks the fallback.
    return skill.SkillType() == HeroSkillType::Passive ? kPassiveDefault : kDefault;
}

}  // namespace HeroSkillIcon
