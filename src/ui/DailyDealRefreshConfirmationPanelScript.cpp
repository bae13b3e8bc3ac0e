/*
 * Builds the confirmation panel in code and connects its button to the caller's action.
 * Registration files BuildPanel under the template path; BuildPanel creates the inactive object
 * and fills the panel's handles, and Init later supplies the texts, the price and the action. A
 * tap then goes through Confirm, which runs the action and closes the panel.
 */
#include "src/ui/DailyDealRefreshConfirmationPanelScript.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"

namespace {

constexpr float kTextPoints = 3.4f;
constexpr const char* kDiamondSprite = "<sprite=0>";

engine::GameObject* BuildPanel(engine::Transform*) {
    using panelparts::Element;
    engine::GameObject* root = engine::GameObject::Create("DailyDealRefreshConfirmationPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<DailyDealRefreshConfirmationPanelScript>();
    engine::GameObject& body =
        panelparts::BuildPanelFrame(*root, *panel, {panelparts::kDialogWidth, panelparts::kDialogHeight - 1}).gameObject();
    // The title label is the one the base panel already holds, so Init's text goes there and no
    // second label is made.
    panel->titleText = panel->title;
    panel->descriptionText = engine::Handle<ZVText>(panelparts::Label(
        Element("Description", body, {panelparts::kDialogInnerWidth, 2.6f}, 0, 0.9f), kTextPoints - 1, kTextPoints));
    panel->diamondCostText = engine::Handle<ZVText>(
        panelparts::Label(Element("DiamondCost", body, {4, 0.9f}, 0, -1.0f), kTextPoints, kTextPoints + 1));
    const panelparts::Button confirm = panelparts::MakeButton(
        "ConfirmButton", body, {panelparts::kButtonWidth, panelparts::kButtonHeight}, 0, panelparts::kButtonRowY + 0.5f,
        "buttonGreen");
    panel->confirmButton = engine::Handle<engine::Clickable>(confirm.clickable);
    panel->confirmCostText = engine::Handle<ZVText>(confirm.caption);
    return root;
}

}  // namespace

void RegisterDailyDealRefreshConfirmationPanelTemplate() {
    engine::Templates::Register(DailyDealRefreshConfirmationPanelScript::kTemplate, BuildPanel);
}

// Call it once per panel: each call adds another subscription to the button, and a tap would then
// run Confirm once for each. `canAfford` only picks the price's colour; the button stays usable
// either way.
void DailyDealRefreshConfirmationPanelScript::Init(bool canAfford, const std::string& tabTitleLocalizationKey,
                                                   int diamondCost, std::function<void()> buyButtonAction) {
    // The localized name is needed twice, as the title and as the argument of the description.
    const std::string tabTitle = LocalizationModel::GetLocalizedString(tabTitleLocalizationKey);
    if (titleText) titleText->SetText(tabTitle);
    if (descriptionText)
        descriptionText->SetText(LocalizationModel::GetFormattedString("REFRESH_DAILY_DEALS_CONFIRMATION", tabTitle));
    if (diamondCostText) {
        diamondCostText->SetText(kDiamondSprite + std::to_string(diamondCost));
        diamondCostText->SetColour(canAfford ? kAffordableColour : kUnaffordableColour);
    }
    if (confirmCostText) confirmCostText->SetText("REFRESH");
    confirmHandler = std::move(buyButtonAction);
    if (confirmButton) HoldSubscription(confirmButton->onClick.Subscribe([this] { Confirm(); }));
}

void DailyDealRefreshConfirmationPanelScript::Confirm() {
    PlayTapSound();
    // The action runs while the panel still exists, because the handler is a member of it and
    // DestroyPanel is called on the panel afterwards. The action must therefore not free the panel
    // itself. With an empty action the tap just closes it.
    if (confirmHandler) confirmHandler();
    DestroyPanel();
}
