/*
 * Computes the content's anchored position that brings a target to the view's left and top edges
 * or to its centre, then sets it in one step. ScrollToObject only looks up the rectangle and hands
 * over to ScrollToRectTransform. Arguments are checked before anything moves, and an optional
 * layout pass comes before the positions are read.
 */
#include "src/foundation/ZVToolScroll.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVDebug.h"

namespace ZVTool {

bool ScrollToRectTransform(engine::RectTransform* targetRectTransform, engine::ScrollRect* scrollRect,
                           engine::RectTransform* contentRectTransform,
                           engine::RectTransform* scrollRectRectTransform, ScrollPlacement placement) {
    const bool centring = placement.shouldCentreVerticallyInContainer || placement.shouldCentreHorizontallyInContainer;
    // The view's own rectangle is needed only for its size when centring, so a null one is
    // accepted otherwise.
    if (!scrollRect || !contentRectTransform || (centring && !scrollRectRectTransform)) {
        ZVDebug::LogError(
            "One or more scroll rect component is null.  Can't determine how to scroll under these conditions.");
        return false;
    }
    if ((placement.shouldCentreHorizontallyInContainer && !scrollRect->horizontal) ||
        (placement.shouldCentreVerticallyInContainer && !scrollRect->vertical)) {
        ZVDebug::LogError(
            "ScrollToRectTransform: the centring asked for does not match the scroll view's directions");
        return false;
    }
    // This has to come before the positions and sizes below are read, or they would describe the
    // layout before the rebuild.
    if (placement.forceRebuild) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*contentRectTransform);

    if (!targetRectTransform) {
        // False here still means the view has moved, unlike the two error returns above.
        if (scrollRect->horizontal) scrollRect->SetHorizontalNormalizedPosition(0);
        if (scrollRect->vertical) scrollRect->SetVerticalNormalizedPosition(1);
        return false;
    }

    // Both pivots in the scroll view's own space: their difference is how far the content
    // must move for the target's pivot to sit where the content's anchored origin is.
    const engine::Transform& view = scrollRect->transform();
    const engine::Vec2 c = view.InverseTransformPoint(contentRectTransform->transform().Position()).xy();
    const engine::Vec2 p = view.InverseTransformPoint(targetRectTransform->transform().Position()).xy();
    const engine::Vec2 pivot = targetRectTransform->Pivot();
    const engine::Vec2 size = targetRectTransform->Size();

    // Starting from the current position leaves an axis that the view does not scroll where it is.
    engine::Vec2 position = contentRectTransform->AnchoredPosition();
    if (scrollRect->horizontal) {
        const float a = placement.shouldCentreHorizontallyInContainer ? 0.5f : 0;
        // With a = 0 this is the content's pivot minus the target's left edge. For c.x = 0, p.x =
        // 300, pivot 0.5 and width 200 the edge is at 200 and the result is -200.
        position.x = c.x - p.x - (a - pivot.x) * size.x;
    }
    if (scrollRect->vertical) {
        const float b = placement.shouldCentreVerticallyInContainer ? 0.5f : 1;
        // With b = 1 the top edge is used: c.y = 0, p.y = -450, pivot 0.5 and height 100 put it at
        // -400, so the content moves up by 400.
        position.y = c.y - p.y - (b - pivot.y) * size.y;
    }
    // So far the target's centre lies on the content's anchored origin; half the view's size takes
    // it on to the middle. This counts on that origin being the view's left or top edge, hence
    // plus for x and minus for y.
    if (placement.shouldCentreHorizontallyInContainer) position.x += scrollRectRectTransform->Size().x / 2;
    if (placement.shouldCentreVerticallyInContainer) position.y -= scrollRectRectTransform->Size().y / 2;
    contentRectTransform->SetAnchoredPosition(position);
    return true;
}

bool ScrollToObject(engine::GameObject* target, engine::ScrollRect* scrollRect,
                    engine::RectTransform* contentRectTransform, engine::RectTransform* scrollRectRectTransform,
                    ScrollPlacement placement) {
    // A null target and one without a RectTransform both arrive as null, which sends the view to
    // its start.
    return ScrollToRectTransform(target ? target->GetComponent<engine::RectTransform>() : nullptr, scrollRect,
                                 contentRectTransform, scrollRectRectTransform, placement);
}

}  // namespace ZVTool
