/*
 * Tells whether a sprite key names an image and turns keys into SDL textures. Its static functions
 * need no renderer: a collection and name become a key, the key a PNG path below the resource
 * root, and the answer is cached with the engine's run. Get uses the same path to load pixels
 * through ImageLibrary and keeps the texture in the instance. Keys of run-time images leave this
 * route at the start of both Exists and Get and are answered by ImageSprites. Ids are hashes of
 * names, turned back into names by a table shared by the whole process.
 */
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteReports.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/ImageSprites.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSpriteFolder = "Sprites";
constexpr const char* kLogContext = "SpriteLibrary";

// A change of root empties byKey but leaves warned alone, so a key missing under two roots is
// still logged once in a run.
struct ExistenceCache {
    fs::path root;                               // the resource root the answers are for
    std::unordered_map<std::string, bool> byKey;
    std::unordered_set<std::string> warned;      // keys whose absence was logged
};
// The engine's run's own, so that each run warns of a missing sprite once.
ExistenceCache& Cache() { return RunState::CurrentOrProcess().Get<ExistenceCache>(); }

// The cache, emptied first when the resource root changed since its answers.
ExistenceCache& CurrentCache() {
    ExistenceCache& cache = Cache();
    // Comparing the native strings avoids the element-by-element comparison of fs::path. Two
    // spellings of one folder count as different roots, which costs only a refill.
    if (cache.root.native() != Resources::Root().native()) {  // tests and tools point the root elsewhere
        cache.root = Resources::Root();
        cache.byKey.clear();
    }
    return cache;
}

// The key alone decides, not the message: after a refusal, a missing-file warning or
// NoteSpriteReported, later warnings for that key stay silent.
void WarnOnce(const std::string& key, const std::string& message, std::string_view context) {
    if (!Cache().warned.insert(key).second) return;
    Log::Warning(message, context.empty() ? std::string_view(kLogContext) : context);
}

// FNV-1a: stable across runs and platforms, unlike std::hash.
uint32_t Fnv1a(std::string_view text) {
    uint32_t hash = 2166136261u;
    // The bytes are read as unsigned char because a signed one above 0x7F would be sign-extended
    // and change the hash. The product wraps modulo 2^32.
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// Names given to SpriteId, by collection and id.
std::unordered_map<std::string, std::unordered_map<uint32_t, std::string>>& NamesById() {
    static std::unordered_map<std::string, std::unordered_map<uint32_t, std::string>> names;
    return names;
}

// Whether every pixel of `surface` is fully opaque (a format without alpha is).
bool Opaque(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->Amask == 0) return true;
    // One 32-bit layout puts alpha in the top byte of each pixel, whatever the source format. A
    // failed conversion or lock answers false.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    const bool locked = SDL_LockSurface(argb) == 0;
    bool opaque = locked;
    for (int y = 0; opaque && y < argb->h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found on a byte pointer
        // before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    if (locked) SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return opaque;
}

// Takes a hue in degrees, not negative. Hue 120 with saturation 0.55 and value 0.85 gives c =
// 0.4675, h = 2, x = 0 and m = 0.3825, so the colour is (0.3825, 0.85, 0.3825).
Color FromHsv(float hue, float saturation, float value) {
    float c = value * saturation;
    float h = std::fmod(hue / 60.0f, 6.0f);
    float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
    float m = value - c;
    float r = 0, g = 0, b = 0;
    if (h < 1) r = c, g = x;
    else if (h < 2) r = x, g = c;
    else if (h < 3) g = c, b = x;
    else if (h < 4) g = x, b = c;
    else if (h < 5) r = x, b = c;
    else r = c, b = x;
    return {r + m, g + m, b + m, 1};
}
}  // namespace

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer) : renderer_(renderer) {}

// Must run while the renderer lives: SDL_DestroyRenderer frees its textures too, which would leave
// these handles dangling.
SpriteLibrary::~SpriteLibrary() {
    for (auto& [key, sprite] : textures_)
        if (sprite.handle) SDL_DestroyTexture(sprite.handle);
    for (auto& [key, made] : fromImages_)
        if (made.texture.handle) SDL_DestroyTexture(made.texture.handle);
}

std::string SpriteLibrary::Key(std::string_view collection, std::string_view name) {
    std::string key;
    key.reserve(collection.size() + 1 + name.size());
    key.append(collection).append("/").append(name);
    return key;
}

std::optional<fs::path> SpriteLibrary::PathOf(std::string_view key) {
    std::string relative = std::string(kSpriteFolder) + "/" + std::string(key) + ".png";
    // The check is made on the text below the root, before the join. A key "ui/button" is checked
    // as "Sprites/ui/button.png".
    if (!Resources::IsSafePath(relative)) return std::nullopt;
    return Resources::Root() / relative;
}

