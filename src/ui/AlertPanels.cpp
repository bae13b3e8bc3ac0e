// The alert family: alerts, error panels, confirmations, the pre-battle warning, the
// unrecoverable error and restart prompts, the infinity-stone information, the scrolling text
// and the two not-enough-currency panels. Each creates its panel through CreatePanel with
// offset (0, 0) and returns it, or null when it could not be made.

#include "src/ui/AlertPanels.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/ui/ScrollTextPanelScript.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVToolPlatform.h"
#include "src/ui/AlertPanelScript.h"
#include "src/model/ModelPanels.h"
#include "src/net/ServerController.h"
#include "src/ui/NotEnoughCurrencyPanels.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TutorialAlertPanelScript.h"

namespace {

// Copies only the texts and the three actions. Scrolling, font sizes, button captions and
// closability are not part of a PanelRequest here, so each factory applies those itself, by its
// choice of template or by calls on the opened panel.
PanelRequest TextsAndActions(const DialogRequest& request) {
    return {.title = request.title,
            .description = request.description,
            .yes = request.yes,
            .no = request.no,
            .close = request.close};
}

// One centred "OKAY" button.
void SingleOkayButton(PanelScript& panel) {
    // Both calls act on a panel that is already open, so a factory that wants another caption sets
    // it after this one, as CreateUnrecoverableErrorPanel does with "QUIT".
    panel.SetYesButtonText("OKAY");
    panel.HideNoButton(true);
}

// Shared opening step of the AlertPanelScript factories that take a request. The result can be
// null, so each caller checks it before touching the panel.
AlertPanelScript* CreateAlert(const char* templatePath, const DialogRequest& request) {
    return PanelModel::Open<AlertPanelScript>(templatePath, TextsAndActions(request));
}

// The server's notices come up as panels; the error panel's text sized between 2.5 and 3 points.
void ShowServerNotice(const ServerNotice& notice) {
    PanelModel* panels = PanelModel::instance();
    // With no PanelModel running the notice is dropped, the unrecoverable kind included.
    if (!panels) return;
    // An unrecoverable notice uses only the popup's title and description, because its panel
    // brings its own quit button. The other kind hands over the whole popup, so its buttons and
    // actions are kept.
    if (notice.unrecoverable)
        AlertPanels::CreateUnrecoverableErrorPanel(notice.popup.title, notice.popup.description, 2.5f, 3.0f);
    else
        panels->CreateSystemPanel(notice.popup);
}

}  // namespace

void RegisterUiPanels() {
    ServerController::SetNoticeHandler(ShowServerNotice);
    PanelRegistry& registry = PanelRegistry::OfRun();
    // The models' alerts open as alert panels.
    registry.Register(ModelPanels::kAlertPanel, [](const AlertRequest& request) -> PanelScript* {
        // Only these four fields cross over. An AlertRequest opened this way gets no yes or close
        // action, and the remaining DialogRequest fields keep their defaults.
        return AlertPanels::CreateAlertPanel(DialogRequest{.title = request.title,
                                                           .description = request.description,
                                                           .canScroll = request.canScroll,
                                                           .makePanelNotExitable = request.makePanelNotExitable});
    });
    registry.Register(ModelPanels::kInfinityStoneInfoPanel,
                      [](const NoPanelArgs&) -> PanelScript* { return AlertPanels::CreateInfinityStoneUnlockInfoPanel(); });
}

// Works on a copy, since the request is const and its `no` must go: the button is hidden below, so
// an action left there would belong to a choice the player is never offered. The picture alert,
// the unrecoverable error and the in-game restart prompt build on this function, so a change here
// reaches them too.
AlertPanelScript* AlertPanels::CreateAlertPanel(const DialogRequest& request) {
    DialogRequest alert = request;
    alert.no = nullptr;
    AlertPanelScript* panel = CreateAlert(request.canScroll ? kScrollAlertTemplate : kAlertTemplate, alert);
    if (!panel) return nullptr;
    SingleOkayButton(*panel);
    if (request.makePanelNotExitable) panel->MakePanelNotExitable();
    return panel;
}

