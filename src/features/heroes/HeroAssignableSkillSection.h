#pragma once
// The choice list of an assignable slot inside the skill information panel: one entry per
// catalogue skill the player may use now or at the next unlock level, sorted by player level
// and then by server id; later skills are not listed. Each entry shows its state (locked,
// available, selected in this slot, in use in another slot of the same hero) and reports a
// tap through the section's three events, by that state; the panel decides what a tap does.
//
// An entry's state is fixed when the list is built, except that an available entry and the
// selected one trade places as the slot's skill changes: the list lives as long as its panel.
// Up to FIXED_ITEM_LIMIT entries sit in a fixed grid; more go into a scrolling one.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/features/heroes/AssignableSkillStates.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class HeroData;
class HeroSkillData;
class NotificationBadgeScript;
class ZVText;

using AssignableSkillChoiceEvent = engine::Event<const AssignableSkillChoice&>;

/// One catalogue skill in the choice list.
class AssignableSkillChoiceListItem : public engine::Component {
public:
    // ---- set by the template ----
    engine::Handle<engine::GameObject> inUseContainer;
    engine::Handle<engine::GameObject> lockedContainer;
    engine::Handle<engine::GameObject> selectedContainer;
    engine::Handle<NotificationBadgeScript> notificationBadge;
    engine::Handle<engine::SpriteRenderer> activeSprite;
    engine::Handle<engine::Clickable> skillButton;
    engine::Handle<ZVText> inUseText;
    engine::Handle<ZVText> lockedText;
    engine::Handle<ZVText> playerLevelText;

    AssignableSkillChoiceEvent OnButtonClicked;
    AssignableSkillChoiceEvent OnInUseButtonClicked;
    AssignableSkillChoiceEvent OnLockedButtonClicked;

    /// Sets the entry up once (later calls are ignored) for `skillData` of the catalogue in
    /// the hero's slot `slotIndex` of `skillType`.
    void Init(HeroData& heroData, int slotIndex, HeroSkillType skillType, const HeroSkillData& skillData,
              bool clickable);
    engine::Clickable* SkillButton() const { return skillButton.Get(); }
    AssignableSkillChoiceState State() const { return skillState; }
    const std::string& ServerSkillID() const { return serverSkillId_; }

protected:
    void OnDestroy() override;

private:
    void Tap();
    void SetState(AssignableSkillChoiceState state);
    void AssignedSkillChanged(const HeroData* hero);
    const HeroSkillData* Skill() const;

    std::string heroId_;
    std::string serverSkillId_;
    int slotIndex = 0;
    bool clickable = false;
    HeroSkillType skillType = HeroSkillType::None;
    AssignableSkillChoiceState skillState = AssignableSkillChoiceState::None;
    bool isInit = false;
    engine::Subscription assignedChanged_;
    engine::Subscription click_;
};

class HeroAssignableSkillSection : public engine::Component {
public:
    static constexpr int FIXED_ITEM_LIMIT = 18;

    // ---- set by the template ----
    engine::Handle<engine::GameObject> assignableSkillScrollItemContainer;
    engine::Handle<engine::GameObject> assignableSkillFixedItemContainer;
    /// The entry's template path.
    std::string assignableSkillTemplate;
    engine::Handle<ZVText> sectionHeaderText;
    /// The scroll view around the scrolling container.
    engine::Handle<engine::GameObject> scrollCanvas;

    AssignableSkillChoiceEvent OnAssignableSkillSelected;
    AssignableSkillChoiceEvent OnAssignableSkillInUseSelected;
    AssignableSkillChoiceEvent OnAssignableSkillLockedSelected;

    /// Builds the entries for the hero's slot from the catalogue ids (see the class comment).
    /// An id without skill data is logged and empties the slot.
    void Init(HeroData& heroData, int slotIndex, HeroSkillType skillType, const std::vector<std::string>& assignableSkillIDs);
    /// The first entry, or null (tutorials point at it).
    AssignableSkillChoiceListItem* GetFirstAssignableSkillItem() const;
    /// The entries in display order.
    const std::vector<engine::Handle<AssignableSkillChoiceListItem>>& Items() const { return assignableSkillItems; }

    /// The catalogue's skills the list shows, from `sorted` (by player level, then server id):
    /// every one usable at `playerLevel` and those of the next unlock level above it.
    static std::vector<const HeroSkillData*> ShownSkills(const std::vector<const HeroSkillData*>& sorted,
                                                         int playerLevel);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string heroId_;
    std::vector<engine::Handle<AssignableSkillChoiceListItem>> assignableSkillItems;
    std::vector<std::string> assignableSkillIDs;
    int slotIndex = 0;
    HeroSkillType skillType = HeroSkillType::None;
    std::vector<engine::Subscription> forwarded_;
};
