#pragma once
// The daily login calendar: one reward a day over a monthly calendar of entries, a bonus entry
// for reaching the end of the month, and a hero of the month whose shards some entries give.
//
// The entries and the hero schedule are built-in documents; the player's place in them (day,
// month, whether today's reward is still available) comes from the server every run: once
// the save has loaded, an unlocked calendar asks for the player's sync and takes
// "login_calendar" from its "sync_data", and the first reply that carries
// "unlocked_login_calendar" moves it too, so nothing is saved here. The calendar panel opens when the feature unlocks (at once in the
// menus, after the battle when it unlocks during one) and at start-up through the launch
// popups, which wait for the position first.
//
// A claim is the server's: the reward is granted by the reply's transaction, and a refused
// claim grants nothing and shows the error.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/model/Item.h"
#include "src/foundation/ServerResponse.h"

/// One calendar entry.
struct DailyLoginRewardInfo {
    /// The entry's 0-based position in the calendar.
    int32_t Day = 0;
    /// A design-document item string ("SoftCurrency", "Scroll"...) or "HeroOfTheMonth".
    std::string RewardType;
    /// The thing within the kind (a scroll or potion id); empty for plain counts.
    std::string RewardID;
    int32_t RewardAmount = 0;
};

class DailyLoginRewardsModel : public MonoSingleton<DailyLoginRewardsModel>, public ISavableGame {
public:
    static constexpr std::string_view CALENDAR_DOCUMENT = "DailyLoginCalendar";
    static constexpr std::string_view HERO_SCHEDULE_DOCUMENT = "MonthlyHeroSchedule";
    /// The monthly bonus entry; the calendar grid shows every entry before it.
    static constexpr int BONUS_ENTRY_INDEX = 28;
    /// The reward type of the hero-of-the-month entries.
    static constexpr std::string_view HERO_OF_THE_MONTH = "HeroOfTheMonth";
    /// The hero shown for a month the schedule does not name.
    static constexpr std::string_view DEFAULT_HERO_OF_THE_MONTH = "Hero01";

    /// Entry index -> entry.
    const std::map<int, DailyLoginRewardInfo>& AllRewards() const { return allRewards_; }
    /// Month index -> hero id.
    const std::map<int, std::string>& AllHeroes() const { return allHeroes_; }
    int CurrentMonthIndex() const { return currentMonthIndex_; }
    int CurrentDayIndex() const { return currentDayIndex_; }
    /// The entry at BONUS_ENTRY_INDEX; null when the calendar is shorter.
    const DailyLoginRewardInfo* BonusReward() const;
    bool ClaimedTodaysReward() const { return claimedTodaysReward_; }
    /// True while the calendar waits for the return to the menus to open (it unlocked in a battle).
    bool registerredGameStateDelegate() const { return gameStateSubscription_.IsActive(); }

    /// The player's level has reached the tunable DailyLoginRewardsUnlockLevel.
    bool DailyLoginRewardsUnlocked() const;
    /// Unlocked and today's reward not claimed yet (asked by the launch popups).
    bool ShowCalendarPanelOnStartup() const;
    /// The month's bonus is reached (CurrentDayIndex at or past BONUS_ENTRY_INDEX).
    bool ShowBonusReward() const;

    /// The item type an entry shows: Shard for "HeroOfTheMonth", else the item string's type;
    /// None, logged, for a string that names no type.
    static ItemType GetItemTypeFromRewardType(std::string_view rewardType);
    /// The hero of month `monthIndex`; DEFAULT_HERO_OF_THE_MONTH when the schedule has none.
    std::string GetHeroOfTheMonth(int monthIndex) const;
    /// The entry as an item: its type, amount and id (the current month's hero for
    /// "HeroOfTheMonth" entries, the entry's RewardID for the others). No manifest.
    Item GetRewardItem(const DailyLoginRewardInfo& entry) const;

    /// Sends the claim of today's reward under a dimming input blocker; false, sending
    /// nothing, when it is claimed, a claim is on its way or the calendar has no entry for the
    /// day (logged). A confirmed claim grants the reply's transaction, takes the reply's
    /// position, marks today claimed, stops every wait for opening the calendar, opens the
    /// reward panel and raises OnLoginRewardClaimed; a refused one grants nothing and opens
    /// the alert "ERROR" with the error's text.
    bool ClaimLoginReward();
    /// True from the position request at the save's load until its reply (success or not).
    bool AwaitingPosition() const { return awaitingPosition_; }
    /// Raised with the granted items of a confirmed claim.
    engine::Event<const std::vector<Item>&> OnLoginRewardClaimed;

    /// A server reply: the first successful one whose data hold "unlocked_login_calendar" sets
    /// the day, the month and the claimed flag from it; later ones are ignored.
    void OnServerResponse(const ServerResponse& reply);
    /// Once the game has loaded: while still locked, waits for the level-up that unlocks it.
    void GameLoadedHandler();

    /// Takes day, month and claimed flag from "login_calendar"; a sync without it changes nothing.
    void Sync(const engine::Dictionary& serverData) override;
    /// Nothing: the calendar position comes from the server each run.
    void Save(SaveDict<ISavableGame>&) override {}
    void Load(const SaveDict<ISavableGame>&) override {}
    std::string_view SaveName() const override { return "DailyLoginRewardsModel"; }

protected:
    void Awake() override;

private:
    void ReadCalendar(std::string_view text);
    void ReadHeroSchedule(std::string_view text);
    /// Day, month and claimed flag from a "login_calendar" or "unlocked_login_calendar" object.
    void ApplyPosition(const engine::Dictionary& position);
    void LevelUpHandler(int newLevel);
    void GameStateChangedHandler(GameState state);
    void OpenCalendarPanel();
    void AskForPosition();
    void OnClaimReply(const ServerResponse& reply);

    std::map<int, DailyLoginRewardInfo> allRewards_;
    std::map<int, std::string> allHeroes_;
    int currentMonthIndex_ = 0;
    int currentDayIndex_ = 0;
    bool claimedTodaysReward_ = false;
    /// Until the first reply with "unlocked_login_calendar".
    bool listeningForServerResponses_ = true;
    bool claimInFlight_ = false;
    bool awaitingPosition_ = false;
    engine::Subscription saveLoadedSubscription_;
    engine::Subscription gameLoadedSubscription_;
    engine::Subscription levelUpSubscription_;
    engine::Subscription gameStateSubscription_;
    engine::Subscription serverResponseSubscription_;
};