AlertPanelScript* AlertPanels::CreateAlertPanel(const AlertPicture& picture, const DialogRequest& request) {
    // Refused before anything is opened, so the caller gets null and no half-built alert stays on
    // the screen.
    if (request.canScroll) {
        ZVDebug::LogError("Images in scrollable alert panels are not currently supported.");
        return nullptr;
    }
    // The plain alert is made first and the picture added to it. If InitSprite rejects its
    // arguments, the alert is still returned, just without a picture.
    AlertPanelScript* panel = CreateAlertPanel(request);
    if (panel) panel->InitSprite(picture.width, picture.height, picture.spriteName, picture.spriteCollection);
    return panel;
}

// Whatever title and description the request carries are replaced. The description becomes the
// error's localization id, so the error decides the text, while `yes`, `close` and `canScroll`
// still come from the request.
AlertPanelScript* AlertPanels::CreateErrorPanel(const ZVErrorCode& error, const DialogRequest& request) {
    DialogRequest alert = request;
    alert.title = "ERROR";
    alert.description = error.LocalizationId();
    alert.no = nullptr;
    AlertPanelScript* panel = CreateAlert(request.canScroll ? kScrollAlertTemplate : kAlertTemplate, alert);
    if (!panel) return nullptr;
    SingleOkayButton(*panel);
    // The small close button is a handle that may be unset, hence the test before its object is
    // switched off.
    if (panel->smallCloseButton) panel->smallCloseButton->gameObject().SetActive(false);
    return panel;
}

// Keeps the request's `no`, unlike the one-button alerts, because "CANCEL" stays visible and needs
// its action. The captions, button sprites and font sizes are fixed here, so the corresponding
// request fields have no effect.
AlertPanelScript* AlertPanels::CreatePreBattleWarningPanel(const DialogRequest& request) {
    AlertPanelScript* panel = CreateAlert(request.canScroll ? kScrollAlertTemplate : kAlertTemplate, request);
    if (!panel) return nullptr;
    panel->SetYesButtonText("BATTLE");
    panel->SetNoButtonText("CANCEL");
    panel->SetFontSizes(2.5f, 3.5f);
    panel->SetYesButtonSprite("buttonWood");
    panel->SetNoButtonSprite("buttonOrange");
    return panel;
}

AlertPanelScript* AlertPanels::CreateConfirmationPanel(const DialogRequest& request) {
    AlertPanelScript* panel = CreateAlert(request.canScroll ? kScrollAlertTemplate : kAlertTemplate, request);
    if (!panel) return nullptr;
    // Captions and font sizes come straight from the request. A caller that leaves them out gets
    // "YES", "NO" and sizes 2.5 to 3.5 from DialogRequest's defaults.
    panel->SetYesButtonText(request.yesButtonText);
    panel->SetNoButtonText(request.noButtonText);
    panel->SetFontSizes(request.minFontSize, request.maxFontSize);
    return panel;
}

TutorialAlertPanelScript* AlertPanels::CreateTutorialAlertPanel(const DialogRequest& request) {
    DialogRequest alert = request;
    alert.no = nullptr;
    auto* panel = PanelModel::Open<TutorialAlertPanelScript>(TutorialAlertPanelScript::kTemplate, TextsAndActions(alert));
    if (!panel) return nullptr;
    // Centred before the HUD camera as every panel, at a depth of its own.
    const engine::Vec3 at = panel->transform().Position();
    // Only z is replaced. The x and y that opening gave the panel are read back and kept, so the
    // panel stays centred while its depth no longer depends on the panels already open.
    panel->transform().SetPosition({at.x, at.y, TutorialAlertPanelScript::kDepth});
    constexpr float s = TutorialAlertPanelScript::kScale;
    panel->transform().SetLocalScale({s, s, s});
    SingleOkayButton(*panel);
    panel->MakePanelNotExitable();
    return panel;
}

