// DungeonModel's queries and commands: names and colours, schedule and progress lookups, the
// ladder list, playability, completion and the paid reset. Documents, day, save and sync are
// DungeonModel.cpp; the battle button, the alerts and the menu are the feature's
// (src/features/campaign/DungeonActions), the enemy HP effect the battle's
// (src/battle/effects/DungeonHpMultEffect).

#include "src/model/DungeonModel.h"

#include <algorithm>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/BaseItem.h"
#include "src/model/HeroData.h"

namespace {

// Answers questions about dungeons from the model's state in memory and applies the changes that
// move that state on. Queries look a dungeon up by id in the ladders, the progress list or the
// weekday schedule, and a dungeon that is absent there comes back as zero, false, null or empty,
// often with a logged error. Commands write the progress record first and raise their events
// afterwards, so a listener that queries the model reads the new numbers. Ladder lookups go
// through Stored(), which builds the stage records on first need, while counts that need only a
// ladder's size use the outlines. The colour lookups use a constant table and no model state.
struct DungeonColours {
    std::string_view id;
    std::string_view name;
    engine::Color foreground;
    engine::Color background;
    std::string_view tag;
};

// An id outside the table takes the first row.
constexpr DungeonColours kColours[] = {
    {"DungeonWorld0", "Blue", {0.5f, 0.83f, 1, 1}, {0.15f, 0.3f, 0.43f, 1}, "<#50788C>"},
    {"DungeonWorld1", "Yellow", {1, 0.92f, 0.46f, 1}, {0.47f, 0.36f, 0.11f, 1}, "<#C0A22E>"},
    {"DungeonWorld2", "Green", {0.42f, 0.85f, 0.38f, 1}, {0.23f, 0.46f, 0.36f, 1}, "<#629B4A>"},
    {"DungeonWorld3", "Red", {0.96f, 0.51f, 0.25f, 1}, {0.48f, 0.15f, 0.22f, 1}, "<#BE482F>"},
    {"DungeonWorld4", "Purple", {0.95f, 0.71f, 1, 1}, {0.38f, 0.21f, 0.35f, 1}, "<#A068C2>"},
    {"DungeonWorld5", "Pink", {0.94f, 0.56f, 0.85f, 1}, {0.38f, 0.21f, 0.35f, 1}, "<#EF8ED8>"},
};

// The reference points into a constant table, so it stays valid for the whole run.
const DungeonColours& ColoursOf(std::string_view dungeonId) {
    for (const DungeonColours& row : kColours)
        if (row.id == dungeonId) return row;
    return kColours[0];
}

}  // namespace

// Goes through the singleton, so a stage record counts as not completed while no model exists. A
// dungeon without progress reads as 0 completed stages, which also gives false. With 3 stages
// completed, indices 0 to 2 are done and index 3 is not.
bool DungeonStageInfo::HasBeenCompleted() const {
    const DungeonModel* dungeons = DungeonModel::instance();
    return dungeons && StageIndex < dungeons->GetStagesCompletedInDungeon(DungeonId);
}

// ---- names, days and colours ----

std::string DungeonModel::GetLocalizedDungeonName(std::string_view dungeonId) {
    // The id becomes part of the text key, as in DUNGEON_NAME_DungeonWorld0, so a new dungeon id
    // needs a text entry of that form.
    return TextLocalization::Text("DUNGEON_NAME_" + std::string(dungeonId));
}

std::string DungeonModel::GetLocalizedStageName(const DungeonStageInfo& stage) {
    return ZVTool::Format("{0} - {1}", GetLocalizedDungeonName(stage.DungeonId), stage.StageIndex + 1);
}

std::string DungeonModel::GetAvailableDungeonDaysText(std::string_view dungeonId) const {
    // The day texts are prepared beforehand, so this is only a lookup; a dungeon with no entry is
    // logged as an error and still gets a displayable text.
    if (auto text = dungeonDayMappingText_.find(dungeonId); text != dungeonDayMappingText_.end()) return text->second;
    ZVDebug::LogError("Dungeon " + std::string(dungeonId) + " is never available.");
    return TextLocalization::Text("None");
}

