#pragma once
// A one-line text input field: a tap on its Clickable focuses it, typed text (the window's
// text input events, or Input::InjectText) is appended while it has the focus, Backspace
// removes the last character, Return ends the edit, and a touch that begins anywhere else
// takes the focus away. While focused the text shows a blinking caret at its end.
//
// Every typed character goes through the validator (when set) one at a time, with the text
// so far and its place, and is dropped when the validator answers 0; the character limit
// (when above 0) counts code points. SetText takes a text from code as it is, cut to the limit.
//
// The field shows its text in `textComponent`, and `placeholder` (when set) only while the
// text is empty and the field is not focused. It asks the window for text input while it is
// focused, and gives it back when it loses the focus, is disabled or goes.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Clickable;
class TextRenderer;

class InputField : public Component {
public:
    /// The caret's blink: shown and hidden for this long each, in unscaled seconds.
    static constexpr double kCaretBlinkSeconds = 0.5;
    static constexpr std::string_view kCaret = "|";

    /// Answers the character to insert, or 0 to drop it: (text so far, index of the new
    /// character in code points, the typed character).
    using Validator = std::function<char32_t(const std::string& text, int charIndex, char32_t added)>;

    Handle<Clickable> clickable;          ///< the tap area that focuses the field
    Handle<TextRenderer> textComponent;   ///< shows the text and the caret
    Handle<TextRenderer> placeholder;     ///< shown while empty and unfocused
    int characterLimit = 0;               ///< in code points; 0: no limit
    Validator validator;
    /// What textComponent shows of the text (before the caret); the text itself when unset. A
    /// field for free text sets one that keeps the text renderer's tags from being read as such.
    std::function<std::string(std::string_view text)> displayFilter;

    /// Raised after every change of the text by typing or SetText.
    Event<const std::string&> onValueChanged;
    /// Raised with the text when the focus is lost (Return, a touch elsewhere, Deactivate).
    Event<const std::string&> onEndEdit;

    const std::string& Text() const { return text_; }
    /// Replaces the text (cut to the limit, not validated) and raises onValueChanged when it changed.
    void SetText(std::string_view text);
    bool IsFocused() const { return focused_; }
    /// Takes the focus: typed text comes here from the next frame on.
    void ActivateInputField();
    /// Gives the focus up and raises onEndEdit; nothing when not focused.
    void DeactivateInputField();

    /// Appends what `validator` and the limit let through of `utf8`, one code point at a
    /// time, as typing would; raises onValueChanged once when anything was added. O(length).
    void Type(std::string_view utf8);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    void RemoveLast();

    std::string text_;
    bool focused_ = false;
    double focusedAt_ = 0;
    Subscription click_;
};

/// The code points of `utf8` (an invalid byte stands for itself as one code point). O(length).
std::u32string DecodeUtf8(std::string_view utf8);
/// `codePoint` as UTF-8.
std::string EncodeUtf8(char32_t codePoint);

}  // namespace engine
