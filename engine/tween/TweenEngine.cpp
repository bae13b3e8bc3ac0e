/*
 * Builds tweens as getter and setter pairs over four float channels and drives them frame by
 * frame. The factory methods differ in the property and options they hand to Add, which queues the
 * new tween in joining_ and returns a handle. Update moves the queue into active_, advances what
 * is there and then drops whatever has finished. The two lists hold the owning pointers while a
 * handle must lock its own, so a handle can outlive its tween. Killing never removes an entry from
 * either list; that is left to the next sweep in Update.
 */
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// The fourth channel is padding for vectors; ToVec3 ignores it on the way back.
TweenChannels FromVec3(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 ToVec3(const TweenChannels& c) { return {c[0], c[1], c[2]}; }

// Returns a reference so that the same lookup serves the getter, which reads the coordinate, and
// the setter, which overwrites it in a local copy.
float& Coordinate(Vec3& v, TweenAxis axis) {
    switch (axis) {
        case TweenAxis::X: return v.x;
        case TweenAxis::Y: return v.y;
        case TweenAxis::Z: break;
    }
    return v.z;
}

Vec3 PositionIn(const Transform& t, TweenSpace space) {
    return space == TweenSpace::World ? t.Position() : t.LocalPosition();
}

void SetPositionIn(Transform& t, TweenSpace space, Vec3 p) {
    if (space == TweenSpace::World)
        t.SetPosition(p);
    else
        t.SetLocalPosition(p);
}

TweenProperty PositionProperty(TweenSpace space) {
    // The space is captured by value because both lambdas outlive this call inside the tween. The
    // object is passed in on each call instead of being captured.
    return {[space](GameObject* o) { return FromVec3(PositionIn(o->transform(), space)); },
            [space](GameObject* o, const TweenChannels& c) { SetPositionIn(o->transform(), space, ToVec3(c)); }};
}

// Reads the other coordinates back on every write, so another tween (or the game) may
// move them meanwhile.
TweenProperty AxisProperty(TweenAxis axis, TweenSpace space) {
    return {[axis, space](GameObject* o) {
                Vec3 p = PositionIn(o->transform(), space);
                // A single-axis tween travels in channel 0 whichever axis it drives, so the setter
                // below must read c[0] as well.
                return TweenChannels{Coordinate(p, axis), 0, 0, 0};
            },
            [axis, space](GameObject* o, const TweenChannels& c) {
                Vec3 p = PositionIn(o->transform(), space);
                Coordinate(p, axis) = c[0];
                SetPositionIn(o->transform(), space, p);
            }};
}

TweenProperty ScaleProperty() {
    return {[](GameObject* o) { return FromVec3(o->transform().LocalScale()); },
            [](GameObject* o, const TweenChannels& c) { o->transform().SetLocalScale(ToVec3(c)); }};
}

TweenOptions Timed(float seconds) {
    TweenOptions options;
    // A negative duration is raised to 0.
    options.duration = std::max(seconds, 0.0f);
    return options;
}

// A punch is a relative tween whose ease returns to 0: start + amount * punch(t).
TweenOptions Punch(float seconds, int vibrato) {
    TweenOptions options = Timed(seconds);
    options.ease = Ease::Punch;
    // Relative makes the target channels an amount added to the start. A punch of 10 on a
    // coordinate at 3 swings around 3 and ends at 3, since the ease ends at 0.
    options.relative = true;
    options.vibrato = std::max(vibrato, 1);
    return options;
}

}  // namespace

TweenHandle TweenEngine::Add(GameObject* target, bool bound, TweenProperty property, TweenChannels to,
                             TweenOptions options) {
    // Only bound tweens must have an object. ColorTo and ValueTo derive the flag from the pointer,
    // so null is valid there.
    assert((!bound || target) && "this tween needs a target object");
    auto tween = std::make_shared<Tween>(target, bound, std::move(property), to, std::move(options));
    joining_.push_back(tween);
    return TweenHandle(tween);
}

TweenHandle TweenEngine::Move(GameObject* target, Vec3 to, float seconds) {
    return Add(target, true, PositionProperty(TweenSpace::World), FromVec3(to), Timed(seconds));
}

TweenHandle TweenEngine::MoveLocal(GameObject* target, Vec3 to, float seconds) {
    return Add(target, true, PositionProperty(TweenSpace::Local), FromVec3(to), Timed(seconds));
}

TweenHandle TweenEngine::MoveAxis(GameObject* target, TweenAxis axis, float to, float seconds, TweenSpace space) {
    return Add(target, true, AxisProperty(axis, space), {to, 0, 0, 0}, Timed(seconds));
}

TweenHandle TweenEngine::Scale(GameObject* target, Vec3 to, float seconds) {
    return Add(target, true, ScaleProperty(), FromVec3(to), Timed(seconds));
}

