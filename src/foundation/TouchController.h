#pragma once
// One-finger touch input: reads the device's touches once per frame, after the frame's
// other per-frame logic, follows a single finger, converts its position to world
// coordinates through the current camera and raises one event per frame for it.
//
// The game is played with one finger, so a second finger that lands while one is followed
// is ignored for its whole life, even after the first one lifts: only a new touch-down is
// followed. Platform phases fold into three: stationary counts as moved, and a cancelled
// touch ends like a lifted one.

#include <array>
#include <map>
#include <set>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(TouchType, int, Began = 0, Moved = 1, Ended = 2)

class TouchController : public MonoSingleton<TouchController> {
public:
    static constexpr int MAX_TOUCHES = 1;      ///< fingers followed at once
    static constexpr int FRAMES_TO_TRACK = 8;  ///< length of the position history per finger

    /// Raised per followed finger per frame: finger id, phase, world position.
    engine::Event<int, TouchType, engine::Vec2> touchEvent;

    std::set<int> activeTouchIDs;  ///< the followed fingers (at most MAX_TOUCHES)
    /// A finger's recent world positions, indexed by the frame's ring slot.
    struct PositionRing {
        std::array<engine::Vec2, FRAMES_TO_TRACK> positions{};
        int newestSlot = 0;  ///< the slot written last
    };
    std::map<int, PositionRing> previousFrameTouchPositions;  ///< per finger
    int currentFrame = 0;  ///< ring slot of the current frame
    engine::Handle<engine::Camera> currentCamera;  ///< converts screen to world

    /// Switches the conversion camera; a missing camera is ignored.
    void SetCamera(engine::Camera* camera);
    /// World units per second over the finger's ring (its last FRAMES_TO_TRACK frames, at
    /// this frame's length); the zero vector for a finger never followed.
    engine::Vec2 GetTouchVelocity(int fingerId) const;

protected:
    void Awake() override;
    /// After Update and the routines, so every listener sees this frame's finger.
    void LateUpdate() override;

private:
    void ProcessTouch(const engine::Touch& touch, const engine::Camera* camera);
};
