#include "src/ui/TimeStoneBoostPanelScript.h"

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
#include "src/model/ServerVarsModel.h"
#include "src/ui/BoostPurchase.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/StoreNavigation.h"
#include "src/ui/TabMenu.h"

namespace {

constexpr float kTextPoints = 3.2f;
constexpr float kOfferX = 2.1f;  // the two offers' columns, left and right of the centre
constexpr engine::Vec2 kOfferButtonSize{3.4f, 1.3f};

const TopPlayerBarDisplayOptions& TimeStoneDisplay() {
    static const TopPlayerBarDisplayOptions options(
        TopPlayerBarDisplayRequest{.player = true, .diamond = true, .timeStones = true});
    return options;
}

// One offer's column: the stones it gives over its button.
ZVText* OfferAmount(engine::GameObject& body, const char* name, float x) {
    using panelparts::Element;
    engine::GameObject& amount = Element(name, body, {3.4f, 1.1f}, x, -0.4f).gameObject();
    panelparts::Sprite(Element("Icon", amount, {0.9f, 0.9f}, -1.1f, 0), "iconTimeStone");
    return panelparts::Label(Element("Amount", amount, {2.2f, 1.0f}, 0.5f, 0), kTextPoints, kTextPoints + 1);
}

engine::GameObject* BuildTimeStoneBoostPanel(engine::Transform*) {
    using panelparts::Element;
    engine::GameObject* root = engine::GameObject::Create("TimeStoneBoostPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<TimeStoneBoostPanelScript>();
    engine::GameObject& body =
        panelparts::BuildPanelFrame(*root, *panel, {panelparts::kDialogWidth, panelparts::kDialogHeight}).gameObject();
    panel->timeStoneDescText = engine::Handle<ZVText>(panelparts::Label(
        Element("Description", body, {panelparts::kDialogInnerWidth, 1.8f}, 0, 1.7f), kTextPoints - 0.7f, kTextPoints));
    panel->buyTimeStoneAmount = engine::Handle<ZVText>(OfferAmount(body, "BuyAmount", -kOfferX));
    panel->freeTimeStoneAmount = engine::Handle<ZVText>(OfferAmount(body, "FreeAmount", kOfferX));

    const float buttonY = -1.7f;
    const panelparts::Button buy = panelparts::MakeButton("BuyButton", body, kOfferButtonSize, -kOfferX, buttonY, "buttonGreen");
    panelparts::Sprite(Element("CostIcon", buy.clickable->gameObject(), {0.8f, 0.8f}, -0.9f, 0), "iconDiamond");
    buy.caption->gameObject().transform().SetLocalPosition({0.4f, 0, panelparts::kFrontZ});
    panel->buyButton = engine::Handle<engine::Clickable>(buy.clickable);
    panel->costText = engine::Handle<ZVText>(buy.caption);

    const panelparts::Button free =
        panelparts::MakeButton("FreeTimeStonesButton", body, kOfferButtonSize, kOfferX, buttonY, "buttonBlue");
    free.caption->SetText("TIME_STONE_BOOST_FREE");
    panel->freeTimeStonesButton = engine::Handle<engine::Clickable>(free.clickable);

    const panelparts::Button link = panelparts::MakeButton(
        "InfinityStoneLink", body, {panelparts::kDialogInnerWidth, 1.1f}, 0, panelparts::kButtonRowY - 0.3f, "buttonOrange");
    link.caption->SetText("TIME_STONE_BOOST_INFINITY_STONE_LINK");
    panelparts::Sprite(Element("Icon", link.clickable->gameObject(), {0.8f, 0.8f}, -panelparts::kDialogInnerWidth / 2 + 0.7f, 0),
                       "iconInfinityStone");
    link.caption->gameObject().transform().SetLocalPosition({0.5f, 0, panelparts::kFrontZ});
    panel->infinityStoneLink = engine::Handle<engine::Clickable>(link.clickable);
    return root;
}

}  // namespace

void RegisterTimeStoneBoostPanelTemplate() {
    engine::Templates::Register(TimeStoneBoostPanelScript::kTemplate, BuildTimeStoneBoostPanel);
}

void TimeStoneBoostPanelScript::Awake() {
    PanelScript::Awake();
    if (buyButton) HoldSubscription(buyButton->onClick.Subscribe([this] { BuyTimeStones(); }));
    if (freeTimeStonesButton)
        HoldSubscription(freeTimeStonesButton->onClick.Subscribe([this] { FreeTimeStonesButtonHandler(); }));
    if (infinityStoneLink) HoldSubscription(infinityStoneLink->onClick.Subscribe([this] { GoToInfinityStoneSection(); }));
    topPlayerBarDisplayToken = TopPlayerBarScript::AddHUDDisplayOption(TimeStoneDisplay());
}

void TimeStoneBoostPanelScript::Init(std::function<void()> onCompleteAction) {
    SetTitle("ITEM_TYPE_TimeStone");
    onComplete = std::move(onCompleteAction);
    if (timeStoneDescText) timeStoneDescText->SetText(LocalizationModel::GetLocalizedString("SHOP_TIME_STONES_DESC"));
    if (costText) costText->SetText(std::to_string(ServerVarsModel::TimeStoneBoostCost));
    if (buyTimeStoneAmount) buyTimeStoneAmount->SetText(std::to_string(ServerVarsModel::TimeStoneBoostAmount));
    if (freeTimeStoneAmount) freeTimeStoneAmount->SetText(std::to_string(ServerVarsModel::TimeStoneBoostAdAmount));
}

void TimeStoneBoostPanelScript::BuyTimeStones() {
    PlayTapSound();
    const int cost = ServerVarsModel::TimeStoneBoostCost;
    boostpurchase::ConfirmDiamondSpend(cost, [self = engine::Handle<TimeStoneBoostPanelScript>(this), cost] {
        EnergyBoostController* boosts = FreeEnergyModel::Boosts();
        if (!boosts) return;
        boosts->BuyTimeStones(cost, [self](const ServerResponse& response) {
            if (TimeStoneBoostPanelScript* panel = self.Get()) panel->BuyTimeStonesCallBackHandler(response);
        });
    });
}

void TimeStoneBoostPanelScript::BuyTimeStonesCallBackHandler(const ServerResponse& response) {
    if (!response.IsSuccess()) {
        ZVDebug::LogError("Buying Time Stones Boost Failed " + response.ErrorCode().ErrorName());
        return;
    }
    if (boostpurchase::ShowGrantedRewards(response, "bad payload calling time stones boost api")) DestroyPanel();
}

void TimeStoneBoostPanelScript::FreeTimeStonesButtonHandler() {
    PlayTapSound();
    // The ad hooks of this build show no advertisement and never report one watched, so the
    // free collection (FreeTimeStoneModel::CollectFreeTimeStone) is never started from here.
}

void TimeStoneBoostPanelScript::GoToInfinityStoneSection() {
    PlayTapSound();
    if (PanelModel* panels = PanelModel::instance()) panels->CloseAllActivePanels();
    if (TabMenu* tabs = TabMenu::instance(); tabs && tabs->SwitchTabHandler(Tab::Store))
        StoreNavigation::ScrollToElement(StoreElement::CashForHardCurrency);
}

void TimeStoneBoostPanelScript::OnDestroy() {
    if (!GameController::isGameQuitting()) {
        TopPlayerBarScript::RemoveHUDDisplayOption(topPlayerBarDisplayToken);
        PanelScript::OnDestroy();
        if (std::function<void()> action = std::move(onComplete)) action();
        return;
    }
    PanelScript::OnDestroy();
}
