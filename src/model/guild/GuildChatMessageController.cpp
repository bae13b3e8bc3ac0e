/*
 * Holds the guild chat's messages and drives two polls through the scheduler. Messages from
 * fetches and rune request events go through AddMessage and then UpdateMessages, which resets the
 * back-off and starts a delayed broadcast; the broadcast applies the cap before it announces the
 * ids. Each poll schedules its successor from the callback of its fetch, as long as its flag is
 * still on. The cap walks the display order and looks each id up in allMessages_, so the two maps
 * have to change together.
 */
#include "src/model/guild/GuildChatMessageController.h"

#include <chrono>
#include <cmath>

#include "src/foundation/GameSpine.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildRuneDonationModel.h"
#include "src/model/guild/GuildRuneRequest.h"

namespace {

constexpr double kBroadcastDelay = 0.05;
constexpr double kSlowPoll = 300.0;
constexpr int kMaxGrowingFetches = 13;

TimeSpan Seconds(double seconds) {
    return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(seconds));
}

bool InGuild() {
    const GuildModel* guilds = GuildModel::instance();
    return guilds && guilds->HasGuild();
}

}  // namespace

double GuildChatMessageController::MessagePollDelay(int emptyFetches, bool inBattle) {
    // Tested first, so a battle gives 300 s even with no empty fetch. Outside a battle two empty
    // fetches give 2 * 1.5^2 = 4.5 s and twelve give about 259 s.
    if (emptyFetches > kMaxGrowingFetches || inBattle) return kSlowPoll;
    if (emptyFetches <= 0) return 10.0;
    return double(2.0f * std::pow(1.5f, float(emptyFetches)));
}

bool GuildChatMessageController::InBattle() const { return GameSpine::gameState() == GameState::CoreGame; }

// Wires the controller to its event sources. A model that does not exist at this moment is skipped
// and not tried again here, so the guild and donation models have to be created earlier.
void GuildChatMessageController::Awake() {
    if (GuildModel* guilds = GuildModel::instance()) {
        subscriptions_.push_back(guilds->MyGuildChangedDelegate.Subscribe([this](const Guild*) { StartMessagePoll(); }));
        subscriptions_.push_back(guilds->GuildJoinedDelegate.Subscribe([this] { StartMessagePoll(); }));
        subscriptions_.push_back(guilds->GuildLeftDelegate.Subscribe([this] { OnGuildLeft(); }));
    }
    if (GuildRuneDonationModel* donations = GuildRuneDonationModel::instance()) {
        subscriptions_.push_back(
            donations->AllRuneRequestsUpdatedDelegate.Subscribe([this](const std::vector<GuildRuneRequestPtr>& requests) {
                for (const GuildRuneRequestPtr& request : requests)
                    AddMessage(std::make_shared<DonationGuildMessage>(request));
                // An empty batch is no change: calling UpdateMessages for it would reset the
                // back-off and rebroadcast the same content.
                if (!requests.empty()) UpdateMessages();
            }));
        subscriptions_.push_back(donations->RuneRequestUpdatedDelegate.Subscribe([this](const GuildRuneRequestPtr& request) {
            AddMessage(std::make_shared<DonationGuildMessage>(request));
            UpdateMessages();
        }));
    }
    subscriptions_.push_back(
        messages_.MessagesUpdatedDelegate.Subscribe([this](const std::vector<GuildMessagePtr>& received) {
            for (const GuildMessagePtr& message : received) AddMessage(message);
            // This test is what lets the back-off grow, since UpdateMessages sets the count of
            // empty fetches back to 0.
            if (!received.empty()) UpdateMessages();
        }));
    if (GameSpine* spine = GameSpine::current())
        subscriptions_.push_back(spine->GameStateChangedDelegate.Subscribe([this](GameState state) {
            // The menu restarts both polls, while a battle stops only the message poll. The rune
            // request poll goes on and takes its longer interval when it is next scheduled in a
            // battle.
            if (state == GameState::Menu) StartMessagePoll();
            if (state == GameState::CoreGame) StopMessagePoll();
        }));
}

void GuildChatMessageController::OnDestroy() {
    // Goes first, so that no event can start a poll again during the teardown.
    subscriptions_.clear();
    if (GameSpine::isGameQuitting()) return;
    StopMessagePoll();
    StopRequestPoll();
    // The scheduled callback captures `this`, so it must not stay registered after the controller
    // is gone.
    if (SchedulerModel* scheduler = SchedulerModel::instance(); scheduler && broadcastSchedulerId_ >= 0)
        scheduler->DeregisterCallback(broadcastSchedulerId_);
}

// ---- content ----------------------------------------------------------------------------------

