#pragma once
// The root of a UI tree: it fits its rectangle to a camera's view and scales the tree so
// that one unit is one reference pixel.
//
// The scale factor (screen pixels per canvas unit) blends the width and height ratios of
// the screen to the reference resolution on a log scale: matchWidthOrHeight 0 follows the
// width, 1 the height, 0.5 a geometric mean. The canvas object must be a root object; its
// rectangle becomes screen / scaleFactor units, centred on the camera. A canvas inside
// another canvas's tree only gives its subtree a sorting order for taps.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;

class Canvas : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Canvas;
    Canvas() : Component(kKind) {}
    Handle<Camera> worldCamera;            ///< the UI camera; none: Camera::Main()
    Vec2 referenceResolution{1080, 1920};  ///< the layout's design size in pixels
    float matchWidthOrHeight = 0;          ///< 0 width .. 1 height
    int sortingOrder = 0;                  ///< canvases of higher order take taps first

    /// The camera this canvas is seen through, or nullptr.
    Camera* TargetCamera() const;
    /// Screen pixels per canvas unit at the current screen size. O(1).
    float ScaleFactor() const;
    /// Fits the rectangle and scale to the camera and screen; the UISystem calls it every
    /// frame, before rebuilding layouts. O(tree) when the size changed, else O(1).
    void Fit();

protected:
    void EnlistInWorld() final;
    void Awake() override { Fit(); }
};

}  // namespace engine
