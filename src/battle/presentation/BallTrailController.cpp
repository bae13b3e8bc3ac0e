/*
 * Keeps a queue of timed ball positions, newest at the front, and copies it into a LineRenderer.
 * LateUpdate adds and drops samples, then Redraw rebuilds the whole line. A hidden or missing
 * ball, or disabling the component, empties the queue, so a ball that reappears elsewhere draws no
 * line from its old place.
 */
#include "src/battle/presentation/BallTrailController.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void BallTrailController::Awake() {
    auto* renderer = gameObject().GetComponent<engine::LineRenderer>();
    if (!renderer) renderer = gameObject().AddComponent<engine::LineRenderer>();
    renderer->useWorldSpace = true;
    line = engine::Handle<engine::LineRenderer>(renderer);
    Redraw();
}

void BallTrailController::OnDisable() {
    samples.clear();
    Redraw();
}

void BallTrailController::SetTrailMagnitude(float value) { magnitude = std::max(0.0f, value); }

void BallTrailController::LateUpdate() {
    const engine::GameObject* ball = followed.Get();
    if (!ball || !ball->ActiveInHierarchy()) {
        if (!samples.empty()) {
            samples.clear();
            Redraw();
        }
        return;
    }
    const double now = engine::Time::Current().GameTime();
    const engine::Vec2 at = ball->transform().Position().xy();
    // A ball that stands still adds no point: the trail behind it fades all the same.
    if (samples.empty() || samples.front().at.x != at.x || samples.front().at.y != at.y) samples.push_front({at, now});
    // At magnitude 0.5, points older than 0.06 s are dropped. The newest point stays whatever its
    // age; without it a resting ball would be sampled again every frame.
    const double kept = double(BaseTrailTime * magnitude);
    while (samples.size() > MaxPoints || (samples.size() > 1 && now - samples.back().time > kept)) samples.pop_back();
    Redraw();
}

void BallTrailController::Redraw() {
    engine::LineRenderer* renderer = line.Get();
    if (!renderer) return;
    renderer->points.clear();
    for (const Sample& sample : samples) renderer->points.push_back(sample.at);
    renderer->width = width;
    renderer->color = headColor;
    renderer->endColor = headColor.WithAlpha(0);
}
