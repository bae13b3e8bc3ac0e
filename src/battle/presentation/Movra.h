#pragma once
// The base of an animated character: loads its binary animation file (MovraData) and sheet,
// builds one mesh with a quad per sprite slot on a MeshRenderer of its object, and rewrites
// that mesh from the precomputed arrays whenever the shown frame changes.
//
// The parsed file and the sheet's material are shared through ResourcesCache by path, so every
// character showing the same file holds one copy; a component holds one reference to each and
// gives them back when destroyed. On top of the file's colours it keeps two colour layers of
// its own: a fill colour for the whole animation and an offset per vertex of every frame.
//
// Colours are offsets: (0, 0, 0, 0) leaves the sheet unchanged, a tint c is kept as
// c - (1, 1, 1, 1), an additive colour as is, and alpha only lowers opacity. The mesh renderer
// multiplies vertex colours, so a vertex shows 1 + offset; the additive part of the fill is
// drawn over the whole mesh as the renderer's added colour.
//
// A file that is missing or refused is logged and loads nothing: the component then draws
// nothing and the player over it (MovraSprite) keeps its placeholder picture.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/battle/presentation/MovraData.h"

namespace engine {
class MeshRenderer;
}

class Movra : public engine::Component {
public:
    /// The shader name the sheet's material carries.
    static constexpr const char* kShaderName = "Movra/Standard";

    /// Loads the file at `bytesFilepath` (a resource path) and the sheet texture at
    /// `textureFilepath` (a sprite key), both through the cache, and adds the mesh. A missing
    /// or refused file logs why and loads nothing; a missing texture is logged once per path,
    /// keeps its shared material and shows its labelled placeholder over the canvas. Once per
    /// component: later calls do nothing. O(file size) on a miss.
    void InitMovra(std::string_view bytesFilepath, std::string_view textureFilepath, float centreCoordX = 0,
                   float centreCoordY = 0);
    /// Whether an animation file is loaded.
    bool HasMovraData() const { return movraData != nullptr; }
    /// The loaded file; null when none is.
    const MovraData* Data() const { return movraData.get(); }

    int CurrentFrame() const { return currentFrame; }
    /// Frames of the loaded file; 0 when none is.
    int FrameCount() const { return movraData ? movraData->FrameCount() : 0; }

    /// The 25-character image names of the loaded file, sorted; empty when none is loaded. O(images).
    std::vector<std::string> SpriteNames() const;

    /// Writes the current frame into the mesh; nothing when no file is loaded or the frame is
    /// outside the file. O(maxSprites).
    void RenderMovraFrame();
    /// Has RenderMovraFrame run when the mesh is next drawn rather than now: headless, nothing
    /// draws. O(1).
    void MarkFrameStale();

    /// `color` as an offset: unchanged when additive, else the tint color - (1, 1, 1, 1).
    static engine::Color ToOffset(engine::Color color, bool isAdditive);
    /// The fill colour: `color` when additive, else the tint color - (1, 1, 1, 1).
    void SetAnimationFillColour(engine::Color color, bool isAdditive);
    /// The fill colour in the offset convention.
    engine::Color AnimationFillColour() const { return animationFillColour; }

    /// The offset of every vertex of `spriteName` in every frame it appears in; with
    /// `isOverrideAsFinalColor` the offset is shown instead of the combined colour. An
    /// unknown name changes nothing. The frames are written when the figure is next drawn (a fade
    /// sets a colour every frame, and headless nothing draws): O(log images) now, O(uses of the
    /// image) at the draw.
    void PopulateIndividualSpriteColorOffset(const std::string& spriteName, engine::Color color,
                                             bool isOverrideAsFinalColor);
    /// The same from a colour: as is when additive, else color - (1, 1, 1, 1).
    void SetIndividualSpriteColor(const std::string& spriteName, engine::Color color, bool isAdditive,
                                  bool isOverrideAsFinalColor);
    /// Turns every override off; the offsets stay and add to the frame's colours again.
    void ResetAllIndividualSpriteColours();

    /// The colours written to the mesh last, in the offset convention, one per vertex.
    const std::vector<engine::Color>& FinalFrameRenderColors() const { return finalFrameRenderColors; }
    /// Sets the sheet material's texture: every character sharing the sheet changes with it.
    void UpdateTexture(std::string texture);
    /// The sheet's shared material, a missing texture's too; null only when no file is loaded.
    std::shared_ptr<engine::Material> GetMaterial() const { return mat; }
    /// The mesh renderer drawing the animation; null until a file is loaded.
    engine::MeshRenderer* MeshRendererOf() const;

protected:
    void OnDestroy() override;

    /// The frame shown, stepped by the player; the fill colour in the offset convention, set
    /// directly by the player's fades.
    int currentFrame = 0;
    engine::Color animationFillColour{0, 0, 0, 0};

private:
    void InitMovraDataFromBytes(const std::string& bytesFilepath, float centreCoordX, float centreCoordY);
    void InitMovraMaterial(const std::string& textureFilepath);
    void InitMovraRemainder(float centreCoordX, float centreCoordY);
    void GenerateFinalRenderColors();
    void UpdateMesh();
    /// Writes the colours set since the last draw into the frames, each image's last one.
    void WritePendingSpriteColours();

    struct SpriteColour {
        std::string sprite;
        engine::Color offset;
        bool isOverride = false;
    };

    std::shared_ptr<const MovraData> movraData;
    std::shared_ptr<engine::Material> mat;
    std::vector<engine::Color> finalFrameRenderColors;
    std::vector<std::vector<engine::Color>> individualSpriteColorsOffset;
    std::vector<std::vector<uint8_t>> isIndividualSpriteColorsOverride;  // bytes: read per vertex each frame
    // An image's uses are its own (pose, slot) pairs, so writing only each image's last colour
    // gives the poses the same values as writing every one in turn.
    std::vector<SpriteColour> pendingSpriteColours;
    engine::Handle<engine::MeshRenderer> mesh;
    engine::Color drawnFillAddition = engine::Color::Clear();
    std::function<void()> movraUnloader;
    bool loaded = false;
    bool prevRenderHasAnimation = false;
};