GuildMessagePtr GuildChatMessageController::GetGuildMessage(const std::string& id) const {
    auto it = allMessages_.find(id);
    return it == allMessages_.end() ? nullptr : it->second;
}

std::vector<std::string> GuildChatMessageController::SortedMessageIDs() const {
    std::vector<std::string> ids;
    ids.reserve(sortedMessageIDList_.size());
    for (const auto& [key, id] : sortedMessageIDList_) ids.push_back(id);
    return ids;
}

void GuildChatMessageController::AddMessage(GuildMessagePtr message) {
    if (!message || message->MessageID.empty()) return;
    // The order key keeps the record that first brought the id. Later records replace only the
    // entry in allMessages_, so a key inside the sorted map is not swapped for one that might
    // order differently. The test has to come before the assignment below, which makes the id
    // known.
    if (!allMessages_.contains(message->MessageID)) sortedMessageIDList_.emplace(OrderKey{message}, message->MessageID);
    allMessages_[message->MessageID] = std::move(message);
}

void GuildChatMessageController::UpdateMessages() {
    // Reset before scheduling, because the delay is computed from this count.
    numRequestsSinceNewMessage_ = 0;
    StopMessagePoll();
    ScheduleMessagePoll();
    StartBroadcast();
}

// ---- polls ------------------------------------------------------------------------------------

void GuildChatMessageController::StartMessagePoll() {
    if (!InGuild()) return;
    StopMessagePoll();
    StopRequestPoll();
    ScheduleMessagePoll();
    ScheduleRequestPoll();
}

void GuildChatMessageController::StopMessagePoll() {
    // Cleared whether or not an id is held: the flag is what keeps the callback of a fetch in
    // flight from scheduling the next poll.
    messagePollOn_ = false;
    if (messageSchedulerId_ < 0) return;
    if (SchedulerModel* scheduler = SchedulerModel::instance()) scheduler->DeregisterCallback(messageSchedulerId_);
    messageSchedulerId_ = -1;
}

void GuildChatMessageController::StopRequestPoll() {
    requestPollOn_ = false;
    if (requestSchedulerId_ < 0) return;
    if (SchedulerModel* scheduler = SchedulerModel::instance()) scheduler->DeregisterCallback(requestSchedulerId_);
    requestSchedulerId_ = -1;
}

void GuildChatMessageController::ResetMessagePollingFrequency() {
    numRequestsSinceNewMessage_ = 0;
    StopMessagePoll();
    ScheduleMessagePoll();
}

// A poll is on from its scheduling until it is stopped, through the fetch in flight. A due time
// already past runs the poll inside RegisterCallback, and a reply that comes at once may
// schedule the next poll before it returns: the id kept is the one of the latest schedule.
void GuildChatMessageController::ScheduleMessagePoll() {
    SchedulerModel* scheduler = SchedulerModel::instance();
    if (!scheduler) return;
    if (messageSchedulerId_ >= 0) scheduler->DeregisterCallback(messageSchedulerId_);
    // Counted from the last fetch, not from now: with a fetch 4 s ago and a delay of 10 s the next
    // is due in 6 s. Before the first fetch the time is MinValue, so the poll is long overdue.
    const DateTimeOffset due =
        lastMessageRequestTime_ + Seconds(MessagePollDelay(numRequestsSinceNewMessage_, InBattle()));
    const int generation = ++messageGeneration_;
    messagePollOn_ = true;  // from here: a fetch run at once counts as the poll
    messageSchedulerId_ = -1;
    const int id = scheduler->RegisterCallback(due, [this] { RunMessagePoll(); });
    // If a nested call ran inside RegisterCallback, it raised the generation, say from 5 to 6.
    // This outer call still holds 5 and leaves the newer id in place.
    if (generation == messageGeneration_) messageSchedulerId_ = id;
}

void GuildChatMessageController::RunMessagePoll() {
    // Counted and stamped before sending, so that a reply that comes at once schedules the
    // next fetch from this one.
    ++numRequestsSinceNewMessage_;
    lastMessageRequestTime_ = ZVTime::CurrentTimeUTC();
    // The callback captures nothing and asks for the instance again, because the controller may be
    // gone when the reply comes.
    messages_.GuildFetchNewMessages([] {
        GuildChatMessageController* self = instance();
        if (self && self->messagePollOn_) self->ScheduleMessagePoll();
    });
}

// Works as ScheduleMessagePoll does, with its own id, flag and generation, but without a back-off:
// the delay depends only on the battle.
void GuildChatMessageController::ScheduleRequestPoll() {
    SchedulerModel* scheduler = SchedulerModel::instance();
    if (!scheduler) return;
    if (requestSchedulerId_ >= 0) scheduler->DeregisterCallback(requestSchedulerId_);
    const DateTimeOffset due = lastRequestRequestTime_ + Seconds(RequestPollDelay(InBattle()));
    const int generation = ++requestGeneration_;
    requestPollOn_ = true;
    requestSchedulerId_ = -1;
    const int id = scheduler->RegisterCallback(due, [this] { RunRequestPoll(); });
    if (generation == requestGeneration_) requestSchedulerId_ = id;
}

