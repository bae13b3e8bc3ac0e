/*
 * Turns encoded picture bytes into tightly packed RGBA rows. SDL_image decodes them from memory,
 * SDL converts the surface to one pixel format, and the rows are then copied out. A step that
 * fails ends the decode with its reason in the Result.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <cstring>
#include <string>

#include "engine/render/ImageLibrary.h"

namespace engine {

Result<Image> DecodeImage(ByteView encoded) {
    if (encoded.empty()) return Result<Image>::Fail("Failed to decode image: no bytes");
    std::string unloaded;
    const ImageLibrary* images = ImageLibrary::Get(unloaded);
    if (!images) return Result<Image>::Fail("Failed to decode image: " + unloaded);
    SDL_RWops* source = SDL_RWFromConstMem(encoded.data(), int(encoded.size()));
    // The 1 hands the stream over: SDL_image closes it even when decoding fails, so the TGA try
    // needs a new one.
    SDL_Surface* decoded = source ? images->Load_RW(source, 1) : nullptr;
    if (!decoded) {
        // TGA has no signature to be told by, so it is tried by name last.
        source = SDL_RWFromConstMem(encoded.data(), int(encoded.size()));
        decoded = source ? images->LoadTyped_RW(source, 1, "TGA") : nullptr;
    }
    if (!decoded) return Result<Image>::Fail(std::string("Failed to decode image: ") + SDL_GetError());
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!pixels) return Result<Image>::Fail(std::string("Failed to decode image: ") + SDL_GetError());
    Image image;
    image.width = pixels->w;
    image.height = pixels->h;
    image.rgba.resize(size_t(pixels->w) * size_t(pixels->h) * 4);
    SDL_LockSurface(pixels);
    // Rows are copied one by one because a surface's pitch may be longer than its pixels: a row 3
    // pixels wide gives 12 bytes here, whatever padding follows it.
    for (int row = 0; row < pixels->h; ++row)
        std::memcpy(image.rgba.data() + size_t(row) * size_t(pixels->w) * 4,
                    static_cast<const uint8_t*>(pixels->pixels) + size_t(row) * size_t(pixels->pitch),
                    size_t(pixels->w) * 4);
    SDL_UnlockSurface(pixels);
    SDL_FreeSurface(pixels);
    return image;
}

}  // namespace engine
