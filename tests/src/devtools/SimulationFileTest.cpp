// The simulation's result rows as CSV lines, and its results file: a bare name only, written
// with the header of its first row, and removed as that one file without touching anything
// beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "src/battle/controller/SimEntry.h"
#include "src/battle/controller/SimulationFile.h"
#include "tests/support/TempFolder.h"

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Runs the test from inside a fresh working folder, as the program runs from its own.
class InWorkingFolder : public testing::Test {
protected:
    void SetUp() override { std::filesystem::current_path(folder.Path()); }
    void TearDown() override { std::filesystem::current_path(previous); }

    const std::filesystem::path previous = std::filesystem::current_path();
    testsupport::TempFolder folder;
};

TEST(SimulationRows, ReadAsCsvLinesWithoutBlanks) {
    struct Case {
        std::unique_ptr<SimEntry> row;
        const char* header;
        const char* line;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<Sim1Entry>(3, -1.5f, 45, 12, 30.5f), "ShotNum,ShotPosX,ShotAngle,Bounces,TotalDamage",
                     "3,-1.50,45.00,12,30.5"});
    // Two decimals, rounded; the damage in its shortest form; no grouping comma in a large angle.
    cases.push_back({std::make_unique<Sim1Entry>(10, 2.345f, 165.f, 0, 1234.25f),
                     "ShotNum,ShotPosX,ShotAngle,Bounces,TotalDamage", "10,2.35,165.00,0,1234.25"});
    cases.push_back({std::make_unique<Sim1Entry>(1, 0.f, 90.f, 0, 0.f), "ShotNum,ShotPosX,ShotAngle,Bounces,TotalDamage",
                     "1,0.00,90.00,0,0"});
    cases.push_back({std::make_unique<Sim2Entry>(2, 17), "Iteration,TotalShots", "2,17"});
    for (const Case& c : cases) {
        EXPECT_EQ(c.row->GetColumnHeader(), c.header);
        EXPECT_EQ(c.row->ToString(), c.line);
    }
}

TEST(SimulationFileName, TheResultsOfANameLieInItsOwnFolder) {
    EXPECT_EQ(SimulationFile::PathOf("run"), std::filesystem::path("run") / "run.csv");
}

TEST_F(InWorkingFolder, TheFileHoldsTheFirstRowsHeaderThenEveryRowAndReplacesAnOldOne) {
    std::vector<std::unique_ptr<SimEntry>> rows;
    rows.push_back(std::make_unique<Sim2Entry>(1, 4));
    rows.push_back(std::make_unique<Sim2Entry>(2, 9));
    std::filesystem::create_directory("run");
    std::ofstream("run/run.csv") << "stale\n";

    EXPECT_FALSE(SimulationFile::Write("run", rows));
    EXPECT_EQ(Read(folder / "run/run.csv"), "Iteration,TotalShots\n1,4\n2,9\n");
}

TEST_F(InWorkingFolder, AFileThatCannotBeWrittenIsAProblemNotASilentLoss) {
    std::ofstream("blocked") << "a file where the folder would go\n";
    EXPECT_TRUE(SimulationFile::Write("blocked", {}));
    EXPECT_TRUE(SimulationFile::Write("../outside", {}));
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "outside"));
}

TEST_F(InWorkingFolder, RemovingTakesOnlyTheResultsFileAndAnEmptyFolder) {
    std::filesystem::create_directory("kept");
    std::ofstream("kept/kept.csv") << "old results\n";
    std::ofstream("kept/notes.txt") << "the developer's own notes\n";
    SimulationFile::Remove("kept");
    EXPECT_FALSE(std::filesystem::exists("kept/kept.csv"));
    EXPECT_TRUE(std::filesystem::exists("kept/notes.txt")) << "nothing beside the results file goes";

    std::filesystem::create_directory("alone");
    std::ofstream("alone/alone.csv") << "old results\n";
    SimulationFile::Remove("alone");
    EXPECT_FALSE(std::filesystem::exists("alone"));

    // A name with a path removes nothing at all, wherever it points.
    std::ofstream("victim.csv") << "not the simulation's\n";
    SimulationFile::Remove("../" + folder.Path().filename().string());
    SimulationFile::Remove("/");
    EXPECT_TRUE(std::filesystem::exists("victim.csv"));
    EXPECT_TRUE(std::filesystem::exists("kept/notes.txt"));
    SimulationFile::Remove("never-written");  // nothing there: no failure
}

}  // namespace
