#include "src/net/AccountModel.h"

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVDebug.h"

namespace {

std::string Text(std::string_view key, const engine::Dictionary& data) {
    return ZVTool::GetValueOrEmpty<std::string>(key, data);
}

}  // namespace

void AccountModel::CreateAccount(const engine::Dictionary* data) {
    AccountModel* model = instance();
    if (!model) return;
    if (!data) {
        ZVDebug::LogError("Can't create account from empty data");
        return;
    }
    Account account;
    account.PlayerID = Text(GeneralSyncTags::PlayerID, *data);
    account.SessionToken = Text(GeneralSyncTags::SessionToken, *data);
    account.SyncHash = Text(GeneralSyncTags::SyncHash, *data);
    account.Email = Text(GeneralSyncTags::Email, *data);
    account.SupportCode = Text(PlayerSyncTags::SupportCode, *data);
    // A reply that carries the player record knows the account better than its top level.
    auto syncData = ZVTool::GetValueOrEmpty<engine::Dictionary>(GeneralSyncTags::SyncData, *data);
    auto player = ZVTool::GetValueOrEmpty<engine::Dictionary>(PlayerSyncTags::Player, syncData);
    if (player.Contains(GeneralSyncTags::Email)) account.Email = Text(GeneralSyncTags::Email, player);
    if (player.Contains(PlayerSyncTags::SupportCode)) account.SupportCode = Text(PlayerSyncTags::SupportCode, player);
    account.VerificationStatus = !account.Email.empty();
    model->currentUser_ = std::move(account);
    model->OnUserChanged.Invoke(*model->currentUser_);
}

const Account* AccountModel::CurrentUser() {
    AccountModel* model = instance();
    return model && model->currentUser_ ? &*model->currentUser_ : nullptr;
}
