/*
 * Builds the HUD's bar and counter pieces out of child objects. Strips and fill areas put the left
 * end of a bar at a local x of 0, so a bar's length can be set by scaling x alone. Numbers and
 * labels get a fixed font size and centred words, and the caller picks their sorting order.
 */
#include "src/battle/presentation/BarParts.h"

#include <string>

#include "src/battle/presentation/ViewParts.h"

namespace barparts {

namespace {
constexpr engine::Color kShadowColor{0, 0, 0, 0.8f};
/// The shadow's offset, as a share of the font size.
constexpr float kShadowShift = 0.08f;
}  // namespace

engine::GameObject* Strip(engine::Transform& parent, std::string_view name, std::string_view collection,
                          std::string_view sprite, engine::Vec3 position, float height, int order, float width) {
    engine::GameObject* pivot = engine::GameObject::Create(std::string(name), &parent);
    pivot->transform().SetLocalPosition(position);
    engine::SpriteRenderer* look = viewparts::SpritePart(pivot->transform(), collection, sprite, {width, height}, order);
    // Moves the sprite right by half its width so that its left edge lies on the pivot. With a
    // width of 2 it covers 0 to 2, and a pivot x scale of 0.5 shortens that to 0 to 1, with the
    // left end staying put.
    look->transform().SetLocalPosition({width / 2, 0, 0});
    return pivot;
}

engine::SpriteRenderer* StripSprite(const engine::GameObject& strip) {
    // Takes the pivot's first child, which is the sprite Strip made. Another child placed ahead of
    // it would be looked at instead; a pivot without children gives null.
    const auto children = strip.transform().Children();
    return children.empty() ? nullptr : children.front()->gameObject().GetComponent<engine::SpriteRenderer>();
}

engine::Transform& FramedFillArea(engine::Transform& parent, std::string_view collection, std::string_view frame,
                                  engine::Vec2 frameSize, int frameOrder, float width) {
    viewparts::SpritePart(parent, collection, frame, frameSize, frameOrder);
    engine::GameObject* area = engine::GameObject::Create("FillArea", &parent);
    // Shifting by half the width and scaling by the width maps local 0..1 onto the bar: with a
    // width of 4, a local x of 0.25 lands at -2 + 1 = -1 in the parent. Strips put in here
    // therefore keep their default width of 1.
    area->transform().SetLocalPosition({-width / 2, 0, -0.01f});
    area->transform().SetLocalScale({width, 1, 1});
    return area->transform();
}

ShadowedText Number(engine::Transform& parent, std::string_view name, engine::Vec3 position, float fontSize, int order) {
    auto make = [&](const std::string& partName, engine::Vec3 at, int drawOrder) {
        engine::GameObject* object = engine::GameObject::Create(partName, &parent);
        object->transform().SetLocalPosition(at);
        auto* text = object->AddComponent<engine::TextRenderer>();
        text->fontSize = fontSize;
        text->alignment = engine::TextAlign::Center;
        text->sortingOrder = drawOrder;
        return text;
    };
    ShadowedText parts;
    // The shift grows with the font: size 0.5 moves the shadow 0.04 right and 0.04 down. A number
    // takes up two sorting orders, `order` for the shadow and `order` + 1 for the text, so
    // neighbours must leave room for both.
    const float shift = fontSize * kShadowShift;
    parts.shadow = make(std::string(name) + "Shadow", position + engine::Vec3{shift, -shift, 0.001f}, order);
    parts.shadow->color = kShadowColor;
    parts.text = make(std::string(name), position, order + 1);
    return parts;
}

ZVText* Label(engine::Transform& parent, std::string_view name, engine::Vec3 position, float fontSize, int order) {
    engine::GameObject* object = engine::GameObject::Create(std::string(name), &parent);
    object->transform().SetLocalPosition(position);
    ZVText* text = ZVText::AddLabel(*object, "");
    text->skipLocalization = true;
    text->systemText = true;
    if (engine::TextRenderer* words = text->textComponent()) {
        words->autoSize = false;
        words->fontSize = fontSize;
        words->sortingOrder = order;
        words->alignment = engine::TextAlign::Center;
    }
    return text;
}

}  // namespace barparts
