#pragma once
// The hero screens' way of redrawing after model events: every request restarts one routine
// of the owner that redraws at the end of the frame, so that all the events of a frame cost
// one redraw; while a battle runs, the request waits for the return to the menu and redraws
// then, once.
//
// A member of the component that owns the routine, so the routine never outlives it.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

namespace engine {
class Component;
}

class DelayedRedraw {
public:
    /// `name` tags the owner's routine; `redraw` is what the routine calls.
    DelayedRedraw(std::string name, std::function<void()> redraw)
        : name_(std::move(name)), redraw_(std::move(redraw)) {}
    DelayedRedraw(const DelayedRedraw&) = delete;
    DelayedRedraw& operator=(const DelayedRedraw&) = delete;

    /// In the Menu state, (re)starts `owner`'s routine that redraws at the end of the frame;
    /// in another state, requests again when the state next becomes Menu.
    void Request(engine::Component& owner);

private:
    std::string name_;
    std::function<void()> redraw_;
    engine::RoutineHandle routine_;
    engine::Subscription stateChanged_;
};
