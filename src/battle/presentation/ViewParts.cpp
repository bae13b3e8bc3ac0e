/*
 * Adds sprites to new or existing objects for the battle's views and draws random offsets for
 * shakes; SpritePart creates the child and leaves the rest to Sprite.
 */
#include "src/battle/presentation/ViewParts.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/app/Engine.h"

namespace viewparts {

engine::SpriteRenderer* Sprite(engine::GameObject& object, std::string_view collection, std::string_view name,
                               engine::Vec2 size, int order) {
    auto* sprite = object.AddComponent<engine::SpriteRenderer>(std::string(collection), std::string(name));
    sprite->size = size;
    sprite->sortingOrder = order;
    return sprite;
}

engine::SpriteRenderer* SpritePart(engine::Transform& parent, std::string_view collection, std::string_view name,
                                   engine::Vec2 size, int order) {
    return Sprite(*engine::GameObject::Create(std::string(name), &parent), collection, name, size, order);
}

engine::Vec2 InsideUnitCircle() {
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    // The square root spreads the points evenly over the area: a draw of 0.25 gives radius 0.5,
    // and the circle of that radius holds just a quarter of the area. Using the draw itself would
    // crowd the points around the centre.
    const float radius = std::sqrt(random.Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace viewparts
