#pragma once
// Shared fixture of the input tests: a headless engine with a main camera, a loaded game
// (the blocker refuses claims before), and touchable boxes that record what they receive.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "src/app/GameController.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ITouchableObject.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/TouchController.h"
#include "src/foundation/TouchManager.h"
#include "tests/support/LogCapture.h"

namespace inputtest {

using engine::Vec2;
using engine::Vec3;

/// One call of HandleTouch.
struct Received {
    int finger;
    TouchType type;
    Vec2 position;
    bool operator==(const Received&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Received& r) {
    return out << "{finger " << r.finger << ", " << ZVTool::GetEnumString(r.type) << ", (" << r.position.x << ", "
               << r.position.y << ")}";
}

/// A touchable component that records every touch it is handed.
class Recorder : public engine::Component, public ITouchableObject {
public:
    void HandleTouch(int touchIndex, TouchType touchType, Vec2 position) override {
        received.push_back({touchIndex, touchType, position});
    }
    std::vector<Received> received;
};

class InputTest : public testing::Test {
protected:
    // 540 x 960 pixels at orthographic size 12: 40 pixels per unit (exact in binary, so
    // positions compare exactly), the screen's centre at the camera's x, y.
    static constexpr float kPixelsPerUnit = 40;

    InputTest() {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        cam->transform().SetLocalPosition({0, 0, -10});
        mainCamera = cam->AddComponent<engine::Camera>();
        mainCamera->orthographicSize = 12;
        GameController::isGameLoaded() = true;
    }
    ~InputTest() override {
        engine.world().Clear();
        InstanceManager::Reset();
        GameController::isGameLoaded() = false;
    }

    /// The touch controller's routing to touchable objects, made with the controller.
    static TouchManager& Routing() {
        TouchManager* routing = TouchController::instance()->gameObject().GetComponent<TouchManager>();
        EXPECT_NE(routing, nullptr) << "the controller makes its routing as it wakes";
        return *routing;
    }

    /// The screen pixel that the main camera shows at world (x, y).
    static Vec2 ScreenAt(Vec2 world) { return {270 + world.x * kPixelsPerUnit, 480 + world.y * kPixelsPerUnit}; }

    /// A touchable 2 x 2 box centred at `at`.
    static Recorder* TouchableBox(const std::string& name, Vec3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetLocalPosition(at);
        go->AddComponent<engine::BoxCollider2D>(Vec2{2, 2});
        return go->AddComponent<Recorder>();
    }

    void Touch(int finger, engine::TouchPhase phase, Vec2 world) {
        engine.input().InjectTouch(finger, phase, ScreenAt(world));
    }
    void Step(int frames = 1) { engine.RunFrames(frames); }

    testsupport::LogCapture log;  // placeholder sprites warn once each
    engine::Engine engine;
    engine::Camera* mainCamera = nullptr;
};

}  // namespace inputtest
