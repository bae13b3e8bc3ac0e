#pragma once
// The static data of every hero skill, read once when the hero model is created, before
// "Heroes": "SkillParamInfo" (CSV: parameter name, aggregate type) says how a parameter adds
// up across levels, and "Skills" (JSON: server skill id -> skill entry) holds the skills.
//
// Skills are found by SkillID (the battle class name; several server skills may share one,
// the last entry of the document winning) and by server skill id. The records are shared:
// every hero's HeroSkillData points to the same HeroSkillBaseInfo. A record reads its levels
// when they are first asked for: the start reads each skill's identity, nothing more, from the
// index the build made of the document (SkillDocumentIndex), or from a check of the whole
// document when the index is missing or was made from another text.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/data/MemberIndex.h"
#include "src/foundation/InfoDoc.h"
#include "src/model/HeroSkillBaseInfo.h"

class HeroSkillStaticData {
public:
    using SkillMap = std::map<std::string, std::shared_ptr<HeroSkillBaseInfo>, std::less<>>;

    static constexpr std::string_view SkillsDocument = "Skills";
    static constexpr std::string_view SkillParamInfoDocument = "SkillParamInfo";

    /// Reads "SkillParamInfo", then "Skills" through its index ("DocumentIndex/Skills").
    engine::Result<void> Load();
    /// Replaces the aggregate types with the rows of `table`: column 0 a parameter name,
    /// column 1 an AggregateType name; a row whose type is no such name is skipped, and a
    /// repeated name is logged and keeps its first row. Read before "Skills".
    void ParseSkillParamInfo(const InfoDoc& table);
    /// Adds every entry of the "Skills" text; fails with "parsedSkillsDict was null; check
    /// Skills.json for errors" when the text is not a JSON object. An entry that is not an
    /// object is logged and skipped; the defects of a level are logged when the levels are
    /// first read. O(text), the levels' parsing left for later.
    engine::Result<void> ParseHeroSkillsInfo(std::string_view text);
    /// The same through `index`, the build's index of `text` (SkillDocumentIndex): an index
    /// that is missing (null), damaged or of another text is logged, naming `indexPath`, and
    /// the text is checked whole. With an index that fits, the text is only digested, eight
    /// bytes a step, and each entry walked for its identity.
    engine::Result<void> ParseHeroSkillsInfo(std::string_view text, const std::vector<uint8_t>* index,
                                             std::string_view indexPath);

    /// SkillID -> record.
    const SkillMap& AllHeroSkillBaseInfo() const { return allHeroSkillBaseInfo_; }
    /// Server skill id -> record.
    const SkillMap& AllServerHeroSkillBaseInfo() const { return allServerHeroSkillBaseInfo_; }
    const SkillParamAggregateTypes& AllSkillParamAggregateTypes() const { return *allSkillParamAggregateTypes_; }

    /// The record of a SkillID; null with the error "No base skill info found for: <id>".
    std::shared_ptr<HeroSkillBaseInfo> GetHeroSkillBaseInfo(std::string_view skillID) const;
    /// The record of a server skill id; null with the error "No base info found: <id> exists
    /// in Heroes.json (HeroesUnused.json), but not Skills.json".
    std::shared_ptr<HeroSkillBaseInfo> GetHeroSkillBaseInfoByServerID(std::string_view serverSkillID) const;
    /// The cumulative parameters of the skill at max(1, `skillLevel`); empty for an unknown id.
    const engine::Dictionary& GetHeroSkillCumulativeParameters(std::string_view skillID, int skillLevel) const;
    /// The parameters of that level alone; empty for an unknown id or level.
    const engine::Dictionary& GetHeroSkillLevelParameters(std::string_view skillID, int skillLevel) const;
    /// The parameter's aggregate type; Add for a name "SkillParamInfo" does not list.
    AggregateType GetSkillParamAggregateType(std::string_view skillParam) const {
        return SkillParamAggregateType(allSkillParamAggregateTypes_.get(), skillParam);
    }

private:
    /// ParseHeroSkillsInfo of a text the records may keep views into.
    engine::Result<void> ParseWhole(const std::shared_ptr<const std::string>& text);
    engine::Result<void> ParseIndexed(const std::shared_ptr<const std::string>& text, const std::vector<uint8_t>* index,
                                      std::string_view indexPath);
    /// Adds the skills of SkillDocumentIndex entries, their texts views into `document`.
    void AddSkills(const std::vector<engine::IndexedMember>& entries, const std::shared_ptr<const std::string>& document);

    SkillMap allHeroSkillBaseInfo_;
    SkillMap allServerHeroSkillBaseInfo_;
    std::shared_ptr<const SkillParamAggregateTypes> allSkillParamAggregateTypes_ =
        std::make_shared<const SkillParamAggregateTypes>();
};
