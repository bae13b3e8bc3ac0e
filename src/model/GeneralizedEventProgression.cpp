// The player's progress in the timed events: the unlock walk, stars and limited rewards after
// battles, and the progress saved with the game and replaced by the server's sync data. The
// sync's data is checked whole before anything is reset, so a malformed one keeps the local
// progress.

#include <algorithm>
#include <charconv>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/RewardItemList.h"

using namespace GeneralizedEvents;

namespace {

using SyncTags = GeneralizedEventModel::GeneralizedEventSyncTags;
using SaveTags = GeneralizedEventModel::GeneralizedEventSaveTags;
using EventPtr = GeneralizedEventModel::EventPtr;
using StagePtr = GeneralizedEventModel::StagePtr;

/// The value under `key` as a T (a list, an object), or null.
template <class T>
const T* FindAs(const engine::Dictionary& dictionary, std::string_view key) {
    const engine::Value* value = dictionary.Find(key);
    return value ? value->TryGet<T>() : nullptr;
}

/// A decimal chapter key ("0", "12"); nothing for any other text.
std::optional<int> ParseChapterIndex(std::string_view text) {
    // from_chars takes no leading space or plus sign and stops at the first character that is no
    // digit, so the end must be compared with the text's end: "12" gives 12, while "12a" and ""
    // give nothing. "-1" parses but fails the sign test, and a number too large for int comes back
    // as an error.
    int index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || index < 0) return std::nullopt;
    return index;
}

/// Why a "generalized_event_progression" object cannot be applied; empty when it can.
std::string ProgressionProblem(const engine::Dictionary& progression) {
    // Returns at the first problem found. Sync dereferences the event objects, chapter keys, stage
    // lists and entries without testing them again, so a check dropped here becomes a null
    // dereference there. Sync's reads and these checks must change together.
    for (const auto& [eventID, chapters] : progression) {
        const engine::Dictionary* byChapter = chapters.TryGet<engine::Dictionary>();
        if (!byChapter) return "event " + eventID + " is no object";
        for (const auto& [chapterKey, chapter] : *byChapter) {
            // The key is checked before the chapter's value, so a bad key refuses the whole object
            // even when the chapter under it holds no progress.
            if (!ParseChapterIndex(chapterKey)) return "event " + eventID + " has the chapter key \"" + chapterKey + "\"";
            const engine::Dictionary* chapterObject = chapter.TryGet<engine::Dictionary>();
            if (!chapterObject) continue;  // a chapter without progress
            const engine::List* completed = FindAs<engine::List>(*chapterObject, SyncTags::COMPLETED_STAGES);
            if (!completed) return "event " + eventID + " chapter " + chapterKey + " has no \"completed_stages\"";
            for (const engine::Value& entry : *completed) {
                const engine::Dictionary* entryObject = entry.TryGet<engine::Dictionary>();
                // Limited rewards are not demanded here: Sync hands on null when an entry has
                // none.
                if (!entryObject || !FindAs<engine::Dictionary>(*entryObject, SyncTags::STAGE))
                    return "event " + eventID + " chapter " + chapterKey + " has an entry without \"stage\"";
            }
        }
    }
    return {};
}

}  // namespace

// Load runs this before attaching records, so that whatever has no record ends up in the state of
// a first start. Writing the flags directly also keeps OnStageUnlock from firing, which
// MarkStageUnlocked would do. A first chapter without stages is unlocked all the same.
void GeneralizedEventModel::ResetProgress(const EventDesign& design) {
    for (const StagePtr& stage : design.stages) stage->ResetStageData();
    for (const ChapterPtr& chapter : design.chapters) chapter->ResetChapterData();
    // The state of a first start, set directly: nothing was unlocked by the player.
    if (design.chapters.empty()) return;
    const ChapterPtr& first = design.chapters.front();
    first->GeneralizedEventChapterData().ChapterUnlocked = true;
    if (const StagePtr stage = first->GetStageInfo(0)) stage->GeneralizedEventStageData().StageUnlocked = true;
}

// ---- progress ----

void GeneralizedEventModel::MarkStageCompleted(const GeneralizedEventStageKey& stageKey) {
    const StagePtr stage = GetGeneralizedEventStageInfo(&stageKey);
    if (!stage) return;
    // The walk runs just when CompleteStage returns true, and starts at the stage after this one.
    // In a chapter of three stages, completing stage 2 starts it at 3, past the end, so the walk
    // closes the chapter and goes on to the next. OnStageCompleted fires for a known stage in
    // either case, after the unlocks.
    if (stage->GeneralizedEventStageData().CompleteStage())
        if (const EventPtr event = GetEventInfo(stage->EventID))
            UnlockWalk(*event, stage->ChapterIndex, stage->StageIndex + 1);
    OnStageCompleted.Invoke(stage);
}

