#pragma once
// The aimer-length buff's look on the aimer: while it exists, the aimer's preview path is
// redrawn as a jittering electric line. It follows the aimer's bounce event, so the line is
// drawn again with fresh jitter at every aiming update and emptied when the path goes away;
// the aimer's path segments wear the electric material meanwhile, and get their default one
// back when this goes.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

class AimerScript;

class ElectricAimer : public engine::Component {
public:
    /// Line points per unit of path length.
    float frequency = 4;
    /// The largest random offset of a point, in x and in y.
    float noise = 0.12f;
    std::shared_ptr<const engine::Material> electricAimerPath;
    engine::Handle<AimerScript> aimerScript;
    engine::Handle<engine::LineRenderer> lR;

    /// Listener of the aimer's bounce event: no points empty the line; otherwise it runs
    /// through the path from `startPos`, cut at `maxDistance`, with fresh jitter.
    void ElectricAimerUpdate(engine::Vec2 startPos, const std::vector<engine::Vec2>* bouncePoints, float maxDistance);
    /// Empties the line.
    void ResetElectricity();
    /// The jittered points along start -> points[0] -> points[1] ... for `maxDistance` of
    /// length: each segment used gives whole part of (its used length x `frq`) points at
    /// even fractions from its start, each moved by up to `n` in x and in y (z 0); a segment's
    /// end is never a point itself. Draws from the cosmetic generator. O(points + result).
    static std::vector<engine::Vec3> CalculateNewPoints(engine::Vec2 aimerStartPos, const std::vector<engine::Vec2>& points,
                                                        float maxDistance, float frq, float n);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription bounces_;
};
