/*
 * Keeps one optional account in the singleton and changes it through static functions that return
 * early when the model is gone. A server reply enters by CreateAccount, which builds a whole
 * Account and hands it to ChangeAccount; later data reaches single fields through the Update
 * functions, which Sync also calls so that their events fire. Save writes the account without its
 * secrets, and Load rebuilds it and joins it with the stored login. Load raises none of the
 * events, so code that shows the account has to read CurrentUser again after a load.
 */
#include "src/net/AccountModel.h"

#include <algorithm>

#include "engine/crypto/SecureRandom.h"
#include "engine/storage/CredentialStore.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/SensitiveData.h"

namespace {

// Used only inside the saved account's dictionary. Load reads a missing key as 0, so renaming it
// would turn every Registered account in existing saves into a Temporary one.
constexpr std::string_view kStatusKey = "status";

std::string Text(std::string_view key, const engine::Dictionary& data) {
    return ZVTool::GetValueOrEmpty<std::string>(key, data);
}

}  // namespace

// The status tests the member Email, because the parameter has already been moved from. This
// relies on Email being declared before VerificationStatus in the struct: members are initialized
// in declaration order, whatever the order of this list.
Account::Account(std::string playerID, std::string sessionToken, std::string supportCode, std::string syncHash,
                 std::string email)
    : PlayerID(std::move(playerID)), SessionToken(std::move(sessionToken)), SyncHash(std::move(syncHash)),
      SupportCode(std::move(supportCode)), Email(std::move(email)),
      VerificationStatus(Email.empty() ? Status::Temporary : Status::Registered) {}

std::string Account::ToString() const {
    // An empty value stays empty, so a log line still tells which fields were set.
    auto hidden = [](const std::string& value) { return value.empty() ? std::string() : std::string(SensitiveData::kMask); };
    return "[Account -> id: " + hidden(PlayerID) + ", code: " + hidden(SupportCode) + ", email: " + hidden(Email) + "]";
}

AccountModel::AccountModel() {
    auto guid = engine::SecureRandom::Guid();
    // On failure deviceCode_ stays empty for the whole run, as nothing sets it later.
    if (guid)
        deviceCode_ = guid.Value();
    else
        ZVDebug::LogError("[AccountModel] No device code: " + guid.Error());
}

void AccountModel::CreateAccount(const engine::Dictionary* data) {
    if (!data) {
        ZVDebug::LogError("Can't create account from empty data");
        return;
    }
    std::string email = Text(GeneralSyncTags::Email, *data);
    std::string code = Text(PlayerSyncTags::SupportCode, *data);
    // A reply that carries the player record knows the account better than its top level.
    auto syncData = ZVTool::GetValueOrEmpty<engine::Dictionary>(GeneralSyncTags::SyncData, *data);
    // A missing record gives an empty dictionary, so both Contains tests below fail and the
    // top-level values stand.
    auto player = ZVTool::GetValueOrEmpty<engine::Dictionary>(PlayerSyncTags::Player, syncData);
    // Presence decides, not content: a player record with an empty e-mail replaces a filled
    // top-level one, and the new account is then Temporary.
    if (player.Contains(GeneralSyncTags::Email)) email = Text(GeneralSyncTags::Email, player);
    if (player.Contains(PlayerSyncTags::SupportCode)) code = Text(PlayerSyncTags::SupportCode, player);
    ChangeAccount(Account(Text(GeneralSyncTags::PlayerID, *data), Text(GeneralSyncTags::SessionToken, *data),
                          std::move(code), Text(GeneralSyncTags::SyncHash, *data), std::move(email)));
}

void AccountModel::ChangeAccount(const Account& account) {
    AccountModel* model = instance();
    if (!model) return;
    model->currentUser_ = account;
    // The account is stored before the event, so a handler that calls CurrentUser already sees the
    // new one.
    model->OnUserChanged.Invoke(*model->currentUser_);
}

// Raises no event; a holder of the old token learns of the change only by reading the account
// again.
void AccountModel::UpdateSessionToken(const std::string& token) {
    AccountModel* model = instance();
    if (model && model->currentUser_) model->currentUser_->SessionToken = token;
}

void AccountModel::UpdateSyncHash(const std::string& hash) {
    AccountModel* model = instance();
    if (model && model->currentUser_) model->currentUser_->SyncHash = hash;
}

// Leaves VerificationStatus alone: a Temporary account that gains an e-mail here stays Temporary
// until SetStatus is called.
void AccountModel::UpdateEmail(const std::string& email) {
    AccountModel* model = instance();
    if (!model || !model->currentUser_) return;
    model->currentUser_->Email = email;
    model->OnEmailChanged.Invoke(email);
}

