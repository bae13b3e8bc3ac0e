/*
 * Feeds text and keys into the engine's input and watches how an input field takes them up. SetUp
 * builds the field with its text, its placeholder and a second tap target, and records the change
 * and end-of-edit events in two lists that the tests compare. The field must be focused, by a tap
 * or from code, before typed text reaches it, and losing the focus ends the edit. The last test
 * checks the UTF-8 conversion on its own, without a scene.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Clickable.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class InputFieldTest : public uitest::UiScene {
protected:
    engine::InputField* field = nullptr;
    engine::TextRenderer* shown = nullptr;
    engine::TextRenderer* hint = nullptr;
    engine::Clickable* elsewhere = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    // Declared after the two lists and so destroyed before them, since the callbacks write into
    // those lists.
    engine::Subscription changed, ended;

    void SetUp() override {
        UiScene::SetUp();
        engine::RectTransform& box = Box("Field", {200, 40});
        box.SetAnchoredPosition({0, 100});
        auto* area = box.gameObject().AddComponent<engine::Clickable>();
        engine::GameObject* textObject = engine::GameObject::Create("Text", &box.transform());
        shown = textObject->AddComponent<engine::TextRenderer>();
        engine::GameObject* hintObject = engine::GameObject::Create("Placeholder", &box.transform());
        hint = hintObject->AddComponent<engine::TextRenderer>("type here");
        engine::RectTransform& other = Box("Other", {100, 40});
        // Well clear of the field, whose box spans y from 80 to 120, so a tap here counts as a
        // touch elsewhere.
        other.SetAnchoredPosition({0, -200});
        elsewhere = other.gameObject().AddComponent<engine::Clickable>();

        // Switched off while it is put together, so that the InputField first becomes active with
        // its three handles already set.
        box.gameObject().SetActive(false);
        field = box.gameObject().AddComponent<engine::InputField>();
        field->clickable = engine::Handle<engine::Clickable>(area);
        field->textComponent = engine::Handle<engine::TextRenderer>(shown);
        field->placeholder = engine::Handle<engine::TextRenderer>(hint);
        box.gameObject().SetActive(true);
        changed = field->onValueChanged.Subscribe([this](const std::string& text) { changes.push_back(text); });
        ended = field->onEndEdit.Subscribe([this](const std::string& text) { ends.push_back(text); });
        Frame();
    }

    // The string goes in as one piece and is handled in one frame, so it raises one change event
    // and not one per character.
    void Type(const std::string& utf8) {
        engine.input().InjectText(utf8);
        Frame();
    }
    // Down and up get a frame each, so the field sees a full key stroke and the next Press of the
    // same key counts as a new one.
    void Press(engine::Key key) {
        engine.input().InjectKey(key, true);
        Frame();
        engine.input().InjectKey(key, false);
        Frame();
    }
    void TapField() { Tap({0, 100}, {0, 100}); }
};

TEST_F(InputFieldTest, TextArrivesOnlyAfterATapFocusesTheField) {
    // Text without focus is dropped, not kept for later: the "abc" further down has no "lost" in
    // front of it.
    Type("lost");
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(engine.input().IsTextInputActive());

    TapField();
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(engine.input().IsTextInputActive());
    EXPECT_FALSE(hint->gameObject().ActiveSelf()) << "the placeholder hides while the field is focused";
    Type("ab");
    Type("c");
    EXPECT_EQ(field->Text(), "abc");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc"}));
}

TEST_F(InputFieldTest, ATouchElsewhereOrReturnEndsTheEdit) {
    TapField();
    Type("x");
    Tap({0, -200}, {0, -200});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(engine.input().IsTextInputActive());
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
    // This "y" comes after the edit has ended and must leave no trace. The second edit then goes
    // on at the end of the kept "x", and the end event carries the whole text.
    Type("y");
    EXPECT_EQ(field->Text(), "x");

    TapField();
    Type("y");
    Press(engine::Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"x", "xy"}));
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharacters) {
    TapField();
    // The characters take one, two and three bytes in UTF-8, so deleting byte by byte would leave
    // broken text behind.
    Type("aé€");
    Press(engine::Key::Backspace);
    EXPECT_EQ(field->Text(), "aé");
    Press(engine::Key::Backspace);
    Press(engine::Key::Backspace);
    Press(engine::Key::Backspace);  // nothing left: no change, no crash
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(changes.back(), "");
    // One change for the typing and three for the deletions; the fourth key press finds an empty
    // text and raises none.
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(InputFieldTest, TheLimitCountsCharactersAndTheValidatorDropsWhatItRefuses) {
    field->characterLimit = 4;
    // Returning 0 refuses the character; another value is what goes into the text.
    field->validator = [](const std::string&, int, char32_t c) -> char32_t { return c == '<' || c == '>' ? 0 : c; };
    TapField();
    // The three brackets are refused and use up none of the limit: é, b, c and d make four, and e
    // is one too many. Since é takes two bytes, a limit in bytes would have stopped after c.
    Type("<é<b>cde");
    EXPECT_EQ(field->Text(), "ébcd");

    field->SetText("toolongtext");
    EXPECT_EQ(field->Text(), "tool") << "a text from code is cut to the limit too";
}

TEST_F(InputFieldTest, TheValidatorSeesThePlaceOfEachCharacter) {
    std::vector<int> places;
    field->validator = [&places](const std::string& text, int index, char32_t c) -> char32_t {
        places.push_back(index);
        // `text` already holds the characters accepted so far, so the index equals its length in
        // characters. Counted in bytes, the third place would be 3, as ñ takes two.
        EXPECT_EQ(int(engine::DecodeUtf8(text).size()), index);
        return c;
    };
    field->ActivateInputField();
    field->Type("añc");
    EXPECT_EQ(places, (std::vector<int>{0, 1, 2}));
}

TEST_F(InputFieldTest, TheCaretBlinksAtTheEndWhileFocused) {
    field->SetText("ab");
    EXPECT_EQ(shown->text, "ab");
    EXPECT_FALSE(hint->gameObject().ActiveSelf()) << "a text hides the placeholder";
    TapField();
    bool sawCaret = false, sawPlain = false;
    // The caret is part of the shown text, not of the field's own. The loop has to see both phases
    // of the blink, and anything else shown is a failure.
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        if (shown->text == "ab|") sawCaret = true;
        else if (shown->text == "ab") sawPlain = true;
        else ADD_FAILURE() << "shown: " << shown->text;
    }
    EXPECT_TRUE(sawCaret);
    EXPECT_TRUE(sawPlain);
    // No frame runs before the check, so the caret must be gone at once.
    field->DeactivateInputField();
    EXPECT_EQ(shown->text, "ab");
}

TEST_F(InputFieldTest, DisablingAFocusedFieldGivesTheTextInputBack) {
    TapField();
    ASSERT_TRUE(engine.input().IsTextInputActive());
    // Switching the object off ends the edit within this call, with one end event even though
    // nothing was typed.
    field->gameObject().SetActive(false);
    EXPECT_FALSE(engine.input().IsTextInputActive());
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 1u);
}

TEST(Utf8, DecodesAndEncodesEveryLengthAndKeepsStrayBytes) {
    // One character each of one, two, three and four bytes; encoding the code points again must
    // give back the same ten bytes.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82";
    const std::u32string points = engine::DecodeUtf8(text);
    EXPECT_EQ(points, (std::u32string{U'a', U'\u00E9', U'\u20AC', U'\U0001F642'}));
    std::string back;
    for (char32_t c : points) back += engine::EncodeUtf8(c);
    EXPECT_EQ(back, text);
    EXPECT_EQ(engine::DecodeUtf8("\xC3"), std::u32string{0xC3}) << "a cut sequence is one stray byte";
    // The escape stops before the x, which is no hex digit. A stray continuation byte becomes a
    // code point of the same value, and decoding goes on with the very next byte.
    EXPECT_EQ(engine::DecodeUtf8("\x80x"), (std::u32string{0x80, U'x'}));
}

}  // namespace
