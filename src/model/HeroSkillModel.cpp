/*
 * Keeps the set of viewed skills and holds the part of HeroModel that finds pool skills and fills
 * or empties slots. An assignment runs through HeroModel::AssignSkill, which changes the hero and
 * then invokes the delegate; the handler joined in Awake marks the skill as viewed.
 * VerifyAssignedSkills takes the same route with a null skill to empty a slot, which the handler
 * ignores.
 */
#include "src/model/HeroSkillModel.h"

#include <algorithm>

#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"

namespace {

std::string_view PoolHolder(HeroSkillType skillType) {
    switch (skillType) {
        case HeroSkillType::Active: return HeroModel::assignableActiveSkillsHolder;
        case HeroSkillType::Passive: return HeroModel::assignablePassiveSkillsHolder;
        // An empty name means the type has no pool; callers test for it before they search.
        default: return {};
    }
}

}  // namespace

// ---- HeroSkillModel ----

const std::vector<int>& HeroSkillModel::AssignableSkillUnlockLevels(HeroSkillType skillType) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<int> none;
    switch (skillType) {
        case HeroSkillType::Active: return ServerVarsModel::AssignableActiveSkillUnlockLevels;
        case HeroSkillType::Passive: return ServerVarsModel::AssignablePassiveSkillUnlockLevels;
        default: return none;
    }
}

void HeroSkillModel::Awake() {
    // The subscription is made only if HeroModel exists at this moment; nothing here tries again
    // later, so HeroModel has to come first.
    if (HeroModel* heroes = HeroModel::instance())
        assignedSkillSubscription_ =
            heroes->HeroAssignedSkillChangedDelegate.Subscribe([this](HeroData*, const HeroSkillData* skill) {
                if (skill) SetSkillViewed(skill->ServerSkillID());
            });
}

bool HeroSkillModel::GetAllSkillsViewed(std::span<const std::string> serverSkillIDs) const {
    return std::all_of(serverSkillIDs.begin(), serverSkillIDs.end(),
                       [this](const std::string& id) { return GetSkillViewed(id); });
}

void HeroSkillModel::Save(SaveDict<ISavableGame>& saveDict) {
    engine::List viewed;
    for (const std::string& id : assignableSkillsViewed_) viewed.emplace_back(id);
    saveDict.Set(ASSIGNABLE_SKILLS_VIEWED, std::move(viewed));
}

void HeroSkillModel::Load(const SaveDict<ISavableGame>& saveDict) {
    // Cleared first so that loading replaces the set instead of merging two games.
    assignableSkillsViewed_.clear();
    for (const engine::Value& id : saveDict.GetValueOrEmpty<engine::List>(ASSIGNABLE_SKILLS_VIEWED)) {
        std::string text;
        // An entry that cannot be read as text, or is empty, is dropped without failing the rest
        // of the load.
        if (ZVTool::TryConvert(id, text) && !text.empty()) assignableSkillsViewed_.insert(std::move(text));
    }
}

// ---- HeroModel's assignable skills ----

const std::vector<std::string>* HeroModel::GetAssignableSkillServerIDs(HeroSkillType skillType) const {
    const std::string_view holder = PoolHolder(skillType);
    if (holder.empty()) return nullptr;
    auto found = heroStatic_.AllHeroBaseInfo().find(holder);
    return found == heroStatic_.AllHeroBaseInfo().end() ? nullptr : &found->second.ServerSkillIDs();
}

HeroSkillData* HeroModel::GetAssignableSkill(std::string_view skillID, HeroSkillType skillType) {
    const std::string_view holder = PoolHolder(skillType);
    if (skillID.empty() || holder.empty()) return nullptr;
    auto pool = allHeroData_.find(holder);
    // Despite its name, skillID is matched against the server ids of the pool's skills.
    return pool == allHeroData_.end() ? nullptr : pool->second->GetHeroSkillDataByServerID(skillID);
}

void HeroModel::AssignSkill(int slotIndex, HeroData* heroData, const HeroSkillData* skillData,
                            HeroSkillType skillType) {
    if (heroData) heroData->SetAssignedSkill(slotIndex, skillData, skillType);
    // Invoked after the slot has changed, so listeners see the new state. It runs even when
    // heroData is null, and skillData is null for an emptied slot, so handlers must accept both.
    HeroAssignedSkillChangedDelegate.Invoke(heroData, skillData);
}

void HeroModel::VerifyAssignedSkills() {
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return;
    const int playerLevel = player->Level();
    for (HeroData* hero : GetAllHeroes()) {
        for (HeroSkillType type : {HeroSkillType::Active, HeroSkillType::Passive}) {
            const std::vector<int>& unlockLevels = HeroSkillModel::AssignableSkillUnlockLevels(type);
            // A slot opens at exactly its level: with unlock levels 5, 10 and 20 and a player at
            // level 10, slots 0 and 1 are kept and slot 2 is emptied. The delegate is invoked for
            // each closed slot, whether or not it held a skill.
            for (size_t slot = 0; slot < unlockLevels.size(); ++slot)
                if (unlockLevels[slot] > playerLevel) AssignSkill(int(slot), hero, nullptr, type);
        }
    }
}
