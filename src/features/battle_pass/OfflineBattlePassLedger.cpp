/*
 * Runs the battle pass ladder offline: it keeps the season, tier, points, gold and claimed free
 * tiers, stores them in the save and reports them in the form of a server's "seasonal_rewards".
 * Earned quest points climb the ladder, and a new month grants the free rewards left over and
 * starts again from nothing. Both end in Publish, which hands the state to BattlePassModel, while
 * replies to requests come back through ReadBack. Load comes first: it arms OnSaveLoaded, which
 * then starts listening for points, replies and daily resets.
 */
#include "src/features/battle_pass/OfflineBattlePassLedger.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "src/app/SaveModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVTime.h"
#include "src/model/BattlePassModel.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/ModelRequests.h"
#include "src/model/PlayerModel.h"
#include "src/net/OfflineAnswers.h"
#include "src/net/ServerSettings.h"

namespace {

using Tags = BattlePassModel::BattlePassParsingTags;

// Save and Load share these keys; a renamed one makes an existing save read as empty for that
// field.
constexpr std::string_view kSeason = "season";
constexpr std::string_view kTier = "tier";
constexpr std::string_view kGold = "gold";
constexpr std::string_view kPoints = "points";
constexpr std::string_view kClaimedFree = "claimed_free";

engine::List TierList(const std::set<int>& tiers) {
    engine::List list;
    for (int tier : tiers) list.emplace_back(tier);
    return list;
}

}  // namespace

std::string OfflineBattlePassLedger::CurrentSeason() {
    // The season is the month before the one its end (the next month's first reset) falls in.
    const DateTimeOffset end = ZVTime::GetNextMonthReset();
    // With the next reset on 1 June, one day less gives 31 May, and the season's text ends in
    // "-05".
    const std::chrono::year_month_day date{
        std::chrono::floor<std::chrono::days>((end - std::chrono::days(1)).ClockTime())};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u", int(date.year()), unsigned(date.month()));
    return text;
}

std::string OfflineBattlePassLedger::FeaturedHeroOf(const std::string& season) {
    // The month is read from the sixth character on, so this relies on the seven-character form
    // CurrentSeason writes. "05" gives 5 and, as the calendar counts from 0, index 4; a text of
    // another length counts as month 1.
    const int month = season.size() == 7 ? std::atoi(season.c_str() + 5) : 1;
    const DailyLoginRewardsModel* calendar = DailyLoginRewardsModel::instance();
    return calendar ? calendar->GetHeroOfTheMonth(std::clamp(month, 1, 12) - 1)
                    : std::string(DailyLoginRewardsModel::DEFAULT_HERO_OF_THE_MONTH);
}

const SeasonalRewardsTrackInfo* OfflineBattlePassLedger::Track() {
    // The track is built once per season, because the featured hero depends on it. The returned
    // pointer leads into track_, so it must not be kept across a change of season.
    if (!track_ || trackSeason_ != season_) {
        track_ = SeasonalRewardsTrackInfo::FromBuiltIn(BattlePassModel::DEFAULT_TRACK_ID, FeaturedHeroOf(season_));
        trackSeason_ = season_;
    }
    return track_ ? &*track_ : nullptr;
}

engine::Dictionary OfflineBattlePassLedger::SeasonalRewards() {
    std::set<int> unclaimedFree, unclaimedPremium;
    // The tiers from 0 up to and including the current one count as reached. At tier 2 with 0 and
    // 1 claimed, the free list is {2} and the premium list {0, 1, 2}, since premium claims are not
    // recorded here.
    for (int tier = 0; tier <= currentTier_; ++tier) {
        if (!claimedFree_.count(tier)) unclaimedFree.insert(tier);
        unclaimedPremium.insert(tier);
    }
    engine::Dictionary status;
    status.Set(Tags::CURRENT_TIER, currentTier_);
    status.Set(Tags::UNCLAIMED_FREE_TIERS, TierList(unclaimedFree));
    status.Set(Tags::UNCLAIMED_PREMIUM_TIERS, TierList(unclaimedPremium));
    engine::Dictionary rewards;
    rewards.Set(Tags::BATTLE_PASS, false);
    rewards.Set(Tags::TRACK_ID, std::string(BattlePassModel::DEFAULT_TRACK_ID));
    rewards.Set(Tags::FEATURED_HERO_SERVER, FeaturedHeroOf(season_));
    rewards.Set(Tags::ACCUMULATED_SOFT_CURRENCY, accumulatedGold_);
    rewards.Set(Tags::TIER_POINTS, points_);
    rewards.Set(Tags::TIERS_STATUS, std::move(status));
    return rewards;
}

