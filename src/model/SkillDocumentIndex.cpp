/*
 * Turns the members of the skills document into index entries, merging repeated keys before
 * tagging each by the first character of its text.
 */
#include "src/model/SkillDocumentIndex.h"

#include "engine/core/JsonMembers.h"
#include "engine/core/Value.h"

engine::Result<std::vector<engine::IndexedMember>> SkillDocumentIndex::Scan(std::string_view document) {
    using Entries = engine::Result<std::vector<engine::IndexedMember>>;
    auto skills = engine::Value::MembersOfJson(document);
    if (!skills) return Entries::Fail(skills.Error());
    std::vector<engine::IndexedMember> entries;
    // The tag test relies on the text starting at the value itself, without leading blanks. For
    // {"a":{},"b":5}, a is tagged Skill and b NotAnObject; b is kept so that the reader can report
    // it.
    for (engine::Value::JsonMember& skill : engine::UniqueJsonMembers(std::move(skills).Value()))
        entries.push_back({std::move(skill.key), skill.text, skill.text.starts_with('{') ? Skill : NotAnObject});
    return entries;
}
