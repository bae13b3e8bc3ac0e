#pragma once
// One entry of the guild chat: a typed line, an announcement of a membership change, or an open
// rune request of a guild mate (made by the client from the rune-request poll). A record is
// never changed after it is built: a change arrives as a new record.
//
// Every text of a message (the line, the names) is player text: shown as plain text, never read
// as markup or as a localization id.

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/model/guild/GuildRole.h"

class GuildRuneRequest;
class ServerResponse;

enum class GuildMessageType : int {
    None = 0,
    Join = 1,
    Leave = 2,
    Kick = 3,
    Promote = 4,
    Demote = 5,
    NormalMessage = 6,
    Donation = 7,
    Configure = 8
};

class GuildMessage {
public:
    virtual ~GuildMessage() = default;

    /// The server's word for a kind ("join", "leave", "kick", "promote", "demote", "message",
    /// "configured"), matched exactly; anything else is None.
    static GuildMessageType ServerToGuildMessageType(std::string_view word);
    /// The server word of a kind; empty for None and Donation.
    static std::string_view GuildMessageTypeToServer(GuildMessageType type);

    /// The server's running number of the message in the guild's chat (64-bit); 0 for a
    /// donation message.
    int64_t MessageIndex = 0;
    std::string MessageValue;
    /// The key of the message in the chat store.
    std::string MessageID;
    GuildMessageType MessageType = GuildMessageType::None;
    std::string SenderID;
    /// Role 0 when the message has no sender block, kNoGuildRole when the block has no role.
    GuildRole SenderRole = GuildRole::Leader;
    std::string SenderAvatar;
    std::string SenderName;
    DateTimeOffset TimeStamp = DateTimeOffset::MinValue();

    /// The sender is the player (the account's support code; never with an empty code).
    bool SentByMe() const;
    /// Display order, oldest first: time stamp, then number, then id (ordinal).
    std::weak_ordering Order(const GuildMessage& other) const;

protected:
    /// Fills the base properties from a message object.
    virtual void SetData(const engine::Dictionary& message);
};

class NormalGuildMessage : public GuildMessage {
public:
    explicit NormalGuildMessage(const engine::Dictionary& message) { SetData(message); }
};

/// A player named by an announcement.
struct AffectedPlayerObject {
    std::string AffectedID;
    GuildRole AffectedRole = kNoGuildRole;
    int AffectedAvatar = 0;
    std::string AffectedName;
};

class SystemGuildMessage : public GuildMessage {
public:
    explicit SystemGuildMessage(const engine::Dictionary& message) { SetData(message); }
    const std::vector<AffectedPlayerObject>& AffectedPlayers() const { return affected_; }
    /// The first affected player, or null.
    const AffectedPlayerObject* AffectedPlayer() const { return affected_.empty() ? nullptr : &affected_.front(); }

protected:
    void SetData(const engine::Dictionary& message) override;

private:
    std::vector<AffectedPlayerObject> affected_;
};

/// The chat row of an open rune request; keyed by the request's id, so a newer record of the
/// same request replaces the older one.
class DonationGuildMessage : public GuildMessage {
public:
    explicit DonationGuildMessage(std::shared_ptr<const GuildRuneRequest> request);
    const std::shared_ptr<const GuildRuneRequest>& RuneRequest() const { return request_; }

private:
    std::shared_ptr<const GuildRuneRequest> request_;
};

using GuildMessagePtr = std::shared_ptr<const GuildMessage>;