std::string DungeonModel::GetDungeonNoAttemptsText(std::string_view dungeonId) const {
    // The line break is passed as argument {1}, between the name {0} and the days {2}, so the
    // localized text decides where the line breaks.
    return ZVTool::Format(TextLocalization::Text("DUNGEON_NO_ATTEMPTS_LEFT_DESC"), GetLocalizedDungeonName(dungeonId), "\n",
                          GetAvailableDungeonDaysText(dungeonId));
}

engine::Color DungeonModel::GetDungeonForegroundColourFromId(std::string_view id) { return ColoursOf(id).foreground; }
engine::Color DungeonModel::GetDungeonBackgroundColourFromId(std::string_view id) { return ColoursOf(id).background; }
std::string DungeonModel::GetDungeonColourNameFromId(std::string_view id) { return std::string(ColoursOf(id).name); }
std::string DungeonModel::GetDungeonColourTagFromId(std::string_view id) { return std::string(ColoursOf(id).tag); }

// ---- schedule and progress ----

std::vector<std::string> DungeonModel::DungeonIds() const {
    std::vector<std::string> ids;
    for (const LadderOutline& ladder : ladders_) ids.push_back(ladder.dungeonId);
    return ids;
}

bool DungeonModel::IsDungeonOpen(std::string_view dungeonId) const {
    // Uses the dungeon-to-days mapping rather than today's schedule entry, so asking about a
    // closed or unknown dungeon logs nothing. That matters because the searches below call this
    // for dungeons that may well be closed.
    auto days = dungeonDayMapping_.find(dungeonId);
    return AreDungeonsUnlocked && days != dungeonDayMapping_.end() && days->second.contains(CurrentDungeonDay);
}

const std::map<std::string, DungeonScheduleInfo, std::less<>>* DungeonModel::GetDungeonScheduleItemForToday() const {
    // A day without dungeons is treated as an error and logged, so callers must handle null. The
    // result points into the model's own schedule and is not a copy.
    auto today = dungeonSchedule_.find(CurrentDungeonDay);
    if (today != dungeonSchedule_.end()) return &today->second;
    ZVDebug::LogError("There are no dungeons scheduled for today.");
    return nullptr;
}

const DungeonScheduleInfo* DungeonModel::GetDungeonScheduleInfoForToday(std::string_view dungeonId) const {
    const DaySchedule* today = GetDungeonScheduleItemForToday();
    if (!today) return nullptr;
    // A dungeon missing from today's schedule is logged as an error here, unlike in IsDungeonOpen;
    // use that one for a plain question of whether it is open.
    if (auto entry = today->find(dungeonId); entry != today->end()) return &entry->second;
    ZVDebug::LogError("Dungeon " + std::string(dungeonId) + " is not in the schedule for today.");
    return nullptr;
}

const DungeonProgressItem* DungeonModel::ProgressOf(std::string_view dungeonId) const {
    // The silent lookup: callers decide for themselves whether a missing record is an error. The
    // pointer goes into the dungeonProgress_ vector, so it must not be kept across anything that
    // may add or remove records.
    auto it = std::find_if(dungeonProgress_.begin(), dungeonProgress_.end(),
                           [&](const DungeonProgressItem& item) { return item.DungeonId == dungeonId; });
    return it == dungeonProgress_.end() ? nullptr : &*it;
}

DungeonProgressItem* DungeonModel::ProgressOf(std::string_view dungeonId) {
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting the const away is allowed because this overload runs only on a non-const model.
    return const_cast<DungeonProgressItem*>(std::as_const(*this).ProgressOf(dungeonId));
}

const DungeonProgressItem* DungeonModel::GetDungeonProgress(std::string_view dungeonId) const {
    // The logging counterpart of ProgressOf, used by the public getters, which turn a missing
    // record into 0.
    const DungeonProgressItem* progress = ProgressOf(dungeonId);
    if (!progress)
        ZVDebug::LogError("Could not retrieve the dungeon progress for Dungeon " + std::string(dungeonId) +
                          " as it does not exist.");
    return progress;
}

int DungeonModel::GetRemainingAttemptsInDungeon(std::string_view dungeonId) const {
    const DungeonProgressItem* progress = GetDungeonProgress(dungeonId);
    return progress ? progress->AttemptsAvailable : 0;
}

