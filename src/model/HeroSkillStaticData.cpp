#include "src/model/HeroSkillStaticData.h"

#include <algorithm>
#include <vector>

#include "src/foundation/InfoDocs.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

engine::Result<void> HeroSkillStaticData::Load() {
    ParseSkillParamInfo(InfoDocs::GetInfoDoc(SkillParamInfoDocument));
    return ParseHeroSkillsInfo(InfoDocs::LoadAsText(SkillsDocument));
}

void HeroSkillStaticData::ParseSkillParamInfo(const InfoDoc& table) {
    auto types = std::make_shared<SkillParamAggregateTypes>();
    for (const InfoDoc::Row& row : table.allRowData) {
        AggregateType type{};
        if (row.size() < 2 || !ZVTool::TryGetEnum(row[1], type)) continue;
        if (!types->emplace(row[0], type).second)
            ZVDebug::LogError("SkillParamInfo lists the parameter " + row[0] + " twice; its first row stays");
    }
    allSkillParamAggregateTypes_ = std::move(types);
}

engine::Result<void> HeroSkillStaticData::ParseHeroSkillsInfo(std::string_view text) {
    // The document is checked whole here, but each entry's levels are parsed only when asked for.
    auto members = engine::Value::MembersOfJson(text);
    if (!members) return engine::Result<void>::Fail("parsedSkillsDict was null; check Skills.json for errors");
    // A repeated id keeps its first place and its last entry, as in the document read whole.
    std::vector<engine::Value::JsonMember> entries;
    std::map<std::string, size_t, std::less<>> placeOf;
    for (engine::Value::JsonMember& member : members.Value()) {
        auto [place, added] = placeOf.try_emplace(member.key, entries.size());
        if (added) entries.push_back(std::move(member));
        else entries[place->second].text = member.text;
    }
    for (const auto& [serverSkillID, entry] : entries) {
        if (!entry.starts_with('{')) {
            ZVDebug::LogError("Skills: the entry of " + serverSkillID + " is not an object; skipped");
            continue;
        }
        auto info = HeroSkillBaseInfo::FromCheckedText(serverSkillID, entry, allSkillParamAggregateTypes_);
        allHeroSkillBaseInfo_.insert_or_assign(info->SkillID(), info);
        allServerHeroSkillBaseInfo_.insert_or_assign(serverSkillID, std::move(info));
    }
    return {};
}

std::shared_ptr<HeroSkillBaseInfo> HeroSkillStaticData::GetHeroSkillBaseInfo(std::string_view skillID) const {
    auto found = allHeroSkillBaseInfo_.find(skillID);
    if (found != allHeroSkillBaseInfo_.end()) return found->second;
    ZVDebug::LogError("No base skill info found for: " + std::string(skillID));
    return nullptr;
}

std::shared_ptr<HeroSkillBaseInfo> HeroSkillStaticData::GetHeroSkillBaseInfoByServerID(
    std::string_view serverSkillID) const {
    auto found = allServerHeroSkillBaseInfo_.find(serverSkillID);
    if (found != allServerHeroSkillBaseInfo_.end()) return found->second;
    ZVDebug::LogError("No base info found: " + std::string(serverSkillID) +
                      " exists in Heroes.json (HeroesUnused.json), but not Skills.json");
    return nullptr;
}

const engine::Dictionary& HeroSkillStaticData::GetHeroSkillCumulativeParameters(std::string_view skillID,
                                                                                int skillLevel) const {
    auto info = GetHeroSkillBaseInfo(skillID);
    return info ? info->GetCumulativeParameters(std::max(1, skillLevel)) : EmptySkillParameters();
}

const engine::Dictionary& HeroSkillStaticData::GetHeroSkillLevelParameters(std::string_view skillID,
                                                                           int skillLevel) const {
    auto info = GetHeroSkillBaseInfo(skillID);
    return info ? info->GetLevelParameters(skillLevel) : EmptySkillParameters();
}
