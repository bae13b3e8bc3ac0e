/*
 * Eases a frame of lines between two looks, one for each target state, and lays a fading flash
 * over their colour. The setters only change the target state; Update notices the change, restarts
 * the clock and moves scale and colour by a share of the way left. The first line stands for the
 * rest: its scale and colour are read as the current values, and the results go to every line that
 * still exists.
 */
#include "src/battle/presentation/CurrentTargetedCell.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// Values this close (squared difference) count as reached.
constexpr float kReached = 1e-10f;
constexpr float kSmallestScale = 0.01f;

float SquaredDifference(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

float SquaredDifference(engine::Color a, engine::Color b) {
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a);
}

engine::Color Sum(engine::Color a, engine::Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

float SignOf(float value) { return value < 0 ? -1.0f : 1.0f; }

}  // namespace

void CurrentTargetedCell::Awake() {
    targetState = prevTargetState = TargetState::Unselectable;
    mainColor = unselectableColor;
    linesSprite.clear();
    // A line without a sprite still gets a null entry, which keeps linesSprite in step with
    // linesGO.
    for (const auto& line : linesGO) {
        engine::GameObject* object = line.Get();
        engine::SpriteRenderer* sprite =
            object ? object->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
        if (!sprite) ZVDebug::LogError("Every line of the targeted cell needs a sprite", this);
        linesSprite.emplace_back(sprite);
    }
}

void CurrentTargetedCell::Update() {
    const float dt = engine::Time::Current().DeltaTime();
    // The frame that first sees a new state gets time 0, so with a duration above zero its share
    // is 0 and the easing starts on the next frame.
    elapsedTime = targetState == prevTargetState ? elapsedTime + dt : 0;
    if (targetState == TargetState::Selectable) {
        EaseLinesToward(SelectableScale, SelectableScaleTime);
        EaseColourToward(SelectableColor, SelectableScaleTime);
    } else {
        EaseLinesToward(unselectableScale, unselectableScaleTime);
        EaseColourToward(unselectableColor, unselectableScaleTime);
    }
    prevTargetState = targetState;
    // After ResetSelector flashTime is 0, so this test fails even right after Flash and the
    // division never meets a zero. With 0.2 s, a flash 0.05 s old has a share of 0.25 and adds
    // three quarters of the flash colour.
    if (elapsedFlashTime < flashTime) {
        const float share = std::clamp(elapsedFlashTime / flashTime, 0.0f, 1.0f);
        ColourLines(Sum(mainColor, engine::Color::Lerp(flashColor, engine::Color::Black(), share)));
        elapsedFlashTime += dt;
    } else {
        ColourLines(mainColor);
    }
}

// The share applies to the distance left, not to the whole way, so the motion isn't linear. From
// 0.5 toward 1, a share of 0.1 gives 0.55 and a following share of 0.2 gives 0.64; at share 1 the
// target is met.
void CurrentTargetedCell::EaseLinesToward(engine::Vec3 scale, float seconds) {
    if (linesGO.empty() || !linesGO[0]) return;
    const engine::Vec3 current = linesGO[0]->transform().LocalScale();
    if (SquaredDifference(current, scale) < kReached) return;
    const float share = seconds > 0 ? std::clamp(elapsedTime / seconds, 0.0f, 1.0f) : 1.0f;
    const engine::Vec3 eased = current + (scale - current) * share;
    for (const auto& line : linesGO)
        if (engine::GameObject* object = line.Get()) {
            // A mirrored line has a negative x scale. Its sign is put back on the eased size, so
            // 0.8 becomes -0.8 and the line stays mirrored.
            const float sign = SignOf(object->transform().LocalScale().x);
            object->transform().SetLocalScale({std::abs(eased.x) * sign, eased.y, eased.z});
        }
}

// Only mainColor changes here; Update writes it to the sprites afterwards.
void CurrentTargetedCell::EaseColourToward(engine::Color colour, float seconds) {
    if (linesSprite.empty() || !linesSprite[0]) return;
    const engine::Color current = linesSprite[0]->color;
    if (SquaredDifference(current, colour) < kReached) return;
    const float share = seconds > 0 ? std::clamp(elapsedTime / seconds, 0.0f, 1.0f) : 1.0f;
    mainColor = engine::Color::Lerp(current, colour, share);
}

void CurrentTargetedCell::ColourLines(engine::Color colour) {
    for (const auto& sprite : linesSprite)
        if (engine::SpriteRenderer* line = sprite.Get()) line->color = colour;
}

void CurrentTargetedCell::SetCellScale(float scaleX, float scaleY, float addedThickness) {
    // The holders below divide by these values, so a zero must be replaced first.
    if (scaleX == 0) scaleX = kSmallestScale;
    if (scaleY == 0) scaleY = kSmallestScale;
    transform().SetLocalScale({scaleX, scaleY, 0});
    // Dividing by the square's scale cancels its stretch: with scaleY 2 and 0.5 added, a holder
    // gets 0.75, and 2 times 0.75 is the wanted 1.5.
    for (const auto& holder : horizontalParents)
        if (engine::GameObject* object = holder.Get()) object->transform().SetLocalScale({(1 + addedThickness) / scaleY, 1, 1});
    for (const auto& holder : verticalParents)
        if (engine::GameObject* object = holder.Get()) object->transform().SetLocalScale({(1 + addedThickness) / scaleX, 1, 1});
}

void CurrentTargetedCell::ResetSelector() {
    for (const auto& line : linesGO)
        if (engine::GameObject* object = line.Get()) {
            const float sign = SignOf(object->transform().LocalScale().x);
            unselectableScale.x = std::abs(unselectableScale.x) * sign;
            object->transform().SetLocalScale(unselectableScale);
        }
    ColourLines(unselectableColor);
    mainColor = unselectableColor;
    elapsedTime = 0;
    flashTime = 0;
    // Both states are set together, so the next Update sees no change of state to react to.
    targetState = prevTargetState = TargetState::Unselectable;
}
