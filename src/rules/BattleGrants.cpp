/*
 * Turns a battle's item list into a paid-out reply. The player xp has to be summed from the final
 * list before Reply takes it over, since Reply moves the list into the transaction. Reply then
 * works out the level that xp reaches and replays the payment on the state to find which sections
 * the level-up alone changes.
 */
#include "src/rules/BattleGrants.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/Rulebook.h"

namespace BattleGrants {

using Tags = ItemTypeServerTags;

engine::List Times(const engine::List& items, int times) {
    engine::List list;
    for (const engine::Value& element : items) {
        const auto* design = element.TryGet<engine::Dictionary>();
        engine::Dictionary item = design ? *design : engine::Dictionary{};
        // A missing amount counts as 0, and an element that is no dictionary becomes an item of
        // amount 0, so the result keeps the length and order of `items`. An amount of 120 with
        // `times` 3 becomes 360.
        item.Set(ZVConst::SERVER_AMOUNT, ZVTool::GetValueOrDefault<int>(ZVConst::SERVER_AMOUNT, item, 0) * times);
        list.emplace_back(std::move(item));
    }
    return list;
}

int PlayerXpOf(const engine::List& items) {
    int xp = 0;
    for (const engine::Value& element : items) {
        const auto* item = element.TryGet<engine::Dictionary>();
        if (ZVTool::GetValueOrEmpty<std::string>("item_type", item) == Tags::PlayerXP)
            xp += ZVTool::GetValueOrDefault<int>(ZVConst::SERVER_AMOUNT, item, 0);
    }
    return xp;
}

namespace {

/// The sections that differ in `after` from `before`, whole.
engine::Dictionary Changed(const PlayerState& before, const PlayerState& after) {
    engine::Dictionary changed;
    for (const auto& [key, value] : after.SyncData()) {
        // Walks `after` alone, so a section that only `before` holds is not reported.
        const engine::Value* was = before.SyncData().Find(key);
        if (!was || !(*was == value)) changed.Set(key, value);
    }
    return changed;
}

/// The sections the level-up changes beyond the reply's transaction: the player's level and
/// xp, and what its rewards add.
engine::Dictionary LevelUpSections(const PlayerState& state, const engine::Dictionary& data, std::pair<int, int> level,
                                   const engine::List& levelUpRewards) {
    // The paid state is the baseline of the comparison below, so a section that only the payment
    // changed is not listed as replaced.
    engine::Result<PlayerState> paid = state.Applied(data);
    if (!paid) return {};  // the rulebook refuses the reply itself
    PlayerState after = paid.Value();
    if (!levelUpRewards.empty()) {
        engine::Result<PlayerState> granted = after.Applied(Rulebook::Transaction(levelUpRewards, {}));
        // When the rewards cannot be applied, `after` stays the paid state: the failure is logged
        // and the new level and xp are still reported.
        if (granted)
            after = granted.Value();
        else
            engine::Log::Error("[Rulebook] A level-up's rewards are not held by the state: " + granted.Error());
    }
    // Read after the rewards are applied, because the section is replaced whole: anything they
    // changed in it must survive next to the new level and xp.
    engine::Dictionary player = after.Section(PlayerSyncTags::Player);
    player.Set(PlayerSyncTags::Level, level.first);
    player.Set(PlayerSyncTags::Experience, level.second);
    return Changed(paid.Value(), after.Replaced(engine::Dictionary{{std::string(PlayerSyncTags::Player), player}}));
}

}  // namespace

RuleReply Reply(const PlayerState& state, const RuleDesign& design, engine::List reward, engine::List consumed,
                int playerXp) {
    const std::pair<int, int> level =
        design.PlayerLevelAfter(state.PlayerLevel(), int(state.PlayerCount(PlayerSyncTags::Experience)), playerXp);
    // Both levels are needed, as one grant of xp can pass several levels; `state` still holds the
    // old one.
    const engine::List levelUpRewards = design.PlayerLevelUpRewards(state.PlayerLevel(), level.first);
    RuleReply reply = Rulebook::Success(Rulebook::Transaction(std::move(reward), std::move(consumed)));
    // Grants only: the transaction code reads an empty list as a malformed reply.
    if (!levelUpRewards.empty())
        reply.data.Set(ZVConst::SERVER_LEVEL_UP_TRANSACTION,
                       engine::Dictionary{{std::string(ZVConst::SERVER_REWARD), levelUpRewards}});
    // Comes after `reply.data` is filled, since the sections are computed by applying that data.
    reply.replaced = LevelUpSections(state, reply.data, level, levelUpRewards);
    return reply;
}

}  // namespace BattleGrants
