#pragma once
// What the developers' players of the menus (the campaign autoplay, the ui script) see and do
// on the screen, as a player would: objects found by name or by the text they show, whether
// they are shown, a finger's tap at an object's centre through the mouse's input path (finger
// 0), and waits with a limit in game time.
//
// "Shown" is what a player sees: the screen transition is open (neither closed nor moving), and
// the object is active with a render component on it or below it that the renderer's
// visibility pass found seen by a camera. So a panel, a row or a button counts once some part
// of it is on the open screen, and never while hidden or behind the closed transition.

#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine

namespace UiProbe {

/// The active clickable item named `name` at or below `root`, or null. O(objects below root).
engine::Clickable* ButtonNamed(engine::GameObject& root, const std::string& name);

/// Whether the screen transition is open: neither closed nor moving.
bool ScreenOpen();
/// Whether the screen is open and `object` is active with a visible render component at or
/// below it. O(objects below it).
bool IsShown(const engine::GameObject& object);
/// The first shown object, in creation order, whose name is `name` or that shows exactly
/// `name` as a text, or null. O(objects).
engine::GameObject* FindShown(std::string_view name);
/// Whether the screen is open and some visible text contains `text`. O(render components).
bool TextShown(std::string_view text);

/// The clickable item a tap at `object`'s centre would reach (the topmost there), or null.
/// O(clickables * depth).
engine::Clickable* ClickableAtCentre(const engine::GameObject& object);
/// TapCentre on `button`, which must be active and have a rectangle. Takes three frames.
engine::Routine Tap(engine::Handle<engine::Clickable> button);
/// A finger down and up on the centre of `object` as its camera sees it (its rectangle, else
/// the bounds of what it draws, else its position). Takes three frames.
engine::Routine TapCentre(engine::Handle<engine::GameObject> object);

/// Waits until `ready` holds or `seconds` of game time pass, not counting the frames while a
/// queued server call waits for its reply (at most 30 s of them); true when `ready` held.
engine::RoutineOf<bool> WaitUntilOrTimeout(std::function<bool()> ready, double seconds);

/// The open panel in front of the others, or null. O(open panels).
PanelScript* FrontmostPanel();
/// The front panel when it is a T, else null. O(open panels).
template <class T>
T* FrontPanel() {
    return dynamic_cast<T*>(FrontmostPanel());
}
/// The button a player closes `panel` with: the small close while it is shown, else the big
/// one; the skill panel, which a slot lesson leaves open, by its own bottom close. Null for none.
engine::Clickable* CloseButtonOf(PanelScript& panel);

}  // namespace UiProbe
