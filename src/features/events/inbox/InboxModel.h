#pragma once
// The inbox: the notes built into the game, which appear as the player reaches a level or a
// campaign stage, and the announcements a server sends. It keeps which messages exist and
// which are unread (both saved), counts the unread ones for the main menu's button and the
// Main tab's badge, and grants a message's rewards when they are claimed.
//
// The notes are made afresh at every update; a note already held keeps its state, so a note
// read once stays read. Announcements reach the inbox only through OpenInboxUsingServer.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "src/features/events/inbox/AnnouncementData.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"

class ServerResponse;

namespace Inbox {

class InboxModel : public MonoSingleton<InboxModel>, public ISavableGame {
public:
    static constexpr std::string_view UNREAD_SAVE_KEY = "inboxModelUnreadMessages";
    static constexpr std::string_view ALL_SAVE_KEY = "inboxModelAllMessages";
    static constexpr std::string_view PLAYER_INBOX = "player_inbox";
    static constexpr std::string_view MESSAGES = "messages";
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view TITLE = "title";
    static constexpr std::string_view MESSAGE = "message";
    static constexpr std::string_view IMAGE_URL = "image_url";
    static constexpr std::string_view NEW = "new";
    static constexpr std::string_view COLLECTED = "collected";
    static constexpr std::string_view EXPIRY_TIME = "expiry_time";
    static constexpr std::string_view REWARDS = "rewards";
    static constexpr std::string_view LINK_URL = "link_url";
    static constexpr std::string_view TRANSACTION = "transaction";
    static constexpr double UPDATE_DELAY = 0.2;
    static constexpr double SAVE_DELAY = 1.0;

    /// The built-in notes, in the order they are offered.
    static std::vector<AnnouncementData> BuiltInNotes();

    int NumberUnreadMessages = 0;
    bool IsInboxUnlocked = false;
    /// Raised with the unread count when it changes, and when the inbox unlocks.
    engine::Event<int> OnUnreadMessagesChanged;
    engine::Event<> OnInboxUnlocked;

    bool CanUnlockInbox() const;
    using ListCallback = std::function<void(std::optional<std::vector<AnnouncementData>>)>;
    /// At once: every held message but those whose rewards were collected.
    void OpenInbox(const ListCallback& callback) const;
    /// Asks the server for its announcements; nothing on a failed reply.
    void OpenInboxUsingServer(ListCallback callback);
    using RewardsCallback = std::function<void(const std::vector<Item>& rewards, const std::vector<Item>& levelUpRewards)>;
    /// Grants `rewards` here (and the rewards of the levels they bring).
    void ClaimRewards(const std::vector<Item>& rewards, const RewardsCallback& callback);
    void ClaimRewardsUsingServer(const std::string& messageId, std::function<void(std::optional<std::vector<Item>>)> callback);
    /// The message (or messages) read: out of the unread set, then the recount.
    void ViewMessage(const AnnouncementData& readAnnouncement, bool forceBroadcast);
    void ViewMessages(const std::vector<AnnouncementData>& readAnnouncements, bool forceBroadcast);
    /// A held message of that id, or null; the view changes it through this.
    AnnouncementData* FindMessage(std::string_view id);

    /// Builds the server's list; none when "messages" is missing or not a list.
    std::optional<std::vector<AnnouncementData>> ParseInboxServerList(const engine::Dictionary& data);
    /// The held notes now, as an update 0.2 s after a level-up or stage unlock makes them.
    void UpdateMessages();
    void ScheduleUpdate();

    const std::vector<AnnouncementData>& AllMessages() const { return allMessages; }
    const std::vector<AnnouncementData>& UnreadMessages() const { return unreadMessages; }

    /// Counts the server's unread messages ("player_inbox") with the held ones; a sync without
    /// the count changes nothing, and logs that only when it is the player's whole state.
    void Sync(const engine::Dictionary& serverData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "InboxModel"; }

protected:
    void Awake() override;

private:
    void OnGameLoaded();
    void CheckUnlockAndUpdate();
    void Unlock();
    void CheckUnreadMessagesChanged(bool forceBroadcast);
    void Broadcast();

    std::vector<AnnouncementData> unreadMessages;
    std::vector<AnnouncementData> allMessages;
    engine::RoutineHandle pendingUpdate;
    engine::Subscription gameLoaded, levelUp, stageUnlock;
};

}  // namespace Inbox
