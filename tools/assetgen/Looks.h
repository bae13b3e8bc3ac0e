#pragma once
// What each character looks like: the table of enemy kinds (one row per base type, with
// colour variants per skin) and the rules that dress a hero from its class, its race tags and
// its rarity.

#include <string>
#include <vector>

#include "tools/assetgen/Character.h"

namespace art {

/// The look of an enemy of base type `baseType` in skin `skin`. Skins of one base type share
/// the body (the animation file is shared); only colours and emblem change. A base type the
/// table lacks is dressed from its tags.
Look EnemyLook(const std::string& baseType, const std::string& skin, const std::vector<std::string>& tags);

/// The look of a hero: `classType` chooses headgear and weapon, the race among `tags` its
/// build, `rarity` (1 common .. 5 legendary) its colours; `index` varies the skin tone.
Look HeroLook(const std::string& classType, const std::vector<std::string>& tags, int rarity, int index);

/// The colour of a rarity, 1 common .. 5 legendary.
Rgb RarityColour(int rarity);

}  // namespace art
