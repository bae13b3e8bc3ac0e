#pragma once
// Where frames go: a real window, or nowhere but memory (headless). The renderer and the
// game never know which one runs.

#include "engine/render/DrawList.h"

namespace engine {

class Input;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// Hands the platform's pending events to `input`; call right after Input::BeginFrame.
    virtual void PollEvents(Input& input) = 0;
    /// Draws (and in a window shows) one frame, and keeps it as the last frame.
    virtual void Submit(DrawList frame) = 0;
    /// The last submitted frame (empty before the first).
    virtual const DrawList& LastFrame() const = 0;
    /// True when every frame is to be submitted (a window shows each); false when a frame is
    /// recorded only once someone asks for it (headless: a screenshot, a test).
    virtual bool ShowsEveryFrame() const = 0;
};

}  // namespace engine
