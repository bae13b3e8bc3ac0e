// What the login calendar's rules read: the calendar's entries and the month's hero as the
// calendar model read them from their documents, and the host's clock, which the events'
// purchases read too.

#include <chrono>

#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ZVTime.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/Item.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineAnswers.h"

namespace {

/// The calendar month of now on the server's clock, 0 to 11: the month the next month reset
/// closes.
int MonthIndex() {
    using namespace std::chrono;
    const year_month_day day{floor<days>(ZVTime::GetNextMonthReset().ClockTime())};
    return int(unsigned((day.year() / day.month() - months(1)).month())) - 1;
}

}  // namespace

RuleDesign::LoginCalendarToday ModelRules::LoginCalendar() const {
    LoginCalendarToday today{ServerVarsModel::DailyLoginRewardsUnlockLevel,
                             ZVTime::GetServerDateTimeOffsetString(ZVTime::GetNextMonthReset()), MonthIndex(), {}};
    const DailyLoginRewardsModel* calendar = DailyLoginRewardsModel::instance();
    if (!calendar) return today;
    for (const auto& [index, entry] : calendar->AllRewards()) {
        std::string id = entry.RewardID;
        if (entry.RewardType == DailyLoginRewardsModel::HERO_OF_THE_MONTH) id = calendar->GetHeroOfTheMonth(today.monthIndex);
        const ItemType type = DailyLoginRewardsModel::GetItemTypeFromRewardType(entry.RewardType);
        today.entries.resize(size_t(index) + 1);
        if (type != ItemType::None && entry.RewardAmount > 0)
            today.entries[size_t(index)] =
                OfflineAnswers::ServerItemOf(Item(type, entry.RewardAmount, id, engine::Dictionary{}), entry.RewardAmount);
    }
    return today;
}

std::string ModelRules::Now() const { return ZVTime::GetServerDateTimeOffsetString(ZVTime::CurrentTimeUTC()); }

bool ModelRules::IsToday(std::string_view time) const {
    const std::optional<DateTimeOffset> at = DateTimeText::Parse(time);
    return at && ZVTime::GetDaysElapsed(*at, ZVTime::CurrentTimeUTC()) == 0;
}
