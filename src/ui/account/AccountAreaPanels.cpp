/*
 * Fills the small account-area panels, wires their buttons and turns what the player does into
 * server calls, links or alerts. Each AccountPanels::Create function opens a template through
 * PanelModel; where the panel has an Init, it runs right after the opening and completes the texts
 * and handlers. The name panel checks its input, sends it and closes only on a successful reply.
 * The rating panel collects the player's choice in two flags and reports it once, as it is
 * destroyed. Support looks at the current account first and points players without a registered
 * one to AccountFlows.
 */
#include "src/ui/account/AccountAreaPanels.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "src/app/GameController.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/InputValidators.h"
#include "src/foundation/ZVText.h"
#include "src/model/ExternalLinks.h"
#include "src/net/AccountModel.h"
#include "src/net/AdsModel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/PanelModel.h"
#include "src/ui/account/AccountFlows.h"
#include "src/ui/account/AccountPanelScript.h"
#include "src/ui/account/AccountPanels.h"
#include "src/ui/AlertPanels.h"

namespace {

// A label the template leaves out is skipped, so a panel can lack some of its texts.
void SetText(const engine::Handle<ZVText>& label, const std::string& text) {
    if (ZVText* l = label.Get()) l->SetText(text);
}

}  // namespace

// ---- the name panel ----

void EditPlayerNamePanelScript::Init(const std::string& oldName) {
    engine::InputField* input = playerNameInput.Get();
    if (!input) return;
    // The old name is shown as it is, never read as an id.
    if (engine::TextRenderer* hint = input->placeholder.Get()) {
        // A placeholder with a ZVText gets the name through it, with localization switched off
        // first; a bare renderer has no such step and takes the string directly.
        if (ZVText* label = hint->gameObject().GetComponent<ZVText>()) {
            label->skipLocalization = true;
            label->SetText(oldName);
        } else {
            hint->text = oldName;
        }
    }
    input->characterLimit = 0;  // the length is checked on submit, after trimming
    input->validator = &ZVTool::InputField_Validate_LettersAndDigits;
}

void EditPlayerNamePanelScript::YesButtonHandler() {
    // The base handling comes first and must not close the panel, or Submit would lose its input.
    // CreateEditPlayerNamePanel clears pressButtonDestroyPanel for this.
    PanelScript::YesButtonHandler();
    Submit();
}

// The trimmed text is written back to the field, so the string that is measured here is the one
// Submit sends. Length counts characters, not bytes: 20 two-byte letters take 40 bytes and still
// pass, while "  A  " trims to one character and fails.
bool EditPlayerNamePanelScript::ValidateInput() {
    engine::InputField* input = playerNameInput.Get();
    // Returning false here also protects Submit, which reads playerNameInput without testing it
    // once this has passed.
    if (!input) return false;
    input->SetText(AccountPanelScript::Trimmed(input->Text()));
    const size_t length = engine::DecodeUtf8(input->Text()).size();
    return length >= size_t(NAME_MIN_LENGTH) && length <= size_t(NAME_MAX_LENGTH);
}

void EditPlayerNamePanelScript::Submit() {
    if (!ValidateInput()) {
        AlertPanels::CreateAlertPanel(
            {.title = ERROR_PANEL_TITLE, .description = PLAYER_NAME_INVALID_KEY, .makePanelNotExitable = true});
        return;
    }
    // The name is the player's once the server accepts it; the panel stays open under the
    // blocker while the call is out, and after a refusal.
    const int blocker = ScreenBlocker::AddForRequest();
    // The reply can come after the panel is gone, so it captures a handle and asks it again
    // instead of keeping this. The blocker's id is captured by value and can be released without
    // the panel.
    ServerAPI::Player::EditPlayerName(playerNameInput->Text(), [self = engine::Handle<EditPlayerNamePanelScript>(this),
                                                                 blocker](const ServerResponse& reply) {
        // Released before the outcome is looked at, so a refusal and a success both give the
        // screen back.
        ScreenBlocker::Remove(blocker);
        if (!reply.IsSuccess()) {
            AlertPanels::CreateErrorPanel(reply.ErrorCode(), {});
            return;
        }
        if (EditPlayerNamePanelScript* panel = self.Get()) panel->DestroyPanel();
    });
}

EditPlayerNamePanelScript* AccountPanels::CreateEditPlayerNamePanel(const std::string& oldName) {
    auto* panel = PanelModel::Open<EditPlayerNamePanelScript>(
        EditPlayerNamePanelScript::kTemplate, {.title = "EDIT_PLAYER_NAME_TITLE", .description = "EDIT_PLAYER_NAME_DESC"});
    if (!panel) return nullptr;
    // The yes button checks the name first: a refused name leaves the panel open.
    panel->pressButtonDestroyPanel = false;
    panel->SetYesButtonText("CONFIRM");
    panel->HideNoButton(true);
    panel->Init(oldName);
    return panel;
}

// ---- the rate panel ----

std::string_view RateGamePanelScript::Outcome(bool rated, bool hideLater) {
    // Rating wins over the box: a player who ticks it and then rates is reported as "Accepted",
    // not "Closed_Forever".
    if (rated) return "Accepted";
    return hideLater ? "Closed_Forever" : "Closed";
}

