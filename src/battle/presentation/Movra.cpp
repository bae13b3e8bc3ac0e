/*
 * Loads a packed animation once and turns its current frame into the vertices, texture corners and
 * colours of one quad mesh. InitMovra fetches the data, then the material, then builds the
 * renderer, whose rebuild callback leads back to RenderMovraFrame. Colour setters only store
 * values; a render first writes the queued sprite colours into per-pose tables, then combines them
 * with the frame and fill colours, then fills the mesh. Array sizes are fixed at load from
 * maxSprites, four vertices per slot, and later steps write by index without resizing. Destruction
 * detaches the callback and gives back the cache entries.
 */
#include "src/battle/presentation/Movra.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/core/RunState.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteReports.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/MovraParses.h"
#include "src/battle/presentation/ParsedMovraFiles.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/ui/ResourcesCache.h"

namespace {

// Plain componentwise sum without clamping: offsets may be negative or exceed 1 until the mesh is
// written.
engine::Color Sum(engine::Color p, engine::Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }

// The error_code overload makes a file system failure count as "no texture" instead of throwing in
// the middle of a load.
bool TextureExists(const std::string& key) {
    std::optional<std::filesystem::path> path = engine::SpriteLibrary::PathOf(key);
    std::error_code ignored;
    return path && std::filesystem::is_regular_file(*path, ignored);
}

/// Untextured quads would show as bare blocks: the canvas shows the sheet's labelled box instead.
void ShowMissingSheetPlaceholder(engine::MeshRenderer& renderer, const std::string& textureKey, const MovraData& data) {
    renderer.SetEnabled(false);
    // The key splits at its last slash: "A/B/c" gives collection "A/B" and name "c". A key without
    // a slash is all name.
    const size_t slash = textureKey.rfind('/');
    const std::string collection = slash == std::string::npos ? std::string() : textureKey.substr(0, slash);
    const std::string name = slash == std::string::npos ? textureKey : textureKey.substr(slash + 1);
    auto* placeholder = renderer.gameObject().AddComponent<engine::SpriteRenderer>(collection, name);
    // The floor of 1 keeps the box visible when the file gives a zero or negative canvas side.
    placeholder->size = {float(std::max(data.sceneWidth, 1)), float(std::max(data.sceneHeight, 1))};
}

}  // namespace

void Movra::InitMovra(std::string_view bytesFilepath, std::string_view textureFilepath, float centreCoordX,
                      float centreCoordY) {
    if (loaded) return;
    // Set before loading, so a failed load is not tried again by a later call either.
    loaded = true;
    // Owned copies: the unloader runs at destruction, when the memory behind the caller's views
    // may be gone.
    const std::string bytesKey(bytesFilepath), textureKey(textureFilepath);
    InitMovraDataFromBytes(bytesKey, centreCoordX, centreCoordY);
    if (!movraData) return;

    // The order matters: the renderer takes the material made here, and the placeholder below
    // needs the renderer.
    InitMovraMaterial(textureKey);
    InitMovraRemainder(centreCoordX, centreCoordY);
    if (!TextureExists(textureKey)) ShowMissingSheetPlaceholder(*mesh.Get(), textureKey, *movraData);
    // Assigned only once both entries are held, so a component whose file failed to load gives
    // nothing back.
    movraUnloader = [bytesKey, sheetKey = textureKey] {
        ResourcesCache::RemoveCachedObject(bytesKey);
        ResourcesCache::RemoveCachedObject(sheetKey);
    };
}

// Tries the shared cache, then the parses kept by the current run, then the disk. On failure
// movraData stays null, which is how InitMovra learns to stop.
void Movra::InitMovraDataFromBytes(const std::string& bytesFilepath, float centreCoordX, float centreCoordY) {
    std::shared_ptr<MovraData> cached;
    if (ResourcesCache::TryGetCachedObject(bytesFilepath, cached)) {
        movraData = cached;
        return;
    }
    ParsedMovraFiles& files = engine::RunState::CurrentOrProcess().Get<ParsedMovraFiles>();
    if (std::shared_ptr<MovraData> kept = files.Find(bytesFilepath, centreCoordX, centreCoordY)) {
        // A kept parse enters the cache too, so the unloader's removal has an entry to match.
        ResourcesCache::CacheObject<MovraData>(bytesFilepath, kept);
        movraData = kept;
        return;
    }
    std::optional<std::filesystem::path> file = engine::Resources::Resolve(bytesFilepath);
    if (!file) {
        ZVDebug::LogError("Bytes not found: " + bytesFilepath, this);
        return;
    }
    engine::Result<std::shared_ptr<MovraData>> parsed =
        MovraParses::ParseFile(bytesFilepath, file->native(), centreCoordX, centreCoordY);
    if (!parsed) {
        ZVDebug::LogError(ZVTool::Format("Animation file {0} is refused: {1}.", bytesFilepath, parsed.Error()), this);
        return;
    }
    const std::shared_ptr<MovraData>& data = parsed.Value();
    ResourcesCache::CacheObject<MovraData>(bytesFilepath, data);
    files.Keep(bytesFilepath, centreCoordX, centreCoordY, data);
    movraData = data;
}

