/*
 * Builds the text child of a panel row, confined to a box `width` wide and 0.6 high.
 */
#include "src/battle/presentation/EnemyInfoRowParts.h"

#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"

namespace enemyinforows {

ZVText* Label(engine::Transform& parent, std::string_view name, engine::Vec2 leftCentre, float width) {
    engine::GameObject* object = engine::GameObject::Create(std::string(name), &parent);
    object->transform().SetLocalPosition({leftCentre, -0.02f});
    ZVText* label = ZVText::AddLabel(*object, "");
    label->skipLocalization = true;  // descriptions come localized
    // Without a text component the label is still returned, only unstyled.
    if (engine::TextRenderer* text = label->textComponent()) {
        text->alignment = engine::TextAlign::Left;
        text->maxWidth = width;
        text->maxHeight = 0.6f;
        text->fontSizeMin = 0.18f;
        text->fontSizeMax = kFontSize;
        // One above the rows' icons (3 against 2), so text stays readable where the two overlap.
        text->sortingOrder = kOrder + 1;
    }
    return label;
}

}  // namespace enemyinforows