int DungeonModel::GetStagesCompletedInDungeon(std::string_view dungeonId) const {
    const DungeonProgressItem* progress = GetDungeonProgress(dungeonId);
    return progress ? progress->StagesCompleted : 0;
}

int DungeonModel::GetTotalStagesCompleted() const {
    int total = 0;
    for (const DungeonProgressItem& item : dungeonProgress_) total += item.StagesCompleted;
    return total;
}

int DungeonModel::GetTotalAttemptsRemaining() const {
    int total = 0;
    // Counts each progress record, including dungeons that are closed today or whose ladder is
    // finished.
    for (const DungeonProgressItem& item : dungeonProgress_) total += item.AttemptsAvailable;
    return total;
}

int DungeonModel::GetIncompleteDungeonTotalAttemptsRemaining() const {
    int total = 0;
    // Walks the ladders rather than the progress list because it needs each ladder's size. The
    // size comes from the outline, so this count does not build the stage records. A finished
    // ladder adds nothing: with 10 stages and 10 completed, its attempts are left out.
    for (const LadderOutline& ladder : ladders_)
        if (const DungeonProgressItem* progress = ProgressOf(ladder.dungeonId);
            progress && progress->StagesCompleted < ladder.stageCount)
            total += progress->AttemptsAvailable;
    return total;
}

bool DungeonModel::HasCompletedAnyDungeonStage() const {
    return std::any_of(dungeonProgress_.begin(), dungeonProgress_.end(),
                       [](const DungeonProgressItem& item) { return item.StagesCompleted > 0; });
}

std::optional<std::string> DungeonModel::GetLeastProgressedOpenDungeon(int minProgression) const {
    const DungeonProgressItem* best = nullptr;
    for (const DungeonProgressItem& item : dungeonProgress_) {
        // While dungeons are locked, IsDungeonOpen is false for each of them, so the search ends
        // with no result.
        if (item.StagesCompleted < minProgression || !IsDungeonOpen(item.DungeonId)) continue;
        // Both comparisons are strict, so on a full tie the earlier record stays. With A at 4
        // stages and 0 attempts, B at 4 and 2, and C at 7 and 5, B replaces A on attempts and C is
        // passed over for its higher progress.
        if (!best || item.StagesCompleted < best->StagesCompleted ||
            (item.StagesCompleted == best->StagesCompleted && item.AttemptsAvailable > best->AttemptsAvailable))
            best = &item;
    }
    return best ? std::optional(best->DungeonId) : std::nullopt;
}

std::optional<DungeonStageInfo> DungeonModel::GetLeastProgressedOpenDungeonNextStage() const {
    const std::optional<std::string> dungeon = GetLeastProgressedOpenDungeon(0);
    if (!dungeon) return std::nullopt;
    // The list comes top stage first, so its front is the next stage to play, or the last stage
    // once the ladder is finished. The cap only limits how many completed stages are copied below
    // it.
    std::vector<DungeonStageInfo> stages = GetDungeonStages(*dungeon, DUNGEON_STAGE_DISPLAY_LIMIT);
    return stages.empty() ? std::nullopt : std::optional(stages.front());
}

std::optional<DungeonStageInfo> DungeonModel::GetLeastProgressedOpenDungeonAutoBattleStage() const {
    // A minimum of 1 keeps out dungeons with nothing completed, so the index below, completed
    // minus one, cannot be negative. With 6 stages completed the result is index 5, the highest
    // stage already won.
    const std::optional<std::string> dungeon = GetLeastProgressedOpenDungeon(1);
    if (!dungeon) return std::nullopt;
    const DungeonStageInfo* stage = GetDungeonStageInfo(*dungeon, GetStagesCompletedInDungeon(*dungeon) - 1, true);
    return stage ? std::optional(*stage) : std::nullopt;
}

// ---- stages ----

const DungeonModel::Ladder* DungeonModel::LadderOf(std::string_view dungeonId) const {
    // The id is matched against the outlines first, so an unknown dungeon does not cause the stage
    // records to be built. Using the same index for both lists relies on Stored() keeping the
    // ladders in the order of the outlines.
    for (size_t i = 0; i < ladders_.size(); ++i)
        if (ladders_[i].dungeonId == dungeonId) return &Stored().ladders[i];
    return nullptr;
}

