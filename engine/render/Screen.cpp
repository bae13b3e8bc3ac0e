#include "engine/render/Screen.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <optional>

#include "engine/core/RunState.h"

namespace engine {

namespace {
constexpr float kDesktopDpi = 160;

struct ScreenState {
    int width = 540;
    int height = 960;
    std::optional<Rect> safeArea;
};
// The screen of the engine's run: a test's size or safe area never reaches the next engine.
ScreenState& State() { return RunState::CurrentOrProcess().Get<ScreenState>(); }
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
PixelSize Screen::Size() {
    const ScreenState& s = State();
    return {s.width, s.height};
}
float Screen::Dpi() { return kDesktopDpi; }

Rect Screen::SafeArea() {
    const auto& s = State();
    return s.safeArea.value_or(Rect{0, 0, float(s.width), float(s.height)});
}

void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

void Screen::SetSafeArea(Rect area) { State().safeArea = area; }
void Screen::ResetSafeArea() { State().safeArea.reset(); }

PixelRect LetterboxViewport(int outerWidth, int outerHeight, int aspectWidth, int aspectHeight) {
    assert(aspectWidth > 0 && aspectHeight > 0 && "letterbox aspect must be positive");
    outerWidth = std::max(outerWidth, 0);
    outerHeight = std::max(outerHeight, 0);
    // Integer maths so that the bars split the same way on every machine.
    int64_t widthForHeight = int64_t(outerHeight) * aspectWidth / aspectHeight;
    if (widthForHeight <= outerWidth) {
        int w = int(widthForHeight);
        return {(outerWidth - w) / 2, 0, w, outerHeight};
    }
    int h = int(int64_t(outerWidth) * aspectHeight / aspectWidth);
    return {0, (outerHeight - h) / 2, outerWidth, h};
}

}  // namespace engine
