// The battle's opening camera move: the main camera starts half as wide again as the board's
// fit and eases back to it over three seconds, and a battle left during the move leaves the
// camera at the board's fit.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/support/BattleParametersOf.h"

namespace {

using controllertest::ControllerFixture;

class IntroCamera : public ControllerFixture {
protected:
    // Starts a battle and runs until its opening began; `fit` is the camera's size just before.
    void StartBattle() {
        RegisterBattleContent();
        camera = engine::Camera::Main();
        if (!camera) {  // the fixture's start-up has no scene camera: the game's own is one like this
            engine::GameObject* eye = engine::GameObject::Create("Main Camera");
            eye->SetTag(engine::Camera::kMainCameraTag);
            eye->transform().SetPosition({0, 0, -10});
            camera = eye->AddComponent<engine::Camera>();
        }
        ASSERT_EQ(engine::Camera::Main(), camera);
        engine::Subscription opening =
            controller->Events().OnStageStart.Subscribe([this](int, int) {
                fit = camera->orthographicSize;
                start = Now();
            });
        CoreGameController::StartGame(testsupport::BattleParametersOf(Parameters("Test_Stage")),
                                      [](const engine::Dictionary&) {});
        RunUntil([this] { return start >= 0; }, 5);
        ASSERT_GE(start, 0) << "the opening began";
        ASSERT_GT(fit, 0);
    }
    void RunTo(double seconds) {
        RunUntil([&] { return Now() - start >= seconds; }, seconds + 1);
    }

    engine::Camera* camera = nullptr;
    float fit = 0;
    double start = -1;
};

TEST_F(IntroCamera, TheCameraStartsHalfAsWideAgainAndEasesBackToTheBoardsFitOverThreeSeconds) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(camera->orthographicSize, fit * 1.5f, fit * 0.01f);
    RunTo(1.5);  // ease-out: three quarters of the way back at half the time
    EXPECT_NEAR(camera->orthographicSize, fit * 1.125f, fit * 0.02f);
    RunTo(2.5);
    EXPECT_GT(camera->orthographicSize, fit);
    EXPECT_LT(camera->orthographicSize, fit * 1.02f);
    RunTo(3.2);
    EXPECT_FLOAT_EQ(camera->orthographicSize, fit);
}

TEST_F(IntroCamera, ABattleLeftDuringTheMoveLeavesTheCameraAtTheBoardsFit) {
    StartBattle();
    ASSERT_FALSE(HasFatalFailure());
    RunTo(1);
    ASSERT_GT(camera->orthographicSize, fit * 1.1f);
    controller->CleanUp();
    EXPECT_FLOAT_EQ(camera->orthographicSize, fit);
    RunTo(4);
    EXPECT_FLOAT_EQ(camera->orthographicSize, fit) << "nothing moves it afterwards";
}

}  // namespace
