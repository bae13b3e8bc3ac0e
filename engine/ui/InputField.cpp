/*
 * Edits a line of UTF-8 text and mirrors it, with a caret, into a text renderer. Focus gates the
 * per-frame work: Update first looks for a touch elsewhere, then applies typed text, Backspace and
 * Return in that order. Limits and validator positions are counted in code points by decoding,
 * while text_ itself stays encoded. Each edit calls Refresh before raising its event, so handlers
 * find the display up to date.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// The byte length of the UTF-8 sequence a lead byte starts; 1 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    // C0 and C1 could only begin overlong encodings, so two-byte sequences start at C2.
    if (lead >= 0xC2) return 2;
    return 1;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = SequenceLength(lead);
        // A sequence cut off by the end of the input is not whole; its bytes are then taken one by
        // one.
        bool whole = length > 1 && i + length <= utf8.size();
        for (size_t k = 1; whole && k < length; ++k) whole = IsContinuation(static_cast<unsigned char>(utf8[i + k]));
        if (!whole) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead. For C3 A9 the length is 2, the mask 1F,
        // and 3 << 6 | 29 gives E9.
        char32_t point = lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(point);
        i += length;
    }
    return out;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

void InputField::Awake() {
    if (Clickable* area = clickable.Get())
        click_ = area->onClick.Subscribe([this] { ActivateInputField(); });
    Refresh();
}

void InputField::SetText(std::string_view text) {
    std::u32string points = DecodeUtf8(text);
    if (characterLimit > 0 && int(points.size()) > characterLimit) points.resize(size_t(characterLimit));
    std::string kept;
    // Encoding again normalises stray bytes: a lone FF becomes the code point FF and is stored as
    // C3 BF.
    for (char32_t c : points) kept += EncodeUtf8(c);
    if (kept == text_) {
        Refresh();
        return;
    }
    text_ = std::move(kept);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    // A tap on a focused field neither restarts the blink nor requests text input again.
    if (focused_) return;
    focused_ = true;
    focusedAt_ = Time::Current().UnscaledTime();
    if (Input::HasCurrent()) Input::Current().StartTextInput();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that deactivates the field again returns at once.
    focused_ = false;
    if (Input::HasCurrent()) Input::Current().StopTextInput();
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::Type(std::string_view utf8) {
    int count = int(DecodeUtf8(text_).size());
    bool added = false;
    for (char32_t typed : DecodeUtf8(utf8)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        // Control characters are keys, never text.
        if (typed < 0x20 || typed == 0x7F) continue;
        // The validator may substitute another character, and it sees text_ with the earlier
        // characters of this same call already appended.
        const char32_t kept = validator ? validator(text_, count, typed) : typed;
        if (kept == 0) continue;
        text_ += EncodeUtf8(kept);
        ++count;
        added = true;
    }
    Refresh();
    if (added) onValueChanged.Invoke(text_);
}

void InputField::RemoveLast() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead, so a whole code point goes: for C3 A9 the
    // index moves from 1 to 0.
    size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
    text_.erase(end);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Update() {
    if (!focused_) {
        return;
    }
    if (!Input::HasCurrent()) return;
    const Input& input = Input::Current();
    // A touch that begins on anything but this field takes the focus away.
    for (const Touch& touch : input.Touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        // With no UISystem nothing is picked, so any new touch ends the edit.
        const Clickable* picked = UISystem::HasCurrent() ? UISystem::Current().Pick(touch.position) : nullptr;
        if (!picked || picked != clickable.Get()) {
            DeactivateInputField();
            return;
        }
    }
    // Text is applied before Return is looked at, so characters arriving in the same frame are
    // part of what onEndEdit reports.
    if (!input.TextEntered().empty()) Type(input.TextEntered());
    if (input.GetKeyDown(Key::Backspace)) RemoveLast();
    if (input.GetKeyDown(Key::Return)) {
        DeactivateInputField();
        return;
    }
    Refresh();  // the caret blinks
}

void InputField::OnDisable() {
    if (focused_) {
        focused_ = false;
        if (Input::HasCurrent()) Input::Current().StopTextInput();
        onEndEdit.Invoke(text_);
    }
}

void InputField::Refresh() {
    if (TextRenderer* shown = textComponent.Get()) {
        std::string display = displayFilter ? displayFilter(text_) : text_;
        if (focused_) {
            const double since = Time::Current().UnscaledTime() - focusedAt_;
            // One cycle is two blink periods, starting visible: 1.3 s after focusing leaves 0.3,
            // shown; 0.7 s is hidden.
            const bool caretOn = std::fmod(since, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
            if (caretOn) display += kCaret;
        }
        if (shown->text != display) shown->text = std::move(display);
    }
    if (TextRenderer* hint = placeholder.Get())
        hint->gameObject().SetActive(text_.empty() && !focused_);
}

}  // namespace engine
