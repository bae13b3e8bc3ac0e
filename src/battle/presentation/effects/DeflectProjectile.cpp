// The deflected arrow's flight along its curve and its landing.

#include "src/battle/presentation/effects/DeflectProjectile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/foundation/ZVToolGeometry.h"

std::array<engine::Vec3, 4> DeflectProjectile::CurvePoints(engine::Vec3 s, engine::Vec3 e) {
    // From (0, 0) to (2, 4) the points are (0, 0), (2, 0), (4, 4) and (2, 4): the arrow leaves
    // level and comes in level from beyond the target.
    return {s, engine::Vec3{e.x, s.y, s.z}, engine::Vec3{2 * e.x - s.x, e.y, e.z}, e};
}

float DeflectProjectile::TravelTime(engine::Vec3 s, engine::Vec3 e) const {
    // Five units take 0.6 seconds; half a unit would take 0.06 and is raised to 0.1. The minimum
    // also keeps Fly from dividing by zero when start and end coincide.
    return std::max(MIN_TRAVEL_TIME, std::hypot(e.x - s.x, e.y - s.y) * pathTravelTime);
}

void DeflectProjectile::LaunchProjectile(engine::Vec3 startPosition, engine::Vec3 endPosition,
                                         std::function<void()> onComplete) {
    // The old flight stops first, so it can no longer land and release the handle taken for the
    // new one.
    StopRoutine(flight_);
    WaitTable::Release(wait_);  // one handle at a time
    if (CoreGameController* battle = BattleLink::Of(*this)) wait_ = battle->Wait();
    flight_ = StartRoutine(Fly(startPosition, endPosition, TravelTime(startPosition, endPosition), std::move(onComplete)));
}

engine::Routine DeflectProjectile::Fly(engine::Vec3 start, engine::Vec3 end, float duration,
                                       std::function<void()> onComplete) {
    const std::array<engine::Vec3, 4> curve = CurvePoints(start, end);
    transform().SetPosition(start);
    co_await engine::WaitFrames(1);
    float elapsed = 0, progress = 0;
    while (progress < 1) {
        elapsed += engine::Time::Current().DeltaTime();
        progress = elapsed / duration;
        transform().SetPosition(ZVTool::GetPointAlongBezierCurve(progress, curve));
        co_await engine::WaitFrames(1);
    }
    if (deflectBurstResource)
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), deflectBurstResource, end,
                                                         BurstRemovalTime);
    // The callback runs while the wait is still held, so whatever it starts can take its own wait
    // before the battle moves on.
    if (onComplete) onComplete();
    WaitTable::Release(wait_);
    engine::Destroy(&gameObject());
}

// Covers an arrow removed in mid-flight, which would otherwise keep the battle waiting. After a
// normal landing the handle has already been released by Fly.
void DeflectProjectile::OnDestroy() { WaitTable::Release(wait_); }
