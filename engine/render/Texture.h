#pragma once
// A texture of one SDL renderer with its size in pixels, as the canvas caches hand it out.

struct SDL_Texture;

namespace engine {

struct Texture {
    SDL_Texture* handle = nullptr;  ///< null when the source could not be loaded or drawn
    int width = 0, height = 0;
    /// Every texel is fully opaque: drawn untinted in alpha and unturned, it can be copied
    /// rather than blended, the same pixels for far less work in software.
    bool opaque = false;
};

}  // namespace engine
