#pragma once
// The streak an object leaves as it moves: a line through the world positions it passed in
// the last `time` seconds, from the object (its head) to the oldest position (its tail). By
// default it fades and thins to nothing at the tail; the line's colour, gradient, width curve
// and texture shape it along its length as they shape any line, with the head at 0.
//
// A position is kept once the object has moved `minVertexDistance` from the last one kept;
// each is forgotten `time` seconds of game time after it was kept. It is drawn as the line it
// is: its points are rewritten every frame, so set none yourself.

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/render/LineRenderer.h"

namespace engine {

class TrailRenderer : public LineRenderer {
public:
    /// At most this many positions are kept, the oldest dropped first.
    static constexpr size_t kMaxPositions = 256;

    float time = 0.5f;               ///< seconds a passed position is kept
    float minVertexDistance = 0.1f;  ///< world units between kept positions
    /// Off: no new positions are kept and the head no longer follows the object, so the
    /// streak runs out behind where it stopped.
    bool emitting = true;

    TrailRenderer();

    /// Forgets every passed position: the trail starts afresh where the object is.
    void Clear();
    /// The positions kept, newest first, in world units.
    std::vector<Vec2> Positions() const;

protected:
    void LateUpdate() override;

private:
    struct Passed {
        Vec2 at;
        double keptAt = 0;
    };
    std::deque<Passed> passed_;  // newest first
};

}  // namespace engine
