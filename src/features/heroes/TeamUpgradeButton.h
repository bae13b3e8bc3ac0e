#pragma once
// The team upgrade button of the team selection panel: lit (orange, with a badge) while a
// hero in the panel's slots can be upgraded, and on a tap opens, by the player's upgrade-flow
// A/B group, the team upgrade planner for the slots' heroes or the hero information panel on
// the first upgradeable one (the control group opens nothing).
//
// It shows only once the campaign has reached the team upgrade (checked when its object first
// becomes active); before that it subscribes to nothing. Every watched change (a slot hero's
// level, runes, rank, skills or shards; any rune, scroll or potion count) re-lights it one
// frame later, so a burst of changes in one frame costs one update.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroData;
class NotificationBadgeScript;
class TeamSelectSlot;

class TeamUpgradeButton : public engine::Component {
public:
    // ---- set by the builder ----
    engine::Handle<engine::Clickable> upgradeButton;
    engine::Handle<engine::SpriteRenderer> upgradeButtonSprite;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;

    /// The panel's slots in slot order; the team selection panel sets them, then calls
    /// UpdateUpgradeStatus, at set-up and on every team change.
    std::vector<engine::Handle<TeamSelectSlot>> teamSelectSlots;

    /// A button named "TeamUpgradeButton" of `size` at (x, y) under `parent`, its object
    /// inactive until the panel shows it (the campaign gate is read then).
    static TeamUpgradeButton* Build(engine::GameObject& parent, engine::Vec2 size, float x, float y);

    /// Stores the slots and updates the lit state.
    void Init(std::vector<engine::Handle<TeamSelectSlot>> updatingTeamSelectSlots);
    /// Lit when a slot's hero can upgrade anything (gold ignored in the UpgradeFlow group).
    void UpdateUpgradeStatus();
    /// The tap: the sound, then the empty-team alert or the group's panel.
    void CreateUpgradePanel();
    /// Updates the lit state one frame from now, replacing a pending update.
    void RestartUpdateUpgradeStatusCoroutine();

    bool ShowButton() const { return showButton; }
    /// The hero of the first slot that can upgrade, or null.
    HeroData* FirstUpgradeableHero() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The slots' heroes in slot order, the empty slots left out.
    std::vector<HeroData*> SlotHeroes() const;
    void Subscribe();
    void HeroChangedHandler(const HeroData& hero);

    bool showButton = false;
    std::string firstUpgradeableHeroId;
    engine::RoutineHandle updateUpgradeStatusHandle;
    engine::Subscription click;
    std::vector<engine::Subscription> watched;  ///< the eight change handlers
    engine::Subscription panelDestroyed;
};
