#pragma once
// The game's drawable area: its size in pixels, its density and the safe area.
//
// Screen coordinates are pixels with the origin at the lower-left corner and y up, the same
// convention as touches and Rect. The backend that owns the drawable area sets the size
// (headless: the configured size; in a window: the letterboxed viewport).

#include "engine/core/Math.h"

namespace engine {

struct PixelSize {
    int width = 0, height = 0;
};

class Screen {
public:
    /// Width and height of the drawable area in pixels.
    static int Width();
    static int Height();
    /// Both at once, for code that maps many points a frame (one look-up of the run's screen).
    static PixelSize Size();
    /// Pixels per inch; the desktop has no meaningful value, so a phone-like constant.
    static float Dpi();
    /// The part of the screen free of notches and rounded corners, in pixels. The whole
    /// screen on the desktop unless an override was set.
    static Rect SafeArea();

    /// Called by the backend when the drawable area changes; sizes below 1 become 1.
    static void SetSize(int width, int height);
    /// Emulates a device's safe area (tests, notch previews) until ResetSafeArea.
    static void SetSafeArea(Rect area);
    static void ResetSafeArea();
};

/// An integer rectangle in window pixels (origin top-left, as the window system counts).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

/// The largest rectangle of aspect aspectWidth:aspectHeight centred in an outer area of
/// outerWidth x outerHeight; the rest is left as bars. Pure; O(1).
PixelRect LetterboxViewport(int outerWidth, int outerHeight, int aspectWidth, int aspectHeight);

}  // namespace engine