void GeneralizedEventModel::MarkStageUnlocked(const GeneralizedEventStageKey& stageKey) {
    const StagePtr stage = GetGeneralizedEventStageInfo(&stageKey);
    // Listeners hear of the stage only when SetStageUnlocked returns true.
    if (stage && stage->GeneralizedEventStageData().SetStageUnlocked()) OnStageUnlock.Invoke(stage);
}

void GeneralizedEventModel::UnlockFirstStageForChapter(const GeneralizedEventChapterKey& chapterKey) {
    MarkStageUnlocked(GeneralizedEventStageKey(chapterKey.EventID, chapterKey.ChapterIndex, 0));
}

// Opens the next ordinary stage from the given position, along with the bonus stages passed on the
// way. With stage 3 a bonus stage and stage 4 an ordinary one, a walk from 3 unlocks both and
// stops at 4. A chapter index outside the event ends it at once.
void GeneralizedEventModel::UnlockWalk(const GeneralizedEventItemInfo& event, int chapterIndex, int stageIndex) {
    // Bounded by the event's stages: every step moves one stage or one chapter forward.
    for (ChapterPtr chapter = event.GetChapterInfo(chapterIndex); chapter;
         chapter = event.GetChapterInfo(chapter->ChapterIndex + 1), stageIndex = 0) {
        // The chapter is unlocked before its stages are looked at, so it counts as unlocked even
        // if the walk returns at its first stage.
        chapter->GeneralizedEventChapterData().SetChapterUnlocked(true);
        for (int s = std::max(stageIndex, 0); s < int(chapter->Stages.size()); ++s) {
            const StagePtr& stage = chapter->Stages[size_t(s)];
            // A stage that is already open ends the walk, bonus or not. Repeating a walk therefore
            // changes nothing further along and raises no second unlock event.
            if (stage->GeneralizedEventStageData().StageUnlocked) return;
            MarkStageUnlocked(stage->Key());
            if (!stage->IsBonusStage) return;
        }
        // Reached when no ordinary stage stopped the walk. If the chapter ends in a bonus stage,
        // completing the ordinary stage before it unlocks the bonus stage, marks the chapter
        // completed and opens the next chapter, without the bonus stage having been played.
        chapter->GeneralizedEventChapterData().SetChapterCompleted(true);
    }
}

void GeneralizedEventModel::UpdateGeneralizedEventStars(const GeneralizedEventStageKey& stageKey,
                                                        int& previousStarCount, int& newStarCount,
                                                        const engine::Dictionary& data) {
    const StagePtr stage = GetGeneralizedEventStageInfo(&stageKey);
    // Read before the update below, which may overwrite the old count. For an unknown stage the
    // previous count is 0, and the new one is still taken from the data. The new count is what the
    // data says, not what the record holds afterwards.
    previousStarCount = stage ? stage->GeneralizedEventStageData().StarsReceived : 0;
    newStarCount = ZVTool::GetValueOrDefault<int>("Stars", data, 0);
    // Not forced here, whereas Sync forces the server's stars onto the record.
    if (stage) stage->UpdateStarsReceived(newStarCount, false);
}

void GeneralizedEventModel::UpdatePotentialLimitedRewardInfo(const GeneralizedEventStageKey& stageKey,
                                                             const std::vector<Item>& rewardList) {
    const StagePtr stage = GetGeneralizedEventStageInfo(&stageKey);
    if (!stage) return;
    bool counted = false;
    for (const Item& item : rewardList) {
        // Only items carrying the limited reward key count towards the cap; the other rewards in
        // the list are passed over.
        if (!item.data.Contains(LIMITED_REWARD_DATA_KEY)) continue;
        stage->IncrementCollectedLimitedRewardAmount(item.amount, true);
        counted = true;
    }
    // One notification after the loop, however many items counted, so listeners see the final
    // amount left to collect.
    if (counted) OnLimitedRewardUpdated.Invoke(stage);
}

// ---- saved model ----

