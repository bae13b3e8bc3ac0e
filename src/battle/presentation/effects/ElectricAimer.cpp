// The electric line over the aimer's preview path.

#include "src/battle/presentation/effects/ElectricAimer.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/FiringScript.h"

void ElectricAimer::Awake() {
    lR = engine::Handle<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
    const BattleMachinery* parts = BattleMachinery::Of(*this);
    const FiringScript* firing = parts ? parts->Firing() : nullptr;
    AimerScript* aimer = firing ? firing->Aimer : nullptr;
    aimerScript = engine::Handle<AimerScript>(aimer);
    // If the battle parts, the firing script or the aimer is not found, there is no subscription
    // and no change of material, and the line gets no points from the event.
    if (!aimer) return;
    // The listener captures this object, so the subscription is kept in a member and reset in
    // OnDestroy; otherwise the event could call a destroyed component.
    bounces_ = aimer->AimerBounceDelegate.Subscribe(
        [this](engine::Vec2 from, const std::vector<engine::Vec2>* points, float length) {
            ElectricAimerUpdate(from, points, length);
        });
    aimer->SetBallPathMaterial(electricAimerPath);
}

void ElectricAimer::OnDestroy() {
    bounces_.Reset();
    // The aimer may be gone before this object, so it is reached through the handle and skipped
    // when that is empty.
    if (AimerScript* aimer = aimerScript.Get()) aimer->SetDefaultAimerPathMaterial();
}

void ElectricAimer::ElectricAimerUpdate(engine::Vec2 startPos, const std::vector<engine::Vec2>* bouncePoints,
                                        float maxDistance) {
    if (!bouncePoints || bouncePoints->empty()) {
        ResetElectricity();
        return;
    }
    engine::LineRenderer* line = lR.Get();
    if (!line) return;
    line->points.clear();
    for (const engine::Vec3& point : CalculateNewPoints(startPos, *bouncePoints, maxDistance, frequency, noise))
        line->points.push_back(point.xy());
}

void ElectricAimer::ResetElectricity() {
    if (engine::LineRenderer* line = lR.Get()) line->points.clear();
}

std::vector<engine::Vec3> ElectricAimer::CalculateNewPoints(engine::Vec2 aimerStartPos,
                                                            const std::vector<engine::Vec2>& points, float maxDistance,
                                                            float frq, float n) {
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    std::vector<engine::Vec3> result;
    float remaining = maxDistance;
    engine::Vec2 start = aimerStartPos;
    // From (0, 0) through (0, 2) and (3, 2) with a length of 3 and a frequency of 4, the first
    // segment uses 2 and gives 8 points. The second is cut at (1, 2) and gives 4.
    for (size_t i = 0; i < points.size() && remaining > 0; ++i) {
        engine::Vec2 end = points[i];
        const float d = engine::Vec2::Distance(start, end);
        // A segment that uses up the length exactly counts as last too, so the remainder becomes a
        // true 0 and the loop ends.
        const bool last = remaining <= d;
        // A segment of no length can only be the last when nothing remains, which the loop excludes.
        const float used = last ? remaining : d;
        if (last) end = start + (end - start) * (remaining / d);
        remaining = last ? 0 : remaining - d;
        // The count comes from the length used, not from the cut end, which rounding may move.
        const int count = int(std::floor(used * frq));
        // A stretch too short for one point, under 0.25 units at a frequency of 4, gives a count
        // of 0 and skips the loop, so the division never sees 0. As k stays below the count, a
        // corner comes from the next segment's first point.
        for (int k = 0; k < count; ++k) {
            const engine::Vec2 along = engine::Vec2::Lerp(start, end, float(k) / float(count));
            result.push_back({along.x + random.Range(-n, n), along.y + random.Range(-n, n), 0});
        }
        start = points[i];
    }
    return result;
}
