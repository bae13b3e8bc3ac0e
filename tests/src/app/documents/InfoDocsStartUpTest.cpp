// Start-up's design-document step: skipped by the build's switch, and, switched on, holding the
// start until the server's check answers, whatever the answer.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/app/InfoDocsUpdater.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::GameRun;

class InfoDocsStartUp : public testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetPath(folder.Path()); }
    void TearDown() override { engine::DataFolder::SetPath({}); }

    // Switches the step on and holds the check's callback until the test answers it.
    void HoldTheCheck() {
        InfoDocsUpdater::syncEnabled() = true;
        InfoDocsUpdater::checkInfoDocs() = [this](const engine::Dictionary&, ServerAPI::Callback callback) {
            ++checks;
            pending = std::move(callback);
        };
    }

    testsupport::TempFolder folder;
    std::optional<ServerAPI::Callback> pending;
    int checks = 0;
};

TEST_F(InfoDocsStartUp, TheBuildsSwitchSkipsTheStepAndSendsNoCheck) {
    testsupport::LogCapture capture;
    GameRun run;
    InfoDocsUpdater::checkInfoDocs() = [this](const engine::Dictionary&, ServerAPI::Callback) { ++checks; };
    ASSERT_TRUE(run.StepUntil([] { return GameController::gameState() == GameState::Menu; }, 5));
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(capture.Contains("[GameController] InitializeGame => Infodoc Sync Disabled"));
}

struct CheckCase {
    const char* name;
    int status;
    const char* body;
    std::optional<std::string> buildNumber;
    const char* logged;  // an error line's fragment, or nothing
};

class InfoDocsStartUpReply : public InfoDocsStartUp, public testing::WithParamInterface<CheckCase> {};

TEST_P(InfoDocsStartUpReply, TheStartWaitsForTheCheckAndThenReachesTheMenu) {
    const CheckCase& check = GetParam();
    testsupport::LogCapture capture;
    GameRun run;
    HoldTheCheck();

    // However long the check takes, the start waits on it.
    for (int frame = 0; frame < 10; ++frame) run.engine.Step();
    ASSERT_TRUE(pending.has_value()) << "no check was sent";
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(GameController::gameState(), GameState::Init);
    EXPECT_FALSE(GameController::isGameLoaded());

    auto data = engine::Value::FromJson(check.body);
    ASSERT_TRUE(data && data.Value().IsDictionary());
    (*pending)(ServerResponse("/info_docs", check.status, "", data.Value().AsDictionary()));
    ASSERT_TRUE(run.StepUntil([] { return GameController::gameState() == GameState::Menu; }, 5));

    EXPECT_EQ(InfoDocsUpdater::InfoDocBuildNumber(), check.buildNumber);
    EXPECT_FALSE(capture.Contains("Infodoc Sync Disabled"));
    if (*check.logged) {
        EXPECT_TRUE(capture.Contains(check.logged)) << check.logged;
    } else {
        EXPECT_TRUE(capture.OfLevel(engine::LogLevel::Error).empty());
    }
}

// A failed check leaves the built-in documents, which the loader reads anyway: the game starts.
INSTANTIATE_TEST_SUITE_P(
    Replies, InfoDocsStartUpReply,
    testing::Values(CheckCase{"UpToDate", 200, R"({"blob_paths": {}, "build_number": "41"})", "41", ""},
                    CheckCase{"ServerError", 500, R"({"_error": {"identifier": 5003, "name": "Oops"}})", std::nullopt,
                              "Infodoc Sync failed with error 5003; playing with the built-in documents"},
                    CheckCase{"Maintenance", 503, R"({"_error": {"identifier": 6001, "name": "Maintenance"}})", std::nullopt,
                              "Infodoc Sync failed with error 6001"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
