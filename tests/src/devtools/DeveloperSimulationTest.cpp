// Simulation battles of a built-in stage, started from the game's start-up by the developers'
// simulation start and run headless to their results file: the rows of a shot grid, the
// edge grids, the iteration mode and its replay, a shot without balls, and what an
// unfinished run or a bad file name leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "src/app/ExitStatus.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameSimulation.h"
#include "src/battle/heroes/BallScript.h"
#include "src/devtools/DeveloperSimulation.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// Simulate fills this in when a request names no stage.
constexpr const char* kStage = "Area00Stage03";
/// Far more than a simulation of a few shots takes.
constexpr int kFrameCap = 40000;

// A missing file gives an empty list, not an error, so the line counts asserted by the tests also
// catch a file that was never written.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// Takes data rows only: std::stof throws on a field that does not start with a number, as those of
// the header line do. For example, "1,-2.5,90" gives 1, -2.5 and 90.
std::vector<float> Fields(const std::string& line) {
    std::vector<float> fields;
    std::stringstream text(line);
    for (std::string field; std::getline(text, field, ',');) fields.push_back(std::stof(field));
    return fields;
}

class DeveloperSimulations : public testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::SetPath(data.Path());
        // Results go to a path relative to the working folder, so the whole process is moved into
        // a temporary one.
        std::filesystem::current_path(work.Path());
    }
    void TearDown() override {
        // Moves back before the fixture's members are destroyed, so the process is not left
        // standing in a temporary folder that is being removed.
        std::filesystem::current_path(previous);
        engine::DataFolder::SetPath({});
    }

    /// Runs the game with `request` until it quits; `duringRun` is called before every frame.
    void Simulate(DeveloperSimulation::Request request, const std::function<void()>& duringRun = {}) {
        // Local to the call, so one test can simulate several times, each with a new game. What
        // the tests need afterwards is copied into the fixture's fields before the run is
        // destroyed.
        testsupport::GameRun run;
        request.stageId = request.stageId.empty() ? kStage : request.stageId;
        DeveloperSimulation::Create(request);
        // A run that never quits leaves frames equal to kFrameCap, which is why the tests assert
        // that it is lower.
        for (frames = 0; frames < kFrameCap && !run.engine.IsQuitRequested(); ++frames) {
            if (duringRun) duringRun();
            run.engine.Step();
        }
        exitCode = run.engine.ExitCode();
        // The battle's record stays readable until the next battle: the board it ran on.
        const CoreGameController* battle = CoreGameController::instance();
        // The furthest a ball's centre can be from the middle of the board with the ball still
        // inside it: a width of 10 and a radius of 0.25 would give 4.75. It is 0 when there is no
        // battle.
        halfWidth = battle ? battle->State().CurrentStageBounds.width * 0.5f - BallScript::Radius() : 0;
    }
    // Each results file lies in a folder of its own name, so "single" is read from
    // single/single.csv.
    std::vector<std::string> Results(const std::string& name = "simulation") const {
        return Lines(work.Path() / name / (name + ".csv"));
    }

    // Initialised when the fixture is constructed, before SetUp changes the working folder, so it
    // holds the place to return to.
    const std::filesystem::path previous = std::filesystem::current_path();
    testsupport::LogCapture log;
    testsupport::TempFolder data;
    testsupport::TempFolder work;
    int frames = 0;
    int exitCode = -1;
    float halfWidth = 0;
};

TEST_F(DeveloperSimulations, AShotGridRecordsEveryPositionAngleByAngleOnAFreshBoard) {
    Simulate({.positions = 3, .angles = 2, .balls = 3});
    ASSERT_LT(frames, kFrameCap) << "the simulation never ended";
    EXPECT_EQ(exitCode, int(ExitStatus::Done));
    const std::vector<std::string> lines = Results();
    // Three positions times two angles make six shots, and the header is the seventh line.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "ShotNum,ShotPosX,ShotAngle,Bounces,TotalDamage");
    // Turns the smallest aim angle from radians into degrees: 0.1 would become about 5.73, and the
    // opposite aim, 180 - m, about 174.27.
    const float m = ServerVarsModel::MinAimerDragAngle * 180 / float(M_PI);
    const float w = halfWidth;
    ASSERT_GT(w, 0);
    // The angle changes fastest, so each position stands twice in a row before the next one: left
    // edge, centre, right edge.
    const float positions[] = {-w, -w, 0, 0, w, w};
    for (int shot = 0; shot < 6; ++shot) {
        SCOPED_TRACE(lines[size_t(shot) + 1]);
        const std::vector<float> row = Fields(lines[size_t(shot) + 1]);
        ASSERT_EQ(row.size(), 5u);
        EXPECT_EQ(row[0], float(shot + 1));
        // The tolerance is slightly more than half of 0.01, so a value rounded to two decimals
        // still passes.
        EXPECT_NEAR(row[1], positions[shot], 0.006f);
        // Angles alternate between the leftmost and the rightmost allowed aim.
        EXPECT_NEAR(row[2], shot % 2 == 0 ? m : 180 - m, 0.006f);
        EXPECT_GE(row[3], 1) << "every ball bounces at least off the board before it returns";
        EXPECT_GE(row[4], 0);
    }
    EXPECT_TRUE(log.Contains("Simulation complete. Results saved to: simulation"));
}

