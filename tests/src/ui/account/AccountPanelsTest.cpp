// The account area as a player meets it in the menus: the account panel's modes and its form
// checks, the register and login flows against a scripted server (and refused offline), the
// name panel's checks, the rate prompt and the social media and support panels.

#include "src/ui/account/AccountPanelScript.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Links.h"
#include "engine/storage/CredentialStore.h"
#include "engine/ui/InputField.h"
#include "src/app/LocalizationModel.h"
#include "src/app/SaveModel.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/InputBlocker.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/AccountModel.h"
#include "src/net/AdsModel.h"
#include "src/net/IBackend.h"
#include "src/net/ServerAPI.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/account/AccountAreaPanels.h"
#include "src/ui/account/AccountFlows.h"
#include "src/ui/account/UpdateHistory.h"
#include "src/ui/options/OptionsPanel.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "src/ui/account/AccountPanels.h"
#include "src/ui/options/OptionsPanels.h"

namespace {

/// The server: records every call and answers each with the next scripted reply (an empty
/// success when none is left), at once.
class ScriptedServer : public IBackend {
public:
    // One recorded request. The body is a copy, so a test can still read it after the sender's
    // dictionary is gone.
    struct Call {
        std::string url;
        engine::Dictionary body;
    };
    // With a nonzero `errorValue` the client gets `data` plus an error entry. The transport status
    // stays 200 either way, so the error travels only inside the body.
    struct Reply {
        int errorValue = 0;  ///< 0: a success
        engine::Dictionary data;
    };
    std::vector<Call> calls;
    std::deque<Reply> replies;

    // Answers inside the call itself, before the request returns to its sender. A test must
    // therefore queue its reply before the tap that sends the request, because one pushed
    // afterwards would go to the next request. Headers and verb are not recorded.
    void Call(ServerResponseCallback callback, const std::string& url, const std::optional<ServerHeaders>&, HttpVerb,
              const engine::Dictionary* data, engine::Value parcel) override {
        // A request without data is stored with an empty body, so `calls[n]` is the n-th request
        // whatever it carried.
        calls.push_back({url, data ? *data : engine::Dictionary{}});
        // Copied out before `pop_front`, which destroys the queue's own element.
        Reply reply = replies.empty() ? Reply{} : replies.front();
        if (!replies.empty()) replies.pop_front();
        if (reply.errorValue)
            reply.data.Set(ServerResponse::kErrorKey,
                           engine::Dictionary{{"identifier", reply.errorValue}, {"name", std::string("Scripted")}});
        // Comes last, after the recording and the pop, so a callback that sends a follow-up
        // request is recorded after this one and takes the next reply. The sender's parcel is
        // handed back as it came.
        callback(ServerResponse(url, 200, "", reply.data, std::move(parcel)));
    }
};

class Account : public paneltest::InTheMenus {
protected:
    // Shared with `ServerAPI`, so the test keeps its own handle to queue replies and read `calls`
    // while the flows use the server. GoogleTest builds a new fixture per test, so both lists
    // start empty.
    std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>();

    // Left to each test instead of running at set-up, because the offline test needs the provider
    // that is there without it.
    void UseServer() { ServerAPI::ChangeProvider(server); }

