#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct RebuildState {
    std::vector<Handle<RectTransform>> queue;
    bool rebuilding = false;
};

// The queue of the engine's run: roots marked in one engine are never rebuilt in the next.
RebuildState& State() { return RunState::CurrentOrProcess().Get<RebuildState>(); }

template <class T>
std::vector<T*> Enabled(GameObject& object) {
    std::vector<T*> out;
    for (auto& c : object.Components())
        if (c->HasKind(ComponentKind::Layout) && c->Enabled() && !c->IsDestroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// The active child rectangles of `rect`, in sibling order.
std::vector<RectTransform*> ChildRects(RectTransform& rect) {
    std::vector<RectTransform*> out;
    for (Transform* child : rect.transform().Children())
        if (child->gameObject().ActiveInHierarchy())
            if (auto* r = child->gameObject().GetComponent<RectTransform>()) out.push_back(r);
    return out;
}

void CalculateInputs(RectTransform& rect, int axis) {
    for (RectTransform* child : ChildRects(rect)) CalculateInputs(*child, axis);
    for (ILayoutElement* element : Enabled<ILayoutElement>(rect.gameObject())) element->CalculateLayoutInputs(axis);
}

void SetLayouts(RectTransform& rect, int axis) {
    // A rectangle's own size first (fitters), then what its groups do with it.
    auto controllers = Enabled<ILayoutController>(rect.gameObject());
    for (ILayoutController* controller : controllers)
        if (!dynamic_cast<LayoutGroup*>(controller)) controller->SetLayout(axis);
    for (ILayoutController* controller : controllers)
        if (dynamic_cast<LayoutGroup*>(controller)) controller->SetLayout(axis);
    for (RectTransform* child : ChildRects(rect)) SetLayouts(*child, axis);
}

bool HasLayoutGroup(GameObject& object) { return !Enabled<LayoutGroup>(object).empty(); }

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    RebuildState& state = State();
    bool outer = !state.rebuilding;
    state.rebuilding = true;
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayouts(root, axis);
    }
    if (outer) state.rebuilding = false;
    // What was queued inside this subtree is laid out now: a change after this marks it again.
    std::erase_if(state.queue, [&](const Handle<RectTransform>& queued) {
        const RectTransform* rect = queued.Get();
        for (const Transform* at = rect ? &rect->transform() : nullptr; at; at = at->Parent())
            if (at == &root.transform()) return true;
        return false;
    });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RebuildState& state = State();
    if (state.rebuilding) return;
    RectTransform* root = Enabled<ILayoutController>(rect.gameObject()).empty() ? nullptr : &rect;
    // A layout group sizes its children from theirs, so a change rises to the topmost group.
    for (Transform* parent = rect.transform().Parent(); parent; parent = parent->Parent()) {
        auto* parentRect = parent->gameObject().GetComponent<RectTransform>();
        if (!parentRect || !HasLayoutGroup(parent->gameObject())) break;
        root = parentRect;
    }
    if (!root) return;
    Handle<RectTransform> handle(root);
    if (std::find(state.queue.begin(), state.queue.end(), handle) == state.queue.end()) state.queue.push_back(handle);
}

void LayoutRebuilder::RebuildMarked() {
    std::vector<Handle<RectTransform>> queue;
    queue.swap(State().queue);
    for (auto& handle : queue) {
        RectTransform* rect = handle.Get();
        if (rect && !rect->IsDestroyRequested() && rect->gameObject().ActiveInHierarchy())
            ForceRebuildLayoutImmediate(*rect);
    }
}

bool LayoutRebuilder::IsRebuilding() { return State().rebuilding; }

}  // namespace engine
