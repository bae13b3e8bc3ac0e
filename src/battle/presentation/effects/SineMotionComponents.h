#pragma once
// Objects that sway on their own: a rotation and a position that follow sines of game time
// (radians per second), and a box collider that grows by the ball's radius while the balls
// cast lines from their centres.

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

/// offset + magnitude x sin(time x frequency).
struct SineEffect {
    float offset = 0, magnitude = 0, frequency = 0;
    float At(double time) const;
};

/// Local rotation = RotationZ at the game time, in degrees.
class SineRotationScript : public engine::Component {
public:
    SineEffect RotationZ;

protected:
    void Update() override;
};

/// Local x and y = PositionX and PositionY at the game time; z stays.
class SineTransforms : public engine::Component {
public:
    SineEffect PositionX, PositionY;

protected:
    void Update() override;
};

/// Keeps its box collider at the size a ball's cast meets: the collider's own size for
/// circle casts, that size plus the ball radius on both axes for line casts (the balls of
/// this game cast lines, as the board's walls do).
class BoxColliderScript : public engine::Component {
public:
    engine::Handle<engine::BoxCollider2D> boxCollider;
    engine::Vec2 circleCastSize{}, lineCastSize{};

    /// The collider's size for the cast mode.
    void UpdateCollider(bool useLineCast);

protected:
    void Start() override;
};
