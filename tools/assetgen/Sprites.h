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

}  // namespace art
