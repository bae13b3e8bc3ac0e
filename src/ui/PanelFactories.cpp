// PanelModel's factories of the alert family: alerts, error panels, confirmations, the
// pre-battle warning, the unrecoverable error and restart prompts, the infinity-stone
// information, the scrolling text and the two not-enough-currency panels. Each creates its panel through
// CreatePanel with offset (0, 0) and returns it, or null when it could not be made.

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/ui/ScrollTextPanelScript.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVToolPlatform.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/NotEnoughCurrencyPanels.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TutorialAlertPanelScript.h"

namespace {

// Carries over only what CreatePanel itself applies: the two texts and the three actions. Button
// texts, font sizes, scrolling and exitability do not travel in a PanelRequest, so a factory that
// honours them must apply them to the finished panel.
PanelRequest TextsAndActions(const DialogRequest& request) {
    return {.title = request.title,
            .description = request.description,
            .yes = request.yes,
            .no = request.no,
            .close = request.close};
}

// One centred "OKAY" button.
void SingleOkayButton(PanelScript& panel) {
    panel.SetYesButtonText("OKAY");
    // CreatePanel labels the no button "CANCEL" on each panel, so dropping the no action is not
    // enough: the button has to be hidden too.
    panel.HideNoButton(true);
}

}  // namespace

// Shared step of the alert factories: they choose the template and adjust the request first, then
// style the returned panel. The offset is left at its default, and a null result is passed on for
// the caller to check.
AlertPanelScript* PanelModel::CreateAlert(const char* templatePath, const DialogRequest& request) {
    return CreatePanelAs<AlertPanelScript>(templatePath, TextsAndActions(request));
}

AlertPanelScript* PanelModel::CreateAlertPanel(const DialogRequest& request) {
    DialogRequest alert = request;
    // The request is copied so that its no action can be cleared: the button is hidden below, and
    // an action left on it would belong to a choice the player is not offered. The yes and close
    // actions stay.
    alert.no = nullptr;
    AlertPanelScript* panel = CreateAlert(request.canScroll ? kScrollAlertTemplate : kAlertTemplate, alert);
    if (!panel) return nullptr;
    SingleOkayButton(*panel);
    if (request.makePanelNotExitable) panel->MakePanelNotExitable();
    return panel;
}

AlertPanelScript* PanelModel::CreateAlertPanel(const AlertPicture& picture, const DialogRequest& request) {
    // Refused before anything is created, so no half-built panel enters the open list. The caller
    // gets null here just as when creation fails.
    if (request.canScroll) {
        ZVDebug::LogError("Images in scrollable alert panels are not currently supported.");
        return nullptr;
    }
    // The plain alert does the rest, including the single button and the not-exitable flag; the
    // picture is then put on the finished panel.
    AlertPanelScript* panel = CreateAlertPanel(request);
    if (panel) panel->InitSprite(picture.width, picture.height, picture.spriteName, picture.spriteCollection);
    return panel;
}

// Of the request only canScroll and the yes and close actions have an effect here. Its title,
// description and no action are overwritten, and its button texts, font sizes and not-exitable
// flag are not read.
AlertPanelScript* PanelModel::CreateErrorPanel(const ZVErrorCode& error, const DialogRequest& request) {
    DialogRequest alert = request;
    alert.title = "ERROR";
    // A localization id, not finished text, as PanelRequest expects for its description.
    alert.description = error.LocalizationId();
    alert.no = nullptr;
    AlertPanelScript* panel = CreateAlert(request.canScroll ? kScrollAlertTemplate : kAlertTemplate, alert);
    if (!panel) return nullptr;
    SingleOkayButton(*panel);
    // The button is optional on the panel, hence the check before hiding it.
    if (panel->smallCloseButton) panel->smallCloseButton->gameObject().SetActive(false);
    return panel;
}

// Keeps both the yes and the no action, since the player has a real choice. The look is fixed:
// button texts and font sizes in the request are not used, unlike in CreateConfirmationPanel.
AlertPanelScript* PanelModel::CreatePreBattleWarningPanel(const DialogRequest& request) {
    AlertPanelScript* panel = CreateAlert(request.canScroll ? kScrollAlertTemplate : kAlertTemplate, request);
    if (!panel) return nullptr;
    // Must follow creation, because CreatePanel writes "OKAY" and "CANCEL" itself and would
    // overwrite earlier texts.
    panel->SetYesButtonText("BATTLE");
    panel->SetNoButtonText("CANCEL");
    panel->SetFontSizes(2.5f, 3.5f);
    panel->SetYesButtonSprite("buttonWood");
    panel->SetNoButtonSprite("buttonOrange");
    return panel;
}

AlertPanelScript* PanelModel::CreateConfirmationPanel(const DialogRequest& request) {
    AlertPanelScript* panel = CreateAlert(request.canScroll ? kScrollAlertTemplate : kAlertTemplate, request);
    if (!panel) return nullptr;
    // The request's texts replace the "OKAY" and "CANCEL" of CreatePanel without a check, so
    // whatever the request holds is what the buttons are given.
    panel->SetYesButtonText(request.yesButtonText);
    panel->SetNoButtonText(request.noButtonText);
    panel->SetFontSizes(request.minFontSize, request.maxFontSize);
    return panel;
}

