#pragma once
// The launch line: a line along the launch height, anchored at the launch point, shown at the
// start of a player turn. Its length stands for the balls of the coming shot: full for all of
// them, shorter as fewer remain.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class BallAttackLineScript : public engine::Component {
public:
    // ---- set by the template ----
    engine::Handle<engine::GameObject> ballAttackLine;  ///< the line, hidden when created
    engine::Handle<engine::GameObject> lineScaler;      ///< scaled by the remaining balls
    engine::Handle<engine::GameObject> glowLine;

    int maxBallCount = 0;

    /// Stores the shot's ball count; with balls, anchors the line at `ballPosition`, gives
    /// it its full length and plays the glow (0.4 s).
    void BallReadyForAttack(engine::Vec3 ballPosition, int numBalls);
    /// The scaler to `position` at unit scale, the line to this component's position.
    void SetBallShootingPoint(engine::Vec3 position);
    /// The line's length becomes `ballsRemaining` / maxBallCount; with no maximum it logs
    /// "MaxBallCount cannot be 0" and changes nothing.
    void SetLineLengthByNumBalls(int ballsRemaining);

protected:
    void Awake() override;
};
