#pragma once
// Sprites by collection and name: the PNG data/Sprites/<collection>/<name>.png under the
// resource root (Resources::Root(), which tests point at their own folder).
//
// Whether a sprite exists is answered for the whole process and cached, because frames are
// recorded without any texture (headless). Textures belong to one SDL renderer, so each
// backend's canvas owns a library that loads them lazily and keeps them.
//
// A sprite also has a 32-bit id within its collection, the hash of its name, so the same
// name has the same id in every run and on every machine.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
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
    /// True when the sprite's PNG exists; a question only, a miss is not logged (a key that
    /// would leave the sprite folder is, once). Later calls are a hash lookup until the root
    /// changes.
    static bool Exists(const std::string& key, std::string_view context = {});
    /// Logs "Missing sprite '<key>' (<path>): drawn as a placeholder" with `context` (the
    /// drawing object), the first time a key is drawn as a placeholder.
    static void LogPlaceholder(const std::string& key, std::string_view context = {});
    /// The fill of a missing sprite's placeholder: fixed per key, so it is recognisable.
    static Color PlaceholderColor(std::string_view key);

    /// The id of sprite `name` in `collection` (FNV-1a of the name). Remembers the name, so
    /// SpriteName can answer the id; a second name with the same id in one collection is
    /// logged as an error and the first keeps the id. O(name length).
    static uint32_t SpriteId(std::string_view collection, std::string_view name);
    /// The sprite of `collection` with that id: a name given to SpriteId, else a PNG in the
    /// collection's folder; nothing when none has it. O(1), O(files) on a miss.
    static std::optional<std::string> SpriteName(std::string_view collection, uint32_t id);

    /// The sprite's texture, loaded on first use; its handle is null when loading failed
    /// (logged once). A run-time image's sprite (ImageSprites) is made from the image and
    /// follows it: a null handle once the image is removed.
    const Texture& Get(const std::string& key);

private:
    // A texture of a run-time image (ImageSprites), remade when the key's image changes.
    struct RuntimeTexture {
        std::weak_ptr<const Image> source;
        Texture texture;
    };
    const Texture& FromImage(const std::string& key);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Texture> textures_;
    std::unordered_map<std::string, RuntimeTexture> fromImages_;
};

}  // namespace engine
