/*
 * Keeps the guild's rune requests, the player's own request and the player's donations in step
 * with the server. Parsed replies go through UpdateRuneRequest, which fills in limits and donated
 * totals, credits runes received on the own request and moves the next-request time that drives
 * the expiry timer. Donations take the opposite path: DonateRunes takes the runes from stock and
 * gathers taps into a batch per request, SendBatch sends it, and OnDonateReply closes it, refunds
 * it or schedules a resend. Awake has to run first, since its subscriptions load the amount
 * tables, arm the timer and resume saved batches.
 */
#include "src/model/guild/GuildRuneDonationModel.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <random>
#include <set>

#include "src/foundation/GameSave.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/PlayerModel.h"
#include "src/model/RuneBaseInfo.h"
#include "src/model/RuneModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildRequests.h"

using Tags = GuildRuneRequestTags;

namespace {

constexpr std::string_view kNotADict = "RuneRequests infodoc wasn't a dict at root";
constexpr std::string_view kPendingKey = "pendingDonations";
constexpr std::string_view kOwnRequestKey = "ownRequest";
// The single-precision 0.1 s the next-request time may still lie ahead.
constexpr double kRequestTolerance = double(0.1f);
// The wait before a resend of a batch that got no answer: doubles from this, up to the cap.
constexpr double kResendDelay = 5.0;
constexpr double kResendDelayCap = 60.0;

TimeSpan Seconds(double seconds) {
    return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(seconds));
}

// Keeps the fraction of a second, which the tolerance test in CanMakeRequest depends on.
double InSeconds(TimeSpan span) { return std::chrono::duration<double>(span).count(); }

/// A reply that says the server did not take the donation: it refused it (its own error or a
/// 4xx), as opposed to no answer or a fault of the server, after which a resend may go through.
bool Refused(const ServerResponse& reply) {
    // By number alone 400 and 499 are refusals, while 500 and 599 are not. The choice decides
    // whether OnDonateReply refunds the runes or sends the batch again.
    const int error = reply.ErrorCode().errorVal;
    return reply.HasError() || (error >= 400 && error < 500);
}

// Gives -1 when there is no rune model or it does not know the id; the rarity lookups answer 0 for
// a rarity they do not list.
int RarityOf(std::string_view runeId) {
    const RuneModel* runes = RuneModel::instance();
    const RuneBaseInfo* info = runes ? runes->GetRuneBaseInfo(runeId) : nullptr;
    return info ? info->rarity : -1;
}

// Builds 24 hexadecimal digits, each picked by the low four bits of one draw, so a draw ending in
// binary 1010 gives "a". The generator is seeded once per thread, and later ids continue its
// sequence.
std::string NewDonationId() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id(24, '0');
    for (char& c : id) c = kDigits[random() & 15];
    return id;
}

}  // namespace

// ---- start-up ---------------------------------------------------------------------------------

void GuildRuneDonationModel::Awake() {
    GuildModel* guilds = GuildModel::instance();
    // Without a GuildModel nothing at all is subscribed, so that model must exist before this
    // runs.
    if (!guilds) return;
    subscriptions_.push_back(guilds->MyGuildChangedDelegate.Subscribe([this](const Guild* guild) {
        ComputeLockoutTime();
        if (guild) {
            GetMyDonatedRunes();
            // Load arms no timer for the batches it restores, so they are sent from here once a
            // guild is known. A batch that waits on a timer or has a send in flight is passed
            // over, since that timer or answer already moves it on.
            for (auto& [id, batch] : batches_)
                if (batch.schedulerId < 0 && batch.inFlight == 0 && batch.amount > 0) SendBatch(id);
        }
    }));
    // SetNextRequestTime only raises the event; this subscription is what arms the timer, so
    // without it no expiry would fire.
    subscriptions_.push_back(OnNextRequestTimeChange.Subscribe([this] { RestartExpireTimer(); }));
    subscriptions_.push_back(GameSpine::WhenGameLoaded([this] { ReadDocuments(); }));
}

