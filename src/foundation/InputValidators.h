#pragma once
// ZVTool's per-character filters for input fields (engine::InputField::Validator): each takes
// the text so far, the new character's place and the typed character, and answers the
// character to keep or 0 to drop it. The player's name takes letters, digits and blanks; the
// guild texts take punctuation too, except the characters that open or escape rich-text tags.
//
// Letters are the ASCII ones and those of the Latin, Greek, Cyrillic, Hangul, kana and common
// CJK blocks the game's fonts draw; symbols, emoji and control characters are none.

#include <string>

namespace ZVTool {

/// True for the letters described above.
bool IsLetter(char32_t c);
/// Space, tab and the other blank characters of Unicode's white space set.
bool IsWhiteSpace(char32_t c);
/// ASCII punctuation and the general punctuation block (dashes, quotes, ellipsis) and the
/// inverted question and exclamation marks.
bool IsPunctuation(char32_t c);

/// A letter, digit or white space; 0 for anything else.
char32_t InputField_Validate_LettersAndDigits(const std::string& text, int charIndex, char32_t addedChar);
/// A letter, digit, white space or punctuation other than '&', '<' and '>'; 0 for anything else.
char32_t InputField_Validate_LettersDigitsAndPunctuation(const std::string& text, int charIndex, char32_t addedChar);

}  // namespace ZVTool
