#pragma once
// A headless game run on a data folder of its own, with the guild models' calls answered by
// the test (FakeGuildServer) and the virtual clock driving the polls.

#include <gtest/gtest.h>

#include "src/model/guild/GuildModel.h"
#include "tests/src/model/guild/GuildTestRequests.h"
#include "tests/src/net/NetFixture.h"

namespace guildtest {

class GuildRunTest : public testing::Test {
protected:
    /// Puts the player ("ME") in guild G with the given members.
    void JoinGuild(const std::string& members = R"([{"code":"ME","role":3},{"code":"LEAD","role":0}])") {
        const engine::Dictionary object = Json(R"({"code":"G","name":"Oaks","members":)" + members + "}");
        GuildModel::instance()->UpdateMyGuild(Guild::CreateGuild(&object), false);
    }
    /// Steps until a call named `what` waits, at most `seconds` of virtual time.
    bool WaitForCall(const std::string& what, double seconds) {
        return run.StepUntil([&] { return fake.Count(what) > 0; }, int(seconds * 60) + 2);
    }

    testsupport::TempFolder folder;
    nettest::NetRun run{folder};
    FakeGuildServer fake;  // after the run: the game's start-up installs the real calls
};

}  // namespace guildtest