    // The last panel in the list counts as the front one. The result is null when nothing is open
    // and also when another kind of panel, such as an alert, is in front, so a non-null result
    // shows that no alert covers the account panel.
    AccountPanelScript* FrontAccountPanel() {
        const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
        return open.empty() ? nullptr : dynamic_cast<AccountPanelScript*>(open.back());
    }
    AlertPanelScript* FrontAlert() {
        const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
        return open.empty() ? nullptr : dynamic_cast<AlertPanelScript*>(open.back());
    }
    // Gives an empty string when the front panel is no alert or has no text, so comparing with a
    // key such as INVALID_EMAIL also proves that an alert is in front.
    std::string FrontDescription() {
        AlertPanelScript* alert = FrontAlert();
        return alert && alert->description ? alert->description->cachedText.value_or("") : "";
    }
    /// Types `text` into the panel's field as the player would and presses its main button.
    void TypeAndConfirm(AccountPanelScript& panel, const std::string& text) {
        // The order matters: the tap gives the field the focus, the injected text goes to the
        // shared input and not to a panel, and the step delivers it to the focused field before
        // the button reads it.
        Tap(*panel.textInput->clickable);
        engine::Input::Current().InjectText(text);
        Engine().Step();
        Tap(*panel.confirmButton);
        // Leaves time for panels the button opened or closed, since callers look up the front
        // panel straight afterwards.
        Engine().RunFrames(2);
    }
    /// Lets a new panel's opening animation end, so taps land where its buttons will stay.
    void Settle() { Engine().RunFrames(20); }
    // Takes the front panel away without pressing any of its buttons. The assertion inside leaves
    // only this helper when nothing is open; the calling test is marked as failed but goes on.
    void CloseFront() {
        const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
        ASSERT_FALSE(open.empty());
        open.back()->DestroyPanel();
        Engine().RunFrames(2);
    }
    // Counts account panels at every depth, not just in front, so a panel left behind under an
    // alert or under its successor is noticed.
    int OpenAccountPanels() {
        int count = 0;
        for (PanelScript* panel : Panels().GetAllPanels(true)) count += dynamic_cast<AccountPanelScript*>(panel) != nullptr;
        return count;
    }
};

TEST(AccountEmailCheck, TakesDottedDomainsAndBracketedNumbersOnly) {
    // The table fixes the edges of the rule. The last part of a domain passes with two letters
    // (io) and four (test), and fails with one (x), five (abcde) or seven (example). A bracketed
    // number passes with or without its closing bracket, and a blank anywhere fails.
    const std::pair<const char*, bool> cases[] = {
        {"ada@mail.test", true},          {"first.last-name@sub.mail.test", true},      {"ada@mail.example", false},
        {"a_b@x.io", true},                  {"someone@[10.0.0.1]", true},
        {"someone@[10.0.0.1", true},         {"nodomain@localhost", false},
        {"short@mail.x", false},             {"toolong@mail.abcde", false},
        {"two words@mail.test", false},   {"someone@mail .example", false},
        {"@mail.test", false},            {"someone@", false},
        {"", false},                         {"plain", false},
    };
    for (const auto& [email, valid] : cases) EXPECT_EQ(AccountPanelScript::ValidateEmail(email), valid) << email;
}

TEST_F(Account, EveryTextOfTheAccountAreaHasItsEnglishAndFrenchWording) {
    const char* ids[] = {
        "ACCOUNT", "SUPPORT", "RATE", "UPDATE_HISTORY", "SOCIAL_MEDIA", "REGISTER", "REGISTER_DESC", "VALIDATE",
        "VALIDATION_DESC", "SUBMIT", "LOGIN", "LOGIN_DESC", "NEXT", "IMPORT", "IMPORT_PROGRESS_DESC_0",
        "IMPORT_PROGRESS_DESC_2", "CONFIRM", "ACCOUNT_INFO", "NAME", "PLAYER_LEVEL", "MAX_STAGE", "WORLD_STAGE",
        "INVALID_EMAIL", "EMAIL_TAKEN", "ACCOUNT_LOGIN_INCORRECT_EMAIL_CODE", "CODE_EXPIRED", "CANCEL",
        "ACCOUNT_REGISTER_CANCEL", "ACCOUNT_LOGIN", "ACCOUNT_LOGIN_CANCEL", "ALREADY_LOGGED_IN",
        "ACCOUNT_LOGIN_INCORRECT_EMAIL", "ACCOUNT_REGISTER_CONFIRMATION", "IMPORT_PROGRESS",
        "IMPORT_PROGRESS_SUCCESS_RESTART_GAME", "PLAYER_NAME_INVALID", "EDIT_PLAYER_NAME_TITLE", "EDIT_PLAYER_NAME_DESC",
        "RATE_GAME_TITLE", "RATE_GAME_DESC", "RATE_GAME_RATE_BUTTON", "RATE_GAME_MAYBE_LATER", "RATE_GAME_DONT_ASK",
        "MUST_REGISTER_ACCOUNT_FOR_SUPPORT", "CREATE_NEW_TICKET", "VIEW_EXISTING_TICKET", "SUPPORT_DESC",
        "ACCOUNT_INPUT_HINT", "ACCOUNT_LOGIN_DESC", "SOCIAL_MEDIA_COMMUNITY", "SOCIAL_MEDIA_VIDEOS", "SOCIAL_MEDIA_DESC",
        "ERROR", "Error_503",
    };
    for (const char* document : {"LocalizationInfo_English", "LocalizationInfo_French"}) {
        // Reads the document itself and not the active language, so both languages are checked in
        // one run. The assertion stops the test before the lookup below would use a text that did
        // not parse as a dictionary.
        auto texts = engine::Value::FromJson(InfoDocs::LoadAsText(document));
        ASSERT_TRUE(texts && texts.Value().IsDictionary()) << document;
        for (const char* id : ids) {
            const engine::Value* text = texts.Value().AsDictionary().Find(id);
            // A lookup that finds nothing is expected to return the id unchanged, so any other
            // answer counts as a wording. This lookup is not tied to `document`, so a hit serves
            // both rounds of the loop.
            const bool system = LocalizationModel::GetLocalizedString(id, true) != id;  // the system table's
            EXPECT_TRUE((text && text->IsString() && !text->AsString().empty()) || system) << id << " in " << document;
        }
    }
}

TEST_F(Account, ASecondModeIsRefusedAndTheFirstModesButtonsStay) {
    AccountPanelScript* panel = AccountPanels::CreateAccountPanel();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> registered, loggedIn;
    panel->SetRegisterPanel([&](const std::string& email) { registered.push_back(email); }, [] {});
    // Starts after the first mode is set, so the message can only come from the second call.
    testsupport::LogCapture capture;
    panel->SetLoginPanel([&](const std::string& email) { loggedIn.push_back(email); });
    EXPECT_TRUE(capture.Contains(AccountPanelScript::kModeAlreadySet));
    EXPECT_EQ(panel->title->cachedText, "REGISTER");
    TypeAndConfirm(*panel, "  ada@mail.test ");
    EXPECT_EQ(registered, std::vector<std::string>{"ada@mail.test"}) << "trimmed, and only the first mode's action";
    EXPECT_TRUE(loggedIn.empty());
}

TEST_F(Account, AnAddressThatIsNoEmailOpensTheAlertAndCallsNothing) {
    AccountPanelScript* panel = AccountPanels::CreateAccountPanel();
    ASSERT_NE(panel, nullptr);
    int calls = 0;
    panel->SetLoginPanel([&](const std::string&) { ++calls; });
    // Has a name and an @ but no dot in its domain, the same shape as nodomain@localhost in the
    // table above.
    TypeAndConfirm(*panel, "ada@localhost");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(FrontDescription(), "INVALID_EMAIL");
}

TEST_F(Account, TheCodeIsSentWithoutItsBlanksAndACodeOfBlanksSendsNothing) {
    AccountPanelScript* panel = AccountPanels::CreateAccountPanel();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> codes;
    panel->SetValidatePanel("ada@mail.test", [&](const std::string& code) { codes.push_back(code); }, [] {});
    // Blanks and the tab are all dropped, which leaves an empty code, and an empty code must not
    // reach the callback.
    TypeAndConfirm(*panel, " \t ");
    EXPECT_TRUE(codes.empty());
    // The same panel is used again, so the refused attempt must have left it open. Dropping two
    // spaces and one tab from the typed text leaves 123456, and the comparison with a one-element
    // list also proves a single call.
    TypeAndConfirm(*panel, "12 3\t4 56");
    EXPECT_EQ(codes, std::vector<std::string>{"123456"});
}

// Runs without `UseServer`, so the request meets the provider already in place, which answers with
// an error.
TEST_F(Account, OfflineTheRegisterRequestIsRefusedWithAnErrorPanelAndNothingChanges) {
    // The options' account button opens the register mode for the empty account of a start.
    OptionsPanel* options = OptionsPanels::CreateOptionsPanel(true);
    ASSERT_NE(options, nullptr);
    // The account button is tapped by its place on the screen, so the opening animation has to
    // finish first.
    Settle();
    ASSERT_TRUE(options->IsShown(OptionsPanel::Entry::AccountRow));
    Tap(*options->accountButton);
    AccountPanelScript* panel = FrontAccountPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title->cachedText, "REGISTER");
    TypeAndConfirm(*panel, "ada@mail.test");
    Engine().RunFrames(3);  // the offline answer comes on a later frame
    AlertPanelScript* error = FrontAlert();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title->cachedText, "ERROR");
    EXPECT_EQ(FrontDescription(), "Error_503");
    EXPECT_EQ(AccountModel::CurrentUser()->Email, "") << "a refused request changes no account";
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive()) << "the request's blocker went with its reply";
    CloseFront();
    // Compares pointers: it must be the very panel the player typed into, not a new one in the
    // same mode.
    EXPECT_EQ(FrontAccountPanel(), panel) << "the register panel stays for another try";
}

