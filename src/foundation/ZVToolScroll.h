#pragma once
// Bringing an item of a scroll view into sight: the content is moved so that the item's
// left and top edges meet the view's, or so that its centre meets the view's centre along
// the axes asked for.

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace ZVTool {

/// Where a scroll puts its target: centred in the view vertically, horizontally; whether the
/// content is laid out first.
struct ScrollPlacement {
    bool shouldCentreVerticallyInContainer = false;
    bool shouldCentreHorizontallyInContainer = false;
    bool forceRebuild = false;
};

/// Moves `contentRectTransform` of `scrollRect` so that `targetRectTransform` is in view and
/// returns true. A missing scroll view or content (or a missing viewport rectangle when
/// centring), or centring along an axis the view does not scroll, logs and returns false.
/// No target puts the view at its start (left, top) and returns false. `forceRebuild` lays
/// the content out first. O(depth), plus the layout pass when forced.
bool ScrollToRectTransform(engine::RectTransform* targetRectTransform, engine::ScrollRect* scrollRect,
                           engine::RectTransform* contentRectTransform,
                           engine::RectTransform* scrollRectRectTransform, ScrollPlacement placement = {});
/// ScrollToRectTransform with the rectangle of `target`; none when it is null or has none.
bool ScrollToObject(engine::GameObject* target, engine::ScrollRect* scrollRect,
                    engine::RectTransform* contentRectTransform, engine::RectTransform* scrollRectRectTransform,
                    ScrollPlacement placement = {});

}  // namespace ZVTool
