// The offline answers of the daily login calendar, as a calendar server keeps it for one
// player: one claim per daily reset period, each giving the next entry of the calendar
// document, counted again from the first entry in every new month. What it remembers (the
// month, the claims made in it and the last claim's time) lives in OfflineStoreLedger, so a
// restart goes on where the last run stopped. "/account/sync" answers the calendar's
// position, the one part of the player that the offline backend keeps.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "src/features/store/OfflineStoreLedger.h"
#include "src/features/store/StoreOfflineAnswers.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVTime.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/Item.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreChestsModel.h"
#include "src/net/ModelRules.h"

namespace OfflineAnswers {

namespace {

const engine::List& CalendarEntries(OfflineStoreLedger& ledger) {
    return ledger.ListDocument(DailyLoginRewardsModel::CALENDAR_DOCUMENT);
}

/// The entry as the item it grants; the hero of the month's shards for "HeroOfTheMonth".
std::optional<Item> EntryItem(OfflineStoreLedger& ledger, int index, int monthIndex) {
    const engine::List& entries = CalendarEntries(ledger);
    if (index < 0 || index >= int(entries.size())) return std::nullopt;
    const engine::Dictionary* entry = entries[size_t(index)].TryGet<engine::Dictionary>();
    if (!entry) return std::nullopt;
    const std::string rewardType = ZVTool::GetValueOrEmpty<std::string>("RewardType", *entry);
    std::string id = ZVTool::GetValueOrEmpty<std::string>("RewardID", *entry);
    if (rewardType == DailyLoginRewardsModel::HERO_OF_THE_MONTH) {
        const engine::List& heroes = ledger.ListDocument(DailyLoginRewardsModel::HERO_SCHEDULE_DOCUMENT);
        const std::string* hero =
            monthIndex >= 0 && monthIndex < int(heroes.size()) ? heroes[size_t(monthIndex)].TryGet<std::string>() : nullptr;
        id = hero && !hero->empty() ? *hero : std::string(DailyLoginRewardsModel::DEFAULT_HERO_OF_THE_MONTH);
    }
    const ItemType type = DailyLoginRewardsModel::GetItemTypeFromRewardType(rewardType);
    const int amount = ZVTool::GetValueOrDefault<int>("Amount", *entry, 0);
    if (type == ItemType::None || amount <= 0) return std::nullopt;
    return Item(type, amount, id, engine::Dictionary{});
}

/// The ledger in the calendar month of now: a month it has not seen starts with no claim.
OfflineStoreLedger* LedgerOfThisMonth() {
    OfflineStoreLedger* ledger = &OfflineStoreLedger::OfRun();
    if (ledger) ledger->EnterLoginMonth(ZVTime::GetServerDateTimeOffsetString(ZVTime::GetNextMonthReset()));
    return ledger;
}

bool ClaimedToday(const OfflineStoreLedger& ledger) {
    if (ledger.LastLoginClaim().empty()) return false;
    const std::optional<DateTimeOffset> last = DateTimeText::Parse(ledger.LastLoginClaim());
    return last && ZVTime::GetDaysElapsed(*last, ZVTime::CurrentTimeUTC()) == 0;
}

/// The calendar month of now on the server's clock, 0 to 11: the month the next month reset closes.
int MonthIndex() {
    using namespace std::chrono;
    const year_month_day day{floor<days>(ZVTime::GetNextMonthReset().ClockTime())};
    return int(unsigned((day.year() / day.month() - months(1)).month())) - 1;
}

/// The position the calendar shows: today's entry and whether it is still to claim. After
/// today's claim the day stays on the entry claimed; a month whose entries are all claimed
/// offers nothing more.
engine::Dictionary Position(OfflineStoreLedger& ledger) {
    const int entries = int(CalendarEntries(ledger).size());
    const bool claimedToday = ClaimedToday(ledger);
    const int claims = ledger.LoginClaims();
    const int day = claimedToday || claims >= entries ? std::max(0, claims - 1) : claims;
    const bool available = !claimedToday && claims < entries;
    return engine::Dictionary{{std::string(DailyLoginTags::DayIndex), day},
                              {std::string(DailyLoginTags::MonthIndex), MonthIndex()},
                              {std::string(DailyLoginTags::RewardAvailable), available}};
}

/// The "chest_bonus" of the account sync: the ledger's counter of every product with an active
/// bonus.
engine::Dictionary ChestBonusCounters(const StoreChestsModel& chests, const OfflineStoreLedger& ledger) {
    engine::Dictionary counters;
    for (const auto& [productId, bonus] : chests.BonusInfos())
        if (bonus.IsActive && bonus.Frequency > 0)
            counters.Set(productId, ledger.ChestBonusCounter(productId, bonus.Frequency));
    return counters;
}

/// The sync of the player's parts the offline backend keeps: the calendar's position and the
/// chest bonus counters (which the store unlocks after the calendar).
engine::Dictionary AccountSync(OfflineStoreLedger& ledger) {
    engine::Dictionary sync{{std::string(DailyLoginTags::LoginCalendar), Position(ledger)}};
    if (const StoreChestsModel* chests = StoreChestsModel::instance())
        sync.Set(StoreChestsModel::CHEST_BONUS_SYNC_KEY, ChestBonusCounters(*chests, ledger));
    return sync;
}

Reply SyncAccount(const Request&) {
    OfflineStoreLedger* ledger = LedgerOfThisMonth();
    if (!ledger) return Success();
    return Success(engine::Dictionary{{std::string(GeneralSyncTags::SyncData), AccountSync(*ledger)}});
}

// The next entry, once per daily reset period; the reply names the calendar's new position.
// It syncs the account too: a player who unlocks the calendar in a run had no sync at its
// start, and the store's chests come after it.
Reply CollectLoginReward(const Request&) {
    OfflineStoreLedger* ledger = LedgerOfThisMonth();
    const PlayerModel* player = PlayerModel::instance();
    if (!ledger || !player) return Invalid("LoginCalendarUnavailable");
    if (player->Level() < ServerVarsModel::DailyLoginRewardsUnlockLevel) return Invalid("LoginCalendarLocked");
    if (ClaimedToday(*ledger)) return Invalid("LoginRewardAlreadyClaimed");
    if (ledger->LoginClaims() >= int(CalendarEntries(*ledger).size())) return Invalid("LoginCalendarComplete");
    const std::optional<Item> reward = EntryItem(*ledger, ledger->LoginClaims(), MonthIndex());
    if (!reward) return Invalid("LoginRewardUnknown");
    ledger->CountLoginClaim(ZVTime::GetServerDateTimeOffsetString(ZVTime::CurrentTimeUTC()));
    engine::Dictionary data = Transaction(engine::List{ServerItemOf(*reward, reward->amount)}, {});
    data.Set(DailyLoginTags::LoginCalendar, Position(*ledger));
    data.Set(GeneralSyncTags::SyncData, AccountSync(*ledger));
    return Success(std::move(data));
}

}  // namespace

std::vector<Rule> DailyLoginRules() {
    return {
        {HttpVerb::POST, "/account/sync", &SyncAccount},
        {HttpVerb::POST, "/login_calendar/collect", &CollectLoginReward},
    };
}

}  // namespace OfflineAnswers

void RegisterStoreOfflineAnswers() {
    OfflineAnswers::AddFeatureRules(&OfflineAnswers::DailyLoginRules);
    ModelRules::AddCapture(&OfflineStoreLedger::Capture);
}
