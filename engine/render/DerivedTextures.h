#pragma once
// Textures made on the CPU from sprite PNGs, for what an SDL renderer cannot blend itself:
// a sprite cut by a mask texture, a sprite's silhouette (white, its own alpha) that an
// additive colour is drawn through, one frame of a bit-packed flip-book (the per-texel
// bit test a shader would make, decoded once per shown frame) and an alpha cut-out. Both the window and the software screenshot path use
// them, so the two draw masks and flashes alike.
//
// Made on first use and kept while frames use them: EndFrame frees what the frame just
// drawn did not use, so a mask that slides (a new offset every frame) does not pile up.

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class DerivedTextures {
public:
    explicit DerivedTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~DerivedTextures();
    DerivedTextures(const DerivedTextures&) = delete;
    DerivedTextures& operator=(const DerivedTextures&) = delete;

    /// The sprite with its alpha multiplied by the mask's; a null handle when either PNG
    /// does not load. O(sprite pixels) when made.
    const Texture& Masked(const std::string& sprite, const DrawMask& mask);
    /// The sprite in white with its own alpha; a null handle when it does not load.
    const Texture& Silhouette(const std::string& sprite);
    /// The sprite's colours as their luminance (Rec. 601 weights), its alpha kept; a null
    /// handle when it does not load. O(sprite pixels) when made.
    const Texture& Greyscale(const std::string& sprite);
    /// White texels, opaque where the sprite's byte in the frame's channel has its bit set and
    /// clear elsewhere; a null handle when the sprite does not load. O(sprite pixels) when made.
    const Texture& BitFrame(const std::string& sprite, DrawBitFrame frame);
    /// The sprite with the texels whose alpha byte is at or below `cutoff` cleared, the others
    /// as they are; a null handle when it does not load. O(sprite pixels) when made.
    const Texture& CutOut(const std::string& sprite, int cutoff);
    /// Frees the textures not used since the last EndFrame.
    void EndFrame();

private:
    struct Entry {
        Texture texture;
        bool used = true;
    };
    Entry* Find(const std::string& key);
    const Texture& Store(const std::string& key, SDL_Surface* surface);
    /// The texture of `key`, made once from the sprite with `recolour` run on each RGBA pixel.
    template <class Recolour>
    const Texture& Recoloured(const std::string& key, const std::string& sprite, Recolour recolour);

    /// `parts` joined by newlines into key_, whose room is kept from call to call: a flip-book
    /// mesh asks for its frame every frame.
    const std::string& KeyOf(std::initializer_list<std::string_view> parts);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
};

}  // namespace engine