std::vector<DungeonStageInfo> DungeonModel::GetDungeonStages(std::string_view dungeonId, int displayCap) const {
    const Ladder* ladder = LadderOf(dungeonId);
    const DungeonProgressItem* progress = ProgressOf(dungeonId);
    if (!ladder || !progress) {
        ZVDebug::LogError("The dungeon " + std::string(dungeonId) + " could not be found.");
        return {};
    }
    // The completed stages plus the next one; on a finished ladder this is one more than the
    // ladder holds, which the limits below cut back.
    const int shown = progress->StagesCompleted + 1;
    const int count = int(ladder->size());
    // Drops the lowest stages so that the cap keeps the top ones. With 4 completed of 10 and a cap
    // of 3, shown is 5, skip is 2 and end is 5, giving indices 2, 3, 4, reversed to 4, 3, 2. With
    // all 10 completed, shown is 11, skip is 7 and end is 10, giving 9, 8, 7.
    const int skip = std::max(0, std::min(shown, count) - displayCap);
    // The ladder size must bound the end: with 10 of 10 completed and a cap of 100, skip plus
    // shown would be 11, one past the last stage.
    const int end = std::min(count, skip + std::min(displayCap, shown));
    std::vector<DungeonStageInfo> stages(ladder->begin() + skip, ladder->begin() + end);
    std::reverse(stages.begin(), stages.end());
    return stages;
}

bool DungeonModel::IsValidStageIndex(std::string_view dungeonId, int stageIndex, bool showError) const {
    const Ladder* ladder = LadderOf(dungeonId);
    // An unknown dungeon is logged whatever showError says; the flag only silences an index out of
    // range.
    if (!ladder) {
        ZVDebug::LogError("Could not get the stages in dungeon " + std::string(dungeonId) + " as it does not exist.");
        return false;
    }
    const bool valid = stageIndex >= 0 && stageIndex < int(ladder->size());
    if (!valid && showError)
        ZVDebug::LogError(ZVTool::Format("Tried to get stage {0} of dungeon {1} but the dungeon has {2} stages (0 indexed).",
                                         stageIndex, dungeonId, ladder->size()));
    return valid;
}

const DungeonStageInfo* DungeonModel::GetDungeonStageInfo(std::string_view dungeonId, int stageIndex,
                                                          bool showError) const {
    // Checks the ladder before calling IsValidStageIndex, which would log an unknown dungeon even
    // when showError is false. The result points into the stored ladder, so copy the record to
    // keep it independent of the model.
    const Ladder* ladder = LadderOf(dungeonId);
    if (!ladder) {
        if (showError)
            ZVDebug::LogError(ZVTool::Format("Tried to get stage {0} of dungeon {1} but the dungeon does not exist.",
                                             stageIndex, dungeonId));
        return nullptr;
    }
    return IsValidStageIndex(dungeonId, stageIndex, showError) ? &(*ladder)[size_t(stageIndex)] : nullptr;
}

bool DungeonModel::GetDungeonStageActive(const DungeonStageInfo& stage) const {
    // Does not ask whether the dungeon is open today; IsStagePlayable does.
    return GetRemainingAttemptsInDungeon(stage.DungeonId) > 0 ||
           stage.StageIndex < GetStagesCompletedInDungeon(stage.DungeonId);
}

bool DungeonModel::IsStageComplete(const DungeonStageInfo& stage) const {
    const DungeonProgressItem* progress = ProgressOf(stage.DungeonId);
    if (progress) return stage.StageIndex < progress->StagesCompleted;
    ZVDebug::LogError(ZVTool::Format(
        "Could not check if the completion status of stage {0} in dungeon {1} as the dungeon does not exist.",
        stage.StageIndex, stage.DungeonId));
    return false;
}

