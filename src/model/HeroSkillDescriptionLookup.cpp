/*
 * Turns a skill id into description text by calling functions that were registered under the
 * skill's class name. The lookups share one path: find the class's entry, check that the wanted
 * function is set, then call it; the two that take heroes first require at least one of them. A
 * step that fails is logged and ends in an empty answer. The table belongs to the current run, so
 * a class must be registered there before its texts can be found.
 */
#include "src/model/HeroSkillDescriptionLookup.h"

#include <cassert>
#include <map>

#include "engine/core/RunState.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroSkillBaseInfo.h"

namespace {

constexpr std::string_view kGetCumulativeLevelDesc = "GetCumulativeLevelDesc";
constexpr std::string_view kGetLevelDesc = "GetLevelDesc";
constexpr std::string_view kGetSkillPerTagBonusLocalizationInfo = "GetSkillPerTagBonusLocalizationInfo";

// The run's table (the process's while no engine runs), filled by the skills' registration.
struct DescriptionTable {
    // The transparent comparator std::less<> lets Find search with a string_view without building
    // a string first.
    std::map<std::string, HeroSkillDescriptionMethods, std::less<>> methods;
};

std::map<std::string, HeroSkillDescriptionMethods, std::less<>>& Registry() {
    return engine::RunState::CurrentOrProcess().Get<DescriptionTable>().methods;
}

/// The class's methods, or null after "No skill script found for: <id>".
const HeroSkillDescriptionMethods* FindSkillScript(const HeroSkillBaseInfo& info) {
    // The key is SkillID, which doubles as the class name; the server's id would not match.
    const HeroSkillDescriptionMethods* methods = HeroSkillDescriptionLookup::Find(info.SkillID());
    if (!methods) ZVDebug::LogError("No skill script found for: " + info.SkillID());
    return methods;
}

void LogMissingMethod(std::string_view method, const HeroSkillBaseInfo& info) {
    ZVDebug::LogError(ZVTool::Format("No method {0} found on skill script {1}", method, info.SkillID()));
}

}  // namespace

void HeroSkillDescriptionLookup::Register(std::string_view className, HeroSkillDescriptionMethods methods) {
    // emplace leaves an existing entry untouched, so a second registration cannot replace
    // functions that callers may already point to.
    bool added = Registry().emplace(std::string(className), std::move(methods)).second;
    assert(added && "HeroSkillDescriptionLookup: a skill class is registered twice");
    // Where assertions are compiled out, this line is what reports the duplicate.
    if (!added) ZVDebug::LogError("Skill class " + std::string(className) + " is registered twice; keeping the first");
}

const HeroSkillDescriptionMethods* HeroSkillDescriptionLookup::Find(std::string_view className) {
    auto found = Registry().find(className);
    // Map nodes do not move, so the pointer stays valid while further classes register.
    return found == Registry().end() ? nullptr : &found->second;
}

std::string HeroSkillDescriptionLookup::GetSkillCumulativeLevelLocalization(const HeroSkillBaseInfo& info,
                                                                            int skillLevel, const HeroData* heroData,
                                                                            const HeroScript* heroScript) {
    // Tested before the class is looked up, so a call without heroes logs this error alone, even
    // when the skill class is missing too.
    if (!heroData && !heroScript) {
        ZVDebug::LogError(
            "GetSkillCumulativeLevelLocalization was invoked with both HeroData and HeroScript being null "
            "for skill " +
            info.SkillID() + ".");
        return {};
    }
    const HeroSkillDescriptionMethods* methods = FindSkillScript(info);
    if (!methods) return {};
    // An empty std::function tests false; calling it would throw std::bad_function_call.
    if (!methods->GetCumulativeLevelDesc) {
        LogMissingMethod(kGetCumulativeLevelDesc, info);
        return {};
    }
    // The level is used as given for both arguments. Nothing here raises 0 to 1, so a caller
    // asking about a locked skill has to choose the level to describe.
    return methods->GetCumulativeLevelDesc(info.GetCumulativeParameters(skillLevel), skillLevel, heroData, heroScript);
}

std::string HeroSkillDescriptionLookup::GetSkillLevelLocalization(const HeroSkillBaseInfo& info, int skillLevel,
                                                                  bool stripOutColourTags) {
    const HeroSkillDescriptionMethods* methods = FindSkillScript(info);
    if (!methods) return {};
    if (!methods->GetLevelDesc) {
        LogMissingMethod(kGetLevelDesc, info);
        return {};
    }
    // This method gets the whole record instead of one level's parameters, so it can read
    // whichever levels it needs to describe the change.
    std::string text = methods->GetLevelDesc(info, skillLevel);
    return stripOutColourTags ? ZVTool::StripOutColourTags(text) : text;
}

std::optional<HeroSkillPerTagBonusLocalizationInfo> HeroSkillDescriptionLookup::GetSkillPerTagBonusLocalizationInfo(
    const HeroSkillBaseInfo& info, int skillLevel, const HeroData* heroData, const HeroScript* heroScript) {
    if (!heroData && !heroScript) {
        ZVDebug::LogError(
            "GetSkillPerTagBonusLocalizationInfo was invoked with both heroData and heroScript being null "
            "for skill " +
            info.SkillID() + ".");
        return std::nullopt;
    }
    const HeroSkillDescriptionMethods* methods = FindSkillScript(info);
    if (!methods) return std::nullopt;
    // This tests the function stored in the entry, not the static lookup of the same name that is
    // running.
    if (!methods->GetSkillPerTagBonusLocalizationInfo) {
        ZVDebug::LogError("No method " + std::string(kGetSkillPerTagBonusLocalizationInfo) + " found on skill script " +
                          info.SkillID());
        return std::nullopt;
    }
    return methods->GetSkillPerTagBonusLocalizationInfo(info.GetCumulativeParameters(skillLevel), skillLevel, heroData,
                                                        heroScript);
}
