#pragma once
// The click step of the menu tutorials: wait (up to TARGET_WAIT_SECONDS) for the step's button
// to show, point the hand at it (brought in front of the dark screen, turned by `degrees`),
// wait for its tap and put the button back at its depth. A hand that went with an earlier
// target is made again, its dark screen parked: a button is brought forward only in front of
// a dark screen in place, else it keeps its depth. The step returns whether the tap came, a
// frame after it (what the tap opens is in place by then): a button that does not show, or
// goes before its tap (its panel closed), ends it untapped. A step given `passed` ends as
// tapped once that holds (the lesson reached another way).

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/foundation/MenuTabs.h"

class TutorialHandView;
namespace engine {
class Clickable;
}

namespace MenuTutorials {

inline constexpr double TARGET_WAIT_SECONDS = 5;

using ButtonFinder = engine::Clickable* (*)();
using TargetFinder = std::function<engine::Clickable*()>;

/// `hand` is the tutorial's own handle (a new hand is stored there); true when tapped.
engine::RoutineOf<bool> ClickStep(engine::Handle<TutorialHandView>& hand, ButtonFinder find, float degrees);
/// The same for a finder that holds what it looks for. Make it in a statement of its own and
/// await the named routine, not inside a co_await: the compiler destroys such a temporary twice.
engine::RoutineOf<bool> ClickStepOn(engine::Handle<TutorialHandView>& hand, TargetFinder find, float degrees,
                                    std::function<bool()> passed = {});

/// The bottom bar's button of `tab`, or null without the bar.
engine::Clickable* TabButton(Tab tab);
/// Whether the bottom bar shows `tab` now.
bool OnTab(Tab tab);
/// Nothing covers the menu: no transition moving, no panel open.
bool ScreenIsFree();

}  // namespace MenuTutorials