void GeneralizedEventModel::Save(SaveDict<ISavableGame>& saveDict) {
    engine::List stages;
    engine::List chapters;
    for (size_t e = 0; e < allGeneralEvents_.size(); ++e) {
        // built_, outlines_ and allGeneralEvents_ share one index per event. An event not built
        // yet has no live records, so its progress is written from the loaded ones; skipping it
        // would lose that progress with the next save.
        if (!built_[e]) {
            SaveOutlined(e, stages, chapters);
            continue;
        }
        // Locked stages and chapters are left out. On loading, one without a record keeps the
        // state ResetProgress gives it, which is locked for all but the first chapter and its
        // first stage.
        for (const StagePtr& stage : built_[e]->stages)
            if (stage->GeneralizedEventStageData().StageUnlocked)
                stages.push_back(stage->GeneralizedEventStageData().ToValue());
        for (const ChapterPtr& chapter : built_[e]->chapters)
            if (chapter->GeneralizedEventChapterData().ChapterUnlocked)
                chapters.push_back(chapter->GeneralizedEventChapterData().ToValue());
    }
    saveDict.Set(SaveTags::STAGE_DATA, std::move(stages));
    saveDict.Set(SaveTags::CHAPTER_DATA, std::move(chapters));
}

void GeneralizedEventModel::SaveOutlined(size_t index, engine::List& stages, engine::List& chapters) const {
    // What Save writes once the event is built and the records attached: each stage's and
    // chapter's record in document order, the last one loaded for it, else a first start's.
    const std::string& eventID = allGeneralEvents_[index]->EventItemID();
    const std::vector<int>& stageCounts = outlines_[index].stageCounts;
    // The outline holds one stage count per chapter: {3, 2} yields stages 0 to 2 of chapter 0 and
    // 0 to 1 of chapter 1. Loaded records outside these ranges are not written, just as
    // AttachProgress would not attach them.
    for (int c = 0; c < int(stageCounts.size()); ++c) {
        for (int s = 0; s < stageCounts[size_t(c)]; ++s) {
            const GeneralizedEventStageKey stageKey(eventID, c, s);
            // Searched from the back because AttachProgress lets a later record overwrite an
            // earlier one with the same key. Both must pick the same duplicate, or the save would
            // depend on whether the event had been built.
            auto stage = std::find_if(loaded_.stages.rbegin(), loaded_.stages.rend(),
                                      [&stageKey](const auto& record) { return record.GeneralizedEventStageKey == stageKey; });
            if (stage != loaded_.stages.rend()) {
                // A record found locked writes nothing, even for the very first stage: attached to
                // a built event, it would replace the unlocked state of a first start.
                if (stage->StageUnlocked) stages.push_back(stage->ToValue());
            } else if (c == 0 && s == 0) {
                GeneralizedEventStageData fresh(stageKey);
                fresh.StageUnlocked = true;
                stages.push_back(fresh.ToValue());
            }
        }
        const GeneralizedEventChapterKey chapterKey(eventID, c);
        auto chapter = std::find_if(loaded_.chapters.rbegin(), loaded_.chapters.rend(),
                                    [&chapterKey](const auto& record) { return record.GeneralizedEventChapterKey == chapterKey; });
        if (chapter != loaded_.chapters.rend()) {
            if (chapter->ChapterUnlocked) chapters.push_back(chapter->ToValue());
        } else if (c == 0) {
            // Without a record the first chapter is still written as unlocked, matching
            // ResetProgress.
            GeneralizedEventChapterData fresh(chapterKey);
            fresh.ChapterUnlocked = true;
            chapters.push_back(fresh.ToValue());
        }
    }
}

void GeneralizedEventModel::Load(const SaveDict<ISavableGame>& saveDict) {
    const engine::List* stages = FindAs<engine::List>(saveDict, SaveTags::STAGE_DATA);
    const engine::List* chapters = FindAs<engine::List>(saveDict, SaveTags::CHAPTER_DATA);
    loaded_ = {};  // the events not built take their records when they are
    // Both lists must be there. If either is missing, neither is read and every built event falls
    // back to a first start. Single entries that cannot be read are dropped and the rest kept.
    if (stages && chapters) {
        for (const engine::Value& saved : *chapters)
            if (std::optional<GeneralizedEventChapterData> record = GeneralizedEventChapterData::FromValue(saved))
                loaded_.chapters.push_back(std::move(*record));
        for (const engine::Value& saved : *stages)
            if (std::optional<GeneralizedEventStageData> record = GeneralizedEventStageData::FromValue(saved))
                loaded_.stages.push_back(std::move(*record));
    }
    for (const std::optional<EventDesign>& design : built_) {
        if (!design) continue;
        // The reset comes first because attaching touches only what has a record; anything else
        // would keep the progress from before the load.
        ResetProgress(*design);
        AttachProgress(*design, loaded_);
    }
}

