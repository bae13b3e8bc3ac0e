/*
 * Turns an object's recent positions into line points on each LateUpdate: positions join at the
 * front, expire from the back, then are copied out in that order.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    colorGradient = ColorGradient{.colorKeys = {}, .alphaKeys = {{.alpha = 1, .time = 0}, {.alpha = 0, .time = 1}}};
    widthCurve = WidthCurve{.keys = {{.time = 0, .value = 1}, {.time = 1, .value = 0}}};
}

void TrailRenderer::Clear() {
    passed_.clear();
    points.clear();
}

std::vector<Vec2> TrailRenderer::Positions() const {
    std::vector<Vec2> out;
    out.reserve(passed_.size());
    for (const Passed& p : passed_) out.push_back(p.at);
    return out;
}

void TrailRenderer::LateUpdate() {
    const double now = Engine::Current().time().GameTime();
    const Vec2 head = transform().Position().xy();
    if (emitting && (passed_.empty() || Vec2::Distance(passed_.front().at, head) >= minVertexDistance))
        passed_.push_front({head, now});
    while (!passed_.empty() && (passed_.size() > kMaxPositions || now - passed_.back().keptAt > time)) passed_.pop_back();

    useWorldSpace = true;
    points.clear();
    // The live head closes the gap to the last kept position: at the default spacing of 0.1, a
    // move of 0.04 is not kept but still drawn. When the head was just kept, the two are equal and
    // a duplicate point is avoided.
    if (emitting && !passed_.empty() && passed_.front().at != head) points.push_back(head);
    for (const Passed& p : passed_) points.push_back(p.at);
}

}  // namespace engine
