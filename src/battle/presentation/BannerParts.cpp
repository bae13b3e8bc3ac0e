/*
 * Builds one child object per call, places it in the parent's local space and puts its renderer on
 * the banner sorting layer, so a caller only chooses the order within that layer.
 */
#include "src/battle/presentation/BannerParts.h"

namespace bannerparts {

engine::SpriteRenderer* Sprite(engine::Transform& parent, const std::string& name, const SpriteName& sprite,
                               engine::Vec2 size, engine::Vec3 position, int order) {
    engine::GameObject* part = engine::GameObject::Create(name, &parent);
    part->transform().SetLocalPosition(position);
    auto* look = part->AddComponent<engine::SpriteRenderer>(sprite.collection, sprite.name);
    look->size = size;
    look->sortingLayer = kBannerSortingLayer;
    look->sortingOrder = order;
    return look;
}

ZVText* Label(engine::Transform& parent, const std::string& name, engine::Vec3 position, float fontSize, int order) {
    engine::GameObject* part = engine::GameObject::Create(name, &parent);
    part->transform().SetLocalPosition(position);
    // The label starts without words for its owner to fill. The size and layer settings need its
    // text renderer, so they are skipped when there is none.
    ZVText* label = ZVText::AddLabel(*part, "");
    if (engine::TextRenderer* words = label->textComponent()) {
        words->autoSize = false;
        words->fontSize = fontSize;
        words->sortingLayer = kBannerSortingLayer;
        words->sortingOrder = order;
    }
    return label;
}

}  // namespace bannerparts