// The timers capture this and would call into a destroyed object if they stayed registered. While
// the game quits the scheduler is not touched.
void GuildRuneDonationModel::OnDestroy() {
    subscriptions_.clear();
    if (SchedulerModel* scheduler = GameSpine::isGameQuitting() ? nullptr : SchedulerModel::instance()) {
        if (expireSchedulerId_ >= 0) scheduler->DeregisterCallback(expireSchedulerId_);
        for (auto& [id, batch] : batches_)
            if (batch.schedulerId >= 0) scheduler->DeregisterCallback(batch.schedulerId);
    }
}

void GuildRuneDonationModel::ReadDocuments() {
    ReadRequestAmounts(InfoDocs::LoadAsText("RuneRequestAmount"));
    ReadDonateAmounts(InfoDocs::LoadAsText("RuneDonateAmounts"));
}

// Maps a level key and a rarity to the largest amount. The old table is cleared first and the new
// one built aside, so a malformed level leaves the table empty instead of half filled, and
// GetRequestAmount then answers 0.
bool GuildRuneDonationModel::ReadRequestAmounts(std::string_view text) {
    playerLevelToRarityRequestMaxAmount_.clear();
    auto parsed = engine::Value::FromJson(text);
    const auto* root = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    if (!root) {
        ZVDebug::LogError(kNotADict);
        return false;
    }
    std::map<int, std::map<int, int>> table;
    for (const auto& [levelKey, value] : *root) {
        int level = 0;
        auto number = ZVTool::detail::ParseInteger(levelKey);
        const auto* rarities = value.TryGet<engine::Dictionary>();
        if (!number || !ZVTool::detail::FitInteger(*number, level) || !rarities) {
            ZVDebug::LogError(std::string(kNotADict) + " (level " + levelKey + ")");
            return false;
        }
        auto amounts = ZVTool::ConvertDictionaryToSortedDictionaryWithIntKey<int>(*rarities);
        if (!amounts) return false;
        table.emplace(level, std::move(*amounts));
    }
    playerLevelToRarityRequestMaxAmount_ = std::move(table);
    return true;
}

// Unlike ReadRequestAmounts, this writes into the tables as it goes: a bad entry ends the reading,
// and the rarities read before it stay.
void GuildRuneDonationModel::ReadDonateAmounts(std::string_view text) {
    rarityToDonationLimit_.clear();
    rarityToGuildTokenReward_.clear();
    auto parsed = engine::Value::FromJson(text);
    const auto* root = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    if (!root) {
        ZVDebug::LogError(kNotADict);
        return;
    }
    for (const auto& [key, value] : *root) {
        int rarity = 0;
        auto number = ZVTool::detail::ParseInteger(key);
        if (!number || !ZVTool::detail::FitInteger(*number, rarity)) {
            ZVDebug::LogError("Key in dictionary couldn't be cast to int. (Got " + key + ")");
            return;
        }
        const auto* entry = value.TryGet<engine::Dictionary>();
        if (!entry) {
            ZVDebug::LogError("Key in value couldn't be cast to nestedDict. (Got " + engine::ToJson(value) + ")");
            return;
        }
        // A missing amount becomes 0 and a negative one is raised to 0, so -3 reads as a limit of
        // 0.
        rarityToDonationLimit_[rarity] = std::max(0, ZVTool::GetValueOrDefault<int>(MAX_AMOUNT_TAG, *entry, 0));
        rarityToGuildTokenReward_[rarity] = std::max(0, ZVTool::GetValueOrDefault<int>(GUILD_TOKENS_TAG, *entry, 0));
    }
}

// Each key covers the levels up to and including itself: with keys 10 and 20, levels 7 and 10 give
// 10 and level 11 gives 20. Past the last key the result is the largest int, which finds no row
// unless the document lists that very number.
int GuildRuneDonationModel::LevelKeyFor(int level) const {
    auto it = playerLevelToRarityRequestMaxAmount_.lower_bound(level);
    return it == playerLevelToRarityRequestMaxAmount_.end() ? std::numeric_limits<int>::max() : it->first;
}

// ---- queries ----------------------------------------------------------------------------------

bool GuildRuneDonationModel::CanMakeRequest() const {
    const GuildModel* guilds = GuildModel::instance();
    if (!guilds || !guilds->HasGuild()) return false;
    // The time left turns negative once the moment has passed, so 0.05 s ahead or any time behind
    // is accepted and 0.2 s ahead is not.
    if (InSeconds(TimeUntilNextRequest()) >= kRequestTolerance) return false;
    // A held request blocks a new one until it is complete. Expiry lifts the block too, because
    // the timer's Clear drops the record.
    return !myRuneRequest_ || myRuneRequest_->IsComplete();
}

