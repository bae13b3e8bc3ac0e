// The skills of a hero record: the lists, lookups, unlocks by rank, the upgrade checks and
// the assignable slots.

#include <algorithm>
#include <string>
#include <utility>

#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroData.h"
#include "src/model/PlayerModel.h"
#include "src/model/ScrollModel.h"

// ---------------------------------------------------------------------------------------
// Skills

std::vector<const HeroSkillData*> HeroData::GetAllHeroSkills() const {
    // The None filter lets every type through and false keeps locked skills, so the result holds
    // the hero's whole skill map.
    return GetHeroSkills(false, HeroSkillType::None);
}

// The pointers lead to the entries of allHeroSkillData_, not to copies, so they must not be kept
// past a RemoveSkill of the same skill. With no match the list is empty and nothing is logged.
std::vector<const HeroSkillData*> HeroData::GetHeroSkills(bool onlyUnlocked, HeroSkillType heroSkillTypeFilter) const {
    std::vector<const HeroSkillData*> skills;
    for (const auto& [key, skill] : allHeroSkillData_) {
        if (heroSkillTypeFilter != HeroSkillType::None && skill.SkillType() != heroSkillTypeFilter) continue;
        // Level 0 stands for a locked skill; the first usable level is 1.
        if (onlyUnlocked && skill.Level() < 1) continue;
        skills.push_back(&skill);
    }
    return skills;
}

// SkillID is not the key of the map, so this walks the entries and takes the first match. Where
// several server skills share a SkillID, the one met first is returned; use
// GetHeroSkillDataByServerID to tell them apart.
const HeroSkillData* HeroData::GetHeroSkillData(std::string_view skillID) const {
    for (const auto& [key, skill] : allHeroSkillData_)
        if (skill.SkillID() == skillID) return &skill;
    ZVDebug::LogError(ZVTool::Format("There is no HeroSkillData for skill ID {0}", skillID));
    return nullptr;
}

HeroSkillData* HeroData::GetHeroSkillData(std::string_view skillID) {
    // The const overload does the search and the logging. Casting const away is allowed here
    // because this overload runs on a hero that is not const.
    return const_cast<HeroSkillData*>(std::as_const(*this).GetHeroSkillData(skillID));
}

const HeroSkillData* HeroData::GetHeroSkillDataByServerID(std::string_view serverSkillID) const {
    // The map is keyed by server skill id, so this is a direct find, unlike the walk by SkillID.
    if (auto found = allHeroSkillData_.find(serverSkillID); found != allHeroSkillData_.end()) return &found->second;
    ZVDebug::LogError(ZVTool::Format("There is no HeroSkillData for skill ID {0}", serverSkillID));
    return nullptr;
}

HeroSkillData* HeroData::GetHeroSkillDataByServerID(std::string_view serverSkillID) {
    return const_cast<HeroSkillData*>(std::as_const(*this).GetHeroSkillDataByServerID(serverSkillID));
}

// The key passed here is the one GetHeroSkillDataByServerID searches, so it has to be the server
// skill id. If the key is already present, try_emplace leaves the old entry and its level alone
// and drops the new data without a message.
void HeroData::AddSkill(const std::string& skillID, const HeroSkillData& skillData) {
    allHeroSkillData_.try_emplace(skillID, skillData);
}

void HeroData::RemoveSkill(std::string_view skillID) {
    // An unknown id is ignored quietly. Erasing through the found iterator avoids building a
    // std::string from the view.
    if (auto found = allHeroSkillData_.find(skillID); found != allHeroSkillData_.end()) allHeroSkillData_.erase(found);
}

void HeroData::SetSkillLevels(int skillsLevel) {
    // A negative level becomes 0, which locks the skill; there is no check against the hero's rank
    // here.
    for (auto& [key, skill] : allHeroSkillData_) skill.SetLevel(std::max(skillsLevel, 0));
}

// Raises locked skills to level 1 once the hero's rank reaches their unlock rank: with unlock rank
// 2, a hero at rank 1 leaves the skill at 0 and one at rank 2 sets it to 1. Skills at level 1 or
// more are passed over, so repeated calls do not reset an upgraded skill.
void HeroData::CheckForSkillUnlock() {
    if (!IsUnlocked()) return;
    for (auto& [key, skill] : allHeroSkillData_)
        if (skill.Level() < 1 && rank_ >= skill.GetUnlockRank()) skill.SetLevel(1);
}

