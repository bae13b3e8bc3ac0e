// The chat replies: a reply body read as a fetch's message list into the chat's records, then
// merged into the chat store and ordered. Every record kept is of a kind the chat shows, and
// the store holds each id once.

#include <optional>
#include <set>
#include <string>

#include "src/foundation/ServerResponse.h"
#include "src/model/guild/GuildChatMessageController.h"
#include "src/model/guild/GuildMessageModel.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzzsupport::GameModels models;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<engine::Dictionary> object = fuzzsupport::ReplyBody(data, size);
    ServerResponse reply("fuzz/chat", 200, "fuzz", object);
    bool system = false;
    const auto messages = GuildMessageModel::ParseMessagesFromResponse(reply, &system);
    GuildChatMessageController* chat = GuildChatMessageController::instance();
    for (const GuildMessagePtr& message : messages) {
        fuzzsupport::Promise(message->MessageType != GuildMessageType::None &&
                                 message->MessageType != GuildMessageType::Donation,
                             "only the kinds a reply may carry");
        chat->AddMessage(message);
    }
    const auto ids = chat->SortedMessageIDs();
    fuzzsupport::Promise(ids.size() == chat->MessageCount(), "the order and the records hold the same ids");
    fuzzsupport::Promise(std::set<std::string>(ids.begin(), ids.end()).size() == ids.size(), "each id once");
    fuzzsupport::GameModels::Reset(SaveCategory::ISavableGame);
    return 0;
}
