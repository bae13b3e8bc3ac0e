/*
 * Keeps a team's row of hero slots and announces its changes. SetHeroes alone decides the row's
 * length; SetHero, SwapHeroes and ClearTeam work in place, so a valid index stays valid until the
 * next SetHeroes. The event is raised after the change is complete, so listeners read the final
 * row.
 */
#include "src/model/Team.h"

#include <algorithm>

#include "src/model/ServerVarsModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroData.h"

Team::Team(std::string teamID, std::vector<HeroPtr> heroes) : teamID_(std::move(teamID)) {
    // The event raised inside reaches no listener, as none can subscribe before construction.
    SetHeroes(std::move(heroes));
}

void Team::SetTeamID(std::string teamID) {
    teamID_ = std::move(teamID);
    BroadcastTeamUpdated();
}

void Team::SetHeroes(std::vector<HeroPtr> heroes) {
    // Clamped because a negative limit would become a huge size_t.
    size_t slots = size_t(std::max(ServerVarsModel::MaxHerosPerTeam, 0));
    if (heroes.size() > slots) heroes.resize(slots);
    // The heroes stand in the middle; an odd empty slot goes to the right.
    size_t empty = slots - heroes.size();
    // With 5 slots and 2 heroes, 3 are empty: 3 / 2 = 1 goes in front, and the resize adds 2
    // behind.
    heroes.insert(heroes.begin(), empty / 2, nullptr);
    heroes.resize(slots);
    heroes_ = std::move(heroes);
    BroadcastTeamUpdated();
}

Team::HeroPtr Team::GetHero(int index) const {
    if (!IsValidIndex(index)) {
        ZVDebug::LogError(ZVTool::Format("Index {0} out of bounds", index));
        return nullptr;
    }
    return heroes_[size_t(index)];
}

bool Team::SetHero(int index, HeroPtr hero) {
    if (!IsValidIndex(index)) {
        ZVDebug::LogError(ZVTool::Format("Index {0} out of bounds", index));
        return false;
    }
    HeroPtr& slot = heroes_[size_t(index)];
    // Compares pointers, not hero contents.
    if (slot == hero) return true;
    slot = std::move(hero);
    BroadcastTeamUpdated();
    return true;
}

void Team::ClearTeam() {
    for (HeroPtr& slot : heroes_) slot.reset();
    BroadcastTeamUpdated();
}

bool Team::SwapHeroes(int index1, int index2) {
    if (!IsValidIndex(index1)) {
        ZVDebug::LogError(ZVTool::Format("Index1 {0} out of bounds", index1));
        return false;
    }
    if (!IsValidIndex(index2)) {
        ZVDebug::LogError(ZVTool::Format("Index2 {0} out of bounds", index2));
        return false;
    }
    // Both indices are checked by now, so a failed call leaves the row untouched. Equal indices
    // change nothing but still raise the event.
    std::swap(heroes_[size_t(index1)], heroes_[size_t(index2)]);
    BroadcastTeamUpdated();
    return true;
}

float Team::GetTeamDamage() const {
    float damage = 0;
    // Summed afresh on each call, because shared hero records can change without the team knowing.
    for (const HeroPtr& hero : heroes_)
        if (hero) damage += hero->GetHeroDamage();
    return damage;
}

float Team::GetTeamHP() const {
    float hp = 0;
    for (const HeroPtr& hero : heroes_)
        if (hero) hp += hero->GetMaxHP();
    return hp;
}

bool Team::ContainsHero(std::string_view heroID) const {
    for (const HeroPtr& hero : heroes_)
        if (hero && hero->id() == heroID) return true;
    return false;
}

std::string Team::ToString() const {
    std::string text = "Team " + teamID_ + ": [";
    for (size_t i = 0; i < heroes_.size(); ++i) {
        if (i > 0) text += ", ";
        text += heroes_[i] ? heroes_[i]->id() : "null";
    }
    return text + "]";
}