void Movra::InitMovraMaterial(const std::string& textureFilepath) {
    std::shared_ptr<engine::Material> cached;
    // A hit returns before the texture check, so characters sharing a sheet share one material.
    if (ResourcesCache::TryGetCachedObject(textureFilepath, cached)) {
        mat = cached;
        return;
    }
    // A missing sheet still gets its material, shared like any other, so the figure and every
    // caller of GetMaterial have one; the figure shows the labelled placeholder in its place.
    // The cache makes this the one line logged for the path.
    if (!TextureExists(textureFilepath)) {
        ZVDebug::LogError(ZVTool::Format("Texture not found: {0}", textureFilepath), this);
        engine::NoteSpriteReported(textureFilepath);
    }
    // The renderer reads textures on demand, so dropping the material is all its unloading.
    auto material = std::make_shared<engine::Material>();
    material->name = kShaderName;
    material->properties.SetTexture(engine::MeshRenderer::kMainTexture, textureFilepath);
    ResourcesCache::CacheObject<engine::Material>(textureFilepath, material);
    mat = material;
}

// Needs movraData and mat already set. Creates the renderer and sizes every per-vertex array for
// the file's maximum number of slots.
void Movra::InitMovraRemainder(float centreCoordX, float centreCoordY) {
    engine::MeshRenderer* renderer = gameObject().AddComponent<engine::MeshRenderer>();
    mesh = engine::Handle<engine::MeshRenderer>(renderer);
    renderer->sharedMaterial = mat;
    // The callback holds a raw `this`, so OnDestroy has to clear it. It ignores the mesh it is
    // given because RenderMovraFrame reaches the same one through the handle.
    renderer->SetRebuild([this](engine::Mesh&) { RenderMovraFrame(); });

    // The canvas rectangle in the first quad until the first frame is drawn over it.
    const int maxSprites = movraData->maxSprites;
    // The centre runs from -1 to 1 across the canvas and lands on the local origin. With a width
    // of 200, centre 0 gives x from -100 to 100, -1 gives 0 to 200, and 1 gives -200 to 0.
    const float halfWidth = float(movraData->sceneWidth) / 2, halfHeight = float(movraData->sceneHeight) / 2;
    const float left = -(centreCoordX + 1) * halfWidth, right = (1 - centreCoordX) * halfWidth;
    const float top = (1 - centreCoordY) * halfHeight, bottom = -(centreCoordY + 1) * halfHeight;
    engine::Mesh& m = renderer->mesh;
    m.vertices.assign(size_t(maxSprites) * 4, engine::Vec3{});
    // A file without slots has an empty vertex array, so there is no first quad to write.
    if (maxSprites > 0) {
        m.vertices[0] = {left, top};
        m.vertices[1] = {right, top};
        m.vertices[2] = {right, bottom};
        m.vertices[3] = {left, bottom};
    }
    m.uv.assign(size_t(maxSprites) * 4, engine::Vec2{});
    m.colors.assign(size_t(maxSprites) * 4, engine::Color::White());
    m.triangles.clear();
    m.triangles.reserve(size_t(maxSprites) * 6);
    // Corners go top left, top right, bottom right, bottom left. Slot 1 owns vertices 4 to 7 and
    // gets triangles 4, 5, 6 and 4, 6, 7. The indices never change afterwards; frames only move
    // vertices.
    for (int k = 0; k < maxSprites; ++k)
        for (int corner : {0, 1, 2, 0, 2, 3}) m.triangles.push_back(4 * k + corner);
    finalFrameRenderColors.assign(size_t(maxSprites) * 4, engine::Color::Clear());
}

void Movra::OnDestroy() {
    // Detached first, so a renderer that outlives this component cannot call into it.
    if (engine::MeshRenderer* renderer = mesh.Get()) renderer->SetRebuild({});
    // The exchange empties the member before the call, so the cache references are given back at
    // most once.
    if (movraUnloader) std::exchange(movraUnloader, {})();
}

engine::MeshRenderer* Movra::MeshRendererOf() const { return mesh.Get(); }

std::vector<std::string> Movra::SpriteNames() const {
    std::vector<std::string> names;
    if (!movraData) return names;
    names.reserve(movraData->spriteLocationListBySpriteName.size());
    for (const auto& [name, uses] : movraData->spriteLocationListBySpriteName) names.push_back(name);
    return names;
}

// ---- drawing ----

void Movra::RenderMovraFrame() {
    // An out-of-range frame leaves the mesh as last drawn, and queued colours stay queued.
    if (!movraData || currentFrame < 0 || currentFrame >= movraData->FrameCount()) return;
    WritePendingSpriteColours();
    const bool hasSlots = movraData->maxSprites > 0;
    if (hasSlots || prevRenderHasAnimation) {
        GenerateFinalRenderColors();
        UpdateMesh();
    }
    prevRenderHasAnimation = hasSlots;
}

// Call this after changing the frame or a colour: the setters here do not mark the mesh
// themselves.
void Movra::MarkFrameStale() {
    if (engine::MeshRenderer* renderer = mesh.Get()) renderer->MarkStale();
}

// Frame colours are stored per slot and offsets per vertex, hence v / 4 beside v. Offset tables
// are looked up by pose, and a pose that never got a colour has empty ones, read as no offset and
// no override.
void Movra::GenerateFinalRenderColors() {
    const size_t f = size_t(currentFrame), pose = movraData->movraAnim.poseOfFrame[f];
    const std::span<const engine::Color> colours = movraData->movraAnim.Colors(f);
    const bool coloured = !individualSpriteColorsOffset.empty();
    const std::span<const engine::Color> offsets = coloured ? individualSpriteColorsOffset[pose] : std::span<const engine::Color>();
    const std::span<const uint8_t> overrides = coloured ? isIndividualSpriteColorsOverride[pose] : std::span<const uint8_t>();
    const engine::Color fill = animationFillColour;
    for (size_t v = 0; v < finalFrameRenderColors.size(); ++v) {
        const engine::Color o = offsets.empty() ? engine::Color::Clear() : offsets[v];
        // An override shows its offset alone, leaving out frame colour and fill. Otherwise the
        // colour parts add up: frame red -0.2, offset 0.1 and fill 0.3 give 0.2.
        engine::Color final =
            !overrides.empty() && overrides[v] ? o : Sum(Sum(colours[v / 4], o), {fill.r, fill.g, fill.b, std::min(o.a, fill.a)});
        // An additive colour keeps its alpha as given, so an alpha of 1 would arrive here as extra
        // opacity; the cap turns it into "unchanged".
        final.a = std::min(final.a, 0.0f);
        finalFrameRenderColors[v] = final;
    }
}

void Movra::UpdateMesh() {
    engine::MeshRenderer* renderer = mesh.Get();
    if (!renderer) return;
    const size_t f = size_t(currentFrame);
    engine::Mesh& m = renderer->mesh;
    const MovraAnim& anim = movraData->movraAnim;
    const std::span<const engine::Vec3> vertices = anim.Transforms(f);
    std::copy(vertices.begin(), vertices.end(), m.vertices.begin());
    const std::span<const int> images = anim.ImageIds(f);
    for (size_t k = 0; k < images.size(); ++k) {
        // A negative image id marks a slot with no image in this frame; it gets default corners
        // instead of indexing the table.
        const SpriteVertices uv = images[k] < 0 ? SpriteVertices{} : movraData->spriteImageUV[size_t(images[k])];
        m.uv[k * 4] = uv.TopLeft;
        m.uv[k * 4 + 1] = uv.TopRight;
        m.uv[k * 4 + 2] = uv.BottomRight;
        m.uv[k * 4 + 3] = uv.BottomLeft;
    }
    // The fill's additive part covers the whole mesh; the rest multiplies each vertex.
    const engine::Color fill = animationFillColour;
    // Only positive fill goes to the renderer, since multiplying cannot brighten black texels.
    // Fill red 0.3 alone gives a vertex red of 1 + 0.3 - 0.3 = 1 with 0.3 added over the mesh;
    // fill red -0.5 adds nothing and gives a vertex red of 0.5.
    const engine::Color addition{std::max(fill.r, 0.0f), std::max(fill.g, 0.0f), std::max(fill.b, 0.0f), 0};
    for (size_t v = 0; v < finalFrameRenderColors.size(); ++v) {
        const engine::Color c = finalFrameRenderColors[v];
        m.colors[v] = {std::max(0.0f, 1 + c.r - addition.r), std::max(0.0f, 1 + c.g - addition.g),
                       std::max(0.0f, 1 + c.b - addition.b), std::max(0.0f, 1 + c.a)};
    }
    // The block is touched only when the added colour changes, and is read back first so that its
    // other properties survive.
    if (addition != drawnFillAddition) {
        drawnFillAddition = addition;
        engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        block.SetColor(engine::MeshRenderer::kAdditiveColor, addition);
        renderer->SetPropertyBlock(block);
    }
}

// ---- colours ----

engine::Color Movra::ToOffset(engine::Color color, bool isAdditive) {
    // White is the neutral tint: (1, 1, 1, 1) becomes all zeros, and half grey at full alpha
    // becomes (-0.5, -0.5, -0.5, 0).
    return isAdditive ? color : engine::Color{color.r - 1, color.g - 1, color.b - 1, color.a - 1};
}

void Movra::SetAnimationFillColour(engine::Color color, bool isAdditive) { animationFillColour = ToOffset(color, isAdditive); }

void Movra::PopulateIndividualSpriteColorOffset(const std::string& spriteName, engine::Color color,
                                                bool isOverrideAsFinalColor) {
    // Names are checked here, so WritePendingSpriteColours can use its lookup without testing it.
    // Colours set before a file is loaded are dropped.
    if (!movraData || !movraData->spriteLocationListBySpriteName.contains(spriteName)) return;
    // One entry per image: a new colour replaces the queued one, so a fade that is not drawn does
    // not grow the queue.
    for (SpriteColour& pending : pendingSpriteColours)
        if (pending.sprite == spriteName) {
            pending.offset = color;
            pending.isOverride = isOverrideAsFinalColor;
            return;
        }
    pendingSpriteColours.push_back({spriteName, color, isOverrideAsFinalColor});
}

// Requires a loaded file; both callers check that first.
void Movra::WritePendingSpriteColours() {
    const size_t vertices = size_t(movraData->maxSprites) * 4;
    // The poses' tables are made with the first colour set, and each pose's offsets when a
    // colour is first set on it: most figures never get one, and every figure holding them all
    // took megabytes (and a table for every pose of every figure, made and freed with each).
    // Frames of one pose show the same images in the same slots, so they share its offsets.
    if (!pendingSpriteColours.empty() && individualSpriteColorsOffset.empty()) {
        individualSpriteColorsOffset.assign(movraData->movraAnim.PoseCount(), {});
        isIndividualSpriteColorsOverride.assign(movraData->movraAnim.PoseCount(), {});
    }
    for (const SpriteColour& pending : pendingSpriteColours) {
        const auto& uses = movraData->spriteLocationListBySpriteName.find(pending.sprite)->second;
        for (const auto& [pose, slot] : uses) {
            std::vector<engine::Color>& offsets = individualSpriteColorsOffset[size_t(pose)];
            std::vector<uint8_t>& overrides = isIndividualSpriteColorsOverride[size_t(pose)];
            // Both tables of a pose are filled together, so testing one is enough.
            if (offsets.empty()) {
                offsets.assign(vertices, engine::Color::Clear());
                overrides.assign(vertices, 0);
            }
            // A slot's four vertices are consecutive: slot 3 covers vertices 12 to 15.
            for (size_t v = size_t(slot) * 4; v < size_t(slot) * 4 + 4; ++v) {
                offsets[v] = pending.offset;
                overrides[v] = pending.isOverride;
            }
        }
    }
    pendingSpriteColours.clear();
}

void Movra::SetIndividualSpriteColor(const std::string& spriteName, engine::Color color, bool isAdditive,
                                     bool isOverrideAsFinalColor) {
    PopulateIndividualSpriteColorOffset(spriteName, ToOffset(color, isAdditive), isOverrideAsFinalColor);
}

void Movra::ResetAllIndividualSpriteColours() {
    // Queued colours go in first; otherwise an override still waiting would switch itself back on
    // at the next draw.
    if (movraData) WritePendingSpriteColours();
    for (std::vector<uint8_t>& pose : isIndividualSpriteColorsOverride) std::fill(pose.begin(), pose.end(), 0);
}

// The material stays cached under the path it was loaded with, so characters that later load that
// path while it is cached get the new texture as well.
void Movra::UpdateTexture(std::string texture) {
    if (mat) mat->properties.SetTexture(engine::MeshRenderer::kMainTexture, std::move(texture));
}
