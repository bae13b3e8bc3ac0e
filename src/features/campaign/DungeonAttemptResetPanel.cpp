/*
 * Builds and runs the dialog that trades tower attempt tokens or diamonds for fresh dungeon
 * attempts. The template creates the parts and stores handles to them, InitPanel fills in price
 * and texts, and Buy sends the request. The reply handler then updates inventory and dungeons,
 * runs the caller's action and closes the panel. Price and balances are read from the models both
 * when the panel is filled and when the button is tapped. The blocker id and the top bar token are
 * held in the panel so they can be given back later.
 */
#include "src/features/campaign/DungeonAttemptResetPanel.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/DungeonModel.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVText.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/net/ServerAPI.h"
#include "src/foundation/ServerResponse.h"
#include "src/ui/CostWidget.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/AlertPanels.h"

namespace {

constexpr float kTextPoints = 3.5f;

// The player, diamonds and tower attempt tokens.
const TopPlayerBarDisplayOptions& ResetDisplay() {
    // Built once on first use and then shared by every panel of this kind.
    static const TopPlayerBarDisplayOptions options(
        TopPlayerBarDisplayRequest{.player = true, .diamond = true, .towerAttemptTokens = true});
    return options;
}

engine::GameObject* BuildDungeonAttemptResetPanel(engine::Transform*) {
    using panelparts::Element;
    engine::GameObject* root = engine::GameObject::Create("DungeonAttemptResetPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<DungeonAttemptResetPanel>();
    engine::GameObject& body =
        panelparts::BuildPanelFrame(*root, *panel, {panelparts::kDialogWidth, panelparts::kDialogHeight}).gameObject();
    const float width = panelparts::kDialogInnerWidth;
    panel->topDescription = engine::Handle<ZVText>(
        panelparts::Label(Element("TopDescription", body, {width, 2.2f}, 0, 1.6f), kTextPoints - 1, kTextPoints));
    panel->bottomDescription = engine::Handle<ZVText>(
        panelparts::Label(Element("BottomDescription", body, {width, 1.6f}, 0, -0.6f), kTextPoints - 1, kTextPoints));
    const panelparts::Button buy = panelparts::MakeButton("BuyButton", body, {panelparts::kButtonWidth, panelparts::kButtonHeight},
                                                          0, panelparts::kButtonRowY, "buttonGreen");
    panel->buyButton = engine::Handle<engine::Clickable>(buy.clickable);
    // The cost widget lives on the buy button and takes over its caption as the price text, so
    // setting the cost rewrites what the button says.
    auto* cost = buy.clickable->gameObject().AddComponent<CostContainerScript>();
    engine::RectTransform& icon = Element("CostIcon", buy.clickable->gameObject(), {0.8f, 0.8f}, -1, 0);
    cost->currencyIcon = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(icon, "iconDiamond"));
    cost->costText = engine::Handle<ZVText>(buy.caption);
    panel->costContainerScript = engine::Handle<CostContainerScript>(cost);
    return root;
}

}  // namespace

void RegisterDungeonAttemptResetPanelTemplate() {
    engine::Templates::Register(DungeonAttemptResetPanel::kTemplate, BuildDungeonAttemptResetPanel);
}

void DungeonAttemptResetPanel::Start() {
    if (costContainerScript) costContainerScript->SetAssumeBaseCost(true);
    // The token identifies this panel's entry in the top bar and is needed in OnDestroy to take
    // exactly that entry out again.
    topBarDisplayToken = TopPlayerBarScript::AddHUDDisplayOption(ResetDisplay());
}