// Has a template and panel class of its own, so canScroll is not consulted, and the panel is made
// not exitable whatever the request says.
TutorialAlertPanelScript* PanelModel::CreateTutorialAlertPanel(const DialogRequest& request) {
    DialogRequest alert = request;
    alert.no = nullptr;
    auto* panel = CreatePanelAs<TutorialAlertPanelScript>(TutorialAlertPanelScript::kTemplate, TextsAndActions(alert));
    if (!panel) return nullptr;
    // Centred before the HUD camera as every panel, at a depth of its own.
    const engine::Vec3 at = panel->transform().Position();
    // Done after creation because listing the panel runs RefreshPanelList, which writes the stack
    // depth to a panel that does not keep its own. Only z changes; x and y stay where CreatePanel
    // put them.
    panel->transform().SetPosition({at.x, at.y, TutorialAlertPanelScript::kDepth});
    constexpr float s = TutorialAlertPanelScript::kScale;
    panel->transform().SetLocalScale({s, s, s});
    SingleOkayButton(*panel);
    panel->MakePanelNotExitable();
    return panel;
}

AlertPanelScript* PanelModel::CreateUnrecoverableErrorPanel(const std::string& title, const std::string& description,
                                                            float minFontSize, float maxFontSize) {
    // The yes action quits the game. Neither a close nor a no action is given, so quitting is the
    // only action this panel carries.
    AlertPanelScript* panel = CreateAlertPanel({.title = title,
                                                .description = description,
                                                .yes = [](PanelScript*) { ZVTool::QuitGame(); },
                                                .makePanelNotExitable = true});
    if (!panel) return nullptr;
    panel->SetFontSizes(minFontSize, maxFontSize);
    // CreateAlertPanel has already set "OKAY", so the text is replaced on the finished panel.
    panel->SetYesButtonText("QUIT");
    panel->HideNoButton(true);
    // A restriction separate from not exitable: the request has a flag for that one, which
    // CreateAlertPanel applied, while this one is set on the panel directly.
    panel->MakePanelNotClosable();
    return panel;
}

void PanelModel::CreateRestartGamePanel(const std::string& title, const std::string& description, bool useSystemPanel) {
    // The native form restarts on its button and on dismissal alike, so either way out leads to
    // the restart. It goes through CreateSystemPanel, which drops the request while another native
    // popup shows; in that case neither action runs.
    if (useSystemPanel) {
        CreateSystemPanel({.title = title,
                           .description = description,
                           .button1Title = "RESTART",
                           .button1Action = [] { GameController::RestartGame(); },
                           .dismissAction = [] { GameController::RestartGame(); }});
        return;
    }
    // The game's own panel goes through the open list like other alerts and keeps the "OKAY"
    // label. It is closed to the other ways out by the two restrictions, one in the request and
    // one below.
    AlertPanelScript* panel = CreateAlertPanel({.title = title,
                                                .description = description,
                                                .yes = [](PanelScript*) { GameController::RestartGame(); },
                                                .makePanelNotExitable = true});
    if (panel) panel->MakePanelNotClosable();
}

AlertPanelScript* PanelModel::CreateInfinityStoneUnlockInfoPanel() {
    // Created without a request, so the texts are set afterwards. Listeners of OnPanelCreated run
    // inside this call and see the panel before its title and description are filled in.
    AlertPanelScript* panel = CreatePanelAs<AlertPanelScript>(kInfinityStoneTemplate);
    if (!panel) return nullptr;
    panel->SetYesButtonText("OKAY");
    panel->SetTitle("STORE_INFINITY_STONE_TITLE");
    panel->SetDescription("STORE_INFINITY_STONE_UNLOCK_DESC");
    panel->HideNoButton(true);
    // The panel shares its class with the ordinary alerts; this value is what tells it apart from
    // them.
    panel->PanelType = AlertPanelType::InfinityStone;
    return panel;
}

ScrollTextPanelScript* PanelModel::CreateScrollTextPanel(const DialogRequest& request) {
    DialogRequest text = request;
    // As in the alerts, the no action is cleared because SingleOkayButton hides its button. The
    // yes and close actions are kept.
    text.no = nullptr;
    auto* panel = CreatePanelAs<ScrollTextPanelScript>(kScrollTextTemplate, TextsAndActions(text));
    if (panel) SingleOkayButton(*panel);
    return panel;
}

NotEnoughHCPanelScript* PanelModel::CreateNotEnoughHCPanel(int hardCurrencyNeeded) {
    auto* panel = CreatePanelAs<NotEnoughHCPanelScript>(kNotEnoughHCTemplate);
    if (!panel) return nullptr;
    panel->SetTitle("NOT_ENOUGH_HARD_CURRENCY_TITLE");
    // The amount reaches the panel only here, after its creation hook and OnPanelCreated have run,
    // so neither can rely on it.
    panel->Init(hardCurrencyNeeded);
    return panel;
}

NotEnoughSCPanelScript* PanelModel::CreateNotEnoughSCPanel(int softCurrencyNeeded,
                                                           std::function<void(int)> purchaseAction) {
    auto* panel = CreatePanelAs<NotEnoughSCPanelScript>(kNotEnoughSCTemplate);
    if (!panel) return nullptr;
    panel->SetTitle("NOT_ENOUGH_SOFT_CURRENCY_TITLE");
    // The action was taken by value, so it can be moved on to the panel; it must not be used here
    // after this call.
    panel->Init(softCurrencyNeeded, std::move(purchaseAction));
    return panel;
}
