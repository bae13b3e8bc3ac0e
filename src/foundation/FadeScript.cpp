/*
 * Blends the colour of an object's sprite and text from a start to a target over game time. Awake
 * or a Fade call fixes the colours and the start and end times; Update then works out the colour
 * from the clock, runs the pending callbacks, and at the end either fades back or requests its own
 * destruction.
 */
#include "src/foundation/FadeScript.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

// Sums of frame deltas meet a leg's end within this.
constexpr double kClockSlack = 1e-9;

double Now() { return engine::Time::Current().GameTime(); }

/// Runs both callbacks: the stored one first.
FadeScript::Callback Joined(FadeScript::Callback first, FadeScript::Callback second) {
    if (!first) return second;
    if (!second) return first;
    return [first = std::move(first), second = std::move(second)] {
        first();
        second();
    };
}

}  // namespace

FadeScript::FadeScript(float duration_, float delay_, engine::Color targetColor_, bool looped_)
    : duration(duration_), delay(delay_), targetColor(targetColor_), looped(looped_), startsItself_(true) {}

void FadeScript::Awake() {
    FindColourComponents();
    if (startsItself_) Fade(targetColor, duration, delay, looped);
}

void FadeScript::FindColourComponents() {
    // The lookup happens once, so a renderer added afterwards is not picked up.
    if (componentsFound_) return;
    componentsFound_ = true;
    spriteRenderer = engine::Handle<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    rendererText = engine::Handle<engine::TextRenderer>(GetComponent<engine::TextRenderer>());
}

engine::Color FadeScript::CurrentColour() const {
    // With both renderers present the sprite's colour wins, and the text starts from it too.
    if (spriteRenderer) return spriteRenderer->color;
    if (rendererText) return rendererText->color;
    return engine::Color::White();
}

void FadeScript::Apply(engine::Color colour) {
    if (spriteRenderer) spriteRenderer->color = colour;
    if (rendererText) rendererText->color = colour;
}

void FadeScript::Fade(engine::Color target, float seconds, float wait, bool loop, Callback onStart,
                      Callback onComplete) {
    FindColourComponents();
    Fade(CurrentColour(), target, seconds, wait, loop, std::move(onStart), std::move(onComplete));
}

void FadeScript::Fade(engine::Color start, engine::Color target, float seconds, float wait, bool loop,
                      Callback onStart, Callback onComplete) {
    FindColourComponents();
    startColor_ = start;
    targetColor = target;
    duration = seconds;
    delay = wait;
    looped = loop;
    // At time 10, a wait of 2 and 3 seconds give a fade from 12 to 15.
    startTime_ = Now() + wait;
    endTime_ = startTime_ + seconds;
    // Callbacks still pending from an interrupted fade are kept and run before the new ones.
    onStart_ = Joined(std::move(onStart_), std::move(onStart));
    onComplete_ = Joined(std::move(onComplete_), std::move(onComplete));
    if (wait <= 0) Apply(startColor_);
}

void FadeScript::Update() {
    const double now = Now();
    if (now + kClockSlack < startTime_) return;
    const double length = endTime_ - startTime_;
    // The slack can let now fall just short of startTime_, hence the clamp; a zero length jumps to
    // the target.
    const float progress = length > 0 ? float(std::clamp((now - startTime_) / length, 0.0, 1.0)) : 1.0f;
    Apply(engine::Color::Lerp(startColor_, targetColor, progress));
    // Emptying the slot before the call makes the callback run once and lets it store new ones
    // through Fade.
    if (Callback started = std::exchange(onStart_, nullptr)) started();
    if (now + kClockSlack < endTime_ || IsDestroyRequested()) return;

    if (Callback completed = std::exchange(onComplete_, nullptr)) completed();
    // A callback may have stopped this fade or started another in its place.
    if (IsDestroyRequested()) return;
    if (looped && duration > 0) {
        // Swapping the colours reverses the leg, and the delay applies again.
        Fade(targetColor, startColor_, duration, delay, looped);
    } else {
        engine::Destroy(this);
    }
}
