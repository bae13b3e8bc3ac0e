/*
 * Builds the event and stage records from their document objects and answers questions about them:
 * which stage or chapter is unlocked, what is left of a limited reward, what state an event is in.
 * A stage keeps its design's limited items apart from the one it currently offers. Attaching,
 * resetting or counting through the stage's own methods recomputes that offer from the design and
 * the progress record. Changing the record directly through its accessor skips this step. Lookups
 * by index give null outside the list, and the neighbour searches build on that.
 */
#include "src/model/GeneralizedEventStageInfo.h"

#include <algorithm>
#include <cctype>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVTime.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/RewardItemList.h"

namespace GeneralizedEvents {
namespace {

using Tags = GeneralizedEventModel::GeneralizedEventParsingTags;

// Empty text counts as blank, since all_of is true for an empty range. The characters are taken as
// unsigned char because isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

/// The reward dictionary under `key`; null when it is missing or no dictionary.
const engine::Dictionary* RewardsUnder(const engine::Dictionary& stage, std::string_view key) {
    const engine::Value* value = stage.Find(key);
    return value ? value->TryGet<engine::Dictionary>() : nullptr;
}

/// The text under `key`, or nothing when it is missing or empty.
std::optional<std::string> OptionalText(const engine::Dictionary& stage, std::string_view key) {
    // Text of white space alone is kept as a value, which is why HasSpecialHero tests for blank
    // text as well.
    std::string text = ZVTool::GetValueOrDefault<std::string>(key, stage, "");
    if (text.empty()) return std::nullopt;
    return text;
}

template <class List>
typename List::value_type At(const List& list, int index) {
    // Out-of-range indexes are ordinary input here: the chapter before chapter 0 is asked for as
    // -1, and the one after the last as the list's size. Both give null.
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : nullptr;
}

}  // namespace

// ---- stage ----

std::shared_ptr<GeneralizedEventStageInfo> GeneralizedEventStageInfo::FromDocument(const std::string& eventID,
                                                                                   int chapterIndex,
                                                                                   const std::string& chapterID,
                                                                                   int stageIndex,
                                                                                   const engine::Dictionary& stage) {
    // A missing reward object arrives here as null, not as an empty dictionary.
    const RewardItemList firstClear(RewardsUnder(stage, Tags::FIRST_TIME_REWARDS));
    const RewardItemList farm(RewardsUnder(stage, Tags::REWARDS));
    const RewardItemList limited(RewardsUnder(stage, Tags::LIMITED_REWARDS));
    auto info = std::make_shared<GeneralizedEventStageInfo>(
        ZVTool::GetValueOrDefault<std::string>(Tags::STAGE_ID, stage, ""),
        ZVTool::GetValueOrDefault<int>(Tags::BASE_LEVEL, stage, 1),
        ZVTool::GetValueOrDefault<std::string>(Tags::MAIN_THEME, stage, ""),
        ZVTool::GetValueOrDefault<std::string>(Tags::CASTLE_THEME, stage, ""), firstClear.GetRewardList());
    info->EventID = eventID;
    info->ChapterIndex = chapterIndex;
    info->ChapterID = chapterID;
    info->StageIndex = stageIndex;
    info->Energy = ZVTool::GetValueOrDefault<int>(Tags::ENERGY, stage, 0);
    info->FarmRewards = farm.GetRewardList();
    info->EnemyDisplayIcon = OptionalText(stage, Tags::ENEMY_ICON);
    info->SpecialHeroID = OptionalText(stage, Tags::SPECIAL_HERO);
    info->IsBonusStage = ZVTool::GetValueOrDefault<bool>(Tags::BONUS_STAGE, stage, false);
    info->Stars3Offset = ZVTool::GetValueOrDefault<int>(Tags::STARS3_OFFSET, stage, 0);
    info->Stars2Offset = ZVTool::GetValueOrDefault<int>(Tags::STARS2_OFFSET, stage, 0);
    info->allLimitedRewards_ = limited.GetLimitedRewardList();
    if (!info->allLimitedRewards_.empty()) {
        // The first limited item is the one the stage offers; the others are just kept in the
        // list.
        const LimitedItem& reward = info->allLimitedRewards_.front();
        info->HasLimitedRewards = true;
        // Kind and id must both match. If the first clear gives 5 and 3 of the offered item, the
        // sum is 8, and the cap is higher by 8 until the stage is completed.
        for (const Item& item : info->Rewards())
            if (item.itemType == reward.itemType && item.itemId == reward.itemId)
                info->FirstTimeLimitedRewardAmount += item.amount;
    }
    // Must come last: the fresh record takes its key from the event id and indexes set above, and
    // the offer is worked out from the limited items and the first-clear sum.
    info->ResetStageData();
    return info;
}

bool GeneralizedEventStageInfo::HasSpecialHero() const { return SpecialHeroID && !IsBlank(*SpecialHeroID); }

void GeneralizedEventStageInfo::SetGeneralizedEventStageData(
    GeneralizedEvents::GeneralizedEventStageData generalizedEventStageData) {
    stageData_ = std::move(generalizedEventStageData);
    // The record may come with an amount already collected, so the offer from before no longer
    // fits.
    FitLimitedRewardToProgress();
}

void GeneralizedEventStageInfo::ResetStageData() {
    // The key is rebuilt from the stage's own fields, not taken from the old record, so this also
    // works for the first record, when no key has been set yet.
    stageData_ = GeneralizedEvents::GeneralizedEventStageData(GeneralizedEventStageKey(EventID, ChapterIndex, StageIndex));
    FitLimitedRewardToProgress();
}

void GeneralizedEventStageInfo::UpdateStarsReceived(int starsReceived, bool forceUpdate) {
    stageData_.UpdateStarsReceived(starsReceived, forceUpdate);
}

bool GeneralizedEventStageInfo::IsLimitedRewardRemaining() const {
    // Compares with maxAmount alone, without the first-clear share that
    // RemainingLimitedRewardAmount adds before completion.
    return HasLimitedRewards && LimitedReward && stageData_.CollectedLimitedRewardAmount < LimitedReward->maxAmount;
}

int GeneralizedEventStageInfo::RemainingLimitedRewardAmount() const {
    if (allLimitedRewards_.empty()) return 0;
    // With maxAmount 10, a first-clear sum of 5 and 12 collected, the cap before completion is 15
    // and 3 are left. Once the stage is completed the cap is 10, and the difference of -2 is
    // raised to 0.
    const int cap = allLimitedRewards_.front().maxAmount + (stageData_.StageCompleted ? 0 : FirstTimeLimitedRewardAmount);
    return std::max(cap - stageData_.CollectedLimitedRewardAmount, 0);
}

void GeneralizedEventStageInfo::IncrementCollectedLimitedRewardAmount(int amountCollected,
                                                                       bool incrementChapterLimitedRewardAmount) {
    stageData_.IncrementCollectedLimitedRewardAmount(amountCollected, incrementChapterLimitedRewardAmount);
    // Runs after the count, since it reads the collected amount from the record.
    FitLimitedRewardToProgress();
}

void GeneralizedEventStageInfo::FitLimitedRewardToProgress() {
    if (allLimitedRewards_.empty()) return;
    // Starts from the design's item and not from the current offer, so the offer can grow back
    // after a reset. With a design amount of 5 and 3 left, 3 are offered. With nothing left the
    // reward stays set with amount 0, so having a value does not mean that something can be
    // collected.
    LimitedItem offered = allLimitedRewards_.front();  // same kind, id and cap as the design's
    offered.amount = std::min(offered.amount, RemainingLimitedRewardAmount());
    LimitedReward = std::move(offered);
}

// ---- chapter ----

bool GeneralizedEventChapterInfo::HasHeroTagRequirement() const { return !IsBlank(HeroTag); }

GeneralizedEventChapterInfo::StagePtr GeneralizedEventChapterInfo::GetStageInfo(int stageIndex) const {
    return At(Stages, stageIndex);
}

GeneralizedEventChapterInfo::StagePtr GeneralizedEventChapterInfo::GetLastUnlockedStageInfo() const {
    // Searched from the back, so locked stages further forward do not matter. Null entries are
    // skipped.
    for (auto stage = Stages.rbegin(); stage != Stages.rend(); ++stage)
        if (*stage && (*stage)->GeneralizedEventStageData().StageUnlocked) return *stage;
    return nullptr;
}

void GeneralizedEventChapterInfo::SetChapterData(
    GeneralizedEvents::GeneralizedEventChapterData generalizedEventChapterData) {
    chapterData_ = std::move(generalizedEventChapterData);
}

void GeneralizedEventChapterInfo::ResetChapterData() {
    // The new record is built in full from the old one's key before it replaces it. The chapter
    // keeps its event id nowhere else, so the key has to be carried over.
    chapterData_ = GeneralizedEvents::GeneralizedEventChapterData(chapterData_.GeneralizedEventChapterKey);
}

// ---- event ----

std::shared_ptr<GeneralizedEventItemInfo> GeneralizedEventItemInfo::FromDocument(const std::string& eventID,
                                                                                 const engine::Dictionary& info) {
    // A missing date becomes the latest representable time, which the clock does not pass, so an
    // event without a start date does not count as started.
    const DateTimeOffset never = DateTimeOffset::MaxValue();
    Settings settings;
    settings.EventItemID = eventID;
    settings.UnlockLevel = ZVTool::GetValueOrDefault<int>(Tags::UNLOCK_LEVEL, info, 1);
    settings.EventPriority = ZVTool::GetValueOrDefault<int>(Tags::EVENT_PRIORITY, info, 1);
    settings.EventPreviewTime = ZVTime::ParseDateTimeOffset(Tags::EVENT_PREVIEW_DATE, info, never);
    settings.EventStartTime = ZVTime::ParseDateTimeOffset(Tags::EVENT_START_DATE, info, never);
    settings.EventEndTime = ZVTime::ParseDateTimeOffset(Tags::EVENT_END_DATE, info, never);
    settings.EventType = ZVTool::GetValueOrDefault(Tags::EVENT_TYPE, info, GeneralizedEventType::None);
    settings.EventEnergyType =
        ZVTool::GetValueOrDefault(Tags::EVENT_ENERGY_TYPE, info, GeneralizedEventEnergyType::None);
    settings.EventBannerImage = ZVTool::GetValueOrDefault<std::string>(Tags::EVENT_BANNER_URL, info, "");
    return std::make_shared<GeneralizedEventItemInfo>(std::move(settings));
}

GeneralizedEventStatusPair GeneralizedEventItemInfo::GetGeneralizedEventTimerStatus() const {
    const PlayerModel* player = PlayerModel::instance();
    // Without a player the level is 0, below the default unlock level of 1.
    return GetGeneralizedEventTimerStatus(ZVTime::CurrentTimeUTC(), player ? player->Level() : 0);
}

GeneralizedEventStatusPair GeneralizedEventItemInfo::GetGeneralizedEventTimerStatus(const DateTimeOffset& now,
                                                                                    int playerLevel) const {
    return GeneralizedEventTimes{EventPreviewTime(), EventStartTime(), EventEndTime(), UnlockLevel()}.StatusAt(
        now, playerLevel);
}

GeneralizedEventItemInfo::ChapterPtr GeneralizedEventItemInfo::GetChapterInfo(int chapterIndex) const {
    return At(chapters_, chapterIndex);
}

GeneralizedEventItemInfo::ChapterPtr GeneralizedEventItemInfo::GetLastUnlockedChapterInfo() const {
    for (auto chapter = chapters_.rbegin(); chapter != chapters_.rend(); ++chapter)
        if (*chapter && (*chapter)->GeneralizedEventChapterData().ChapterUnlocked) return *chapter;
    return nullptr;
}

GeneralizedEventItemInfo::ChapterPtr GeneralizedEventItemInfo::GetNextUnlockedChapter(
    const GeneralizedEventChapterInfo* currentChapterInfo) const {
    if (!currentChapterInfo) return nullptr;
    // Looks at the direct neighbour only: if that chapter is locked the result is null, even when
    // a later one is unlocked.
    ChapterPtr next = GetChapterInfo(currentChapterInfo->ChapterIndex + 1);
    return next && next->GeneralizedEventChapterData().ChapterUnlocked ? next : nullptr;
}

GeneralizedEventItemInfo::ChapterPtr GeneralizedEventItemInfo::GetPreviousChapter(
    const GeneralizedEventChapterInfo* currentChapterInfo) const {
    return currentChapterInfo ? GetChapterInfo(currentChapterInfo->ChapterIndex - 1) : nullptr;
}

}  // namespace GeneralizedEvents
