/*
 * Stores a controller handle and a session serial on an object; lookups walk up to the nearest
 * such link, which checks its serial before giving the controller out.
 */
#include "src/battle/controller/BattleLink.h"

#include "engine/scene/GameObject.h"
#include "src/battle/controller/CoreGameController.h"

void BattleLink::Hand(engine::GameObject& object, CoreGameController& controller, uint64_t battleSerial) {
    // Reusing the link keeps one per object, so a second hand-over replaces the first.
    BattleLink* link = object.GetComponent<BattleLink>();
    if (!link) link = object.AddComponent<BattleLink>();
    link->controller_ = engine::Handle<engine::Component>(&controller);
    link->battleSerial_ = battleSerial;
}

void BattleLink::HandRunLong(engine::GameObject& object, CoreGameController& controller) {
    Hand(object, controller, 0);
}

CoreGameController* BattleLink::Of(const engine::Component& component) { return Of(component.gameObject()); }

CoreGameController* BattleLink::Of(const engine::GameObject& object) {
    const BattleLink* link = object.GetComponentInParent<BattleLink>();
    return link ? link->Controller() : nullptr;
}

CoreGameController* BattleLink::Controller() const {
    // The cast holds because Hand, the handle's only writer, takes a CoreGameController.
    auto* controller = static_cast<CoreGameController*>(controller_.Get());
    if (!controller || battleSerial_ == 0) return controller;
    return controller->IsLatestSession(battleSerial_) ? controller : nullptr;
}
