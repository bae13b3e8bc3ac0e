#pragma once
// The arrow a hero's deflection sends back to the enemy that shot at it. It flies a cubic
// curve that leaves its start level, swings over to the target's column and comes into the
// target level with it from the far side, so a deflected shot reads as turned back rather
// than as a new shot. It holds one battle wait handle for its flight, so the enemy turn does
// not move on before it lands; landing bursts, runs the owner's callback, releases the wait
// and removes the arrow on the frame after the curve's end.

#include <array>
#include <functional>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/battle/controller/WaitTable.h"

class DeflectProjectile : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/PassiveSkillDeflect/PaS_DeflectProjectile";
    static constexpr const char* BurstTemplatePath = "ParticleSystem/Heroes/Skills/PassiveSkillDeflect/PaS_DeflectBurst";
    /// The shortest flight, in seconds.
    static constexpr float MIN_TRAVEL_TIME = 0.1f;
    /// How long the landing burst stays.
    static constexpr float BurstRemovalTime = 2;

    /// Seconds of flight per unit of distance on the board plane.
    float pathTravelTime = 0.12f;
    /// The burst made where the arrow lands; none leaves it out.
    const char* deflectBurstResource = BurstTemplatePath;

    /// The curve's four control points from `start` to `end`. O(1).
    static std::array<engine::Vec3, 4> CurvePoints(engine::Vec3 start, engine::Vec3 end);
    /// The flight's length in seconds: the distance in x and y times `pathTravelTime`, at
    /// least MIN_TRAVEL_TIME. O(1).
    float TravelTime(engine::Vec3 start, engine::Vec3 end) const;

    /// Starts the flight as a routine of this object and returns at once; `onComplete` (may be
    /// empty) runs when the arrow lands. Outside a battle it flies without holding one. A new
    /// launch replaces a flight under way, whose callback then never runs.
    void LaunchProjectile(engine::Vec3 startPosition, engine::Vec3 endPosition, std::function<void()> onComplete);

protected:
    void OnDestroy() override;

private:
    engine::Routine Fly(engine::Vec3 start, engine::Vec3 end, float duration, std::function<void()> onComplete);

    WaitTable::Handle wait_;
    engine::RoutineHandle flight_;
};
