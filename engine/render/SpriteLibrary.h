#pragma once
// Sprites by collection and name: the PNG data/Sprites/<collection>/<name>.png under the
// resource root (Resources::Root(), which tests point at their own folder).
//
// Whether a sprite exists is answered for the whole process and cached, because frames are
// recorded without any texture (headless). Textures belong to one SDL renderer, so each
// backend's canvas owns a library that loads them lazily and keeps them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace engine {

class SpriteLibrary {
public:
    explicit SpriteLibrary(SDL_Renderer* renderer);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    /// "collection/name", the key sprites are recorded and cached by.
    static std::string Key(std::string_view collection, std::string_view name);
    /// The PNG a key names, or nothing when the key would leave the resource folder.
    static std::optional<std::filesystem::path> PathOf(std::string_view key);
    /// True when the sprite's PNG exists. The first miss of a key logs one warning (with
    /// `context`, the asking object); later calls are a hash lookup until the root changes.
    static bool Exists(const std::string& key, std::string_view context = {});
    /// The fill of a missing sprite's placeholder: fixed per key, so it is recognisable.
    static Color PlaceholderColor(std::string_view key);

    /// The sprite's texture, loaded on first use; its handle is null when loading failed
    /// (logged once).
    const Texture& Get(const std::string& key);

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Texture> textures_;
};

}  // namespace engine
