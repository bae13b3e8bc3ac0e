/*
 * Picks the current world's main camera and converts between world units and screen pixels. The
 * scale comes from the screen's height alone, and the camera's position lands on the middle of the
 * screen. No result is kept between calls, so a changed screen size, position or orthographic size
 * counts from the next call. The picture variants shift their input and reuse the plain
 * conversions.
 */
#include "engine/render/Camera.h"

#include <cassert>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::Main() {
    const ComponentRegistry<Camera> cameras = World::Current().Registry<Camera>();
    if (Camera* tagged = cameras.FindFirst([](Camera& c) { return c.Enabled() && c.gameObject().Tag() == kMainCameraTag; }))
        return tagged;
    return cameras.FindFirst([](Camera& c) { return c.Enabled(); });
}

// Joins the registry of the object's own world, so Main finds this camera only while that world is
// the current one.
void Camera::EnlistInWorld() { gameObject().world().Registry<Camera>().Add(*this); }

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
float Camera::Aspect() const { return float(PixelWidth()) / float(PixelHeight()); }

namespace {
// A screen 1080 pixels high with size 5 shows 10 units, so 108 pixels per unit. A size of zero
// would divide by zero, hence the assert.
float PixelsPerUnitAt(int screenHeight, float orthographicSize) {
    assert(orthographicSize > 0 && "a camera's orthographic size must be positive");
    return float(screenHeight) / (2 * orthographicSize);
}
}  // namespace

float Camera::PixelsPerUnit() const { return PixelsPerUnitAt(Screen::Height(), orthographicSize); }

Rect Camera::ViewRect() const {
    Vec2 centre = transform().Position().xy();
    float height = 2 * orthographicSize;
    float width = height * float(Screen::Width()) / float(Screen::Height());
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = transform().Position();
    // Drawing maps every vertex of every mesh through here: the screen is looked up once.
    const PixelSize screen = Screen::Size();
    float ppu = PixelsPerUnitAt(screen.height, orthographicSize);
    return {(world.x - eye.x) * ppu + float(screen.width) / 2, (world.y - eye.y) * ppu + float(screen.height) / 2,
            world.z - eye.z};
}

// Inverse of WorldToScreenPoint: at 108 pixels per unit on a 1920 wide screen with the eye at x 1,
// world x 2 maps to 1068 and back.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 eye = transform().Position();
    float ppu = PixelsPerUnit();
    return {(screen.x - float(Screen::Width()) / 2) / ppu + eye.x,
            (screen.y - float(Screen::Height()) / 2) / ppu + eye.y, screen.z + eye.z};
}

Rect Camera::WorldToScreenRect(Rect world) const {
    Vec3 corner = WorldToScreenPoint({world.x, world.y, 0});
    float ppu = PixelsPerUnit();
    return {corner.x, corner.y, world.width * ppu, world.height * ppu};
}

// The offset is subtracted because moving the camera right moves the picture left.
Vec3 Camera::PicturePoint(Vec3 world) const {
    return WorldToScreenPoint({world.x - pictureOffset.x, world.y - pictureOffset.y, world.z});
}

Rect Camera::PictureRect(Rect world) const {
    return WorldToScreenRect({world.x - pictureOffset.x, world.y - pictureOffset.y, world.width, world.height});
}

}  // namespace engine
