/*
 * Builds the name entry in code and decides when a typed name is accepted. CreateTutorialNameInput
 * makes the registered template, hangs it under the dialogue box and activates it, while Awake
 * wires the enter button and the Return key to the same Submit. Submit fills an empty field from
 * the placeholder, and ValidateInput trims the text, tests it with IsValidName and raises the
 * alert on a refusal. The result is polled rather than announced: IsFinished turns true once and
 * EnteredName then gives the accepted text.
 */
#include "src/tutorials/dialogue/TutorialNameInputScript.h"

#include "engine/input/Input.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "src/foundation/InputValidators.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVText.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/PanelFields.h"
#include "src/ui/PanelParts.h"
#include "src/ui/account/AccountPanelScript.h"

namespace Tutorials {

namespace {

constexpr engine::Vec2 kPanelSize{7.4f, 3.6f};

// Awake reads the handles filled in here, so they have to be set before it runs; the root stays
// inactive until CreateTutorialNameInput has placed it.
engine::GameObject* BuildNameInput(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("TutorialNameInput");
    root->SetActive(false);
    auto* entry = root->AddComponent<TutorialNameInputScript>();
    engine::RectTransform& frame = panelparts::Element("Frame", *root, kPanelSize);
    panelparts::Sprite(frame, "popupBackground");
    ZVText* title = panelparts::Label(panelparts::Element("Title", *root, {kPanelSize.x - 0.6f, 0.8f}, 0, 1.15f), 3, 4.5f);
    title->SetColour({0.36f, 0.2f, 0.1f, 1});
    entry->titleText = engine::Handle<ZVText>(title);
    const panelparts::InputBox field = panelparts::MakeInput("NameInputField", *root, {kPanelSize.x - 1.2f, 0.9f}, 0, 0.05f,
                                                             "", {{0.15f, 0.1f, 0.05f, 1}, {0.5f, 0.45f, 0.4f, 1}, 4});
    entry->nameInputField = engine::Handle<engine::InputField>(field.field);
    const panelparts::Button enter = panelparts::MakeButton("EnterButton", *root, {2.6f, 0.9f}, 0, -1.1f, "buttonGreen");
    entry->enterButton = engine::Handle<engine::Clickable>(enter.clickable);
    entry->enterText = engine::Handle<ZVText>(enter.caption);
    return root;
}

// UTF-16 units: a code point past the basic plane takes two.
size_t Utf16Length(const std::u32string& text) {
    // Counted this way, U+FFFF adds one unit and U+10000 adds two, so a name can reach the limit
    // with fewer characters than units.
    size_t units = 0;
    for (char32_t c : text) units += c > 0xFFFF ? 2 : 1;
    return units;
}

}  // namespace

void TutorialNameInputScript::RegisterTemplates() { engine::Templates::Register(kTemplate, BuildNameInput); }

TutorialNameInputScript* TutorialNameInputScript::CreateTutorialNameInput(DialogSystemScript& dialogSystem) {
    engine::GameObject* root = engine::Templates::Instantiate(kTemplate);
    if (!root) return nullptr;
    root->transform().SetParent(&dialogSystem.transform(), false);
    const engine::GameObject* guide = dialogSystem.tutorialGrandpa.Get();
    const engine::Vec3 anchor = guide ? guide->transform().Position() : dialogSystem.transform().Position();
    // The offset is subtracted: an anchor at (1, 2, -30) puts the entry at (1, -1.6, -31). Without
    // a guide object the box's own position is the anchor.
    root->transform().SetPosition(anchor - panelOffset);
    root->SetLayerRecursively(ZVConst::LAYER_HUD);
    root->SetActive(true);
    auto* entry = root->GetComponent<TutorialNameInputScript>();
    if (entry) entry->Init(dialogSystem);
    return entry;
}

void TutorialNameInputScript::Awake() {
    IsFinished = false;
    if (titleText) titleText->SetText(std::string("TUTORIAL_NAME_PANEL_TITLE"));
    if (enterText) enterText->SetText(std::string("ENTER"));
    if (engine::InputField* field = nameInputField.Get()) {
        // IsValidName asks the same function again at submit, so typing and submitting agree on
        // the allowed characters.
        field->validator = &ZVTool::InputField_Validate_LettersAndDigits;
        field->displayFilter = &PlayerText::Inert;
        // Return submits; the focus lost to a tap elsewhere (the enter button's own) does not.
        endEdit_ = field->onEndEdit.Subscribe([this](const std::string&) {
            if (engine::Input::HasCurrent() && engine::Input::Current().GetKeyDown(engine::Key::Return)) Submit();
        });
    }
    // Both handlers capture this, so their subscriptions are kept as members of the entry.
    if (enterButton) enterClick_ = enterButton->onClick.Subscribe([this] { Submit(); });
}

void TutorialNameInputScript::Init(DialogSystemScript& dialogSystem) {
    // Kept as a handle because the box may be destroyed while the entry is open; ValidateInput
    // looks it up again before using it.
    dialogueSystem_ = engine::Handle<DialogSystemScript>(&dialogSystem);
}

void TutorialNameInputScript::SetPlaceHolderText(std::string_view text) {
    // Two forms are kept: the text as given, which Submit puts into the field, and the inert one,
    // which is only displayed.
    placeholderTextString_ = std::string(text);
    if (engine::InputField* field = nameInputField.Get())
        if (engine::TextRenderer* hint = field->placeholder.Get()) hint->text = PlayerText::Inert(text);
}

void TutorialNameInputScript::Submit() {
    // The button and the Return key both lead here; once a name is accepted, a further submit
    // neither checks again nor opens an alert.
    if (IsFinished) return;
    engine::InputField* field = nameInputField.Get();
    if (!field) return;
    // Only a field with no text at all takes the placeholder. One holding just blanks is trimmed
    // to nothing and refused, and as it is then empty, the next submit takes the placeholder.
    if (field->Text().empty() && !placeholderTextString_.empty()) field->SetText(placeholderTextString_);
    if (ValidateInput()) IsFinished = true;
}

bool TutorialNameInputScript::IsValidName(std::string_view trimmed) {
    // The UTF-8 bytes are decoded first, since neither the length nor the character rule is about
    // bytes. Two letters pass and one is refused; twenty pass and twenty-one are refused.
    const std::u32string points = engine::DecodeUtf8(trimmed);
    const size_t length = Utf16Length(points);
    if (length < size_t(NAME_MIN_LENGTH) || length > size_t(NAME_MAX_LENGTH)) return false;
    for (char32_t c : points)
        if (!ZVTool::InputField_Validate_LettersAndDigits({}, 0, c)) return false;
    return true;
}

bool TutorialNameInputScript::ValidateInput() {
    engine::InputField* field = nameInputField.Get();
    if (!field) return false;
    // The trimmed text is written back, so what is checked here is also what EnteredName returns.
    field->SetText(AccountPanelScript::Trimmed(field->Text()));
    if (IsValidName(field->Text())) return true;
    if (AlertPanelScript* alert = AlertPanels::CreateAlertPanel(
            {.title = "ERROR", .description = "PLAYER_NAME_INVALID", .makePanelNotExitable = true})) {
        if (const DialogSystemScript* box = dialogueSystem_.Get()) {
            engine::Vec3 at = alert->transform().Position();
            // Only the depth changes: with the box at -30 the alert goes to -32, in front of an
            // entry at -31. If the box is gone, the alert stays where it was made.
            at.z = box->transform().Position().z - 2;
            alert->transform().SetPosition(at);
        }
    }
    return false;
}

std::string TutorialNameInputScript::EnteredName() const {
    const engine::InputField* field = nameInputField.Get();
    return field ? field->Text() : std::string();
}

}  // namespace Tutorials
