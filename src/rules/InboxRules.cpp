// The inbox's announcements: the list, and the collection of a message's rewards, once. The
// state holds the announcements a server keeps for the player ("inbox"); the game without a
// server has none, so there its list is empty and every collection names no message.

#include "src/foundation/DictionaryReaders.h"
#include "src/rules/RuleSets.h"
#include "src/rules/SeasonSyncTags.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using Tags = InboxSyncTags;

RuleReply OpenInbox(const RuleCall& call) {
    return Success(engine::Dictionary{{std::string(Tags::Messages), call.state.InboxMessages()}});
}

RuleReply CollectReward(const RuleCall& call) {
    const std::string id = ZVTool::GetValueOrEmpty<std::string>(Tags::MessageID, call.body);
    for (const engine::Value& element : call.state.InboxMessages()) {
        const auto* message = element.TryGet<engine::Dictionary>();
        if (id.empty() || ZVTool::GetValueOrEmpty<std::string>(Tags::ID, message) != id) continue;
        if (ZVTool::GetValueOrDefault<bool>(Tags::Collected, message, false)) return Invalid("INBOX_REWARD_ALREADY_COLLECTED");
        const engine::List rewards =
            call.design.RewardItems(ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::Rewards, message));
        if (rewards.empty()) return Invalid("INBOX_MESSAGE_HAS_NO_REWARDS");
        RuleReply reply = Success(Transaction(rewards, {}));
        reply.replaced.Set(Tags::Inbox, call.state.InboxCollected(id));
        return reply;
    }
    return Invalid("INBOX_MESSAGE_NOT_FOUND");
}

}  // namespace

std::vector<Rule> InboxRules() {
    return {{HttpVerb::POST, "/inbox", &OpenInbox}, {HttpVerb::POST, "/inbox/collect", &CollectReward}};
}

}  // namespace RuleSets
