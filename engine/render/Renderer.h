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
// before changing the world after the frame. There the visibility pass runs only while
// something watches it (WatchVisibility: a listener for the visibility events, a developer's
// player of the menus): nothing else reads it, and it is the larger part of a headless frame.
// Cameras and render components come from the world's registries, not from a search.

#include "engine/core/CurrentInstance.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

class Renderer : public CurrentInstance<Renderer> {
public:
    /// Keeps the visibility pass running headless while it lives; movable, and harmless after
    /// its renderer is gone.
    class VisibilityWatch {
    public:
        VisibilityWatch() = default;
        explicit VisibilityWatch(std::shared_ptr<int> watchers) : watchers_(std::move(watchers)) { ++*watchers_; }
        VisibilityWatch(VisibilityWatch&&) = default;
        VisibilityWatch& operator=(VisibilityWatch&& other) {
            if (this != &other) {
                Release();
                watchers_ = std::move(other.watchers_);
            }
            return *this;
        }
        ~VisibilityWatch() { Release(); }

    private:
        void Release() {
            if (watchers_) --*std::exchange(watchers_, nullptr);
        }
        std::shared_ptr<int> watchers_;
    };

    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderBackend& Backend() { return *backend_; }
    /// The frame most recently drawn; headless, recorded at the first call after Render.
    /// O(1), or Record's cost when it records.
    const DrawList& LastFrame() const;

    /// Ends one frame of the current world: records and submits it when the backend shows
    /// every frame, else leaves it to be recorded when asked for; then the visibility pass
    /// (headless, while watched).
    /// O(r log r + cameras * r) for r render components when it records, O(r * cameras) else.
    void Render();

    /// Writes the last frame as a PNG of the screen's pixel size (rasterized in software,
    /// the same in a window and headless). Fails with the path and the reason.
    Result<void> SaveScreenshot(const std::filesystem::path& path) const;
    /// The last frame as a JPEG of `quality` (1 to 100) in memory, rasterized as SaveScreenshot
    /// does; the caller writes it (atomically, where it must). Fails with the reason.
    Result<std::vector<uint8_t>> ScreenshotJpeg(int quality) const;

    /// What is to run just before a frame is recorded (the masks' clips, which only the
    /// recording reads): every frame in a window, headless only for a frame asked for.
    void SetBeforeRecord(std::function<void()> prepare) { beforeRecord_ = std::move(prepare); }

    /// Asks for the visibility pass headless too, from the next frame on. O(1).
    [[nodiscard]] VisibilityWatch WatchVisibility() { return VisibilityWatch(visibilityWatchers_); }

private:
    /// The frame of the current world as the drawable cameras (in depth order) see it.
    DrawList Record(const std::vector<Camera*>& cameras) const;
    /// Runs the hook of SetBeforeRecord, then records (the cameras found after it).
    DrawList Prepared() const;

    std::unique_ptr<RenderBackend> backend_;
    mutable bool framePending_ = false;  // Render ran, and its frame is not recorded yet
    // Records of the last frame: texts and lines draw several a component, so the next frame's
    // list is reserved for as many as the last one had rather than grown as it fills.
    mutable size_t lastRecords_ = 0;
    std::shared_ptr<int> visibilityWatchers_ = std::make_shared<int>(0);  // watches alive
    std::function<void()> beforeRecord_;
};

}  // namespace engine
