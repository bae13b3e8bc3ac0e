#pragma once
// The player's server account for the whole run: who the game talks to the server as. The
// request layer reads it for the headers, the global reply handling replaces its sync hash,
// the spine creates it at start-up and stores the login after every save.
//
// The account is saved in the game save without its session token and its e-mail: those live
// only in the protected credential store (SaveModel writes them there with the login after
// every save) and come back from there when the saved account is loaded. Log lines of an account never carry the token,
// the ids, the codes or the e-mail in the clear.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"

/// One account as the server knows it.
struct Account {
    ZV_NESTED_ENUM(Status, int, Temporary = 0, Registered = 1)

    Account() = default;
    /// Registered exactly when the e-mail is not empty.
    Account(std::string playerID, std::string sessionToken, std::string supportCode, std::string syncHash,
            std::string email);

    std::string PlayerID;
    std::string SessionToken;
    std::string SyncHash;
    std::string SupportCode;
    std::string Email;
    Status VerificationStatus = Status::Temporary;

    /// "[Account -> id: <masked>, code: <masked>, email: <masked>]" (empty fields stay empty);
    /// never the session token.
    std::string ToString() const;
};

class AccountModel : public Singleton<AccountModel>, public ISavableGame {
public:
    AccountModel();

    /// Makes a new current account from a server-style dictionary: "player_id",
    /// "session_token", "email", "code" and "sync_hash" (empty text when missing), with
    /// "sync_data"."player"."email"/"code" overriding the two when present; raises
    /// OnUserChanged. An empty dictionary gives an empty Temporary account; a null one is
    /// refused with an error log.
    static void CreateAccount(const engine::Dictionary* data);
    /// Makes `account` the current one and raises OnUserChanged.
    static void ChangeAccount(const Account& account);
    /// Replace the current account's token or sync hash; nothing without an account.
    static void UpdateSessionToken(const std::string& token);
    static void UpdateSyncHash(const std::string& hash);
    /// Store the e-mail or support code, then raise their events; nothing without an account.
    static void UpdateEmail(const std::string& email);
    static void UpdateSupportCode(const std::string& code);
    /// Sets the current account's verification status; nothing without an account.
    static void SetStatus(Account::Status status);
    /// The current account, or nullptr (none yet, or the game is quitting).
    static const Account* CurrentUser();
    /// True while there is a current account.
    static bool IsLoggedIn() { return CurrentUser() != nullptr; }
    /// Records that `server` (an API root URL) confirmed a sync of the player's progress: from
    /// then on it holds the account. Kept in the save.
    static void ConfirmSync(const std::string& server);
    /// True once `server` confirmed a sync (ConfirmSync), in this run or one before.
    static bool HasSyncedWith(const std::string& server);
    /// A GUID made when the model was made (once per start), sent as "device_code"; never saved.
    const std::string& DeviceCode() const { return deviceCode_; }

    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    /// Takes a non-empty "player"."email" and "code" that differ from the account's.
    void Sync(const engine::Dictionary& serverData) override;
    std::string_view SaveName() const override { return "AccountModel"; }

    /// Raised with the new current account.
    engine::Event<const Account&> OnUserChanged;
    engine::Event<const std::string&> OnEmailChanged;
    engine::Event<const std::string&> OnSupportCodeChanged;

    static constexpr std::string_view SAVE_KEY = "account";
    static constexpr std::string_view SYNCED_SERVERS_KEY = "syncedServers";

private:
    std::optional<Account> currentUser_;
    std::vector<std::string> syncedServers_;
    std::string deviceCode_;
};
