#include "src/ui/PanelParts.h"

#include <algorithm>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVText.h"
#include "src/ui/AnimatedClockIcon.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/ExpandingTextListItem.h"
#include "src/ui/PanelScript.h"
#include "src/ui/SparsePulseScript.h"

namespace panelparts {

namespace {
constexpr float kCaptionMinPoints = 3, kCaptionMaxPoints = 5;
// The share of a button's height that its face holds inside the rim of the stretched sprite,
// and of its height that each rounded end takes: a caption keeps to the face. A low button's
// caption is no larger than its height allows, so that it does not fill the face to the rim.
constexpr float kCaptionFaceHeight = 0.72f, kCaptionEnd = 0.25f, kCaptionPointsPerHeight = 5;
}  // namespace

engine::RectTransform& Element(const char* name, engine::GameObject& parent, engine::Vec2 size, float x, float y) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
    object->transform().SetLocalPosition({0, 0, kFrontZ});
    engine::RectTransform& rect = engine::RectTransform::On(*object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({x, y});
    return rect;
}

engine::SpriteRenderer* Sprite(engine::RectTransform& rect, std::string_view spriteName) {
    auto* sprite = rect.gameObject().AddComponent<engine::SpriteRenderer>(kSpriteCollection, std::string(spriteName));
    sprite->size = rect.SizeDelta();
    return sprite;
}

ZVText* Label(engine::GameObject& object, engine::Vec2 box, float minPoints, float maxPoints) {
    ZVText* label = ZVText::AddLabel(object, "");
    label->SetWidth(box.x);
    label->SetHeight(box.y);
    label->SetMinFontSize(minPoints);
    label->SetMaxFontSize(maxPoints);
    return label;
}

ZVText* Label(engine::RectTransform& rect, float minPoints, float maxPoints) {
    return Label(rect.gameObject(), rect.SizeDelta(), minPoints, maxPoints);
}

engine::Clickable* DarkScreen(engine::GameObject& parent, engine::Handle<engine::SpriteRenderer>& sprite) {
    engine::RectTransform& rect = Element("DarkScreen", parent, kCoverSize);
    // Behind the panel's own parts, which lie in front of the root.
    rect.transform().SetLocalPosition({0, 0, 0});
    engine::SpriteRenderer* shade = Sprite(rect, "blockerDim");
    shade->color = kDarkScreenColour;
    sprite = engine::Handle<engine::SpriteRenderer>(shade);
    return rect.gameObject().AddComponent<engine::Clickable>();
}

engine::GameObject& TimerClock(engine::GameObject& parent, float size, float x, float y) {
    engine::RectTransform& face = Element("Clock", parent, {size, size}, x, y);
    Sprite(face, "iconTimerFace");
    engine::RectTransform& hand = Element("Hand", face.gameObject(), {size, size});
    Sprite(hand, "iconTimerHand");
    face.gameObject().AddComponent<AnimatedClockIcon>()->tickingHandAnchor = hand.gameObject().handle();
    return face.gameObject();
}

NotificationBadgeScript* CountBadge(engine::GameObject& parent, float size, float x, float y) {
    constexpr const char* kBadgeCollection = "HUD";
    engine::RectTransform& rect = Element("Badge", parent, {size, size}, x, y);
    rect.transform().SetLocalPosition({x, y, 3 * kFrontZ});  // over the parent's caption
    rect.gameObject().SetActive(false);
    auto* background = rect.gameObject().AddComponent<engine::SpriteRenderer>(kBadgeCollection, "badgeRed");
    background->size = {size, size};
    auto* count = Element("Count", rect.gameObject(), {size, size}).gameObject().AddComponent<engine::TextRenderer>();
    count->fontSize = 0.3f;
    count->alignment = engine::TextAlign::Center;
    auto* badge = rect.gameObject().AddComponent<NotificationBadgeScript>();
    badge->countText = engine::Handle<engine::TextRenderer>(count);
    badge->sprite = engine::Handle<engine::SpriteRenderer>(background);
    badge->highPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kBadgeCollection, "badgeRed");
    badge->medPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kBadgeCollection, "badgeOrange");
    badge->grayPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kBadgeCollection, "badgeGray");
    badge->lowPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kBadgeCollection, "badgeBlue");
    // The sprite's pulse scales the whole badge, its count with it.
    badge->spriteSparsePulseScript = engine::Handle<engine::Component>(rect.gameObject().AddComponent<SparsePulseScript>());
    return badge;
}