bool DungeonModel::IsStagePlayable(const DungeonStageInfo* stage) const {
    // Accepts null so that the result of GetDungeonStageInfo can be passed straight in.
    if (!stage || !IsDungeonOpen(stage->DungeonId)) return false;
    const DungeonProgressItem* progress = ProgressOf(stage->DungeonId);
    if (!progress) {
        ZVDebug::LogError("No progress could be found for dungeon " + stage->DungeonId + ".");
        return false;
    }
    if (progress->AttemptsAvailable > 0) return true;
    // Without attempts only recent completed stages can be replayed. With 150 completed, indices
    // 50 to 149 pass, while 49 is too old and 150 is the next stage, which needs an attempt.
    return progress->StagesCompleted - PLAYABLE_PAST_DUNGEON_STAGES <= stage->StageIndex &&
           stage->StageIndex < progress->StagesCompleted;
}

bool DungeonModel::IsHeroBonusMultiplierActive(std::string_view dungeonId, const HeroData& hero) const {
    // Reads the schedule without checking the unlock, and asking about a dungeon not scheduled
    // today logs an error.
    const DungeonScheduleInfo* today = GetDungeonScheduleInfoForToday(dungeonId);
    return today && hero.GetTagsSet().contains(today->HeroTag);
}

std::vector<DungeonStageInfo> DungeonModel::GetAllPlayableDungeonStageInfoWithReward(ItemType itemType,
                                                                                     std::string_view itemId,
                                                                                     bool isFarmedRewards) const {
    const Stages& stored = Stored();
    const auto& index = isFarmedRewards ? stored.withFarmReward : stored.withReward;
    // The key must be made by the same function that built the reward index, or nothing would be
    // found.
    auto listed = index.find(BaseItem::GetHashForItemType(itemType, itemId));
    std::vector<DungeonStageInfo> stages;
    if (listed == index.end()) return stages;
    // Looks stages up without logging; a missing one comes back as null, which IsStagePlayable
    // rejects.
    for (const auto& [dungeonId, stageIndex] : listed->second)
        if (const DungeonStageInfo* stage = GetDungeonStageInfo(dungeonId, stageIndex, false); IsStagePlayable(stage))
            stages.push_back(*stage);
    // The sort has to be stable, since the list is in document order and equal stages must keep
    // it. Token counts 5, 8, 8 become 8, 8, 5 with the two eights in their former order.
    std::stable_sort(stages.begin(), stages.end(), [](const DungeonStageInfo& a, const DungeonStageInfo& b) {
        return a.DungeonTokens() > b.DungeonTokens();
    });
    return stages;
}

// ---- commands ----

void DungeonModel::SetLastSelectedDungeon(std::string_view dungeonId) {
    if (dungeonId == lastSelectedDungeon_) return;
    // Stored before the event, so listeners read the new id. While the game is still loading the
    // id changes without an event.
    lastSelectedDungeon_ = std::string(dungeonId);
    if (GameSpine::isGameLoaded()) LastSelectedDungeonChanged.Invoke();
}

void DungeonModel::CompleteDungeonStage(std::string_view dungeonId, int stageIndex, int completions, int battleDay) {
    // Everything that can refuse the completion is checked before anything changes, so a refused
    // call leaves the attempts and the progress as they were and raises no event.
    const DungeonStageInfo* stage = GetDungeonStageInfo(dungeonId, stageIndex, true);
    if (!stage) {
        ZVDebug::LogError(ZVTool::Format("Can't complete dungeon {0} stage {1} as it does not exist.", dungeonId, stageIndex));
        return;
    }
    DungeonProgressItem* progress = ProgressOf(dungeonId);
    if (!progress) {
        ZVDebug::LogError(ZVTool::Format(
            "Could not check if the completion status of stage {0} in {1} as the dungeon does not exist.", stageIndex,
            dungeonId));
        return;
    }
    // A replay is free, and so is a battle begun on a dungeon day the reset has since
    // replaced: its attempt was one of that day's, not of today's grant.
    const bool paidByAnEarlierDay = battleDay != CurrentDungeonDay;
    // The whole condition left of the question mark decides the cost. With 5 stages completed and
    // 2 attempts left, one win of index 5 costs 1, index 3 costs 0, and three wins of index 5 cost
    // 3 and are refused below.
    const int cost = stageIndex < progress->StagesCompleted || paidByAnEarlierDay ? 0 : completions;
    if (progress->AttemptsAvailable - cost < 0) {
        ZVDebug::LogError(ZVTool::Format(
            "Trying to complete stage {0} in dungeon {1} {2} times despite having only ${3} attempts left.", stageIndex,
            dungeonId, cost, progress->AttemptsAvailable));
        return;
    }
    progress->AttemptsAvailable -= cost;
    // The ladder cannot be null here, because a stage record was found in it above.
    const int ladderSize = int(LadderOf(dungeonId)->size());
    // Only the next stage moves the dungeon on, and by a single step however many completions are
    // given. A battle from an earlier day still advances it, just without a cost.
    if (stageIndex == progress->StagesCompleted) {
        progress->ProgressDungeon();
        DungeonProgressed.Invoke(std::string(dungeonId), stageIndex < ladderSize - 1);
    }
    // Looked up again instead of reusing the pointer, since DungeonProgressed listeners have run
    // in between and may have changed the progress list.
    if (const DungeonProgressItem* changed = ProgressOf(dungeonId)) DungeonProgressChanged.Invoke(*changed);
}

