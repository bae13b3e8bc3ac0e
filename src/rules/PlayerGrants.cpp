// What battles and the login calendar grant besides the currencies, as the state holds it: the
// energy pools, the player's xp and the quest points are counts of the "player" record (a spend
// of energy that names its pool's new recharge start sets it there; a host that keeps the pass
// fills its ladder with the quest points gained); campaign medals are the campaign's own count
// of completed stages, so granting them changes no record; hero xp that names no hero is the battle team's, which the client
// shares out, and xp that names an owned hero is that hero's; shards of a hero not owned are
// kept per hero in "unowned_hero_shards" until the hero is unlocked.

#include <algorithm>
#include <array>
#include <string>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/CampaignSync.h"
#include "src/rules/EnergyCatchUp.h"
#include "src/rules/PlayerState.h"
#include "src/rules/PlayerSections.h"

namespace {

using Tags = ItemTypeServerTags;

/// The granted kinds the "player" record counts under the same name.
constexpr std::array<std::string_view, 5> kPlayerCounts = {Tags::Energy, Tags::LegendaryHeroEventEnergy,
                                                           Tags::HolidayEventEnergy, PlayerSyncTags::Experience,
                                                           Tags::QuestPoints};

/// The dictionary under `key` of `dictionary`, made (empty) when absent or of another kind.
engine::Dictionary& Member(engine::Dictionary& dictionary, std::string_view key) {
    engine::Value* value = dictionary.Find(key);
    if (!value || !value->IsDictionary()) value = &dictionary.Set(key, engine::Dictionary{});
    return value->AsDictionary();
}

}  // namespace

int64_t PlayerState::PlayerCount(std::string_view key) const {
    const auto* player = ZVTool::GetInPlace<engine::Dictionary>(PlayerSyncTags::Player, syncData_);
    return player ? ZVTool::GetValueOrDefault<int64_t>(key, player, 0) : 0;
}

int PlayerState::StageStars(int area, int difficulty, int stage) const {
    using C = CampaignSyncTags;
    const auto* progression = ZVTool::GetInPlace<engine::Dictionary>(C::CampaignProgression, syncData_);
    const auto* areaEntry =
        progression ? ZVTool::GetInPlace<engine::Dictionary>(CampaignSync::AreaName(area), *progression) : nullptr;
    const auto* list =
        areaEntry ? ZVTool::GetInPlace<engine::Dictionary>(std::to_string(difficulty), *areaEntry) : nullptr;
    const engine::List completed = ZVTool::GetValueOrEmpty<engine::List>(C::CompletedStages, list);
    if (stage < 0 || size_t(stage) >= completed.size()) return 0;
    return ZVTool::GetValueOrDefault<int>(C::StarsReceived, completed[size_t(stage)].TryGet<engine::Dictionary>(), 0);
}

int PlayerState::UnownedShards(std::string_view heroID) const {
    const auto* shards = ZVTool::GetInPlace<engine::Dictionary>(PlayerSections::UnownedHeroShards, syncData_);
    return shards ? ZVTool::GetValueOrDefault<int>(heroID, shards, 0) : 0;
}

engine::Dictionary PlayerState::Section(std::string_view key) const {
    return ZVTool::GetValueOrEmpty<engine::Dictionary>(key, syncData_);
}

std::optional<bool> PlayerState::AddGranted(std::string_view type, const engine::Dictionary* modelObject,
                                            int64_t amount, std::string& failure) {
    // The counts of the record, where a spend takes and a grant adds: never below zero.
    auto addTo = [&](engine::Dictionary& record, std::string_view key, std::string_view what) {
        const int64_t now = ZVTool::GetValueOrDefault<int64_t>(key, record, 0) + amount;
        if (now < 0) {
            failure = "spends more " + std::string(what) + " than the player holds";
            return false;
        }
        record.Set(key, now);
        return true;
    };
    const std::string_view counted = type == Tags::PlayerXP ? PlayerSyncTags::Experience : type;
    if (std::find(kPlayerCounts.begin(), kPlayerCounts.end(), counted) != kPlayerCounts.end()) {
        engine::Dictionary& player = Member(syncData_, PlayerSyncTags::Player);
        if (!addTo(player, counted, type)) return false;
        // A spend that starts the pool's recharge names its start (EnergySpend).
        const std::string_view startKey = EnergyCatchUp::RechargeStartKey(counted);
        const engine::Value* start =
            modelObject && amount < 0 && !startKey.empty() ? modelObject->Find(startKey) : nullptr;
        if (start && start->IsString()) player.Set(startKey, *start);
        return true;
    }
    if (type == Tags::CampaignMedal && amount >= 0) return true;
    const auto heroID = ZVTool::GetValueOrEmpty<std::string>(ZVConst::SERVER_HERO_ID, modelObject);
    if (type == Tags::HeroXP && heroID.empty() && amount >= 0) return true;
    // Xp a battle gives the hero it names (the team's first, as the game gives it) raises its
    // xp toward the next level, which the player buys.
    if (type == Tags::HeroXP && amount >= 0) {
        engine::Value* owned = Member(syncData_, HeroSyncTags::Hero).Find(HeroSyncTags::HeroOwnedHeroes);
        if (owned && owned->IsList())
            for (engine::Value& record : owned->AsList())
                if (record.IsDictionary() &&
                    ZVTool::GetValueOrEmpty<std::string>(HeroSyncTags::HeroID, record.AsDictionary()) == heroID)
                    return addTo(record.AsDictionary(), HeroSyncTags::HeroXP, "xp of " + heroID);
        return true;  // a hero not owned keeps no xp
    }
    if (type != Tags::HeroShards || heroID.empty() || OwnedHero(heroID)) return std::nullopt;
    return addTo(Member(syncData_, PlayerSections::UnownedHeroShards), heroID, "shards of " + heroID);
}
