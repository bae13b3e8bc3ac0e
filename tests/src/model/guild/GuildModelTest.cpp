// The player's guild: how replies, the sync and the kicked check change it, and what the
// actions send.
#include <gtest/gtest.h>

#include "src/model/guild/GuildController.h"
#include "tests/src/model/guild/GuildFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using guildtest::Json;

// Writes the events of four delegates into one string, so a single comparison checks which were
// raised, how often and in what order. Recording starts before the test body, so a test that joins
// first clears the string to see only what follows.
class GuildModelRun : public guildtest::GuildRunTest {
protected:
    GuildModelRun() {
        subs.push_back(model->GuildLeftDelegate.Subscribe([this] { events += "left "; }));
        subs.push_back(model->GuildKickedDelegate.Subscribe([this] { events += "kicked "; }));
        subs.push_back(model->GuildJoinedDelegate.Subscribe([this] { events += "joined "; }));
        // A change to no guild is written differently from a change to another guild, as the
        // delegate passes null when the guild is gone.
        subs.push_back(model->MyGuildChangedDelegate.Subscribe(
            [this](const Guild* guild) { events += guild ? "changed " : "changed(none) "; }));
    }
    // Initialised before the constructor body runs, although it stands below it, so the body can
    // already subscribe through it. The base class has built the run by then.
    GuildModel* model = GuildModel::instance();
    std::string events;
    std::vector<engine::Subscription> subs;
};

// Status 403 with identifier 9000 turns a plain refresh into a removal. The events tell the
// listeners; the callback of the request stays silent, so a caller must not rely on it to end a
// waiting state.
TEST_F(GuildModelRun, ARefreshAnsweredWithRemovalIsAKickAndCallsNobodyBack) {
    JoinGuild();
    events.clear();
    bool called = false;
    GuildController::GetCurrentGuild([&](const ZVErrorCode&, std::shared_ptr<Guild>) { called = true; });
    ASSERT_TRUE(fake.Answer("myGuild", 403, R"({"_error":{"identifier":9000}})"));
    EXPECT_EQ(events, "left kicked changed(none) ");
    EXPECT_FALSE(called);
}

// A successful reply without a guild also ends the membership, but raises no kicked event, and
// here the callback does run, with a null guild.
TEST_F(GuildModelRun, ARefreshWithoutAGuildIsAPlainLeave) {
    JoinGuild();
    events.clear();
    // Being optional, this tells three outcomes apart: empty if the callback never ran, false for
    // a null guild and true for a real one. The check for false therefore also proves the call.
    std::optional<bool> gotGuild;
    GuildController::GetCurrentGuild([&](const ZVErrorCode&, std::shared_ptr<Guild> guild) { gotGuild = guild != nullptr; });
    ASSERT_TRUE(fake.Answer("myGuild", 200, R"({})"));
    EXPECT_EQ(events, "left changed(none) ");
    EXPECT_EQ(gotGuild, false);
}

// An ordinary failure says nothing about the membership, so the guild stays. Clearing it here
// would throw the player out of the guild view whenever the server had a fault.
TEST_F(GuildModelRun, AFailedRefreshChangesNothing) {
    JoinGuild();
    events.clear();
    GuildController::GetCurrentGuild();
    ASSERT_TRUE(fake.Answer("myGuild", 500, R"({"_error":{"identifier":500}})"));
    EXPECT_TRUE(model->HasGuild());
    EXPECT_EQ(events, "");
}

// "ME" stands second in the list, so neither the place nor the leader's role could find it. The
// events are not cleared, which shows that a first guild raises joined before changed.
TEST_F(GuildModelRun, TheOwnEntryIsFoundByTheSupportCode) {
    JoinGuild(R"([{"code":"LEAD","role":0},{"code":"ME","role":2,"name":"Me"}])");
    ASSERT_TRUE(model->Me());
    EXPECT_EQ(model->Me()->Role, GuildRole::Elder);
    EXPECT_EQ(events, "joined changed ");
}

// Only a sync that names the guild changes it: a partial sync leaves it, a null one clears it.
TEST_F(GuildModelRun, APartialSyncNeverWipesTheGuild) {
    JoinGuild();
    events.clear();
    // The object has no "guild" key, which means no news and must not be read as no guild.
    model->Sync(Json(R"({"player":{"level":3}})"));
    EXPECT_TRUE(model->HasGuild());
    EXPECT_EQ(events, "");
    // The key is present but holds no object, which counts as having no guild. It is reported as a
    // plain leave, without the kicked event.
    model->Sync(Json(R"({"guild":"not an object"})"));
    EXPECT_FALSE(model->HasGuild());
    EXPECT_EQ(events, "left changed(none) ");
}

