#pragma once
// The battle pass: the season's rewards track as the server reports it. Each tier has a free
// and a premium reward; the premium ones are claimable only while the pass is active, which
// the purchase of the pass product makes it. The server owns the ladder (the current tier, the
// unclaimed rewards, the gold chest, the activation, the rewards it claims itself at a season's
// end); the client reads "seasonal_rewards" from the sync data and from any reply, and never
// changes the tier sets itself. Nothing is saved.
//
// A sync or reply without "seasonal_rewards", or one whose object lacks a key, leaves what it
// does not name as it was: a partial sync never turns the pass off or resets the track.
// The tier actions (skip, claim, claim all) are the feature's (BattlePassActions).
//
// The model is a value of the engine's run (engine::RunState). The composition calls StartRun
// at every start of the game, once the singletons are made: it forgets the last start's pass
// and subscribes to the new start's save load and replies.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/ServerResponse.h"
#include "src/model/BattlePassTrack.h"
#include "src/model/Item.h"

class GameSpine;

class BattlePassModel : public ISavableGame {
public:
    struct BattlePassParsingTags {
        static constexpr std::string_view SEASONAL_REWARDS = "seasonal_rewards";
        static constexpr std::string_view BATTLE_PASS = "battle_pass";
        static constexpr std::string_view TRACK_ID = "track_id";
        static constexpr std::string_view FEATURED_HERO_SERVER = "featured_hero";
        static constexpr std::string_view AUTO_CLAIMED_REWARDS = "auto_claimed_rewards";
        static constexpr std::string_view ACCUMULATED_SOFT_CURRENCY = "accumulated_soft_currency";
        static constexpr std::string_view TIERS_STATUS = "tiers_status";
        static constexpr std::string_view CURRENT_TIER = "current_tier";
        static constexpr std::string_view UNCLAIMED_FREE_TIERS = "unclaimed_free_tiers";
        static constexpr std::string_view UNCLAIMED_PREMIUM_TIERS = "unclaimed_premium_tiers";
        /// The quest points toward the next tier, where the server counts them apart from the
        /// player's total; without it the progress shows the player's quest points.
        static constexpr std::string_view TIER_POINTS = "tier_points";
    };
    static constexpr std::string_view BATTLE_PASS_NAME_LOCALIZATION_KEY = "STORE_PRODUCT_NAME_BATTLE_PASS";
    static constexpr std::string_view DEFAULT_TRACK_ID = "0";
    static constexpr std::string_view DEFAULT_FEATURED_HERO = "Hero1";
    /// The seasonal rewards' error codes, after which the game restarts.
    static constexpr int ERROR_CODE_SEASONAL_REWARDS_LOCKED = 15001;
    static constexpr int ERROR_SEASONAL_REWARDS_WRONG_TIER = 15002;
    static constexpr int ERROR_SEASONAL_REWARDS_BATTLE_PASS_REQUIRED = 15003;
    static constexpr int ERROR_SEASONAL_REWARDS_NOT_COMPLETE = 15005;
    static bool IsRestartErrorCode(int code);

    BattlePassModel() = default;

    /// The engine run's pass (the process's while no engine runs).
    static BattlePassModel& OfRun();

    /// A new start of the game: the pass as before any sync, subscribed to `spine`'s save load
    /// and, once the game has loaded, to every reply. Without a spine nothing is subscribed.
    void StartRun(GameSpine* spine);

    engine::Event<> BattlePassUnlocked;
    engine::Event<> BattlePassActivated;
    /// A "tiers_status" was applied (while the game is loaded and not quitting).
    engine::Event<> TierStatusUpdated;
    /// The gold chest's amount changed (while the game is loaded and not quitting).
    engine::Event<> AccumulatedGoldUpdated;

    bool IsBattlePassActive = false;

