/*
 * Builds the pieces of a boost panel's two offers and looks after what must be undone when the
 * panel goes away. The static builders only create elements under a given body, while ShowOnTopBar
 * and OnDestroy share the display token, which ties the top bar's state to the panel's lifetime.
 */
#include "src/ui/BoostPanelScript.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/foundation/ZVText.h"

namespace {

constexpr float kTextPoints = 3.2f;
constexpr engine::Vec2 kOfferButtonSize{3.4f, 1.3f};
constexpr float kOfferButtonY = -1.7f;

}  // namespace

ZVText* BoostPanelScript::Description(engine::GameObject& body) {
    // The two sizes passed are 3.2 - 0.7 = 2.5 and 3.2 points.
    return panelparts::Label(panelparts::Element("Description", body, {panelparts::kDialogInnerWidth, 1.8f}, 0, 1.7f),
                             kTextPoints - 0.7f, kTextPoints);
}

ZVText* BoostPanelScript::OfferAmount(engine::GameObject& body, const char* name, float x, const char* icon) {
    using panelparts::Element;
    engine::GameObject& amount = Element(name, body, {3.4f, 1.1f}, x, -0.4f).gameObject();
    panelparts::Sprite(Element("Icon", amount, {0.9f, 0.9f}, -1.1f, 0), icon);
    return panelparts::Label(Element("Amount", amount, {2.2f, 1.0f}, 0.5f, 0), kTextPoints, kTextPoints + 1);
}

panelparts::Button BoostPanelScript::OfferButton(const char* name, engine::GameObject& body, float x,
                                                 const char* background, const char* icon) {
    const panelparts::Button button = panelparts::MakeButton(name, body, kOfferButtonSize, x, kOfferButtonY, background);
    if (icon) {
        panelparts::Sprite(panelparts::Element("CostIcon", button.clickable->gameObject(), {0.8f, 0.8f}, -0.9f, 0), icon);
        // Shifts the caption right to leave space for the price icon. The call sets all three
        // coordinates, so kFrontZ has to be given again. Without an icon the caption stays where
        // MakeButton put it.
        button.caption->gameObject().transform().SetLocalPosition({0.4f, 0, panelparts::kFrontZ});
    }
    return button;
}

void BoostPanelScript::ShowOnTopBar(const TopPlayerBarDisplayOptions& display) {
    // Removing the old option first means a repeated call replaces the display instead of stacking
    // a second one whose token would be lost.
    TopPlayerBarScript::RemoveHUDDisplayOption(topPlayerBarDisplayToken_);
    topPlayerBarDisplayToken_ = TopPlayerBarScript::AddHUDDisplayOption(display);
}

void BoostPanelScript::OnDestroy() {
    // While the game quits, only the base clean-up runs: the top bar is not touched and the
    // closing action is not called.
    if (GameController::isGameQuitting()) {
        PanelScript::OnDestroy();
        return;
    }
    TopPlayerBarScript::RemoveHUDDisplayOption(topPlayerBarDisplayToken_);
    PanelScript::OnDestroy();
    // Runs last, after the top bar and the base class are done. The action is moved into a local
    // first, so it no longer depends on the member while it runs.
    if (std::function<void()> action = std::move(onClosed_)) action();
}
