#pragma once
// Text a player wrote (a name, a chat line, a guild's description) shown as it stands: never
// looked up as a localization id, and no part of it taken for markup. The text renderer reads
// "<b>", "<color=...>", "<sprite=N>" and a few more as tags; a word joiner (U+2060, drawn as
// nothing) after every '<' keeps any such run from being a tag, so that it draws as typed.

#include <string>
#include <string_view>

class ZVText;

namespace PlayerText {

inline constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";

/// `text` with a word joiner after every '<'. O(length).
std::string Inert(std::string_view text);
/// What Inert made of a text, given back as the player wrote it. O(length).
std::string Written(std::string_view inert);
/// Shows `text` on `label` as written, for this and every later text of the label.
void Show(ZVText& label, std::string_view text);

}  // namespace PlayerText
