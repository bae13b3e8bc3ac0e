#pragma once
// The dungeons' part of "sync_data" and of their requests. "dungeon_progression" holds
// "resets_available" (the paid attempt resets left today) and one object per dungeon id with
// "complete_stages" and "attempts_available".

#include <string_view>

struct DungeonSyncTags {
    static constexpr std::string_view Progression = "dungeon_progression";
    static constexpr std::string_view CompletedStages = "complete_stages";
    static constexpr std::string_view AttemptsAvailable = "attempts_available";
    static constexpr std::string_view AttemptResetsAvailable = "resets_available";
    static constexpr std::string_view HardCurrencyBackup = "hard_currency_backup";
    static constexpr std::string_view DungeonDay = "dungeon_day";
    static constexpr std::string_view DungeonId = "world_id";
    static constexpr std::string_view StageNumber = "stage_number";
    static constexpr std::string_view NumBattles = "num_battles";
};
