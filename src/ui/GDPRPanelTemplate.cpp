/*
 * Builds a panel in code: a background body whose column holds a title, a description and a row of
 * two buttons. Most sizes derive from a few constants, so the body's height and the buttons' width
 * follow when one of them changes. Element creates the boxes, Label and Button fill them, and the
 * builder stores handles to the parts in the GDPRPanel component before it activates the root.
 * RegisterGDPRTemplates has to run before the panel can be instantiated by its template name.
 */
#include "src/ui/GDPRPanelTemplate.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GDPRPanel.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// The body in world units: narrower than the narrowest screen the cameras fit (10.8 units).
constexpr float kWidth = 9;
constexpr float kPadding = 0.5f;
// Used both between the rows of the column and between the two buttons.
constexpr float kSpacing = 0.4f;
constexpr float kTitleHeight = 1.2f;
constexpr float kDescriptionHeight = 6.5f;
constexpr float kButtonHeight = 1.6f;
// Three rows have two gaps between them: 1 + 1.2 + 6.5 + 1.6 + 0.8 = 11.1 units. A further row has
// to add its own height and one more spacing here, or the rows no longer fit the body.
constexpr float kHeight = 2 * kPadding + kTitleHeight + kDescriptionHeight + kButtonHeight + 2 * kSpacing;
constexpr float kInnerWidth = kWidth - 2 * kPadding;
// Two buttons and one gap fill the inner width: (8 - 0.4) / 2 = 3.8 units each.
constexpr float kButtonWidth = (kInnerWidth - kSpacing) / 2;
// Font sizes in points: the labels shrink within these to fit their boxes.
constexpr float kTitlePoints = 7, kDescriptionMinPoints = 3, kDescriptionMaxPoints = 4.5f;
constexpr float kButtonMinPoints = 3, kButtonMaxPoints = 5;
// Layers within the panel, nearer the camera from the background up.
constexpr float kFrontZ = -0.1f;
constexpr const char* kSpriteCollection = "UI";

RectTransform& Element(const char* name, GameObject& parent, float z, Vec2 size) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    object->transform().SetLocalPosition({0, 0, z});
    RectTransform& rect = RectTransform::On(*object);
    rect.SetSizeDelta(size);
    return rect;
}

void SetPreferredHeight(RectTransform& rect, float height) {
    // The column takes a row's height from this element, so each row's constant is passed both as
    // its size and here.
    rect.gameObject().AddComponent<engine::LayoutElement>()->preferredHeight = height;
}

// A label filling `box`, shown from the system strings.
ZVText* Label(GameObject& object, Vec2 box, float minPoints, float maxPoints) {
    ZVText* label = panelparts::Label(object, box, minPoints, maxPoints);
    // The text is looked up among the system strings, so every label of this panel has to go
    // through this helper and not straight through panelparts.
    label->systemText = true;
    return label;
}

// Hands back two things: the clickable as the result and the caption through `text`, so one call
// fills two fields of the panel.
engine::Clickable* Button(const char* name, GameObject& row, engine::Handle<ZVText>& text) {
    RectTransform& rect = Element(name, row, kFrontZ, {kButtonWidth, kButtonHeight});
    // Both buttons have the same flexible width, so they share the row equally.
    rect.gameObject().AddComponent<engine::LayoutElement>()->flexibleWidth = 1;
    // The sprite has a size of its own, set apart from the rectangle's, so the two must be given
    // the same values.
    rect.gameObject().AddComponent<engine::SpriteRenderer>(kSpriteCollection, "buttonGreen")->size = {kButtonWidth,
                                                                                                      kButtonHeight};
    GameObject* caption = GameObject::Create("Text", &rect.transform());
    caption->transform().SetLocalPosition({0, 0, kFrontZ});
    text = engine::Handle<ZVText>(Label(*caption, {kButtonWidth, kButtonHeight}, kButtonMinPoints, kButtonMaxPoints));
    return rect.gameObject().AddComponent<engine::Clickable>();
}

GameObject* BuildGDPRPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GDPRPanel", parent);
    root->transform().SetLocalPosition({0, 0, ZVConst::PANEL_BASE_Z});
    // Inactive while it is put together, so the panel wakes with its parts in place.
    root->SetActive(false);
    auto* panel = root->AddComponent<GDPRPanel>();

    RectTransform& body = Element("MainContainer", *root, 0, {kWidth, kHeight});
    body.gameObject().AddComponent<engine::SpriteRenderer>(kSpriteCollection, "panelBackground")->size = {kWidth,
                                                                                                          kHeight};
    auto* column = body.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->padding = {kPadding, kPadding, kPadding, kPadding};
    column->spacing = kSpacing;
    // Rows keep their preferred heights instead of being stretched. Together with the gaps they
    // take 10.1 units, just what the padding leaves of the body's 11.1.
    column->childForceExpandHeight = false;

    RectTransform& title = Element("Title", body.gameObject(), kFrontZ, {kInnerWidth, kTitleHeight});
    SetPreferredHeight(title, kTitleHeight);
    // The title may shrink to half its full size, from 7 down to 3.5 points, to fit its box.
    panel->titleText =
        engine::Handle<ZVText>(Label(title.gameObject(), {kInnerWidth, kTitleHeight}, kTitlePoints / 2, kTitlePoints));

    RectTransform& description = Element("Description", body.gameObject(), kFrontZ, {kInnerWidth, kDescriptionHeight});
    SetPreferredHeight(description, kDescriptionHeight);
    panel->descText = engine::Handle<ZVText>(Label(description.gameObject(), {kInnerWidth, kDescriptionHeight},
                                                   kDescriptionMinPoints, kDescriptionMaxPoints));

    RectTransform& buttons = Element("Buttons", body.gameObject(), kFrontZ, {kInnerWidth, kButtonHeight});
    SetPreferredHeight(buttons, kButtonHeight);
    // The row has no padding of its own; kButtonWidth counts on that and on this one gap.
    buttons.gameObject().AddComponent<engine::HorizontalLayoutGroup>()->spacing = kSpacing;
    panel->noButton = engine::Handle<engine::Clickable>(Button("NoButton", buttons.gameObject(), panel->noButtonText));
    panel->yesButton = engine::Handle<engine::Clickable>(Button("YesButton", buttons.gameObject(), panel->yesButtonText));

    panel->mainContainer = engine::Handle<RectTransform>(&body);
    // By now all the handles are set, including the caption handles that Button filled in.
    root->SetActive(true);
    return root;
}

}  // namespace


// Only hands over the builder function under the panel's template name.
void RegisterGDPRTemplates() { engine::Templates::Register(std::string(GDPRPanel::kTemplate), BuildGDPRPanel); }
