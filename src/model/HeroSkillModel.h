#pragma once
// Assignable skills: besides its own skills every hero has a few slots for active and passive
// skills from two shared pools, which open one by one with the player's level. The pools are
// the skill lists of two hidden "Heroes" entries, whose records carry the pool skills' levels
// (HeroModel::GetAssignableSkill); HeroModel puts skills into the slots and closes the slots
// above the player's level once the game has loaded (HeroSkillModel.cpp holds those too).
//
// HeroSkillModel remembers which assignable skills the player has seen, for the "new"
// markers of the hero screens: every skill assigned to a slot counts as seen. The set is
// saved with the game and untouched by the server.

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/model/HeroSkillBaseInfo.h"

class HeroSkillModel : public MonoSingleton<HeroSkillModel>, public ISavableGame {
public:
    static constexpr std::string_view ASSIGNABLE_SKILLS_VIEWED = "ASSIGNABLE_SKILLS_VIEWED";

    /// The player level at which each slot of that type opens (Active and Passive, from the
    /// tunables); empty for other types. The number of slots of a type is its length.
    static const std::vector<int>& AssignableSkillUnlockLevels(HeroSkillType skillType);

    const std::set<std::string, std::less<>>& AssignableSkillsViewed() const { return assignableSkillsViewed_; }
    void SetSkillViewed(std::string_view serverSkillID) { assignableSkillsViewed_.emplace(serverSkillID); }
    bool GetSkillViewed(std::string_view serverSkillID) const {
        return assignableSkillsViewed_.contains(serverSkillID);
    }
    /// True when every id has been seen; true for none.
    bool GetAllSkillsViewed(std::span<const std::string> serverSkillIDs) const;

    /// The server keeps no seen-set: does nothing.
    void Sync(const engine::Dictionary&) override {}
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// The saved set; empty when absent.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "HeroSkillModel"; }

protected:
    /// Joins HeroModel::HeroAssignedSkillChangedDelegate (the subscription ends with the model).
    void Awake() override;

private:
    std::set<std::string, std::less<>> assignableSkillsViewed_;
    engine::Subscription assignedSkillSubscription_;
};
