#pragma once
// Shared fixture of the splash and transition tests: a headless engine with a main camera,
// the templates registered and the game loaded (so the transition's blocker claim is real).

#include <gtest/gtest.h>

#include <functional>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "src/app/GameController.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ScreenTransition.h"
#include "src/app/SplashScreen.h"
#include "tests/support/LogCapture.h"

namespace transitiontest {

class TransitionTest : public testing::Test {
protected:
    TransitionTest() {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
        RegisterTransitionTemplates();
        RegisterSplashTemplates();
        GameController::isGameLoaded() = true;
    }
    ~TransitionTest() override {
        GameController::isGameQuitting() = true;
        engine.world().Clear();
        InstanceManager::Reset();
        engine::Templates::Clear();
    }

    /// Runs frames until `done` holds, at most `limit`; returns the frames run.
    int RunUntil(const std::function<bool()>& done, int limit = 600) {
        int frames = 0;
        while (!done() && frames < limit) {
            engine.Step();
            ++frames;
        }
        EXPECT_TRUE(done()) << "still waiting after " << limit << " frames";
        return frames;
    }

    testsupport::LogCapture log;  // placeholder sprites warn once each
    engine::Engine engine;
};

}  // namespace transitiontest
