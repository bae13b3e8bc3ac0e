/*
 * Turns platform events and injected ones into a per-frame picture of touches, keys and text.
 * BeginFrame must run first: it clears the one-frame state and replays the queue, after which the
 * Feed methods add live events on top. Both routes for touches end in ApplyTouch, which records
 * the finger in changedFingers_; a further event for that finger in the same frame is either
 * folded into the current touch or queued for a later frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

const Touch& Input::GetTouch(int i) const {
    assert(i >= 0 && i < GetTouchCount() && "touch index out of range: check GetTouchCount()");
    return touches_[size_t(i)];
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 screenPosition) {
    queue_.push_back({Queued::Kind::Touch, fingerId, phase, screenPosition});
}

void Input::InjectKey(Key key, bool down) {
    Queued q{Queued::Kind::Key};
    q.key = key;
    q.down = down;
    queue_.push_back(std::move(q));
}

void Input::InjectText(std::string utf8) {
    Queued q{Queued::Kind::Text};
    q.text = std::move(utf8);
    queue_.push_back(std::move(q));
}

void Input::BeginFrame() {
    // held_ is left alone: a key stays held across frames until FeedKey reports its release.
    down_.fill(false);
    up_.fill(false);
    text_.clear();
    focusChanged_ = false;
    changedFingers_.clear();

    // Ended touches go before the queue runs, so a finger pressed again gets a new entry at the
    // back.
    std::erase_if(touches_, [](const Touch& t) { return IsOver(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // A finger takes one event per frame; its later events wait, in order, for later frames.
    // Most frames have none queued, and even an empty deque allocates.
    if (queue_.empty()) return;
    std::deque<Queued> waiting;
    for (Queued& q : queue_) {
        switch (q.kind) {
            case Queued::Kind::Touch:
                // An event that ApplyTouch ignores doesn't mark the finger, so the finger's next
                // queued event is still tried in this frame.
                if (ChangedThisFrame(q.fingerId))
                    waiting.push_back(std::move(q));
                else
                    ApplyTouch(q.fingerId, q.phase, q.position);
                break;
            case Queued::Kind::Key: FeedKey(q.key, q.down); break;
            case Queued::Kind::Text: FeedText(q.text); break;
        }
    }
    queue_.swap(waiting);
}

void Input::FeedTouch(int fingerId, TouchPhase phase, Vec2 screenPosition) {
    // A live event must not overtake the finger's queued ones, or a lift could be applied before
    // its own press.
    if (HasQueuedTouch(fingerId)) {
        InjectTouch(fingerId, phase, screenPosition);
        return;
    }
    if (ChangedThisFrame(fingerId)) {
        Touch* t = FindTouch(fingerId);
        // Only a move can fold into a touch that is still down. A release in the frame of its
        // press is queued, so Began stays visible for one frame.
        if (phase == TouchPhase::Moved && t && !IsOver(t->phase)) {
            // Mouse motion arrives many times a frame: fold it into this frame's phase.
            if (t->phase == TouchPhase::Moved) t->deltaPosition += screenPosition - t->position;
            // After Began at x=10, a move to 15 updates the position but leaves the delta zero; a
            // touch already Moved from 10 to 14 and then to 20 has delta 4 + 6 = 10.
            t->position = screenPosition;
        } else {
            InjectTouch(fingerId, phase, screenPosition);
        }
        return;
    }
    ApplyTouch(fingerId, phase, screenPosition);
}

void Input::FeedKey(Key key, bool down) {
    // Comparing with held_ filters key repeats. A press and release within one frame set both
    // flags and leave the key not held.
    if (down && !held_[Index(key)]) down_[Index(key)] = true;
    if (!down && held_[Index(key)]) up_[Index(key)] = true;
    held_[Index(key)] = down;
}

void Input::FeedText(std::string_view utf8) {
    if (textInputActive_) text_.append(utf8);
}

void Input::FeedFocus(bool focused) {
    if (focused != hasFocus_) focusChanged_ = true;
    hasFocus_ = focused;
}

Touch* Input::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

bool Input::ChangedThisFrame(int fingerId) const {
    return std::find(changedFingers_.begin(), changedFingers_.end(), fingerId) != changedFingers_.end();
}

bool Input::HasQueuedTouch(int fingerId) const {
    return std::any_of(queue_.begin(), queue_.end(),
                       [&](const Queued& q) { return q.kind == Queued::Kind::Touch && q.fingerId == fingerId; });
}

void Input::ApplyTouch(int fingerId, TouchPhase phase, Vec2 position) {
    Touch* t = FindTouch(fingerId);
    if (phase == TouchPhase::Began) {
        // A finger that goes down again without having lifted (a lost release) starts over.
        if (t)
            *t = Touch{fingerId, TouchPhase::Began, position, {}};
        else
            touches_.push_back({fingerId, TouchPhase::Began, position, {}});
        changedFingers_.push_back(fingerId);
        return;
    }
    // Moves and lifts of a finger that is not down (a press outside the window) mean nothing.
    if (!t || IsOver(t->phase) || phase == TouchPhase::Stationary) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = phase;
    changedFingers_.push_back(fingerId);
}

}  // namespace engine
