/*
 * Builds the alert dialogs as templates and runs the panel behind them. The builders assemble an
 * inactive object tree and fill in the panel's handles, which the methods later test before use,
 * so one class serves dialogs with and without a picture. Text and font changes lead to
 * GrowWithDescription, which acts only on panels that expand, while InitSprite shows the picture
 * and shrinks the description to fit beneath it.
 */
#include "src/ui/AlertPanelScript.h"

#include "src/ui/AlertPanels.h"

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/ScrollTextPanelScript.h"
#include "src/ui/TutorialAlertPanelScript.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/ui/ExpandingTextListItem.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"

namespace {

// The width is the limit that GetSpriteSize applies to a picture; the height only holds until
// InitSprite sets the real size.
constexpr engine::Vec2 kPictureArea{panelparts::kDialogInnerWidth, 3};

// ---- templates ------------------------------------------------------------------------------

// The alert: the standard dialog, with the picture (hidden until InitSprite) at the top of
// the description's region.
AlertPanelScript* BuildAlert(const char* name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<AlertPanelScript>();
    engine::RectTransform& body = panelparts::BuildDialog(*root, *panel);
    panel->panelBG = engine::Handle<engine::SpriteRenderer>(body.gameObject().GetComponent<engine::SpriteRenderer>());
    // Positions refer to centres: half the region's height up from its middle is the top edge, and
    // half the picture's height down from there puts the picture flush with it.
    const float pictureY = panelparts::kDescriptionY + panelparts::kDescriptionHeight / 2 - kPictureArea.y / 2;
    engine::RectTransform& picture = panelparts::Element("TopSprite", body.gameObject(), kPictureArea, 0, pictureY);
    panel->topAtlasSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(picture, ""));
    panel->topAtlasSpriteRectTransform = engine::Handle<engine::RectTransform>(&picture);
    picture.gameObject().SetActive(false);
    return panel;
}

engine::GameObject* BuildPlainAlert(engine::Transform*) { return &BuildAlert("AlertPanel")->gameObject(); }

