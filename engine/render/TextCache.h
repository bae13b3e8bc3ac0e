#pragma once
// Fonts and rasterized texts of one SDL renderer.
//
// Fonts are shared with the layout (SharedFont). A text is rasterized once in white (the
// draw tints it), kept while it is drawn every frame, and freed after a frame without it,
// so a label that stays on screen costs one texture copy per frame.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace engine {

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The text in white at `pixels` font size, broken only at '\n' (layout wraps before this);
    /// rasterized on the first request since it was last freed; a null handle when it cannot be.
    const Texture& Get(FontFamily family, int pixels, std::string_view text, TextAlign align);
    /// Frees the texts not requested since the previous call. Call once per painted frame.
    void EndFrame();

private:
    struct Entry {
        Texture text;
        bool used = false;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> texts_;
};

}  // namespace engine