void DungeonAttemptResetPanel::InitPanel(const std::string& dungeonId, std::function<void()> onResetAction) {
    SetTitle("DUNGEON_NO_ATTEMPTS_LEFT_TITLE");
    const int cost = ServerVarsModel::DungeonAttemptResetCost;
    const PlayerModel* player = PlayerModel::instance();
    // The icon follows what Buy will spend: at a cost of 3, a player with 2 tokens sees diamonds
    // and one with 3 sees tokens. A missing player counts as short of tokens.
    const bool tokensShort = !player || player->TowerAttemptTokens() < cost;
    if (CostContainerScript* widget = costContainerScript.Get()) {
        widget->SetCost(cost);
        widget->SetCurrencyIconSprite(tokensShort ? "iconDiamond" : "iconTowerAttemptToken", std::nullopt);
    }
    const DungeonModel* dungeons = DungeonModel::instance();
    if (topDescription && dungeons) topDescription->SetText(dungeons->GetDungeonNoAttemptsText(dungeonId));
    // The number is used twice below, once to choose the plural form and once as the value printed
    // in it. Without a model it is 0.
    const int resets = dungeons ? dungeons->AttemptResetsAvailable : 0;
    if (bottomDescription)
        bottomDescription->SetText(LocalizationModel::GetLocalizedString("REFRESH_ATTEMPTS_NOW") + "\n" +
                                   ZVTool::Format(LocalizationModel::GetPluralizedString("ATTEMPT_REFRESHES_REMAINING", resets),
                                                  resets));
    onReset = std::move(onResetAction);
    // The handler captures `this` directly, so the subscription is kept in a member of the panel
    // rather than left to outlive it.
    if (buyButton) buyClick = buyButton->onClick.Subscribe([this] { Buy(); });
}

void DungeonAttemptResetPanel::Buy() {
    PlayTapSound();
    const int cost = ServerVarsModel::DungeonAttemptResetCost;
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return;
    // The purchase is refused only when both balances fall short, and the alert names the diamond
    // gap. At a cost of 50, 20 diamonds and 10 tokens ask for 30 more; 20 diamonds and 50 tokens
    // go through.
    if (player->Diamond() < cost && player->TowerAttemptTokens() < cost) {
        AlertPanels::CreateNotEnoughHCPanel(cost - player->Diamond());
        return;
    }
    // The blocker goes up before the request leaves, so it covers the whole wait for the reply.
    screenBlockerId = ScreenBlocker::Add(0, true);
    // The first argument tells the server whether tokens pay. It uses the balance at the tap, so
    // tokens win whenever they cover the full cost; the two currencies are never mixed. The
    // blocker id is copied into the callback because the panel's own copy is out of reach once the
    // panel is gone.
    ServerAPI::Dungeon::ResetDungeonAttempts(player->TowerAttemptTokens() >= cost,
                                             [self = engine::Handle<DungeonAttemptResetPanel>(this),
                                              blocker = screenBlockerId](const ServerResponse& response) {
                                                 if (self) {
                                                     self->ResetReplyHandler(response);
                                                     return;
                                                 }
                                                 // The panel went with a restart: the reply is its only record.
                                                 ScreenBlocker::Remove(blocker);
                                             });
}

void DungeonAttemptResetPanel::ResetReplyHandler(const ServerResponse& response) {
    // Taken down before the result is looked at, so the refused and the accepted path both free
    // the screen.
    ScreenBlocker::Remove(screenBlockerId);
    if (!response.IsSuccess()) {
        GameController::RestartGameWithPanel(int(response.ErrorCode()), true);
        return;
    }
    if (InventoryResponseHandler* router = InventoryResponseHandler::instance(); router && response.Data())
        router->Process(*response.Data(), ZVConst::SERVER_TRANSACTION, false);
    // By now the payment has been booked. The attempts are refilled before `onReset` runs, so the
    // caller's action reads the new counts.
    if (DungeonModel* dungeons = DungeonModel::instance()) dungeons->ResetDungeonAttempts();
    if (onReset) onReset();
    // Destroying comes last because the steps above still use the panel's members.
    DestroyPanel();
}

void DungeonAttemptResetPanel::OnDestroy() {
    PanelScript::OnDestroy();
    // If Start never ran, the token is still kNoDisplayOptionId. The removal is skipped while the
    // game quits.
    if (!GameController::isGameQuitting()) TopPlayerBarScript::RemoveHUDDisplayOption(topBarDisplayToken);
}
