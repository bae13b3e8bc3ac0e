#pragma once
// The account flows: registering an e-mail with the code the server mails, logging in to
// another account by e-mail and code, previewing that account and importing it (which
// replaces the local game and restarts). Each flow is a short chain of account panels and
// ServerAPI::Player requests that reads and changes the AccountModel's account.
//
// Every request holds a dimming input blocker, released by its reply whatever the outcome,
// after the next panel or message has opened. Without a server the offline backend refuses
// these requests, and the flow shows the error panel of that refusal: nothing is sent
// anywhere and the account is unchanged.
//
// (These operations belong to the account model in name; they open panels, so they live with
// the panels, above the server layer.)

#include <string>

#include "engine/core/Value.h"
#include "src/foundation/ZVConst.h"

class AccountPanelScript;

namespace AccountFlows {

/// The panel that fits the account: its info when registered, register without an e-mail,
/// the code entry with a pending one; nothing, logged, without an account.
AccountPanelScript* OpenAccountPanel();
AccountPanelScript* OpenAccountRegisterPanel();
AccountPanelScript* OpenRegisterValidationPanel();
AccountPanelScript* OpenAccountInfoPanel();
AccountPanelScript* OpenAccountLoginPanel();
AccountPanelScript* OpenLoginValidationPanel(const std::string& targetEmail);
AccountPanelScript* OpenAccountPreviewPanel(const std::string& username, int level, const engine::Dictionary& importData);
AccountPanelScript* OpenAccountImportConfirmPanel(const engine::Dictionary& importData);

/// The server's error values the flows answer with their own alerts.
inline constexpr int kEmailTaken = ZVConst::ERROR_CODE_EMAIL_TAKEN;
inline constexpr int kInvalidEmail = ZVConst::ERROR_CODE_INVALID_EMAIL;
inline constexpr int kIncorrectCode = ZVConst::ERROR_CODE_INCORRECT_EMAIL_CODE;
inline constexpr int kCodeExpired = ZVConst::ERROR_CODE_EXPIRED_EMAIL_CODE;
inline constexpr int kIncorrectEmail = ZVConst::ERROR_CODE_INCORRECT_EMAIL;

}  // namespace AccountFlows
