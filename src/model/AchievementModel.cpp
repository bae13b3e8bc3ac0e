/*
 * Tallies kills, skill uses and stage completions in ordered maps and turns them into save
 * dictionaries and back. Once the game has loaded, an installed follower function receives the
 * model and its subscriptions, so the model needs no battle header here. CountDestroyedEnemy
 * raises a total and then files the kill in one of two maps, which the getters read through
 * KillsOf. The stage sets are the source and the per-hero counts mirror them, so code that changes
 * one must change the other or call RebuildCompletionCounts.
 */
#include "src/model/AchievementModel.h"

#include "src/foundation/GameSpine.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// {key: {base type: count}} as saved.
engine::Dictionary SaveKills(const std::map<std::string, AchievementModel::KillsByBaseType, std::less<>>& records) {
    engine::Dictionary saved;
    for (const auto& [key, byType] : records) {
        engine::Dictionary counts;
        for (const auto& [baseType, count] : byType) counts.Set(baseType, count);
        saved.Set(key, std::move(counts));
    }
    return saved;
}

// Reverses SaveKills into a fresh map, so the caller's assignment drops the old records as a
// whole.
std::map<std::string, AchievementModel::KillsByBaseType, std::less<>> LoadKills(const engine::Dictionary& saved) {
    std::map<std::string, AchievementModel::KillsByBaseType, std::less<>> records;
    for (const auto& [key, value] : saved) {
        engine::Dictionary counts;
        ZVTool::TryConvert(value, counts);
        auto& byType = records[key];
        // The subscript creates the base type at 0 before the conversion runs, so the type is
        // present in the record even when its count does not convert.
        for (const auto& [baseType, count] : counts) ZVTool::TryConvert(count, byType[baseType]);
    }
    return records;
}

}  // namespace

// ---- following the battles ----

void AchievementModel::Awake() {
    // The follower pointer is read when the callback runs, not here, so it may be installed after
    // Awake as long as the callback has not yet run. With none installed the callback does
    // nothing.
    gameLoaded_ = GameSpine::WhenGameLoaded([this] {
        if (battleFollower_) battleFollower_(*this, battles_);
    });
}

// Just stores the pointer, replacing any earlier one. A callback that has already run does not run
// again for a follower installed later.
void AchievementModel::SetBattleFollower(void (*follow)(AchievementModel& model, BattleSubscriptions& subscriptions)) {
    battleFollower_ = follow;
}

// ---- campaign completions ----

void AchievementModel::AddStageCompletion(std::string_view stageID, std::string_view heroID) {
    // The maps compare with std::less<>, so a lookup takes the string_view directly and a key
    // string is built only when an entry is added.
    auto stage = mainCampaignHeroes_.find(stageID);
    if (stage == mainCampaignHeroes_.end())
        stage = mainCampaignHeroes_.emplace(std::string(stageID), std::set<std::string, std::less<>>()).first;
    // A repeated win stops here, which keeps the hero's count equal to the number of stage sets
    // holding the hero. Winning stage 1 twice and stage 2 once gives 2, not 3.
    if (!stage->second.emplace(heroID).second) return;
    auto count = mainCampaignCompletionCount_.find(heroID);
    if (count == mainCampaignCompletionCount_.end())
        mainCampaignCompletionCount_.emplace(std::string(heroID), 1);
    else
        ++count->second;
}

bool AchievementModel::CheckStageCompletion(std::string_view stageID, std::string_view heroID) const {
    // Uses find rather than the subscript, so asking about an unknown stage adds no empty set that
    // Save would then write.
    auto stage = mainCampaignHeroes_.find(stageID);
    return stage != mainCampaignHeroes_.end() && stage->second.contains(heroID);
}

int AchievementModel::GetStageCompletionCount() const {
    // Summing per hero gives the same total as summing the set sizes: with stage 1 = {A, B} and
    // stage 2 = {A}, the counts are A 2 and B 1, total 3.
    int total = 0;
    for (const auto& [hero, count] : mainCampaignCompletionCount_) total += count;
    return total;
}

