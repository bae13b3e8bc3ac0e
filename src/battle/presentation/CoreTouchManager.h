#pragma once
// The battle's touch router: during a battle it turns each touch of the touch input into one
// event with three picks at the finger, the HUD element (as the HUD camera sees it), the game
// element (the first collider met along the depth axis) and the enemy (the enemy-layer
// collider at the point), so the battle's listeners see the same picks in one order: the
// order in which they subscribed.
//
// Outside a battle it does not listen to touches at all.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "src/app/GameController.h"
#include "engine/scene/Component.h"
#include "src/foundation/TouchController.h"

class CoreTouchManager : public engine::Component {
public:
    /// The depth the picks start from: in front of everything the game draws.
    static constexpr float PickDepth = -100;
    /// HUD colliders with this tag swallow touches on the HUD beneath them.
    static constexpr const char* tagMask = "Mask";

    /// One battle touch: index, phase, world position, touched HUD element, touched game
    /// element, touched enemy; each transform may be null and is valid for the call.
    engine::Event<int, TouchType, engine::Vec2, engine::Transform*, engine::Transform*, engine::Transform*>
        CoreTouchEvent;

    /// The HUD element under the point as the HUD camera sees it, or null. O(log colliders).
    engine::Transform* TouchedScreenHUD(engine::Vec3 position) const;
    /// The first collider of any layer on a ray from the point along +z, or null.
    engine::Transform* TouchedGameHUD(engine::Vec3 position) const;
    /// The enemy-layer collider at the point in the board plane, or null.
    engine::Transform* TouchedGameElement(engine::Vec3 position) const;

protected:
    void Awake() override;

private:
    void OnGameStateChanged(GameState state);
    void HandleTouch(int touchIndex, TouchType touchType, engine::Vec2 position);

    engine::Subscription gameStateSubscription_;
    engine::Subscription touchSubscription_;
};
