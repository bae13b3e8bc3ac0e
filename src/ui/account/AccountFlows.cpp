/*
 * Runs the account flows by opening one AccountPanelScript per step and giving it handlers that
 * send requests and open the next step. Each step has its own FlowRecord, shared by its handlers
 * and replies, so a late reply can still find the panel, or learn that it is gone, and release the
 * blocker. Registration goes from e-mail to code and changes the AccountModel; login goes from
 * e-mail to code to preview to import and leaves the account alone until
 * GameController::ImportGame. In a reply, success moves the chain on, known error values get their
 * own alert and the rest go to the error panel. Unblock comes last on every path.
 */
#include "src/ui/account/AccountFlows.h"

#include <memory>

#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/app/SaveModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/CampaignStageInfo.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "src/net/AccountModel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/PanelModel.h"
#include "src/ui/account/AccountPanelScript.h"
#include "src/ui/account/AccountPanels.h"
#include "src/ui/AlertPanels.h"

namespace AccountFlows {

namespace {

/// What one flow's buttons and replies share: its panel and the blocker of its request.
struct FlowRecord {
    // A handle, not a pointer: the panel can be destroyed while a request is out, and the record
    // outlives it in the reply's closure.
    engine::Handle<AccountPanelScript> panel;
    // Room for one blocker only: each Block must be matched by an Unblock before the next, or the
    // earlier id is lost.
    int blockerId = 0;
};
using Flow = std::shared_ptr<FlowRecord>;

// The record is filled even when no panel could be opened; the callers then return null before any
// handler is set.
AccountPanelScript* NewPanel(const Flow& flow) {
    AccountPanelScript* panel = AccountPanels::CreateAccountPanel();
    flow->panel = engine::Handle<AccountPanelScript>(panel);
    return panel;
}

// Does nothing when the panel is already gone, so replies and cancel actions can call it without
// asking.
void DestroyFlowPanel(const Flow& flow) {
    if (AccountPanelScript* panel = flow->panel.Get()) panel->DestroyPanel();
}

void Block(const Flow& flow) { flow->blockerId = ScreenBlocker::Add(0, true); }
void Unblock(const Flow& flow) { ScreenBlocker::Remove(flow->blockerId); }

// The same action serves yes and close, so a follow-up step runs whichever way the player
// dismisses the alert. Left empty, the alert only informs and the panel under it stays for another
// try.
void Alert(const std::string& text, PanelAction onClose = {}, const std::string& title = "ERROR") {
    AlertPanels::CreateAlertPanel({.title = title, .description = text, .yes = onClose, .close = onClose,
                              .makePanelNotExitable = true});
}

void ErrorPanel(const ServerResponse& response) {
    AlertPanels::CreateErrorPanel(response.ErrorCode(), {});
}

// Only yes has an effect here; declining leaves the flow's panel as it was. The action is called
// untested, so it must not be empty.
void Confirm(const std::string& title, const std::string& text, std::function<void()> onYes) {
    AlertPanels::CreateConfirmationPanel({.title = title,
                                     .description = text,
                                     .yes = [action = std::move(onYes)](PanelScript*) { action(); },
                                     .maxFontSize = 3});
}

std::string DeviceCode() {
    const AccountModel* model = AccountModel::instance();
    return model ? model->DeviceCode() : std::string();
}

int ErrorValue(const ServerResponse& response) { return response.ErrorCode().errorVal; }

}  // namespace

AccountPanelScript* OpenAccountPanel() {
    const Account* account = AccountModel::CurrentUser();
    if (!account) {
        ZVDebug::LogError("Current user is null!");
        return nullptr;
    }
    // Status is tested before the e-mail, since a registered account has one too. An unregistered
    // account with an empty Email goes to registration; with one stored it is waiting for its
    // code.
    if (account->VerificationStatus == Account::Status::Registered) return OpenAccountInfoPanel();
    if (account->Email.empty()) return OpenAccountRegisterPanel();
    return OpenRegisterValidationPanel();
}

AccountPanelScript* OpenAccountInfoPanel() {
    auto flow = std::make_shared<FlowRecord>();
    AccountPanelScript* panel = NewPanel(flow);
    if (!panel) return nullptr;
    const PlayerModel* player = PlayerModel::instance();
    // The -1 pair stays when there is no campaign or no unlocked stage, and the panel then hides
    // its stage line instead of showing a false one.
    int area = -1, stage = -1;
    if (const MainCampaignModel* campaign = MainCampaignModel::instance())
        if (const CampaignStageData* last = campaign->GetLastStageUnlocked(DifficultyType::Normal, false)) {
            area = last->StageKey.AreaIndex;
            stage = last->StageKey.StageIndex;
        }
    // The two empty actions are confirm and cancel: the player's own account has nothing to
    // confirm, so only the login banner is live.
    panel->SetAccountInfoPanel(player ? player->PlayerName() : std::string(), player ? player->Level() : 0, area, stage,
                               {}, {}, [flow] {
                                   DestroyFlowPanel(flow);
                                   OpenAccountLoginPanel();
                               });
    return panel;
}

AccountPanelScript* OpenAccountRegisterPanel() {
    auto flow = std::make_shared<FlowRecord>();
    AccountPanelScript* panel = NewPanel(flow);
    if (!panel) return nullptr;
    // The e-mail arrives trimmed and checked for form by the panel's SubmitEmail; whether it is
    // free is for the server to say.
    auto onRegister = [flow](const std::string& email) {
        Block(flow);
        ServerAPI::Player::RegisterAccount(email, DeviceCode(), [flow, email](const ServerResponse& response) {
            if (response.IsSuccess()) {
                // Must come before the next panel opens: OpenRegisterValidationPanel reads the
                // address it shows from the account.
                AccountModel::UpdateEmail(email);
                DestroyFlowPanel(flow);
                OpenRegisterValidationPanel();
            } else if (ErrorValue(response) == kEmailTaken) {
                Alert("EMAIL_TAKEN");
            } else if (ErrorValue(response) == kInvalidEmail) {
                Alert("INVALID_EMAIL");
            } else {
                ErrorPanel(response);
            }
            Unblock(flow);
        });
    };
    panel->SetRegisterPanel(onRegister, [flow] {
        DestroyFlowPanel(flow);
        OpenAccountLoginPanel();
    });
    return panel;
}

AccountPanelScript* OpenRegisterValidationPanel() {
    const Account* account = AccountModel::CurrentUser();
    auto flow = std::make_shared<FlowRecord>();
    AccountPanelScript* panel = NewPanel(flow);
    if (!panel) return nullptr;
    // A pending e-mail goes back to none, and the player may register another.
    auto cancel = [flow] {
        // Without this the address would still count as pending, and OpenAccountPanel would lead
        // back to the code entry.
        AccountModel::UpdateEmail("");
        DestroyFlowPanel(flow);
        OpenAccountRegisterPanel();
    };
    auto onValidate = [flow, cancel](const std::string& code) {
        Block(flow);
        ServerAPI::Player::ConfirmAccountRegister(code, DeviceCode(), [flow, cancel](const ServerResponse& response) {
            if (response.IsSuccess()) {
                const std::string email = ZVTool::GetValueOrDefault<std::string>("email", response.Data(), "");
                // The address and status are both in place before the save, so it covers the
                // finished registration. From here on OpenAccountPanel shows the info panel.
                AccountModel::UpdateEmail(email);
                AccountModel::SetStatus(Account::Status::Registered);
                SaveModel::Save();
                const std::string text = ZVTool::Format(LocalizationModel::GetLocalizedString("ACCOUNT_REGISTER_CONFIRMATION"),
                                                        "<color=#56A1BFFF>" + email + "</color>");
                DestroyFlowPanel(flow);
                Alert(text, {}, "ACCOUNT_INFO");
            } else if (ErrorValue(response) == kIncorrectCode) {
                Alert("ACCOUNT_LOGIN_INCORRECT_EMAIL_CODE");
            } else if (ErrorValue(response) == kCodeExpired) {
                // An expired code cannot be entered again, so closing the alert runs cancel
                // directly, without the question the close button asks. A wrong code leaves the
                // panel open for another attempt.
                Alert("CODE_EXPIRED", [cancel](PanelScript*) { cancel(); });
            } else {
                ErrorPanel(response);
            }
            Unblock(flow);
        });
    };
    panel->SetValidatePanel(account ? account->Email : std::string(), onValidate,
                            [cancel] { Confirm("CANCEL", "ACCOUNT_REGISTER_CANCEL", cancel); });
    return panel;
}

AccountPanelScript* OpenAccountLoginPanel() {
    auto flow = std::make_shared<FlowRecord>();
    AccountPanelScript* panel = NewPanel(flow);
    if (!panel) return nullptr;
    panel->SetLoginPanel([flow](const std::string& email) {
        // Read at each submission rather than when the panel opens, so the comparison and the
        // choice of request below use the account of that moment.
        const Account* account = AccountModel::CurrentUser();
        // An exact comparison: the same address in other capitals is not caught here and goes to
        // the server. Without an account there is nothing to compare.
        if (account && email == account->Email) {
            Alert("ALREADY_LOGGED_IN");
            return;
        }
        Block(flow);
        auto reply = [flow, email](const ServerResponse& response) {
            if (response.IsSuccess()) {
                DestroyFlowPanel(flow);
                // The address is handed on as an argument and not stored in the account, which
                // still belongs to the current player.
                OpenLoginValidationPanel(email);
            } else if (ErrorValue(response) == kIncorrectEmail) {
                Alert("ACCOUNT_LOGIN_INCORRECT_EMAIL");
            } else {
                ErrorPanel(response);
            }
            Unblock(flow);
        };
        // One reply handler serves both requests; the variant depends only on whether there is a
        // current account.
        if (account) ServerAPI::Player::LoginAuth(email, DeviceCode(), reply);
        else ServerAPI::Player::LoginNoAuth(email, DeviceCode(), reply);
    });
    return panel;
}

AccountPanelScript* OpenLoginValidationPanel(const std::string& targetEmail) {
    auto flow = std::make_shared<FlowRecord>();
    AccountPanelScript* panel = NewPanel(flow);
    if (!panel) return nullptr;
    // Unlike the registration's cancel, this changes no account data; it only goes back to the
    // e-mail entry.
    auto cancel = [flow] {
        DestroyFlowPanel(flow);
        OpenAccountLoginPanel();
    };
    auto onValidate = [flow, cancel, targetEmail](const std::string& code) {
        Block(flow);
        auto reply = [flow, cancel](const ServerResponse& response) {
            if (response.IsSuccess()) {
                // A copy of its own, because the preview and import panels need the data long
                // after this reply has returned. A reply without data gives an empty dictionary,
                // and so an empty name and level 0.
                const engine::Dictionary data = response.Data() ? *response.Data() : engine::Dictionary{};
                const std::string username = ZVTool::GetValueOrDefault<std::string>("username", &data, "");
                const int level = ZVTool::GetValueOrDefault<int>("level", &data, 0);
                DestroyFlowPanel(flow);
                OpenAccountPreviewPanel(username, level, data);
            } else if (ErrorValue(response) == kIncorrectCode) {
                Alert("ACCOUNT_LOGIN_INCORRECT_EMAIL_CODE");
            } else if (ErrorValue(response) == kCodeExpired) {
                Alert("CODE_EXPIRED", [cancel](PanelScript*) { cancel(); });
            } else {
                ErrorPanel(response);
            }
            Unblock(flow);
        };
        // The account is asked for again here, so the request fits the state at the time the code
        // is submitted.
        if (AccountModel::CurrentUser()) ServerAPI::Player::ConfirmLoginAuth(targetEmail, code, DeviceCode(), reply);
        else ServerAPI::Player::ConfirmLoginNoAuth(targetEmail, code, DeviceCode(), reply);
    };
    panel->SetValidatePanel(targetEmail, onValidate, [cancel] { Confirm("ACCOUNT_LOGIN", "ACCOUNT_LOGIN_CANCEL", cancel); });
    return panel;
}

AccountPanelScript* OpenAccountPreviewPanel(const std::string& username, int level, const engine::Dictionary& importData) {
    auto flow = std::make_shared<FlowRecord>();
    AccountPanelScript* panel = NewPanel(flow);
    if (!panel) return nullptr;
    // The reply gives this panel no stage, so -1, -1 hides that line. Confirming opens the import
    // question on top without destroying the preview, so backing out of the import returns to it.
    panel->SetAccountInfoPanel(
        username, level, -1, -1, [importData] { OpenAccountImportConfirmPanel(importData); },
        [flow] {
            Confirm("ACCOUNT_LOGIN", "ACCOUNT_LOGIN_CANCEL", [flow] {
                DestroyFlowPanel(flow);
                OpenAccountLoginPanel();
            });
        },
        {});
    return panel;
}

AccountPanelScript* OpenAccountImportConfirmPanel(const engine::Dictionary& importData) {
    auto flow = std::make_shared<FlowRecord>();
    AccountPanelScript* panel = NewPanel(flow);
    if (!panel) return nullptr;
    panel->bigCloseButtonNeedToDestroyPanel = false;
    // ImportGame gets a pointer into the handler's own copy, so the dictionary lives as long as
    // the handler. No request or blocker is needed: the data came with the login reply.
    panel->SetAccountImportConfirmPanel([importData] { GameController::ImportGame(&importData); },
                                        [flow] { DestroyFlowPanel(flow); });
    return panel;
}

}  // namespace AccountFlows

// Gives a panel with its sections hidden and no mode; the caller must follow with exactly one of
// the Set...Panel methods.
AccountPanelScript* AccountPanels::CreateAccountPanel() {
    return PanelModel::Open<AccountPanelScript>(AccountPanelScript::kTemplate);
}