TimeSpan GuildRuneDonationModel::TimeUntilNextRequest() const { return nextRequestTime_ - ZVTime::CurrentTimeUTC(); }

// Positive while the lockout runs, zero without a guild or a join time, and negative once it is
// over.
TimeSpan GuildRuneDonationModel::TimeUntilDonationLockoutTimeComplete() const {
    const GuildModel* guilds = GuildModel::instance();
    // Me keeps its last value after the guild goes, so HasGuild is tested first; otherwise a
    // former membership could still lock donations.
    const GuildMember* me = guilds && guilds->HasGuild() ? guilds->Me() : nullptr;
    if (!me || me->JoinedAt == DateTimeOffset::MinValue()) return TimeSpan::zero();
    return me->JoinedAt + ServerVarsModel::JoinGuildRuneDonateLockoutTime - ZVTime::CurrentTimeUTC();
}

bool GuildRuneDonationModel::IsDonationLockoutActive() const {
    return TimeUntilDonationLockoutTimeComplete() > TimeSpan::zero();
}

// Assumes level 1 without a player model and gives 0 for a level or rarity the table lacks. With
// keys 10 and 20, a player at level 12 reads the row of 20.
int GuildRuneDonationModel::GetRequestAmount(int rarity) const {
    const PlayerModel* player = PlayerModel::instance();
    auto level = playerLevelToRarityRequestMaxAmount_.find(LevelKeyFor(player ? player->Level() : 1));
    if (level == playerLevelToRarityRequestMaxAmount_.end()) return 0;
    auto amount = level->second.find(rarity);
    return amount == level->second.end() ? 0 : std::max(0, amount->second);
}

int GuildRuneDonationModel::GetDonationLimit(int rarity) const {
    auto it = rarityToDonationLimit_.find(rarity);
    return it == rarityToDonationLimit_.end() ? 0 : it->second;
}

int GuildRuneDonationModel::GetGuildTokenRewardAmount(int rarity) const {
    auto it = rarityToGuildTokenReward_.find(rarity);
    return it == rarityToGuildTokenReward_.end() ? 0 : it->second;
}

GuildRuneRequestPtr GuildRuneDonationModel::GetRequest(const std::string& id) const {
    auto it = requestDictionary_.find(id);
    return it == requestDictionary_.end() ? nullptr : it->second;
}

// Counts taps still waiting as well as those sent but unanswered: 2 waiting and 3 in flight give
// 5.
int GuildRuneDonationModel::PendingDonation(const std::string& requestId) const {
    auto it = batches_.find(requestId);
    return it == batches_.end() ? 0 : it->second.amount + it->second.inFlight;
}

// ---- applying server data ---------------------------------------------------------------------

void GuildRuneDonationModel::UpdateRuneRequest(const GuildRuneRequestPtr& request, bool fireDelegate) {
    if (!request) return;
    // The limit comes from the local rarity table and the own total from the last fetched
    // donations, so each shows only what was loaded before this call.
    request->SetDonationLimit(GetDonationLimit(RarityOf(request->RequestedRuneID)));
    if (auto total = myDonationDictionary_.find(request->UUID); total != myDonationDictionary_.end())
        request->UpdateMyAmount(total->second);
    requestDictionary_[request->UUID] = request;
    if (request->SentByMe()) {
        // Runes given by guild mates are credited as each poll reports them: only the growth
        // since the record held of the same request, so a repeated report credits nothing.
        // After a start, the growth since the save that last saw the request.
        std::optional<int> before;
        // With 3 received before and 5 reported now, 2 runes are credited. Without a baseline, as
        // for a request neither held nor named in the save, nothing is credited.
        if (myRuneRequest_ && myRuneRequest_->UUID == request->UUID) before = myRuneRequest_->CurrentCount;
        else if (!myRuneRequest_ && savedOwnRequestId_ == request->UUID) before = savedOwnRequestReceived_;
        // The saved count serves once. Left in place, it could credit the same growth again after
        // Clear has dropped the held record.
        savedOwnRequestId_.clear();
        if (before && request->CurrentCount > *before)
            if (RuneModel* runes = RuneModel::instance()) runes->AddRune(request->CurrentCount - *before, request->RequestedRuneID);
        // Stored only after the comparison above, because it overwrites the baseline.
        myRuneRequest_ = request;
        MyRuneRequestChanged.Invoke();
        // Testing for a real change keeps an unchanged poll from arming the timer anew.
        if (request->ExpiryTime != nextRequestTime_) SetNextRequestTime(request->ExpiryTime);
    }
    if (fireDelegate) RuneRequestUpdatedDelegate.Invoke(request);
}

