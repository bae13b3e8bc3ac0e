#include "src/battle/presentation/BallView.h"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "src/battle/heroes/BallPhysics.h"

void BallView::Update() {
    const BallPhysics* mover = physics.Get();
    if (!mover) return;
    const engine::Vec2 velocity = mover->Velocity();
    if ((velocity - lastDir_).LengthSquared() < MinTurnSquared) return;
    lastDir_ = velocity;
    // A stopped ball has no direction to point along.
    if (velocity.LengthSquared() < MinTurnSquared) return;
    // The up axis (0, 1) turned by a degrees about z points along (-sin a, cos a).
    const float degrees = std::atan2(-velocity.x, velocity.y) * 180 / std::numbers::pi_v<float>;
    transform().SetRotation(degrees);
}
