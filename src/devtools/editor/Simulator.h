#pragma once
// The shot and iteration simulators, as test-button operations: each packs its parameters
// into the battle parameters of a Simulation battle and opens the stage editor with them, so
// that the developer paints the stage to simulate and starts it with the editor's Simulate
// button. The battle reads the same keys (GameParameterTags), records one row per shot (Sim1)
// or per cleared board (Sim2) and writes them as CSV in the invariant number format.

#include <string>

#include "engine/core/Value.h"
#include "src/devtools/TestButtons.h"

namespace StageEditor {
class StageEditorPanel;
}

class Simulator : public ITestButton {
public:
    static constexpr std::string_view kTestClassName = "Simulator";

    /// The local time as yyyyMMddTHHmmss.
    static std::string LocalTimeStamp();
    /// "SimResults-" and the local time as yyyyMMddTHHmmss: a bare name for the results folder and file.
    static std::string DefaultFileName();
    /// The parameters of a shot simulation, keys in this order: SimMode, SimPositions,
    /// SimAngles, SimBallCount, SimBallDurability, SimBallDamage, SimTimeScale, SimFileName.
    static engine::Dictionary Simulation1Parameters(int positions, int angles, int balls, int ballDurability,
                                                    float ballDamage, float timeScale, const std::string& fileName);
    /// The same for an iteration simulation, with SimIterations in place of the positions and angles.
    static engine::Dictionary Simulation2Parameters(int iterations, int balls, int ballDurability, float ballDamage,
                                                    float timeScale, const std::string& fileName);
    /// Opens the stage editor with the parameters. Null when no panel opens.
    static StageEditor::StageEditorPanel* Open(engine::Dictionary parameters);
};

/// Registers Simulator.Simulation1 and Simulator.Simulation2 as test-button operations; the
/// composition calls it.
void RegisterSimulatorTestButtons();
