#pragma once
// The description texts of hero skills, found by skill id. Each skill's battle class (named
// by its SkillID) offers up to three static description methods; the classes register them
// here by class name at start-up, with inherited methods resolved by the class itself, so a
// name holds one method of each kind. The hero screens ask through the three lookups, which
// log what is missing and answer an empty text (or nothing).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Value.h"

class HeroData;
class HeroScript;
class HeroSkillBaseInfo;

/// The per-tag bonus texts of a skill: hero count -> text, in order, and the tag counted.
struct HeroSkillPerTagBonusLocalizationInfo {
    std::vector<std::pair<int, std::string>> OrderedTagCountLocalizations;
    std::string TargetTag;
};

/// The static description methods of one skill class; an empty member means the class has none.
struct HeroSkillDescriptionMethods {
    /// The text of the skill at a level, from the level's cumulative parameters; one of the
    /// two heroes may be null.
    std::function<std::string(const engine::Dictionary& cumulativeParameters, int skillLevel, const HeroData* heroData,
                              const HeroScript* heroScript)>
        GetCumulativeLevelDesc;
    /// The text of what one level changes.
    std::function<std::string(const HeroSkillBaseInfo& info, int skillLevel)> GetLevelDesc;
    std::function<std::optional<HeroSkillPerTagBonusLocalizationInfo>(const engine::Dictionary& cumulativeParameters,
                                                                      int skillLevel, const HeroData* heroData,
                                                                      const HeroScript* heroScript)>
        GetSkillPerTagBonusLocalizationInfo;
};

class HeroSkillDescriptionLookup {
public:
    /// Registers the methods of the skill class `className`. A name registered twice is a
    /// programmer error (asserted; the first registration stays).
    static void Register(std::string_view className, HeroSkillDescriptionMethods methods);
    /// The methods of a class, or null. O(log n).
    static const HeroSkillDescriptionMethods* Find(std::string_view className);

    /// "GetCumulativeLevelDesc" of the skill's class with the cumulative parameters of
    /// `skillLevel`; empty, with a log line, when both heroes are null, the class or the
    /// method is missing.
    static std::string GetSkillCumulativeLevelLocalization(const HeroSkillBaseInfo& info, int skillLevel,
                                                           const HeroData* heroData, const HeroScript* heroScript);
    /// "GetLevelDesc" of the skill's class, its colour tags stripped on request; empty, with a
    /// log line, when the class or the method is missing.
    static std::string GetSkillLevelLocalization(const HeroSkillBaseInfo& info, int skillLevel,
                                                 bool stripOutColourTags);
    /// "GetSkillPerTagBonusLocalizationInfo" of the skill's class; nothing, with a log line,
    /// when both heroes are null, the class or the method is missing; nothing as well when the
    /// method answers nothing.
    static std::optional<HeroSkillPerTagBonusLocalizationInfo> GetSkillPerTagBonusLocalizationInfo(
        const HeroSkillBaseInfo& info, int skillLevel, const HeroData* heroData, const HeroScript* heroScript);
};
