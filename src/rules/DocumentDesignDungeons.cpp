// The campaign's layout and the dungeons, read from the design documents as the game's
// campaign and dungeon models read them; the dungeon day is the host's.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ScheduleDay.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/DocumentDesign.h"

namespace {

/// The game's built-in value of each server variable read here, for documents without it.
namespace Builtin {
constexpr int MaxAreaIndex = 6;
}  // namespace Builtin

/// The element `index` of `list`; null out of range.
const engine::Value* ElementOf(const engine::List& list, int index) {
    return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}

/// `text` as a day number of the dungeon schedule: all of it a whole number.
std::optional<int> DayNumber(std::string_view text) {
    int day = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return day;
}

}  // namespace

int DocumentDesign::CampaignStageCount(int area, int difficulty) const {
    const engine::Value* document = Document("MainCampaignClient");
    const engine::List* areas = document ? document->TryGet<engine::List>() : nullptr;
    if (!areas || area >= IntVariable("MaxAreaIndex", Builtin::MaxAreaIndex)) return 0;
    const engine::Value* areaEntry = ElementOf(*areas, area);
    const engine::Dictionary* fields = areaEntry ? areaEntry->TryGet<engine::Dictionary>() : nullptr;
    const engine::Value* lists = fields ? fields->Find("Difficulties") : nullptr;
    const engine::Value* list = lists && lists->IsList() ? ElementOf(lists->AsList(), difficulty) : nullptr;
    // A list of stages that is no list has none.
    return list && list->IsList() ? int(list->AsList().size()) : 0;
}

RuleDesign::DungeonDay DocumentDesign::DungeonsToday() const {
    DungeonDay today{ScheduleWeekday(At(), DailyResetHour()), {}};
    // The day's last entry in the schedule, a key that is no day number left out; a dungeon
    // without its count of attempts has one.
    const engine::Value* day = nullptr;
    for (const auto& [dayKey, dungeons] : Object("DungeonSchedule"))
        if (DayNumber(dayKey) == today.day) day = &dungeons;
    const engine::Dictionary* dungeons = day ? day->TryGet<engine::Dictionary>() : nullptr;
    if (!dungeons) return today;
    for (const auto& [dungeonID, value] : *dungeons)
        today.attempts.insert_or_assign(
            dungeonID, ZVTool::GetValueOrDefault<int>("DailyAttempts", value.TryGet<engine::Dictionary>(), 1));
    return today;
}

const engine::Value* DocumentDesign::DungeonStageEntry(std::string_view dungeonID, int stage) const {
    const engine::Value* stages = Object("DungeonsClient").Find(dungeonID);
    // A dungeon without a list of stages has none.
    return stages && stages->IsList() ? ElementOf(stages->AsList(), stage) : nullptr;
}

std::optional<engine::List> DocumentDesign::DungeonFirstWinRewards(std::string_view dungeonID, int stage) const {
    const engine::Value* entry = DungeonStageEntry(dungeonID, stage);
    if (!entry) return std::nullopt;
    const engine::Dictionary* fields = entry->TryGet<engine::Dictionary>();
    if (!fields) return engine::List();
    engine::List firstWin = RewardsUnder(*fields, "Rewards");
    for (engine::Value& item : RewardsUnder(*fields, "FirstTimeRewards")) firstWin.push_back(std::move(item));
    return Combined(firstWin);
}

std::optional<engine::List> DocumentDesign::DungeonFarmRewards(std::string_view dungeonID, int stage) const {
    const engine::Value* entry = DungeonStageEntry(dungeonID, stage);
    if (!entry) return std::nullopt;
    const engine::Dictionary* fields = entry->TryGet<engine::Dictionary>();
    const engine::Value* rewards = fields ? fields->Find("Rewards") : nullptr;
    const engine::Dictionary* farmed = rewards ? rewards->TryGet<engine::Dictionary>() : nullptr;
    if (!farmed) return engine::List();
    // The dungeons' items name their kind's id alone, not the record of a stack.
    engine::List items = RewardItems(*farmed);
    for (engine::Value& item : items) {
        engine::Value* modelObject = item.IsDictionary() ? item.AsDictionary().Find(ZVConst::SERVER_MODEL_OBJECT) : nullptr;
        if (modelObject && modelObject->IsDictionary()) modelObject->AsDictionary().Remove(ZVConst::SERVER_UUID);
    }
    return items;
}
