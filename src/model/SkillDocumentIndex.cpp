#include "src/model/SkillDocumentIndex.h"

#include <map>
#include <string>

#include "engine/core/Value.h"

engine::Result<std::vector<engine::IndexedMember>> SkillDocumentIndex::Scan(std::string_view document) {
    using Entries = engine::Result<std::vector<engine::IndexedMember>>;
    auto skills = engine::Value::MembersOfJson(document);
    if (!skills) return Entries::Fail(skills.Error());
    std::vector<engine::IndexedMember> entries;
    std::map<std::string, size_t, std::less<>> placeOf;
    for (engine::Value::JsonMember& skill : skills.Value()) {
        const uint8_t tag = skill.text.starts_with('{') ? Skill : NotAnObject;
        auto [place, added] = placeOf.try_emplace(skill.key, entries.size());
        if (added) {
            entries.push_back({std::move(skill.key), skill.text, tag});
        } else {
            entries[place->second].text = skill.text;
            entries[place->second].tag = tag;
        }
    }
    return entries;
}
