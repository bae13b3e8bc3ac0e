#pragma once
// A stage of a timed event as the battle starter reads it, and the chapter it belongs to.
// The battle parameters carry both records themselves ("StageInfo", "ChapterInfo").

#include <string>

/// One chapter of an event.
struct GeneralizedEventChapterInfo {
    std::string ChapterID;
    int ChapterIndex = 0;
};

/// One stage of an event chapter, with the stage's design id, level and themes.
struct GeneralizedEventStageInfo {
    std::string EventID;
    int ChapterIndex = 0;
    std::string ChapterID;
    int StageIndex = 0;
    std::string StageId;
    int BaseLevel = 0;
    std::string MainTheme;
    std::string CastleTheme;
    /// A bonus stage of its event: it awards no stars.
    bool IsBonusStage = false;
};