void GuildChatMessageController::RunRequestPoll() {
    GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
    if (!donations) return;
    lastRequestRequestTime_ = ZVTime::CurrentTimeUTC();
    donations->GetAllRunesRequests([] {
        GuildChatMessageController* self = instance();
        if (self && self->requestPollOn_) self->ScheduleRequestPoll();
    });
}

// ---- the broadcast and the cap ----------------------------------------------------------------

void GuildChatMessageController::StartBroadcast() {
    SchedulerModel* scheduler = SchedulerModel::instance();
    if (!scheduler) return;
    // A pending broadcast is replaced, so each change pushes it back: changes at 0, 0.02 and 0.04
    // s give one broadcast at about 0.09 s.
    if (broadcastSchedulerId_ >= 0) scheduler->DeregisterCallback(broadcastSchedulerId_);
    broadcastSchedulerId_ = scheduler->RegisterCallback(ZVTime::CurrentTimeUTC() + Seconds(kBroadcastDelay), [this] {
        // Cleared before the broadcast, as a listener may add messages and start a new one, whose
        // id a later reset would lose.
        broadcastSchedulerId_ = -1;
        Broadcast();
    });
}

void GuildChatMessageController::Broadcast() {
    // Runs before the ids are listed, so listeners hear of the removed ids first and the update no
    // longer contains them.
    ApplyCap();
    if (InGuild()) ChatUpdatedDelegate.Invoke(SortedMessageIDs());
}

void GuildChatMessageController::ApplyCap() {
    const size_t cap = size_t(std::max(0, ServerVarsModel::GuildMaxMessages));
    if (allMessages_.size() <= cap) return;
    std::vector<std::string> removed;
    // Drops records from the front of the display order. With a cap of 3 and five messages, the
    // first an open request, that one is skipped and the second and third go. More open requests
    // than the cap leave the store above it.
    for (auto it = sortedMessageIDList_.begin(); allMessages_.size() > cap && it != sortedMessageIDList_.end();) {
        auto record = allMessages_.find(it->second);
        if (record == allMessages_.end()) {
            ZVDebug::LogError("Current message does not exist: " + it->second);
            break;
        }
        // The cast gives null for other kinds of message, which makes them removable, as are
        // donations without a request or with a complete one.
        const auto* donation = dynamic_cast<const DonationGuildMessage*>(record->second.get());
        const bool openRequest = donation && donation->RuneRequest() && !donation->RuneRequest()->IsComplete();
        if (openRequest) {
            ++it;
            continue;
        }
        removed.push_back(it->second);
        allMessages_.erase(record);
        // Continues from the iterator erase returns, since the erased one is no longer valid.
        it = sortedMessageIDList_.erase(it);
    }
    if (InGuild() && !removed.empty()) ChatMessageRemovedDelegate.Invoke(removed);
}

// ---- leaving and the save ---------------------------------------------------------------------

void GuildChatMessageController::OnGuildLeft() {
    StopMessagePoll();
    allMessages_.clear();
    sortedMessageIDList_.clear();
    // The ids saved for the former guild go too, so they no longer count as received.
    allReceivedMessageIDs_.clear();
    numRequestsSinceNewMessage_ = 0;
    messages_.Clear();
    if (GuildRuneDonationModel* donations = GuildRuneDonationModel::instance()) donations->Clear();
    // Comes last, so that listeners find the chat already empty.
    ClearChatDelegate.Invoke();
}

void GuildChatMessageController::Save(SaveDict<ISavableGame>& saveDict) {
    if (allMessages_.empty()) return;
    engine::List ids;
    ids.reserve(allMessages_.size());
    // Only the ids held now are written; those loaded from the previous run are not carried over.
    for (const auto& [id, message] : allMessages_) ids.emplace_back(id);
    saveDict.Set(kSaveKey, std::move(ids));
}

void GuildChatMessageController::Load(const SaveDict<ISavableGame>& saveDict) {
    // Cleared first, so a save without the key, or with a value that is no list, leaves no ids
    // from an earlier load.
    allReceivedMessageIDs_.clear();
    const engine::Value* saved = saveDict.Find(kSaveKey);
    const auto* ids = saved ? saved->TryGet<engine::List>() : nullptr;
    if (!ids) return;
    for (const engine::Value& id : *ids)
        if (id.IsString()) allReceivedMessageIDs_.insert(id.AsString());
}
