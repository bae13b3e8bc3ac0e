// DungeonModel's documents, day, daily progress, save and sync. The queries and commands
// are DungeonModelRules.cpp.

#include "src/model/DungeonModel.h"

#include <charconv>
#include <chrono>

#include "engine/core/JsonMembers.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ScheduleDay.h"
#include "src/foundation/TextLocalization.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/RewardItemList.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/BaseItem.h"
#include "src/model/FormulasModel.h"
#include "src/model/PlayerModel.h"

namespace {

using Tags = DungeonModel::DungeonParsingTags;

// BuildDayTexts appends the schedule's day number, so day 3 looks up the text "DUNGEON_DAY_3".
constexpr std::string_view kDayPrefix = "DUNGEON_DAY_";
constexpr std::string_view kProgressId = "DungeonId";
constexpr std::string_view kProgressCompleted = "StagesCompleted";
constexpr std::string_view kProgressAttempts = "AttemptsAvailable";
/// Seconds after the day's progress is brought up to date before it is saved.
constexpr double kSaveDelay = 1;

void LogNoObject(std::string_view name) {
    ZVDebug::LogError("[DungeonModel] \"" + std::string(name) + "\" is not a JSON object; no dungeons read from it");
}

/// The document `name` when it is a JSON object; a null value (logged) otherwise.
engine::Value ReadObject(std::string_view name) {
    // Callers ask the returned value for a dictionary, so the null value of a bad document makes
    // them skip their loop without a separate error path.
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(name));
    if (parsed && parsed.Value().TryGet<engine::Dictionary>()) return std::move(parsed).Value();
    LogNoObject(name);
    return {};
}

std::vector<Item> Rewards(std::string_view key, const engine::Dictionary& stage) {
    // A missing key and a value that is not an object both reach RewardItemList as a null pointer.
    const engine::Value* value = stage.Find(key);
    return RewardItemList(value ? value->TryGet<engine::Dictionary>() : nullptr).GetRewardList();
}

// Converted to offset zero first, so the saved text does not depend on the offset the value was
// held in.
std::string SaveText(const DateTimeOffset& value) { return ZVTime::GetServerDateTimeOffsetString(value.ToOffset({})); }

}  // namespace

// ---- the documents ----

void DungeonModel::Awake() {
    // The documents come before the subscriptions because both handlers walk the ladders and the
    // schedule.
    ReadDocuments();
    if (GameSpine* spine = GameSpine::current())
        saveLoaded_ = spine->SaveLoadedDelegate.Subscribe([this] { SaveLoadedHandler(); });
    if (ZVTime* clock = ZVTime::instance())
        dailyReset_ = clock->DailyResetDelegate.Subscribe([this](float) { DailyResetHandler(); });
}

// Splits the stages document into one outline per dungeon with its raw text and stage count. The
// stages themselves are parsed later by Stored, whose cache is dropped here so that it cannot
// outlive the outlines it was built from.
void DungeonModel::ReadDocuments() {
    ladders_.clear();
    stages_.reset();
    dungeonSchedule_.clear();
    dungeonDayMapping_.clear();
    laddersText_ = InfoDocs::LoadAsText(Tags::DUNGEON_STAGES_INFODOC);
    if (auto members = engine::Value::MembersOfJson(laddersText_)) {
        for (engine::Value::JsonMember& member : engine::UniqueJsonMembers(std::move(members).Value()))
            ladders_.push_back({std::move(member.key), member.text, 0});
        for (LadderOutline& ladder : ladders_) {
            // A dungeon without a list stays in `ladders_` with empty text and a count of 0, so it
            // still receives a progress item and keeps its position.
            if (ladder.stagesText.empty() || ladder.stagesText.front() != '[') {
                ZVDebug::LogError("[DungeonModel] Dungeon " + ladder.dungeonId + " has no list of stages");
                ladder.stagesText = {};
                continue;
            }
            ladder.stageCount = int(engine::ElementsOfCheckedJson(ladder.stagesText).size());
        }
    } else {
        LogNoObject(Tags::DUNGEON_STAGES_INFODOC);
    }
    const engine::Value scheduleDocument = ReadObject(Tags::DUNGEON_SCHEDULE_INFODOC);
    if (const engine::Dictionary* days = scheduleDocument.TryGet<engine::Dictionary>()) {
        for (const auto& [dayKey, dungeons] : *days) {
            int day = 0;
            const auto [end, error] = std::from_chars(dayKey.data(), dayKey.data() + dayKey.size(), day);
            // The whole key must be a number: "3" passes, while "3x" stops before its end and an
            // empty key gives an error, and both are skipped.
            if (error != std::errc() || end != dayKey.data() + dayKey.size()) {
                ZVDebug::LogError("[DungeonModel] Day " + dayKey + " of \"DungeonSchedule\" is not a number; skipped");
                continue;
            }
            // Different keys can give one number, such as "1" and "01"; the later one starts from
            // an empty schedule and does not merge with the earlier.
            DaySchedule& schedule = dungeonSchedule_[day] = DaySchedule();
            for (const auto& [dungeonId, value] : ZVTool::GetValueOrEmpty<engine::Dictionary>(dayKey, *days)) {
                const auto* entry = value.TryGet<engine::Dictionary>();
                schedule[dungeonId] = {ZVTool::GetValueOrEmpty<std::string>(Tags::HERO_TAG, entry),
                                       ZVTool::GetValueOrDefault<int>(Tags::DAILY_ATTEMPTS, entry, 1)};
                // The reverse of the schedule, from dungeon to its days, from which BuildDayTexts
                // makes the day lists.
                dungeonDayMapping_[dungeonId].insert(day);
            }
        }
    }
}