// The caption's box keeps to the face inside the sprite's rim and rounded ends.
Button MakeButton(const char* name, engine::GameObject& parent, engine::Vec2 size, float x, float y,
                  std::string_view spriteName) {
    engine::RectTransform& rect = Element(name, parent, size, x, y);
    engine::SpriteRenderer* sprite = Sprite(rect, spriteName);
    const float end = std::min(size.y * kCaptionEnd, size.x * kCaptionEnd / 2);
    engine::RectTransform& caption =
        Element("Text", rect.gameObject(), {size.x - 2 * end, size.y * kCaptionFaceHeight});
    const float maxPoints = std::clamp(size.y * kCaptionPointsPerHeight, kCaptionMinPoints, kCaptionMaxPoints);
    return {rect.gameObject().AddComponent<engine::Clickable>(), sprite, Label(caption, kCaptionMinPoints, maxPoints)};
}

ZVText* MenuButtonFace(engine::GameObject& button, engine::Vec2 size, std::string_view icon, std::string_view caption) {
    // Fractions of the button's side: the rim at the bottom takes its last sixth, the caption
    // the two lines above it and the icon the rest.
    constexpr float kIcon = 0.46f, kIconY = 0.22f;
    constexpr float kCaptionWidth = 0.92f, kCaptionHeight = 0.32f, kCaptionY = -0.17f;
    constexpr float kMinPoints = 1.8f, kMaxPoints = 2.4f;
    Sprite(Element("Icon", button, {size.x * kIcon, size.y * kIcon}, 0, size.y * kIconY), icon);
    ZVText* label =
        Label(Element("Caption", button, {size.x * kCaptionWidth, size.y * kCaptionHeight}, 0, size.y * kCaptionY),
              kMinPoints, kMaxPoints);
    label->SetText(std::string(caption));
    label->SetColour(kMenuButtonInk);
    return label;
}

}  // namespace panelparts