TEST_F(Account, RegisteringAndConfirmingMakesTheAccountRegisteredAndSavesIt) {
    UseServer();
    // Opened before the first request, because the checks at the end cover the log of the whole
    // flow.
    testsupport::LogCapture capture;
    AccountPanelScript* panel = AccountFlows::OpenAccountPanel();
    ASSERT_NE(panel, nullptr);
    TypeAndConfirm(*panel, "ada@mail.test");
    // No reply was queued, so the server gave its empty success. That is enough here: the pending
    // address comes from what the player typed, not from the answer.
    ASSERT_EQ(server->calls.size(), 1u);
    EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("email", &server->calls[0].body, ""), "ada@mail.test");
    const std::string deviceCode = AccountModel::instance()->DeviceCode();
    EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("device_code", &server->calls[0].body, ""), deviceCode);
    EXPECT_EQ(AccountModel::CurrentUser()->Email, "ada@mail.test");
    // The leading `::` is needed because the fixture is also called `Account` and would hide the
    // model's type of that name.
    EXPECT_EQ(AccountModel::CurrentUser()->VerificationStatus, ::Account::Status::Temporary);

    AccountPanelScript* validate = FrontAccountPanel();
    ASSERT_NE(validate, nullptr);
    // Validation opens a panel of its own; the register panel is not switched to another mode.
    ASSERT_NE(validate, panel);
    EXPECT_EQ(validate->title->cachedText, "VALIDATE");
    // Queued before the tap, since the server answers during it. This reply names the e-mail,
    // unlike the empty one before.
    server->replies.push_back({0, engine::Dictionary{{"email", std::string("ada@mail.test")}}});
    TypeAndConfirm(*validate, "4 2 4 2");
    ASSERT_EQ(server->calls.size(), 2u);
    EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("confirmation_code", &server->calls[1].body, ""), "4242");
    EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("device_code", &server->calls[1].body, ""), deviceCode)
        << "the same device code within one run";
    EXPECT_EQ(AccountModel::CurrentUser()->VerificationStatus, ::Account::Status::Registered);
    EXPECT_EQ(FrontAlert()->title->cachedText, "ACCOUNT_INFO");
    // Neither the register nor the validate panel may be left under the summary alert that is now
    // in front.
    EXPECT_EQ(OpenAccountPanels(), 0);
    EXPECT_TRUE(capture.Contains("/account/register")) << "the requests were logged";
    EXPECT_FALSE(capture.Contains("ada@mail.test")) << "but never the e-mail in the clear";
    EXPECT_FALSE(capture.Contains("4242")) << "nor the code";
    // Together with the two checks above, this covers each value the request bodies were shown to
    // carry: the address, the code and the device code.
    EXPECT_FALSE(capture.Contains(deviceCode));
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());

    // Registered now: the account button leads to the account's summary.
    CloseFront();
    AccountPanelScript* info = AccountFlows::OpenAccountPanel();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->title->cachedText, "ACCOUNT");
    EXPECT_EQ(info->nameValue->cachedText, PlayerModel::instance()->PlayerName());
}

