/*
 * Builds and runs the two dialogs for missing diamonds and missing gold. Both templates come from
 * BuildCurrencyPanel, which turns the common dialog into one with a single wide button; Init then
 * connects that button and claims the top bar, and OnDestroy gives the claim back. The gold panel
 * turns the missing gold into a diamond price, keeps its button text in step with the player's
 * diamonds, and on a tap either runs the caller's purchase action or opens the diamond panel.
 */
#include "src/ui/NotEnoughCurrencyPanels.h"

#include <algorithm>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/UiPanelIds.h"

namespace {

// Opening colour tags for the composed texts; each one used has to be followed by kEndColour, or
// the colour would run on into the text after it.
constexpr std::string_view kNeedGoldColour = "<color=#E9580F>";
constexpr std::string_view kTooFewDiamondsColour = "<color=#FF0000>";
constexpr std::string_view kEnoughDiamondsColour = "<color=#FFFFFF>";
constexpr std::string_view kPriceColour = "<color=#50DCDB>";
constexpr std::string_view kEndColour = "</color>";
constexpr std::string_view kDiamondSprite = "<sprite=0>";

int PlayerDiamonds() {
    const PlayerModel* player = PlayerModel::instance();
    // With no player model the balance counts as 0, so the price shows as too high and a purchase
    // is refused.
    return player ? player->Diamond() : 0;
}

// The dialog without its yes and no buttons, and one wide button in their place.
template <class T>
T* BuildCurrencyPanel(const char* name, engine::Handle<engine::Clickable>& button, engine::Handle<ZVText>* caption) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<T>();
    engine::RectTransform& body = panelparts::BuildDialog(*root, *panel);
    // The buttons are hidden through their handles, so this has to come before the handles are
    // cleared below.
    for (auto* part : {panel->yesButton.Get(), panel->noButton.Get()}) part->gameObject().SetActive(false);
    // Cleared handles leave the panel with no reference to the hidden buttons, their texts or
    // their sprites.
    panel->yesButton = panel->noButton = {};
    panel->yesButtonText = panel->noButtonText = {};
    panel->yesButtonSprite = panel->noButtonSprite = {};
    panelparts::Button buy = panelparts::MakeButton("BuyButton", body.gameObject(),
                                                    {2 * panelparts::kButtonWidth, panelparts::kButtonHeight}, 0,
                                                    panelparts::kButtonRowY, "buttonGreen");
    button = engine::Handle<engine::Clickable>(buy.clickable);
    // The caption is optional: the diamond panel passes null and finds its text through the button
    // instead.
    if (caption) *caption = engine::Handle<ZVText>(buy.caption);
    return panel;
}

engine::GameObject* BuildNotEnoughHC(engine::Transform*) {
    engine::Handle<engine::Clickable> button;
    auto* panel = BuildCurrencyPanel<NotEnoughHCPanelScript>("NotEnoughHCPanel", button, nullptr);
    panel->moreDiamondsButton = button;
    // A text key, as is the description below; unlike the gold panel, this one leaves localization
    // switched on for its texts.
    button->gameObject().GetComponentInChildren<ZVText>(true)->SetText("MORE_DIAMONDS");
    panel->description->SetText("NOT_ENOUGH_HARD_CURRENCY_DESC");
    return &panel->gameObject();
}

engine::GameObject* BuildNotEnoughSC(engine::Transform*) {
    engine::Handle<engine::Clickable> button;
    engine::Handle<ZVText> caption;
    auto* panel = BuildCurrencyPanel<NotEnoughSCPanelScript>("NotEnoughSCPanel", button, &caption);
    panel->buyButton = button;
    panel->buyButtonText = caption;
    // The same text object under a second handle, the one Init writes to; no new text is created.
    panel->descriptionText = panel->description;
    // Both texts are composed here from localized parts.
    panel->descriptionText->skipLocalization = true;
    caption->skipLocalization = true;
    return &panel->gameObject();
}

}  // namespace

void RegisterNotEnoughCurrencyTemplates() {
    engine::Templates::Register(AlertPanels::kNotEnoughHCTemplate, BuildNotEnoughHC);
    engine::Templates::Register(AlertPanels::kNotEnoughSCTemplate, BuildNotEnoughSC);
}

// ---- not enough diamonds -------------------------------------------------------------------

void NotEnoughHCPanelScript::Init(int) {
    if (moreDiamondsButton)
        HoldSubscription(moreDiamondsButton->onClick.Subscribe([this] { MoreDiamondsButtonClick(); }));
    // The id identifies this panel's claim and is kept so that OnDestroy can remove exactly that
    // one.
    topBarDisplayOptionsId = TopPlayerBarScript::AddHUDDisplayOption(TopPlayerBarDisplayOptions::CurrencyDisplay());
}