// Parses every ladder on the first call and returns the cached result afterwards. The reference
// stays valid until ReadDocuments resets the cache, so callers should not keep it across a reread.
const DungeonModel::Stages& DungeonModel::Stored() const {
    if (stages_) return *stages_;
    Stages& built = stages_.emplace();
    for (const LadderOutline& outline : ladders_) {
        // Added before any check that can skip the dungeon, so index i here and index i in
        // `ladders_` always mean the same dungeon.
        Ladder& ladder = built.ladders.emplace_back();
        if (outline.stagesText.empty()) continue;
        // A part of a document the reader accepted, a list as the outline found.
        auto parsed = engine::Value::FromJson(outline.stagesText);
        const engine::List* list = parsed ? parsed.Value().TryGet<engine::List>() : nullptr;
        if (!list) continue;
        for (const engine::Value& entry : *list) {
            const auto* stage = entry.TryGet<engine::Dictionary>();
            const engine::Dictionary empty;
            // A stage that is not an object is read as an empty one and gets the defaults below.
            // Skipping it would shift the index, and with it the base level, of every later stage.
            const engine::Dictionary& s = stage ? *stage : empty;
            DungeonStageInfo info;
            info.DungeonId = outline.dungeonId;
            // The size before the push is the stage's own 0-based index: the first stage gets 0,
            // the second 1.
            info.StageIndex = int(ladder.size());
            info.StageId = ZVTool::GetValueOrEmpty<std::string>(Tags::STAGE_ID, s);
            info.BaseLevel = FormulasModel::GetDungeonBaseLevel(info.StageIndex);
            info.HeroRequirement = ZVTool::GetValueOrDefault<int>(Tags::HERO_REQUIREMENT, s, 1);
            info.MainTheme = ZVTool::GetValueOrEmpty<std::string>(Tags::MAIN_THEME, s);
            info.CastleTheme = ZVTool::GetValueOrEmpty<std::string>(Tags::CASTLE_THEME, s);
            info.BonusMultiplier = ZVTool::GetValueOrDefault<float>(Tags::BONUS_MULTIPLIER, s, 1.0f);
            info.Rewards = Rewards(Tags::REWARDS, s);
            info.FarmRewards = Rewards(Tags::FARM_REWARDS, s);
            // Builds a lookup from item hash to the dungeon and stage that give it. First-clear
            // and farm rewards have separate maps, and a stage listing two items with one hash is
            // entered twice.
            for (const Item& item : info.Rewards)
                built.withReward[BaseItem::GetHashForItem(item)].emplace_back(outline.dungeonId, info.StageIndex);
            for (const Item& item : info.FarmRewards)
                built.withFarmReward[BaseItem::GetHashForItem(item)].emplace_back(outline.dungeonId, info.StageIndex);
            // Moved last, because the loops above still read the rewards and the index from
            // `info`.
            ladder.push_back(std::move(info));
        }
    }
    return built;
}

