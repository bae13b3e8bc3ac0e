#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kDejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNotoCjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kLogContext = "TextCache";
constexpr int kMaxFontPixels = 1000;  // beyond any screen; keeps the font key in range

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // TTF_Init counts its callers, so every cache can pair it with one TTF_Quit.
    if (TTF_Init() != 0) Log::Error(std::string("Failed to start SDL_ttf: ") + TTF_GetError(), kLogContext);
}

TextCache::~TextCache() {
    for (auto& [key, entry] : texts_)
        if (entry.text.handle) SDL_DestroyTexture(entry.text.handle);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

const char* TextCache::FontPath(FontFamily family) {
    return family == FontFamily::NotoSansCJK ? kNotoCjkPath : kDejaVuPath;
}

TTF_Font* TextCache::Font(FontFamily family, int pixels) {
    pixels = std::clamp(pixels, 1, kMaxFontPixels);
    int key = int(family) * (kMaxFontPixels + 1) + pixels;
    auto [it, inserted] = fonts_.try_emplace(key, nullptr);
    if (!inserted) return it->second;
    it->second = TTF_OpenFont(FontPath(family), pixels);
    if (!it->second)
        Log::Error(std::string("Failed to open font ") + FontPath(family) + ": " + TTF_GetError(), kLogContext);
    return it->second;
}

const Texture& TextCache::Get(FontFamily family, int pixels, std::string_view text, int wrapPixels,
                                  TextAlign align) {
    std::string key = std::to_string(int(family)) + '|' + std::to_string(pixels) + '|' + std::to_string(wrapPixels) +
                      '|' + std::to_string(int(align)) + '|';
    key.append(text);
    auto [it, inserted] = texts_.try_emplace(std::move(key));
    Entry& entry = it->second;
    entry.used = true;
    if (!inserted) return entry.text;

    TTF_Font* font = Font(family, pixels);
    if (!font) return entry.text;
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    std::string utf8(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                          Uint32(std::max(wrapPixels, 0)));
    if (!surface) {
        Log::Warning("Failed to rasterize text '" + utf8 + "': " + TTF_GetError(), kLogContext);
        return entry.text;
    }
    entry.text.handle = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.text.width = surface->w;
    entry.text.height = surface->h;
    SDL_FreeSurface(surface);
    return entry.text;
}

void TextCache::EndFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        if (it->second.text.handle) SDL_DestroyTexture(it->second.text.handle);
        it = texts_.erase(it);
    }
}

}  // namespace engine