void NotEnoughHCPanelScript::MoreDiamondsButtonClick() {
    // This panel is closed before the purchase panel is opened, so the two are not stacked, unlike
    // the gold panel, which stays behind the one it opens.
    DestroyPanel();
    PanelRegistry::OfRun().Open(UiPanelIds::kDiamondPurchase);
}

void NotEnoughHCPanelScript::OnDestroy() {
    TopPlayerBarScript::RemoveHUDDisplayOption(topBarDisplayOptionsId);
    PanelScript::OnDestroy();
}

// ---- not enough gold -----------------------------------------------------------------------

int NotEnoughSCPanelScript::ConvertSoftCurrencyToHardCurrency(int softCurrencyAmount) {
    const StoreModel* store = StoreModel::instance();
    const float rate = store ? store->SoftCurrencyToHardCurrencyConversion() : 0.0f;
    // The fraction is cut off, then the price is raised to at least 1: at a rate of 0.25, 10 gold
    // cost int(2.5) = 2 diamonds and 3 gold cost int(0.75) = 0, raised to 1. With no store the
    // rate is 0 and the price is 1.
    return std::max(1, int(rate * float(softCurrencyAmount)));
}

void NotEnoughSCPanelScript::Awake() {
    PanelScript::Awake();
    // Any change in diamonds rewrites the button, which is how its colour follows a diamond
    // purchase made while this panel stays open.
    if (PlayerModel* player = PlayerModel::instance())
        diamondsChanged_ = player->DiamondChangedDelegate.Subscribe([this](const ItemManifest&) { UpdateBuyButtonText(); });
}

void NotEnoughSCPanelScript::Init(int softCurrencyNeeded, std::function<void(int)> purchaseAction) {
    // The price has to be known before UpdateBuyButtonText below, which both prints it and
    // compares the balance with it.
    hardCurrencyNeeded = ConvertSoftCurrencyToHardCurrency(softCurrencyNeeded);
    purchaseAction_ = std::move(purchaseAction);
    if (descriptionText)
        descriptionText->SetText(std::string(kNeedGoldColour) +
                                 LocalizationModel::GetFormattedString("NEED_GOLD_DESC", softCurrencyNeeded) +
                                 std::string(kEndColour) + "\n" +
                                 LocalizationModel::GetLocalizedString("USE_DIAMONDS_FOR_REMAINING_GOLD"));
    UpdateBuyButtonText();
    for (ZVText* text : {descriptionText.Get(), buyButtonText.Get()})
        if (text) text->SetLineSpacing(0);
    if (buyButton) buyClick_ = buyButton->onClick.Subscribe([this] { Purchase(); });
    topBarDisplayOptionsId = TopPlayerBarScript::AddHUDDisplayOption(TopPlayerBarDisplayOptions::CurrencyDisplay());
}

void NotEnoughSCPanelScript::UpdateBuyButtonText() {
    if (!buyButtonText) return;
    // Having exactly the price is enough: at a price of 25, 24 diamonds give red and 25 give
    // white. Purchase uses the same comparison, so colour and outcome agree.
    const std::string_view colour = PlayerDiamonds() < hardCurrencyNeeded ? kTooFewDiamondsColour : kEnoughDiamondsColour;
    buyButtonText->SetText(std::string(colour) + LocalizationModel::GetLocalizedString("USE") + std::string(kEndColour) +
                           std::string(kDiamondSprite) + "\n" + std::string(kPriceColour) +
                           std::to_string(hardCurrencyNeeded) + std::string(kEndColour));
}

void NotEnoughSCPanelScript::Purchase() {
    PlayTapSound();
    // The balance is read again at the tap. When it is too low the panel stays open, so the player
    // can get diamonds and tap again.
    if (PlayerDiamonds() < hardCurrencyNeeded) {
        AlertPanels::CreateNotEnoughHCPanel(hardCurrencyNeeded);
        return;
    }
    // The action receives the price; this panel does not deduct the diamonds itself. Without an
    // action an error is logged and the panel still closes.
    if (purchaseAction_)
        purchaseAction_(hardCurrencyNeeded);
    else
        ZVDebug::LogError("Purchase action passed into the NotEnoughSCPanel is null!", this);
    DestroyPanel();
}

void NotEnoughSCPanelScript::OnDestroy() {
    // Ends the diamond updates first, so that none reaches the button text while the panel is
    // being taken down.
    diamondsChanged_.Reset();
    TopPlayerBarScript::RemoveHUDDisplayOption(topBarDisplayOptionsId);
    PanelScript::OnDestroy();
}