// ---- the day and its progress ----

int DungeonModel::DungeonDayNow() {
    return ScheduleWeekday(ZVTime::CurrentTime(), std::chrono::hours(ServerVarsModel::DailyResetTime));
}

void DungeonModel::SaveLoadedHandler() {
    // Set before InitDungeonProgress, which finds today's attempts through it.
    CurrentDungeonDay = DungeonDayNow();
    InitDungeonProgress();
    BuildDayTexts();
    const PlayerModel* player = PlayerModel::instance();
    if (player && player->Level() < ServerVarsModel::DungeonUnlockLevel) {
        if (PlayerModel* levels = PlayerModel::instance())
            levelUp_ = levels->LevelUpDelegate.Subscribe([this](int level, int, int) { LevelUpHandler(level); });
    } else {
        AreDungeonsUnlocked = true;
    }
    // True for an empty string as well as for one of spaces, tabs and line breaks, since neither
    // has another character to find.
    const bool blank = lastSelectedDungeon_.find_first_not_of(" \t\r\n") == std::string::npos;
    // A saved choice that is not open today is replaced too; when no dungeon is open the selection
    // becomes empty.
    if (blank || !IsDungeonOpen(lastSelectedDungeon_))
        SetLastSelectedDungeon(GetLeastProgressedOpenDungeon(0).value_or(std::string()));
}

void DungeonModel::InitDungeonProgress() {
    AttemptResetsAvailable = ServerVarsModel::DungeonAttemptResetDailyMax;
    auto today = dungeonSchedule_.find(CurrentDungeonDay);
    const DateTimeOffset next = ZVTime::GetNextDayReset();
    // The stored time tells whether a reset has passed. If it holds Tuesday's reset, a start
    // before that computes the same time and keeps the attempts; a start after it computes
    // Wednesday's, which is later, so attempts are granted anew.
    const bool newDay = next > NextResetTime;
    if (newDay) NextResetTime = next;
    for (const LadderOutline& ladder : ladders_) {
        const std::string& dungeonId = ladder.dungeonId;
        // Stays 0 for a dungeon that is not scheduled today, so on a new day its leftover attempts
        // are removed as well.
        int granted = 0;
        if (today != dungeonSchedule_.end())
            if (auto entry = today->second.find(dungeonId); entry != today->second.end()) granted = entry->second.DailyAttempts;
        if (DungeonProgressItem* progress = ProgressOf(dungeonId)) {
            // Just the attempts are renewed; completed stages carry over from day to day.
            if (newDay) progress->AttemptsAvailable = granted;
        } else {
            // A dungeon without progress, for example one added to the documents after the save
            // was made, starts at stage 0 with today's attempts even when the day is not new.
            dungeonProgress_.push_back({dungeonId, 0, granted});
        }
    }
    ZVTool::ScheduleSave(kSaveDelay);
}

void DungeonModel::DailyResetHandler() {
    // The minimum value makes any computed reset time later, so InitDungeonProgress treats this as
    // a new day whatever time was stored.
    NextResetTime = DateTimeOffset::MinValue();
    CurrentDungeonDay = DungeonDayNow();
    InitDungeonProgress();
    // Listeners are called over a copy, because one that leads to a change of `dungeonProgress_`,
    // such as a Sync that clears it, would invalidate the loop.
    const std::vector<DungeonProgressItem> snapshot = dungeonProgress_;
    for (const DungeonProgressItem& progress : snapshot) DungeonProgressChanged.Invoke(progress);
}

void DungeonModel::BuildDayTexts() {
    dungeonDayMappingText_.clear();
    for (const auto& [dungeonId, days] : dungeonDayMapping_) {
        std::string joined;
        for (int day : days) {
            if (!joined.empty()) joined += ", ";
            joined += TextLocalization::Text(std::string(kDayPrefix) + std::to_string(day));
        }
        // The closing tag pairs with the colour tag put in front. A dungeon open on days 1 and 4
        // gets the texts of "DUNGEON_DAY_1" and "DUNGEON_DAY_4", joined by a comma, between the
        // two.
        dungeonDayMappingText_[dungeonId] = ZVTool::Format("{0}{1}{2}", GetDungeonColourTagFromId(dungeonId), joined, "</color>");
    }
}