// Treats the list as complete. With A and B held and a list of B and C, B is refreshed, C is added
// and A is reported as removed. Entries must not be null, since their UUID is read here.
void GuildRuneDonationModel::UpdateAllRuneRequests(const std::vector<GuildRuneRequestPtr>& requests) {
    std::set<std::string> listed;
    for (const GuildRuneRequestPtr& request : requests) {
        UpdateRuneRequest(request, false);
        listed.insert(request->UUID);
    }
    std::vector<std::string> removed;
    for (auto it = requestDictionary_.begin(); it != requestDictionary_.end();) {
        if (listed.contains(it->first)) {
            ++it;
            continue;
        }
        removed.push_back(it->first);
        it = requestDictionary_.erase(it);
    }
    // Both events come after the dictionary is final, so a listener that calls GetRequest sees the
    // new state. The removed list may be empty.
    AllRuneRequestsUpdatedDelegate.Invoke(requests);
    RuneRequestRemovedDelegate.Invoke(removed);
}

void GuildRuneDonationModel::UpdateMyDonations(const std::vector<std::pair<std::string, int>>& donations) {
    myDonationDictionary_.clear();
    // The totals are replaced before any request is touched, because UpdateRuneRequest reads them
    // from this dictionary.
    for (const auto& [id, amount] : donations) myDonationDictionary_[id] = amount;
    for (const auto& [id, amount] : donations)
        if (GuildRuneRequestPtr held = GetRequest(id)) UpdateRuneRequest(held, false);
    OnMyDonationsChanged.Invoke();
}

// Leaves the batches and the next-request time alone: donated runes have already left the stock
// and still have to reach the server.
void GuildRuneDonationModel::Clear() {
    requestDictionary_.clear();
    myDonationDictionary_.clear();
    myRuneRequest_ = nullptr;
    MyRuneRequestChanged.Invoke();
}

// ---- the next-request time --------------------------------------------------------------------

void GuildRuneDonationModel::SetNextRequestTime(const DateTimeOffset& time) {
    nextRequestTime_ = time;
    OnNextRequestTimeChange.Invoke();
}

// Only a lockout that is still ahead is stored. It shares nextRequestTime_ with the expiry of the
// own request, so storing it arms the same timer.
void GuildRuneDonationModel::ComputeLockoutTime() {
    const GuildModel* guilds = GuildModel::instance();
    const GuildMember* me = guilds && guilds->HasGuild() ? guilds->Me() : nullptr;
    if (!me || me->JoinedAt == DateTimeOffset::MinValue()) return;
    const DateTimeOffset unlocked = me->JoinedAt + ServerVarsModel::JoinGuildRuneRequestLockoutTime;
    if (unlocked > ZVTime::CurrentTimeUTC()) SetNextRequestTime(unlocked);
}

void GuildRuneDonationModel::RestartExpireTimer() {
    SchedulerModel* scheduler = SchedulerModel::instance();
    if (!scheduler) return;
    // The old timer goes before the early return below, so a time that moves into the past or to
    // "never" leaves none armed for the former one.
    if (expireSchedulerId_ >= 0) scheduler->DeregisterCallback(expireSchedulerId_);
    expireSchedulerId_ = -1;
    // A "never" expiry (a request without one) arms nothing.
    if (nextRequestTime_ >= DateTimeOffset::MaxValue() || nextRequestTime_ <= ZVTime::CurrentTimeUTC()) return;
    expireSchedulerId_ = scheduler->RegisterCallback(nextRequestTime_, [this] {
        // The fired id is forgotten first, because Clear and OnExpire call listeners that may set
        // a new time. Resetting it afterwards would lose the id of the timer they armed.
        expireSchedulerId_ = -1;
        Clear();
        OnExpire.Invoke();
    });
}