void DungeonModel::ApplyStageResult(std::string_view dungeonId, int stageIndex, const engine::Dictionary& reply) {
    const auto* progression = ZVTool::GetInPlace<engine::Dictionary>(DungeonSyncTags::Progression, reply);
    const auto* record = progression ? ZVTool::GetInPlace<engine::Dictionary>(dungeonId, *progression) : nullptr;
    DungeonProgressItem* progress = ProgressOf(dungeonId);
    const Ladder* ladder = LadderOf(dungeonId);
    // All three are needed before anything is written, so a reply without this dungeon's record
    // changes nothing and raises no event.
    if (!record || !progress || !ladder) return;
    // Kept because the next line overwrites the count, and the check for a newly completed stage
    // needs the old one.
    const int before = progress->StagesCompleted;
    // The reply's numbers replace the local ones and no attempt is deducted here, so calling
    // CompleteDungeonStage for the same battle as well would count it twice. The current value is
    // handed over as the default for a field the record lacks.
    progress->StagesCompleted = ZVTool::GetValueOrDefault<int>(DungeonSyncTags::CompletedStages, record, before);
    progress->AttemptsAvailable = ZVTool::GetValueOrDefault<int>(DungeonSyncTags::AttemptsAvailable, record, progress->AttemptsAvailable);
    // True only when the stage lies between the old and the new count. Going from 5 to 6 with
    // index 5 raises the event; a replay of index 3 does not.
    if (stageIndex >= before && stageIndex < progress->StagesCompleted)
        DungeonProgressed.Invoke(std::string(dungeonId), stageIndex < int(ladder->size()) - 1);
    if (const DungeonProgressItem* changed = ProgressOf(dungeonId)) DungeonProgressChanged.Invoke(*changed);
}

void DungeonModel::ResetDungeonAttempts() {
    const DaySchedule* today = GetDungeonScheduleItemForToday();
    if (!today) return;
    // Comes after the schedule check, so a day without dungeons costs no reset. The count stays at
    // 0 instead of going negative, but the refill below happens either way: the caller must
    // already know that the reset was accepted.
    AttemptResetsAvailable = std::max(0, AttemptResetsAvailable - 1);
    // Walks by index because listeners run inside the loop; an iterator would become invalid if
    // one of them made the list grow.
    for (size_t i = 0; i < dungeonProgress_.size(); ++i) {
        auto entry = today->find(dungeonProgress_[i].DungeonId);
        // Dungeons not open today, and those already at their daily number, are skipped and raise
        // no event. With 2 daily attempts, a dungeon at 0 goes to 2 and is announced, while one at
        // 2 is left alone.
        if (entry == today->end() || dungeonProgress_[i].AttemptsAvailable == entry->second.DailyAttempts) continue;
        dungeonProgress_[i].AttemptsAvailable = entry->second.DailyAttempts;
        // Listeners get a copy, so the reference they receive stays valid even if the list changes
        // during the event.
        const DungeonProgressItem changed = dungeonProgress_[i];
        DungeonProgressChanged.Invoke(changed);
    }
}
