// A simulator's editor played past its Simulate button: the painted stage runs as a simulation
// battle to its results file, whose numbers are in the invariant form.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Clickable.h"
#include "src/devtools/editor/Simulator.h"
#include "src/devtools/editor/StageEditorPanel.h"
#include "src/model/EnemyModel.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace StageEditor;

// Paints two enemies in a simulator's editor, presses its button and steps the engine until the
// results file appears, then checks that file's text. The game run lives in an inner block, so it
// is destroyed before the working directory and data folder are put back and the file is read. The
// helpers cut the file into lines and comma fields and check the form of a number.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    // The text after the last comma has no comma to end it, so the loop leaves it for here. A line
    // with four commas gives five fields, and an empty line gives one empty field.
    fields.push_back(line.substr(start));
    return fields;
}

/// A number written with a dot and exactly two decimals, a minus sign at most.
bool TwoDecimals(const std::string& text) {
    const size_t dot = text.find('.');
    // Two characters must follow the first dot: "-1.50" has its dot at 2 and a size of 5. A second
    // dot fails in the loop below, being no digit.
    if (dot == std::string::npos || text.size() != dot + 3 || dot == 0) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != dot && !(std::isdigit(static_cast<unsigned char>(text[i])) || (i == 0 && text[i] == '-'))) return false;
    return true;
}

TEST(EditorSimulate, TheSimulateButtonRunsThePaintedStageToItsResults) {
    const std::filesystem::path previous = std::filesystem::current_path();
    testsupport::TempFolder data, work;
    engine::DataFolder::SetPath(data.Path());
    std::filesystem::current_path(work.Path());
    const std::filesystem::path results = work.Path() / "editorsim" / "editorsim.csv";
    {
        testsupport::GameRun run;
        // The bound of 600 steps ends the wait even if the models do not load.
        for (int i = 0; i < 600 && !EnemyModel::instance(); ++i) run.engine.Step();
        run.engine.Step();
        // Three positions, straight up, a ball that kills what it meets.
        StageEditorPanel* panel = Simulator::Open(Simulator::Simulation1Parameters(3, 1, 1, 0, 1000, 1, "editorsim"));
        ASSERT_NE(panel, nullptr);
        run.engine.Step();
        ASSERT_TRUE(panel->simulateButton && panel->simulateButton->gameObject().ActiveSelf());
        panel->SelectObject(PlacableObjectType::Block, "Swordsman");
        panel->TapCell(BoardVector(3, 3));
        panel->TapCell(BoardVector(0, 5));
        panel->simulateButton->onClick.Invoke();
        for (int frame = 0; frame < 60000 && !std::filesystem::exists(results); ++frame) run.engine.Step();
    }
    std::filesystem::current_path(previous);
    engine::DataFolder::SetPath({});

    const std::vector<std::string> lines = Lines(results);
    // One header line and three rows, from three positions with one angle at each.
    ASSERT_EQ(lines.size(), 4u) << results;
    EXPECT_EQ(lines[0], "ShotNum,ShotPosX,ShotAngle,Bounces,TotalDamage");
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 1; i < lines.size(); ++i) rows.push_back(Fields(lines[i]));
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 5u) << lines[i + 1];
        EXPECT_EQ(rows[i][0], std::to_string(i + 1));
        EXPECT_TRUE(TwoDecimals(rows[i][1])) << lines[i + 1];
        EXPECT_EQ(rows[i][2], "90.00") << lines[i + 1];
    }
    // The positions spread evenly about the centre.
    EXPECT_EQ(rows[1][1], "0.00");
    // Compared as text, so both sides must round alike: "1.50" on the right needs "-1.50" on the
    // left.
    EXPECT_EQ(rows[0][1], "-" + rows[2][1]);
}

}  // namespace
