#pragma once
// How an object of a battle reaches its battle: through the tree its owner made it in.
//
// The session puts a BattleLink on the battle's root object, and the HUD, which lives for the
// run, takes one for its widgets as it wakes. Everything made under either (heroes, balls, enemies,
// their abilities and effects, skills, board objects, the HUD's widgets) reaches the battle's
// controller as `BattleLink::Of(*this)`, the nearest link up its parents, and never through
// the controller's singleton. An object made outside every battle (a menu panel, a bare test
// object) reaches none and reads null, as it did while no battle ran; an object of an ended
// battle goes with its root, so nothing of one battle can act on the next.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class CoreGameController;

class BattleLink final : public engine::Component {
public:
    // Every object of a battle looks its link up, often several times a frame.
    static constexpr engine::ComponentKind kKind = engine::ComponentKind::Anchor;
    BattleLink() : Component(kKind) {}

    /// Links everything under `object` to `controller`: a link the object already has is
    /// pointed at `controller`, else one is added.
    static void Hand(engine::GameObject& object, CoreGameController& controller);
    /// The controller of the battle `component` belongs to: the nearest link on its object or
    /// its parents; null outside every battle. O(depth of the object).
    static CoreGameController* Of(const engine::Component& component);
    static CoreGameController* Of(const engine::GameObject& object);

    CoreGameController* Controller() const;

private:
    engine::Handle<engine::Component> controller_;
};
