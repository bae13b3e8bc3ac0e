#pragma once
// The desktop backend: a resizable SDL window showing the game letterboxed to its aspect.
//
// The game's screen is the letterboxed viewport, in real pixels (so text stays sharp); the
// bars are black. Mouse positions are mapped into that viewport, y up.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlCanvas;

class SdlWindowBackend : public RenderBackend {
public:
    /// Starts SDL video and events and opens a window of width x height (also the game's
    /// aspect) with an accelerated vsync renderer where a GPU can draw, else a software one,
    /// paced to 60 frames a second. Fails with SDL's
    /// reason when there is no display (SDL's in-memory drivers count as none) or no renderer.
    static Result<std::unique_ptr<SdlWindowBackend>> Open(const std::string& title, int width, int height);
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    void PollEvents(Input& input) override;
    void Submit(DrawList frame) override;
    const DrawList& LastFrame() const override { return frame_; }
    bool ShowsEveryFrame() const override { return true; }

    /// Where the game is drawn inside the window, in the renderer's pixels.
    PixelRect Viewport() const { return viewport_; }

private:
    SdlWindowBackend(SDL_Window* window, SDL_Renderer* renderer, int aspectWidth, int aspectHeight);
    void UpdateViewport();
    Vec2 ToScreen(int windowX, int windowY) const;
    /// Sleeps until a frame's time has passed since the last present.
    void WaitForFrameTime();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlCanvas> canvas_;
    int aspectWidth_, aspectHeight_;
    PixelRect viewport_;
    bool textInputOn_ = false;
    bool vsync_ = false;
    uint64_t lastPresent_ = 0;  ///< SDL's performance counter at the last present; 0 before the first
    DrawList frame_;
};

}  // namespace engine
