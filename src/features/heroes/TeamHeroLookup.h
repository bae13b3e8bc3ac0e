#pragma once
// The hero that a figure of the team selection names. The hero list and the slots keep a hero
// by id and uuid and read its record when they draw: a gauntlet tavern's recruit may share
// its id with one of the player's own heroes, so the uuid tells the two apart.

#include <string_view>

class HeroData;

/// The hero model's record of `id` when its uuid is `uuid` (or `uuid` is empty); else the
/// tavern's recruit of `uuid`; else the hero model's record of `id`. Null for an empty id.
HeroData* FindTeamHero(std::string_view id, std::string_view uuid);
