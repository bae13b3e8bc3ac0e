#pragma once
// The four-digit passcodes of private guilds, as the settings panel's generator makes them. A
// passcode is a secret of the guild: it is never logged, and shown only to a role that may
// change the settings.

#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace GuildPasscode {

/// The value in decimal, padded on the left with "0" to four characters: 7 gives "0007".
std::string Format(int value);
/// A uniformly drawn passcode from 0000 to 9999.
std::string Draw(std::mt19937& random);

/// What the generator does with a stored value.
enum class InitAction { Keep, Store, Redraw };
/// A text that is an integer from 0 to 9999 is stored as written ("0042" stays "0042"), an
/// integer outside that range asks for a new passcode, anything else keeps what was held.
InitAction ReadInitValue(std::string_view value);

}  // namespace GuildPasscode
