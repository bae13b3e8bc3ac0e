#pragma once
// Rasterizes a recorded frame with an SDL renderer: the window's, or a software renderer on
// a surface for screenshots. Both paths draw the same records the same way.
//
// A canvas made with a layer format keeps a layer of the records that stay from frame to
// frame (StillLayer) when it is given the frame before: the same pixels for the copy of one
// texture and the records that changed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/DerivedTextures.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/StillLayer.h"
#include "engine/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlCanvas {
public:
    /// Draws with `renderer`, which must outlive the canvas (its textures die with it). With a
    /// `layerFormat` (an SDL pixel format, best the target's own), Paint with a previous frame
    /// keeps a layer of the still records in a texture of that format; 0: it never does.
    explicit SdlCanvas(SDL_Renderer* renderer, uint32_t layerFormat = 0);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    /// Draws the frame into the renderer's current viewport, which must be
    /// frame.width x frame.height pixels. O(records); the first use of a sprite or text loads it.
    void Paint(const DrawList& frame);
    /// The same pixels as Paint(frame); `previous`, the frame this canvas painted last, says
    /// which records are likely to stay. With a layer format, the records kept in the layer
    /// are copied from it rather than drawn (StillLayer). O(records) plus the pixels of the
    /// records that changed and of one plain copy of the layer.
    void Paint(const DrawList& frame, const DrawList& previous);
    /// How many records the last Paint with a previous frame copied from the layer.
    size_t KeptRecords() const { return still_.KeptCount(); }

private:
    /// Black over the whole viewport, unclipped.
    void Begin();
    void End();
    void DrawClipped(const DrawRecord& r, int height);
    void DrawOne(const DrawRecord& r, int height);
    /// Every pixel `r` can change, inside the frame; empty when it draws nothing.
    PixelBox BoundsOf(const DrawRecord& r, int width, int height);
    /// The layer's texture for a width x height frame, made or remade when needed; null when SDL refuses it.
    SDL_Texture* Layer(int width, int height);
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
    uint32_t layerFormat_;
    StillLayer still_;
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0, layerHeight_ = 0;
    std::vector<PixelBox> bounds_;  // per record of the frame being painted
    // The triangles of the line or mesh being drawn, their room kept from record to record.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

/// A canvas drawing with SDL's software renderer into a surface of its own (no video driver
/// needed): the screenshot's target, and a frame's offscreen target for measuring the drawing.
class OffscreenCanvas {
public:
    /// A width x height target; Ready is false (and Error says why) when SDL refused it.
    /// `keepsStillLayer`: Paint with a previous frame keeps a layer of the still records.
    OffscreenCanvas(int width, int height, bool keepsStillLayer = false);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool Ready() const { return canvas_ != nullptr; }
    const std::string& Error() const { return error_; }
    /// Draws `frame` over the whole target (black where nothing covers it); `frame` must be the
    /// target's size.
    /// O(records + covered pixels); nothing when not Ready.
    void Paint(const DrawList& frame);
    /// The same pixels; `previous` is the frame painted last (SdlCanvas::Paint).
    void Paint(const DrawList& frame, const DrawList& previous);
    /// SdlCanvas::KeptRecords; 0 when not Ready.
    size_t KeptRecords() const { return Ready() ? canvas_->KeptRecords() : 0; }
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
/// The same pixels encoded as a JPEG of `quality` (1 to 100), in memory, for a caller that
/// writes the file its own way. Fails with SDL's reason.
Result<std::vector<uint8_t>> EncodeFrameJpeg(const DrawList& frame, int quality);

}  // namespace engine
