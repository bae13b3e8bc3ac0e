/*
 * Keeps the season's pass state for one start of the game and turns server data into that state
 * and into events. StartRun clears the state and subscribes; the save load fixes the season's end
 * and month and decides whether the pass is open or waits for a level-up. Sync takes the full
 * path: flags and ids, then ParseTierStatus, then the track. Other successful replies go through
 * ParseTierStatus alone. Accessibility needs both the unlock and a track, which can arrive in
 * either order, so LevelUpHandler and ParseSeasonalRewards each check for the other half before
 * raising BattlePassUnlocked.
 */
#include "src/model/BattlePassModel.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/RunState.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/ModelRequests.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"

namespace {

using Tags = BattlePassModel::BattlePassParsingTags;

// Entries that do not convert to a number are dropped one by one, so a bad entry costs only
// itself, and a tier listed twice counts once.
std::set<int> TierSet(const engine::Dictionary& status, std::string_view key) {
    std::set<int> tiers;
    for (const engine::Value& value : ZVTool::GetValueOrEmpty<engine::List>(key, status)) {
        int tier = 0;
        if (ZVTool::TryConvert(value, tier)) tiers.insert(tier);
    }
    return tiers;
}

/// The month (1 to 12) that `time`'s clock shows.
unsigned MonthOf(const DateTimeOffset& time) {
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time.ClockTime())};
    return unsigned(date.month());
}

}  // namespace

bool BattlePassModel::IsRestartErrorCode(int code) {
    return code == ERROR_CODE_SEASONAL_REWARDS_LOCKED || code == ERROR_SEASONAL_REWARDS_WRONG_TIER ||
           code == ERROR_SEASONAL_REWARDS_BATTLE_PASS_REQUIRED || code == ERROR_SEASONAL_REWARDS_NOT_COMPLETE;
}

int BattlePassModel::UnclaimedRewardCount() const {
    // The premium set is kept while the pass is inactive and only left out of the count: with free
    // {1, 2} and premium {1, 2, 3} the result is 2, and 5 as soon as the pass is active.
    return int(unclaimedFree_.size()) + (IsBattlePassActive ? int(unclaimedPremium_.size()) : 0);
}

std::string BattlePassModel::LocalizedBattlePassName() const {
    if (seasonMonth_ == 0) return {};
    return ZVTool::Format(TextLocalization::Text(BATTLE_PASS_NAME_LOCALIZATION_KEY),
                          TextLocalization::Text("MONTH_" + std::to_string(seasonMonth_)));
}

TimeSpan BattlePassModel::TimeToBattlePassEnd() const { return battlePassEndTime_ - ZVTime::CurrentTime(); }

const std::vector<Item>& BattlePassModel::AutoClaimedRewards() const {
    static const std::vector<Item> kNone;
    return autoClaimed_ ? *autoClaimed_ : kNone;
}

int BattlePassModel::QuestPointsTowardNextTier() const {
    if (tierPoints_) return *tierPoints_;
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->QuestPoints() : 0;
}

// Guards the notifications, not the data: state changed while this is false is stored, and its
// event is not raised later.
bool BattlePassModel::MayRaise() { return GameSpine::isGameLoaded() && !GameSpine::isGameQuitting(); }

// ---- start-up -----------------------------------------------------------------------------------

BattlePassModel& BattlePassModel::OfRun() { return engine::RunState::CurrentOrProcess().Get<BattlePassModel>(); }

void BattlePassModel::StartRun(GameSpine* spine) {
    // Subscriptions go first, so no handler of the last start can run on the state being reset.
    saveLoaded_.Reset();
    gameLoaded_.Reset();
    levelUp_.Reset();
    replies_.Reset();
    IsBattlePassActive = false;
    track_.reset();
    autoClaimed_.reset();
    seasonMonth_ = 0;
    currentTier_ = 0;
    accumulatedGold_ = 0;
    tierPoints_.reset();
    unclaimedFree_.clear();
    unclaimedPremium_.clear();
    isBattlePassUnlocked = false;
    loggedIn_ = false;
    trackId_ = DEFAULT_TRACK_ID;
    featuredHero_ = DEFAULT_FEATURED_HERO;
    battlePassEndTime_ = DateTimeOffset::MaxValue();
    if (!spine) return;
    saveLoaded_ = spine->SaveLoadedDelegate.Subscribe([this] { SaveLoadedHandler(); });
    gameLoaded_ = GameSpine::WhenGameLoaded([this] {
        replies_ = ModelRequests::Get().onServerResponse().Subscribe(
            [this](const ServerResponse& reply) { ServerResponseHandler(reply); });
    });
}

