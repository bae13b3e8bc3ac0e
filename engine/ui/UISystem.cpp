/*
 * Turns touches into clicks and scroll drags, refits canvases and marked layouts, and gives masked
 * render components their clips. Pick and PickScroll send the screen point through the camera that
 * CameraFor chooses for each object. RouteTouches keeps one press per finger in presses_ from its
 * beginning to its end or cancellation, and resolves its handles again at each phase. ApplyMasks
 * remembers in clipped_ what it clipped, so the next call can take those clips back; it relies on
 * RebuildLayouts having placed the rectangles first.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// The camera that shows `object`: its canvas's, else the highest-depth camera drawing its
// layer.
Camera* CameraFor(const GameObject& object, const std::vector<Camera*>& cameras) {
    // A canvas decides alone: when it has no target camera, the layer search below is not tried
    // and the object is out of reach of touches.
    if (auto* canvas = object.GetComponentInParent<Canvas>()) return canvas->TargetCamera();
    Camera* best = nullptr;
    // The strict comparison keeps the first listed camera when depths are equal.
    for (Camera* c : cameras)
        if (c->DrawsLayer(object.Layer()) && (!best || c->depth > best->depth)) best = c;
    return best;
}

// Depth-first order of every object, roots in creation order: later is drawn above.
std::unordered_map<const GameObject*, int> HierarchyOrder(const World& world) {
    std::unordered_map<const GameObject*, int> order;
    int next = 0;
    // The lambda receives itself as `self` because it has no name to recurse by. Roots A (with
    // child A1) and B are numbered A 0, A1 1, B 2.
    auto visit = [&](auto& self, const Transform& t) -> void {
        order[&t.gameObject()] = next++;
        for (const Transform* child : t.Children()) self(self, *child);
    };
    for (auto& object : world.Objects())
        if (!object->transform().Parent()) visit(visit, object->transform());
    return order;
}

struct Candidate {
    Clickable* clickable;
    float cameraDepth;
    int canvasOrder;
    float z;
    int hierarchy;
};

// True when `a` lies above `b` for taps.
bool Above(const Candidate& a, const Candidate& b) {
    // Each key counts only when all keys before it tie, so a nearer z never lifts an item over one
    // with a higher canvas order.
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.canvasOrder != b.canvasOrder) return a.canvasOrder > b.canvasOrder;
    if (a.z != b.z) return a.z < b.z;  // cameras look along +z: smaller z is nearer
    return a.hierarchy > b.hierarchy;
}

// Measured in a straight line from where the touch began; exactly this distance is still a tap.
constexpr float kDragThresholdPixels = 10;

}  // namespace

Camera* UISystem::TouchCameraOf(const GameObject& object) {
    return CameraFor(object, World::Current().Registry<Camera>().Find());
}

Clickable* UISystem::Pick(Vec2 screenPoint) const {
    World& world = World::Current();
    const std::vector<Camera*> cameras = world.Registry<Camera>().Find();
    std::unordered_map<const GameObject*, int> order;
    std::optional<Candidate> best;
    for (Clickable* clickable : world.FindObjectsOfType<Clickable>()) {
        if (!clickable->Enabled() || clickable->IsDestroyRequested()) continue;
        const GameObject& object = clickable->gameObject();
        Camera* camera = CameraFor(object, cameras);
        if (!camera) continue;
        // Each clickable may be seen by a different camera, so the same screen point is converted
        // anew for each.
        Vec2 world2 = camera->ScreenToWorldPoint({screenPoint, 0}).xy();
        if (!clickable->HitTest(world2)) continue;
        // Numbering walks the whole world, so it waits for the first hit; a touch over nothing
        // skips it.
        if (order.empty()) order = HierarchyOrder(world);
        auto* canvas = object.GetComponentInParent<Canvas>();
        // An item without a canvas competes with sorting order 0.
        Candidate c{clickable, camera->depth, canvas ? canvas->sortingOrder : 0, object.transform().Position().z,
                    order[&object]};
        if (!best || Above(c, *best)) best = c;
    }
    return best ? best->clickable : nullptr;
}

void UISystem::RouteTouches() {
    if (!Input::HasCurrent()) return;
    for (const Touch& touch : Input::Current().Touches()) {
        auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == touch.fingerId; });
        switch (touch.phase) {
            case TouchPhase::Began: {
                // A finger that begins again while still listed loses its old press, which keeps
                // one entry per finger for the search above.
                if (press != presses_.end()) presses_.erase(press);
                Press p{touch.fingerId, {}, {}, touch.position, false};
                if (Clickable* target = Pick(touch.position)) {
                    p.target = Handle<Clickable>(target);
                    // A press on a clickable takes the scroll view from the clickable's parents
                    // only. A button lying over a scroll view but outside its hierarchy therefore
                    // does not scroll it.
                    p.scroll = Handle<ScrollRect>(target->gameObject().GetComponentInParent<ScrollRect>());
                } else {
                    p.scroll = Handle<ScrollRect>(PickScroll(touch.position));
                }
                presses_.push_back(p);
                break;
            }
            case TouchPhase::Moved: {
                if (press == presses_.end()) break;
                ScrollRect* scroll = press->scroll.Get();
                // Without a usable scroll view the press keeps its target however far the finger
                // travels, and still clicks if it ends on the item.
                if (!scroll || !scroll->IsActiveAndEnabled()) break;
                // Once set, dragging stays set, so returning close to the start neither stops the
                // scroll nor brings the tap back. From (100, 100), a move to (106, 108) is exactly
                // 10 and no drag yet; (107, 108) is one.
                if (!press->dragging && Vec2::Distance(touch.position, press->start) > kDragThresholdPixels) {
                    press->dragging = true;
                    press->target = nullptr;  // a drag is not a tap
                }
                // Only this touch's latest delta is applied; the distance spent reaching the
                // threshold is not made up.
                if (press->dragging) DragScroll(*scroll, touch);
                break;
            }
            case TouchPhase::Ended: {
                if (press == presses_.end()) break;
                // Read before the erase, which invalidates `press`. The erase in turn precedes the
                // click, so the handler runs with this press already gone.
                Clickable* target = press->target.Get();
                presses_.erase(press);
                // Picking again demands that the item is still the topmost one under the finger at
                // release.
                if (target && Pick(touch.position) == target) target->Click();
                break;
            }
            case TouchPhase::Canceled:
                if (press != presses_.end()) presses_.erase(press);
                break;
            case TouchPhase::Stationary: break;
        }
    }
}

ScrollRect* UISystem::PickScroll(Vec2 screenPoint) const {
    World& world = World::Current();
    const std::vector<Camera*> cameras = world.Registry<Camera>().Find();
    ScrollRect* best = nullptr;
    // Below every hierarchy number, so the very first object, numbered 0, can win.
    int bestOrder = -1;
    std::unordered_map<const GameObject*, int> order;
    for (ScrollRect* scroll : world.FindObjectsOfType<ScrollRect>()) {
        RectTransform* view = scroll->ViewRect();
        Camera* camera = CameraFor(scroll->gameObject(), cameras);
        if (!scroll->Enabled() || !view || !camera) continue;
        Vec3 local = view->transform().InverseTransformPoint(camera->ScreenToWorldPoint({screenPoint, 0}));
        if (!view->LocalRect().Contains(local.xy())) continue;
        if (order.empty()) order = HierarchyOrder(world);
        int at = order[&scroll->gameObject()];
        // The later in depth-first order wins, so a scroll view nested in another takes the drag
        // from the outer one.
        if (at > bestOrder) {
            best = scroll;
            bestOrder = at;
        }
    }
    return best;
}

void UISystem::DragScroll(ScrollRect& scroll, const Touch& touch) const {
    Camera* camera = CameraFor(scroll.gameObject(), World::Current().Registry<Camera>().Find());
    if (!camera) return;
    // Pixels become world units: 50 pixels at 100 per unit drag by 0.5.
    scroll.Drag(touch.deltaPosition / camera->PixelsPerUnit());
}

void UISystem::RebuildLayouts() {
    // Canvases are fitted first, so that the layouts rebuilt afterwards work from the fitted
    // sizes.
    for (Canvas* canvas : World::Current().Registry<Canvas>().Find())
        if (canvas->Enabled()) canvas->Fit();
    LayoutRebuilder::RebuildMarked();
}

namespace {
// Holds a raw pointer and so lives only within one ApplyMasks call; what outlasts the call is kept
// as handles.
struct Clipped {
    RenderComponent* component;
    Rect clip;
};

// The render components of `object`'s active subtree with the clip of the masks above them:
// `clip` (theirs above `object`) narrowed on the way down, each mask's rectangle taken once.
void CollectClipped(const GameObject& object, std::optional<Rect> clip, std::vector<Clipped>& out) {
    // An inactive subtree contributes nothing, so its components lose any clip they had. `clip` is
    // passed by value, which keeps one child's narrowing from reaching its siblings.
    if (!object.ActiveInHierarchy()) return;
    clip = RectMask::Narrow(clip, object);
    if (clip && object.MayHold<RenderComponent>())
        for (RenderComponent* r : object.GetComponents<RenderComponent>()) out.push_back({r, *clip});
    for (const Transform* child : object.transform().Children()) CollectClipped(child->gameObject(), clip, out);
}
}  // namespace

void UISystem::ApplyMasks() {
    const std::vector<RectMask*> masks = World::Current().Registry<RectMask>().Find();
    // With no masks left but clips still given out, the work goes on, to clear them.
    if (masks.empty() && clipped_.empty()) return;
    // Each outermost mask's subtree is walked once, down from it. Only what lies under an
    // enabled mask has a clip; what had one and no longer does loses it.
    std::vector<Clipped> clipped;
    const GameObject* walked = nullptr;  // masks of one object are listed side by side
    for (RectMask* mask : masks) {
        const GameObject& object = mask->gameObject();
        // A mask under another is reached by the walk from the outer one; starting there too would
        // list its components twice, without the outer clip.
        if (&object == walked || mask->UnderAnother()) continue;
        walked = &object;
        CollectClipped(object, std::nullopt, clipped);
    }
    // Old clips are cleared before new ones are set: a component masked both times is in both
    // lists, and the other order would wipe its new clip.
    for (const Handle<RenderComponent>& was : clipped_)
        if (RenderComponent* r = was.Get()) r->maskClip.reset();
    clipped_.clear();
    clipped_.reserve(clipped.size());
    for (const Clipped& now : clipped) {
        now.component->maskClip = now.clip;
        clipped_.emplace_back(now.component);
    }
}

}  // namespace engine
