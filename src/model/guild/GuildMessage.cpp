/*
 * Builds chat records from server dictionaries or, for donations, from a rune request. The
 * constructors of the server-sent kinds call SetData, which fills the shared fields; the
 * announcement version runs that first and then adds the affected players. Order and SentByMe work
 * on the fields filled this way.
 */
#include "src/model/guild/GuildMessage.h"

#include <array>
#include <utility>

#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVTime.h"
#include "src/model/guild/GuildRequests.h"
#include "src/model/guild/GuildRuneRequest.h"

using ZVTool::GetValueOrDefault;
using Tags = GuildMessageServerTags;

namespace {

// Read in both directions, so each word and each kind may stand here once: the first match wins.
// None and Donation have no row, which is why they have no server word.
constexpr std::array<std::pair<std::string_view, GuildMessageType>, 7> kServerWords{{
    {"join", GuildMessageType::Join},
    {"leave", GuildMessageType::Leave},
    {"kick", GuildMessageType::Kick},
    {"promote", GuildMessageType::Promote},
    {"demote", GuildMessageType::Demote},
    {"message", GuildMessageType::NormalMessage},
    {"configured", GuildMessageType::Configure},
}};

/// A role as a message reports it; a value past the table reads as no role.
GuildRole ReadRole(const engine::Dictionary& object) {
    // The fallback is kNoGuildRole, so a missing role is not mistaken for role 0, which is a real
    // one.
    const int role = GetValueOrDefault<int>(Tags::SenderRole, object, int(kNoGuildRole));
    return role >= 0 && role <= int(GuildRole::Member) ? GuildRole(role) : kNoGuildRole;
}

std::string NoName() { return TextLocalization::Text("NO_NAME"); }

}  // namespace

GuildMessageType GuildMessage::ServerToGuildMessageType(std::string_view word) {
    for (const auto& [server, type] : kServerWords)
        if (server == word) return type;
    return GuildMessageType::None;
}

std::string_view GuildMessage::GuildMessageTypeToServer(GuildMessageType type) {
    for (const auto& [server, known] : kServerWords)
        if (known == type) return server;
    return {};
}

// A message without a sender block has an empty SenderID; without the test for an empty code it
// would count as the player's own while the support code is not known.
bool GuildMessage::SentByMe() const {
    const std::string code = GuildRequests::Get().supportCode();
    return !code.empty() && SenderID == code;
}

std::weak_ordering GuildMessage::Order(const GuildMessage& other) const {
    if (auto byTime = TimeStamp <=> other.TimeStamp; byTime != 0) return byTime;
    if (auto byIndex = MessageIndex <=> other.MessageIndex; byIndex != 0) return byIndex;
    // The last tie-break compares the ids as text, so "10" comes before "9"; it matters only when
    // both time and number are equal.
    return MessageID.compare(other.MessageID) <=> 0;
}

void GuildMessage::SetData(const engine::Dictionary& message) {
    MessageValue = GetValueOrDefault<std::string>(Tags::Message, message, "");
    MessageID = GetValueOrDefault<std::string>(Tags::ID, message, "");
    MessageIndex = GetValueOrDefault<int64_t>(Tags::MessageID, message, 0);
    // A message that has a number but no id of its own is keyed by the number: 42 gives the id
    // "42". With neither, the id stays empty.
    if (MessageID.empty() && message.Contains(Tags::MessageID)) MessageID = std::to_string(MessageIndex);
    MessageType = ServerToGuildMessageType(GetValueOrDefault<std::string>(Tags::MessageType, message, ""));
    const engine::Value* sender = message.Find(Tags::SenderData);
    const auto* block = sender ? sender->TryGet<engine::Dictionary>() : nullptr;
    // A missing or empty block leaves the sender fields at their defaults, the name included: the
    // placeholder name is used only when there is a block without a name key.
    if (block && !block->Empty()) {
        SenderID = GetValueOrDefault<std::string>(Tags::SenderID, *block, "");
        SenderRole = ReadRole(*block);
        SenderAvatar = GetValueOrDefault<std::string>(Tags::SenderAvatar, *block, "");
        SenderName = block->Contains(Tags::SenderName) ? GetValueOrDefault<std::string>(Tags::SenderName, *block, "")
                                                       : NoName();
    }
    // The fallback is the current time, so a message without a time stamp sorts among the newest
    // instead of at the top of the chat.
    TimeStamp = ZVTime::ParseDateTimeOffset(Tags::MessageTimeStamp, message, ZVTime::CurrentTimeUTC());
}

// The base call comes first, so the shared fields are filled even when there is no affected list
// and the method returns early.
void SystemGuildMessage::SetData(const engine::Dictionary& message) {
    GuildMessage::SetData(message);
    const engine::Value* affected = message.Find(Tags::Affected);
    const auto* list = affected ? affected->TryGet<engine::List>() : nullptr;
    if (!list) return;
    for (const engine::Value& entry : *list) {
        static const engine::Dictionary kEmpty;
        const auto* object = entry.TryGet<engine::Dictionary>();
        const engine::Dictionary& player = object ? *object : kEmpty;
        // An entry that is no object still adds a record, with an empty id, no role and the
        // placeholder name, so the records keep the count and order of the server's list.
        affected_.push_back(AffectedPlayerObject{
            .AffectedID = GetValueOrDefault<std::string>(Tags::SenderID, player, ""),
            .AffectedRole = ReadRole(player),
            .AffectedAvatar = GetValueOrDefault<int>(Tags::SenderAvatar, player, 0),
            .AffectedName = player.Contains(Tags::SenderName)
                                ? GetValueOrDefault<std::string>(Tags::SenderName, player, "")
                                : NoName(),
        });
    }
}

// MessageIndex stays 0, so at an equal time stamp the request sorts before messages with a
// positive number. A null request leaves everything but the type at its default.
DonationGuildMessage::DonationGuildMessage(std::shared_ptr<const GuildRuneRequest> request)
    : request_(std::move(request)) {
    MessageType = GuildMessageType::Donation;
    if (!request_) return;
    SenderID = request_->RequesterCode;
    TimeStamp = request_->CurrentTimeStamp;
    MessageID = request_->UUID;
}