void BattlePassModel::RequestStatus() {
    ModelRequests::Get().getSeasonalRewards([](const ServerResponse& reply) {
        InventoryResponseHandler* inventories = InventoryResponseHandler::instance();
        if (reply.IsSuccess() && reply.Data() && inventories) inventories->ProcessAndGetAllRewards(*reply.Data());
    });
}

void BattlePassModel::SaveLoadedHandler() {
    PlayerModel* player = PlayerModel::instance();
    if (player && player->Level() < ServerVarsModel::ProgressionQuestsUnlockLevel)
        levelUp_ = player->LevelUpDelegate.Subscribe([this](int level, int, int) { LevelUpHandler(level); });
    else
        isBattlePassUnlocked = true;
    // The end is set first because the month is derived from it. Going back a day rather than
    // taking 1 from the month number handles the turn of the year: an end on 1 January gives 31
    // December, month 12, not 0.
    battlePassEndTime_ = ZVTime::GetNextMonthReset();
    // The season is the month before the one its end falls in.
    seasonMonth_ = MonthOf(battlePassEndTime_ - std::chrono::days(1));
}

void BattlePassModel::LevelUpHandler(int newLevel) {
    if (newLevel < ServerVarsModel::ProgressionQuestsUnlockLevel) return;
    // One opening is enough: with the subscription ended, later level-ups cannot raise the event
    // or send the request again.
    levelUp_.Reset();
    isBattlePassUnlocked = true;
    // Without a track the pass is not accessible yet; ParseSeasonalRewards raises the event when
    // the track arrives.
    if (track_) BattlePassUnlocked.Invoke();
    if (loggedIn_) RequestStatus();
}

void BattlePassModel::ServerLoginReady() {
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return;
    // Set before the level check, so that LevelUpHandler, called below or by a later level-up,
    // sends the request.
    loggedIn_ = true;
    // The level tells whether the pass is open: the save's, or the one the server's sync brought
    // (which raised no level-up), which opens it as a level-up would.
    if (player->Level() < ServerVarsModel::ProgressionQuestsUnlockLevel) return;
    if (isBattlePassUnlocked)
        RequestStatus();
    else
        LevelUpHandler(player->Level());
}

// ---- the server's state ---------------------------------------------------------------------------

void BattlePassModel::Sync(const engine::Dictionary& serverData) {
    const engine::Value* value = serverData.Find(Tags::SEASONAL_REWARDS);
    const auto* rewards = value ? value->TryGet<engine::Dictionary>() : nullptr;
    // A sync that says nothing of the pass (a part of the state) changes nothing of it.
    if (!rewards) {
        if (value) ZVDebug::LogError("[BattlePass] \"seasonal_rewards\" of a sync is not an object: ignored");
        return;
    }
    // Set directly, ahead of ParseTierStatus, which then finds nothing to activate: a pass that a
    // sync reports as active raises no BattlePassActivated and refreshes no store list.
    IsBattlePassActive = ZVTool::GetValueOrDefault(Tags::BATTLE_PASS, *rewards, IsBattlePassActive);
    trackId_ = ZVTool::GetValueOrDefault<std::string>(Tags::TRACK_ID, *rewards, trackId_);
    featuredHero_ = ZVTool::GetValueOrDefault<std::string>(Tags::FEATURED_HERO_SERVER, *rewards, featuredHero_);
    const engine::List claimed = ZVTool::GetValueOrEmpty<engine::List>(Tags::AUTO_CLAIMED_REWARDS, *rewards);
    if (!claimed.empty()) {
        // The server granted these already: they are converted for display only.
        if (InventoryResponseHandler* inventories = InventoryResponseHandler::instance())
            autoClaimed_ = inventories->ProcessData(&claimed, {.isConsume = true, .isDryRun = true});
    }
    ParseTierStatus(*rewards);
    ParseSeasonalRewards();
}