void GeneralizedEventModel::AttachProgress(const EventDesign& design, const Progress& progress) {
    if (design.chapters.empty()) return;
    // This refers into the first chapter's own record, which SetChapterData may replace below. The
    // text stays the same, since a record gets that far only if its event id is equal.
    const std::string& eventID = design.chapters.front()->EventID();
    for (const GeneralizedEventChapterData& record : progress.chapters) {
        const GeneralizedEventChapterKey& key = record.GeneralizedEventChapterKey;
        // The progress holds the records of all events, so those of other events are passed over
        // here. The range test guards the direct indexing below against records of chapters the
        // design does not have.
        if (key.EventID != eventID || key.ChapterIndex < 0 || size_t(key.ChapterIndex) >= design.chapters.size()) continue;
        design.chapters[size_t(key.ChapterIndex)]->SetChapterData(record);
    }
    for (const GeneralizedEventStageData& record : progress.stages) {
        const GeneralizedEventStageKey& key = record.GeneralizedEventStageKey;
        if (key.EventID != eventID || key.ChapterIndex < 0 || size_t(key.ChapterIndex) >= design.chapters.size()) continue;
        if (const StagePtr stage = design.chapters[size_t(key.ChapterIndex)]->GetStageInfo(key.StageIndex))
            stage->SetGeneralizedEventStageData(record);
    }
}

void GeneralizedEventModel::Sync(const engine::Dictionary& serverData) {
    const engine::Value* value = serverData.Find(SyncTags::GENERALIZED_EVENT_PROGRESSION);
    if (!value) return;
    const engine::Dictionary* progression = value->TryGet<engine::Dictionary>();
    const std::string problem = progression ? ProgressionProblem(*progression) : "it is no object";
    if (!problem.empty()) {
        ZVDebug::LogError("[GeneralizedEventModel] \"generalized_event_progression\" is refused, the local progress "
                          "kept: " + problem);
        return;
    }
    // Nothing has been changed up to this point, which is what lets a refused object leave the
    // local progress whole. From here on the old progress is discarded, also for events the server
    // does not mention.
    const Designs& designs = Stored();
    for (const StagePtr& stage : designs.stages) stage->ResetStageData();
    for (const ChapterPtr& chapter : designs.chapters) {
        chapter->ResetChapterData();
        if (chapter->ChapterIndex == 0) chapter->GeneralizedEventChapterData().SetChapterUnlocked(true);
    }
    for (const auto& [eventID, chapters] : *progression) {
        const EventPtr event = GetEventInfo(eventID);
        // Events, and below them chapters, that the design does not know are skipped without
        // refusing the rest.
        if (!event) continue;
        for (const auto& [chapterKey, chapterValue] : *chapters.TryGet<engine::Dictionary>()) {
            const ChapterPtr chapter = event->GetChapterInfo(*ParseChapterIndex(chapterKey));
            if (!chapter) continue;
            if (chapter->ChapterIndex == 0) chapter->GeneralizedEventChapterData().SetChapterUnlocked(true);
            const engine::Dictionary* chapterObject = chapterValue.TryGet<engine::Dictionary>();
            if (!chapterObject) continue;
            const engine::List& completed = *FindAs<engine::List>(*chapterObject, SyncTags::COMPLETED_STAGES);
            // An entry's position in the list is its stage index: entry 0 belongs to stage 0.
            // Entries beyond the chapter's last stage are ignored.
            for (size_t i = 0; i < completed.size(); ++i) {
                const StagePtr stage = chapter->GetStageInfo(int(i));
                if (!stage) break;
                const engine::Dictionary& entry = *completed[i].TryGet<engine::Dictionary>();
                const engine::Dictionary* stars = FindAs<engine::Dictionary>(entry, SyncTags::STAGE);
                // An entry whose stage object has no star count gives 0.
                stage->UpdateStarsReceived(ZVTool::GetValueOrDefault<int>(SyncTags::STARS, stars, 0), true);
                const RewardItemList limited(FindAs<engine::Dictionary>(entry, SyncTags::LIMITED_REWARDS));
                if (limited.GetLimitedRewardList().empty()) continue;
                // Added to the record reset above, so syncing the same data twice does not count
                // the amount twice. Only the first limited item is used, as a stage offers only
                // the first of its own.
                stage->IncrementCollectedLimitedRewardAmount(limited.GetLimitedRewardList().front().amount, true);
                // As after a battle: what shows the stage's limited reward redraws.
                OnLimitedRewardUpdated.Invoke(stage);
            }
        }
    }
}