namespace panelparts {

namespace {
constexpr float kTitlePoints = 6.5f;
constexpr float kDescriptionMinPoints = 2.5f, kDescriptionMaxPoints = 3.5f;
constexpr float kSmallCloseSize = 1;
}  // namespace

engine::RectTransform& BuildPanelFrame(engine::GameObject& root, PanelScript& panel, engine::Vec2 size) {
    panel.bigCloseButton = engine::Handle<engine::Clickable>(DarkScreen(root, panel.darkScreen));

    engine::RectTransform& body = Element("Panel", root, size);
    Sprite(body, "panelBackground");
    // The body takes the taps that miss its buttons, so that they do not reach the dark screen.
    body.gameObject().AddComponent<engine::Clickable>()->interactable = false;
    panel.panelGO = body.gameObject().handle();
    panel.panelSizeCollider = engine::Handle<engine::RectTransform>(&body);

    const float innerWidth = size.x - 2 * kDialogPadding;
    const float titleY = size.y / 2 - kDialogPadding - kTitleHeight / 2;
    engine::RectTransform& title = Element("Title", body.gameObject(), {innerWidth, kTitleHeight}, 0, titleY);
    panel.title = engine::Handle<ZVText>(Label(title, kTitlePoints / 2, kTitlePoints));

    const float closeX = size.x / 2 - kSmallCloseSize / 2, closeY = size.y / 2 - kSmallCloseSize / 2;
    Button close = MakeButton("SmallCloseButton", body.gameObject(), {kSmallCloseSize, kSmallCloseSize}, closeX,
                              closeY, "buttonClose");
    close.caption->skipLocalization = true;
    close.caption->SetText("X");
    panel.smallCloseButton = engine::Handle<engine::Clickable>(close.clickable);
    return body;
}

namespace {

// Everything of the dialog but its description.
engine::RectTransform& BuildDialogFrame(engine::GameObject& root, PanelScript& panel) {
    engine::RectTransform& body = BuildPanelFrame(root, panel, {kDialogWidth, kDialogHeight});
    const float buttonX = (kButtonWidth + kDialogSpacing) / 2;
    Button no = MakeButton("NoButton", body.gameObject(), {kButtonWidth, kButtonHeight}, -buttonX, kButtonRowY,
                           "buttonOrange");
    Button yes = MakeButton("YesButton", body.gameObject(), {kButtonWidth, kButtonHeight}, buttonX, kButtonRowY,
                            "buttonGreen");
    panel.noButton = engine::Handle<engine::Clickable>(no.clickable);
    panel.noButtonSprite = engine::Handle<engine::SpriteRenderer>(no.sprite);
    panel.noButtonText = engine::Handle<ZVText>(no.caption);
    panel.yesButton = engine::Handle<engine::Clickable>(yes.clickable);
    panel.yesButtonSprite = engine::Handle<engine::SpriteRenderer>(yes.sprite);
    panel.yesButtonText = engine::Handle<ZVText>(yes.caption);
    return body;
}

}  // namespace

engine::RectTransform& BuildDialog(engine::GameObject& root, PanelScript& panel) {
    engine::RectTransform& body = BuildDialogFrame(root, panel);
    engine::RectTransform& description =
        Element("Description", body.gameObject(), {kDialogInnerWidth, kDescriptionHeight}, 0, kDescriptionY);
    panel.description = engine::Handle<ZVText>(Label(description, kDescriptionMinPoints, kDescriptionMaxPoints));
    return body;
}

namespace {

// The vertical scroll view both lists share: it clips its content, takes the drags that begin
// on a row (the rows themselves raise nothing) and scrolls a content named `contentName` that
// hangs from its top; `layout` lays the content out before it grows with what it holds.
template <typename Layout>
ScrollColumn BuildScrollView(engine::RectTransform& view, const char* contentName, Layout&& layout) {
    view.gameObject().AddComponent<engine::RectMask>();
    view.gameObject().AddComponent<engine::Clickable>()->interactable = false;
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::RectTransform& content = Element(contentName, view.gameObject(), view.SizeDelta());
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    layout(content.gameObject());
    content.gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = engine::Handle<engine::RectTransform>(&content);
    return {scroll, &content};
}

}  // namespace

ScrollColumn BuildScrollColumn(engine::RectTransform& view, const char* contentName, float spacing, float padTop,
                               float padBottom) {
    return BuildScrollView(view, contentName, [&](engine::GameObject& content) {
        auto* column = content.AddComponent<engine::VerticalLayoutGroup>();
        column->spacing = spacing;
        column->padding = {0, 0, padTop, padBottom};
        column->childAlignment = engine::ChildAlignment::UpperCenter;
        column->childForceExpandHeight = false;
        column->childControlWidth = false;
        column->childForceExpandWidth = false;
    });
}

ScrollColumn BuildScrollGrid(engine::RectTransform& view, const char* contentName, engine::Vec2 cell, float spacing,
                             int columns) {
    return BuildScrollView(view, contentName, [&](engine::GameObject& content) {
        auto* grid = content.AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = cell;
        grid->spacing = {spacing, spacing};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columns;
    });
}

ScrollingText BuildScrollingDialog(engine::GameObject& root, PanelScript& panel) {
    engine::RectTransform& body = BuildDialogFrame(root, panel);
    engine::RectTransform& view =
        Element("Viewport", body.gameObject(), {kDialogInnerWidth, kDescriptionHeight}, 0, kDescriptionY);
    view.gameObject().AddComponent<engine::RectMask>();
    // A touch on the text begins on the view's own item, which finds the scroll view above it
    // (the body's item, behind, has none); the item itself raises nothing.
    view.gameObject().AddComponent<engine::Clickable>()->interactable = false;
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;

    engine::RectTransform& content = Element("Content", view.gameObject(), {kDialogInnerWidth, kDescriptionHeight});
    content.SetPivot({0.5f, 1});
    content.SetAnchors({0.5f, 1}, {0.5f, 1});  // hangs from the view's top and grows downwards
    scroll->content = engine::Handle<engine::RectTransform>(&content);
    auto* column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    column->childAlignment = engine::ChildAlignment::MiddleCenter;
    content.gameObject().AddComponent<engine::LayoutElement>()->minHeight = kDescriptionHeight;
    content.gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;

    engine::RectTransform& text = Element("Text", content.gameObject(), {kDialogInnerWidth, 0});
    text.gameObject().AddComponent<engine::LayoutElement>();
    // No box height: the text keeps its largest size and the row takes its height instead.
    ZVText* label = Label(text.gameObject(), {kDialogInnerWidth, 0}, kDescriptionMinPoints, kDescriptionMaxPoints);
    auto* row = text.gameObject().AddComponent<ExpandingTextListItem>();
    panel.description = engine::Handle<ZVText>(label);
    return {scroll, row, label};
}

}  // namespace panelparts
