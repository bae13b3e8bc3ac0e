#pragma once
// The drawing service: once per frame, after end-of-frame destruction, it collects every
// enabled render component on an active object, orders them, records them for each camera
// and hands the frame to the backend.
//
// Order: camera depth; then, within a camera, sorting layer, order in layer, larger z first
// (farther first) and creation order. A camera draws the objects whose layer is in its
// culling mask. After recording, the visibility pass (Visibility::Update) tells components
// whether a camera sees them.
//
// A backend that does not show every frame (headless) has the frame recorded only when it is
// asked for (LastFrame, SaveScreenshot): from the world as it is at that first call, so ask
// before changing the world after the frame. The visibility pass runs every frame all the
// same. Cameras and render components come from the world's registries, not from a search.

#include "engine/core/CurrentInstance.h"
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

class Renderer : public CurrentInstance<Renderer> {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderBackend& Backend() { return *backend_; }
    /// The frame most recently drawn; headless, recorded at the first call after Render.
    /// O(1), or Record's cost when it records.
    const DrawList& LastFrame() const;

    /// Ends one frame of the current world: records and submits it when the backend shows
    /// every frame, else leaves it to be recorded when asked for; then the visibility pass.
    /// O(r log r + cameras * r) for r render components when it records, O(r * cameras) else.
    void Render();

    /// Writes the last frame as a PNG of the screen's pixel size (rasterized in software,
    /// the same in a window and headless). Fails with the path and the reason.
    Result<void> SaveScreenshot(const std::filesystem::path& path) const;

private:
    /// The frame of the current world as the drawable cameras (in depth order) see it.
    static DrawList Record(const std::vector<Camera*>& cameras);

    std::unique_ptr<RenderBackend> backend_;
    mutable bool framePending_ = false;  // Render ran, and its frame is not recorded yet
};

}  // namespace engine
