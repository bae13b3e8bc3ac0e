#pragma once
// Small pictograms painted in the house style: the emblems on crates and banners and the
// icons of currencies, items, power-ups and buttons. Every glyph fits a circle of radius r.

#include <string_view>

#include "tools/assetgen/Style.h"

namespace art {

/// Paints glyph `name` centred on (cx, cy); an unknown name paints a star. `tint` colours
/// the glyphs that take one (gems, drops, runes).
void Glyph(cairo_t* cr, std::string_view name, double cx, double cy, double r, Rgb tint);
/// Whether `name` is one of the glyphs.
bool IsGlyph(std::string_view name);

}  // namespace art