int AchievementModel::GetStageCompletionCount(std::string_view heroID) const {
    auto count = mainCampaignCompletionCount_.find(heroID);
    return count == mainCampaignCompletionCount_.end() ? 0 : count->second;
}

void AchievementModel::RebuildCompletionCounts() {
    // The loop adds to what is there, so counts left from before would be doubled or kept for
    // heroes no longer in a set.
    mainCampaignCompletionCount_.clear();
    for (const auto& [stage, heroes] : mainCampaignHeroes_)
        for (const std::string& hero : heroes) ++mainCampaignCompletionCount_[hero];
}

// ---- skill use ----

void AchievementModel::AddAssignableSkillsUsed(std::string_view heroID, std::span<const std::string> serverSkillIDs) {
    // Leaving before the lookup keeps a hero without skills from getting an empty entry in the
    // save.
    if (heroID.empty() || serverSkillIDs.empty()) return;
    auto hero = heroAssignedSkills_.find(heroID);
    if (hero == heroAssignedSkills_.end())
        hero = heroAssignedSkills_.emplace(std::string(heroID), std::map<std::string, int, std::less<>>()).first;
    for (const std::string& skill : serverSkillIDs) ++hero->second[skill];
}

int AchievementModel::GetAssignableSkillUses(std::string_view heroID, std::string_view serverSkillID) const {
    auto hero = heroAssignedSkills_.find(heroID);
    if (hero == heroAssignedSkills_.end()) return 0;
    auto skill = hero->second.find(serverSkillID);
    return skill == hero->second.end() ? 0 : skill->second;
}

// ---- kills ----

void AchievementModel::CountDestroyedEnemy(bool isBlock, std::string_view baseType, const KillSource& source) {
    // The conditional picks the member itself, not a copy, so exactly one total rises. This stands
    // before the switch because a kill of kind Other returns from there.
    ++(isBlock ? blocksKilledCount_ : enemiesKilledCount_);
    std::map<std::string, KillsByBaseType, std::less<>>* records = nullptr;
    std::string_view key;
    switch (source.kind) {
        case KillSource::Kind::Effect:
            records = &objectsKilledByEffectDict_;
            key = ZVTool::GetEnumString(source.effectType);
            break;
        case KillSource::Kind::HeroSkill:
            records = &objectsKilledBySkillDict_;
            key = source.skillID;
            break;
        case KillSource::Kind::Other: return;
    }
    // Kind Other has returned by now, and the other two kinds have each set both the map and the
    // key.
    auto entry = records->find(key);
    if (entry == records->end()) entry = records->emplace(std::string(key), KillsByBaseType()).first;
    auto kills = entry->second.find(baseType);
    if (kills == entry->second.end())
        entry->second.emplace(std::string(baseType), 1.0);
    else
        kills->second += 1;
}

// Takes the skill or effect key before the base type, the reverse of the public getters. Both are
// string views, so swapped arguments would still compile and look up the wrong entry.
double AchievementModel::KillsOf(const std::map<std::string, KillsByBaseType, std::less<>>& records,
                                 std::string_view key, std::string_view baseType) {
    auto entry = records.find(key);
    if (entry == records.end()) return 0;
    auto kills = entry->second.find(baseType);
    return kills == entry->second.end() ? 0 : kills->second;
}

double AchievementModel::GetSkillKills(std::string_view baseType, std::string_view skillID) const {
    return KillsOf(objectsKilledBySkillDict_, skillID, baseType);
}

double AchievementModel::GetEffectKills(std::string_view baseType, std::string_view effectType) const {
    return KillsOf(objectsKilledByEffectDict_, effectType, baseType);
}

double AchievementModel::GetEffectKills(std::string_view baseType, EffectType effectType) const {
    // Goes through the same enum name that CountDestroyedEnemy files effect kills under, so both
    // sides agree on the key.
    return GetEffectKills(baseType, ZVTool::GetEnumString(effectType));
}

