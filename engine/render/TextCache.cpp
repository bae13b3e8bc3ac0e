/*
 * Keeps one white texture for each combination of font, size, alignment and text. Get makes it on
 * first request and marks it used; EndFrame clears the marks and frees what was not marked, so a
 * reference from Get holds only until an EndFrame drops its entry.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {
constexpr const char* kLogContext = "TextCache";

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}
}  // namespace

// Has to run while the renderer is alive, since SDL frees a renderer's textures along with it.
TextCache::~TextCache() {
    for (auto& [key, entry] : texts_)
        if (entry.text.handle) SDL_DestroyTexture(entry.text.handle);
}

const Texture& TextCache::Get(FontFamily family, int pixels, std::string_view text, TextAlign align) {
    // The text comes last, so a '|' inside it cannot be mistaken for a separator.
    std::string key = std::to_string(int(family)) + '|' + std::to_string(pixels) + '|' + std::to_string(int(align)) + '|';
    key.append(text);
    auto [it, inserted] = texts_.try_emplace(std::move(key));
    Entry& entry = it->second;
    entry.used = true;
    // This covers failures too: a null handle is returned without another try while the text is
    // requested every frame.
    if (!inserted) return entry.text;

    TTF_Font* font = SharedFont(family, pixels);
    if (!font) return entry.text;
    // The alignment is state of the shared font, so it is set before each rasterizing.
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    std::string utf8(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}, 0);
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
