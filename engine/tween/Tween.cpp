#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

namespace {

// One-shot callbacks are moved out before they run, so a callback that replaces itself
// (or kills its own tween) never destroys the function it is running in.
void Fire(std::function<void()>& callback) {
    if (!callback) return;
    auto run = std::move(callback);
    callback = nullptr;
    run();
}

}  // namespace

Tween::Tween(GameObject* target, bool bound, TweenProperty property, TweenChannels to, TweenOptions options)
    : target_(target), bound_(bound), property_(std::move(property)), options_(std::move(options)), to_(to) {}

void Tween::Advance(float scaledDt, float unscaledDt) {
    if (finished_) return;
    if (TargetGone()) {
        finished_ = true;
        return;
    }
    double dt = options_.ignoreTimeScale ? unscaledDt : scaledDt;
    if (!started_) {
        waited_ += dt;
        if (waited_ < options_.delay) return;
        dt = waited_ - options_.delay;  // the part of this step after the delay ran out
        Begin();
        if (finished_) return;  // killed from its start callback
    }
    elapsed_ += dt;
    float t = options_.duration > 0 ? float(std::min(elapsed_ / options_.duration, 1.0)) : 1.0f;
    if (t < 1) {
        WriteAt(t);
        if (options_.onUpdate) options_.onUpdate();
        return;
    }
    finished_ = true;
    WriteEnd();
    if (options_.onUpdate) options_.onUpdate();
    Fire(options_.onComplete);
}

void Tween::Kill(bool complete) {
    if (finished_) return;
    if (!complete || TargetGone()) {
        finished_ = true;
        return;
    }
    if (!started_) {
        Begin();
        if (finished_) return;
    }
    finished_ = true;
    WriteEnd();
    Fire(options_.onComplete);
}

void Tween::Begin() {
    started_ = true;
    from_ = property_.read(target_.Get());
    if (options_.relative)
        for (size_t i = 0; i < to_.size(); ++i) to_[i] += from_[i];
    Fire(options_.onStart);
}

void Tween::WriteAt(float t) {
    float e = options_.ease == Ease::Punch ? PunchCurve(t, options_.vibrato) : Evaluate(options_.ease, t);
    TweenChannels value;
    for (size_t i = 0; i < value.size(); ++i) value[i] = from_[i] + (to_[i] - from_[i]) * e;
    property_.write(target_.Get(), value);
}

void Tween::WriteEnd() {
    // Written exactly rather than through the curve, so the end value has no rounding error;
    // a punch ends where it started.
    property_.write(target_.Get(), options_.ease == Ease::Punch ? from_ : to_);
}

template <class Change>
TweenHandle& TweenHandle::Edit(Change change) {
    if (auto tween = tween_.lock()) change(tween->options_);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    return Edit([&](TweenOptions& s) { s.ease = ease; });
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    return Edit([&](TweenOptions& s) { s.delay = std::max(seconds, 0.0f); });
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
    return Edit([&](TweenOptions& s) { s.relative = relative; });
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    return Edit([&](TweenOptions& s) { s.ignoreTimeScale = ignore; });
}
TweenHandle& TweenHandle::SetId(std::string id) {
    return Edit([&](TweenOptions& s) { s.id = std::move(id); });
}
TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    return Edit([&](TweenOptions& s) { s.onStart = std::move(callback); });
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    return Edit([&](TweenOptions& s) { s.onUpdate = std::move(callback); });
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    return Edit([&](TweenOptions& s) { s.onComplete = std::move(callback); });
}

}  // namespace engine
