#pragma once
// The timed events. This build holds only what the battle starters use, the chapter records
// by event, handed in through AddChapterInfo; the events' documents, timers, energy and saving
// are missing. // waits: GeneralizedEventModel::GetEventInfo

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "src/model/GeneralizedEventStageInfo.h"
#include "src/foundation/Singleton.h"

class GeneralizedEventModel : public MonoSingleton<GeneralizedEventModel> {
public:
    /// Stores `chapter` as chapter `chapter->ChapterIndex` of the event, replacing one there.
    void AddChapterInfo(const std::string& eventID, std::shared_ptr<GeneralizedEventChapterInfo> chapter);
    /// The chapter record of the event, or null when the event or the chapter is unknown.
    std::shared_ptr<GeneralizedEventChapterInfo> GetGeneralizedEventChapterInfo(std::string_view eventID,
                                                                                int chapterIndex) const;

private:
    std::map<std::pair<std::string, int>, std::shared_ptr<GeneralizedEventChapterInfo>> chapters_;
};
