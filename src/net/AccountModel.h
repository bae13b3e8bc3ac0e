#pragma once
// The player's account: who the game talks to the server as. This build keeps one local
// account, made at start-up from the stored login, an account waiting for import or nothing;
// registration, email login and the account panels come with the server layer.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/Singleton.h"

/// One account as the server knows it.
struct Account {
    std::string PlayerID;
    std::string SessionToken;
    std::string SyncHash;
    std::string SupportCode;
    std::string Email;
    /// True when the account has an email.
    bool VerificationStatus = false;
};

class AccountModel : public Singleton<AccountModel> {
public:
    /// Makes a new current account from a server-style dictionary: "player_id",
    /// "session_token", "email", "code" and "sync_hash" (empty text when missing), with
    /// "sync_data"."player"."email"/"code" overriding the two when present; raises
    /// OnUserChanged. An empty dictionary gives an empty local account; a null one is
    /// refused with an error log.
    static void CreateAccount(const engine::Dictionary* data);
    /// The current account, or nullptr (none yet, or the game is quitting).
    static const Account* CurrentUser();
    /// True while there is a current account.
    static bool IsLoggedIn() { return CurrentUser() != nullptr; }

    /// Raised with the new current account.
    engine::Event<const Account&> OnUserChanged;

private:
    std::optional<Account> currentUser_;
};
