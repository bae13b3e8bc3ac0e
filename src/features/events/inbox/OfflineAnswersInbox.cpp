#include "src/features/events/inbox/InboxOfflineAnswers.h"

#include "src/features/events/inbox/InboxModel.h"

namespace OfflineAnswers {

namespace {

/// The announcements a server would send: offline there are none.
Reply OpenInbox(const Request&) {
    engine::Dictionary data;
    data.Set(Inbox::InboxModel::MESSAGES, engine::List{});
    return Success(std::move(data));
}

/// No announcement exists offline, so none has rewards to collect.
Reply CollectReward(const Request&) { return Invalid("INBOX_MESSAGE_NOT_FOUND"); }

}  // namespace

std::vector<Rule> InboxRules() {
    return {
        {HttpVerb::POST, "/inbox", &OpenInbox},
        {HttpVerb::POST, "/inbox/collect", &CollectReward},
    };
}

}  // namespace OfflineAnswers

void RegisterInboxOfflineAnswers() { OfflineAnswers::AddFeatureRules(&OfflineAnswers::InboxRules); }
