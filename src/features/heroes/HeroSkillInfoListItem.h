#pragma once
// One row of a hero's skill list in the menus: the skill's icon, name, level and type, a lock
// with the rank that unlocks it, and a badge when the skill can be upgraded; a tap opens the
// skill's information panel. The hero information panel makes one row per skill through
// HeroUISetters::GenerateSkillInfoListItems.
//
// A row names its hero and skill by id and looks the records up when it draws: skill records
// are replaced when the roster loads or syncs, so a pointer to one would not last. It redraws
// on a change of its own hero's skill of its own id only; another hero's skill of the same
// kind is another row's.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroData;
class HeroScript;
class HeroSkillData;
class NotificationBadgeScript;
class ZVText;

class HeroSkillInfoListItem : public engine::Component {
public:
    /// The row's template.
    static constexpr const char* kTemplate = "Moulds/HeroSkillInfoListItem";
    static constexpr engine::Color skillTypeTextNormalColour{0.52f, 0.47f, 0.45f, 1};
    static constexpr engine::Color skillTypeTextLeaderColour{0.95f, 0.61f, 0.19f, 1};
    /// The collection of skill icons ("icon" + skill id) and of the row's backgrounds.
    static constexpr const char* kIconCollection = "SkillIcons";
    static constexpr const char* kBackgroundCollection = "UI";

    engine::Handle<engine::GameObject> skillLockedGO;
    engine::Handle<ZVText> skillLockedText;
    engine::Handle<engine::SpriteRenderer> skillSprite;
    engine::Handle<ZVText> skillNameText;
    engine::Handle<ZVText> skillLevelText;
    engine::Handle<ZVText> skillTypeText;
    engine::Handle<engine::Clickable> skillInfoButton;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;
    engine::Handle<engine::SpriteRenderer> backgroundSprite;

    /// Shows `skill` of `heroData` and follows its changes; with `clickable`, a tap opens the
    /// skill's information panel.
    void Init(const HeroData& heroData, const HeroSkillData& skill, bool clickable);
    /// Redraws the row from the hero's current record of its skill; nothing when the hero or
    /// the skill is gone.
    void Refresh();
    /// Shows or hides the name.
    void ShowSkillName(bool show);
    /// A tap opens the battle form of the skill's panel, for `hero`, in place of the record's.
    void OpenInBattleFor(HeroScript& hero);

    const std::string& HeroID() const { return heroID; }
    const std::string& ServerSkillID() const { return serverSkillID; }
    bool Clickable() const { return clickable; }

    /// The icon of a skill: "icon" + id when it exists, else "iconPassiveSkillDefault" for a
    /// passive skill and "_DefaultNone" for any other.
    static std::string IconName(const HeroSkillData& skill);

private:
    void Draw(const HeroData& hero, const HeroSkillData& skill);
    void DrawLockAndBadge(const HeroData& hero, const HeroSkillData& skill);
    void OpenSkillInfo();

    std::string heroID;
    std::string serverSkillID;
    bool clickable = false;
    engine::Handle<HeroScript> battleHero;
    engine::Subscription skillChanged;
    engine::Subscription clicked;
};

/// Registers the row's template.
void RegisterHeroSkillInfoListItemTemplate();
