#pragma once
// Which tip suits a hero, the tips of a team in the order they are offered, and what a tip's
// go button does: close the panels, switch to the hero tab and open the hero's information
// panel pointing at the section to use.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/ui/TipInfo.h"

class TipUtilities {
public:
    /// The first that holds, gold costs ignored: star-up, rank-up, a rune to equip or craft, a
    /// skill to upgrade, a level to train; below the star cap, shards to find; else none.
    static std::optional<TipInfo> GetHighestPriorityTipForHero(const HeroData* heroData);
    /// One tip per known, real hero that has one, by kind, then power (weakest first), then id.
    /// O(n log n).
    static std::vector<TipInfo> GetTipsForHeroes(const std::vector<std::string>& heroUuids);
    static std::vector<TipInfo> GetTipsForHeroes(const std::vector<std::shared_ptr<HeroData>>& heroes);
    /// Closes every active panel, switches to the hero tab and opens the hero's panel with the
    /// tip; logged when the hero has no card in the grid.
    static void GoButtonHandler(const TipInfo& tipInfo);
};
