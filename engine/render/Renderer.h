#pragma once
// The drawing service: once per frame, after end-of-frame destruction, it collects every
// enabled render component on an active object, orders them, records them for each camera
// and hands the frame to the backend.
//
// Order: camera depth; then, within a camera, sorting layer, order in layer, larger z first
// (farther first) and creation order. A camera draws the objects whose layer is in its
// culling mask. After recording, the visibility pass (Visibility::Update) tells components
// whether a camera sees them.

#include "engine/core/CurrentInstance.h"
#include <filesystem>
#include <memory>

#include "engine/core/Result.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Renderer : public CurrentInstance<Renderer> {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderBackend& Backend() { return *backend_; }
    /// The frame most recently drawn.
    const DrawList& LastFrame() const { return backend_->LastFrame(); }

    /// Records and submits one frame of the current world. O(r log r + cameras * r) for
    /// r render components.
    void Render();

    /// Writes the last frame as a PNG of the screen's pixel size (rasterized in software,
    /// the same in a window and headless). Fails with the path and the reason.
    Result<void> SaveScreenshot(const std::filesystem::path& path) const;

private:
    std::unique_ptr<RenderBackend> backend_;
};

}  // namespace engine
