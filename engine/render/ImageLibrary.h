#pragma once
// SDL_image's calls, loaded when the first image is read or written. A headless start to the
// menu reads no image, and SDL_image brings the PNG, JPEG, TIFF and WebP decoders with the
// libraries they need (some fifteen), which would otherwise load and relocate before main.

#include <SDL_image.h>

#include <string>

namespace engine {

struct ImageLibrary {
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_LoadTyped_RW) LoadTyped_RW = nullptr;
    decltype(&IMG_LoadTexture) LoadTexture = nullptr;
    decltype(&IMG_SavePNG_RW) SavePNG_RW = nullptr;
    decltype(&IMG_SaveJPG_RW) SaveJPG_RW = nullptr;

    /// SDL_image, loaded by the first call of the process; null when it cannot be, and then
    /// `error` says why, on every call. O(1) after the first. Thread-safe.
    static const ImageLibrary* Get(std::string& error);
};

}  // namespace engine
