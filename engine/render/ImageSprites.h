#pragma once
// Sprites made at run time from decoded images (pictures the game downloads), drawn by key
// like packaged sprites: a renderer shows one with SetSprite(kCollection, name). The run owns
// the table; whoever adds an image removes it when no view needs it any more, and a canvas
// then drops its texture at the next draw of that key.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

namespace ImageSprites {

/// The collection every run-time sprite is in; no packaged sprite folder has this name.
inline constexpr std::string_view kCollection = "RuntimeImages";

/// Whether a sprite key ("collection/name") is in kCollection.
bool IsKey(std::string_view key);
/// Shows `image` as sprite `name` of kCollection, replacing an earlier image of that name.
void Add(const std::string& name, std::shared_ptr<const Image> image);
void Remove(const std::string& name);
/// The image drawn for a sprite key ("collection/name"), or null when the key is not one.
std::shared_ptr<const Image> Find(std::string_view key);

}  // namespace ImageSprites

}  // namespace engine