void AccountModel::UpdateSupportCode(const std::string& code) {
    AccountModel* model = instance();
    if (!model || !model->currentUser_) return;
    model->currentUser_->SupportCode = code;
    model->OnSupportCodeChanged.Invoke(code);
}

void AccountModel::SetStatus(Account::Status status) {
    AccountModel* model = instance();
    if (model && model->currentUser_) model->currentUser_->VerificationStatus = status;
}

// The pointer leads into the model's own optional. Later updates show through it, but Load
// destroys the account it points to, so don't keep it across a load.
const Account* AccountModel::CurrentUser() {
    AccountModel* model = instance();
    return model && model->currentUser_ ? &*model->currentUser_ : nullptr;
}

void AccountModel::ConfirmSync(const std::string& server) {
    AccountModel* model = instance();
    if (!model || server.empty() || HasSyncedWith(server)) return;
    model->syncedServers_.push_back(server);
}

// Compares the exact text, so the same root with and without a final slash counts as two servers.
bool AccountModel::HasSyncedWith(const std::string& server) {
    const AccountModel* model = instance();
    return model && std::find(model->syncedServers_.begin(), model->syncedServers_.end(), server) !=
                        model->syncedServers_.end();
}

void AccountModel::Save(SaveDict<ISavableGame>& saveDict) {
    // Comes before the account check, so confirmed servers are saved even when there is no
    // account.
    if (!syncedServers_.empty()) {
        engine::List servers(syncedServers_.begin(), syncedServers_.end());
        saveDict.Set(SYNCED_SERVERS_KEY, std::move(servers));
    }
    if (!currentUser_) return;
    // No session token and no e-mail: the credential store alone holds them.
    saveDict.Set(SAVE_KEY, engine::Dictionary{{std::string(GeneralSyncTags::PlayerID), currentUser_->PlayerID},
                                              {std::string(GeneralSyncTags::SyncHash), currentUser_->SyncHash},
                                              {std::string(PlayerSyncTags::SupportCode), currentUser_->SupportCode},
                                              {std::string(kStatusKey), int(currentUser_->VerificationStatus)}});
}

void AccountModel::Load(const SaveDict<ISavableGame>& saveDict) {
    currentUser_.reset();  // a file without an account loads none, whatever was loaded before
    syncedServers_.clear();
    for (const engine::Value& server : saveDict.GetValueOrEmpty<engine::List>(SYNCED_SERVERS_KEY)) {
        std::string url;
        // Entries that are not text or are empty are dropped, which keeps ConfirmSync's rule that
        // the list holds no empty server.
        if (ZVTool::TryConvert(server, url) && !url.empty()) syncedServers_.push_back(std::move(url));
    }
    auto saved = saveDict.GetValueOrDefault<std::optional<engine::Dictionary>>(SAVE_KEY, std::nullopt);
    if (!saved) return;
    Account account(Text(GeneralSyncTags::PlayerID, *saved), {}, Text(PlayerSyncTags::SupportCode, *saved),
                    Text(GeneralSyncTags::SyncHash, *saved), {});
    // The constructor got no e-mail and so chose Temporary; the saved number replaces that. Only 1
    // means Registered, while 0, a missing key or a value such as 2 means Temporary.
    account.VerificationStatus =
        ZVTool::GetValueOrDefault<int>(kStatusKey, &*saved, 0) == 1 ? Account::Status::Registered
                                                                    : Account::Status::Temporary;
    // The token of the stored login belongs to the saved account only when the ids agree.
    engine::CredentialStore& store = engine::CredentialStore::Default();
    auto storedId = store.Get(ZVConst::BACKUP_PLAYER_ID);
    auto storedToken = store.Get(ZVConst::BACKUP_SESSION_TOKEN);
    // The check for an empty id keeps an account saved without one from matching a stored login
    // whose id is empty too. Without a match the account still loads, with no token and no e-mail.
    if (storedId && storedToken && !account.PlayerID.empty() && *storedId == account.PlayerID) {
        account.SessionToken = *storedToken;
        account.Email = store.Get(ZVConst::BACKUP_EMAIL).value_or(std::string());
    }
    currentUser_ = std::move(account);
}

void AccountModel::Sync(const engine::Dictionary& serverData) {
    if (!currentUser_) return;
    auto player = ZVTool::GetValueOrEmpty<engine::Dictionary>(PlayerSyncTags::Player, serverData);
    std::string email = Text(GeneralSyncTags::Email, player);
    // Empty text means the server sent nothing, so it never erases a known value; an equal value
    // is skipped so that no event fires without a change.
    if (!email.empty() && email != currentUser_->Email) UpdateEmail(email);
    std::string code = Text(PlayerSyncTags::SupportCode, player);
    if (!code.empty() && code != currentUser_->SupportCode) UpdateSupportCode(code);
}
