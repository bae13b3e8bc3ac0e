#pragma once
// The account panel: one panel with five modes, set once by the account flows
// (AccountFlows.h) right after it is created: register (an e-mail), validate (the code the
// server mailed), login (another account's e-mail), account info (a summary with the way to
// log in elsewhere, also the preview of an account about to be imported) and the import's
// last warning. Each mode shows its sections, sets the title, the description and the main
// button's colour and text, and binds the buttons to the flow's actions.
//
// A mode is claimed once: a second mode on the same panel is refused with an error log, so
// no button ever carries the listeners of two modes. The e-mail modes check the typed
// address before they hand it on; a rejected one opens the "INVALID_EMAIL" alert.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class InputField;
class RectTransform;
class SpriteRenderer;
}  // namespace engine
class ZVText;

class AccountPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/AccountPanel";
    static constexpr float textBodyAccountImportConfirmPanelHeight = 1.8f;
    static constexpr const char* kModeAlreadySet =
        "Panel mode already set. Account panels can only be set once to avoid dupe listeners on buttons.";
    /// The main button's backgrounds.
    static constexpr const char* kGreenButton = "buttonGreen";
    static constexpr const char* kBlueButton = "buttonBlue";
    static constexpr const char* kRedButton = "buttonRed";

    // ---- set by the template ----
    engine::Handle<engine::InputField> textInput;
    engine::Handle<engine::GameObject> textInputContainer;
    engine::Handle<engine::Clickable> confirmButton;
    engine::Handle<ZVText> confirmButtonText;
    engine::Handle<engine::SpriteRenderer> confirmButtonSprite;
    engine::Handle<engine::Clickable> loginBannerButton;
    engine::Handle<ZVText> loginDescText, loginButtonText;
    engine::Handle<ZVText> accountStatsTitle, nameLabel, nameValue, levelLabel, levelValue;
    engine::Handle<engine::GameObject> maxStageGO;
    engine::Handle<ZVText> maxStageLabel, maxStageValue;
    engine::Handle<engine::GameObject> loginWarningGO;
    engine::Handle<ZVText> loginText;
    engine::Handle<engine::GameObject> accountStatsSection, playerPromptSection, loginSection;
    engine::Handle<engine::RectTransform> textBody;

    /// The last text typed.
    const std::string& CurrentTextInputValue() const { return currentTextInputValue; }
    bool PanelInit() const { return panelInit; }

    using TextAction = std::function<void(const std::string&)>;
    using Action = std::function<void()>;
    void SetRegisterPanel(TextAction onRegisterClicked, Action onLoginClicked);
    void SetValidatePanel(const std::string& emailToValidate, TextAction onValidateAction, Action onCancelAction);
    void SetLoginPanel(TextAction onLoginClicked);
    /// `onConfirmButtonClicked`, `onCancelButtonClicked` and `onLoginClicked` may be empty;
    /// the stage row shows only when both indexes are 0 or more.
    void SetAccountInfoPanel(const std::string& username, int level, int areaIndex, int stageIndex,
                             Action onConfirmButtonClicked, Action onCancelButtonClicked, Action onLoginClicked);
    void SetAccountImportConfirmPanel(Action onConfirmClicked, Action onCancelAction);

    /// Whether `input` is an e-mail address the server takes.
    static bool ValidateEmail(std::string_view input);
    /// `text` without white space at its ends / without any white space.
    static std::string Trimmed(std::string_view text);
    static std::string WithoutWhiteSpace(std::string_view text);

protected:
    void Awake() override;

private:
    bool CheckAndSetPanelInit();
    void ShowTextInput();
    void SetConfirmButton(const char* sprite, std::string_view text, Action onClick);
    /// Trims the input and hands a valid e-mail to `action`; opens the alert for any other.
    void SubmitEmail(const TextAction& action);
    void SetupAccountInfoSection(const std::string& username, int level, int areaIndex, int stageIndex);
    /// The small close button runs `action` instead of closing the panel.
    void RedirectSmallClose(Action action);
    void OnTextInput(const std::string& text);

    std::string currentTextInputValue;
    bool panelInit = false;
    engine::Subscription typed_, confirm_, login_, close_;
};