void DungeonModel::LevelUpHandler(int newLevel) {
    if (newLevel < ServerVarsModel::DungeonUnlockLevel) return;
    // The wait ends and the flag is set before the event, so listeners already see the dungeons
    // unlocked and later level-ups do not raise it again.
    levelUp_.Reset();
    AreDungeonsUnlocked = true;
    DungeonsUnlocked.Invoke();
    SetLastSelectedDungeon(GetLeastProgressedOpenDungeon(0).value_or(std::string()));
}

// ---- save and sync ----

void DungeonModel::Save(SaveDict<ISavableGame>& saveDict) {
    saveDict.Set(Tags::LAST_SELECTED_DUNGEON, lastSelectedDungeon_);
    saveDict.Set(Tags::NEXT_RESET_TIME, SaveText(NextResetTime));
    engine::Dictionary progress;
    // The id is written both as the key and inside the item; Load prefers the inner one and falls
    // back to the key.
    for (const DungeonProgressItem& item : dungeonProgress_)
        progress.Set(item.DungeonId, engine::Dictionary{{std::string(kProgressId), item.DungeonId},
                                                        {std::string(kProgressCompleted), item.StagesCompleted},
                                                        {std::string(kProgressAttempts), item.AttemptsAvailable}});
    saveDict.Set(Tags::DUNGEON_PROGRESS, std::move(progress));
}

void DungeonModel::Load(const SaveDict<ISavableGame>& saveDict) {
    // Taken as saved, without a check; SaveLoadedHandler replaces it once the day is known if it
    // is blank or not open.
    lastSelectedDungeon_ = saveDict.GetValueOrEmpty<std::string>(Tags::LAST_SELECTED_DUNGEON);
    NextResetTime = ZVTime::ParseDateTimeOffset(Tags::NEXT_RESET_TIME, saveDict, DateTimeOffset::MinValue());
    dungeonProgress_.clear();
    for (const auto& [dungeonId, value] : saveDict.GetValueOrEmpty<engine::Dictionary>(Tags::DUNGEON_PROGRESS)) {
        engine::Dictionary item;
        if (!ZVTool::TryConvert(value, item)) continue;  // logged, and the file is rejected
        dungeonProgress_.push_back({ZVTool::GetValueOrDefault<std::string>(kProgressId, item, dungeonId),
                                    std::max(0, ZVTool::GetValueOrDefault<int>(kProgressCompleted, item, 0)),
                                    std::max(0, ZVTool::GetValueOrDefault<int>(kProgressAttempts, item, 0))});
    }
    // A save without a reset time gets the minimum value as its default. Its progress is dropped
    // entirely, completed stages included, and InitDungeonProgress then creates each dungeon
    // afresh.
    if (NextResetTime == DateTimeOffset::MinValue()) {
        ZVDebug::Log("Resetting dungeon progress!");
        dungeonProgress_.clear();
    }
}

void DungeonModel::Sync(const engine::Dictionary& serverData) {
    const engine::Value* section = serverData.Find(Tags::DUNGEON_PROGRESSION);
    const engine::Dictionary* progression = section ? section->TryGet<engine::Dictionary>() : nullptr;
    // A sync without the section, or with something other than an object there, leaves resets and
    // progress untouched.
    if (!progression) return;
    AttemptResetsAvailable = ZVTool::GetValueOrDefault<int>(Tags::ATTEMPT_RESETS_AVAILABLE, *progression,
                                                            ServerVarsModel::DungeonAttemptResetDailyMax);
    // The server's list replaces the held one instead of being merged, so a dungeon it leaves out
    // has no progress item until InitDungeonProgress next runs.
    dungeonProgress_.clear();
    for (const auto& [dungeonId, value] : *progression) {
        const auto* item = value.TryGet<engine::Dictionary>();
        if (!item) continue;
        dungeonProgress_.push_back({dungeonId, ZVTool::GetValueOrDefault<int>(Tags::COMPLETED_STAGES, *item, 0),
                                    ZVTool::GetValueOrDefault<int>(Tags::ATTEMPTS_AVAILABLE, *item, 0)});
    }
}
