#pragma once
// A texture of one SDL renderer with its size in pixels, as the canvas caches hand it out.

struct SDL_Texture;

namespace engine {

struct Texture {
    SDL_Texture* handle = nullptr;  ///< null when the source could not be loaded or drawn
    int width = 0, height = 0;
};

}  // namespace engine
