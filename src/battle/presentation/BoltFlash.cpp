/*
 * Lays out a jagged line and fades it frame by frame. Start must run before Fade, which carries on
 * from the colour and scale kept in the members, while the line's own alpha tells it when to stop.
 */
#include "src/battle/presentation/BoltFlash.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr float kFlicker = 0.2f;

engine::Random& Cosmetic() { return engine::Engine::Current().cosmeticRandom(); }

void Colour(engine::LineRenderer& line, engine::Color color) {
    line.color = color;
    line.endColor = color;
}

}  // namespace

void BoltFlash::Start(engine::LineRenderer& line, engine::Color color, float length, float amplitudeX) {
    currentBoltColor = color.WithAlpha(1);
    tmpOffsetColor = currentBoltColor;
    Colour(line, currentBoltColor);
    tmpOffsetScale = {1, 1, 1};
    line.transform().SetLocalScale(tmpOffsetScale);
    line.useWorldSpace = false;
    const size_t count = std::max<size_t>(line.points.size(), 2);
    line.points.assign(count, {});
    const float step = length / float(count);
    // Point i lands between step * i and step * (i + 1), so the line does not turn back on itself.
    // For length 4 and 8 points, point 1 lies between 0.5 and 1 and point 7 between 3.5 and 4.
    for (size_t i = 1; i < count; ++i)
        line.points[i] = {Cosmetic().Range(-amplitudeX, amplitudeX), step * float(i) + Cosmetic().Range(0.0f, step)};
}

bool BoltFlash::Fade(engine::LineRenderer& line, float deltaTime, float alphaReduction, float scaleReduction) {
    if (line.color.a <= 0) return false;
    currentBoltColor.a -= alphaReduction * deltaTime;
    tmpOffsetColor = currentBoltColor.WithAlpha(currentBoltColor.a + Cosmetic().Range(-kFlicker, kFlicker));
    Colour(line, tmpOffsetColor);
    tmpOffsetScale.y -= scaleReduction * deltaTime;
    tmpOffsetScale.x += scaleReduction * deltaTime;
    line.transform().SetLocalScale(tmpOffsetScale);
    return true;
}
