// The cell selector's placeholder look: a finger circle, a locator above it joined by a
// connector line, and the highlight square of four lines. Sprites are named as the parts.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/CellSelector.h"
#include "src/battle/presentation/ViewParts.h"

namespace {

constexpr const char* kSprites = "Targeting";
/// Above the board's dark overlay (20) and the target boxes.
constexpr int kSelectorOrder = 40;
/// A frame line: thin across, a fifth of a cell along; the square's states scale it.
constexpr engine::Vec2 kLineSize{0.06f, 0.2f};
/// The connector's sprite is this tall at scale 1: 25 of it make one unit.
constexpr float kConnectorUnit = 0.04f;

engine::SpriteRenderer* AddSprite(engine::GameObject& object, const char* name, engine::Vec2 size, int order) {
    return viewparts::Sprite(object, kSprites, name, size, order);
}

engine::SpriteRenderer* SpritePart(engine::Transform& parent, const char* name, engine::Vec2 size, int order) {
    return viewparts::SpritePart(parent, kSprites, name, size, order);
}

/// One side of the square: a holder at the side's middle, turned so that its x runs across
/// the line, holding the line and its sprite.
engine::GameObject* AddSide(CurrentTargetedCell& square, const char* name, engine::Vec2 at, float turn) {
    engine::GameObject* holder = engine::GameObject::Create(name, &square.transform());
    holder->transform().SetLocalPosition({at, 0});
    holder->transform().SetLocalRotation(turn);
    engine::GameObject* line = engine::GameObject::Create("Line", &holder->transform());
    line->transform().SetLocalScale(square.unselectableScale);
    AddSprite(*line, "targetedCellLine", kLineSize, kSelectorOrder);
    square.linesGO.emplace_back(line);
    return holder;
}

CurrentTargetedCell* BuildSquare(engine::Transform& parent) {
    engine::GameObject* object = engine::GameObject::Create("CurrentTargetedCell", &parent);
    object->SetActive(false);  // shown at the first pointed target
    auto* square = object->AddComponent<CurrentTargetedCell>();
    square->verticalParents = {engine::Handle<engine::GameObject>(AddSide(*square, "Left", {-0.5f, 0}, 0)),
                               engine::Handle<engine::GameObject>(AddSide(*square, "Right", {0.5f, 0}, 0))};
    square->horizontalParents = {engine::Handle<engine::GameObject>(AddSide(*square, "Top", {0, 0.5f}, 90)),
                                 engine::Handle<engine::GameObject>(AddSide(*square, "Bottom", {0, -0.5f}, 90))};
    return square;
}

}  // namespace

void BuildCellSelectorView(CellSelector& selector) {
    engine::Transform& at = selector.transform();
    engine::GameObject* view = engine::GameObject::Create("CellSelectorView", &at);
    selector.selectorView = view;
    selector.fingerCircle = AddSprite(*view, "fingerCircle", {1, 1}, kSelectorOrder);

    engine::GameObject* connector = engine::GameObject::Create("ConnectorLine", &view->transform());
    engine::GameObject* stroke = engine::GameObject::Create("Stroke", &connector->transform());
    stroke->transform().SetLocalPosition({0, kConnectorUnit / 2, 0});  // it grows upward from the finger
    selector.connectorLine = connector;
    selector.connectorLineSprite = SpritePart(stroke->transform(), "connectorLine", {0.06f, kConnectorUnit}, kSelectorOrder + 1);
    selector.connectorLineSpriteFlash =
        SpritePart(stroke->transform(), "connectorLineFlash", {0.08f, kConnectorUnit}, kSelectorOrder + 2);

    engine::GameObject* locator = engine::GameObject::Create("Locator", &view->transform());
    selector.locator = locator;
    selector.locatorFillSprite = SpritePart(locator->transform(), "locatorFill", {0.45f, 0.45f}, kSelectorOrder + 3);
    selector.locatorSpriteFlash = SpritePart(locator->transform(), "locatorFlash", {0.5f, 0.5f}, kSelectorOrder + 4);

    selector.currentTargetCell = BuildSquare(at);
    view->SetActive(false);  // shown while a finger targets
}