// ---- requests ---------------------------------------------------------------------------------

void GuildRuneDonationModel::CreateRuneRequest(const RuneBaseInfo& rune,
                                               std::function<void(const ZVErrorCode&)> callback) {
    // The amount is not the caller's choice: it is the table's figure for the player's level and
    // the rune's rarity.
    const int amount = GetRequestAmount(rune.rarity);
    GuildRequests::Get().createRuneRequest(rune.id, amount, [callback = std::move(callback)](const ServerResponse& reply) {
        // The instance is looked up when the reply comes, as the model may be gone by then; the
        // callback runs either way.
        GuildRuneDonationModel* self = instance();
        if (self && reply.IsSuccess())
            if (GuildRuneRequestPtr request = GuildRuneRequest::CreateRuneRequest(reply))
                self->UpdateRuneRequest(request, true);
        if (callback) callback(reply.ErrorCode());
    });
}

void GuildRuneDonationModel::GetAllRunesRequests(std::function<void()> onReturnAction) {
    GuildRequests::Get().getAllRuneRequests([onReturnAction = std::move(onReturnAction)](const ServerResponse& reply) {
        GuildRuneDonationModel* self = instance();
        if (self && reply.IsSuccess()) {
            self->requestsLoaded_ = true;
            std::vector<GuildRuneRequestPtr> requests;
            // A successful reply without a usable list counts as an empty one, so every held
            // request is dropped. A failed reply leaves them as they are.
            if (const engine::Value* list = reply.Item(Tags::REQUESTS))
                if (const auto* entries = list->TryGet<engine::List>())
                    for (const engine::Value& entry : *entries)
                        if (const auto* object = entry.TryGet<engine::Dictionary>())
                            if (GuildRuneRequestPtr request = GuildRuneRequest::CreateRuneRequest(*object))
                                requests.push_back(std::move(request));
            self->UpdateAllRuneRequests(requests);
        }
        if (onReturnAction) onReturnAction();
    });
}

void GuildRuneDonationModel::GetMyDonatedRunes(std::function<void(const ZVErrorCode&)> returnAction) {
    GuildRequests::Get().getMyDonatedRunes([returnAction = std::move(returnAction)](const ServerResponse& reply) {
        GuildRuneDonationModel* self = instance();
        if (self && reply.IsSuccess()) {
            std::vector<std::pair<std::string, int>> donations;
            if (const engine::Value* value = reply.Item(GuildRuneRequest::DONATED_RUNES_KEY))
                if (const auto* totals = value->TryGet<engine::Dictionary>())
                    for (const auto& [id, amount] : *totals) {
                        int given = 0;
                        // An amount that does not convert to an int or is negative is skipped
                        // alone; the others still replace the held totals.
                        if (ZVTool::TryConvert(amount, given) && given >= 0) donations.emplace_back(id, given);
                    }
            self->MyRuneRequestChanged.Invoke();
            self->UpdateMyDonations(donations);
        }
        if (returnAction) returnAction(reply.ErrorCode());
    });
}

// ---- donations --------------------------------------------------------------------------------

void GuildRuneDonationModel::DonateRunes(int amount, const GuildRuneRequestPtr& request, DonateCallback callback) {
    if (!request) {
        ZVDebug::LogError("Don't pass in a null request!");
        return;
    }
    if (amount <= 0) return;
    RuneModel* runes = RuneModel::instance();
    // The stock is charged at the tap, before anything is sent, so the same runes cannot be given
    // twice. The early exits up to here do not run the callback.
    if (!runes || !runes->ConsumeRunes(amount, request->RequestedRuneID)) {
        ZVDebug::LogError("Not enough runes " + request->RequestedRuneID + " to donate " + std::to_string(amount));
        return;
    }
    SchedulerModel* scheduler = SchedulerModel::instance();
    Batch& batch = batches_[request->UUID];
    // Each tap restarts the wait, so taps of 1, 1 and 3 inside the delay go out as one donation of
    // 5.
    if (batch.schedulerId >= 0 && scheduler) scheduler->DeregisterCallback(batch.schedulerId);
    batch.amount += amount;
    batch.requesterCode = request->RequesterCode;
    // The newest callback replaces the earlier one and answers for the whole batch.
    batch.callback = std::move(callback);
    batch.schedulerId = -1;
    if (!scheduler) return;
    const std::string id = request->UUID;
    batch.schedulerId = scheduler->RegisterCallback(ZVTime::CurrentTimeUTC() + Seconds(kDonationBatchDelay), [this, id] {
        // The id is cleared before sending, because a batch that still shows a timer is not erased
        // after its answer and is passed over by the guild subscription in Awake.
        if (auto it = batches_.find(id); it != batches_.end()) it->second.schedulerId = -1;
        SendBatch(id);
    });
    GameSave::RequestSave();
}

