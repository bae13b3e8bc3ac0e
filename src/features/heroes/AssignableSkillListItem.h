#pragma once
// One assignable slot of a hero, as the team panels show it: locked (with the player level it
// opens at), open and empty, or filled with a catalogue skill. A tap on an open or filled
// slot opens the skill information panel in its assignable-slot mode, whose choice list fills
// the slot. The slot follows every assignment of the hero model and takes out a skill that no
// longer qualifies (not in the catalogue, or above the player's level).
//
// The slot is set up once; later Inits refresh it. A slot whose catalogue or unlock levels
// are missing, or whose index lies beyond them, logs why and stays disabled for its lifetime.
// Its badge marks catalogue skills usable at its first set-up that the player has not yet
// seen (assigning a skill once counts as seeing it).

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
}  // namespace engine
class HeroData;
class HeroSkillData;
class NotificationBadgeScript;
class ZVText;

class AssignableSkillListItem : public engine::Component {
public:
    // ---- set by the template ----
    engine::Handle<engine::GameObject> lockedGO;
    engine::Handle<engine::GameObject> canUnlockGO;
    engine::Handle<engine::GameObject> activeGO;
    engine::Handle<engine::SpriteRenderer> lockedSprite;
    engine::Handle<engine::SpriteRenderer> canUnlockSprite;
    engine::Handle<engine::SpriteRenderer> activeSprite;
    engine::Handle<engine::Clickable> skillButton;
    engine::Handle<ZVText> levelText;
    engine::Handle<NotificationBadgeScript> notificationBadge;

    /// Raised when the slot's state changes.
    engine::Event<> OnAssignableSlotStatusChanged;

    /// Sets the slot up the first time and refreshes it afterwards; subscribers of
    /// OnAssignableSlotStatusChanged keep their subscriptions.
    void Init(HeroData& heroData, int slotIndex, HeroSkillType skillType, bool clickable);
    /// Redraws from the hero's slot; null hides the button.
    void UpdateData(HeroData* heroData);

    bool IsAssignable() const { return skillState == AssignableSkillState::CanUnlock; }
    bool IsAssigned() const { return assignedSkillData != nullptr; }
    AssignableSkillState State() const { return skillState; }
    bool IsDisabled() const { return isDisabled; }
    engine::Clickable* SkillButton() const { return skillButton.Get(); }

protected:
    void OnDestroy() override;

private:
    bool SetUp(HeroData& heroData);
    void Disable(const std::string& error);
    void SetState(AssignableSkillState state);
    void Tap();
    void ShowButton(bool show);
    HeroData* Hero() const;

    std::string heroId_;
    /// The catalogue's record of the slot's skill, valid until the next roster load or sync.
    const HeroSkillData* assignedSkillData = nullptr;
    int slotIndex = 0;
    bool clickable = false;
    HeroSkillType skillType = HeroSkillType::None;
    AssignableSkillState skillState = AssignableSkillState::None;
    std::vector<std::string> assignableSkillIDs;
    std::vector<std::string> assignableUnlockedSkillIDs;
    std::vector<int> assignableSkillUnlockLevels;
    int assignableSkillCount = 0;
    bool isInit = false;
    bool isDisabled = false;
    engine::Subscription assignedChanged_;
    engine::Subscription click_;
};
