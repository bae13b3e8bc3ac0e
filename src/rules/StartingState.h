#pragma once
// The state a new account starts with, the same in both hosts: the offline game's first start
// and the developer server's account creation.

#include "src/rules/PlayerState.h"
#include "src/rules/RuleDesign.h"

/// The record of `hero` as it is first owned: level 1 at its unlock star, rank 0, `runeSlots`
/// empty rune slots and every skill at level 1; its record id is its hero id.
engine::Dictionary NewHeroRecord(const RuleDesign::StartingHero& hero, int runeSlots);
/// Level 1 with no currencies and the first level's energy, the design's starting heroes as
/// NewHeroRecord makes them, and the campaign's first stage open.
PlayerState StartingState(const RuleDesign& design);
