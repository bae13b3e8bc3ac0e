/*
 * Turns one template into the register, validate, login, info or import-confirm panel. Awake hides
 * the optional sections, then a single Set...Panel call claims the mode, shows what it needs and
 * subscribes the caller's actions to the buttons. Typed text is mirrored into
 * currentTextInputValue, and the confirm handlers clean and check that copy before they pass it
 * on. The panel sends no requests and opens no further steps; that is left to the actions it is
 * given.
 */
#include "src/ui/account/AccountPanelScript.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputValidators.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelModel.h"
#include "src/ui/AlertPanels.h"

namespace {

// Missing objects are passed over, so a mode can name a section that the template does not have.
void Show(const engine::Handle<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

// White space of one byte: the bytes of a longer UTF-8 character are never blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) < 0x80 && ZVTool::IsWhiteSpace(static_cast<unsigned char>(c)); }

void SetText(const engine::Handle<ZVText>& label, const std::string& text) {
    if (ZVText* l = label.Get()) l->SetText(text);
}

}  // namespace

void AccountPanelScript::Awake() {
    PanelScript::Awake();
    // Everything optional starts hidden, whatever the template's own state, so each mode only has
    // to switch on its parts. This must run before a mode is set, or it would hide them again.
    Show(textInputContainer, false);
    Show(accountStatsSection, false);
    Show(playerPromptSection, false);
    Show(loginSection, false);
}

// The mode is set once per panel. A second attempt is logged and its caller returns before
// touching anything, so the handlers of the first mode stay in place.
bool AccountPanelScript::CheckAndSetPanelInit() {
    if (panelInit) {
        ZVDebug::LogError(kModeAlreadySet);
        return false;
    }
    panelInit = true;
    return true;
}

void AccountPanelScript::ShowTextInput() {
    Show(textInputContainer, true);
    if (engine::InputField* input = textInput.Get())
        typed_ = input->onValueChanged.Subscribe([this](const std::string& text) { OnTextInput(text); });
}

// The handlers read this copy instead of the field, so they depend on the subscription made in
// ShowTextInput.
void AccountPanelScript::OnTextInput(const std::string& text) { currentTextInputValue = text; }

void AccountPanelScript::SetConfirmButton(const char* sprite, std::string_view text, Action onClick) {
    engine::Clickable* button = confirmButton.Get();
    // Without a button the action is dropped and the background and label are left alone.
    if (!button) return;
    button->gameObject().SetActive(true);
    if (engine::SpriteRenderer* background = confirmButtonSprite.Get())
        background->SetSprite(background->Collection(), sprite);
    SetText(confirmButtonText, std::string(text));
    // The action is called untested, so callers must pass a real one: SetAccountInfoPanel checks
    // first, and the e-mail and code modes wrap theirs in a lambda that does.
    confirm_ = button->onClick.Subscribe([action = std::move(onClick)] {
        PlayTapSound();
        action();
    });
}

void AccountPanelScript::RedirectSmallClose(Action action) {
    // With the flag cleared, closing is up to the action: the flows either ask the player first or
    // destroy the panel themselves. The action is subscribed as it is, so it must not be empty.
    smallCloseButtonNeedToDestroypanel = false;
    if (engine::Clickable* close = smallCloseButton.Get()) close_ = close->onClick.Subscribe(std::move(action));
}

std::string AccountPanelScript::Trimmed(std::string_view text) {
    // The range [first, last) shrinks from both ends: " a b " ends at 1 and 4 and gives "a b",
    // with the inner blank kept. For blanks only, first meets last and the result is empty.
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

// Unlike Trimmed this also drops inner blanks, so a code typed in groups, "12 34", is sent as
// "1234".
std::string AccountPanelScript::WithoutWhiteSpace(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!IsBlank(c)) out += c;
    return out;
}

bool AccountPanelScript::ValidateEmail(std::string_view input) {
    // The address's form: a local part of word characters, hyphens and dots; "@"; then
    // dotted labels of word characters and hyphens, or "[" and three numbers of 1 to 3
    // digits each followed by a dot; then a last part of 2 to 4 ASCII letters or 1 to 3
    // digits; and at most one "]" at the very end. Word characters are letters, digits and "_".
    const std::u32string text = engine::DecodeUtf8(input);
    const auto isWord = [](char32_t c) { return ZVTool::IsLetter(c) || (c >= U'0' && c <= U'9') || c == U'_'; };
    const auto isDigit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    const auto all = [](std::u32string_view part, auto&& test) {
        return std::all_of(part.begin(), part.end(), test);
    };
    // The split is at the first "@". A second one falls into the domain, where no test accepts it,
    // so the address is refused.
    const size_t at = text.find(U'@');
    if (at == std::u32string::npos || at == 0) return false;
    const std::u32string_view local = std::u32string_view(text).substr(0, at);
    if (!all(local, [&](char32_t c) { return isWord(c) || c == U'-' || c == U'.'; })) return false;
    std::u32string_view domain = std::u32string_view(text).substr(at + 1);
    // Taken off whether or not a "[" opened the domain. A further "]" would stay in the last part
    // and fail its test.
    if (!domain.empty() && domain.back() == U']') domain.remove_suffix(1);
    std::vector<std::u32string_view> parts;
    // Cuts at every dot and keeps empty parts, so "a..co" gives "a", "" and "co" and is refused
    // below for the empty one. An empty domain gives a single empty part, which the size test
    // catches.
    for (size_t start = 0;;) {
        const size_t dot = domain.find(U'.', start);
        parts.push_back(domain.substr(start, dot == std::u32string_view::npos ? dot : dot - start));
        if (dot == std::u32string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2) return false;
    const std::u32string_view last = parts.back();
    // Decides the last part on its own: "co" and "info" pass, a single letter or five letters do
    // not, nor does a mix such as "c0".
    const bool lastLetters = last.size() >= 2 && last.size() <= 4 &&
                             all(last, [](char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); });
    const bool lastDigits = !last.empty() && last.size() <= 3 && all(last, isDigit);
    if (!lastLetters && !lastDigits) return false;
    // Only the count of digits matters, not the value: "999" passes as "1" does.
    const auto number = [&](std::u32string_view part) { return !part.empty() && part.size() <= 3 && all(part, isDigit); };
    if (!parts.front().empty() && parts.front().front() == U'[') {
        // The parts "[1", "2", "3" and "4" pass: the bracket is cut off the first, and the fourth
        // was already tested as the last part. A lone "[" leaves an empty number and fails.
        return parts.size() == 4 && number(parts[0].substr(1)) && number(parts[1]) && number(parts[2]);
    }
    // Stops before the last part, which has been judged above by its stricter rule.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        if (parts[i].empty() || !all(parts[i], [&](char32_t c) { return isWord(c) || c == U'-'; })) return false;
    return true;
}

// Shared by the register and login modes, so both flows receive a trimmed address of valid form. A
// refused one opens the alert and leaves the panel and its text for correction.
void AccountPanelScript::SubmitEmail(const TextAction& action) {
    const std::string email = Trimmed(currentTextInputValue);
    if (!ValidateEmail(email)) {
        AlertPanels::CreateAlertPanel({.title = "ERROR", .description = "INVALID_EMAIL", .makePanelNotExitable = true});
        return;
    }
    if (action) action(email);
}

void AccountPanelScript::SetRegisterPanel(TextAction onRegisterClicked, Action onLoginClicked) {
    if (!CheckAndSetPanelInit()) return;
    Show(playerPromptSection, true);
    Show(loginSection, true);
    SetTitle("REGISTER");
    SetDescription("REGISTER_DESC");
    ShowTextInput();
    SetConfirmButton(kGreenButton, "REGISTER",
                     [this, action = std::move(onRegisterClicked)] { SubmitEmail(action); });
    if (engine::Clickable* banner = loginBannerButton.Get())
        login_ = banner->onClick.Subscribe([action = std::move(onLoginClicked)] {
            PlayTapSound();
            if (action) action();
        });
}

void AccountPanelScript::SetValidatePanel(const std::string& emailToValidate, TextAction onValidateAction,
                                          Action onCancelAction) {
    if (!CheckAndSetPanelInit()) return;
    Show(playerPromptSection, true);
    SetTitle("VALIDATE");
    if (ZVText* text = description.Get()) {
        // The sentence is already localized and holds the address, so it must not be looked up
        // again as an id.
        text->skipLocalization = true;
        text->SetText(ZVTool::Format(LocalizationModel::GetLocalizedString("VALIDATION_DESC"), emailToValidate));
    }
    ShowTextInput();
    SetConfirmButton(kBlueButton, "SUBMIT", [this, action = std::move(onValidateAction)] {
        const std::string code = WithoutWhiteSpace(currentTextInputValue);
        // An empty code is dropped without an alert; any other goes on, since only the server can
        // tell whether it is right.
        if (!code.empty() && action) action(code);
    });
    RedirectSmallClose(std::move(onCancelAction));
}

void AccountPanelScript::SetLoginPanel(TextAction onLoginClicked) {
    if (!CheckAndSetPanelInit()) return;
    Show(playerPromptSection, true);
    SetTitle("LOGIN");
    SetDescription("LOGIN_DESC");
    ShowTextInput();
    SetConfirmButton(kBlueButton, "NEXT", [this, action = std::move(onLoginClicked)] { SubmitEmail(action); });
}

// The actions passed in decide the layout. The player's own info gives only the login action: the
// banner shows and the confirm button is hidden. The preview gives confirm and cancel: NEXT shows,
// the small close button is redirected and the banner stays hidden.
void AccountPanelScript::SetAccountInfoPanel(const std::string& username, int level, int areaIndex, int stageIndex,
                                             Action onConfirmButtonClicked, Action onCancelButtonClicked,
                                             Action onLoginClicked) {
    if (!CheckAndSetPanelInit()) return;
    Show(accountStatsSection, true);
    // Asked while the action is still whole; further down it is moved into the banner's handler.
    Show(loginSection, bool(onLoginClicked));
    SetTitle("ACCOUNT");
    SetDescription("");
    SetupAccountInfoSection(username, level, areaIndex, stageIndex);
    if (onConfirmButtonClicked)
        SetConfirmButton(kBlueButton, "NEXT", std::move(onConfirmButtonClicked));
    else if (engine::Clickable* button = confirmButton.Get())
        button->gameObject().SetActive(false);
    if (onLoginClicked)
        if (engine::Clickable* banner = loginBannerButton.Get())
            login_ = banner->onClick.Subscribe([action = std::move(onLoginClicked)] {
                PlayTapSound();
                action();
            });
    if (onCancelButtonClicked) RedirectSmallClose(std::move(onCancelButtonClicked));
}

void AccountPanelScript::SetAccountImportConfirmPanel(Action onConfirmClicked, Action onCancelAction) {
    if (!CheckAndSetPanelInit()) return;
    Show(playerPromptSection, true);
    SetTitle("IMPORT");
    SetDescription("IMPORT_PROGRESS_DESC_0");
    SetConfirmButton(kRedButton, "CONFIRM", std::move(onConfirmClicked));
    if (engine::RectTransform* body = textBody.Get())
        body->SetSizeDelta({body->SizeDelta().x, textBodyAccountImportConfirmPanelHeight});
    Show(loginWarningGO, true);
    SetText(loginText, "IMPORT_PROGRESS_DESC_2");
    // Closing must go through the flow's action here, since the flow holds the panel.
    RedirectSmallClose(std::move(onCancelAction));
}

void AccountPanelScript::SetupAccountInfoSection(const std::string& username, int level, int areaIndex,
                                                 int stageIndex) {
    SetText(accountStatsTitle, "ACCOUNT_INFO");
    SetText(nameLabel, "NAME");
    // The name and numbers are shown as they are, never read as ids or markup.
    SetText(nameValue, username);
    SetText(levelLabel, "PLAYER_LEVEL");
    SetText(levelValue, std::to_string(level));
    // Zero is a real index, the first area or stage, so the test is for negative values; one
    // negative index is enough to hide the line.
    const bool hasStage = areaIndex >= 0 && stageIndex >= 0;
    Show(maxStageGO, hasStage);
    if (hasStage) {
        SetText(maxStageLabel, "MAX_STAGE");
        // The indexes count from 0 and the player's numbers from 1: area 0, stage 4 is shown as 1
        // and 5.
        SetText(maxStageValue,
                ZVTool::Format(LocalizationModel::GetLocalizedString("WORLD_STAGE"), areaIndex + 1, stageIndex + 1));
    }
}
