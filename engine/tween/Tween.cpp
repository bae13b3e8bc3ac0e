/*
 * Takes one tween through waiting, running and finished. Advance() spends the delay, has Begin()
 * read the start value, then writes eased values until the duration is used up; Kill() can cut
 * this short. The game's functions run inside these methods and may call Kill() on the same tween,
 * so started_ and finished_ are set before the start and completion callbacks, and finished_ is
 * checked again after Begin().
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Guard.h"

namespace engine {

Tween::Tween(GameObject* target, bool bound, TweenProperty property, TweenChannels to, TweenOptions options)
    : target_(target), bound_(bound), property_(std::move(property)), options_(std::move(options)), to_(to) {}

template <class Call>
void Tween::Guard(const char* what, Call&& call) {
    Guarded([&] { return Describe(what); }, std::forward<Call>(call));
}

void Tween::Fire(std::function<void()>& callback, const char* what) {
    if (!callback) return;
    auto run = std::move(callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing this
    // before the run keeps a callback that is assigned during it.
    callback = nullptr;
    Guard(what, run);
}

std::string Tween::Describe(const char* what) const {
    std::string text = std::string("tween ") + what;
    if (!options_.id.empty()) text += " '" + options_.id + "'";
    if (GameObject* target = target_.Get()) text += " of " + target->Name();
    return text;
}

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
        // With a delay of 0.5 and steps of 0.375, the second step brings waited_ to 0.75 and the
        // tween starts 0.25 seconds in.
        dt = waited_ - options_.delay;  // the part of this step after the delay ran out
        Begin();
        if (finished_) return;  // killed from its start callback
    }
    elapsed_ += dt;
    // A duration of 0 skips the division and goes straight to the end.
    float t = options_.duration > 0 ? float(std::min(elapsed_ / options_.duration, 1.0)) : 1.0f;
    if (t < 1) {
        WriteAt(t);
        if (options_.onUpdate) Guard("onUpdate", options_.onUpdate);
        return;
    }
    // Set before the callbacks, so a Kill from one of them returns at once and cannot complete the
    // tween twice.
    finished_ = true;
    WriteEnd();
    if (options_.onUpdate) Guard("onUpdate", options_.onUpdate);
    Fire(options_.onComplete, "onComplete");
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
    Fire(options_.onComplete, "onComplete");
}

void Tween::Begin() {
    // Set first, so a Kill(true) from onStart does not enter Begin() again and add the relative
    // offset twice.
    started_ = true;
    Guard("getter", [this] { from_ = property_.read(target_.Get()); });
    // Turns the offset into an absolute end: from 2 with an offset of 3, to_ becomes 5. It
    // precedes onStart, whose Kill(true) would write to_.
    if (options_.relative)
        for (size_t i = 0; i < to_.size(); ++i) to_[i] += from_[i];
    Fire(options_.onStart, "onStart");
}

void Tween::WriteAt(float t) {
    // Evaluate() would give a punch the default swing count, so the tween's own vibrato goes to
    // PunchCurve directly.
    float e = options_.ease == Ease::Punch ? PunchCurve(t, options_.vibrato) : Evaluate(options_.ease, t);
    TweenChannels value;
    for (size_t i = 0; i < value.size(); ++i) value[i] = from_[i] + (to_[i] - from_[i]) * e;
    Guard("setter", [&] { property_.write(target_.Get(), value); });
}

void Tween::WriteEnd() {
    // Written exactly rather than through the curve, so the end value has no rounding error;
    // a punch ends where it started.
    Guard("setter", [this] { property_.write(target_.Get(), options_.ease == Ease::Punch ? from_ : to_); });
}

template <class Change>
TweenHandle& TweenHandle::Edit(Change change) {
    // The lock keeps the tween alive during the change; if it is gone, the change is dropped and
    // chaining still works.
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
    // Read on each Advance, so a running tween changes clocks at its next step and keeps its
    // elapsed time.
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
