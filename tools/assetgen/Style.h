#pragma once
// The house style of the generated art: one palette and a handful of brushes every asset is
// painted with. Shapes are filled with a soft top-lit gradient of their colour, outlined in
// one warm ink and given a highlight, so characters, icons and chrome read as one set at the
// window's size.

#include <cairo.h>

#include <filesystem>
#include <string>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};
constexpr Rgb Hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
/// Towards white by k (0..1); Darker towards the ink.
Rgb Lighter(Rgb c, double k);
Rgb Darker(Rgb c, double k);
Rgb Mix(Rgb a, Rgb b, double k);

/// The palette: every colour the tables name comes from here.
namespace pal {
constexpr Rgb Ink = Hex(0x2a1f2d), Paper = Hex(0xf4e9d0), White = Hex(0xfffaf0);
constexpr Rgb Skin = Hex(0xf0c29a), SkinDark = Hex(0xb97c55), SkinGreen = Hex(0x8fbf6a), Bone = Hex(0xe8e0c8);
constexpr Rgb Steel = Hex(0xaab4c3), Iron = Hex(0x69717f), Gold = Hex(0xf2c14e), Copper = Hex(0xd08a4a);
constexpr Rgb Wood = Hex(0xa8703e), WoodDark = Hex(0x6e4526), Stone = Hex(0x9c9a93), StoneDark = Hex(0x5f5d59);
constexpr Rgb Red = Hex(0xd8453c), Crimson = Hex(0x9b2335), Orange = Hex(0xf08a32), Yellow = Hex(0xf7d35c);
constexpr Rgb Green = Hex(0x5fae4b), Moss = Hex(0x3f7a45), Teal = Hex(0x2f9e9a), Cyan = Hex(0x6fd3e8);
constexpr Rgb Blue = Hex(0x3f72c9), Navy = Hex(0x2b3f7a), Purple = Hex(0x8a4fc2), Violet = Hex(0x5b2f86);
constexpr Rgb Pink = Hex(0xe77fb0), Black = Hex(0x3a3340), Ice = Hex(0xbfe9f5), Acid = Hex(0xb6e04a);
constexpr Rgb Grass = Hex(0x6f9f4a), GrassDark = Hex(0x4b7536), Earth = Hex(0x8a6a48), Night = Hex(0x24304a);
}  // namespace pal

/// One image being painted: an ARGB surface and its context, saved as PNG.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Writes the PNG, making its folders; false (with a message on stderr) when it cannot.
    bool Save(const std::filesystem::path& path) const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    int width_, height_;
};

/// Paths.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// A regular polygon or star (inner radius ratio < 1) of `points` corners, the first up.
void Star(cairo_t* cr, double cx, double cy, double r, int points, double inner);

/// The house fill of the current path: a top-lit gradient of `base`, the ink outline of
/// `line` width (none when 0), and a highlight along the top. Clears the path.
void Toon(cairo_t* cr, Rgb base, double line);
/// A flat fill of the current path, with an optional alpha. Clears the path.
void Flat(cairo_t* cr, Rgb colour, double alpha = 1);
/// The house line: the current path stroked `outer` wide in ink (at `inkAlpha`), then `inner`
/// wide in `colour` over it. Clears the path.
void InkedStroke(cairo_t* cr, Rgb colour, double outer, double inner, double inkAlpha = 1);
/// A soft radial light of `colour` around (cx, cy).
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb colour, double alpha);
/// A glossy sphere (balls, gems, orbs).
void Orb(cairo_t* cr, double cx, double cy, double r, Rgb colour, double line);

}  // namespace art