void RateGamePanelScript::Init(const std::string& trigger) {
    SetText(titleText, "RATE_GAME_TITLE");
    SetText(descriptionText, "RATE_GAME_DESC");
    SetText(rateButtonText, "RATE_GAME_RATE_BUTTON");
    SetText(maybeLaterButtonText, "RATE_GAME_MAYBE_LATER");
    SetText(dontAskMeButtonText, "RATE_GAME_DONT_ASK");
    // The three handlers capture a bare this, so they may run only while the panel lives; their
    // subscriptions are kept as its members.
    if (engine::Clickable* b = rateGameButton.Get()) rate_ = b->onClick.Subscribe([this] { RateButtonHandler(); });
    if (engine::Clickable* b = maybeLaterButton.Get())
        later_ = b->onClick.Subscribe([this] { MaybeLaterButtonHandler(); });
    if (engine::Clickable* b = dontAskMeButton.Get()) never_ = b->onClick.Subscribe([this] { DontAskMeButtonHandler(); });
    // The mark is set from the flag at once, so the first tap on the box flips what the player
    // sees.
    if (engine::SpriteRenderer* mark = checkMark.Get()) mark->gameObject().SetActive(hidePanelLater);
    // Kept until OnDestroy, which sends it along with the outcome.
    triggerPoint = trigger;
}

void RateGamePanelScript::RateButtonHandler() {
    PlayTapSound();
    // Must be set before DestroyPanel, because OnDestroy reads it to choose the outcome.
    rateButtonPressed = true;
    AdsModel::ShowRateGamePage();
    if (AdsModel* ads = AdsModel::instance()) ads->NeverShowRateGamePanelAgain();
    DestroyPanel();
}

void RateGamePanelScript::MaybeLaterButtonHandler() {
    PlayTapSound();
    DestroyPanel();
}

void RateGamePanelScript::DontAskMeButtonHandler() {
    PlayTapSound();
    // Only the flag and its mark change here. AdsModel is told when the panel goes, so ticking and
    // unticking the box leaves no trace.
    hidePanelLater = !hidePanelLater;
    if (engine::SpriteRenderer* mark = checkMark.Get()) mark->gameObject().SetActive(hidePanelLater);
}

void RateGamePanelScript::OnDestroy() {
    // Quitting the game also destroys the panel, but that is no answer from the player: nothing is
    // stored or reported then. Otherwise every way of closing passes here, which gives one report
    // per panel. A rated panel skips the AdsModel call because RateButtonHandler has already made
    // it.
    if (!GameController::isGameQuitting()) {
        if (!rateButtonPressed && hidePanelLater)
            if (AdsModel* ads = AdsModel::instance()) ads->NeverShowRateGamePanelAgain();
        ServerAPI::Analytics::RateGame(std::string(Outcome(rateButtonPressed, hidePanelLater)), triggerPoint);
    }
    PanelScript::OnDestroy();
}

RateGamePanelScript* AccountPanels::CreateRateGamePanel(const std::string& triggerPoint) {
    auto* panel = PanelModel::Open<RateGamePanelScript>(RateGamePanelScript::kTemplate);
    if (panel) panel->Init(triggerPoint);
    return panel;
}

void RegisterRateGamePrompt() {
    // AdsModel gets a callback instead of calling the panels itself, which keeps the net code free
    // of the UI.
    AdsModel::SetRateGamePanelOpener([](const std::string& trigger) { AccountPanels::CreateRateGamePanel(trigger); });
}

// ---- social media ----

void SocialMediaButton::Awake() {
    if (engine::Clickable* b = button.Get()) click_ = b->onClick.Subscribe([this] { LaunchSocialMediaPage(); });
}

void SocialMediaButton::LaunchSocialMediaPage() {
    PanelScript::PlayTapSound();
    ExternalLinks::Open(url);
}

PanelScript* AccountPanels::CreateSocialMediaPanel() {
    return PanelModel::Open<PanelScript>(kSocialMediaTemplate, {.title = "SOCIAL_MEDIA", .description = "SOCIAL_MEDIA_DESC"});
}

// ---- support ----

void SupportPanel::Init() {
    const Account* account = AccountModel::CurrentUser();
    // No account at all counts as not registered. The alert's yes button goes to OpenAccountPanel,
    // which picks registration or, with an e-mail still pending, the code entry.
    if (!account || account->VerificationStatus != Account::Status::Registered) {
        DestroyPanel();
        AlertPanels::CreateAlertPanel({.title = "SUPPORT",
                                  .description = "MUST_REGISTER_ACCOUNT_FOR_SUPPORT",
                                  .yes = [](PanelScript*) { AccountFlows::OpenAccountPanel(); },
                                  .makePanelNotExitable = true});
    }
    UpdateLanguage(Language::English);
}

// The same three ids are set whatever language is passed, so the English in Init has no effect on
// the texts.
void SupportPanel::UpdateLanguage(Language) {
    SetTitle("SUPPORT");
    SetYesButtonText("CREATE_NEW_TICKET");
    SetNoButtonText("VIEW_EXISTING_TICKET");
}

SupportPanel* AccountPanels::CreateSupportPanel() {
    auto* panel = PanelModel::Open<SupportPanel>(SupportPanel::kTemplate, {.description = "SUPPORT_DESC"});
    if (panel) panel->Init();
    return panel;
}