double AchievementModel::GetTotalKills(KillType killType) const {
    switch (killType) {
        case KillType::Both: return blocksKilledCount_ + enemiesKilledCount_;
        case KillType::Enemy: return enemiesKilledCount_;
        case KillType::Block: return blocksKilledCount_;
        // KillType::None and numbers outside the enumeration end up here. Callers that add up
        // results must watch for the -1.
        default: break;
    }
    ZVDebug::LogError("KillType not defined", this);
    return -1;
}

// ---- save and load ----

void AchievementModel::Save(SaveDict<ISavableGame>& saveDict) {
    engine::Dictionary stages;
    for (const auto& [stage, heroes] : mainCampaignHeroes_) {
        // A set has no saved form of its own here, so each one is written as a list, in the set's
        // sorted order.
        engine::List ids;
        for (const std::string& hero : heroes) ids.emplace_back(hero);
        stages.Set(stage, std::move(ids));
    }
    saveDict.Set(MAIN_CAMPAIGN_HEROES, std::move(stages));

    engine::Dictionary assigned;
    for (const auto& [hero, skills] : heroAssignedSkills_) {
        engine::Dictionary uses;
        for (const auto& [skill, count] : skills) uses.Set(skill, count);
        assigned.Set(hero, std::move(uses));
    }
    saveDict.Set(HERO_ASSIGNED_SKILLS, std::move(assigned));

    saveDict.Set(OBJECTS_KILLED_BY_SKILL, SaveKills(objectsKilledBySkillDict_));
    saveDict.Set(OBJECTS_KILLED_BY_EFFECT, SaveKills(objectsKilledByEffectDict_));
    saveDict.Set(ENEMIES_KILLED_COUNT, enemiesKilledCount_);
    saveDict.Set(BLOCKED_KILLED_COUNT, blocksKilledCount_);
}

void AchievementModel::Load(const SaveDict<ISavableGame>& saveDict) {
    // The loop below inserts into the map, so stages from before the load would survive without
    // this.
    mainCampaignHeroes_.clear();
    for (const auto& [stage, value] : saveDict.GetValueOrEmpty<engine::Dictionary>(MAIN_CAMPAIGN_HEROES)) {
        engine::List ids;
        ZVTool::TryConvert(value, ids);
        auto& heroes = mainCampaignHeroes_[stage];
        for (const engine::Value& id : ids) {
            std::string hero;
            // Ids that do not convert or are empty are dropped, and an id listed twice collapses
            // in the set, so the rebuilt counts see it once.
            if (ZVTool::TryConvert(id, hero) && !hero.empty()) heroes.insert(std::move(hero));
        }
    }

    heroAssignedSkills_.clear();
    for (const auto& [hero, value] : saveDict.GetValueOrEmpty<engine::Dictionary>(HERO_ASSIGNED_SKILLS)) {
        engine::Dictionary uses;
        ZVTool::TryConvert(value, uses);
        auto& skills = heroAssignedSkills_[hero];
        // As in LoadKills, the skill's entry exists at 0 before its count is converted.
        for (const auto& [skill, count] : uses) ZVTool::TryConvert(count, skills[skill]);
    }

    objectsKilledBySkillDict_ = LoadKills(saveDict.GetValueOrEmpty<engine::Dictionary>(OBJECTS_KILLED_BY_SKILL));
    objectsKilledByEffectDict_ = LoadKills(saveDict.GetValueOrEmpty<engine::Dictionary>(OBJECTS_KILLED_BY_EFFECT));
    enemiesKilledCount_ = saveDict.GetValueOrEmpty<double>(ENEMIES_KILLED_COUNT);
    blocksKilledCount_ = saveDict.GetValueOrEmpty<double>(BLOCKED_KILLED_COUNT);
    // Has to follow the filling of the stage sets; run earlier, it would count the sets from
    // before the load or none at all.
    RebuildCompletionCounts();
}