AlertPanelScript* AlertPanels::CreateUnrecoverableErrorPanel(const std::string& title, const std::string& description,
                                                            float minFontSize, float maxFontSize) {
    // `canScroll` is left at its default of false, so this is the plain alert template. The alert
    // arrives with an "OKAY" caption and not exitable; the calls below change it further and must
    // come after it.
    AlertPanelScript* panel = CreateAlertPanel({.title = title,
                                                .description = description,
                                                .yes = [](PanelScript*) { ZVTool::QuitGame(); },
                                                .makePanelNotExitable = true});
    if (!panel) return nullptr;
    panel->SetFontSizes(minFontSize, maxFontSize);
    // Replaces the "OKAY" that CreateAlertPanel has just set; called any earlier, it would be
    // overwritten.
    panel->SetYesButtonText("QUIT");
    panel->HideNoButton(true);
    panel->MakePanelNotClosable();
    return panel;
}

void AlertPanels::CreateRestartGamePanel(const std::string& title, const std::string& description, bool useSystemPanel) {
    if (useSystemPanel) {
        // Without a PanelModel no prompt appears and the game does not restart, because the
        // restart runs only from the popup's two actions. Both are the same, so pressing the
        // button and dismissing the popup end alike.
        if (PanelModel* panels = PanelModel::instance())
            panels->CreateSystemPanel({.title = title,
                           .description = description,
                           .button1Title = "RESTART",
                           .button1Action = [] { GameController::RestartGame(); },
                           .dismissAction = [] { GameController::RestartGame(); }});
        return;
    }
    // The restart hangs on the alert's one button. MakePanelNotClosable follows once the panel
    // exists, so that button remains the way on.
    AlertPanelScript* panel = CreateAlertPanel({.title = title,
                                                .description = description,
                                                .yes = [](PanelScript*) { GameController::RestartGame(); },
                                                .makePanelNotExitable = true});
    if (panel) panel->MakePanelNotClosable();
}

AlertPanelScript* AlertPanels::CreateInfinityStoneUnlockInfoPanel() {
    // Opened without a request, so no actions are attached and the texts are set on the finished
    // panel instead.
    AlertPanelScript* panel = PanelModel::Open<AlertPanelScript>(kInfinityStoneTemplate);
    if (!panel) return nullptr;
    panel->SetYesButtonText("OKAY");
    panel->SetTitle("STORE_INFINITY_STONE_TITLE");
    panel->SetDescription("STORE_INFINITY_STONE_UNLOCK_DESC");
    panel->HideNoButton(true);
    // The tag tells this panel apart from other AlertPanelScript panels, whose PanelType stays
    // None.
    panel->PanelType = AlertPanelType::InfinityStone;
    return panel;
}

ScrollTextPanelScript* AlertPanels::CreateScrollTextPanel(const DialogRequest& request) {
    DialogRequest text = request;
    // As in the alerts, the action of the hidden second button is dropped from the copy before
    // opening.
    text.no = nullptr;
    auto* panel = PanelModel::Open<ScrollTextPanelScript>(kScrollTextTemplate, TextsAndActions(text));
    if (panel) SingleOkayButton(*panel);
    return panel;
}

// `hardCurrencyNeeded` is the missing amount, not the full price: ConfirmDiamondSpend passes the
// cost minus what the player owns.
NotEnoughHCPanelScript* AlertPanels::CreateNotEnoughHCPanel(int hardCurrencyNeeded) {
    auto* panel = PanelModel::Open<NotEnoughHCPanelScript>(kNotEnoughHCTemplate);
    if (!panel) return nullptr;
    panel->SetTitle("NOT_ENOUGH_HARD_CURRENCY_TITLE");
    panel->Init(hardCurrencyNeeded);
    return panel;
}

NotEnoughSCPanelScript* AlertPanels::CreateNotEnoughSCPanel(int softCurrencyNeeded,
                                                           std::function<void(int)> purchaseAction) {
    auto* panel = PanelModel::Open<NotEnoughSCPanelScript>(kNotEnoughSCTemplate);
    if (!panel) return nullptr;
    panel->SetTitle("NOT_ENOUGH_SOFT_CURRENCY_TITLE");
    // The action is moved into the panel, so this function keeps no copy of it. If the panel could
    // not be made, the early return above drops the action without running it.
    panel->Init(softCurrencyNeeded, std::move(purchaseAction));
    return panel;
}
