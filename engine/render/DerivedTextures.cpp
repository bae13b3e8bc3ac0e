/*
 * Builds textures from sprite pixels in main memory and caches them under a text key naming the
 * operation, the sprite and its parameters. A request builds its key and looks it up; on a miss it
 * loads the sprite as RGBA bytes, edits them in place and uploads the result. A lookup marks its
 * entry as used, and EndFrame drops the entries without that mark, so it belongs after the frame's
 * drawing.
 */
#include "engine/render/DerivedTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {
constexpr const char* kLogContext = "DerivedTextures";

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The sprite's pixels as RGBA bytes, or null (logged) when it does not load.
Surface LoadRgba(const std::string& key) {
    auto path = SpriteLibrary::PathOf(key);
    if (!path) return nullptr;
    std::string unloaded;
    const ImageLibrary* images = ImageLibrary::Get(unloaded);
    Surface loaded(images ? images->Load(path->c_str()) : nullptr);
    if (!loaded) {
        Log::Warning("Failed to load " + path->string() + ": " + (images ? SDL_GetError() : unloaded), kLogContext);
        return nullptr;
    }
    // RGBA32 means bytes in the order red, green, blue, alpha on either endianness, which the p[0]
    // to p[3] indexing below relies on.
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Rows are stepped by pitch, not by width times 4, since SDL may pad them.
Uint8* PixelAt(SDL_Surface* s, int x, int y) { return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4; }
}  // namespace

// Has to run while the renderer still exists: SDL destroys a renderer's textures along with it,
// which would leave these handles dangling.
DerivedTextures::~DerivedTextures() {
    for (auto& [key, entry] : entries_)
        if (entry.texture.handle) SDL_DestroyTexture(entry.texture.handle);
}

DerivedTextures::Entry* DerivedTextures::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.used = true;
    return &it->second;
}

// A null surface still creates an entry, with a null handle, so a sprite that failed to load is
// not read and logged again while frames keep asking for it. The returned reference survives later
// insertions, as unordered_map keeps its elements in place, but ends when EndFrame erases the
// entry.
const Texture& DerivedTextures::Store(const std::string& key, SDL_Surface* surface) {
    Entry& entry = entries_[key];
    if (surface) {
        entry.texture.handle = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.texture.width = surface->w;
        entry.texture.height = surface->h;
    }
    return entry.texture;
}

// Returns the shared key_, so the result holds only until the next call; callers finish with it
// before building another key. The newline keeps neighbouring parts from running together, as "ab"
// with "c" and "a" with "bc" would.
const std::string& DerivedTextures::KeyOf(std::initializer_list<std::string_view> parts) {
    key_.clear();
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        if (part != parts.begin()) key_ += '\n';
        key_ += *part;
    }
    return key_;
}

const Texture& DerivedTextures::Masked(const std::string& sprite, const DrawMask& mask) {
    // to_string writes six decimals, so placings that differ by less than that can share one
    // texture.
    const std::string placing =
        std::to_string(mask.offset.x) + "," + std::to_string(mask.offset.y) + "," + std::to_string(mask.scale);
    const std::string& key = KeyOf({"mask", sprite, mask.texture, placing});
    if (Entry* entry = Find(key)) return entry->texture;
    Surface image = LoadRgba(sprite), cut = LoadRgba(mask.texture);
    if (!image || !cut) return Store(key, nullptr);
    const int w = image->w, h = image->h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Texture rows run from the top; uv counts from the lower-left corner.
            float u = (float(x) + 0.5f) / float(w) * mask.scale + mask.offset.x;
            // Sampled at texel centres: in a 4 row image at scale 1 and offset 0, row 0 gives v =
            // 0.875, and 1 - v = 0.125 leads back to the top of the mask.
            float v = (1 - (float(y) + 0.5f) / float(h)) * mask.scale + mask.offset.y;
            Uint8* p = PixelAt(image.get(), x, y);
            // Outside the mask's unit square the sprite is cut away entirely; the mask neither
            // repeats nor stretches its edge.
            if (u < 0 || u >= 1 || v < 0 || v >= 1) {
                p[3] = 0;
                continue;
            }
            int mx = int(u * float(cut->w)), my = int((1 - v) * float(cut->h));
            mx = std::min(mx, cut->w - 1);  // float rounding at the far edge
            my = std::min(my, cut->h - 1);
            // The alphas multiply as fractions of 255: 200 under a mask of 128 gives 100.
            p[3] = Uint8(std::lround(float(p[3]) * float(PixelAt(cut.get(), mx, my)[3]) / 255.0f));
        }
    return Store(key, image.get());
}

template <class Recolour>
const Texture& DerivedTextures::Recoloured(const std::string& key, const std::string& sprite, Recolour recolour) {
    if (Entry* entry = Find(key)) return entry->texture;
    Surface image = LoadRgba(sprite);
    if (!image) return Store(key, nullptr);
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) recolour(PixelAt(image.get(), x, y));
    return Store(key, image.get());
}

const Texture& DerivedTextures::Silhouette(const std::string& sprite) {
    return Recoloured(KeyOf({"silhouette", sprite}), sprite, [](Uint8* p) { p[0] = p[1] = p[2] = 255; });
}

const Texture& DerivedTextures::Greyscale(const std::string& sprite) {
    return Recoloured(KeyOf({"greyscale", sprite}), sprite, [](Uint8* p) {
        const float luminance = 0.299f * float(p[0]) + 0.587f * float(p[1]) + 0.114f * float(p[2]);
        p[0] = p[1] = p[2] = Uint8(std::lround(std::min(luminance, 255.0f)));
    });
}

const Texture& DerivedTextures::BitFrame(const std::string& sprite, DrawBitFrame frame) {
    // Clamped before the key is made, so out-of-range frames share the nearest valid one's
    // texture. Channel 2, bit 3 becomes "19", unique because bit stays below 8.
    const int channel = std::clamp(frame.channel, 0, 3), bit = std::clamp(frame.bit, 0, 7);
    const std::string frameName = std::to_string(channel * 8 + bit);  // short: no allocation
    return Recoloured(KeyOf({"bits", sprite, frameName}), sprite, [channel, bit](Uint8* p) {
        const bool set = (p[channel] >> bit) & 1;
        p[0] = p[1] = p[2] = 255;
        p[3] = set ? 255 : 0;
    });
}

const Texture& DerivedTextures::CutOut(const std::string& sprite, int cutoff) {
    const int threshold = std::clamp(cutoff, 0, 255);
    const std::string level = std::to_string(threshold);
    return Recoloured(KeyOf({"cutout", sprite, level}), sprite, [threshold](Uint8* p) {
        // The comparison includes the threshold: at 0 just the fully transparent texels are
        // cleared, at 255 the whole sprite is.
        if (p[3] <= threshold) p[0] = p[1] = p[2] = p[3] = 0;
    });
}

// A new entry starts out used, so one made in this frame survives this call and goes at the end of
// the first later frame that does not ask for it. Textures handed out earlier must not be held
// across this call.
void DerivedTextures::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        if (it->second.texture.handle) SDL_DestroyTexture(it->second.texture.handle);
        it = entries_.erase(it);
    }
}

}  // namespace engine
