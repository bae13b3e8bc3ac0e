/*
 * Offers two simulations as test buttons and opens the stage editor panel with their settings. A
 * button's run function parses its texts, checks that the run can end, packs the numbers into a
 * dictionary under the game's parameter tags and passes it to Open. The first kind is set up by
 * positions and angles, the second by a number of iterations; the ball settings, speed and result
 * file name are common to both.
 */
#include "src/devtools/editor/Simulator.h"

#include <ctime>

#include "src/app/GameParameterTags.h"
#include "src/battle/controller/SimEntry.h"
#include "src/devtools/editor/StageEditorPanel.h"
#include "src/devtools/editor/StageEditorPanels.h"

namespace {

using Tags = GameParameterTags;

/// A shot of no balls, or no board to clear, would never end the simulation.
bool Playable(int balls, int iterations, std::string& problem) {
    if (balls < 1) problem = "balls: a shot needs at least one ball";
    else if (iterations < 1) problem = "iterations: at least one board to clear";
    return problem.empty();
}

}  // namespace

std::string Simulator::LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, unlike localtime, which returns shared static
    // storage.
    localtime_r(&now, &local);
    char stamp[32];
    // Eight digits, a T and six digits make 15 characters, well within the buffer. The stamp has
    // no colons or spaces, so it fits into a file name.
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &local);
    return stamp;
}

// The stamp counts whole seconds, so two calls within the same second give the same name.
std::string Simulator::DefaultFileName() { return "SimResults-" + LocalTimeStamp(); }

engine::Dictionary Simulator::Simulation1Parameters(int positions, int angles, int balls, int ballDurability,
                                                    float ballDamage, float timeScale, const std::string& fileName) {
    engine::Dictionary parameters;
    // The mode is stored as a plain int, and it tells which of the other tags to expect: this one
    // has positions and angles and no iterations.
    parameters.Set(Tags::SimMode, int(SimMode::Sim1));
    parameters.Set(Tags::SimPositions, positions);
    parameters.Set(Tags::SimAngles, angles);
    parameters.Set(Tags::SimBallCount, balls);
    parameters.Set(Tags::SimBallDurability, ballDurability);
    parameters.Set(Tags::SimBallDamage, double(ballDamage));
    parameters.Set(Tags::SimSpeed, double(timeScale));
    parameters.Set(Tags::SimFileName, fileName);
    return parameters;
}

engine::Dictionary Simulator::Simulation2Parameters(int iterations, int balls, int ballDurability, float ballDamage,
                                                    float timeScale, const std::string& fileName) {
    engine::Dictionary parameters;
    // Here iterations take the place of positions and angles; the remaining tags are the same as
    // for the first mode.
    parameters.Set(Tags::SimMode, int(SimMode::Sim2));
    parameters.Set(Tags::SimIterations, iterations);
    parameters.Set(Tags::SimBallCount, balls);
    parameters.Set(Tags::SimBallDurability, ballDurability);
    parameters.Set(Tags::SimBallDamage, double(ballDamage));
    parameters.Set(Tags::SimSpeed, double(timeScale));
    parameters.Set(Tags::SimFileName, fileName);
    return parameters;
}

// Returns null when no panel could be created, and the parameters are then dropped.
StageEditor::StageEditorPanel* Simulator::Open(engine::Dictionary parameters) {
    StageEditor::StageEditorPanel* panel = StageEditorPanels::CreateStageEditorPanel();
    if (panel) panel->SetSimulationParameters(std::move(parameters));
    return panel;
}

void RegisterSimulatorTestButtons() {
    TestButtonRegistry& registry = TestButtonRegistry::OfRun();
    // The order matters: the default texts, these names and the variables given to ReadAll must
    // match place by place. The defaults here mean 5 positions, 5 angles, 1 ball, durability 0,
    // damage 1 and speed 1.
    const std::vector<std::string> sim1 = {"positions", "angles", "balls", "ballDurability", "ballDamage", "timeScale"};
    registry.Register<Simulator>(
        {.functionName = "Simulation1",
         .parameterNames = sim1,
         .defaultParams = {"5", "5", "1", "0", "1", "1"},
         .category = TestFunctionCategory::Core,
         .run = [sim1](const std::vector<std::string>& texts, std::string& problem) {
             int positions = 0, angles = 0, balls = 0, durability = 0;
             float damage = 0, timeScale = 0;
             if (!TestParams::ReadAll(texts, sim1, problem, positions, angles, balls, durability, damage, timeScale)) return false;
             // This simulation has no iterations, so a fixed 1 satisfies that check and only the
             // balls can fail.
             if (!Playable(balls, 1, problem)) return false;
             // The file name is made at the press and not at registration, so it carries the time
             // of the run.
             Simulator::Open(Simulator::Simulation1Parameters(positions, angles, balls, durability, damage, timeScale,
                                                              Simulator::DefaultFileName()));
             return true;
         }});
    // The same matching order holds here, with iterations first: the defaults mean 10 boards, 1
    // ball, durability 0, damage 1 and speed 1.
    const std::vector<std::string> sim2 = {"iterations", "balls", "ballDurability", "ballDamage", "timeScale"};
    registry.Register<Simulator>(
        {.functionName = "Simulation2",
         .parameterNames = sim2,
         .defaultParams = {"10", "1", "0", "1", "1"},
         .category = TestFunctionCategory::Core,
         .run = [sim2](const std::vector<std::string>& texts, std::string& problem) {
             int iterations = 0, balls = 0, durability = 0;
             float damage = 0, timeScale = 0;
             if (!TestParams::ReadAll(texts, sim2, problem, iterations, balls, durability, damage, timeScale)) return false;
             // Both numbers come from the user here, so 0 iterations is refused before a panel is
             // opened.
             if (!Playable(balls, iterations, problem)) return false;
             Simulator::Open(Simulator::Simulation2Parameters(iterations, balls, durability, damage, timeScale,
                                                              Simulator::DefaultFileName()));
             return true;
         }});
}