TEST_F(Account, TheEmailIsKeptWithTheLoginAndNeverInTheGameSave) {
    engine::Dictionary login{{"player_id", "player-17"}, {"session_token", "secret-token-42"},
                             {"email", "ada@mail.test"}};
    AccountModel::CreateAccount(&login);
    ASSERT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written);
    const std::string saved = SaveModel::GetSaveString(SaveCategory::ISavableGame);
    // Finding the player id shows that the save string is readable and holds this account. Without
    // that, the two absences checked next would prove nothing.
    EXPECT_NE(saved.find("player-17"), std::string::npos);
    EXPECT_EQ(saved.find("ada@mail.test"), std::string::npos);
    EXPECT_EQ(saved.find("secret-token-42"), std::string::npos);
    EXPECT_EQ(engine::CredentialStore::Default().Get(ZVConst::BACKUP_EMAIL), "ada@mail.test");

    // The saved account takes its e-mail back from the store, the registration with it.
    SaveDict<ISavableGame> section;
    AccountModel::instance()->Save(section);
    // Blanks the address in memory first, so the one seen after `Load` cannot be a leftover.
    AccountModel::UpdateEmail("");
    AccountModel::instance()->Load(section);
    EXPECT_EQ(AccountModel::CurrentUser()->Email, "ada@mail.test");
    EXPECT_EQ(AccountModel::CurrentUser()->VerificationStatus, ::Account::Status::Registered);

    SaveModel::RemoveAllSaveFiles();
    // `Get` yields an empty optional once the entry is gone, so this tests that it is missing and
    // not merely blank.
    EXPECT_FALSE(engine::CredentialStore::Default().Get(ZVConst::BACKUP_EMAIL)) << "a wipe forgets it too";
}