void GuildRuneDonationModel::SendBatch(const std::string& requestId) {
    auto it = batches_.find(requestId);
    if (it == batches_.end()) return;
    Batch& batch = it->second;
    // One send at a time per request: taps made meanwhile wait for its answer.
    if (batch.inFlight > 0) return;
    // A batch can be empty here when its taps went out early, right after the answer to a previous
    // send, and their timer fires later. This removes the leftover entry.
    if (batch.amount <= 0) {
        batches_.erase(it);
        return;
    }
    // Only an unnamed batch gets a name; a fresh one for a resend would let the server count the
    // donation twice.
    if (batch.donationId.empty()) batch.donationId = NewDonationId();
    // Moving the amount to inFlight lets taps made before the answer gather separately. The fields
    // are set before the call because it may answer at once, as the fallback calls do, and
    // OnDonateReply reads them. That answer may also erase the entry, so the batch is not used
    // after the call.
    batch.inFlight = batch.amount;
    batch.amount = 0;
    ++batch.attempts;
    GuildRequests::Get().donateRunes(requestId, batch.requesterCode, batch.inFlight, batch.donationId,
                                     [requestId](const ServerResponse& reply) {
                                         if (GuildRuneDonationModel* self = instance()) self->OnDonateReply(requestId, reply);
                                     });
}

void GuildRuneDonationModel::OnDonateReply(const std::string& requestId, const ServerResponse& reply) {
    auto it = batches_.find(requestId);
    if (it == batches_.end()) return;
    Batch& batch = it->second;
    // Copied out because the entry is reset and perhaps erased below, while the callback still
    // needs both.
    const int sent = batch.inFlight;
    DonateCallback callback = batch.callback;
    if (!reply.IsSuccess() && !Refused(reply)) {
        // No answer or a fault of the server: the batch is kept whole and sent again under the
        // same name, so the server counts it once whichever send reaches it.
        batch.amount += batch.inFlight;
        batch.inFlight = 0;
        // Attempts 1 to 4 wait 5, 10, 20 and 40 s; from the fifth on the doubling gives 80 and the
        // cap holds it at 60. Limiting the shift to 4 keeps a long run of failures from
        // overflowing it.
        const double delay = std::min(kResendDelayCap, kResendDelay * double(1 << std::min(batch.attempts - 1, 4)));
        if (SchedulerModel* scheduler = SchedulerModel::instance())
            batch.schedulerId = scheduler->RegisterCallback(ZVTime::CurrentTimeUTC() + Seconds(delay), [this, requestId] {
                if (auto found = batches_.find(requestId); found != batches_.end()) found->second.schedulerId = -1;
                SendBatch(requestId);
            });
        // Runs after each unanswered send, so one donation can call back several times before its
        // final answer. No runes are refunded here, as the batch is still under way.
        if (callback) callback(sent, GetRequest(requestId), reply.ErrorCode());
        return;
    }
    // Answered: this batch is done, taken or refused. Taps made since wait as a new batch.
    batch.inFlight = 0;
    batch.attempts = 0;
    batch.donationId.clear();
    const bool more = batch.amount > 0;
    // An entry with a timer still armed is kept, and SendBatch removes it when that timer fires
    // and finds it empty.
    if (!more && batch.schedulerId < 0) batches_.erase(it);
    if (!reply.IsSuccess()) {
        // Refused: the runes were never given; the server's counts say what the player holds.
        if (RuneModel* runes = RuneModel::instance()) {
            // The batch does not hold the rune id, so the local refund needs the request; if that
            // is no longer held, only the reload below applies.
            if (GuildRuneRequestPtr request = GetRequest(requestId)) runes->AddRune(sent, request->RequestedRuneID);
            runes->ReloadRuneCountFromServer();
        }
        GetMyDonatedRunes();
        if (callback) callback(sent, GetRequest(requestId), reply.ErrorCode());
        GameSave::RequestSave();
        return;
    }
    GuildRuneRequestPtr donated;
    const engine::Value* list = reply.Item(Tags::REQUESTS);
    const auto* entries = list ? list->TryGet<engine::List>() : nullptr;
    if (!entries || entries->empty()) {
        ZVDebug::LogError("No response data");
    } else {
        if (entries->size() > 1) ZVDebug::LogError("Should not be more than one request in the donate return response");
        // Only the first entry is used. Without a usable one donated stays null, and the callback
        // gets a null request although the reply succeeded.
        if (const auto* object = entries->front().TryGet<engine::Dictionary>())
            donated = GuildRuneRequest::CreateRuneRequest(*object);
    }
    if (donated) UpdateRuneRequest(donated, true);
    OnMyDonationsChanged.Invoke();
    if (callback) callback(sent, donated, reply.ErrorCode());
    // The own total applied above came from the last fetch, so the totals are fetched again after
    // the donation.
    GetMyDonatedRunes();
    // The timer of taps made during the send may already have fired and been turned away by the
    // in-flight check, so they are sent from here.
    if (more) SendBatch(requestId);
    GameSave::RequestSave();
}

