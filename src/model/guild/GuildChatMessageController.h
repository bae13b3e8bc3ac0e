#pragma once
// The guild chat's content for the run: every message by id in display order, capped at
// ServerVarsModel::GuildMaxMessages (open rune requests are never dropped by the cap). It
// polls the chat server for new messages with a growing interval (10 s after a change, then
// 3, 4.5, 6.75, ... seconds, 300 s after the thirteenth empty fetch and in a battle) and
// for the guild's rune requests every 30 s (300 s in a battle), and announces the content,
// folded over 0.05 s, to the chat view, the tab's badge and the rune request button. It saves
// the ids it held ("GuildChatSavedMessages"), so that the next run's badge counts them as seen.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/model/guild/GuildMessage.h"
#include "src/model/guild/GuildMessageModel.h"

class GuildRuneRequest;

class GuildChatMessageController : public MonoSingleton<GuildChatMessageController>, public ISavableGame {
public:
    static constexpr std::string_view kSaveKey = "GuildChatSavedMessages";

    /// The content changed: every id in display order.
    engine::Event<const std::vector<std::string>&> ChatUpdatedDelegate;
    /// These ids were dropped by the cap.
    engine::Event<const std::vector<std::string>&> ChatMessageRemovedDelegate;
    /// The chat was emptied: the player left the guild.
    engine::Event<> ClearChatDelegate;

    /// The delay before the next message fetch after `emptyFetches` fetches without a change,
    /// in seconds: 10 for none, 2 * 1.5^n (single precision) up to 13, 300 after that and in a
    /// battle.
    static double MessagePollDelay(int emptyFetches, bool inBattle);
    /// The rune-request poll's interval: 300 s in a battle, 30 s otherwise.
    static double RequestPollDelay(bool inBattle) { return inBattle ? 300.0 : 30.0; }

    /// A copy of the ids the previous run saved.
    std::set<std::string> ReceivedMessageIDs() const { return allReceivedMessageIDs_; }
    /// The record held for the id, or null.
    GuildMessagePtr GetGuildMessage(const std::string& id) const;
    /// Every id in display order.
    std::vector<std::string> SortedMessageIDs() const;
    size_t MessageCount() const { return allMessages_.size(); }

    /// Merges one record: a new id takes its place in the display order; a known id keeps its
    /// place and its record is replaced.
    void AddMessage(GuildMessagePtr message);
    /// Resets the back-off, reschedules the message poll and restarts the broadcast.
    void UpdateMessages();
    /// Starts both polls, at once, while the player has a guild.
    void StartMessagePoll();
    void StopMessagePoll();
    void StopRequestPoll();
    void ResetMessagePollingFrequency();
    /// Fetches sent since the content last changed.
    int RequestsSinceNewMessage() const { return numRequestsSinceNewMessage_; }
    /// Whether the message poll and the rune-request poll are on (scheduled or in flight).
    bool MessagePollOn() const { return messagePollOn_; }
    bool RequestPollOn() const { return requestPollOn_; }

    void Sync(const engine::Dictionary&) override {}
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "GuildChatMessageController"; }

    void Awake() override;
    void OnDestroy() override;

    /// The chat requests and the last message number held.
    GuildMessageModel& Messages() { return messages_; }

private:
    struct OrderKey {
        GuildMessagePtr first;  // the record that first brought the id
        bool operator<(const OrderKey& other) const { return first->Order(*other.first) < 0; }
    };
    void ScheduleMessagePoll();
    void ScheduleRequestPoll();
    void RunMessagePoll();
    void RunRequestPoll();
    void StartBroadcast();
    void Broadcast();
    void ApplyCap();
    void OnGuildLeft();
    bool InBattle() const;

    std::map<std::string, GuildMessagePtr> allMessages_;
    std::map<OrderKey, std::string> sortedMessageIDList_;
    std::set<std::string> allReceivedMessageIDs_;
    int messageSchedulerId_ = -1;
    int requestSchedulerId_ = -1;
    int broadcastSchedulerId_ = -1;
    bool messagePollOn_ = false;
    bool requestPollOn_ = false;
    int messageGeneration_ = 0;
    int requestGeneration_ = 0;
    int numRequestsSinceNewMessage_ = 0;
    DateTimeOffset lastMessageRequestTime_ = DateTimeOffset::MinValue();
    DateTimeOffset lastRequestRequestTime_ = DateTimeOffset::MinValue();
    GuildMessageModel messages_;  // before the subscriptions to its event
    std::vector<engine::Subscription> subscriptions_;
};
