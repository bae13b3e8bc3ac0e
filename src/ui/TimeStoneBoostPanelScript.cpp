/*
 * Builds the time stone popup from code and runs its purchase and its link to the store. The
 * template builder fills the panel's handles while the root is inactive, Awake then subscribes to
 * the buttons, and Init writes the texts and amounts. A purchase passes through a confirmation and
 * a server reply, both of which can come after the panel is gone, so the callbacks hold a handle
 * to it and not a bare pointer.
 */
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

const TopPlayerBarDisplayOptions& TimeStoneDisplay() {
    // Built on first use and kept until the program ends, so every panel shares the same options
    // object.
    static const TopPlayerBarDisplayOptions options(
        TopPlayerBarDisplayRequest{.player = true, .diamond = true, .timeStones = true});
    return options;
}

engine::GameObject* BuildTimeStoneBoostPanel(engine::Transform*) {
    using panelparts::Element;
    engine::GameObject* root = engine::GameObject::Create("TimeStoneBoostPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    // Adding the component to an inactive root delays its Awake until the handles below are set;
    // Awake skips a button whose handle is still empty.
    auto* panel = root->AddComponent<TimeStoneBoostPanelScript>();
    engine::GameObject& body =
        panelparts::BuildPanelFrame(*root, *panel, {panelparts::kDialogWidth, panelparts::kDialogHeight}).gameObject();
    // The two offers mirror each other about the centre: the purchase at -kOfferX, the free one at
    // +kOfferX.
    constexpr float kOfferX = BoostPanelScript::kOfferX;
    panel->timeStoneDescText = engine::Handle<ZVText>(BoostPanelScript::Description(body));
    panel->buyTimeStoneAmount =
        engine::Handle<ZVText>(BoostPanelScript::OfferAmount(body, "BuyAmount", -kOfferX, "iconTimeStone"));
    panel->freeTimeStoneAmount =
        engine::Handle<ZVText>(BoostPanelScript::OfferAmount(body, "FreeAmount", kOfferX, "iconTimeStone"));

    const panelparts::Button buy =
        BoostPanelScript::OfferButton("BuyButton", body, -kOfferX, "buttonGreen", "iconDiamond");
    panel->buyButton = engine::Handle<engine::Clickable>(buy.clickable);
    // The buy button's caption doubles as the price text, which Init fills in; the free button's
    // caption is fixed here.
    panel->costText = engine::Handle<ZVText>(buy.caption);

    const panelparts::Button free = BoostPanelScript::OfferButton("FreeTimeStonesButton", body, kOfferX, "buttonBlue");
    free.caption->SetText("TIME_STONE_BOOST_FREE");
    panel->freeTimeStonesButton = engine::Handle<engine::Clickable>(free.clickable);

    const panelparts::Button link = panelparts::MakeButton(
        "InfinityStoneLink", body, {panelparts::kDialogInnerWidth, 1.1f}, 0, panelparts::kButtonRowY - 0.3f, "buttonOrange");
    link.caption->SetText("TIME_STONE_BOOST_INFINITY_STONE_LINK");
    // The icon's centre is 0.7 in from the left edge and the icon is 0.8 wide, so it starts 0.3
    // inside the button. The caption moves right by 0.5 to make room.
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
    // HoldSubscription takes over each subscription, so this class needs no fields for them.
    if (buyButton) HoldSubscription(buyButton->onClick.Subscribe([this] { BuyTimeStones(); }));
    if (freeTimeStonesButton)
        HoldSubscription(freeTimeStonesButton->onClick.Subscribe([this] { FreeTimeStonesButtonHandler(); }));
    if (infinityStoneLink) HoldSubscription(infinityStoneLink->onClick.Subscribe([this] { GoToInfinityStoneSection(); }));
    ShowOnTopBar(TimeStoneDisplay());
}

void TimeStoneBoostPanelScript::Init(std::function<void()> onCompleteAction) {
    SetTitle("ITEM_TYPE_TimeStone");
    SetOnClosed(std::move(onCompleteAction));
    if (timeStoneDescText) timeStoneDescText->SetText(LocalizationModel::GetLocalizedString("SHOP_TIME_STONES_DESC"));
    // Price and amounts are read from the server variables once per Init; the open panel doesn't
    // follow later changes.
    if (costText) costText->SetText(std::to_string(ServerVarsModel::TimeStoneBoostCost));
    if (buyTimeStoneAmount) buyTimeStoneAmount->SetText(std::to_string(ServerVarsModel::TimeStoneBoostAmount));
    if (freeTimeStoneAmount) freeTimeStoneAmount->SetText(std::to_string(ServerVarsModel::TimeStoneBoostAdAmount));
}

void TimeStoneBoostPanelScript::BuyTimeStones() {
    PlayTapSound();
    // The cost is read once and captured, so the amount confirmed is also the amount sent, even if
    // the server variable changes while the confirmation is open.
    const int cost = ServerVarsModel::TimeStoneBoostCost;
    boostpurchase::ConfirmDiamondSpend(cost, [self = engine::Handle<TimeStoneBoostPanelScript>(this), cost] {
        EnergyBoostController* boosts = FreeEnergyModel::Boosts();
        // Without a boost controller nothing is sent, and the confirmation ends with no further
        // effect.
        if (!boosts) return;
        boosts->BuyTimeStones(cost, [self](const ServerResponse& response) {
            // The handle gives null once the panel is destroyed, so a late reply never calls into
            // a dead panel.
            if (TimeStoneBoostPanelScript* panel = self.Get()) panel->BuyTimeStonesCallBackHandler(response);
        });
    });
}

void TimeStoneBoostPanelScript::BuyTimeStonesCallBackHandler(const ServerResponse& response) {
    if (!response.IsSuccess()) {
        ZVDebug::LogError("Buying Time Stones Boost Failed " + response.ErrorCode().ErrorName());
        return;
    }
    // The panel closes only when the rewards could be shown; a reply with a bad payload leaves it
    // open.
    if (boostpurchase::ShowGrantedRewards(response, "bad payload calling time stones boost api")) DestroyPanel();
}

void TimeStoneBoostPanelScript::FreeTimeStonesButtonHandler() {
    PlayTapSound();
    // The ad hooks of this build show no advertisement and never report one watched, so the
    // free collection (FreeTimeStoneModel::CollectFreeTimeStone) is never started from here.
}

void TimeStoneBoostPanelScript::GoToInfinityStoneSection() {
    PlayTapSound();
    // Closing the panels can take this one with it, so the steps after it use no member of this
    // object. The store scrolls only if the tab switch reports success.
    if (PanelModel* panels = PanelModel::instance()) panels->CloseAllActivePanels();
    if (TabMenu* tabs = TabMenu::instance(); tabs && tabs->SwitchTabHandler(Tab::Store))
        StoreNavigation::ScrollToElement(StoreElement::CashForHardCurrency);
}

