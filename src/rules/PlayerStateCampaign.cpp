// The campaign progression a won battle leaves, and what it counts.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "src/foundation/DictionaryReaders.h"
#include "src/rules/CampaignSync.h"
#include "src/rules/PlayerState.h"

// Rebuilds the campaign section after a win, and sums stars and won stages over the same nesting
// of area, difficulty and completed list. The win is written into a copy, so the state stays as it
// is and the caller gets a section to put in place. A stage's position in the completed list is
// its index.
engine::Dictionary PlayerState::CampaignProgressionWith(int area, int difficulty, int stage, int stars,
                                                        bool opensNextArea) const {
    using C = CampaignSyncTags;
    engine::Dictionary progression = Section(C::CampaignProgression);
    const std::string areaName = CampaignSync::AreaName(area);
    const std::string listName = std::to_string(difficulty);
    engine::Dictionary lists = ZVTool::GetValueOrEmpty<engine::Dictionary>(areaName, progression);
    engine::Dictionary list = ZVTool::GetValueOrEmpty<engine::Dictionary>(listName, lists);
    engine::List completed = ZVTool::GetValueOrEmpty<engine::List>(C::CompletedStages, list);
    // Entry i is stage i's record; a list that has all its stars may have fewer entries than
    // the stage won, and the stages between read as not won.
    while (completed.size() <= size_t(stage))
        completed.emplace_back(engine::Dictionary{{std::string(C::StarsReceived), 0}});
    // With one entry stored and stage 3 won, the loop has just appended entries 1 to 3, so this
    // index exists. An entry that is an object keeps its other members.
    engine::Dictionary entry = completed[size_t(stage)].IsDictionary() ? completed[size_t(stage)].AsDictionary()
                                                                        : engine::Dictionary{};
    // The best result stays: winning again with 1 star after 3 leaves 3.
    entry.Set(C::StarsReceived, std::max(ZVTool::GetValueOrDefault<int>(C::StarsReceived, entry, 0), stars));
    completed[size_t(stage)] = entry;
    // Each level was read out as its own copy, so the change must be set back from the inside out,
    // or the returned section would lack it.
    list.Set(C::CompletedStages, std::move(completed));
    lists.Set(listName, std::move(list));
    progression.Set(areaName, std::move(lists));
    if (opensNextArea) {
        const std::string nextName = CampaignSync::AreaName(area + 1);
        engine::Dictionary next = ZVTool::GetValueOrEmpty<engine::Dictionary>(nextName, progression);
        // An area that already has this list keeps its wins. A new one gets an empty list, which
        // is enough to unlock its stage 0.
        if (!next.Contains(listName)) {
            next.Set(listName, engine::Dictionary{{std::string(C::CompletedStages), engine::List{}}});
            progression.Set(nextName, std::move(next));
        }
    }
    return progression;
}

std::pair<int, int> PlayerState::CampaignStarsAndStagesWon(std::optional<int> onlyArea) const {
    int stars = 0, stages = 0;
    for (const auto& [area, lists] : Section(CampaignSyncTags::CampaignProgression)) {
        const auto* byList = lists.TryGet<engine::Dictionary>();
        if (!byList || (onlyArea && area != CampaignSync::AreaName(*onlyArea))) continue;
        for (const auto& [difficulty, list] : *byList) {
            if (onlyArea && difficulty != "0") continue;
            const auto* entry = list.TryGet<engine::Dictionary>();
            for (const engine::Value& won : ZVTool::GetValueOrEmpty<engine::List>(CampaignSyncTags::CompletedStages, entry)) {
                const int got = ZVTool::GetValueOrDefault<int>(CampaignSyncTags::StarsReceived, won.TryGet<engine::Dictionary>(), 0);
                stars += got;
                // Entries that only fill a gap hold 0 stars and are not counted as won: stars 3,
                // 0, 2 give 5 stars and 2 stages.
                if (got > 0) ++stages;
            }
        }
    }
    return {stars, stages};
}
