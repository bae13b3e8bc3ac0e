/*
 * Assembles a text input from a framed, tappable box and two text children of equal size, one for
 * the typed text and one for the hint, then joins them through handles in an InputField on the
 * box.
 */
#include "src/ui/PanelFields.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"

namespace panelparts {

InputBox MakeInput(const char* name, engine::GameObject& parent, engine::Vec2 size, float x, float y, const char* hintId,
                   InputLook look) {
    engine::RectTransform& rect = Element(name, parent, size, x, y);
    Sprite(rect, "frameWhite");
    auto* area = rect.gameObject().AddComponent<engine::Clickable>();
    // Text gets 0.4 less width than the box but its full height: a box 4 wide leaves 3.6 for text.
    const engine::Vec2 textBox{size.x - 0.4f, size.y};
    engine::RectTransform& typedRect = Element("Typed", rect.gameObject(), textBox);
    auto* typed = typedRect.gameObject().AddComponent<engine::TextRenderer>();
    typed->alignment = engine::TextAlign::Center;
    typed->maxWidth = textBox.x;
    typed->maxHeight = textBox.y;
    typed->autoSize = true;
    // Sizes come in points while the renderer takes world units, so both limits are converted.
    typed->fontSizeMin = 2 * ZVText::kWorldUnitsPerPoint;
    typed->fontSizeMax = look.points * ZVText::kWorldUnitsPerPoint;
    typed->color = look.ink;
    engine::RectTransform& hintRect = Element("Placeholder", rect.gameObject(), textBox);
    ZVText* hint = Label(hintRect, 2, look.points);
    hint->SetColour(look.hintInk);
    hint->SetText(hintId);
    auto* field = rect.gameObject().AddComponent<engine::InputField>();
    field->clickable = engine::Handle<engine::Clickable>(area);
    field->textComponent = engine::Handle<engine::TextRenderer>(typed);
    // The field wants the renderer, not the ZVText, so it is fetched from the hint's object.
    field->placeholder = engine::Handle<engine::TextRenderer>(hint->gameObject().GetComponent<engine::TextRenderer>());
    return {field, &rect};
}

}  // namespace panelparts
