#pragma once
// A disc filled clockwise by two half-discs: the first turns through the first half of the
// fill; past half it stays at -180 degrees and the second, shown only then, turns through the
// rest. Optionally cut into slices by lines from the centre, starting at twelve o'clock and
// going anticlockwise; with slices the fill snaps to them (down, or up in countdown mode, so a
// countdown never shows less time than is left). In countdown mode the disc shows what remains.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

class CircleFiller : public engine::Component {
public:
    // ---- set by the template ----
    engine::Handle<engine::SpriteRenderer> semiCircle1;
    engine::Handle<engine::SpriteRenderer> semiCircle2;
    /// The template path of one slice line (an object with a line renderer).
    std::string lineTemplate;
    float circleRadius = 0.15f;
    bool isCountdown = false;

    /// Sets the mode, cuts the slices and shows 1 (countdown) or 0.
    void Init(int slices, bool countdown);
    /// Starts a new list of `slices` lines; lines made before stay in the scene.
    void SetSlices(int slices);
    /// Shows 1 - progress in countdown mode, else progress, clamped to 0..1.
    void SetProgress(float progress);
    /// Shows the current value minus `delta` in countdown mode, plus it otherwise, clamped.
    void AddProgress(float delta);
    /// The progress: 1 - the shown value in countdown mode, else the shown value.
    float currentProgress() const { return isCountdown ? 1 - currentPercentage : currentPercentage; }
    /// The share of the disc shown.
    float CurrentPercentage() const { return currentPercentage; }
    const std::vector<engine::Handle<engine::LineRenderer>>& LineRenderers() const { return lineRenderers; }

private:
    void Show(float percentage);

    float currentPercentage = 0;
    std::vector<engine::Handle<engine::LineRenderer>> lineRenderers;
};
