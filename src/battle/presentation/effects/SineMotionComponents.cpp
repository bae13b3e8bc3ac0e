// Sine sway of rotation and position, and the ball-cast size of a box collider.

#include "src/battle/presentation/effects/SineMotionComponents.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/battle/heroes/BallScript.h"

namespace {

double Now() { return engine::Time::Current().GameTime(); }

}  // namespace

// The phase is worked out in double and only the sine is narrowed, so the sway stays smooth as
// game time grows. The value swings between offset - magnitude and offset + magnitude.
float SineEffect::At(double time) const { return offset + magnitude * float(std::sin(time * double(frequency))); }

void SineRotationScript::Update() { transform().SetLocalRotation(RotationZ.At(Now())); }

void SineTransforms::Update() {
    // One reading of the clock serves both axes, keeping them in step.
    const double now = Now();
    const engine::Vec3 local = transform().LocalPosition();
    transform().SetLocalPosition({PositionX.At(now), PositionY.At(now), local.z});
}

void BoxColliderScript::Start() {
    if (!boxCollider) boxCollider = engine::Handle<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
    const engine::BoxCollider2D* box = boxCollider.Get();
    if (!box) return;
    // Must be read before UpdateCollider resizes the box, or the enlarged size would be stored as
    // the original. A 1 x 0.5 box and a radius of 0.1 give a line-cast size of 1.1 x 0.6.
    circleCastSize = box->Size();
    const float radius = BallScript::Radius();
    lineCastSize = circleCastSize + engine::Vec2{radius, radius};
    UpdateCollider(true);
}

void BoxColliderScript::UpdateCollider(bool useLineCast) {
    if (engine::BoxCollider2D* box = boxCollider.Get()) box->SetSize(useLineCast ? lineCastSize : circleCastSize);
}
