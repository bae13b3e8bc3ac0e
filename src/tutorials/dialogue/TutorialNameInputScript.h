#pragma once
// The name entry a tutorial may open over the guide's dialogue: a title, a one-line field and
// an enter button. What the player types is plain text: the field lets letters, digits and
// blanks through, shows the text inert (never read as markup), and the submitted name is
// trimmed and must be NAME_MIN_LENGTH to NAME_MAX_LENGTH UTF-16 units of those characters.
// A refused name keeps the entry open under an error alert. Submitting changes nothing of the
// player: the caller waits for IsFinished, reads EnteredName(), destroys the entry and resumes the
// dialogue.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class InputField;
}  // namespace engine
class ZVText;

namespace Tutorials {

class DialogSystemScript;

class TutorialNameInputScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Tutorial/TutorialNameInput";
    static constexpr int NAME_MIN_LENGTH = 2;
    static constexpr int NAME_MAX_LENGTH = 20;
    /// The entry stands this far below the guide and nearer the camera.
    static constexpr engine::Vec3 panelOffset{0, 3.6f, 1};

    // ---- set by the template ----
    engine::Handle<engine::InputField> nameInputField;
    engine::Handle<engine::Clickable> enterButton;
    engine::Handle<ZVText> titleText;
    engine::Handle<ZVText> enterText;

    bool IsFinished = false;

    /// An entry under `dialogSystem`, at its guide's position minus panelOffset; null when the
    /// template cannot be made.
    static TutorialNameInputScript* CreateTutorialNameInput(DialogSystemScript& dialogSystem);

    void Init(DialogSystemScript& dialogSystem);
    /// The text an empty field submits.
    void SetPlaceHolderText(std::string_view text);
    /// Takes the placeholder when the field is empty, then finishes when the name is valid.
    void Submit();
    /// Trims the field's text; a refused one opens the error alert. True when valid.
    bool ValidateInput();
    /// The field's text, as the player wrote it.
    std::string EnteredName() const;

    /// True for a trimmed name of the allowed length made of the allowed characters.
    static bool IsValidName(std::string_view trimmed);

    static void RegisterTemplates();

protected:
    void Awake() override;

private:
    engine::Handle<DialogSystemScript> dialogueSystem_;
    std::string placeholderTextString_;
    engine::Subscription enterClick_, endEdit_;
};

}  // namespace Tutorials
