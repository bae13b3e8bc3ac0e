// The dungeons' progression as a played battle changes it.

#include <string>

#include "src/foundation/DictionaryViews.h"
#include "src/rules/DungeonSyncTags.h"
#include "src/rules/PlayerState.h"

// Copies the dungeon section, writes one dungeon's two counts into its record and returns the
// result, leaving the state itself unchanged.
engine::Dictionary PlayerState::DungeonProgressionOf(std::string_view dungeonID, const DungeonProgress& progress) const {
    const auto* section = ZVTool::GetInPlace<engine::Dictionary>(DungeonSyncTags::Progression, syncData_);
    engine::Dictionary next = section ? *section : engine::Dictionary{};
    engine::Value* record = next.Find(dungeonID);
    engine::Dictionary entry = record && record->IsDictionary() ? record->AsDictionary() : engine::Dictionary{};
    // Both counts are stored as given, with no clamping or adding, so the caller passes final
    // values, not differences.
    entry.Set(DungeonSyncTags::CompletedStages, progress.completedStages);
    entry.Set(DungeonSyncTags::AttemptsAvailable, progress.attempts);
    next.Set(std::string(dungeonID), std::move(entry));
    return next;
}