void OfflineBattlePassLedger::ReadBack(const engine::Dictionary& seasonalRewards) {
    const engine::Value* statusValue = seasonalRewards.Find(Tags::TIERS_STATUS);
    const auto* status = statusValue ? statusValue->TryGet<engine::Dictionary>() : nullptr;
    if (!status) return;
    const int tier = std::max(0, ZVTool::GetValueOrDefault<int>(Tags::CURRENT_TIER, *status, currentTier_));
    std::set<int> unclaimed;
    for (const engine::Value& value : ZVTool::GetValueOrEmpty<engine::List>(Tags::UNCLAIMED_FREE_TIERS, *status)) {
        int entry = -1;
        if (ZVTool::TryConvert(value, entry)) unclaimed.insert(entry);
    }
    std::set<int> claimed;
    // Turns SeasonalRewards' list round: at tier 3 with {2, 3} unclaimed, 0 and 1 are claimed.
    for (int reached = 0; reached <= tier; ++reached)
        if (!unclaimed.count(reached)) claimed.insert(reached);
    // A reply that only repeats the ledger's own state ends here, without asking for a save.
    if (tier == currentTier_ && claimed == claimedFree_) return;
    currentTier_ = tier;
    claimedFree_ = std::move(claimed);
    SaveModel::RequestSave();
}

void OfflineBattlePassLedger::EarnQuestPoints(int amount) {
    const SeasonalRewardsTrackInfo* track = Track();
    // Spent or reset quest points arrive as a negative amount and must not lower the ladder.
    if (amount <= 0 || !track || track->Tiers.empty()) return;
    points_ += amount;
    // One gain can pass several tiers. With goals of 10 and 20 ahead, 35 points leave 25 and then
    // 5, two tiers higher; points_ holds only what counts towards the next step.
    for (;;) {
        const SeasonalRewardTierInfo* tier = track->Tier(currentTier_);
        if (!tier || currentTier_ >= track->FinalTier()) break;
        // A goal of 0 is a design error; it would reach every tier for nothing.
        if (tier->PointsToAdvance <= 0 || points_ < tier->PointsToAdvance) break;
        points_ -= tier->PointsToAdvance;
        ++currentTier_;
    }
    // Checked after the climb, so points left over on reaching the final tier are exchanged in the
    // same call. At 10 points for 5 gold, 37 points give 15 gold and leave 7.
    if (currentTier_ >= track->FinalTier() && track->ExchangeRateQuestPoints > 0 && track->ExchangeRateGold > 0) {
        const int exchanges = points_ / track->ExchangeRateQuestPoints;
        points_ -= exchanges * track->ExchangeRateQuestPoints;
        // Multiplied in 64 bits, so a large gain cannot overflow before the cap is applied.
        accumulatedGold_ = int(std::min<int64_t>(track->GoldCap, accumulatedGold_ + int64_t(exchanges) * track->ExchangeRateGold));
    }
    SaveModel::RequestSave();
    Publish();
}

void OfflineBattlePassLedger::StartSeason(std::string season) {
    season_ = std::move(season);
    currentTier_ = 0;
    accumulatedGold_ = 0;
    points_ = 0;
    claimedFree_.clear();
}

bool OfflineBattlePassLedger::RollSeasonIfOver() {
    const std::string now = CurrentSeason();
    if (season_ == now) return false;
    engine::List granted;
    // The grant has to come before StartSeason, as it needs the old season's track, tier and
    // claims. An empty season means nothing was saved, so nothing is owed.
    if (!season_.empty())
        if (const SeasonalRewardsTrackInfo* track = Track()) {
            std::vector<Item> rewards;
            // The second bound protects the index into Tiers when a loaded tier lies beyond the
            // track's end.
            for (int tier = 0; tier <= currentTier_ && tier <= track->FinalTier(); ++tier)
                if (!claimedFree_.count(tier))
                    for (const Item& item : track->Tiers[size_t(tier)].FreeRewards) rewards.push_back(item);
            if (InventoryResponseHandler* inventories = InventoryResponseHandler::instance())
                inventories->ProcessItems(rewards);
            // The items are in the inventory by now; this list only tells the model what was
            // claimed.
            granted = OfflineAnswers::ServerItemsOf(rewards);
        }
    // A ladder that holds nothing needs no save: a start that changed nothing writes nothing.
    const bool held = !granted.empty() || !Empty();
    // held is worked out before this call, which clears the state it looks at.
    StartSeason(now);
    if (held) SaveModel::RequestSave();
    Publish(std::move(granted));
    return true;
}

