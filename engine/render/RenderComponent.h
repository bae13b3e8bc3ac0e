#pragma once
// Base of every component the renderer draws: where it goes in the drawing order, and how it
// turns itself into draw records for one camera.
//
// The order is: sorting layer, then order in layer, then depth (larger z first, since the
// camera looks along +z), then creation order. The creation sequence is counted per
// component so that ties are broken the same way in every run.

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

class RenderComponent : public Component {
public:
    RenderComponent();

    int sortingLayer = 0;  ///< lower layers draw first
    int sortingOrder = 0;  ///< within a layer, lower orders draw first

    /// Increases with every render component made in this process.
    uint64_t CreationSequence() const { return sequence_; }

protected:
    friend class Renderer;
    /// Appends what this component draws as seen by `camera`.
    virtual void Record(const Camera& camera, std::vector<DrawRecord>& out) const = 0;

private:
    uint64_t sequence_;
};

}  // namespace engine
