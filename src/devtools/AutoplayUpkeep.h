#pragma once
// What the campaign autoplay collects between two stages, as a player does, by taps on the
// real buttons: the objectives panel's collects (the main page's objectives button, the tab of
// each claimable kind, the collect of its first claimable row, the reward panel's continue,
// the panel's close), and the stars of the heroes whose shards and gold suffice (the hero
// tab's card, the information panel's add-star button, its close). It also says, at the run's
// end, where the player stands (Holdings).
//
// It lives on the autoplay's object; its routines run inside the autoplay's and return false
// when a panel they waited for did not open, answer or close in time.

#include <set>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Clickable;
}  // namespace engine
class HeroData;

class AutoplayUpkeep : public engine::Component {
public:
    /// Time limit of one step, and the pause for a panel's opening, in game seconds.
    static constexpr double kStepTimeout = 60, kSettle = 0.6;
    /// Claims in one visit to the panel, at most: the list reorders after each.
    static constexpr int kMaxClaims = 40;

    /// Claims every claimable objective through the objectives panel. The main page must be
    /// shown; without a shown objectives button nothing is tapped, which succeeds.
    engine::RoutineOf<bool> CollectTheObjectives();
    /// Adds a star to every unlocked hero whose shards and gold suffice, one tap at a time,
    /// through its card on the hero tab and its information panel.
    engine::RoutineOf<bool> StarTheHeroes();

    /// How a tap on a hero's card went: no hero tab, the card off the screen (it waits for a
    /// later visit), or tapped.
    enum class CardTap { NoTab, Hidden, Tapped };
    /// Shows the hero tab (a tap on its button when another tab is shown) and taps the card of
    /// the hero `id` there when it is shown.
    engine::RoutineOf<CardTap> TapHeroCard(std::string id);

    /// Taps the front panel's close (UiProbe::CloseButtonOf) and waits until it has gone;
    /// false when there is none or it stays.
    engine::RoutineOf<bool> CloseFront();

    /// An unlocked hero whose next star the shards and gold afford, not in `tried`, or null.
    /// O(heroes).
    static HeroData* StarrableHero(const std::set<std::string>& tried);
    /// The player's level, experience and currencies and every owned hero's level, stars,
    /// rank, banked experience and shards, on one line. O(heroes).
    static std::string Holdings();

private:
    engine::RoutineOf<bool> Await(std::function<bool()> ready, double seconds);
    engine::RoutineHandle TapButton(engine::Clickable* button);
    /// Taps through the panels a claim opens (its rewards, a level-up) until `back` holds.
    engine::RoutineOf<bool> TapThroughRewards(std::function<bool()> back);
};
