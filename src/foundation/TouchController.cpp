#include "src/foundation/TouchController.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/foundation/TouchManager.h"

void TouchController::Awake() {
    currentCamera = engine::Handle<engine::Camera>(engine::Camera::Main());
    // The routing to touchable objects, one per controller.
    if (!gameObject().GetComponent<TouchManager>()) gameObject().AddComponent<TouchManager>();
}

void TouchController::SetCamera(engine::Camera* camera) {
    if (camera) currentCamera = engine::Handle<engine::Camera>(camera);
}

void TouchController::LateUpdate() {
    // The conversion camera may have gone with a scene; the main camera stands in then.
    const engine::Camera* camera = currentCamera ? currentCamera.Get() : engine::Camera::Main();
    for (const engine::Touch& touch : engine::Input::Current().Touches()) ProcessTouch(touch, camera);
    currentFrame = (currentFrame + 1) % FRAMES_TO_TRACK;
}

void TouchController::ProcessTouch(const engine::Touch& touch, const engine::Camera* camera) {
    using engine::TouchPhase;
    int finger = touch.fingerId;
    if (touch.phase == TouchPhase::Began && activeTouchIDs.size() < size_t(MAX_TOUCHES))
        activeTouchIDs.insert(finger);
    else if (!activeTouchIDs.contains(finger))
        return;
    bool over = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (over) activeTouchIDs.erase(finger);
    // Without any camera there is no world position to report; the finger is still followed
    // and released as above, so the next touch-down is taken as usual.
    if (!camera) return;

    engine::Vec2 position = camera->ScreenToWorldPoint({touch.position, 0}).xy();
    auto& ring = previousFrameTouchPositions[finger];
    TouchType type = TouchType::Moved;
    if (touch.phase == TouchPhase::Began) {
        type = TouchType::Began;
        ring.positions.fill(position);
    } else {
        if (over) type = TouchType::Ended;
        ring.positions[size_t(currentFrame)] = position;
    }
    ring.newestSlot = currentFrame;
    touchEvent.Invoke(finger, type, position);
}

engine::Vec2 TouchController::GetTouchVelocity(int fingerId) const {
    auto it = previousFrameTouchPositions.find(fingerId);
    float frameSeconds = engine::Time::Current().UnscaledDeltaTime();
    if (it == previousFrameTouchPositions.end() || frameSeconds <= 0) return {};
    // The slot after the newest is the oldest: the ring spans FRAMES_TO_TRACK - 1 frame steps.
    const PositionRing& ring = it->second;
    engine::Vec2 travelled = ring.positions[size_t(ring.newestSlot)] -
                             ring.positions[size_t((ring.newestSlot + 1) % FRAMES_TO_TRACK)];
    return travelled / (float(FRAMES_TO_TRACK - 1) * frameSeconds);
}
