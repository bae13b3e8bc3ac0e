#pragma once
// How an object of a battle reaches its battle: through the tree its owner made it in.
//
// The session puts a BattleLink on the battle's root object, and the HUD, which lives for the
// run, takes one for its widgets as it wakes. Everything made under either (heroes, balls, enemies,
// their abilities and effects, skills, board objects, the HUD's widgets) reaches the battle's
// controller as `BattleLink::Of(*this)`, the nearest link up its parents, and never through
// the controller's singleton. An object made outside every battle (a menu panel, a bare test
// object) reaches none and reads null, as it did while no battle ran. A battle's link names its
// session: it resolves while that session is the controller's latest (running, or ended and
// its tree not yet gone) and reads null once the next battle has begun, so the objects of a
// battle ended in the frame a restart begins the next one never reach the new battle. The
// HUD's link is the run's: it follows whichever battle runs.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class CoreGameController;

class BattleLink final : public engine::Component {
public:
    // Every object of a battle looks its link up, often several times a frame.
    static constexpr engine::ComponentKind kKind = engine::ComponentKind::Anchor;
    BattleLink() : Component(kKind) {}

    /// Links everything under `object` to the session numbered `battleSerial` of
    /// `controller`: a link the object already has is pointed there, else one is added.
    static void Hand(engine::GameObject& object, CoreGameController& controller, uint64_t battleSerial);
    /// Links everything under `object` to whichever battle `controller` runs (the HUD's).
    static void HandRunLong(engine::GameObject& object, CoreGameController& controller);
    /// The controller of the battle `component` belongs to: the nearest link on its object or
    /// its parents; null outside every battle and once a later battle has begun. O(depth of
    /// the object).
    static CoreGameController* Of(const engine::Component& component);
    static CoreGameController* Of(const engine::GameObject& object);

    CoreGameController* Controller() const;

private:
    engine::Handle<engine::Component> controller_;
    /// The session's serial; 0 for a run-long link.
    uint64_t battleSerial_ = 0;
};
