#pragma once
// The two chat requests: fetch the messages after the last one held, post a line. Remembers
// the highest message number received (64-bit). The chat store owns it (GuildChatMessageController).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/model/guild/GuildMessage.h"

class ServerResponse;

class GuildMessageModel {
public:
    /// The error value of a fetch whose last seen number the server does not know.
    static constexpr int kUnknownLastSeen = 9026;
    /// How many times in a row a 9026 restarts the fetch from 0 before the fetch gives up
    /// (the completion step then runs as after any failed fetch).
    static constexpr int kMaxLastSeenResets = 1;

    /// New messages arrived in a reply.
    engine::Event<const std::vector<GuildMessagePtr>&> MessagesUpdatedDelegate;

    int64_t LastMessageIndex = 0;
    bool DoneFirstMessageLoad() const { return doneFirstMessageLoad_; }

    /// One fetch; `actionMessages` runs once the reply has been handled.
    void GuildFetchNewMessages(std::function<void()> actionMessages);
    /// Posts a line; the reply's messages enter the chat at once; `callback` gets the error.
    void GuildSendMessage(const std::string& message, std::function<void(const ZVErrorCode&)> callback);
    void Clear();

    /// A reply's message list in reply order; empty for a failed reply or one without
    /// "messages". Kinds the client does not know are dropped. Sets `hasSystemMessage` when an
    /// announcement is among them (the caller then reloads the guild).
    static std::vector<GuildMessagePtr> ParseMessagesFromResponse(const ServerResponse& reply,
                                                                  bool* hasSystemMessage = nullptr);

private:
    void Fetch(std::function<void()> actionMessages, int resetsLeft);
    void AddMessages(const ServerResponse& reply);
    bool doneFirstMessageLoad_ = false;
};
