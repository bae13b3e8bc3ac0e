#include "src/battle/presentation/ViewParts.h"

#include <string>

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

}  // namespace viewparts
