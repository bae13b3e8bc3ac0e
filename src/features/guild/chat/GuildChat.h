#pragma once
// The guild chat of the guild tab: a scrolling list with one row per message of the chat store,
// newest at the bottom, a line to type into with its send button, a filter that shows only
// the rune requests, a button back to the newest row, a placeholder while the list is empty,
// and the rune request button beside it. The view keeps no messages of its own: it mirrors
// the ids the store announces.
//
// Every row is a MessageItem: a typed line (sent or received), an announcement, or an open
// rune request with its donation controls (runes/GuildRuneDonationMessageItem.h).

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "src/model/guild/GuildMessage.h"

namespace engine {
class Clickable;
class GameObject;
class InputField;
class RectTransform;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class GuildRequestButton;
class GuildRuneDonationMessageItem;
class ZVErrorCode;
class ZVText;

/// A chat row: the message it shows.
class MessageItem : public engine::Component {
public:
    virtual GuildMessagePtr GetMessage() const = 0;
};

/// A typed line: sender, role, when, and the line itself as the player wrote it.
class GuildNormalMessageItem : public MessageItem {
public:
    static constexpr float kTextWidth = 7.6f;
    static constexpr float kHeaderHeight = 0.45f;
    static constexpr float kPadding = 0.2f;
    static constexpr float kMinLineHeight = 0.4f;

    engine::Handle<ZVText> playerName, playerRole, timeStamp, messageText;
    engine::Handle<engine::SpriteRenderer> playerIcon, background;

    void Init(std::shared_ptr<const NormalGuildMessage> message);
    GuildMessagePtr GetMessage() const override { return normalGuildMessage; }

protected:
    /// A line shown only once its label has been refreshed (after a language change too) is
    /// laid out again then.
    void Update() override;

private:
    void LayOut();
    std::shared_ptr<const NormalGuildMessage> normalGuildMessage;
    std::string laidOutText;
};

/// An announcement: who joined, left, was kicked, promoted or demoted, or changed the settings.
class GuildSystemMessageItem : public MessageItem {
public:
    static constexpr engine::Color positiveMessageTextColor{0.1f, 0.32f, 0.12f, 1};
    static constexpr engine::Color positiveMessageBackgroundColor{0.78f, 0.92f, 0.74f, 1};
    static constexpr engine::Color neutralMessageTextColor{0.24f, 0.2f, 0.16f, 1};
    static constexpr engine::Color neutralMessageBackgroundColor{0.88f, 0.85f, 0.8f, 1};

    engine::Handle<ZVText> mainText;
    engine::Handle<engine::SpriteRenderer> background;

    void Init(std::shared_ptr<const SystemGuildMessage> message);
    GuildMessagePtr GetMessage() const override { return systemGuildMessage; }

private:
    std::shared_ptr<const SystemGuildMessage> systemGuildMessage;
};

class GuildChat : public engine::Component {
public:
    /// The longest line, in UTF-16 code units.
    static constexpr size_t MAX_CHAT_LENGTH = 255;
    static constexpr const char* kSentTemplate = "Prefabs/Guild/GuildMessageSent";
    static constexpr const char* kReceivedTemplate = "Prefabs/Guild/GuildMessageReceived";
    static constexpr const char* kSystemTemplate = "Prefabs/Guild/GuildMessageSystem";
    static constexpr const char* kDonationTemplate = "Prefabs/Guild/GuildMessageDonation";
    static constexpr float kScrollSeconds = 0.15f;

    engine::Handle<ZVText> toggleMessagesText;
    engine::Handle<GuildRequestButton> guildDonationButton;
    engine::Handle<engine::InputField> messageInput;
    engine::Handle<engine::Clickable> sendButton, toggleNonRequestMessagesButton, scolldownButton;
    engine::Handle<engine::ScrollRect> scrollList;
    engine::Handle<engine::GameObject> scrolldownGo, noMessageGO;
    engine::Handle<engine::RectTransform> content;

    void GuildChatUpdated(const std::vector<std::string>& messages);
    void GuildMessagesRemoved(const std::vector<std::string>& removedMessages);
    void ClearChat();
    void CleanupDisplayedRuneRequests();
    /// Flips the filter, or sets it to `showMessages` when given.
    void ToggleMessages(std::optional<bool> showMessages = std::nullopt);
    void ScrollMessageToBot();
    /// Sends the typed line (cut to MAX_CHAT_LENGTH); an empty one sends nothing.
    void OnMessageEntered(std::string message);

    bool ShowingMessages() const { return showingMessages; }
    /// The rows in display order.
    std::vector<MessageItem*> Rows() const;
    MessageItem* RowOf(const std::string& id) const;

    /// `text` cut to at most `units` UTF-16 code units, never inside a character.
    static std::string CutToUtf16Units(const std::string& text, size_t units);

protected:
    void Awake() override;
    void Update() override;

private:
    MessageItem* CreateMessage(const GuildMessagePtr& message);
    void Send();

    bool showingMessages = true;
    std::set<GuildRuneDonationMessageItem*> allGuildRuneDonationMessageItems;
    std::map<std::string, engine::Handle<MessageItem>> messageItems;
    engine::TweenHandle scrollTween;
    std::vector<engine::Subscription> subscriptions;
};