// Returns the requirements of the skill's next level when all checks but the gold cost pass, and
// null when one fails. Gold is left out so that CanUpgradeAnyHeroSkill can compare it, or ignore
// it, using the returned record.
const HeroSkillUnlockRequirements* HeroData::UpgradeRequirements(const HeroSkillData& skill) const {
    const HeroSkillUnlockRequirements* requirements = skill.GetNextLevelHeroSkillUnlockRequirements();
    if (!requirements) return nullptr;
    // The skill's own level against the skill's maximum, not the hero's level.
    if (skill.Level() >= skill.GetMaxLevel()) return nullptr;
    if (level_ < requirements->HeroLevelReq) return nullptr;
    const ScrollModel* scrolls = ScrollModel::instance();
    // Without a scroll model the cost cannot be checked, so the answer is no.
    if (!scrolls || !scrolls->HasEnoughScrolls(requirements->ScrollCost)) return nullptr;
    return requirements;
}

bool HeroData::CanUpgradeHeroSkill(std::string_view skillID) const {
    // An unknown id is logged by the lookup and counts as not upgradable. Gold plays no part in
    // this answer.
    const HeroSkillData* skill = GetHeroSkillData(skillID);
    return skill && UpgradeRequirements(*skill);
}

bool HeroData::CanUpgradeAnyHeroSkill(bool ignoreSoftCurrencyCost) const {
    const PlayerModel* player = PlayerModel::instance();
    for (const auto& [key, skill] : allHeroSkillData_) {
        // A locked skill is opened by rank in CheckForSkillUnlock, not by an upgrade, so it must
        // not count here.
        if (skill.Level() < 1) continue;
        const HeroSkillUnlockRequirements* requirements = UpgradeRequirements(skill);
        if (!requirements) continue;
        // Gold equal to the cost is enough: a cost of 500 passes with 500 and fails with 499.
        // Without a player model only the call that ignores gold can succeed.
        if (ignoreSoftCurrencyCost || (player && player->Gold() >= requirements->SoftCurrencyCost)) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Assignable slots

HeroData::SkillSlots* HeroData::SlotsOf(HeroSkillType skillType) {
    return const_cast<SkillSlots*>(std::as_const(*this).SlotsOf(skillType));
}

const HeroData::SkillSlots* HeroData::SlotsOf(HeroSkillType skillType) const {
    // Only active and passive skills have assignable slots. The other types give null, which both
    // callers check before they use the list.
    switch (skillType) {
        case HeroSkillType::Active: return &assignableActiveSkills_;
        case HeroSkillType::Passive: return &assignablePassiveSkills_;
        case HeroSkillType::None: case HeroSkillType::Leader: break;
    }
    return nullptr;
}

void HeroData::SetAssignedSkill(int slot, const HeroSkillData* skillData, HeroSkillType skillType) {
    // A null skillData clears the slot, so there is no type to compare and the check is skipped.
    if (skillData && skillData->SkillType() != skillType) {
        ZVDebug::LogError(ZVTool::Format("skillType {0} does not match skillData {1}", skillType, skillData->ServerSkillID()));
        return;
    }
    SkillSlots* slots = SlotsOf(skillType);
    // The null test comes first because the size is read through the pointer, and the sign test
    // comes before the cast because -1 would turn into a huge size_t. With 3 slots, 0 to 2 are
    // accepted.
    if (!slots || slot < 0 || size_t(slot) >= slots->size()) {
        ZVDebug::LogError(ZVTool::Format("Slot list is null: {0}, or index is too large: {1} >= {2}", !slots, slot,
                                         slots ? std::to_string(slots->size()) : std::string()));
        return;
    }
    (*slots)[size_t(slot)] = skillData ? skillData->ServerSkillID() : std::string();
}

const HeroSkillData* HeroData::GetAssignedSkill(int slot, HeroSkillType skillType) const {
    const SkillSlots* slots = SlotsOf(skillType);
    if (!slots || slot < 0 || size_t(slot) >= slots->size()) {
        ZVDebug::LogError(ZVTool::Format("skillDataList is null: {0}, or index is too large: {1} >= {2}", !slots, slot,
                                         slots ? std::to_string(slots->size()) : std::string()));
        return nullptr;
    }
    // A slot stores only a server skill id, so the skill is looked up anew on each call.
    const std::string& serverSkillID = (*slots)[size_t(slot)];
    // An empty id marks a free slot, which is a normal state and gives null without an error.
    if (serverSkillID.empty() || !Tables().assignableSkillLookup) return nullptr;
    return Tables().assignableSkillLookup(serverSkillID, skillType);
}
