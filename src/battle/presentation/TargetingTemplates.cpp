// The placeholder templates of the targeting overlay's boxes. A box's own sprite is clear: it
// is the tappable area; what shows is the marker (its mask lighting the target through the
// dark overlay, and the pulse) and the dim-out flash of a chosen box. The preview grid's cells
// are plain sprites, clear until the grid paints them.
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/GizmoGridScript.h"
#include "src/battle/presentation/TargetingListItems.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/presentation/ViewParts.h"

namespace {

constexpr const char* kSprites = "Targeting";
/// Drawn over the board's dark overlay (20), under the cell selector (40).
constexpr int kMaskOrder = 25, kPulseOrder = 26, kBoxOrder = 27, kGizmoOrder = 30;
/// A little smaller than a cell, so that neighbouring lit cells stay apart.
constexpr engine::Vec2 kGizmoCellSize{0.9f, 0.9f}, kHeroGizmoCellSize{1, 1.2f};
constexpr engine::Color kMaskColour{1, 1, 1, 0.25f};
constexpr engine::Color kPulseColour{1, 0.9f, 0.4f, 0.6f};

engine::SpriteRenderer* SpritePart(engine::Transform& parent, const char* name, engine::Vec2 size, int order,
                                   engine::Color colour) {
    engine::SpriteRenderer* sprite = viewparts::SpritePart(parent, kSprites, name, size, order);
    sprite->color = colour;
    return sprite;
}

/// The marker with the mask and the pulse under it, hidden until the box opens.
void AddMarker(engine::GameObject& root, TargetingListItem& item, engine::Vec2 size) {
    engine::GameObject* marker = engine::GameObject::Create("Selectable", &root.transform());
    item.mask = &SpritePart(marker->transform(), "targetMask", size, kMaskOrder, kMaskColour)->gameObject();
    item.pulsateFadeSprite = SpritePart(marker->transform(), "pulsateFade", size, kPulseOrder, kPulseColour);
    item.pulsateBorderSprite = SpritePart(marker->transform(), "pulsateBorder", size, kPulseOrder, kPulseColour);
    item.selectableTarget = marker;
    marker->SetActive(false);
}

engine::GameObject* BuildBoardItem(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("BoardTargetingListItem", parent);
    root->SetActive(false);
    auto* item = root->AddComponent<BoardTargetingListItem>();
    // The box's corner is the cell's lower-left one; it grows up and to the right.
    engine::GameObject* box = engine::GameObject::Create("TargetBox", &root->transform());
    box->transform().SetLocalPosition({-0.5f, -0.5f, 0});
    SpritePart(box->transform(), "targetBox", {1, 1}, kBoxOrder, engine::Color::Clear())
        ->transform()
        .SetLocalPosition({0.5f, 0.5f, 0});
    auto* collider = box->AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1});
    collider->SetOffset({0.5f, 0.5f});
    collider->SetEnabled(false);
    item->targetBoxSprite = box;
    item->button = collider;
    item->frameDimoutSprite = SpritePart(root->transform(), "frameDimout", {1, 1}, kBoxOrder, engine::Color::White());
    item->frameDimoutSprite->gameObject().SetActive(false);
    AddMarker(*root, *item, {1, 1});
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildHeroItem(engine::Transform* parent) {
    const engine::Vec2 size{TargetingView::HeroBoxWidth, TargetingView::HeroBoxHeight};
    engine::GameObject* root = engine::GameObject::Create("HeroTargetingListItem", parent);
    root->SetActive(false);
    auto* item = root->AddComponent<HeroTargetingListItem>();
    engine::GameObject* target = engine::GameObject::Create("TargetSprite", &root->transform());
    item->targetBoxSprite = SpritePart(target->transform(), "heroTargetBox", size, kBoxOrder, engine::Color::Clear());
    auto* collider = target->AddComponent<engine::BoxCollider2D>(size);
    collider->SetEnabled(false);
    item->targetSprite = target;
    item->button = collider;
    AddMarker(*root, *item, {1, 1});
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildGizmoCell(engine::Transform* parent, const char* name, engine::Vec2 size) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    viewparts::Sprite(*root, GizmoGridScript::SpriteCollection, "GizmoAvailable", size, kGizmoOrder)->color =
        engine::Color::Clear();
    return root;
}

}  // namespace

void RegisterTargetingTemplates() {
    engine::Templates::Register(GizmoGridScript::CellTemplatePath, [](engine::Transform* parent) {
        return BuildGizmoCell(parent, "GizmoCell", kGizmoCellSize);
    });
    engine::Templates::Register(GizmoGridScript::HeroCellTemplatePath, [](engine::Transform* parent) {
        return BuildGizmoCell(parent, "HeroGizmoCell", kHeroGizmoCellSize);
    });
    engine::Templates::Register(TargetingView::BoardItemTemplatePath, BuildBoardItem);
    engine::Templates::Register(TargetingView::HeroItemTemplatePath, BuildHeroItem);
}
