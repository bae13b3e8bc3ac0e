#pragma once
// Scenery: one backdrop per palette of the stages (sky, ground, an accent and a feature such
// as hills, trees, pillars, graves, ice or lava), and the bar over the board in its colours.

#include <string>
#include <vector>

#include "tools/assetgen/Style.h"

namespace art {

/// The palettes' names, as the stages name them.
std::vector<std::string> SceneryNames();
/// The backdrop of the palette whose name `name` contains (the default grassland for none);
/// `seed` places its props.
void PaintBackdrop(cairo_t* cr, double w, double h, const std::string& name, unsigned seed);
/// The bar over the board in the palette's colours.
void PaintTopBar(cairo_t* cr, double w, double h, const std::string& name);

}  // namespace art