// ---- the save ---------------------------------------------------------------------------------

void GuildRuneDonationModel::Save(SaveDict<ISavableGame>& saveDict) {
    if (myRuneRequest_) {
        saveDict.Set(kSaveKey, true);
        // The received count is the baseline for the first report in the next run: saved at 3 and
        // reported as 5, it credits 2 runes.
        saveDict.Set(kOwnRequestKey, engine::Dictionary{{"id", myRuneRequest_->UUID}, {"received", myRuneRequest_->CurrentCount}});
    }
    // Runes tapped and not yet taken by the server left the stock already: a batch is kept
    // across a quit and sent by the next run, never lost.
    engine::Dictionary pending;
    for (const auto& [id, batch] : batches_) {
        const int amount = batch.amount + batch.inFlight;
        // An entry with nothing left is only waiting for its timer and is not written.
        if (amount <= 0) continue;
        pending.Set(id, engine::Dictionary{{"amount", amount},
                                           {"player_code", batch.requesterCode},
                                           {"donation_id", batch.donationId}});
    }
    if (!pending.Empty()) saveDict.Set(kPendingKey, std::move(pending));
}

void GuildRuneDonationModel::Load(const SaveDict<ISavableGame>& saveDict) {
    hadRequest_ = saveDict.GetValueOrDefault<bool>(kSaveKey, false);
    const auto own = saveDict.GetValueOrDefault<std::optional<engine::Dictionary>>(kOwnRequestKey, std::nullopt);
    savedOwnRequestId_ = own ? ZVTool::GetValueOrDefault<std::string>("id", *own, "") : std::string();
    // A negative count would inflate the first credit, so it is raised to 0.
    savedOwnRequestReceived_ = own ? std::max(0, ZVTool::GetValueOrDefault<int>("received", *own, 0)) : 0;
    batches_.clear();
    const engine::Value* pending = saveDict.Find(kPendingKey);
    const auto* entries = pending ? pending->TryGet<engine::Dictionary>() : nullptr;
    if (!entries) return;
    for (const auto& [id, value] : *entries) {
        const auto* entry = value.TryGet<engine::Dictionary>();
        if (!entry) continue;
        Batch batch;
        batch.amount = ZVTool::GetValueOrDefault<int>("amount", *entry, 0);
        batch.requesterCode = ZVTool::GetValueOrDefault<std::string>("player_code", *entry, "");
        // The name a send may already have reached the server under is kept with the batch.
        batch.donationId = ZVTool::GetValueOrDefault<std::string>("donation_id", *entry, "");
        // An entry without a positive amount or a requester code is dropped. The others get no
        // timer here and wait for a guild change or a new tap.
        if (batch.amount > 0 && !batch.requesterCode.empty()) batches_.emplace(id, std::move(batch));
    }
}