// The scrollable alert: the standard dialog whose description scrolls and grows with its
// text; it has no picture.
engine::GameObject* BuildScrollAlert(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("ScrollAlertPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<AlertPanelScript>();
    panelparts::BuildScrollingDialog(*root, *panel);
    // The background handle is one of the things GrowWithDescription requires; without it the
    // panel would not grow.
    panel->panelBG = engine::Handle<engine::SpriteRenderer>(panel->panelGO->GetComponent<engine::SpriteRenderer>());
    // Of the builders here only this one turns growth on. As no picture handles are set,
    // InitSprite has no effect on this panel beyond its argument checks.
    panel->autoExpandPanelForDescript = true;
    return root;
}

// The scrolling text: one long text in the scrolling description.
engine::GameObject* BuildScrollText(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("ScrollTextPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<ScrollTextPanelScript>();
    panel->textItem = engine::Handle<ExpandingTextListItem>(panelparts::BuildScrollingDialog(*root, *panel).row);
    return root;
}

// The infinity-stone information: an alert with the stone's picture.
engine::GameObject* BuildInfinityStoneInfo(engine::Transform*) {
    AlertPanelScript* panel = BuildAlert("InfinityStoneInfoPanel");
    // Runs while the template is being built, before the panel wakes. The empty collection name
    // selects the default collection in InitSprite.
    panel->InitSprite(2.5f, 2.5f, "iconInfinityStone", "");
    return &panel->gameObject();
}

}  // namespace

// Ties each template key to the function that builds it. The tutorial alert's template is
// registered along with them, so one call covers the whole family.
void RegisterAlertPanelTemplates() {
    engine::Templates::Register(AlertPanels::kAlertTemplate, BuildPlainAlert);
    engine::Templates::Register(AlertPanels::kInfinityStoneTemplate, BuildInfinityStoneInfo);
    engine::Templates::Register(AlertPanels::kScrollAlertTemplate, BuildScrollAlert);
    engine::Templates::Register(AlertPanels::kScrollTextTemplate, BuildScrollText);
    RegisterTutorialAlertPanelTemplate();
}

// ---- the panel ---------------------------------------------------------------------------------

void AlertPanelScript::Awake() {
    PanelScript::Awake();
    // The canvas gets its camera at wake-up, since the HUD camera belongs to the running scene and
    // not to the template. If either is absent the canvas is left as it is.
    if (engine::Canvas* c = canvas.Get())
        if (engine::Camera* hud = ZVTool::GetHUDCamera()) c->worldCamera = engine::Handle<engine::Camera>(hud);
    // Buttons are bound once, so one added to the list after this point would not close the panel.
    // The held subscriptions belong to the panel, whose handler they call.
    for (const auto& item : allCloseButtons)
        if (engine::Clickable* button = item.Get())
            HoldSubscription(button->onClick.Subscribe([this] { BigCloseButtonHandler(); }));
}

void AlertPanelScript::SetDescription(std::string_view text) {
    // The text has to be in place first, because the growth below is measured from it.
    PanelScript::SetDescription(text);
    GrowWithDescription();
}

void AlertPanelScript::SetFontSizes(float minSize, float maxSize) {
    if (!description) return;
    description->SetMinFontSize(minSize);
    description->SetMaxFontSize(maxSize);
    // A different font size changes the height of the same text, so the panel is fitted again.
    GrowWithDescription();
}

void AlertPanelScript::GrowWithDescription() {
    // A plain alert leaves here, since its description keeps a fixed region.
    if (!autoExpandPanelForDescript || !panelBG || !resizePanel || !description) return;
    // A description that is a row of a scroll list takes the text's height at once.
    if (auto* row = description->GetComponent<ExpandingTextListItem>()) row->SetTextPart2();
    // Marked after the row has taken its new height, so the rebuild works with the current text.
    if (auto* rect = description->gameObject().GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void AlertPanelScript::InitSprite(float width, float height, std::string_view spriteName,
                                  std::string_view spriteCollection) {
    // An empty argument falls back to the panel's default collection. The copy gives SetSprite a
    // string of its own.
    const std::string collection(spriteCollection.empty() ? std::string_view(hud3CollectionData) : spriteCollection);
    // A name made up only of spaces, tabs or line breaks counts as missing.
    if (spriteName.find_first_not_of(" \t\n") == std::string_view::npos || collection.empty()) {
        ZVDebug::LogError("Both the collection and sprite must be provided to display an image.", this);
        return;
    }
    if (width <= 0 || height <= 0) {
        ZVDebug::LogError("Both width and height must be positive, non-zero values.", this);
        return;
    }
    engine::SpriteRenderer* picture = topAtlasSprite.Get();
    engine::RectTransform* rect = topAtlasSpriteRectTransform.Get();
    if (!picture || !rect) return;
    // Shown only after all the checks, so a rejected call leaves the dialog and its description as
    // they were.
    picture->gameObject().SetActive(true);
    picture->SetSprite(collection, std::string(spriteName));
    const engine::Vec2 size = GetSpriteSize(*rect, width, height);
    // The layout rectangle and the drawn sprite each have their own size; setting both keeps the
    // picture matched to the room made for it.
    rect->SetSizeDelta(size);
    picture->size = size;
    MakeRoomForPicture(size);
}

// Only the width is limited, and the height follows in proportion: 4 by 3 in an available width of
// 2 becomes 2 by 1.5. A picture that already fits is not enlarged.
engine::Vec2 AlertPanelScript::GetSpriteSize(const engine::RectTransform& rectTransform, float width, float height) {
    const float available = rectTransform.Size().x;
    if (width <= available) return {width, height};
    return {available, available / width * height};
}

void AlertPanelScript::MakeRoomForPicture(engine::Vec2 size) {
    engine::RectTransform* rect = description ? description->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* picture = topAtlasSpriteRectTransform.Get();
    if (!rect || !picture) return;
    // Worked out from the dialog's constants and not from the current layout, so repeated calls do
    // not shrink the description further each time.
    const float regionTop = panelparts::kDescriptionY + panelparts::kDescriptionHeight / 2;
    picture->SetAnchoredPosition({0, regionTop - size.y / 2});
    // With a region 6 high centred on 0, a picture 2 high and a spacing of 0.5, the top is 3, the
    // picture's centre 2, the text 3.5 high and its centre -1.25, so its lower edge stays at -3.
    // The minimum of 1 keeps the height positive when a tall picture uses up the region.
    const float height = std::max(panelparts::kDescriptionHeight - size.y - kPictureSpacing, 1.0f);
    rect->SetSizeDelta({rect->SizeDelta().x, height});
    rect->SetAnchoredPosition({0, regionTop - size.y - kPictureSpacing - height / 2});
    // The text component holds its own height besides the rectangle's, so it is given the same
    // value.
    description->SetHeight(height);
}
