#pragma once
// A headless engine with a tween engine next to it, and one object to animate.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/app/Engine.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

namespace tweentest {

/// A renderer stand-in: a component with a colour, reached only through its object.
struct Tint : engine::Component {
    engine::Color color = engine::Color::White();
};

class TweenFixture : public testing::Test {
protected:
    /// Advances the tweens by `steps` fixed steps of `seconds`, scaled and unscaled alike.
    void Advance(int steps, float seconds = 0.1f) {
        for (int i = 0; i < steps; ++i) tweens.Update(seconds, seconds);
    }
    /// Runs one engine frame and then the tweens with that frame's deltas, as the loop does.
    void Frame() {
        engine.Step();
        tweens.Update(engine.time().DeltaTime(), engine.time().UnscaledDeltaTime());
    }

    engine::Engine engine;
    engine::TweenEngine tweens;
    engine::GameObject* object = engine::GameObject::Create("Tweened");
};

}  // namespace tweentest
