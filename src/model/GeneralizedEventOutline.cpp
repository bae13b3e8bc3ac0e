/*
 * Scans an event's chapter list as raw JSON text and records a stage count and two image texts per
 * chapter. Read walks the chapters in order and stops at the first one it cannot use, and HasStage
 * later answers from the counts alone. The outline holds a view of the text, so that text must
 * outlive it.
 */
#include "src/model/GeneralizedEventOutline.h"

#include <optional>

#include "engine/core/JsonMembers.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/GeneralizedEventModel.h"

namespace GeneralizedEvents {
namespace {

using Tags = GeneralizedEventModel::GeneralizedEventParsingTags;

/// The text of the member `key`: the last one, as the reader keeps a repeated key's last value.
std::optional<std::string_view> MemberText(const std::vector<engine::Value::JsonMember>& members, std::string_view key) {
    std::optional<std::string_view> found;
    // The loop runs on after a match, so {"a":1,"a":2} yields 2.
    for (const engine::Value::JsonMember& member : members)
        if (member.key == key) found = member.text;
    return found;
}

/// The member `key` read as the chapter's builder reads it: "" when missing or not text.
std::string TextMember(const std::vector<engine::Value::JsonMember>& members, std::string_view key) {
    const std::optional<std::string_view> text = MemberText(members, key);
    if (!text) return {};
    auto value = engine::Value::FromJson(*text);
    if (!value) return {};
    engine::Dictionary single;
    // The one-entry dictionary lets GetValueOrDefault decide what counts as text.
    single.Set(std::string(key), std::move(value).Value());
    return ZVTool::GetValueOrDefault<std::string>(key, single, "");
}

// Tests the first character only, so the text must start without whitespace.
bool IsList(std::string_view text) { return !text.empty() && text.front() == '['; }

}  // namespace

GeneralizedEventOutline GeneralizedEventOutline::Read(std::string_view chaptersText, std::string& problem) {
    GeneralizedEventOutline outline;
    outline.chaptersText = chaptersText;
    problem.clear();
    if (!IsList(chaptersText)) {
        problem = "its chapters are no list";
        return outline;
    }
    const std::vector<std::string_view> chapters = engine::ElementsOfCheckedJson(chaptersText);
    for (size_t c = 0; c < chapters.size(); ++c) {
        if (chapters[c].empty() || chapters[c].front() != '{') {
            problem = "chapter " + std::to_string(c) + " is no object";
            return outline;
        }
        const std::vector<engine::Value::JsonMember> members = engine::MembersOfCheckedJson(chapters[c]);
        // Presence is enough here; the type of the value is not looked at.
        if (!MemberText(members, Tags::CHAPTER_ID)) {
            problem = "chapter " + std::to_string(c) + " has no \"ChapterID\"";
            return outline;
        }
        const std::optional<std::string_view> stages = MemberText(members, Tags::STAGES);
        if (!stages || !IsList(*stages)) {
            problem = "chapter " + std::to_string(c) + " has no \"Stages\" list";
            return outline;
        }
        // Stages are counted, not examined, so a malformed stage still counts.
        outline.stageCounts.push_back(int(engine::ElementsOfCheckedJson(*stages).size()));
        // Both entries are pushed even when empty, which keeps chapter c at 2c and 2c+1: chapter 2
        // has 4 and 5.
        outline.chapterImages.push_back(TextMember(members, Tags::CHAPTER_BANNER_URL));
        outline.chapterImages.push_back(TextMember(members, Tags::CHAPTER_TEXT_BORDER_URL));
    }
    return outline;
}

bool GeneralizedEventOutline::HasStage(int chapterIndex, int stageIndex) const {
    // With counts {3, 0}, (0, 2) exists, but (0, 3), (1, 0) and (2, 0) do not.
    return chapterIndex >= 0 && size_t(chapterIndex) < stageCounts.size() && stageIndex >= 0 &&
           stageIndex < stageCounts[size_t(chapterIndex)];
}

}  // namespace GeneralizedEvents