TEST_F(GuildModelRun, AJoinThatFailsLeavesTheModelAndReportsTheError) {
    std::optional<int> error;
    // The server's identifier reaches the callback unchanged, together with a null guild.
    GuildController::GuildJoin("G7", "0042", [&](const ZVErrorCode& e, std::shared_ptr<Guild> guild) {
        error = e.errorVal;
        EXPECT_EQ(guild, nullptr);
    });
    ASSERT_TRUE(fake.Answer("join", 403, R"({"_error":{"identifier":9001}})"));
    EXPECT_EQ(error, 9001);
    EXPECT_FALSE(model->HasGuild());
}

TEST_F(GuildModelRun, CodesThatCannotStandInAPathAreRefusedBeforeSending) {
    // The cases are an empty code, one with a line break and one of 65 characters. The callback
    // gets kBadRequest before the call returns, with no answer from the fake.
    for (const std::string& code : {std::string(), std::string("a\nb"), std::string(65, 'x')}) {
        std::optional<int> error;
        GuildController::GuildJoin(code, "", [&](const ZVErrorCode& e, std::shared_ptr<Guild>) { error = e.errorVal; });
        EXPECT_EQ(error, GuildController::kBadRequest);
        GuildController::GuildKickMember(code, [&](const ZVErrorCode& e, std::optional<GuildMember>) { error = e.errorVal; });
        EXPECT_EQ(error, GuildController::kBadRequest);
    }
    EXPECT_TRUE(fake.calls.empty());
    // Slash, space and percent sign are accepted as they are. Encoding them before this point
    // would encode them twice.
    EXPECT_TRUE(GuildController::GuildCodeIsSendable("AB/C D%"));  // the server layer encodes it
}

// "ANY" is also what RegionCode gives for a guild without a region, so it is a word for the client
// only. The key is still sent, with null as its value. An absent passcode goes out as null in the
// same way.
TEST_F(GuildModelRun, TheRegionAnyGoesOutAsNone) {
    GuildController::GuildSearch("ANY", nullptr);
    GuildController::GuildSearch("EUROPE", nullptr);
    GuildController::GuildCreate(std::nullopt, "Oaks", "", std::nullopt, "ANY", "i", 0,
                            std::numeric_limits<double>::infinity());
    ASSERT_EQ(fake.calls.size(), 3u);
    EXPECT_TRUE(fake.calls[0].args.Find("region")->IsNull());
    EXPECT_EQ(fake.calls[1].args.Find("region")->AsString(), "EUROPE");
    EXPECT_TRUE(fake.calls[2].args.Find("region")->IsNull());
    EXPECT_TRUE(fake.calls[2].args.Find("passcode")->IsNull());
}

// The member list must not change ahead of the reply: after the refusal both entries are still
// there and no event was raised. The callback gets the error and an empty member.
TEST_F(GuildModelRun, AMembersKickRefusedByTheServerIsReportedAndChangesNothing) {
    JoinGuild();
    events.clear();
    std::optional<int> error;
    GuildController::GuildKickMember("LEAD", [&](const ZVErrorCode& e, std::optional<GuildMember> member) {
        error = e.errorVal;
        EXPECT_FALSE(member);
    });
    ASSERT_TRUE(fake.Answer("kick", 403, R"({"_error":{"identifier":9005}})"));
    EXPECT_EQ(error, 9005);
    EXPECT_EQ(model->MyGuild()->GuildMembers.size(), 2u);
    EXPECT_EQ(events, "");
}

// No guild was joined here. The call ends with a log line and never runs its callback, unlike a
// refused code, which reports kBadRequest.
TEST_F(GuildModelRun, LeavingWithoutAGuildSendsNothing) {
    testsupport::LogCapture log;
    bool called = false;
    GuildController::GuildLeave([&](const ZVErrorCode&) { called = true; });
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("Player is not in a clan!"));
}

TEST_F(GuildModelRun, ABadNameIsRefusedLocally) {
    testsupport::LogCapture log;
    // A name of blanks fails the local name check, so the call returns false and nothing is sent.
    EXPECT_FALSE(GuildController::GuildUpdateSettings("   ", "", std::nullopt, "ANY", "i", 0, 1.0));
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(GuildController::GuildUpdateSettings("Oaks", "", std::string("0042"), "ANY", "i", 0, 1.0));
    ASSERT_EQ(fake.Count("configure"), 1u);
    // The passcode travels as text. As a number, "0042" would arrive as 42 and lose its leading
    // zeros.
    EXPECT_EQ(fake.Last("configure")->args.Find("passcode")->AsString(), "0042");
}

}  // namespace
