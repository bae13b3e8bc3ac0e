/*
 * Shared building blocks for the store's code-built templates, thin layers over panelparts that
 * add the store's own choices: the text sizing range, the localization switch, the fixed layout
 * size and the icon face of a menu button. They run while a template is being built and keep no
 * state.
 */
#include "src/features/store/StoreTemplateParts.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"

namespace storeparts {

engine::Handle<ZVText> Text(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                            float points, bool localized) {
    // The two last values bound the automatic sizing, one point apart: 3 points gives a range of 2
    // to 3.
    ZVText* label = panelparts::Label(panelparts::Element(name, parent, size, x, y), points - 1, points);
    label->skipLocalization = !localized;
    return engine::Handle<ZVText>(label);
}

void Fixed(engine::GameObject& object, engine::Vec2 size) {
    engine::RectTransform::On(object).SetSizeDelta(size);
    // Requests a new layout element at each call, so call this once per object.
    auto* element = object.AddComponent<engine::LayoutElement>();
    element->preferredWidth = size.x;
    element->preferredHeight = size.y;
}

engine::Clickable* MenuButton(engine::GameObject& page, const char* name, engine::Vec2 size, float x, float y,
                              const char* icon, const char* caption) {
    panelparts::Button button = panelparts::MakeButton(name, page, size, x, y, "buttonBeige");
    engine::GameObject& root = button.clickable->gameObject();
    // x and y are repeated because the call sets all three coordinates; the point is the z value,
    // which puts the button in front of the page.
    root.transform().SetLocalPosition({x, y, 4 * panelparts::kFrontZ});
    // The stock caption is hidden because MenuButtonFace is given the caption to draw with the
    // icon; otherwise the button would carry two.
    button.caption->gameObject().SetActive(false);
    panelparts::MenuButtonFace(root, size, icon, caption);
    return button.clickable;
}

}  // namespace storeparts
