#pragma once
// The totem sub-phase: once per player turn, after the balls have returned (the battle's
// OnObjectAction, under its barrier), the controlled totem effects run group by group, Stomp,
// then Lightning, then Rocksteady, then WindFury; a group starts when every effect of the
// one before has completed, inside that last completion, so the barrier never sees a moment
// without a held wait between two groups. Empty groups are passed at once.
//
// The controller is a component of the battle's root object, made by the first effect that
// asks for it: its registry is the battle's and goes with it, so a new battle starts empty.
// An effect that never completes leaves its group running; the barrier's cap then lets the
// turn go on without the later groups.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/TotemEffects.h"

class CoreGameController;

class TotemSubphaseController : public engine::Component {
public:
    static constexpr int GroupCount = 4;

    /// The sub-phase of `battle`, made on its root at the first call; null without a battle
    /// or a root. O(components of the root).
    static TotemSubphaseController* Of(CoreGameController* battle);

    /// Appends `effect` to its type's list, once.
    void SubscribeToController(ControlledTotemEffect* effect);
    /// Removes `effect` from its type's list; nothing when it is not there.
    void UnsubscribeFromController(ControlledTotemEffect* effect);
    /// Starts the sub-phase with the Stomp group (a running one starts over).
    void TriggerAllEffects();
    /// One effect of the running group completed; the last one starts the next group.
    void IndividualEffectComplete(ControlledTotemEffect* effect);

    /// The group running now, none between sub-phases.
    std::optional<TotemEffectType> RunningGroup() const { return runningGroup_; }
    int ActiveTotemEffectsCount() const { return activeTotemEffectsCount; }
    /// The living effects registered under `type`, in attachment order.
    std::vector<ControlledTotemEffect*> EffectsOf(TotemEffectType type) const;

private:
    /// Runs the first non-empty group from `first` on; ends the sub-phase after WindFury.
    void RunGroup(int first);

    std::array<std::vector<engine::Handle<ControlledTotemEffect>>, GroupCount> effectsDict;
    int activeTotemEffectsCount = 0;
    std::optional<TotemEffectType> runningGroup_;
    engine::Subscription objectAction_;
};
