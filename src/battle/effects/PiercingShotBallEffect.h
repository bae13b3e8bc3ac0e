#pragma once
// The ball side of the piercing shot: its ball passes through the enemies it touches instead of
// bouncing off them, damaging each once per passage and paying the enemy's piercing durability
// loss times "DurabilityLossMult" (at least 0.0001, so dividing it back restores the ball's
// factor). The first enemy contact, or a top-wall contact when the battle says walls end
// piercing, starts a watch that checks the ball's point once per ball-movement frame and ends
// the piercing once the ball has come out on the other side: from then on the ball bounces
// normally again. There is no way back to piercing on the same ball.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/effects/Effect.h"

class BallHitInfo;
class BallScript;
class EnemyScript;
class WallScript;

class PiercingShotBallEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "PiercingShotBallEffect";
    static constexpr std::string_view DurabilityLossMultKey = "DurabilityLossMult";
    /// How far the ball is set back against its flight when the piercing ends.
    static constexpr float POSITION_OFFSET = 0.05f;
    static constexpr float MinDurabilityLossMult = 0.0001f;

    ::EffectType EffectType() const override { return ::EffectType::BallBuff; }
    bool IsBuff() const override { return true; }
    /// The base Init, then the ball's durability factor multiplied, its enemy reflection off and
    /// the piercing look; nothing on another carrier than a ball.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnEffectRemoved() override;
    /// Ends the piercing (once): factor divided back, reflection on, default look, the ball set
    /// back by POSITION_OFFSET. The effect stays on the ball doing nothing more.
    void EndPiercing();
    bool IsPiercingDisabled() const { return isPiercingDisabled; }

    float durabilityLossMult = 1;
    bool isPiercingDisabled = false;
    bool hasCollided = false;
    bool hasLastHitWall = false;
    bool hasHitTopWall = false;
    BoardPosition currBoardPosition, avgBoardPosition;
    engine::Handle<EnemyScript> lastEnemyHit;

protected:
    void OnDestroy() override;

private:
    void OnEnemyHit(BallHitInfo& hitInfo);
    void OnWallHit(const WallScript* wall);
    void StartWatch();
    engine::Routine TryDisablePiercingEffect();
    /// One later step of the watch: true when the piercing is to end.
    bool ShouldEndAt(engine::Vec2 point, engine::Vec2 lastPosition, bool& hasBeenInObject);

    engine::Handle<BallScript> ball_;
    engine::RoutineHandle watch_;
    engine::Subscription enemyHit_, wallHit_;
};
