#pragma once
// Fonts and rasterized texts of one SDL renderer.
//
// Fonts are opened once per family and pixel size. A text is rasterized once in white (the
// draw tints it), kept while it is drawn every frame, and freed after a frame without it,
// so a label that stays on screen costs one texture copy per frame.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The font file of a family on this system.
    static const char* FontPath(FontFamily family);

    /// The text in white at `pixels` font size, wrapped at `wrapPixels` (0: only at '\n');
    /// rasterized on the first request since it was last freed; a null handle when it cannot be.
    const Texture& Get(FontFamily family, int pixels, std::string_view text, int wrapPixels, TextAlign align);
    /// Frees the texts not requested since the previous call. Call once per painted frame.
    void EndFrame();

private:
    struct Entry {
        Texture text;
        bool used = false;
    };
    TTF_Font* Font(FontFamily family, int pixels);

    SDL_Renderer* renderer_;
    std::unordered_map<int, TTF_Font*> fonts_;  // keyed by family and size; null: failed to open
    std::unordered_map<std::string, Entry> texts_;
};

}  // namespace engine
