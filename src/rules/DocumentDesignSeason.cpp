// The battle pass's tracks ("SeasonalRewards"), the login calendar ("DailyLoginCalendar" and
// "MonthlyHeroSchedule") on the host's month, and the host's day.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/rules/DocumentDesign.h"
#include "src/rules/FeaturedHeroReward.h"

namespace {

constexpr std::string_view kSeasonalRewards = "SeasonalRewards";
constexpr std::string_view kTiers = "Tiers";
constexpr std::string_view kHardCurrencyToSkip = "HardCurrencyToSkip";
constexpr std::string_view kFreeRewards = "FreeRewards";
constexpr std::string_view kPremiumRewards = "PremiumRewards";

constexpr std::string_view kCalendar = "DailyLoginCalendar";
constexpr std::string_view kHeroSchedule = "MonthlyHeroSchedule";
constexpr std::string_view kRewardType = "RewardType";
constexpr std::string_view kRewardID = "RewardID";
constexpr std::string_view kAmount = "Amount";
/// The reward type of the entries that give the month's hero's shards.
constexpr std::string_view kHeroOfTheMonth = "HeroOfTheMonth";
/// The hero of a month the schedule does not name.
constexpr std::string_view kDefaultHeroOfTheMonth = "Hero01";

// ServerVarsModel's defaults, for documents that leave the variables out.
constexpr int kDailyLoginRewardsUnlockLevel = 99;

/// The month of the calendar, 0 to 11, that the month reset `monthReset` closes.
int MonthClosedBy(const DateTimeOffset& monthReset) {
    using namespace std::chrono;
    const year_month_day day{floor<days>(monthReset.ClockTime())};
    return int(unsigned((day.year() / day.month() - months(1)).month())) - 1;
}

/// The hero of month `monthIndex`; the default for a month the schedule leaves out or empty.
std::string HeroOfTheMonth(const engine::Value* schedule, int monthIndex) {
    const auto* heroes = schedule ? schedule->TryGet<engine::List>() : nullptr;
    std::string hero;
    if (heroes && monthIndex >= 0 && size_t(monthIndex) < heroes->size())
        ZVTool::TryConvert((*heroes)[size_t(monthIndex)], hero);
    return hero.empty() ? std::string(kDefaultHeroOfTheMonth) : hero;
}

}  // namespace

std::vector<RuleDesign::SeasonTier> DocumentDesign::SeasonTrack(std::string_view trackID,
                                                                std::string_view featuredHero) const {
    std::vector<SeasonTier> tiers;
    const engine::Value* trackValue = Object(kSeasonalRewards).Find(trackID);
    const auto* track = trackValue ? trackValue->TryGet<engine::Dictionary>() : nullptr;
    if (!track) return tiers;
    const std::string hero(featuredHero);
    // Only plain rewards reach a tier: a limited entry is no tier reward.
    auto rewards = [&](const engine::Dictionary& tier, std::string_view key) {
        engine::Dictionary plain = ZVTool::GetValueOrEmpty<engine::Dictionary>(key, tier);
        FeaturedHeroReward::GiveTo(plain, hero);
        return RewardItems(plain);
    };
    for (const engine::Value& tierValue : ZVTool::GetValueOrEmpty<engine::List>(kTiers, *track)) {
        const auto* tier = tierValue.TryGet<engine::Dictionary>();
        const engine::Dictionary& fields = tier ? *tier : empty_;
        tiers.push_back(SeasonTier{ZVTool::GetValueOrDefault(kHardCurrencyToSkip, fields, 0),
                                   rewards(fields, kFreeRewards), rewards(fields, kPremiumRewards)});
    }
    return tiers;
}

RuleDesign::LoginCalendarToday DocumentDesign::LoginCalendar() const {
    // The host keeps the server's clock: no zone of its own and no jitter shift its resets.
    const DateTimeOffset monthReset = DailyResetMath::FirstOfMonth(
        DailyResetMath::NextDayReset(At().ToOffset({}), DailyResetHour(), TimeSpan::zero()));
    LoginCalendarToday today{int(IntVariable("DailyLoginRewardsUnlockLevel", kDailyLoginRewardsUnlockLevel)),
                             DateTimeText::ServerString(monthReset), MonthClosedBy(monthReset), {}};
    const engine::Value* calendar = Document(kCalendar);
    const auto* entries = calendar ? calendar->TryGet<engine::List>() : nullptr;
    if (!entries) return today;
    for (const engine::Value& entryValue : *entries) {
        engine::Dictionary entry;
        ZVTool::TryConvert(entryValue, entry);
        std::string type = ZVTool::GetValueOrEmpty<std::string>(kRewardType, entry);
        std::string id = ZVTool::GetValueOrEmpty<std::string>(kRewardID, entry);
        const int amount = ZVTool::GetValueOrDefault<int32_t>(kAmount, entry, 0);
        if (type == kHeroOfTheMonth) {
            type = FeaturedHeroReward::HeroShards;
            id = HeroOfTheMonth(Document(kHeroSchedule), today.monthIndex);
        }
        std::optional<engine::Dictionary>& granted = today.entries.emplace_back();
        if (amount <= 0) continue;
        // The entry as a reward object: by its id for a kind that names one, else its count.
        engine::List items;
        if (!id.empty()) items = RewardItems(engine::Dictionary{{type, engine::Dictionary{{id, amount}}}});
        if (items.empty()) items = RewardItems(engine::Dictionary{{type, amount}});
        if (const auto* item = items.empty() ? nullptr : items.front().TryGet<engine::Dictionary>()) granted = *item;
    }
    return today;
}

std::string DocumentDesign::Now() const { return DateTimeText::ServerString(At().ToOffset({})); }

bool DocumentDesign::IsToday(std::string_view time) const {
    const std::optional<DateTimeOffset> at = DateTimeText::Parse(time);
    return at && DailyResetMath::DaysBetweenResets(*at, At(), DailyResetHour(), TimeSpan::zero()) == 0;
}

std::optional<std::vector<std::string>> DocumentDesign::AccountSyncSections() const { return std::nullopt; }