TEST_F(Account, AnExpiredRegisterCodeClearsThePendingEmailAndReturnsToRegister) {
    UseServer();
    AccountModel::UpdateEmail("ada@mail.test");  // pending
    // `OpenAccountPanel` picks the mode from the account's state: no e-mail gives REGISTER, an
    // e-mail still to be confirmed gives VALIDATE, and a registered account gives the ACCOUNT
    // summary. Setting the address alone is therefore enough to land here.
    AccountPanelScript* validate = AccountFlows::OpenAccountPanel();
    ASSERT_NE(validate, nullptr);
    EXPECT_EQ(validate->title->cachedText, "VALIDATE");
    server->replies.push_back({AccountFlows::kCodeExpired, {}});
    TypeAndConfirm(*validate, "9999");
    EXPECT_EQ(FrontDescription(), "CODE_EXPIRED");
    // Confirming the alert is what leads back: the pending address is dropped and, with none left,
    // the register mode opens.
    Tap(*FrontAlert()->yesButton);
    Engine().RunFrames(2);
    EXPECT_EQ(AccountModel::CurrentUser()->Email, "");
    AccountPanelScript* registerPanel = FrontAccountPanel();
    ASSERT_NE(registerPanel, nullptr);
    EXPECT_EQ(registerPanel->title->cachedText, "REGISTER");
    // The validate panel has to be closed as well, or two account panels would be stacked.
    EXPECT_EQ(OpenAccountPanels(), 1);
}

TEST_F(Account, AWrongCodeKeepsThePanelForAnotherTryAndTheSmallCloseAsksFirst) {
    UseServer();
    AccountModel::UpdateEmail("ada@mail.test");
    AccountPanelScript* validate = AccountFlows::OpenAccountPanel();
    ASSERT_NE(validate, nullptr);
    // A wrong code differs from an expired one: the pending address is kept, so the player can
    // type again without asking for a new code.
    server->replies.push_back({AccountFlows::kIncorrectCode, {}});
    TypeAndConfirm(*validate, "1111");
    EXPECT_EQ(FrontDescription(), "ACCOUNT_LOGIN_INCORRECT_EMAIL_CODE");
    // Removes only the alert; the validate panel beneath must be the same object as before.
    CloseFront();
    EXPECT_EQ(FrontAccountPanel(), validate);
    EXPECT_EQ(AccountModel::CurrentUser()->Email, "ada@mail.test");

    Tap(*validate->smallCloseButton);
    Engine().RunFrames(2);
    EXPECT_EQ(FrontAlert()->title->cachedText, "CANCEL") << "the small close asks before it cancels";
    // Until the question is answered, the validate panel stays open under it.
    EXPECT_EQ(OpenAccountPanels(), 1);
    // Agreeing ends as an expired code does, with the address emptied and the register mode in
    // front.
    Tap(*FrontAlert()->yesButton);
    Engine().RunFrames(2);
    EXPECT_EQ(AccountModel::CurrentUser()->Email, "");
    EXPECT_EQ(FrontAccountPanel()->title->cachedText, "REGISTER");
}

TEST_F(Account, LoggingInWithTheAccountsOwnEmailSendsNothing) {
    UseServer();
    // A pending address is enough for the refusal; the account need not be registered.
    AccountModel::UpdateEmail("ada@mail.test");
    AccountPanelScript* login = AccountFlows::OpenAccountLoginPanel();
    ASSERT_NE(login, nullptr);
    TypeAndConfirm(*login, "ada@mail.test");
    EXPECT_EQ(FrontDescription(), "ALREADY_LOGGED_IN");
    // The comparison with the account's own address comes before any request, so the server hears
    // nothing.
    EXPECT_TRUE(server->calls.empty());
}

TEST_F(Account, ALoginPreviewsTheOtherAccountAndTheImportWarningCannotBeTappedAway) {
    UseServer();
    AccountPanelScript* login = AccountFlows::OpenAccountLoginPanel();
    ASSERT_NE(login, nullptr);
    // The empty default reply accepts the address, and the flow goes on to ask for the code.
    TypeAndConfirm(*login, "other@mail.test");
    ASSERT_EQ(server->calls.size(), 1u);
    EXPECT_NE(server->calls[0].url.find("/login"), std::string::npos) << server->calls[0].url;
    AccountPanelScript* validate = FrontAccountPanel();
    ASSERT_NE(validate, nullptr);
    // Holds just a name and a level, the two values the preview is then checked to show. The
    // number 17 appears as the text 17.
    server->replies.push_back({0, engine::Dictionary{{"username", std::string("Other")}, {"level", 17}}});
    TypeAndConfirm(*validate, "5555");
    // The login sends the address again along with the code, so the second request carries both.
    EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("email", &server->calls[1].body, ""), "other@mail.test");
    AccountPanelScript* preview = FrontAccountPanel();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->nameValue->cachedText, "Other");
    EXPECT_EQ(preview->levelValue->cachedText, "17");
    EXPECT_FALSE(preview->maxStageGO->ActiveSelf()) << "a preview has no stage row";
    EXPECT_FALSE(preview->loginSection->ActiveSelf()) << "nor a login banner";

    Tap(*preview->confirmButton);
    Engine().RunFrames(2);
    AccountPanelScript* confirm = FrontAccountPanel();
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(confirm, preview);
    EXPECT_EQ(confirm->title->cachedText, "IMPORT");
    // A tap on the dark area outside must not dismiss this warning; the player has to choose one
    // of its buttons.
    EXPECT_FALSE(confirm->DarkScreenCanClose());
    Tap(*confirm->smallCloseButton);
    Engine().RunFrames(2);
    // The same preview object is in front again, so it stayed open under the warning and nothing
    // has to be fetched anew.
    EXPECT_EQ(FrontAccountPanel(), preview) << "the small close goes back to the preview";
}

