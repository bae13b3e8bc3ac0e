/*
 * Builds a modal box from a Request and runs at most one of its actions. Show creates the object,
 * stores the request, lets Build lay out the parts and adds the popup to the open list that
 * Current reads. Button taps go through Press and backdrop taps through Dismiss, and both end in
 * Close, where `closed_` lets just the first one through.
 */
#include "src/ui/SystemPopup.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"

namespace {

using panelparts::Element;

// The box in world units: narrower than the narrowest screen the cameras fit (10.8 units).
constexpr float kWidth = 8.6f;
constexpr float kTitleHeight = 1.2f;
constexpr float kMessageHeight = 4;
constexpr float kButtonHeight = 1.4f;
constexpr float kPadding = 0.4f;
// Four paddings: above the title, between title and message, between message and buttons, and
// below the buttons. That makes 1.6 + 1.2 + 4 + 1.4 = 8.2, and Build's positions rely on this sum.
constexpr float kHeight = 4 * kPadding + kTitleHeight + kMessageHeight + kButtonHeight;
constexpr float kTitlePoints = 6, kMessageMinPoints = 3, kMessageMaxPoints = 4;
constexpr float kButtonSpacing = 0.4f;
// The texts on the pale box.
constexpr engine::Color kInk{0.22f, 0.16f, 0.12f, 1};

}  // namespace

SystemPopup* SystemPopup::Show(Request request) {
    engine::GameObject* root = engine::GameObject::Create("SystemPopup");
    root->transform().SetLocalPosition({0, 0, kPopupZ});
    auto* popup = root->AddComponent<SystemPopup>();
    // Build reads the texts and buttons from `request_`, so the request has to be in place first.
    popup->request_ = std::move(request);
    popup->Build();
    // Comes after Build so that the layer reaches the parts Build has just made.
    root->SetLayerRecursively(ZVConst::LAYER_HUD);  // over the panels and the blockers, as they are drawn
    Open().push_back(engine::Handle<SystemPopup>(popup));
    return popup;
}

SystemPopup* SystemPopup::Current() {
    // Entries leave the list here, not in Close. Testing `closed_` as well as the handle drops a
    // closed popup even if its object still resolves. With A and then B open, B is current, and A
    // becomes current again once B closes.
    std::erase_if(Open(), [](const engine::Handle<SystemPopup>& p) { return !p || p->closed_; });
    return Open().empty() ? nullptr : Open().back().Get();
}

void SystemPopup::Build() {
    engine::Handle<engine::SpriteRenderer> shade;
    engine::Clickable* backdrop = panelparts::DarkScreen(gameObject(), shade);
    clicks_.push_back(backdrop->onClick.Subscribe([this] { Dismiss(); }));

    engine::RectTransform& box = Element("Box", gameObject(), {kWidth, kHeight});
    panelparts::Sprite(box, "popupBackground");
    // The box takes the taps that miss its buttons, so that they do not dismiss the popup.
    box.gameObject().AddComponent<engine::Clickable>()->interactable = false;

    const float inner = kWidth - 2 * kPadding;
    const float top = kHeight / 2 - kPadding;
    engine::RectTransform& title = Element("Title", box.gameObject(), {inner, kTitleHeight}, 0, top - kTitleHeight / 2);
    ZVText* titleLabel = panelparts::Label(title, kTitlePoints / 2, kTitlePoints);
    const float messageY = top - kTitleHeight - kPadding - kMessageHeight / 2;
    engine::RectTransform& message = Element("Message", box.gameObject(), {inner, kMessageHeight}, 0, messageY);
    ZVText* messageLabel = panelparts::Label(message, kMessageMinPoints, kMessageMaxPoints);
    // The texts come localized.
    for (ZVText* label : {titleLabel, messageLabel}) {
        label->skipLocalization = true;
        label->SetColour(kInk);  // dark on the pale box
    }
    titleLabel->SetText(request_.title);
    messageLabel->SetText(request_.message);

    const size_t count = request_.buttons.size();
    // Without buttons the backdrop is the one way to tap the popup away, and the division by
    // `count` below is not reached.
    if (count == 0) return;
    // The buttons share the inner width of 7.8 equally. Two of them get (7.8 - 0.4) / 2 = 3.7
    // each, with centres at -2.05 and 2.05.
    const float width = (inner - kButtonSpacing * float(count - 1)) / float(count);
    const float y = -kHeight / 2 + kPadding + kButtonHeight / 2;
    for (size_t i = 0; i < count; ++i) {
        const float x = -inner / 2 + width / 2 + float(i) * (width + kButtonSpacing);
        panelparts::Button button =
            panelparts::MakeButton("Button", box.gameObject(), {width, kButtonHeight}, x, y, "buttonGreen");
        button.caption->skipLocalization = true;
        button.caption->SetText(request_.buttons[i].title);
        clicks_.push_back(button.clickable->onClick.Subscribe([this, i] { Press(i); }));
    }
}

std::vector<std::string> SystemPopup::ButtonTitles() const {
    std::vector<std::string> titles;
    for (const Button& button : request_.buttons) titles.push_back(button.title);
    return titles;
}

bool SystemPopup::Press(size_t index) {
    if (index >= request_.buttons.size()) return false;
    return Close(request_.buttons[index].action);
}

bool SystemPopup::Dismiss() { return Close(request_.dismissAction); }

// Runs the action itself and returns whether this call closed the popup; an empty action still
// counts as closing. `closed_` is set before the action runs, so an action that presses or
// dismisses the same popup gets false. After the action, touch no member: the popup may be gone.
bool SystemPopup::Close(const std::function<void()>& action) {
    if (closed_) return false;
    closed_ = true;
    engine::Destroy(&gameObject());
    // A copy: the action may restart the game, which takes this popup with the world.
    if (std::function<void()> run = action) engine::Guarded("system popup action", run);
    return true;
}
