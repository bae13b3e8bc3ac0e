/*
 * Exercises the login kept beside the save files, and the account that is built from a server
 * reply. Creating an account changes only the model; a later save copies the player ID and session
 * token into the default credential store, and the tests read that store back. Writes are detected
 * through the file's inode, removal through empty lookups. The save helpers, paths and captured
 * log come from the shared fixture.
 */
#include <sys/stat.h>

#include "engine/storage/CredentialStore.h"
#include "src/foundation/ZVConst.h"
#include "src/net/AccountModel.h"
#include "tests/src/app/SaveFixture.h"

using engine::CredentialStore;
using engine::Dictionary;
using savetest::SaveFixture;

namespace {

using StoredLogin = SaveFixture;

TEST_F(StoredLogin, WrittenAfterEverySaveWhileLoggedInAndNeverLogged) {
    SaveNow();
    EXPECT_FALSE(CredentialStore::Default().Get(ZVConst::BACKUP_PLAYER_ID)) << "nobody is logged in";

    Dictionary login{{"player_id", "player-17"}, {"session_token", "secret-token-42"}};
    AccountModel::CreateAccount(&login);
    SaveModel::Save();
    // The key is spelled out instead of taken from ZVConst, so a change to the name under which
    // the login is stored fails here.
    EXPECT_EQ(CredentialStore::Default().Get("PlayerID"), "player-17");
    EXPECT_EQ(CredentialStore::Default().Get("SessionToken"), "secret-token-42");
    EXPECT_FALSE(log.Contains("secret-token-42"));
}

TEST_F(StoredLogin, WrittenOnlyWhenItChanged) {
    // Every write replaces the file with a new one: an unchanged inode is a file not written.
    auto inode = [] {
        struct stat info {};
        EXPECT_EQ(::stat(CredentialStore::Default().FilePath().c_str(), &info), 0);
        return info.st_ino;
    };
    Dictionary login{{"player_id", "player-17"}, {"session_token", "token-1"}};
    AccountModel::CreateAccount(&login);
    SaveNow();
    // Taken after the first save has written token-1; both later comparisons are against this
    // file.
    const ino_t first = inode();
    SaveModel::Save();
    SaveModel::Save();
    EXPECT_EQ(inode(), first) << "saves with the same login leave the credential store alone";

    // Only the token differs from the first login, so one changed value has to be enough to cause
    // a write.
    Dictionary renewed{{"player_id", "player-17"}, {"session_token", "token-2"}};
    AccountModel::CreateAccount(&renewed);
    SaveModel::Save();
    EXPECT_NE(inode(), first);
    // A second store object opened on the same path has to find the new token in the file,
    // whatever the default store holds in memory.
    EXPECT_EQ(CredentialStore(CredentialStore::Default().FilePath()).Get("SessionToken"), "token-2");
}

TEST_F(StoredLogin, RemovedWithTheSaveFilesEvenWhenThereAreNone) {
    // The login is put into the store directly, with no save before it, so its removal cannot
    // depend on finding a save file first.
    ASSERT_TRUE(CredentialStore::Default().Set(ZVConst::BACKUP_PLAYER_ID, "p"));
    ASSERT_TRUE(CredentialStore::Default().Set(ZVConst::BACKUP_SESSION_TOKEN, "s"));
    SaveModel::RemoveAllSaveFiles();
    EXPECT_FALSE(CredentialStore::Default().Get(ZVConst::BACKUP_PLAYER_ID));
    EXPECT_FALSE(CredentialStore::Default().Get(ZVConst::BACKUP_SESSION_TOKEN));

    // Now there are real files to remove; both the save and its backup must be gone for each
    // category.
    SaveNow();
    SaveModel::RemoveAllSaveFiles();
    for (SaveCategory category : SaveModel::allISavableTypes)
        for (auto ext : {SaveModel::SAVEFILE_EXT, SaveModel::BACKUP_EXT})
            EXPECT_FALSE(engine::Files::Exists(PathOf(category, ext)));
}

using Accounts = SaveFixture;

TEST_F(Accounts, CreateAccountFromServerData) {
    std::vector<std::string> changes;
    auto subscription = AccountModel::instance()->OnUserChanged.Subscribe(
        [&](const Account& account) { changes.push_back(account.PlayerID); });

    AccountModel::CreateAccount(nullptr);
    EXPECT_FALSE(AccountModel::IsLoggedIn());
    EXPECT_TRUE(log.Contains("Can't create account from empty data"));

    Dictionary empty;
    AccountModel::CreateAccount(&empty);
    ASSERT_TRUE(AccountModel::IsLoggedIn()) << "an empty dictionary is an empty local account";
    EXPECT_EQ(AccountModel::CurrentUser()->PlayerID, "");
    EXPECT_EQ(AccountModel::CurrentUser()->VerificationStatus, Account::Status::Temporary);

    // The two email values differ so that the winner shows, while the code stands only in the
    // outer dictionary and must survive the merge.
    Dictionary reply{{"player_id", "p9"},
                     {"session_token", "t"},
                     {"sync_hash", "h"},
                     {"email", "old@example.com"},
                     {"code", "OLD"},
                     {"sync_data", Dictionary{{"player", Dictionary{{"email", "new@example.com"}}}}}};
    AccountModel::CreateAccount(&reply);
    const Account* account = AccountModel::CurrentUser();
    EXPECT_EQ(account->SyncHash, "h");
    EXPECT_EQ(account->Email, "new@example.com") << "the player record overrides";
    EXPECT_EQ(account->SupportCode, "OLD") << "only the members the player record has";
    EXPECT_EQ(account->VerificationStatus, Account::Status::Registered);
    // The null call adds no entry: the empty account gives "" and the full reply gives "p9", in
    // that order.
    EXPECT_EQ(changes, (std::vector<std::string>{"", "p9"}));
}

}  // namespace