    /// Unlocked at the player level of the progression quests, with a track known.
    bool IsBattlePassAccessible() const { return isBattlePassUnlocked && track_.has_value(); }
    bool DidReachFinalTier() const { return IsBattlePassAccessible() && CurrentTier() >= track_->FinalTier(); }
    bool IsBattlePassComplete() const { return IsBattlePassActive && DidReachFinalTier(); }
    /// The unclaimed free rewards, and the premium ones while the pass is active.
    int UnclaimedRewardCount() const;
    bool HaveUnclaimedRewards() const { return UnclaimedRewardCount() > 0; }
    bool IsFreeRewardClaimable(int tier) const { return tier <= currentTier_ && unclaimedFree_.count(tier) > 0; }
    bool IsPremiumRewardClaimable(int tier) const {
        return IsBattlePassActive && tier <= currentTier_ && unclaimedPremium_.count(tier) > 0;
    }
    /// The season's end minus now; negative once it has passed.
    TimeSpan TimeToBattlePassEnd() const;
    bool ShowAutoClaimedRewardsOnStartup() const { return autoClaimed_ && !autoClaimed_->empty(); }

    int CurrentTier() const { return currentTier_; }
    int AccumulatedGold() const { return accumulatedGold_; }
    /// The quest points shown toward the current tier's goal.
    int QuestPointsTowardNextTier() const;
    const std::set<int>& UnclaimedFreeRewards() const { return unclaimedFree_; }
    const std::set<int>& UnclaimedPremiumRewards() const { return unclaimedPremium_; }
    const SeasonalRewardsTrackInfo* CurrentSeasonalRewardsTrackInfo() const { return track_ ? &*track_ : nullptr; }
    /// What the server claimed at the last season's end, for display; empty when nothing.
    const std::vector<Item>& AutoClaimedRewards() const;
    /// The pass's name with the season's month, read in the current language; empty until the
    /// save has loaded, which fixes the season.
    std::string LocalizedBattlePassName() const;
    const std::string& TrackId() const { return trackId_; }
    const std::string& FeaturedHero() const { return featuredHero_; }

    /// The launch showed the auto-claimed rewards: they are not shown again this run.
    void ClearAutoClaimedRewards() { autoClaimed_.reset(); }

    /// Asks the server for the pass's status: the reply's sync data
    /// brings the pass, its transaction what the server granted meanwhile (the rewards it
    /// claimed at a season's end).
    void RequestStatus();
    /// The player has a login on a game server: the status is asked for at once when the pass is
    /// open, else at the level-up that opens it. Offline nothing asks: the ledger answers.
    /// Nothing while the game quits (no player model).
    void ServerLoginReady();
    /// A "seasonal_rewards" object of a reply: the gold chest, the activation, the tier status.
    void ParseTierStatus(const engine::Dictionary& seasonalRewards);

    void Sync(const engine::Dictionary& serverData) override;
    void Save(SaveDict<ISavableGame>&) override {}
    void Load(const SaveDict<ISavableGame>&) override {}
    std::string_view SaveName() const override { return "BattlePassModel"; }

private:
    void SaveLoadedHandler();
    /// `tier` within the track (0 to its final tier; not below 0 before the track is read),
    /// logged when it was not.
    int CheckedTier(int tier) const;
    void LevelUpHandler(int newLevel);
    void ServerResponseHandler(const ServerResponse& reply);
    /// Only ParseTierStatus activates: a reply's "battle_pass" true while inactive.
    void ActivateBattlePass();
    void ParseSeasonalRewards();
    static bool MayRaise();

    std::optional<SeasonalRewardsTrackInfo> track_;
    std::optional<std::vector<Item>> autoClaimed_;
    unsigned seasonMonth_ = 0;  ///< 1 to 12 once the save has loaded
    int currentTier_ = 0;
    int accumulatedGold_ = 0;
    std::optional<int> tierPoints_;
    std::set<int> unclaimedFree_, unclaimedPremium_;
    bool isBattlePassUnlocked = false;
    bool loggedIn_ = false;
    std::string trackId_{DEFAULT_TRACK_ID};
    std::string featuredHero_{DEFAULT_FEATURED_HERO};
    DateTimeOffset battlePassEndTime_ = DateTimeOffset::MaxValue();
    engine::Subscription saveLoaded_, gameLoaded_, levelUp_, replies_;
};
