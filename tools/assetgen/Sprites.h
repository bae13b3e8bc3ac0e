#pragma once
// The single-picture sprites: board, HUD and menu chrome, icons of currencies, items,
// power-ups and effects, balls and scenery. A sprite is named by its collection and name;
// what it looks like follows from rules on its name (a button, a bar, an icon of a coin...),
// so the tables stay lists of names.

#include <filesystem>
#include <functional>
#include <string>

#include "tools/assetgen/Style.h"

namespace art {

using SpriteSink = std::function<void(const Canvas&, const std::string& collection, const std::string& name)>;

/// Paints every sprite of the tables and of the documents' names (power-up icons, item
/// skins) and hands each to `sink`. Throws when a document cannot be read.
void PaintSprites(const std::filesystem::path& documents, const SpriteSink& sink);

/// A `w` x `h` canvas painted by `paint` (context, width, height) and handed to `sink` as
/// `collection`/`name`: the art files that draw each picture from its own shapes.
void Emit(const SpriteSink& sink, const char* collection, const char* name, int w, int h,
          const std::function<void(cairo_t*, double, double)>& paint);

}  // namespace art
