#pragma once
// The backend of tests, simulations and CI: no window and no video driver. A frame is only
// recorded, and only when it is asked for; it is rasterized (with SDL's software renderer)
// when a screenshot is asked.

#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"

namespace engine {

class HeadlessBackend : public RenderBackend {
public:
    /// A virtual screen of width x height pixels (sets Screen's size).
    HeadlessBackend(int width, int height) { Screen::SetSize(width, height); }

    void PollEvents(Input&) override {}
    void Submit(DrawList frame) override { frame_ = std::move(frame); }
    const DrawList& LastFrame() const override { return frame_; }
    bool ShowsEveryFrame() const override { return false; }

private:
    DrawList frame_;
};

}  // namespace engine
