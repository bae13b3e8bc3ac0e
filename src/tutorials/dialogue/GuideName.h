#pragma once
// What the guide does with the name a player types in a tutorial's name entry. Only a player
// who skipped the opening and still goes by no name of their own is asked; the typed name
// (plain text, checked as the entry checks it) then becomes the player's, saved at once. A name
// the player has chosen since, by any other way, is kept: the entry never overwrites it.

#include <string>
#include <string_view>

class ABTestingModel;
class PlayerModel;

namespace GuideName {

/// The localized name a player goes by until they choose one ("DEFAULT_PLAYER_NAME").
std::string DefaultName();
/// No name of the player's own: none at all, or the default one.
bool IsUnchosen(std::string_view name);
/// Whether the guide asks for the name: a player of the group without the opening whose name is unchosen.
bool ShouldAsk(const ABTestingModel* groups, const PlayerModel* player);
/// Gives the player `typed` (trimmed) while their name is still unchosen and `typed` a valid
/// name; true when it was kept, false when the player's name was left as it is.
bool Keep(PlayerModel& player, std::string_view typed);

}  // namespace GuideName
