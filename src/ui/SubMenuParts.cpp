/*
 * Builds the shared pieces of the sub-menu pages out of the `panelparts` helpers. Each function
 * creates its objects under the given parent, wires the components together and returns handles or
 * a reference, so that the caller can fill or bind them later. Positions are offsets from the
 * parent's centre, which is why the page's edges appear as half of `kPage`.
 */
#include "src/ui/SubMenuParts.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/ui/SubMenu.h"
#include "src/ui/TimerDisplay.h"

namespace submenuparts {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

engine::Handle<ZVText> Text(GameObject& parent, const char* name, Vec2 size, float x, float y, float points,
                            engine::TextAlign align) {
    // The label's range is one point wide: `points` 3 lets the text shrink to 2.
    ZVText* label = panelparts::Label(Element(name, parent, size, x, y), points - 1, points);
    label->SetTextAlignmentOptions(align);
    return engine::Handle<ZVText>(label);
}

GameObject& BuildPage(engine::Transform* parent, const char* name, float backY) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetActive(false);
    RectTransform& rect = RectTransform::On(*root);
    rect.SetSizeDelta(kPage);
    panelparts::Sprite(rect, "backgroundBlue");
    root->AddComponent<engine::Clickable>()->interactable = false;  // the list behind takes no taps
    auto* subMenu = root->AddComponent<SubMenu>();
    // The page's left edge is at -5.4, so the button's centre is at -4.2 and its 2 units leave a
    // margin of 0.2.
    const panelparts::Button back =
        panelparts::MakeButton(EventMenuListItem::kBackButtonName, *root, {2, 0.9f}, -kPage.x / 2 + 1.2f, backY, "buttonBlue");
    back.caption->SetText("BACK");
    subMenu->closeButton = engine::Handle<engine::Clickable>(back.clickable);
    return *root;
}

engine::Handle<engine::Clickable> HeroLimitButton(GameObject& page, float y) {
    // The centre is at 5.4 - 0.75 = 4.65, so the button ends at 5.1, 0.3 inside the page's right
    // edge.
    const panelparts::Button limits =
        panelparts::MakeButton("HeroLimitButton", page, {0.9f, 0.9f}, kPage.x / 2 - 0.75f, y, "buttonInfo");
    // The icon stands in for the caption that MakeButton supplies, so the caption is hidden.
    limits.caption->gameObject().SetActive(false);
    panelparts::Sprite(Element("Icon", limits.clickable->gameObject(), {0.6f, 0.6f}), "iconHeroInfo");
    return engine::Handle<engine::Clickable>(limits.clickable);
}

engine::Handle<TimerDisplay> ClockCountdown(GameObject& parent, const ClockCountdownLayout& layout) {
    GameObject& timer = Element("ResetTimer", parent, layout.size, layout.x, layout.y).gameObject();
    auto* countdown = timer.AddComponent<TimerDisplay>();
    countdown->animatedClockIcon = panelparts::TimerClock(timer, 0.55f, layout.clockX, 0).handle();
    countdown->showClock = true;
    countdown->timeText = Text(timer, "Value", layout.value, 0.3f, 0, layout.points);
    return engine::Handle<TimerDisplay>(countdown);
}

ProgressBar BuildProgressBar(GameObject& parent, Vec2 size, float x, float y) {
    RectTransform& bar = Element("ProgressBar", parent, size, x, y);
    panelparts::Sprite(bar, "bar");
    // The fill's object stands at the bar's left end with its sprite to its right, so that
    // scaling the object along x grows the fill from that end.
    GameObject& fill = Element("Fill", bar.gameObject(), {0, size.y}, -size.x / 2, 0).gameObject();
    // On a bar 6 wide the fill's object is at -3 and its sprite's centre 3 to the right of it,
    // which covers the whole bar at scale 1; at x scale 0.5 the sprite spans -3 to 0.
    panelparts::Sprite(Element("FillSprite", fill, size, size.x / 2, 0), "barFillGreen");
    ZVText* text = Text(bar.gameObject(), "ProgressText", size, 0, 0, 3).Get();
    // Moves the text in front of the bar and its fill; x and y stay at the 0 given to Text.
    text->transform().SetLocalPosition({0, 0, 3 * panelparts::kFrontZ});
    return {fill.handle(), engine::Handle<ZVText>(text)};
}

}  // namespace submenuparts