bool SpriteLibrary::Exists(const std::string& key, std::string_view context) {
    // Run-time images can be removed, so their answer is looked up afresh and not cached.
    if (ImageSprites::IsKey(key)) return ImageSprites::Find(key) != nullptr;
    ExistenceCache& cache = CurrentCache();
    // One lookup both finds and reserves the entry. The false stored here stays as the answer for
    // a refused key.
    auto [it, inserted] = cache.byKey.try_emplace(key, false);
    if (!inserted) return it->second;

    auto path = PathOf(key);
    if (!path) {
        WarnOnce(key, "Refused sprite '" + key + "': the name leaves the sprite folder", context);
        return false;
    }
    std::error_code ec;
    // With an error code, a file that cannot be examined counts as missing instead of throwing.
    // The answer holds until the root changes, even if the file appears later.
    it->second = fs::is_regular_file(*path, ec);
    return it->second;
}

void SpriteLibrary::LogPlaceholder(const std::string& key, std::string_view context) {
    const std::optional<fs::path> path = PathOf(key);
    if (!path) return;  // refused, and said so, by Exists
    WarnOnce(key, "Missing sprite '" + key + "' (" + path->string() + "): drawn as a placeholder", context);
}

// Marks a key as already reported in this run, so WarnOnce stays silent about it.
void NoteSpriteReported(const std::string& key) { Cache().warned.insert(key); }

Color SpriteLibrary::PlaceholderColor(std::string_view key) {
    // The hash picks a whole degree of hue, 725 giving 5 for example, while the fixed saturation
    // and value keep placeholders equally bright.
    return FromHsv(float(Fnv1a(key) % 360), 0.55f, 0.85f);
}

uint32_t SpriteLibrary::SpriteId(std::string_view collection, std::string_view name) {
    uint32_t id = Fnv1a(name);
    // try_emplace leaves an existing entry untouched, so giving the same name again changes
    // nothing and a colliding name cannot replace the first.
    auto [it, added] = NamesById()[std::string(collection)].try_emplace(id, name);
    if (!added && it->second != name)
        Log::Error("Sprites '" + it->second + "' and '" + std::string(name) + "' of collection '" +
                       std::string(collection) + "' have the same id " + std::to_string(id) + "; '" + it->second +
                       "' keeps it",
                   kLogContext);
    return id;
}

std::optional<std::string> SpriteLibrary::SpriteName(std::string_view collection, uint32_t id) {
    auto& names = NamesById();
    if (auto c = names.find(std::string(collection)); c != names.end())
        if (auto n = c->second.find(id); n != c->second.end()) return n->second;
    std::string folder = std::string(kSpriteFolder) + "/" + std::string(collection);
    if (!Resources::IsSafePath(folder)) return std::nullopt;
    // A hash cannot be reversed, so the listed names are hashed until one matches. A miss is not
    // remembered and lists the folder again next time.
    for (const std::string& name : Resources::ListFolder(folder))
        if (Fnv1a(name) == id) {
            SpriteId(collection, name);  // remembered for the next lookup
            return name;
        }
    return std::nullopt;
}

const Texture& SpriteLibrary::Get(const std::string& key) {
    if (ImageSprites::IsKey(key)) return FromImage(key);
    // The entry is made before loading, so a failed load leaves a null handle that later calls
    // return without another try or warning. References to map entries survive later insertions.
    auto [it, inserted] = textures_.try_emplace(key);
    if (!inserted) return it->second;
    auto path = PathOf(key);
    if (!path) return it->second;
    Texture& sprite = it->second;
    std::string unloaded;
    const ImageLibrary* images = ImageLibrary::Get(unloaded);
    SDL_Surface* pixels = images ? images->Load(path->c_str()) : nullptr;
    if (pixels) {
        // Opacity is read here because the pixels are freed once the texture has its own copy.
        sprite.opaque = Opaque(pixels);
        sprite.handle = SDL_CreateTextureFromSurface(renderer_, pixels);
        SDL_FreeSurface(pixels);
    }
    if (!sprite.handle) {
        Log::Warning("Failed to load sprite " + path->string() + ": " + (images ? SDL_GetError() : unloaded),
                     kLogContext);
        return sprite;
    }
    SDL_QueryTexture(sprite.handle, nullptr, nullptr, &sprite.width, &sprite.height);
    return sprite;
}

const Texture& SpriteLibrary::FromImage(const std::string& key) {
    // This shared pointer keeps the image alive to the end of the function, while the SDL surface
    // below borrows its pixels.
    const std::shared_ptr<const Image> image = ImageSprites::Find(key);
    RuntimeTexture& made = fromImages_[key];
    // The weak pointer compares identity without keeping a removed image alive. Once it has
    // expired it locks to null, so a new image at the same address is not mistaken for the old
    // one.
    if (image && made.texture.handle && made.source.lock() == image) return made.texture;
    if (made.texture.handle) SDL_DestroyTexture(made.texture.handle);
    made = RuntimeTexture{.source = image};
    if (!image) return made.texture;
    // The surface uses the image's pixels in place, in tightly packed rows: a width of 10 makes a
    // pitch of 40 bytes. Freeing the surface leaves them untouched.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image->rgba.data()), image->width,
                                                              image->height, 32, image->width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    made.texture.handle = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!made.texture.handle) {
        Log::Warning("Failed to make sprite " + key + ": " + SDL_GetError(), kLogContext);
        return made.texture;
    }
    made.texture.width = image->width;
    made.texture.height = image->height;
    return made.texture;
}

}  // namespace engine
