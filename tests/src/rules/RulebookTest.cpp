// The rulebook's cases, replayed against each host that runs the rules: the rulebook itself on
// a state given as "sync_data", and the offline backend as the game runs it, on the models
// synced to the same state, the client then applying the reply's transaction.

#include <gtest/gtest.h>

#include "src/foundation/GameSpine.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/TeamModel.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineBackend.h"
#include "src/rules/Rulebook.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/RulebookCases.h"

namespace {

using rulecases::Case;
using rulecases::Outcome;

std::optional<engine::Dictionary> BodyOf(const Case& c) {
    return c.body ? std::optional(rulecases::Parsed(c.body)) : std::nullopt;
}

// The design is the game's own documents, as its models read them.
TEST(Rulebook, AnswersEachCaseFromTheStateItIsGiven) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const ModelRules design;
    rulecases::Replay([&](const Case& c) {
        const PlayerState before(rulecases::Parsed(c.state));
        const std::optional<engine::Dictionary> body = BodyOf(c);
        std::optional<RuleAnswer> answer = Rulebook::Answer(before, design, c.method, c.path, body ? &*body : nullptr);
        if (!answer) {
            ADD_FAILURE() << "no rule answers " << c.path;
            return Outcome{};
        }
        // A refusal leaves the state exactly as it was.
        if (answer->reply.status != 200) {
            EXPECT_EQ(answer->state.SyncData(), before.SyncData());
        }
        return Outcome{answer->reply.status, std::move(answer->reply.data), answer->state.SyncData()};
    });
}

TEST(Rulebook, AnswersEachCaseThroughTheOfflineBackendOnTheModelsSyncedToTheState) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    OfflineBackend backend;
    rulecases::Replay([&](const Case& c) {
        GameSpine::current()->SyncModels(rulecases::Parsed(c.state));
        const std::optional<engine::Dictionary> body = BodyOf(c);
        std::optional<ServerResponse> reply;
        backend.Call([&](const ServerResponse& response) { reply = response; },
                     ServerAPI::GetRootServerUrl(BackendService::Api) + c.path, std::nullopt, c.method,
                     body ? &*body : nullptr, {});
        EXPECT_TRUE(run.StepUntil([&] { return reply.has_value(); }, 3)) << "no reply on the next frame";
        if (!reply || !reply->Data()) return Outcome{};
        // What the models do with a confirmed call: the team's take the upgraded heroes with the
        // transaction, the others apply the transaction.
        if (reply->IsSuccess() && reply->Data()->Contains("upgraded_heroes"))
            TeamModel::UpgradeTeamReplyHandler(*reply, {});
        else if (reply->IsSuccess() && reply->Data()->Contains("transaction"))
            InventoryResponseHandler::instance()->Process(*reply->Data());
        return Outcome{reply->StatusCode, *reply->Data(), ModelRules::Capture().SyncData()};
    });
}

}  // namespace
