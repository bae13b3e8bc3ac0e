/*
 * Builds the energy popup and runs its two ways of paying. Awake connects the buttons and follows
 * the token count, while Init fills in the price and the amounts. Diamonds pass through a
 * confirmation and a token is spent directly, but both paths meet in SendPurchase, whose flag
 * tells the controller which one pays. The reply comes back to BuyEnergyCallBackHandler, which
 * decides whether the panel closes.
 */
#include "src/ui/EnergyBoostPanelScript.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/EnergyBoostController.h"
#include "src/model/FreeEnergyModel.h"
#include "src/model/PlayerModel.h"
#include "src/ui/BoostPurchase.h"
#include "src/ui/FreeEnergyView.h"
#include "src/ui/PanelParts.h"

namespace {

// The free-energy widget's row, between the description and the offers.
constexpr float kFreeEnergyHeight = 0.7f;
constexpr float kFreeEnergyY = 0.5f;
constexpr float kTokensHeldPoints = 2.5f;

// The options are built on the first call and live until the program ends, so the returned
// reference stays valid. They cover what the panel sells, the energy, and both things it takes as
// payment.
const TopPlayerBarDisplayOptions& EnergyDisplay() {
    static const TopPlayerBarDisplayOptions options(
        TopPlayerBarDisplayRequest{.player = true, .energy = true, .diamond = true, .energyTokens = true});
    return options;
}

// The two offers mirror each other about the centre: diamonds at -kOfferX, the token at +kOfferX,
// each with an amount and a button.
engine::GameObject* BuildEnergyBoostPanel(engine::Transform*) {
    using panelparts::Element;
    engine::GameObject* root = engine::GameObject::Create("EnergyBoostPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<EnergyBoostPanelScript>();
    engine::GameObject& body =
        panelparts::BuildPanelFrame(*root, *panel, {panelparts::kDialogWidth, panelparts::kDialogHeight}).gameObject();
    panel->energyDescText = engine::Handle<ZVText>(BoostPanelScript::Description(body));
    panel->freeEnergyView = engine::Handle<FreeEnergyView>(
        &BuildFreeEnergyView(body, panelparts::kDialogInnerWidth * 0.85f, kFreeEnergyHeight, 0, kFreeEnergyY));
    constexpr float kOfferX = BoostPanelScript::kOfferX;
    panel->buyEnergyAmount = engine::Handle<ZVText>(BoostPanelScript::OfferAmount(body, "BuyAmount", -kOfferX, "iconEnergy"));
    panel->energyTokenAmount =
        engine::Handle<ZVText>(BoostPanelScript::OfferAmount(body, "TokenAmount", kOfferX, "iconEnergy"));

    const panelparts::Button buy =
        BoostPanelScript::OfferButton("BuyButton", body, -kOfferX, "buttonGreen", "iconDiamond");
    panel->buyButton = engine::Handle<engine::Clickable>(buy.clickable);
    panel->costText = engine::Handle<ZVText>(buy.caption);

    const panelparts::Button token =
        BoostPanelScript::OfferButton("EnergyTokenButton", body, kOfferX, "buttonBlue", "iconEnergyToken");
    // The token price is fixed at one, so the caption is written here and no handle to it is kept;
    // the diamond price changes and is filled in by Init.
    token.caption->SetText("1");
    panel->energyTokenButton = engine::Handle<engine::Clickable>(token.clickable);
    panel->energyTokensHeldText = engine::Handle<ZVText>(panelparts::Label(
        Element("TokensHeld", body, {panelparts::kDialogInnerWidth, 1.0f}, 0, panelparts::kButtonRowY - 0.3f),
        kTokensHeldPoints, kTokensHeldPoints + 0.3f));
    return root;
}

}  // namespace

void RegisterEnergyBoostPanelTemplate() {
    engine::Templates::Register(EnergyBoostPanelScript::kTemplate, BuildEnergyBoostPanel);
}

void EnergyBoostPanelScript::Awake() {
    // The base class does its own waking first.
    PanelScript::Awake();
    if (buyButton) HoldSubscription(buyButton->onClick.Subscribe([this] { BuyEnergyWithDiamonds(); }));
    if (energyTokenButton) HoldSubscription(energyTokenButton->onClick.Subscribe([this] { BuyEnergyWithToken(); }));
    // Keeps the token offer in step while the panel is open: if the last token goes, the button is
    // disabled without another Init.
    if (PlayerModel* player = PlayerModel::instance())
        HoldSubscription(player->EnergyTokensChangedDelegate.Subscribe([this](const ItemManifest&) { RefreshTokenOffer(); }));
    ShowOnTopBar(EnergyDisplay());
}

// Makes no button subscriptions, so calling it again renews the texts without doubling a tap's
// effect. Without a controller the price and both amounts show 0.
void EnergyBoostPanelScript::Init(std::function<void()> onCompleteAction) {
    SetTitle("ENERGY_BOOST_PANEL_TITLE");
    SetOnClosed(std::move(onCompleteAction));
    const EnergyBoostController* boosts = FreeEnergyModel::Boosts();
    // Read once here: the caption and the later confirmation both use this value, so the player
    // confirms the price that was displayed.
    cost_ = boosts ? boosts->GetEnergyBoostPrice() : 0;
    const std::string amount = std::to_string(boosts ? boosts->EnergyBoostAmount() : 0);
    if (energyDescText) energyDescText->SetText(LocalizationModel::GetLocalizedString("ENERGY_BOOST_DESC"));
    if (costText) costText->SetText(std::to_string(cost_));
    // Both offers give the same refill, hence one amount for the two labels.
    if (buyEnergyAmount) buyEnergyAmount->SetText(amount);
    if (energyTokenAmount) energyTokenAmount->SetText(amount);
    RefreshTokenOffer();
}

// Init calls this for the first display and the token event calls it after that. No player counts
// as 0 tokens. The sprite has to change together with `interactable`: 0 held gives the disabled
// look, 1 or more the blue one.
void EnergyBoostPanelScript::RefreshTokenOffer() {
    const PlayerModel* player = PlayerModel::instance();
    const int held = player ? player->EnergyTokens() : 0;
    if (energyTokenButton) {
        energyTokenButton->interactable = held > 0;
        if (auto* sprite = energyTokenButton->gameObject().GetComponent<engine::SpriteRenderer>())
            sprite->SetSprite(panelparts::kSpriteCollection, held > 0 ? "buttonBlue" : "buttonDisabled");
    }
    if (energyTokensHeldText)
        energyTokensHeldText->SetText(LocalizationModel::GetFormattedString("ENERGY_BOOST_TOKENS_HELD", held));
}

void EnergyBoostPanelScript::BuyEnergyWithDiamonds() {
    PlayTapSound();
    // The answer may come after the panel is gone, so the callback holds a handle instead of
    // `this` and does nothing once Get returns null.
    boostpurchase::ConfirmDiamondSpend(cost_, [self = engine::Handle<EnergyBoostPanelScript>(this)] {
        if (EnergyBoostPanelScript* panel = self.Get()) panel->SendPurchase(false);
    });
}

void EnergyBoostPanelScript::BuyEnergyWithToken() {
    const PlayerModel* player = PlayerModel::instance();
    // The handler is public and can be called without the button, so it checks the count itself;
    // with no token there is neither a sound nor a request.
    if (!player || player->EnergyTokens() <= 0) return;
    PlayTapSound();
    SendPurchase(true);
}

void EnergyBoostPanelScript::SendPurchase(bool spendEnergyTokens) {
    EnergyBoostController* boosts = FreeEnergyModel::Boosts();
    // Without a controller nothing is sent and the panel stays open.
    if (!boosts) return;
    // The reply arrives later, possibly after the player has closed the panel; the handle then
    // yields null and this handler is skipped.
    boosts->BuyEnergy(spendEnergyTokens, [self = engine::Handle<EnergyBoostPanelScript>(this)](const ServerResponse& response) {
        if (EnergyBoostPanelScript* panel = self.Get()) panel->BuyEnergyCallBackHandler(response);
    });
}

// Closing takes two conditions: a successful response, and rewards that could be shown from it. A
// successful reply with a bad payload thus leaves the panel open, just as a failed one does.
// DestroyPanel comes last, and it also sets off the action given to Init.
void EnergyBoostPanelScript::BuyEnergyCallBackHandler(const ServerResponse& response) {
    if (!response.IsSuccess()) {
        ZVDebug::LogError("Buying Energy Boost Failed " + response.ErrorCode().ErrorName());
        return;
    }
    if (boostpurchase::ShowGrantedRewards(response, "bad payload calling energy boost api")) DestroyPanel();
}