void BattlePassModel::ParseTierStatus(const engine::Dictionary& seasonalRewards) {
    if (seasonalRewards.Contains(Tags::ACCUMULATED_SOFT_CURRENCY)) {
        const int gold = ZVTool::GetValueOrDefault(Tags::ACCUMULATED_SOFT_CURRENCY, seasonalRewards, accumulatedGold_);
        // Compared before the assignment and raised after it, so listeners read the new amount and
        // a repeated one stays silent.
        const bool changed = gold != accumulatedGold_;
        accumulatedGold_ = gold;
        if (changed && MayRaise()) AccumulatedGoldUpdated.Invoke();
    }
    // Only a true value matters here; a reply with "battle_pass" false does not switch an active
    // pass off, which Sync does.
    if (!IsBattlePassActive && ZVTool::GetValueOrDefault(Tags::BATTLE_PASS, seasonalRewards, false))
        ActivateBattlePass();
    const engine::Value* statusValue = seasonalRewards.Find(Tags::TIERS_STATUS);
    const auto* status = statusValue ? statusValue->TryGet<engine::Dictionary>() : nullptr;
    if (!status) return;
    currentTier_ = CheckedTier(ZVTool::GetValueOrDefault(Tags::CURRENT_TIER, *status, currentTier_));
    if (seasonalRewards.Contains(Tags::TIER_POINTS))
        tierPoints_ = std::max(0, ZVTool::GetValueOrDefault(Tags::TIER_POINTS, seasonalRewards, tierPoints_.value_or(0)));
    // The sets are replaced, not merged, so a tier the server no longer lists stops being
    // claimable.
    unclaimedFree_ = TierSet(*status, Tags::UNCLAIMED_FREE_TIERS);
    unclaimedPremium_ = TierSet(*status, Tags::UNCLAIMED_PREMIUM_TIERS);
    if (MayRaise()) TierStatusUpdated.Invoke();
}

int BattlePassModel::CheckedTier(int tier) const {
    // A track without tiers has a final tier of -1; the max with 0 keeps the upper bound from
    // falling below the lower, which std::clamp requires. With 30 tiers, 35 becomes 29 and -2
    // becomes 0.
    const int highest = track_ ? std::max(0, track_->FinalTier()) : std::numeric_limits<int>::max();
    const int checked = std::clamp(tier, 0, highest);
    if (checked != tier)
        ZVDebug::LogError("[BattlePass] A reply's \"current_tier\" " + std::to_string(tier) +
                          " lies outside the track: taken as " + std::to_string(checked));
    return checked;
}

void BattlePassModel::ServerResponseHandler(const ServerResponse& reply) {
    if (!reply.IsSuccess() || !reply.Data()) return;
    const engine::Value* value = reply.Data()->Find(Tags::SEASONAL_REWARDS);
    if (const auto* rewards = value ? value->TryGet<engine::Dictionary>() : nullptr) ParseTierStatus(*rewards);
}

void BattlePassModel::ActivateBattlePass() {
    // A refused activation leaves the flag false, so the next reply with "battle_pass" true tries
    // again.
    if (!IsBattlePassAccessible()) {
        ZVDebug::LogError("Trying to activate the battle pass when it isn't accessible.");
        return;
    }
    if (IsBattlePassActive) {
        ZVDebug::LogError("Trying to activate the battle pass when it is already active.");
        return;
    }
    IsBattlePassActive = true;
    BattlePassActivated.Invoke();
    if (StoreModel* store = StoreModel::instance()) store->RefreshStoreList();
}

void BattlePassModel::ParseSeasonalRewards() {
    // Taken before the track is replaced, so the event marks the change from closed to open and a
    // repeated sync does not raise it again.
    const bool wasAccessible = IsBattlePassAccessible();
    // A failed read also replaces the track, which makes the pass inaccessible until a later sync
    // reads one.
    track_ = SeasonalRewardsTrackInfo::FromBuiltIn(trackId_, featuredHero_);
    currentTier_ = CheckedTier(currentTier_);  // a tier read before this track
    if (!wasAccessible && IsBattlePassAccessible() && MayRaise()) BattlePassUnlocked.Invoke();
}
