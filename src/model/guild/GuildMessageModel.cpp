/*
 * Fetches and sends guild chat messages and tracks the highest message number received, which goes
 * out with each request. Replies to both pass through AddMessages, which parses them, raises that
 * number and hands the batch to the delegate's listeners. A reply looks the model up again through
 * Current instead of holding a pointer, since the model may be gone by the time it arrives.
 */
#include "src/model/guild/GuildMessageModel.h"

#include <algorithm>

#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/guild/GuildChatMessageController.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildRequests.h"

namespace {

// The chat store's own, for a reply that comes back; none while the game quits.
GuildMessageModel* Current() {
    GuildChatMessageController* chat = GuildChatMessageController::instance();
    return chat ? &chat->Messages() : nullptr;
}

// A new kind of announcement has to be added here as well as to the word table in
// GuildMessage.cpp; otherwise it is dropped in parsing and triggers no guild reload.
bool IsSystemKind(GuildMessageType type) {
    switch (type) {
        case GuildMessageType::Join:
        case GuildMessageType::Leave:
        case GuildMessageType::Kick:
        case GuildMessageType::Promote:
        case GuildMessageType::Demote:
        case GuildMessageType::Configure: return true;
        default: return false;
    }
}

}  // namespace

std::vector<GuildMessagePtr> GuildMessageModel::ParseMessagesFromResponse(const ServerResponse& reply,
                                                                          bool* hasSystemMessage) {
    std::vector<GuildMessagePtr> messages;
    // Cleared before the early returns, so the caller's flag is also valid for a failed reply or
    // one without a list.
    if (hasSystemMessage) *hasSystemMessage = false;
    if (!reply.IsSuccess()) return messages;
    const engine::Value* value = reply.Item(GuildChatServerTags::Messages);
    const auto* list = value ? value->TryGet<engine::List>() : nullptr;
    if (!list) return messages;
    static const engine::Dictionary kNoKeys;
    for (const engine::Value& entry : *list) {
        const auto* object = entry.TryGet<engine::Dictionary>();
        // An entry that is no object is read as an empty dictionary, gets the type None and is
        // skipped by the branches below.
        const engine::Dictionary& message = object ? *object : kNoKeys;
        const GuildMessageType type = GuildMessage::ServerToGuildMessageType(
            ZVTool::GetValueOrDefault<std::string>(GuildMessageServerTags::MessageType, message, ""));
        if (IsSystemKind(type)) {
            messages.push_back(std::make_shared<SystemGuildMessage>(message));
            if (hasSystemMessage) *hasSystemMessage = true;
        } else if (type == GuildMessageType::NormalMessage) {
            messages.push_back(std::make_shared<NormalGuildMessage>(message));
        }
    }
    return messages;
}

void GuildMessageModel::AddMessages(const ServerResponse& reply) {
    bool hasSystemMessage = false;
    std::vector<GuildMessagePtr> messages = ParseMessagesFromResponse(reply, &hasSystemMessage);
    // An announcement means the member list changed: reload the player's guild, once a reply.
    if (hasSystemMessage)
        GuildController::GetCurrentGuild();
    if (messages.empty()) return;
    // The maximum is taken because replies to a fetch and a send can arrive in either order: after
    // 57, a late reply ending at 55 leaves 57. It is updated before the listeners run, so a
    // request they start already carries the new number.
    for (const GuildMessagePtr& message : messages) LastMessageIndex = std::max(LastMessageIndex, message->MessageIndex);
    MessagesUpdatedDelegate.Invoke(messages);
}

void GuildMessageModel::GuildFetchNewMessages(std::function<void()> actionMessages) {
    Fetch(std::move(actionMessages), kMaxLastSeenResets);
}

void GuildMessageModel::Fetch(std::function<void()> actionMessages, int resetsLeft) {
    // Until a fetch has succeeded the request asks from 0, even if the reply to a sent message has
    // already raised LastMessageIndex; otherwise the first load could miss the history before that
    // message.
    const int64_t lastSeen = doneFirstMessageLoad_ ? LastMessageIndex : 0;
    GuildRequests::Get().getChatMessages(lastSeen, [actionMessages = std::move(actionMessages), resetsLeft,
                                                     lastSeen](const ServerResponse& reply) {
        GuildMessageModel* self = Current();
        if (!self) return;
        // The server lost the number: start again from 0, a bounded number of times.
        if (reply.HasError() && reply.ErrorCode() == kUnknownLastSeen && resetsLeft > 0) {
            ZVDebug::LogError("Last seen message was " + std::to_string(lastSeen) +
                              "; just resetting it to 0 to try to recover.");
            // AddMessages can only raise the number, so it must be lowered here: with 500 kept, a
            // chat that now ends at 12 would still give 500, and the next fetch would fail the
            // same way.
            self->LastMessageIndex = 0;
            // The callback travels with the new attempt and is not called for this one, so the
            // caller hears once. With no resets left, the error takes the normal path below.
            self->Fetch(actionMessages, resetsLeft - 1);
            return;
        }
        // For a failed reply this adds nothing, but the kick check and the callback still run.
        self->AddMessages(reply);
        GuildController::CheckPlayerKicked(reply.ErrorCode());
        if (actionMessages) actionMessages();
        // After a failure the flag stays as it was, so a first load that failed is asked for from
        // 0 again.
        if (reply.IsSuccess()) self->doneFirstMessageLoad_ = true;
    });
}

void GuildMessageModel::GuildSendMessage(const std::string& message, std::function<void(const ZVErrorCode&)> callback) {
    GuildRequests::Get().postChatMessage(message, LastMessageIndex,
                                         [callback = std::move(callback)](const ServerResponse& reply) {
                                             // The sender's callback runs even when the model is
                                             // gone, unlike in Fetch, where the reply is then
                                             // dropped whole.
                                             if (GuildMessageModel* self = Current()) self->AddMessages(reply);
                                             if (callback) callback(reply.ErrorCode());
                                         });
}

// Both are reset together, so the next fetch is again a first load from 0. Listeners are not told,
// and messages they already hold are not touched here.
void GuildMessageModel::Clear() {
    LastMessageIndex = 0;
    doneFirstMessageLoad_ = false;
}
