#pragma once
// A line of light across the board just above the launch line, held between two towers: the
// reverse polarity lays its one-way wall on it. The owner raises it between two cells or two
// points, flashes the line when a ball strikes its wall, punches a tower (left and right in
// turn) each time it fires a shot from it, and takes it down when the wall goes; the object
// removes itself 3.5 s after that. The bumper stops no ball itself: the wall does.

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class StageCell;
class StageScript;

class ReversePolarityBumperScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "CoreGame/ActiveSkill/ReversePolarityBumper";
    static constexpr float FLASH_DURATON = 0.2f, OFFSET_ABOVE_LAUNCHER_LINE = 0.25f;
    static constexpr float START_TIME = 1.0f, END_TIME = 0.5f, RemoveDelay = 3.5f;
    static constexpr engine::Color FLASH_COLOR{1, 1, 1, 1};
    static constexpr engine::Vec3 FLATTENED_ON_X{0, 1, 1}, FLATTENED_ON_Y{1, 0, 1};

    /// Builds the bumper under `parent`: two towers, the line, its sparkle and the bursts.
    static engine::GameObject* Build(engine::Transform* parent);
    /// The line's two ends for the cells: half a cell beyond each outer edge, at the height
    /// `offsetAboveLauncher` x 0.5 of the way from the launch line to the cells' centre.
    static std::pair<engine::Vec3, engine::Vec3> LineEnds(const StageScript& board, const StageCell& startCell,
                                                          const StageCell& endCell, float offsetAboveLauncher);

    /// Raises the bumpers over the cells (LineEnds) and returns the line's two ends.
    std::pair<engine::Vec3, engine::Vec3> StartBumper(const StageScript& board, const StageCell& startCell,
                                                      const StageCell& endCell, float offsetAboveLauncher);
    /// Raises the bumpers between two world points.
    void StartBumper(engine::Vec3 positionLeft, engine::Vec3 positionRight);
    /// Restarts the line's flash from white.
    void FlashBumperLine();
    /// Punches the tower whose turn it is and returns its world position.
    engine::Vec3 FlashBumperTower();
    /// Takes the bumpers down; the object goes 3.5 s later.
    void EndBumper();
    bool BumpersActive() const { return bumpersActive; }
    bool ShootsFromLeftNext() const { return shootPowerUpFromLeftBumper; }

    engine::Handle<engine::GameObject> bumperLeft, bumperRight;
    engine::Handle<engine::LineRenderer> bumperLine;
    engine::Handle<engine::ParticleSystem> bumperLinePS;
    std::vector<engine::Handle<engine::ParticleSystem>> emissionOriginPS, emissionTravelPS;
    std::array<engine::Handle<engine::GameObject>, 2> bumperEffects;
    engine::Color bumperColor{1, 0.4f, 0.2f, 1};

protected:
    void OnDestroy() override;

private:
    void StopTweens();
    void SetLineColour(engine::Color colour);

    bool bumpersActive = false;
    bool shootPowerUpFromLeftBumper = false;
    engine::RoutineHandle flashRoutine;
};
