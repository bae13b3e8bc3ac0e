// A headless start that an exception stops ends the run with one line and status 1, instead
// of idling behind an error panel no one can answer; once the game has loaded, an exception
// takes the panel's way as in a window.

#include "src/app/HeadlessStartWatch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "src/app/ExitStatus.h"
#include "src/app/GameController.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

/// A component whose first update throws, as a broken start-up step would.
class ThrowsOnUpdate : public engine::Component {
protected:
    void Update() override {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("the loading step broke\nat its second line");
        }
    }

private:
    bool thrown = false;
};

class HeadlessStart : public testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetPath(folder.Path()); }
    void TearDown() override { engine::DataFolder::SetPath({}); }

    /// The lines of the watch on stderr while `frames` frames of `run` step.
    static std::string StepAndReadStderr(testsupport::GameRun& run, int frames) {
        testing::internal::CaptureStderr();
        for (int i = 0; i < frames && !run.engine.IsQuitRequested(); ++i) run.engine.Step();
        return testing::internal::GetCapturedStderr();
    }

    testsupport::TempFolder folder;
    testsupport::LogCapture log;  // keeps the log's own echo off stderr
};

TEST_F(HeadlessStart, AnExceptionBeforeTheGameLoadedEndsTheRunWithOneLineAndStatus1) {
    testsupport::GameRun run;
    HeadlessStartWatch watch(run.engine);
    engine::GameObject::Create("BrokenStep")->AddComponent<ThrowsOnUpdate>();
    ASSERT_FALSE(GameController::isGameLoaded());

    const std::string err = StepAndReadStderr(run, 5);

    EXPECT_TRUE(run.engine.IsQuitRequested());
    EXPECT_EQ(run.engine.ExitCode(), int(ExitStatus::Failed));
    EXPECT_EQ(err.rfind("brackenfall: the game could not start: the loading step broke at its second line", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    // The run quit before the game's own flush: the preferences go to this test's folder
    // while it is there, not into the next test's.
    EXPECT_TRUE(engine::Preferences::Default().Flush());
}

TEST_F(HeadlessStart, AnExceptionAfterTheGameLoadedLeavesTheRunToItsErrorPanel) {
    testsupport::GameRun run;
    HeadlessStartWatch watch(run.engine);
    for (int i = 0; i < 10 && !GameController::isGameLoaded(); ++i) run.engine.Step();
    ASSERT_TRUE(GameController::isGameLoaded());
    engine::GameObject::Create("BrokenLater")->AddComponent<ThrowsOnUpdate>();

    const std::string err = StepAndReadStderr(run, 3);

    EXPECT_FALSE(run.engine.IsQuitRequested());
    EXPECT_EQ(err, "");
    EXPECT_TRUE(log.Contains("the loading step broke"));
    EXPECT_TRUE(engine::Preferences::Default().Flush());  // saving stopped at the exception
}

}  // namespace
