#pragma once
// Rasterizes a recorded frame with an SDL renderer: the window's, or a software renderer on
// a surface for screenshots. Both paths draw the same records the same way.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/render/DerivedTextures.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlCanvas {
public:
    /// Draws with `renderer`, which must outlive the canvas (its textures die with it).
    explicit SdlCanvas(SDL_Renderer* renderer);

    /// Draws the frame into the renderer's current viewport, which must be
    /// frame.width x frame.height pixels. O(records); the first use of a sprite or text loads it.
    void Paint(const DrawList& frame);

private:
    void DrawOne(const DrawRecord& r, int height);
    void DrawSprite(const DrawRecord& r, int height);
    /// The record's rectangle (or nine-patch) filled from `texture`, already tinted.
    void DrawSpriteTexture(const Texture& texture, const DrawRecord& r, int height);
    void DrawSliced(const Texture& texture, const DrawRecord& r, int height);
    void DrawPlaceholder(const DrawRecord& r, Color fill, int height);
    void DrawText(const DrawRecord& r, int height);
    void DrawLine(const DrawRecord& r, int height);
    void DrawMesh(const DrawRecord& r, int height);

    SDL_Renderer* renderer_;
    SpriteLibrary sprites_;
    TextCache texts_;
    DerivedTextures derived_;
};

/// A canvas drawing with SDL's software renderer into a surface of its own (no video driver
/// needed): the screenshot's target, and a frame's offscreen target for measuring the drawing.
class OffscreenCanvas {
public:
    /// A width x height target; Ready is false (and Error says why) when SDL refused it.
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool Ready() const { return canvas_ != nullptr; }
    const std::string& Error() const { return error_; }
    /// Draws `frame` over the whole target (black where nothing covers it); `frame` must be the
    /// target's size.
    /// O(records + covered pixels); nothing when not Ready.
    void Paint(const DrawList& frame);
    /// The pixels, ARGB8888; null when not Ready.
    SDL_Surface* Surface() const { return Ready() ? surface_ : nullptr; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    std::string error_;
};

/// Rasterizes `frame` with SDL's software renderer (no video driver needed) and writes it
/// as a PNG of frame.width x frame.height. Fails with the path and SDL's reason.
Result<void> SaveFramePng(const DrawList& frame, const std::filesystem::path& path);

}  // namespace engine
