/*
 * Combines the sizes stated by the layout sources on one object into a single value per axis. The
 * LayoutUtility queries share Resolve and clamp its -1 for "not set" to a usable size.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <climits>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

enum class Property { Min, Preferred, Flexible };

// The winning value of one property over the sources on the rectangle's object, or -1.
float Resolve(const RectTransform& rect, int axis, Property property) {
    float best = -1;
    int bestPriority = INT_MIN;
    for (auto& component : rect.gameObject().Components()) {
        if (!component->HasKind(ComponentKind::Layout) || !component->Enabled() || component->IsDestroyRequested())
            continue;
        // Layout controllers carry the same component kind without necessarily being size sources,
        // so the cast can give null.
        auto* source = dynamic_cast<const ILayoutElement*>(component.get());
        if (!source) continue;
        float v = property == Property::Min         ? source->MinSize(axis)
                  : property == Property::Preferred ? source->PreferredSize(axis)
                                                    : source->FlexibleSize(axis);
        // Unset values are skipped before priorities are compared; otherwise a high-priority
        // source that sets nothing would hide a lower one that does.
        if (v < 0) continue;
        int priority = source->LayoutPriority();
        // Values 50 and 80 at priority 1 resolve to 80, but adding 30 at priority 2 makes it 30.
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::MinSize(const RectTransform& rect, int axis) {
    return std::max(0.0f, Resolve(rect, axis, Property::Min));
}

float LayoutUtility::PreferredSize(const RectTransform& rect, int axis) {
    return std::max(MinSize(rect, axis), Resolve(rect, axis, Property::Preferred));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, int axis) {
    return std::max(0.0f, Resolve(rect, axis, Property::Flexible));
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    auto* element = rect.gameObject().GetComponent<LayoutElement>();
    return element && element->Enabled() && element->ignoreLayout;
}

void LayoutElement::SetDirty() {
    // An object without a RectTransform queues nothing.
    if (auto* rect = gameObject().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine
