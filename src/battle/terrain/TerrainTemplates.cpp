/*
 * Builds the object tree of each terrain kind in code and answers lookups by terrain id. One
 * table, kKinds, drives everything: registration hands each row's builder to the template
 * registry, and LayerOf and FloorSprite read the same rows. Ground builders attach a view and then
 * the terrain component, while the wall ids share a single builder. A new id therefore needs a row
 * here before it has a template, a layer or a floor picture.
 */
#include "src/battle/terrain/TerrainTemplates.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/terrain/FloorTerrainKinds.h"
#include "src/battle/terrain/TerrainViews.h"
#include "src/battle/terrain/WallTerrainScript.h"
#include "src/battle/terrain/WaterTerrainScript.h"
#include "src/foundation/ResourceTags.h"

namespace TerrainTemplates {
namespace {

using Builder = engine::GameObject* (*)(engine::Transform*);

// Drawn over the cell (0) and under the board objects (2).
constexpr int kFloorOrder = 1;
// Above the board objects (2), so an enemy beside a wall does not cover the piece.
constexpr int kWallOrder = 3;
constexpr float kWallThickness = 0.12f;
constexpr const char* kAcidFloor = "acidFloor";
constexpr const char* kIceFloor = "iceFloor";
constexpr const char* kWaterFloor = "waterSurface";

engine::GameObject* AddSprite(engine::Transform& parent, const char* name, const char* sprite, engine::Vec3 at,
                              engine::Vec2 size, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(std::string(SpriteCollection), sprite);
    renderer->size = size;
    renderer->sortingOrder = order;
    return object;
}

/// A ground kind T with its view V on a child sprite.
template <class T, class V>
engine::GameObject* BuildGround(engine::Transform* parent, const char* sprite) {
    engine::GameObject* root = engine::GameObject::Create(std::string(T::TemplateName), parent);
    // The view goes in before the terrain component, so it already exists when that component is
    // created and raises its spawn event.
    BuildTerrainView<V>(root->transform(), sprite, kFloorOrder);
    root->AddComponent<T>();
    return root;
}

// Builds all four pieces whatever the id; WallTerrainScript::Init later hides those its data does
// not name. It finds them by these names, so they must stay the constants of that class.
engine::GameObject* BuildWall(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("WallTerrain", parent);
    engine::Transform& t = root->transform();
    // Centres a piece so that its outer side lies on the cell's border: 0.5 - 0.12 / 2 = 0.44, and
    // 0.44 + 0.06 = 0.5. A thicker wall grows inward, not into the neighbouring cell.
    const float edge = 0.5f - kWallThickness / 2;
    AddSprite(t, WallTerrainScript::TopPiece.data(), "wallPiece", {0, edge, -1}, {1, kWallThickness}, kWallOrder);
    AddSprite(t, WallTerrainScript::BottomPiece.data(), "wallPiece", {0, -edge, -1}, {1, kWallThickness}, kWallOrder);
    AddSprite(t, WallTerrainScript::LeftPiece.data(), "wallPiece", {-edge, 0, -1}, {kWallThickness, 1}, kWallOrder);
    AddSprite(t, WallTerrainScript::RightPiece.data(), "wallPiece", {edge, 0, -1}, {kWallThickness, 1}, kWallOrder);
    root->AddComponent<WallTerrainScript>();
    return root;
}

// One row of the registry. The wall rows leave out the last field, which makes their floor an
// empty view.
struct Kind {
    std::string_view id;
    GridLayer layer;
    Builder build;
    std::string_view floor;  // a ground kind's picture
};

// Every id of the data set; the wall ids differ only by the pieces their data names.
const Kind kKinds[] = {
    {AcidTerrainScript::TemplateName, AcidTerrainScript::StaticLayer,
     [](engine::Transform* parent) { return BuildGround<AcidTerrainScript, GroundTerrainView>(parent, kAcidFloor); },
     kAcidFloor},
    {ArcticTerrainScript::TemplateName, ArcticTerrainScript::StaticLayer,
     [](engine::Transform* parent) { return BuildGround<ArcticTerrainScript, GroundTerrainView>(parent, kIceFloor); },
     kIceFloor},
    {WaterTerrainScript::TemplateName, WaterTerrainScript::StaticLayer,
     [](engine::Transform* parent) { return BuildGround<WaterTerrainScript, DeepWaterTerrain>(parent, kWaterFloor); },
     kWaterFloor},
    {"WallLeft", GridLayer::Wall, BuildWall},
    {"WallRight", GridLayer::Wall, BuildWall},
    {"WallTop", GridLayer::Wall, BuildWall},
    {"WallBottom", GridLayer::Wall, BuildWall},
    {"WallSides", GridLayer::Wall, BuildWall},
};

}  // namespace

void RegisterTerrainTemplates() {
    // Only the builder's address is stored here; no object is made until a template is used.
    for (const Kind& kind : kKinds) engine::Templates::Register(TemplatePath(kind.id), kind.build);
}

std::string TemplatePath(std::string_view terrainID) {
    return std::string(CoreGameMouldsPaths::TerrainsPath) + std::string(terrainID);
}

GridLayer LayerOf(std::string_view terrainID) {
    for (const Kind& kind : kKinds)
        if (kind.id == terrainID) return kind.layer;
    return GridLayer::None;
}

std::string_view FloorSprite(std::string_view terrainID) {
    for (const Kind& kind : kKinds)
        if (kind.id == terrainID) return kind.floor;
    return {};
}

}  // namespace TerrainTemplates