TweenHandle TweenEngine::Rotate(GameObject* target, float toDegrees, float seconds) {
    TweenProperty rotation{
        [](GameObject* o) { return TweenChannels{o->transform().LocalRotation(), 0, 0, 0}; },
        [](GameObject* o, const TweenChannels& c) { o->transform().SetLocalRotation(c[0]); }};
    return Add(target, true, std::move(rotation), {toDegrees, 0, 0, 0}, Timed(seconds));
}

TweenHandle TweenEngine::ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to,
                                 float seconds, GameObject* target) {
    // This check has to precede the moves below, which leave get and set in an unspecified state.
    assert(get && set && "a colour tween needs a getter and a setter");
    TweenProperty colour{
        [get = std::move(get)](GameObject*) {
            Color c = get();
            return TweenChannels{c.r, c.g, c.b, c.a};
        },
        [set = std::move(set)](GameObject*, const TweenChannels& c) { set({c[0], c[1], c[2], c[3]}); }};
    return Add(target, target != nullptr, std::move(colour), {to.r, to.g, to.b, to.a}, Timed(seconds));
}

TweenHandle TweenEngine::ValueTo(float from, float to, float seconds, std::function<void(float)> set,
                                 GameObject* target) {
    assert(set && "a value tween needs a setter");
    // The getter answers the fixed `from`, so the start does not depend on what the setter's
    // destination currently holds.
    TweenProperty value{[from](GameObject*) { return TweenChannels{from, 0, 0, 0}; },
                        [set = std::move(set)](GameObject*, const TweenChannels& c) { set(c[0]); }};
    return Add(target, target != nullptr, std::move(value), {to, 0, 0, 0}, Timed(seconds));
}

TweenHandle TweenEngine::PunchPosition(GameObject* target, Vec3 amount, float seconds, int vibrato) {
    return Add(target, true, PositionProperty(TweenSpace::Local), FromVec3(amount), Punch(seconds, vibrato));
}

TweenHandle TweenEngine::PunchScale(GameObject* target, Vec3 amount, float seconds, int vibrato) {
    return Add(target, true, ScaleProperty(), FromVec3(amount), Punch(seconds, vibrato));
}

void TweenEngine::Update(float dt, float unscaledDt) {
    // A nested call would append to active_ while the loop below iterates over it, which can
    // invalidate the iterators.
    assert(!updating_ && "TweenEngine::Update called from inside a tween callback");
    updating_ = true;
    // Moving leaves null pointers behind in joining_, so it is cleared before a callback can run
    // and reach Count or KillWhere, which dereference every entry.
    for (auto& tween : joining_) active_.push_back(std::move(tween));
    joining_.clear();
    // Callbacks can only append to joining_ and mark tweens, so active_ holds still here.
    for (auto& tween : active_) tween->Advance(dt, unscaledDt);
    // Removal waits until the walk is over, and also catches tweens that a callback killed during
    // it.
    std::erase_if(active_, [](const std::shared_ptr<Tween>& t) { return t->IsFinished(); });
    updating_ = false;
}

template <class Pred>
void TweenEngine::KillWhere(Pred match, bool complete) {
    // Matched first: completion callbacks may make new tweens (which live on) and must not
    // see the lists they are appended to walked underneath them.
    std::vector<std::shared_ptr<Tween>> doomed;
    // Both lists are searched so that a tween made since the last Update can be stopped before it
    // first advances. The copied pointers also keep each match alive while its callbacks run.
    for (auto* list : {&active_, &joining_})
        for (auto& tween : *list)
            if (!tween->IsFinished() && match(*tween)) doomed.push_back(tween);
    for (auto& tween : doomed) tween->Kill(complete);
}

void TweenEngine::Kill(const TweenHandle& handle, bool complete) {
    // A handle whose tween has been dropped locks to null and the call does nothing. Otherwise the
    // local pointer keeps the tween alive until Kill returns.
    if (auto tween = handle.tween_.lock()) tween->Kill(complete);
}

void TweenEngine::KillId(const std::string& id, bool complete) {
    if (id.empty()) return;  // tweens without an id are not a group
    KillWhere([&](const Tween& t) { return t.Id() == id; }, complete);
}

void TweenEngine::KillTarget(const GameObject* target, bool complete) {
    if (!target) return;
    KillWhere([&](const Tween& t) { return t.IsBoundTo(target); }, complete);
}

void TweenEngine::KillAll(bool complete) {
    // With `complete`, callbacks may start new tweens that were not collected, so Count can be
    // above 0 afterwards.
    KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenEngine::IsPlaying(const TweenHandle& handle) const {
    auto tween = handle.tween_.lock();
    return tween && !tween->IsFinished();
}

size_t TweenEngine::Count() const {
    // Killed tweens stay listed until the next sweep, so they are filtered out: three active with
    // one killed, plus two joining, gives 4.
    auto live = [](const std::shared_ptr<Tween>& t) { return !t->IsFinished(); };
    return size_t(std::count_if(active_.begin(), active_.end(), live) +
                  std::count_if(joining_.begin(), joining_.end(), live));
}

}  // namespace engine
