#pragma once
// A team: a named row of exactly ServerVarsModel::MaxHerosPerTeam hero slots that the player
// fills before a battle. An empty slot holds null.
//
// Slots share the hero records (HeroModel's, or a practice hero the battle starter made):
// a team never copies a hero, so a change to a record shows in every team that holds it.
// Every change raises OnTeamUpdated with the team.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

class HeroData;

class Team {
public:
    using HeroPtr = std::shared_ptr<HeroData>;

    /// A team with that id (empty by default) and the given heroes fitted to the slots
    /// (SetHeroes); no heroes give MaxHerosPerTeam empty slots.
    explicit Team(std::string teamID = {}, std::vector<HeroPtr> heroes = {});
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;

    /// Raised after every change, with the team.
    engine::Event<Team&> OnTeamUpdated;

    const std::string& TeamID() const { return teamID_; }
    /// The slots in order; exactly MaxHerosPerTeam of them (as it was at the last SetHeroes).
    const std::vector<HeroPtr>& Heroes() const { return heroes_; }

    /// Sets the id; raises the event.
    void SetTeamID(std::string teamID);
    /// Adopts `heroes` as the slots and fits them to MaxHerosPerTeam: the surplus at the end
    /// is cut; fewer heroes are centred, floor((slots - count) / 2) empty slots in front and
    /// the rest behind. Raises the event.
    void SetHeroes(std::vector<HeroPtr> heroes);
    /// The slot's hero, null for an empty slot; "Index {0} out of bounds" and null outside.
    HeroPtr GetHero(int index) const;
    /// True for a valid index; the slot changes, and the event is raised, only when `hero`
    /// is another record than the one there. "Index {0} out of bounds" and false outside.
    bool SetHero(int index, HeroPtr hero);
    bool RemoveHero(int index) { return SetHero(index, nullptr); }
    /// Empties every slot; raises the event once.
    void ClearTeam();
    /// Swaps two slots and raises the event; false, with "Index1 {0} out of bounds" (tested
    /// first) or "Index2 {0} out of bounds", for an invalid index.
    bool SwapHeroes(int index1, int index2);
    void BroadcastTeamUpdated() { OnTeamUpdated.Invoke(*this); }

    /// The filled slots' ball damage x ball count, summed.
    float GetTeamDamage() const;
    /// The filled slots' maximum HP, summed.
    float GetTeamHP() const;
    /// A filled slot holds a hero with that id.
    bool ContainsHero(std::string_view heroID) const;
    /// "Team <id>: [<hero id or null>, ...]".
    std::string ToString() const;

private:
    bool IsValidIndex(int index) const { return index >= 0 && size_t(index) < heroes_.size(); }

    std::string teamID_;
    std::vector<HeroPtr> heroes_;
};