TEST_F(Account, TheNamePanelTrimsAndChecksTheLengthAndDropsWhatIsNoLetterOrDigit) {
    struct Case {
        const char* typed;
        bool accepted;
        const char* stored;
    };
    // One letter is too short and 21 are too long, while Jo passes with two after its outer blanks
    // are trimmed. From the tagged text the brackets and the slash are dropped and the letters b
    // stay, which gives bAnnb. The underscore goes too, but an accented letter and an inner blank
    // are kept.
    const Case cases[] = {
        {"A", false, ""},
        {"abcdefghijklmnopqrstu", false, ""},
        {"  Jo  ", true, "Jo"},
        {"<b>Ann</b>", true, "bAnnb"},
        {"NAME_HINT", true, "NAMEHINT"},
        {"Zoé 42", true, "Zoé 42"},
    };
    for (const Case& c : cases) {
        // Read anew in each round, because an accepted name becomes the starting name of the next
        // case. The stored result holds only the typed text: after Jo, the next name is bAnnb,
        // with no trace of Jo.
        const std::string before = PlayerModel::instance()->PlayerName();
        EditPlayerNamePanelScript* panel = AccountPanels::CreateEditPlayerNamePanel(before);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->description->cachedText, "EDIT_PLAYER_NAME_DESC") << "the panel says what it asks for";
        Tap(*panel->playerNameInput->clickable);
        engine::Input::Current().InjectText(c.typed);
        Engine().Step();
        Tap(*panel->yesButton);
        Engine().RunFrames(2);
        if (c.accepted) {
            EXPECT_EQ(PlayerModel::instance()->PlayerName(), c.stored) << c.typed;
            EXPECT_EQ(Panels().GetAllPanels(true).size(), 0u) << c.typed;
        } else {
            EXPECT_EQ(PlayerModel::instance()->PlayerName(), before) << c.typed;
            EXPECT_EQ(FrontDescription(), EditPlayerNamePanelScript::PLAYER_NAME_INVALID_KEY) << c.typed;
            // Two panels are open after a refusal, the alert and the name panel under it. Both
            // must go, or the next round would start with panels left over and an accepted case
            // would not find the list empty.
            CloseFront();
            CloseFront();
        }
    }
}

TEST_F(Account, TheRateOutcomesAndTheNeverAgainBoxStopThePrompt) {
    // Rating wins over the box: with both true the outcome is still Accepted. The box matters only
    // when the player closes the panel without rating.
    EXPECT_EQ(RateGamePanelScript::Outcome(true, true), "Accepted");
    EXPECT_EQ(RateGamePanelScript::Outcome(false, true), "Closed_Forever");
    EXPECT_EQ(RateGamePanelScript::Outcome(false, false), "Closed");

    AdsModel* ads = AdsModel::instance();
    ASSERT_NE(ads, nullptr);
    RateGamePanelScript* later = AccountPanels::CreateRateGamePanel("Options");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->TriggerPoint(), "Options");
    Settle();
    Tap(*later->maybeLaterButton);
    Engine().RunFrames(2);
    // Putting the prompt off without ticking the box must leave later prompts possible.
    EXPECT_FALSE(ads->Has(AdsModel::PanelFlags::HideRateGamePanel));

    RateGamePanelScript* never = AccountPanels::CreateRateGamePanel("Options");
    Settle();
    Tap(*never->dontAskMeButton);
    EXPECT_TRUE(never->checkMark->gameObject().ActiveSelf());
    EXPECT_EQ(Panels().GetAllPanels(true).size(), 1u) << "ticking the box keeps the panel";
    // The same button as in the first round, so the ticked box is the only difference that can
    // explain the flag.
    Tap(*never->maybeLaterButton);
    Engine().RunFrames(2);
    EXPECT_TRUE(ads->Has(AdsModel::PanelFlags::HideRateGamePanel));

    // The record of requested links outlives a panel, so it is emptied first for the exact
    // comparison below to hold.
    engine::Links::ClearRequested();
    // Opened directly, the panel appears even though the flag is now set. The flag holds back the
    // automatic prompt, which the next fixture covers.
    RateGamePanelScript* rate = AccountPanels::CreateRateGamePanel("Options");
    Settle();
    Tap(*rate->rateGameButton);
    Engine().RunFrames(2);
    EXPECT_EQ(engine::Links::Requested(), std::vector<std::string>{ServerVarsModel::googleAppStoreLink});
}

