#pragma once
// What a start reads of one event's chapter list in "GeneralizedEventsClient": enough to
// accept or leave out the event, to request its chapters' images and to save and load its
// progress, read from the document's text without building its stages. The chapters and
// stages themselves are built from the same text when the model first needs them.

#include <string>
#include <string_view>
#include <vector>

namespace GeneralizedEvents {

struct GeneralizedEventOutline {
    /// The event's chapter list, a view into the model's copy of the document.
    std::string_view chaptersText;
    /// The number of stages of each chapter, in chapter order.
    std::vector<int> stageCounts;
    /// Each chapter's "ChapterBannerURL" then "ChapterTextBorderURL", in chapter order.
    std::vector<std::string> chapterImages;

    /// The outline of `chaptersText`, a value of a document the JSON reader accepted. Why the
    /// chapters cannot be built (not a list, a chapter that is no object, lacks "ChapterID"
    /// or a "Stages" list) goes to `problem`, which stays empty when they can. O(size).
    static GeneralizedEventOutline Read(std::string_view chaptersText, std::string& problem);

    /// Stage `stageIndex` of chapter `chapterIndex` exists.
    bool HasStage(int chapterIndex, int stageIndex) const;
};

}  // namespace GeneralizedEvents
