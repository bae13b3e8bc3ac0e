/*
 * Turns a progress value into the pose of two half-disc sprites. Init, SetProgress and AddProgress
 * all end in Show, which snaps the value to a slice edge, keeps it as the shown share and rotates
 * the halves. The slice count is not stored: Show takes it from the number of lines SetSlices
 * made.
 */
#include "src/ui/CircleFiller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVDebug.h"

namespace {
// A value a rounding error beside a slice's edge belongs to that edge.
constexpr float kSnapSlack = 1e-4f;
}  // namespace

void CircleFiller::Init(int slices, bool countdown) {
    // The mode and the slices must be in place before Show, which reads both to choose its
    // rounding.
    isCountdown = countdown;
    SetSlices(slices);
    Show(isCountdown ? 1.0f : 0.0f);
}

void CircleFiller::SetSlices(int slices) {
    lineRenderers.clear();
    for (int i = 0; i < slices; ++i) {
        engine::GameObject* line = engine::Templates::Instantiate(lineTemplate, &transform());
        engine::LineRenderer* renderer = line ? line->GetComponent<engine::LineRenderer>() : nullptr;
        if (!renderer) {
            ZVDebug::LogError("[CircleFiller] No slice line template \"" + lineTemplate + "\"", this);
            return;
        }
        const float angle = float((90.0 + i * 360.0 / slices) * std::numbers::pi / 180.0);
        renderer->points.resize(2);
        renderer->points[1] = {std::cos(angle) * circleRadius, std::sin(angle) * circleRadius};
        line->SetActive(true);
        lineRenderers.emplace_back(renderer);
    }
}

void CircleFiller::SetProgress(float progress) { Show(std::clamp(isCountdown ? 1 - progress : progress, 0.0f, 1.0f)); }

void CircleFiller::AddProgress(float delta) {
    Show(std::clamp(isCountdown ? currentPercentage - delta : currentPercentage + delta, 0.0f, 1.0f));
}

void CircleFiller::Show(float percentage) {
    const int slices = int(lineRenderers.size());
    if (slices > 0) {
        const float scaled = percentage * float(slices);
        // With 4 slices, 0.6 scales to 2.4 and shows 0.5, or 0.75 in countdown mode. The slack
        // lets 2.99999 count as 3.
        percentage = (isCountdown ? std::ceil(scaled - kSnapSlack) : std::floor(scaled + kSnapSlack)) / float(slices);
    }
    // The snapped value is kept, so AddProgress steps from a slice edge.
    currentPercentage = percentage;
    engine::SpriteRenderer* first = semiCircle1.Get();
    engine::SpriteRenderer* second = semiCircle2.Get();
    // At 0.75 the first half rests at -180 and the second turns to -270.
    const float turn = -360.0f * percentage;
    const bool pastHalf = percentage > 0.5f;
    if (first) first->transform().SetLocalRotation(pastHalf ? -180.0f : turn);
    if (second) {
        if (pastHalf) second->transform().SetLocalRotation(turn);
        second->gameObject().SetActive(pastHalf);
    }
}
