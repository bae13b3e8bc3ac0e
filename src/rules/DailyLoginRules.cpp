// The daily login calendar, as a calendar server keeps it for one player: one claim per daily
// reset period, each giving the next entry of the calendar, counted again from the first entry
// in every new month. The claims of the month live in their own section of the state
// ("login_calendar_claims"). The account's sync answers with the state (the sections the host
// names, or all of it), the calendar's position in it, the chest bonus counters of the store's
// ledger and the inbox's count of messages to collect.

#include <algorithm>
#include <string>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/rules/ChestRoll.h"
#include "src/rules/PlayerSections.h"
#include "src/rules/RuleSets.h"
#include "src/rules/SeasonSyncTags.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using S = PlayerSections;

/// The month's claims as the state holds them.
struct Claims {
    std::string month;
    int count = 0;
    std::string last;  ///< empty: none this month or before

    engine::Dictionary Section() const {
        return engine::Dictionary{{std::string(S::Month), month}, {std::string(S::Claims), count},
                                  {std::string(S::LastClaim), last}};
    }
};

/// The claims in the calendar month of now: a month the state has not seen starts with none
/// (the last claim's time is kept: the first day of a month may follow a claim that day).
Claims ClaimsThisMonth(const PlayerState& state, const RuleDesign::LoginCalendarToday& today) {
    const engine::Dictionary section = state.Section(S::LoginCalendarClaims);
    Claims claims{ZVTool::GetValueOrEmpty<std::string>(S::Month, section),
                  std::max(0, ZVTool::GetValueOrDefault<int>(S::Claims, section, 0)),
                  ZVTool::GetValueOrEmpty<std::string>(S::LastClaim, section)};
    if (claims.month != today.month) {
        claims.month = today.month;
        claims.count = 0;
    }
    return claims;
}

bool ClaimedToday(const Claims& claims, const RuleDesign& design) {
    return !claims.last.empty() && design.IsToday(claims.last);
}

/// The position the calendar shows: today's entry and whether it is still to claim. After
/// today's claim the day stays on the entry claimed; a month whose entries are all claimed
/// offers nothing more.
engine::Dictionary Position(const Claims& claims, const RuleDesign::LoginCalendarToday& today,
                            const RuleDesign& design) {
    const int entries = int(today.entries.size());
    const bool claimedToday = ClaimedToday(claims, design);
    const int day = claimedToday || claims.count >= entries ? std::max(0, claims.count - 1) : claims.count;
    return engine::Dictionary{{std::string(DailyLoginTags::DayIndex), day},
                              {std::string(DailyLoginTags::MonthIndex), today.monthIndex},
                              {std::string(DailyLoginTags::RewardAvailable), !claimedToday && claims.count < entries}};
}

/// What the account's sync adds to the state: the calendar's position, and its claims in this
/// month.
engine::Dictionary CalendarSections(const Claims& claims, const RuleDesign::LoginCalendarToday& today,
                                    const RuleDesign& design) {
    return engine::Dictionary{{std::string(DailyLoginTags::LoginCalendar), Position(claims, today, design)},
                              {std::string(S::LoginCalendarClaims), claims.Section()}};
}

RuleReply SyncAccount(const RuleCall& call) {
    const RuleDesign::LoginCalendarToday today = call.design.LoginCalendar();
    const Claims claims = ClaimsThisMonth(call.state, today);
    engine::Dictionary sync;
    if (const std::optional<std::vector<std::string>> sections = call.design.AccountSyncSections()) {
        for (const std::string& key : *sections)
            if (const engine::Value* section = call.state.SyncData().Find(key)) sync.Set(key, *section);
    } else {
        sync = call.state.SyncData();
    }
    for (const auto& [key, section] : CalendarSections(claims, today, call.design)) sync.Set(key, section);
    sync.Set(S::ChestBonus, ChestRoll::BonusCounters(call.state, call.design));
    // The inbox's count of messages still to collect ("/inbox" lists the messages).
    const engine::List messages = call.state.InboxMessages();
    sync.Set(InboxSyncTags::UnreadCount, int(std::count_if(messages.begin(), messages.end(), [](const engine::Value& message) {
                 return !ZVTool::GetValueOrDefault<bool>(InboxSyncTags::Collected, message.TryGet<engine::Dictionary>(), false);
             })));
    RuleReply reply = Success(engine::Dictionary{{std::string(GeneralSyncTags::SyncData), std::move(sync)}});
    reply.replaced.Set(S::LoginCalendarClaims, claims.Section());
    return reply;
}

// The next entry, once per daily reset period; the reply names the calendar's new position.
// It syncs the calendar and the chest bonus counters too: a player who unlocks the calendar in
// a run had no sync at its start, and the store's chests come after it. (The rest of the state
// stays out: the client grants the transaction after the sync.)
RuleReply CollectLoginReward(const RuleCall& call) {
    const RuleDesign::LoginCalendarToday today = call.design.LoginCalendar();
    Claims claims = ClaimsThisMonth(call.state, today);
    if (call.state.PlayerLevel() < today.unlockLevel) return Invalid("LoginCalendarLocked");
    if (ClaimedToday(claims, call.design)) return Invalid("LoginRewardAlreadyClaimed");
    if (claims.count >= int(today.entries.size())) return Invalid("LoginCalendarComplete");
    const std::optional<engine::Dictionary>& reward = today.entries[size_t(claims.count)];
    if (!reward) return Invalid("LoginRewardUnknown");
    ++claims.count;
    claims.last = call.design.Now();
    RuleReply reply = Success(Transaction(engine::List{*reward}, {}));
    engine::Dictionary sync = CalendarSections(claims, today, call.design);
    reply.data.Set(DailyLoginTags::LoginCalendar, Position(claims, today, call.design));
    sync.Set(S::ChestBonus, ChestRoll::BonusCounters(call.state, call.design));
    reply.data.Set(GeneralSyncTags::SyncData, std::move(sync));
    reply.replaced.Set(S::LoginCalendarClaims, claims.Section());
    return reply;
}

}  // namespace

std::vector<Rule> DailyLoginRules() {
    return {
        {HttpVerb::POST, "/account/sync", &SyncAccount},
        {HttpVerb::POST, "/login_calendar/collect", &CollectLoginReward},
    };
}

}  // namespace RuleSets
