#pragma once
// An orthographic camera: what part of the world fills the screen, and which layers it draws.
//
// The camera sits at its transform's x and y and looks along +z; it is never rotated. Its
// orthographic size is half the visible height in world units, so the scale is
// Screen::Height() / (2 * orthographicSize) pixels per unit and the visible width follows
// the screen's aspect. Cameras draw in ascending depth: a HUD camera has a higher depth,
// does not clear, and draws only the UI layers.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClear {
    SolidColor,  ///< fills the screen with the background colour before drawing
    Nothing,     ///< draws over what cameras of lower depth drew
};

class Camera : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Camera;
    Camera() : Component(kKind) {}
    static constexpr const char* kMainCameraTag = "MainCamera";
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    float orthographicSize = 5;      ///< half the visible height in world units
    float depth = 0;                 ///< cameras draw in ascending depth
    uint32_t cullingMask = kEverything;  ///< bit n set: objects on layer n are drawn
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClear clearFlags = CameraClear::SolidColor;
    /// Moves what the camera draws by this world offset without moving the camera: a shake
    /// is looks only, so the conversions below, and every touch they map, ignore it.
    Vec2 pictureOffset{};

    /// The first enabled camera on an active object tagged "MainCamera", else the first
    /// enabled camera, else nullptr, in the current world's order. O(cameras).
    static Camera* Main();

    /// The camera's area in pixels: every camera draws over the whole screen.
    int PixelWidth() const;
    int PixelHeight() const;
    /// PixelWidth / PixelHeight.
    float Aspect() const;
    /// Screen pixels per world unit at the current screen size.
    float PixelsPerUnit() const;
    /// True when this camera draws objects on `layer` (0..31).
    bool DrawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }
    /// The visible part of the world, in world units.
    Rect ViewRect() const;

    /// Maps a world point to screen pixels (lower-left origin); z becomes the distance in
    /// front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Maps screen pixels to the world; the screen point's z is the distance in front of
    /// the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// A world-space rectangle in screen pixels.
    Rect WorldToScreenRect(Rect world) const;
    /// Where the renderers draw a world point and a world rectangle: the conversions above
    /// with the camera moved by `pictureOffset`.
    Vec3 PicturePoint(Vec3 world) const;
    Rect PictureRect(Rect world) const;

protected:
    void EnlistInWorld() final;
};

}  // namespace engine
