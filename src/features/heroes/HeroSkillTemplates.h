#pragma once
// The templates of the skill panels: the skill information panel, the upgrades panel, and the
// rows and widgets they are built from (a scroll cost, a level row, a choice entry, an
// assignable slot). They are laid out in world units with the panel parts; the art is the
// "UI" and "SkillIcons" collections' sprites, which tools/assetgen draws.

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {
class GameObject;
}
class HeroSkillUpgradeSection;
class NotificationBadgeScript;
class ZVText;

namespace heroskilltemplates {

inline constexpr const char* kInfoPanel = "Moulds/HeroSkillInfoPanel";
inline constexpr const char* kUpgradesPanel = "Moulds/HeroSkillUpgradesInfoPanel";
inline constexpr const char* kScrollRow = "Moulds/HeroSkillScrollReqItem";
inline constexpr const char* kLevelRow = "Moulds/HeroSkillLevelItem";
inline constexpr const char* kChoiceEntry = "Moulds/AssignableSkillChoiceListItem";
/// An assignable slot, as the team panels place it.
inline constexpr const char* kSlot = "Moulds/AssignableSkillListItem";

/// The panels' inner width and the height of the upgrade section, in world units.
inline constexpr float kInnerWidth = 8.6f;
inline constexpr float kUpgradeSectionHeight = 5.2f;

/// An upgrade section of kInnerWidth x kUpgradeSectionHeight under `parent` at (0, y); the
/// buying part (button, price, all-upgrades button) is built too and listed as optional.
HeroSkillUpgradeSection& BuildUpgradeSection(engine::GameObject& parent, float y);

/// A label of `size` at (x, y) under `parent`, auto-sized up to `maxPoints`.
ZVText* Text(const char* name, engine::GameObject& parent, engine::Vec2 size, float x, float y, float maxPoints,
             engine::TextAlign align = engine::TextAlign::Center);

/// A boolean badge ("!") in the upper right corner of `item`, an item of `size`; hidden.
NotificationBadgeScript* Badge(engine::GameObject& item, engine::Vec2 size);

/// Builds the rows and widgets (HeroSkillWidgetTemplates.cpp).
void RegisterHeroSkillWidgetTemplates();
/// Registers every template above. Once at start-up.
void RegisterHeroSkillPanelTemplates();

}  // namespace heroskilltemplates
