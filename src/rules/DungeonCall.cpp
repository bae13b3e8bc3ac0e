/*
 * Checks a request's dungeon day against the schedule and the player's level, and separately
 * writes missing rune ids into a reward list in place, keeping no state between calls.
 */
#include "src/rules/DungeonCall.h"

#include <charconv>
#include <string>

#include "engine/crypto/SecureRandom.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/DungeonSyncTags.h"

namespace DungeonCall {

int DayOf(const engine::Dictionary* body) {
    const std::string text = ZVTool::GetValueOrEmpty<std::string>(DungeonSyncTags::DungeonDay, body);
    int day = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
    // The number must fill the whole text: "12" gives 12, while "12a" stops at the "a" and gives
    // -1, as does an empty text.
    return error == std::errc() && end == text.data() + text.size() ? day : -1;
}

bool OpenToday(const RuleCall& call, std::string_view dungeonID) {
    const RuleDesign::DungeonDay today = call.design.DungeonsToday();
    // A player exactly at the unlock level passes.
    return DayOf(call.body) == today.day && today.attempts.contains(dungeonID) &&
           call.state.PlayerLevel() >= call.design.Constants().dungeonUnlockLevel;
}

bool WithRecordIds(engine::List& reward) {
    for (engine::Value& item : reward) {
        auto* entry = item.TryGet<engine::Dictionary>();
        const bool rune = entry && ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemType, entry) ==
                                       ItemTypeServerTags::Rune;
        engine::Value* modelObject = rune ? entry->Find(ZVConst::SERVER_MODEL_OBJECT) : nullptr;
        auto* runeObject = modelObject ? modelObject->TryGet<engine::Dictionary>() : nullptr;
        // Runes that already carry an id keep it, so a second pass over the same list changes
        // nothing.
        if (!runeObject || runeObject->Contains(RuneSyncTags::RuneUUID)) continue;
        auto uuid = engine::SecureRandom::Guid();
        // Runes earlier in the list keep their new ids here; both battle callers then answer with
        // a 500 instead of the reward.
        if (!uuid) return false;
        runeObject->Set(RuneSyncTags::RuneUUID, uuid.Value());
    }
    return true;
}

}  // namespace DungeonCall
