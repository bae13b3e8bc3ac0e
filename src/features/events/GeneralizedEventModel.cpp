/*
 * Keeps chapter records in an ordered map keyed by event id and chapter index, sharing their
 * ownership with callers.
 */
#include "src/features/events/GeneralizedEventModel.h"

#include <cassert>

void GeneralizedEventModel::AddChapterInfo(const std::string& eventID,
                                           std::shared_ptr<GeneralizedEventChapterInfo> chapter) {
    assert(chapter && "GeneralizedEventModel::AddChapterInfo: no chapter");
    // Read before the move below, so the key does not depend on a pointer being given away.
    int index = chapter->ChapterIndex;
    chapters_[{eventID, index}] = std::move(chapter);
}

std::shared_ptr<GeneralizedEventChapterInfo> GeneralizedEventModel::GetGeneralizedEventChapterInfo(
    std::string_view eventID, int chapterIndex) const {
    auto found = chapters_.find(std::pair<std::string, int>(eventID, chapterIndex));
    return found == chapters_.end() ? nullptr : found->second;
}
