#pragma once
// The fading line behind a flying ball. It keeps the ball's world positions of the last
// moments (BaseTrailTime, scaled by the magnitude the ball speed sets: a faster ball keeps a
// shorter time, so the trail's length stays the same) and draws them as one line from the
// ball, opaque, to the oldest point, transparent. It samples only while the ball's view is
// shown, so a ball waiting at the launch point or wearing another look draws none. Looks only:
// nothing in the battle reads it.

#include <deque>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

class BallTrailController : public engine::Component {
public:
    /// Seconds of positions kept at magnitude 1.
    static constexpr float BaseTrailTime = 0.12f;
    /// At most this many positions are kept, however long the time.
    static constexpr size_t MaxPoints = 24;

    /// The object whose position the trail follows and whose being shown it obeys; set by the
    /// ball's template.
    engine::Handle<engine::GameObject> followed;
    /// The line's width and its colour at the ball (the far end is the same, transparent).
    float width = 0.1f;
    engine::Color headColor{1, 1, 1, 0.6f};

    /// Rescales the trail's time for the current ball speed (1 / the speed multiplier).
    void SetTrailMagnitude(float magnitude);
    float Magnitude() const { return magnitude; }
    /// The positions kept now, newest first.
    size_t PointCount() const { return samples.size(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Sample {
        engine::Vec2 at;
        double time = 0;
    };
    void Redraw();

    float magnitude = 1;
    std::deque<Sample> samples;
    engine::Handle<engine::LineRenderer> line;
};