/// The automatic rate prompt, as the build that wires it would run it: the campaign's last
/// completed Normal stage picks the milestone.
class RatePrompt : public Account {
protected:
    AdsModel& Ads() { return *AdsModel::instance(); }
    MainCampaignModel& Campaign() { return *MainCampaignModel::instance(); }
    // Area and stage count from zero, so (1, 4) is the stage that the trigger calls 2-5. Three
    // stars make the stage count as completed.
    void Complete(int area, int stage) {
        CampaignStageInfo* info = Campaign().GetStageInfo(area, int(DifficultyType::Normal), stage);
        ASSERT_NE(info, nullptr) << area << "-" << stage;
        info->StageData.UpdateStarsReceived(3, false);
    }
    /// The trigger of the rate panel the handler opened, or empty.
    std::string BackInTheMenus() {
        // Plays the return to the menus by calling the handler directly, so no real change of game
        // state is needed.
        Ads().GameStateChangedHandler(GameState::Menu);
        Engine().RunFrames(1);
        const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
        auto* rate = open.empty() ? nullptr : dynamic_cast<RateGamePanelScript*>(open.back());
        // The trigger is copied out before the panel is destroyed. Closing it without its buttons
        // gives no rating and ticks no box, so only the milestone's own flag can silence the next
        // call.
        std::string trigger = rate ? rate->TriggerPoint() : "";
        if (rate) rate->DestroyPanel();
        Engine().RunFrames(2);
        return trigger;
    }
};

TEST_F(RatePrompt, EachMilestonePromptsOnceAndNeverAfterTheBoxOrARating) {
    Ads().mainCampaignModel = &Campaign();
    EXPECT_EQ(AdsModel::GetRateGamePanelTrigger(1, 4), "2-5");
    EXPECT_EQ(BackInTheMenus(), "") << "no completed stage, no prompt";
    // Completes indices 0 to 4 of area index 1, which makes 2-5 the last completed stage. The area
    // before it can stay unplayed.
    for (int stage = 0; stage <= 4; ++stage) Complete(1, stage);
    Ads().GameStateChangedHandler(GameState::CoreGame);
    EXPECT_TRUE(Panels().GetAllPanels(true).empty()) << "only the return to the menus prompts";
    EXPECT_EQ(BackInTheMenus(), "2-5");
    EXPECT_TRUE(Ads().Has(AdsModel::PanelFlags::CompletedStage2_5));
    EXPECT_EQ(BackInTheMenus(), "") << "once per milestone";

    // The final stage of area index 1 prompts as its own milestone; with its flag already set
    // it opens nothing, whatever later flags are unset.
    const int final = Campaign().GetFinalStageIndex(1, Campaign().SelectedDifficultyIndex);
    // The final stage must lie beyond index 4; otherwise the loop would complete nothing new and
    // the milestone would still be 2-5.
    ASSERT_GT(final, 4);
    for (int stage = 5; stage <= final; ++stage) Complete(1, stage);
    Ads().panelFlags.insert(AdsModel::PanelFlags::CompletedArea2);
    EXPECT_EQ(BackInTheMenus(), "");
    // A milestone already prompted does not pass its turn on to the next one, whose flag stays
    // unset.
    EXPECT_FALSE(Ads().Has(AdsModel::PanelFlags::CompletedArea3));
    // With the flag removed, this milestone would be due again, so the silence that follows can
    // only come from the call to never prompt.
    Ads().panelFlags.erase(AdsModel::PanelFlags::CompletedArea2);
    Ads().NeverShowRateGamePanelAgain();
    EXPECT_EQ(BackInTheMenus(), "") << "never again stops every milestone";
}