void OfflineBattlePassLedger::Publish(engine::List autoClaimed) {
    engine::Dictionary rewards = SeasonalRewards();
    if (!autoClaimed.empty()) rewards.Set(Tags::AUTO_CLAIMED_REWARDS, std::move(autoClaimed));
    engine::Dictionary sync;
    sync.Set(Tags::SEASONAL_REWARDS, std::move(rewards));
    BattlePassModel::OfRun().Sync(sync);
}

bool OfflineBattlePassLedger::Empty() const {
    return currentTier_ == 0 && points_ == 0 && accumulatedGold_ == 0 && claimedFree_.empty();
}

void OfflineBattlePassLedger::Save(SaveDict<ISavableGame>& saveDict) {
    // Load then finds no season, and the next roll treats it as a first start.
    if (season_.empty() || Empty()) return;  // nothing reached yet: nothing a season's end would grant
    saveDict.Set(kSeason, season_);
    saveDict.Set(kTier, currentTier_);
    saveDict.Set(kGold, accumulatedGold_);
    saveDict.Set(kPoints, points_);
    saveDict.Set(kClaimedFree, TierList(claimedFree_));
}

void OfflineBattlePassLedger::Load(const SaveDict<ISavableGame>& saveDict) {
    season_ = saveDict.GetValueOrEmpty<std::string>(kSeason);
    // Negative numbers from a save are raised to 0, the lowest tier.
    currentTier_ = std::max(0, saveDict.GetValueOrEmpty<int>(kTier));
    accumulatedGold_ = std::max(0, saveDict.GetValueOrEmpty<int>(kGold));
    points_ = std::max(0, saveDict.GetValueOrEmpty<int>(kPoints));
    claimedFree_.clear();
    for (const engine::Value& value : saveDict.GetValueOrEmpty<engine::List>(kClaimedFree)) {
        int tier = 0;
        if (ZVTool::TryConvert(value, tier) && tier >= 0) claimedFree_.insert(tier);
    }
    // Old subscriptions go first, so that a second Load cannot count the same quest points twice.
    saveLoaded_.Reset();
    questPoints_.Reset();
    replies_.Reset();
    dailyReset_.Reset();
    // With a server configured the ledger stays passive: it listens to nothing.
    if (ServerSettings::IsConfigured()) return;
    if (GameSpine* spine = GameSpine::current())
        saveLoaded_ = spine->SaveLoadedDelegate.Subscribe([this] { OnSaveLoaded(); });
}

void OfflineBattlePassLedger::OnSaveLoaded() {
    // A roll publishes by itself; without one the model still has to learn the loaded state.
    if (!RollSeasonIfOver()) Publish();
    if (PlayerModel* player = PlayerModel::instance())
        questPoints_ = player->QuestPointsChangedDelegate.Subscribe([this](const ItemManifest& change) {
            const int* before = change.OldInfoAs<int>();
            const int* after = change.NewInfoAs<int>();
            // Only the difference is earned: from 40 to 55 gives 15.
            if (before && after) EarnQuestPoints(*after - *before);
        });
    replies_ = ModelRequests::Get().onServerResponse().Subscribe([this](const ServerResponse& reply) {
        const engine::Value* rewards = reply.IsSuccess() && reply.Data() ? reply.Data()->Find(Tags::SEASONAL_REWARDS) : nullptr;
        if (const auto* object = rewards ? rewards->TryGet<engine::Dictionary>() : nullptr) ReadBack(*object);
    });    // A month ends at a daily reset: the next season starts then, not at the next launch.
    // A reset within the same month changes nothing, as the roll returns at once.
    if (ZVTime* clock = ZVTime::instance())
        dailyReset_ = clock->DailyResetDelegate.Subscribe([this](float) { RollSeasonIfOver(); });
}
