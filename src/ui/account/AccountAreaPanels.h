#pragma once
// The small panels of the account and options area besides the account panel itself:
//   EditPlayerNamePanelScript  the player's new name, from the profile: letters, digits and
//                              blanks only, 2 to 20 characters once trimmed; kept locally.
//   RateGamePanelScript        the request for a store rating, with a never-ask-again box.
//   SocialMediaButton          a button of the social media panel that opens its page
//                              through the checked link opener.
//   SupportPanel               the way to player support, for registered accounts only;
//                              others are sent to register first.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class InputField;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine
class ZVText;

class EditPlayerNamePanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/EditPlayerNamePanel";
    static constexpr const char* ERROR_PANEL_TITLE = "ERROR";
    static constexpr const char* PLAYER_NAME_INVALID_KEY = "PLAYER_NAME_INVALID";
    static constexpr int NAME_MIN_LENGTH = 2;
    static constexpr int NAME_MAX_LENGTH = 20;

    engine::Handle<engine::InputField> playerNameInput;

    /// Shows the old name as the placeholder and installs the letters-and-digits filter.
    void Init(const std::string& oldName);
    /// After the base handling, Submit.
    void YesButtonHandler() override;
    /// A valid name closes the panel and becomes the player's; any other opens the error alert.
    void Submit();
    /// Trims the input's text in place; true when it then holds 2 to 20 characters.
    bool ValidateInput();
};

class RateGamePanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/RateGamePanel";

    engine::Handle<ZVText> titleText, descriptionText, rateButtonText, maybeLaterButtonText, dontAskMeButtonText;
    engine::Handle<engine::Clickable> rateGameButton, maybeLaterButton, dontAskMeButton;
    engine::Handle<engine::SpriteRenderer> checkMark;
    /// The never-again box; its starting state is the template's.
    bool hidePanelLater = false;

    void Init(const std::string& trigger);
    void RateButtonHandler();
    void MaybeLaterButtonHandler();
    void DontAskMeButtonHandler();
    const std::string& TriggerPoint() const { return triggerPoint; }
    /// What the panel reports when it goes: "Accepted" after rating, else "Closed_Forever" with
    /// the box ticked, else "Closed".
    static std::string_view Outcome(bool rateButtonPressed, bool hidePanelLater);

protected:
    void OnDestroy() override;

private:
    std::string triggerPoint;
    bool rateButtonPressed = false;
    engine::Subscription rate_, later_, never_;
};

class SocialMediaButton : public engine::Component {
public:
    /// Set by the template.
    std::string url;
    std::string socialMediaPlatform;
    engine::Handle<engine::Clickable> button;

    /// The tap sound, then the page through the checked opener.
    void LaunchSocialMediaPage();

protected:
    void Awake() override;

private:
    engine::Subscription click_;
};

class SupportPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/SupportPanel";

    /// An account that is not registered gets the must-register alert instead of the panel.
    void Init();
    void UpdateLanguage(Language language) override;
};

/// The templates of the account panel, these panels and the social media panel.
void RegisterAccountTemplates();

/// Lets the automatic rating prompt (AdsModel) open the rating panel.
void RegisterRateGamePrompt();
