#pragma once
// Sizes a rectangle to its camera's whole view, or to the part of it inside the screen's
// safe area.

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

class RectTransformResizer : public engine::Component {
public:
    bool UseSafeArea = true;
    engine::Handle<engine::RectTransform> rectTransform;

    engine::Camera* TargetCamera() const { return targetCamera.Get(); }
    /// Sets the camera and resizes at once.
    void SetTargetCamera(engine::Camera* camera);
    /// Centres the anchors and sizes the rectangle (in world units) to the camera's view or
    /// its safe part, moving it onto the safe area's centre; nothing without a camera. O(subtree).
    void Resize();

protected:
    void Awake() override;

private:
    engine::Handle<engine::Camera> targetCamera;
};