TEST_F(RatePrompt, TheFlagsAreKeptByTheSaveAndAdsNeverComplete) {
    Ads().panelFlags = {AdsModel::PanelFlags::CompletedArea3, AdsModel::PanelFlags::HideRateGamePanel};
    SaveDict<ISavableGame> saved;
    Ads().Save(saved);
    // Emptied so that the flags compared below can only have come from `Load`.
    Ads().panelFlags.clear();
    Ads().Load(saved);
    EXPECT_EQ(Ads().panelFlags,
              (std::set<AdsModel::PanelFlags>{AdsModel::PanelFlags::CompletedArea3, AdsModel::PanelFlags::HideRateGamePanel}));
    // The two flags are still set here, so an empty set afterwards shows that `Load` replaces the
    // old flags and does not add to them.
    Ads().Load(SaveDict<ISavableGame>{});
    EXPECT_TRUE(Ads().panelFlags.empty()) << "a save without the key loads no flag";

    std::vector<bool> answers;
    for (AdUnit unit : {AdUnit::Chest, AdUnit::Energy, AdUnit::TimeStones, AdUnit::TournamentRetry, AdUnit::Gauntlet}) {
        EXPECT_FALSE(Ads().IsAdLoaded(unit));
        // The callback writes into a local list by reference. No frame runs before the list is
        // checked, so each of the five answers has to arrive during its own `ShowAd` call.
        Ads().ShowAd(unit, [&answers](bool rewarded) { answers.push_back(rewarded); }, "");
    }
    EXPECT_EQ(answers, std::vector<bool>(5, false)) << "each caller hears at once that no ad was watched";
}

TEST_F(Account, SocialMediaButtonsOpenOnlyTheLinksTheServerVariablesName) {
    PanelScript* panel = AccountPanels::CreateSocialMediaPanel();
    ASSERT_NE(panel, nullptr);
    std::vector<SocialMediaButton*> buttons;
    for (SocialMediaButton* b : panel->gameObject().GetComponentsInChildren<SocialMediaButton>()) buttons.push_back(b);
    // One button per link, which is what lets button 0 be compared with link 0 below. It also
    // stops the test before it indexes into a list that is too short.
    ASSERT_EQ(buttons.size(), ServerVarsModel::SocialMediaLinks.size());
    engine::Links::ClearRequested();
    Tap(*buttons[0]->button);
    EXPECT_EQ(engine::Links::Requested(), std::vector<std::string>{ServerVarsModel::SocialMediaLinks[0]});

    // A page the template was given that no server variable names is refused before the desktop.
    engine::Links::ClearRequested();
    // Changes the address on the button itself, so the refusal must come from a check made at the
    // tap, not when the panel was built.
    buttons[1]->url = "https://elsewhere.example/page";
    testsupport::LogCapture capture;
    Tap(*buttons[1]->button);
    EXPECT_TRUE(engine::Links::Requested().empty());
    EXPECT_TRUE(capture.Contains("Refused to open a link to a host the game does not name"));
}

TEST_F(Account, AnUnregisteredPlayerIsSentFromSupportToRegister) {
    // Only the call matters. The support panel is gone two frames later, so its pointer must not
    // be used after them.
    SupportPanel* support = AccountPanels::CreateSupportPanel();
    (void)support;
    Engine().RunFrames(2);
    ASSERT_EQ(Panels().GetAllPanels(true).size(), 1u) << "only the alert is left";
    EXPECT_EQ(FrontDescription(), "MUST_REGISTER_ACCOUNT_FOR_SUPPORT");
    // The notice cannot be dismissed by tapping beside it; its yes button leads on to registering.
    EXPECT_FALSE(FrontAlert()->DarkScreenCanClose());
    Tap(*FrontAlert()->yesButton);
    Engine().RunFrames(2);
    ASSERT_NE(FrontAccountPanel(), nullptr);
    EXPECT_EQ(FrontAccountPanel()->title->cachedText, "REGISTER");
}

TEST_F(Account, TheUpdateHistoryListsEachVersionOnceWithItsLastText) {
    // The heading row is skipped. The second 2.0 row replaces the text of the first but keeps its
    // place ahead of 1.9, and 1.8 has no change text, so two entries remain.
    const auto updates = UpdateHistoryModel::ParseUpdates("Version,Changes\n2.0,first\n1.9,older\n2.0,second\n1.8\n");
    ASSERT_EQ(updates.size(), 2u) << "a row without its change text is skipped";
    EXPECT_EQ(updates[0].first, "2.0");
    EXPECT_NE(updates[0].second.find("second"), std::string::npos);
    EXPECT_EQ(updates[0].second.find("first"), std::string::npos);
    EXPECT_EQ(updates[1].first, "1.9");

    OptionsPanel* options = OptionsPanels::CreateOptionsPanel(true);
    Settle();
    Tap(*options->updateHistoryButton);
    Engine().RunFrames(2);
    auto* history = dynamic_cast<UpdateHistoryPanel*>(Panels().GetAllPanels(true).back());
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->Rows().size(), UpdateHistoryModel().allUpdates.size());
    // Guards the comparison above, which would also hold if both the panel and the model were
    // empty.
    EXPECT_FALSE(history->Rows().empty());
}

}  // namespace