TEST_F(DeveloperSimulations, OnePositionLaunchesFromTheCentreAndOneAngleShootsStraightUp) {
    Simulate({.positions = 1, .angles = 1, .fileName = "single"});
    ASSERT_EQ(exitCode, int(ExitStatus::Done));
    const std::vector<std::string> lines = Results("single");
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<float> row = Fields(lines[1]);
    // With a single position or angle there is no range to spread over, so the middle of each is
    // expected: 0 across the board and 90 degrees.
    EXPECT_EQ(row[1], 0.f);
    EXPECT_EQ(row[2], 90.f);
    EXPECT_GT(row[4], 0) << "a straight shot from the centre hits the stage's enemies with the hero's own damage";
}

TEST_F(DeveloperSimulations, AShotWithoutBallsEndsAtOnceAndRecordsNothingDone) {
    Simulate({.positions = 2, .angles = 1, .balls = 0});
    ASSERT_EQ(exitCode, int(ExitStatus::Done));
    const std::vector<std::string> lines = Results();
    // Two positions with one angle make two rows below the header. A shot without balls still gets
    // its row, with no bounces and no damage.
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<float> row = Fields(lines[i]);
        EXPECT_EQ(row[3], 0.f);
        EXPECT_EQ(row[4], 0.f);
    }
    EXPECT_LT(frames, 600) << "shots without balls take a frame each";
}

TEST_F(DeveloperSimulations, AnIterationRunRecordsOneRowPerClearedBoardAndRepeatsWithItsSeed) {
    Simulate({.mode = SimMode::Sim2, .iterations = 2, .fileName = "first", .seed = 11});
    ASSERT_LT(frames, kFrameCap) << "the boards were never cleared";
    ASSERT_EQ(exitCode, int(ExitStatus::Done));
    const std::vector<std::string> first = Results("first");
    // One row for each of the two iterations, plus the header.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], "Iteration,TotalShots");
    for (int board = 1; board <= 2; ++board) {
        const std::vector<float> row = Fields(first[size_t(board)]);
        ASSERT_EQ(row.size(), 2u);
        EXPECT_EQ(row[0], float(board));
        EXPECT_GE(row[1], 1);
    }
    // Written under another name, so the first results stay apart. The comparison covers the whole
    // text of each line, header included.
    Simulate({.mode = SimMode::Sim2, .iterations = 2, .fileName = "again", .seed = 11});
    EXPECT_EQ(Results("again"), first) << "the same options and seed give the same rows";
}

TEST_F(DeveloperSimulations, ARunLeftBeforeItsLastShotRemovesOnlyItsOwnResultsFile) {
    // The folder and both files exist before the run. This shows that an unfinished run removes
    // the results file even when an earlier one stood there, but neither the folder nor its other
    // contents.
    std::filesystem::create_directory("simulation");
    std::ofstream("simulation/simulation.csv") << "an earlier run's results\n";
    std::ofstream("simulation/notes.txt") << "kept\n";
    // The grid asks for 16 shots, and the callback ends the battle once the iteration counter has
    // reached 3, well before the last.
    Simulate({.positions = 4, .angles = 4}, [] {
        // Retired as from the options panel, once a few shots have been fired.
        CoreGameController* battle = CoreGameController::instance();
        // The callback also runs on frames before the battle exists, so each link of the chain may
        // still be null.
        const BattleSession* session = battle ? battle->Session() : nullptr;
        const CoreGameSimulation* simulation = session ? session->Simulation() : nullptr;
        if (simulation && !battle->State().gameEnded && simulation->State().currentIteration >= 3)
            battle->EndGame(ResultEnum::Retired);
    });
    ASSERT_LT(frames, kFrameCap);
    EXPECT_EQ(exitCode, int(ExitStatus::SimulationUnfinished));
    EXPECT_FALSE(std::filesystem::exists("simulation/simulation.csv"));
    EXPECT_TRUE(std::filesystem::exists("simulation/notes.txt"));
}

TEST_F(DeveloperSimulations, AFileNameWithAPathWritesAndRemovesNothing) {
    // The results file the name would climb to, beside the working folder.
    testsupport::TempFolder beside;
    const std::string name = beside.Path().filename().string();
    std::ofstream(beside / (name + ".csv")) << "not the simulation's\n";
    // The separator in the name is what gets it refused. The run then ends as unfinished, not as a
    // refused battle.
    Simulate({.positions = 1, .angles = 1, .fileName = "../" + name});
    EXPECT_EQ(exitCode, int(ExitStatus::SimulationUnfinished));
    EXPECT_TRUE(log.Contains("not a bare file name"));
    EXPECT_TRUE(std::filesystem::exists(beside / (name + ".csv")));
    // Not even an empty results folder is made for a refused name.
    EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

TEST_F(DeveloperSimulations, AStageWithoutADesignIsRefused) {
    // Simulate keeps a stage id that is already set, so the unknown one reaches the game. The exit
    // status differs from that of an unfinished run, and no results folder appears.
    Simulate({.stageId = "NoSuchStage"});
    EXPECT_EQ(exitCode, int(ExitStatus::BattleRefused));
    EXPECT_FALSE(std::filesystem::exists("simulation"));
}

}  // namespace
