/*
 * Builds two tables of shared skill records, one by skill id and one by server id, from the skills
 * document and a table of parameter aggregate types. The document is split into entries either by
 * a prepared index or, when that cannot be used, by a scan of the whole text; both ways end in
 * AddSkills. The parameter table must be parsed before the skills, because each record is handed
 * the one in place when it is created. The getters log an unknown id and answer null or empty
 * parameters.
 */
#include "src/model/HeroSkillStaticData.h"

#include <algorithm>
#include <vector>

#include "engine/resources/Resources.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/SkillDocumentIndex.h"

engine::Result<void> HeroSkillStaticData::Load() {
    // Has to run first: AddSkills passes its result to every record it makes.
    ParseSkillParamInfo(InfoDocs::GetInfoDoc(SkillParamInfoDocument));
    // Kept, not copied: the skills' levels stay text in it until they are first read.
    auto text = std::make_shared<const std::string>(InfoDocs::LoadAsText(SkillsDocument));
    const std::optional<std::vector<uint8_t>> index = engine::Resources::LoadBytes(SkillDocumentIndex::IndexPath);
    // A missing index file arrives as a null pointer, which costs a log line and a full scan but
    // does not make loading fail.
    return ParseIndexed(text, index ? &*index : nullptr, SkillDocumentIndex::IndexPath);
}

void HeroSkillStaticData::ParseSkillParamInfo(const InfoDoc& table) {
    // A new map is filled and then put in place whole, so a record still holding the previous one
    // does not see it change.
    auto types = std::make_shared<SkillParamAggregateTypes>();
    for (const InfoDoc::Row& row : table.allRowData) {
        AggregateType type{};
        // The size test must come first, since row[1] does not exist in a shorter row. Rows with
        // an unknown type are passed over without a log line.
        if (row.size() < 2 || !ZVTool::TryGetEnum(row[1], type)) continue;
        if (!types->emplace(row[0], type).second)
            ZVDebug::LogError("SkillParamInfo lists the parameter " + row[0] + " twice; its first row stays");
    }
    allSkillParamAggregateTypes_ = std::move(types);
}

engine::Result<void> HeroSkillStaticData::ParseHeroSkillsInfo(std::string_view text) {
    // The view is copied into a shared string because the levels are read from the text later,
    // when the caller's buffer may be gone.
    return ParseWhole(std::make_shared<const std::string>(text));
}

engine::Result<void> HeroSkillStaticData::ParseHeroSkillsInfo(std::string_view text, const std::vector<uint8_t>* index,
                                                              std::string_view indexPath) {
    return ParseIndexed(std::make_shared<const std::string>(text), index, indexPath);
}

engine::Result<void> HeroSkillStaticData::ParseWhole(const std::shared_ptr<const std::string>& text) {
    auto members = SkillDocumentIndex::Scan(*text);
    // The scan is the last resort, so its failure is returned to the caller, and no skill has been
    // added by then.
    if (!members) return engine::Result<void>::Fail("parsedSkillsDict was null; check Skills.json for errors");
    AddSkills(members.Value(), text);
    return {};
}

engine::Result<void> HeroSkillStaticData::ParseIndexed(const std::shared_ptr<const std::string>& text,
                                                       const std::vector<uint8_t>* index, std::string_view indexPath) {
    const std::string fallback = "; the whole document is checked instead";
    if (!index) {
        ZVDebug::LogError("Skills has no index at " + std::string(indexPath) + fallback);
        return ParseWhole(text);
    }
    // Reading needs the text as well as the index, because the entries it yields carry pieces of
    // the document.
    auto members = engine::MemberIndex::Read(*index, *text);
    if (!members) {
        ZVDebug::LogError("The index " + std::string(indexPath) + " of Skills cannot be used: " + members.Error() +
                          fallback);
        return ParseWhole(text);
    }
    AddSkills(members.Value(), text);
    return {};
}

void HeroSkillStaticData::AddSkills(const std::vector<engine::IndexedMember>& entries,
                                    const std::shared_ptr<const std::string>& document) {
    for (const engine::IndexedMember& entry : entries) {
        // One entry of the wrong kind is left out on its own; the others still load.
        if (entry.tag != SkillDocumentIndex::Skill) {
            ZVDebug::LogError("Skills: the entry of " + entry.key + " is not an object; skipped");
            continue;
        }
        auto info = HeroSkillBaseInfo::FromCheckedText(entry.key, entry.text, document, allSkillParamAggregateTypes_);
        // A later entry replaces an earlier one, unlike the parameter table, where the first row
        // stays. If the keys "a1" and "a2" both name skill "A", the server table holds both
        // records and this one holds that of "a2". Nothing is cleared, so parsing again keeps
        // entries the new text lacks.
        allHeroSkillBaseInfo_.insert_or_assign(info->SkillID(), info);
        // This insertion comes second because it moves the pointer away, and the line above still
        // needs it.
        allServerHeroSkillBaseInfo_.insert_or_assign(entry.key, std::move(info));
    }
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
    // Levels below 1 count as 1, so a locked skill at level 0 gets the parameters of level 1,
    // while 3 stays 3. The returned reference outlives the local pointer because the table also
    // owns the record.
    return info ? info->GetCumulativeParameters(std::max(1, skillLevel)) : EmptySkillParameters();
}

const engine::Dictionary& HeroSkillStaticData::GetHeroSkillLevelParameters(std::string_view skillID,
                                                                           int skillLevel) const {
    auto info = GetHeroSkillBaseInfo(skillID);
    // Here the level is passed on unchanged, so 0 is not turned into 1 as it is for the cumulative
    // parameters.
    return info ? info->GetLevelParameters(skillLevel) : EmptySkillParameters();
}
