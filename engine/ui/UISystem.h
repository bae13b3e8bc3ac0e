#pragma once
// The UI's share of the frame: taps routed to clickable items, then layouts rebuilt.
//
// RouteTouches runs after the input segment and before Update, so a click handler sees the
// same frame's state as every Update; RebuildLayouts runs after the late segment and before
// drawing, so what is drawn is laid out. A touch belongs to the item it began on: the
// topmost clickable under the finger among the cameras' views (higher camera depth first,
// then the higher canvas sorting order, then the later in hierarchy order, which is the
// order of drawing within a canvas). It clicks that item when it ends on it again, unless
// the touch dragged a scroll view on the way. An item or a scroll view is seen through its
// canvas's camera, else through the highest-depth camera that draws its layer, so a UI
// tree laid out in world units without a canvas takes taps and drags as well.

#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;
class GameObject;
class Clickable;
class RenderComponent;
class ScrollRect;
struct Touch;

class UISystem : public CurrentInstance<UISystem> {
public:
    UISystem() = default;

    /// Hit-tests this frame's began and ended touches of Input::Current(). O(touches *
    /// clickables).
    void RouteTouches();
    /// Canvases follow the screen size and marked layouts are rebuilt. O(canvases + marked
    /// subtrees).
    void RebuildLayouts();
    /// Gives every render component on an active object its clip by the masks above it, as
    /// the layouts placed them. The renderer calls it just before it records a frame (the
    /// engine installs it), as only the recording reads the clips: a headless frame nobody
    /// reads costs nothing. O(masked subtrees) from the mask registry; nothing without a mask.
    void ApplyMasks();

    /// The topmost clickable under `screenPoint`, or nullptr. O(clickables * depth).
    Clickable* Pick(Vec2 screenPoint) const;
    /// The camera through which touches reach `object` (its canvas's, else the highest-depth
    /// camera drawing its layer), or nullptr. O(cameras).
    static Camera* TouchCameraOf(const GameObject& object);

private:
    struct Press {
        int fingerId;
        Handle<Clickable> target;  // cleared once the touch turns into a drag
        Handle<ScrollRect> scroll;
        Vec2 start;
        bool dragging;
    };
    ScrollRect* PickScroll(Vec2 screenPoint) const;
    void DragScroll(ScrollRect& scroll, const Touch& touch) const;

    std::vector<Press> presses_;
    std::vector<Handle<RenderComponent>> clipped_;  // what ApplyMasks gave a clip last
};

}  // namespace engine
