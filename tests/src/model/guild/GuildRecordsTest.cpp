// The guild records as the server's objects fill them, the name check, the member orders and
// the passcodes of private guilds.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "src/foundation/ServerResponse.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/guild/Guild.h"
#include "src/model/guild/GuildLeaderboard.h"
#include "src/model/guild/GuildPasscode.h"
#include "src/model/guild/GuildRegions.h"
#include "tests/src/model/guild/GuildTestRequests.h"
#include "tests/support/LogCapture.h"

namespace {

using guildtest::Json;

// The dictionary lives only until this function returns, while the guild lives on, so the guild
// may not keep references into it.
std::shared_ptr<Guild> Parse(const std::string& json) {
    const engine::Dictionary object = Json(json);
    return Guild::CreateGuild(&object);
}

TEST(GuildRecord, ReadsEveryFieldAndGivesTheDefaultsForMissingOnes) {
    // num_members says 10 while the list holds two members, so that the count check below shows
    // which one is believed.
    auto guild = Parse(R"({"code":"G1","name":"Oak","description":"d","passcode":"0042","location_code":"EU",
        "icon":"i3","score":5,"min_player_score":100,"tournament_points":7,"max_member_size":30,"is_private":true,
        "auto_kick_days":3.5,"members":[{"code":"a"},{"code":"b"}],"num_members":10})");
    ASSERT_TRUE(guild);
    EXPECT_EQ(guild->Code, "G1");
    EXPECT_EQ(guild->Passcode, "0042");
    EXPECT_EQ(guild->RegionCode(), "EU");
    EXPECT_EQ(guild->JoinStageStarsRequirement, 100);
    EXPECT_TRUE(guild->IsPrivate);
    EXPECT_DOUBLE_EQ(guild->AutoKickTime, 3.5);
    EXPECT_EQ(guild->CurrentMemberCount, 2) << "a member list wins over num_members";
    EXPECT_EQ(guild->GuildMembers[1].GuildCode, "G1") << "every member carries its guild";

    // The default icon is the server's setting, which other tests of this program may load.
    const std::string configuredIcon = ServerVarsModel::GuildDefaultIconID;
    // The setting is static and shared by the whole program. It is put back straight after the
    // parse and before the first assertion, because a failing ASSERT leaves the test at once and
    // would skip a later restore.
    ServerVarsModel::GuildDefaultIconID = "defaultGuildIcon_0";
    auto empty = Parse("{}");
    ServerVarsModel::GuildDefaultIconID = configuredIcon;
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Code, "");
    EXPECT_EQ(empty->RegionCode(), "ANY");
    EXPECT_EQ(empty->IconID, "defaultGuildIcon_0");
    // Missing days read as positive infinity, a time that is never reached. Zero would mean the
    // opposite.
    EXPECT_TRUE(std::isinf(empty->AutoKickTime) && empty->AutoKickTime > 0);
    // CreateGuild also takes a server reply, so the cast names the pointer form. A null object
    // gives no guild, whereas the empty object above gives one filled with defaults.
    EXPECT_EQ(Guild::CreateGuild(static_cast<const engine::Dictionary*>(nullptr)), nullptr);
}

// Some replies give only the size. The count is then taken from num_members while the member list
// stays empty, so the two must not be assumed equal.
TEST(GuildRecord, AMemberCountWithoutAListStillShowsTheSize) {
    EXPECT_EQ(Parse(R"({"num_members":12})")->CurrentMemberCount, 12);
    EXPECT_TRUE(Parse(R"({"num_members":12})")->GuildMembers.empty());
}

// Missing, null, empty and blank-only values all become "ANY".
TEST(GuildRecord, ABlankRegionIsNoRegion) {
    struct Case {
        const char* json;
        const char* region;
    };
    for (const Case& c : {Case{R"({})", "ANY"}, Case{R"({"location_code":null})", "ANY"},
                          Case{R"({"location_code":""})", "ANY"}, Case{R"({"location_code":"   "})", "ANY"},
                          Case{R"({"location_code":"NA"})", "NA"}})
        EXPECT_EQ(Parse(c.json)->RegionCode(), c.region) << c.json;
}

// Values a reply may carry that are no values: each field falls back to its default, the rest
// of the guild still reads, and nothing throws.
TEST(GuildRecord, WrongTypesAndNonNumbersTakeTheirDefaultsAndTheRestStillReads) {
    testsupport::LogCapture log;
    // 1e300 is beyond every integer type and -1.5e19 is below the 64-bit minimum of about -9.2e18.
    // Converting such a double to an integer is undefined in C++, so the range has to be checked
    // first.
    auto guild = Parse(R"({"code":"G2","name":12,"score":"lots","min_player_score":1e300,"max_member_size":-1.5e19,
        "auto_kick_days":"NaN","is_private":"maybe","members":[7,{"code":"x","role":99,"level":"high"}],
        "available_icons":"not a list","num_members":-4})");
    ASSERT_TRUE(guild);
    EXPECT_EQ(guild->Code, "G2");
    EXPECT_EQ(guild->Score, 0);
    EXPECT_EQ(guild->JoinStageStarsRequirement, 0);
    EXPECT_EQ(guild->MaxMemberCount, 0);
    EXPECT_FALSE(guild->IsPrivate);
    EXPECT_TRUE(std::isinf(guild->AutoKickTime)) << "NaN days would kick everyone at once";
    // The entry 7 is no object, yet it still takes a place as a member with defaults, so "x" stays
    // at index 1. The chat parser, in contrast, drops such entries.
    ASSERT_EQ(guild->GuildMembers.size(), 2u);
    EXPECT_EQ(guild->GuildMembers[1].PlayerCode, "x");
    EXPECT_EQ(guild->GuildMembers[1].Role, GuildRole::Leader) << "a role past the table keeps the record's";
    EXPECT_EQ(guild->GuildMembers[1].PlayerLevel, 0);
    EXPECT_TRUE(guild->IconOwnedHash().empty());

    // Without a member list num_members is used, and a negative size becomes 0.
    EXPECT_EQ(Parse(R"({"num_members":-4})")->CurrentMemberCount, 0);
}

TEST(GuildRecord, ARepeatedIconIsLoggedAndKeptOnce) {
    testsupport::LogCapture log;
    auto guild = Parse(R"({"available_icons":["a","b","a"]})");
    // A set holds the icons, so the second "a" changes nothing but causes the log line.
    EXPECT_EQ(guild->IconOwnedHash(), (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(log.Contains("Server is sending back the same icon ids multiple times"));
}

// ModifyData starts from the defaults: a field missing from the new object is emptied. A member's
// update works differently and keeps most of what it lacks.
TEST(GuildRecord, ARefillTakesNothingOverFromBefore) {
    auto guild = Parse(R"({"code":"G","description":"old","members":[{"code":"a"}]})");
    guild->ModifyData(Json(R"({"code":"G"})"));
    EXPECT_EQ(guild->Description, "");
    EXPECT_TRUE(guild->GuildMembers.empty());
}

// A "guild" key with a string gives null just like a missing key, and never a guild with default
// values.
TEST(GuildRecord, TheReplyReaderWantsAGuildObject) {
    auto reply = [](const char* json) { return ServerResponse("u", 200, "", Json(json)); };
    EXPECT_NE(Guild::CreateGuild(reply(R"({"guild":{"code":"G"}})")), nullptr);
    EXPECT_EQ(Guild::CreateGuild(reply(R"({"guild":"G"})")), nullptr);
    EXPECT_EQ(Guild::CreateGuild(reply(R"({})")), nullptr);
}

// The ranking's own guild shows once: beyond the list, and the guild above it only when that
// one is beyond the list too.
TEST(GuildLeaderboardReply, TheOwnGuildAndTheOneAboveItShowOnlyBeyondTheList) {
    // The own guild shows when its rank is greater than the number of guilds listed, and the one
    // above when rank - 1 is greater too. With two listed, rank 7 shows both, as 7 and 6 exceed 2.
    // Rank 3 shows only the own guild, as the one above has rank 2 and is already B.
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::vector<std::string> codes;
        std::string own, above;
        int rank;
    };
    // The string in the middle is skipped and must not count as a place. Counted, it would make
    // the list three long, and the own guild at rank 3 would wrongly pass for listed.
    const std::string top = R"("guilds":[{"code":"A","score":90},"not a guild",{"code":"B","score":80}])";
    const std::string mine = R"("own_guild":{"code":"M","score":3},"above_guild":{"code":"N","score":4})";
    const Case cases[] = {
        {"no guild of one's own", 200, "{" + top + "}", {"A", "B"}, "", "", 0},
        {"far below", 200, "{" + top + "," + mine + R"(,"own_rank":7})", {"A", "B"}, "M", "N", 7},
        {"just below: the one above is the list's last", 200, "{" + top + "," + mine + R"(,"own_rank":3})", {"A", "B"}, "M", "", 3},
        {"a rank inside the list", 200, "{" + top + "," + mine + R"(,"own_rank":2})", {"A", "B"}, "", "", 0},
        {"no rank", 200, "{" + top + "," + mine + "}", {"A", "B"}, "", "", 0},
        {"a failed reply", 500, "{" + top + "," + mine + R"(,"own_rank":7})", {}, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GuildLeaderboard board = GuildLeaderboard::Parse(ServerResponse("u", c.status, "", Json(c.body)));
        std::vector<std::string> codes;
        for (const auto& guild : board.guilds) codes.push_back(guild->Code);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(board.ownGuild ? board.ownGuild->Code : "", c.own);
        EXPECT_EQ(board.aboveGuild ? board.aboveGuild->Code : "", c.above);
        // The rank falls back to 0 whenever the own guild is not shown, even if the reply named
        // one, as with rank 2.
        EXPECT_EQ(board.ownRank, c.rank);
    }
}

// An update missing a field keeps the old role, name and level, but joined_at and the weekly count
// fall back to their defaults. A partial object therefore clears these two, here from 9 donations
// to 0.
TEST(GuildMemberRecord, AnUpdateKeepsWhatItLacksButTheTimesAndTheWeeklyCount) {
    GuildMember fresh(Json(R"({"code":"p"})"));
    EXPECT_EQ(fresh.Role, GuildRole::Leader) << "a new record without a role";

    GuildMember member(Json(R"({"code":"p","name":"Ann","role":2,"level":30,"weekly_runes_donated":9,
        "joined_at":"2026-01-05 13:04:05Z"})"));
    ASSERT_EQ(member.Role, GuildRole::Elder);
    member.ModifyGuildMember(Json(R"({"code":"p"})"));
    EXPECT_EQ(member.Role, GuildRole::Elder);
    EXPECT_EQ(member.PlayerName, "Ann");
    EXPECT_EQ(member.PlayerLevel, 30);
    EXPECT_EQ(member.WeeklyDonations, 0);
    EXPECT_EQ(member.JoinedAt, DateTimeOffset::MinValue());
}

// Only the player code and the guild code make the identity; name, role and level may differ.
// Equal members must have equal hashes, or a hash container would hold the same player twice.
TEST(GuildMemberRecord, TheSamePlayerInTheSameGuildIsTheSameMember) {
    GuildMember a(Json(R"({"code":"p","name":"Ann","role":0,"level":1})"));
    GuildMember b(Json(R"({"code":"p","name":"Bob","role":3,"level":50})"));
    a.GuildCode = b.GuildCode = "G";
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.Hash(), b.Hash());
    b.GuildCode = "H";
    EXPECT_FALSE(a == b);
    EXPECT_EQ(GuildRoleTextId(GuildRole::CoLeader), "GUILD_ROLE_1");
}

TEST(GuildMemberOrder, HighestFirstAndStableForEqualKeys) {
    auto guild = Parse(R"({"members":[{"code":"a","level":30},{"code":"b","level":40},{"code":"c","level":30},
        {"code":"d","level":10,"last_updated":"2026-01-05 10:00:00Z"},{"code":"e","last_updated":"2026-01-06 10:00:00Z"}]})");
    std::vector<GuildMember> members = guild->GuildMembers;
    SortGuildMembers(members, GuildMemberSortingType::Level);
    std::string order;
    for (const GuildMember& m : members) order += m.PlayerCode;
    // b has 40, a and c both have 30 and keep their order, d has 10, and e without a level counts
    // as 0.
    EXPECT_EQ(order, "bacde");

    // This sorts the list as the level sort left it. a, b and c have no activity and tie, so b
    // leads them because it came first by level; from the server's order it would have been a.
    SortGuildMembers(members, GuildMemberSortingType::LastActive);
    EXPECT_EQ(members[0].PlayerCode, "e");
    EXPECT_EQ(members[1].PlayerCode, "d");
    EXPECT_EQ(members[2].PlayerCode, "b") << "no activity is the oldest, in the order they stood";
    EXPECT_EQ(GuildSortingTypeTextId(GuildMemberSortingType::LastActive), "GUILD_SORTING_TYPE_LastActive");
}

TEST(GuildNameCheck, TheTextsThePlayerIsShown) {
    // The cases are built around a cap of 16, so another value stops the test here instead of
    // producing misleading failures.
    ASSERT_EQ(ServerVarsModel::GuildNameLengthCap, 16);
    struct Case {
        std::string name;
        bool passes;
        std::string problem;
    };
    // Length is counted in UTF-16 units, neither bytes nor characters. The last name has 15 plain
    // characters and one that takes two units, 17 in all, which is one too many.
    const std::vector<Case> cases{
        {"Sixteen chars ok", true, ""},
        {"Seventeen chars x", false, "Guild Name too long please do the check properly!"},
        {"   ", false, "Guild name must be filled in."},
        {"", false, "Guild name must be filled in."},
        // Sixteen letters of two bytes each are sixteen units, not thirty-two.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9",
         true, ""},
        // A character beyond the basic plane counts twice, as the server counts it.
        {"Fifteen chars..\xf0\x9f\x8c\xb3", false, "Guild Name too long please do the check properly!"},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        // Declared inside the loop so that each case starts empty; a name that passes must leave
        // it untouched.
        std::string problem;
        EXPECT_EQ(Guild::ValidateSettings(c.name, &problem), c.passes) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
}

TEST(GuildPasscodes, WrittenAsFourDigitsAndStoredAsTyped) {
    EXPECT_EQ(GuildPasscode::Format(7), "0007");
    EXPECT_EQ(GuildPasscode::Format(42), "0042");
    EXPECT_EQ(GuildPasscode::Format(9999), "9999");
    struct Case {
        const char* text;
        GuildPasscode::InitAction action;
    };
    // Three outcomes: a number from 0 to 9999 is stored, a number outside that range is drawn
    // anew, and text that is not a number throughout, such as "12a", is kept. The twenty nines
    // overflow 64 bits but still count as a number, so they lead to a redraw and not to Keep.
    for (const Case& c : {Case{"0042", GuildPasscode::InitAction::Store}, Case{"0007", GuildPasscode::InitAction::Store},
                          Case{"12345", GuildPasscode::InitAction::Redraw}, Case{"-1", GuildPasscode::InitAction::Redraw},
                          Case{"99999999999999999999", GuildPasscode::InitAction::Redraw},
                          Case{"abc", GuildPasscode::InitAction::Keep}, Case{"", GuildPasscode::InitAction::Keep},
                          Case{"12a", GuildPasscode::InitAction::Keep}})
        EXPECT_EQ(GuildPasscode::ReadInitValue(c.text), c.action) << c.text;
    // A fixed seed gives the same 50 draws on every run.
    std::mt19937 random(1);
    for (int i = 0; i < 50; ++i) {
        const std::string drawn = GuildPasscode::Draw(random);
        EXPECT_EQ(drawn.size(), 4u);
        // What Draw produces has to be accepted by ReadInitValue. If the two disagreed, a freshly
        // drawn code would be drawn again when read back.
        EXPECT_EQ(GuildPasscode::ReadInitValue(drawn), GuildPasscode::InitAction::Store) << drawn;
    }
}

TEST(GuildRegionsDocument, ExactlyTheListedCodesInOrder) {
    EXPECT_EQ(GuildRegions::Parse(R"(["EU","NA","ASIA"])"), (std::vector<std::string>{"EU", "NA", "ASIA"}));
    testsupport::LogCapture log;
    EXPECT_TRUE(GuildRegions::Parse(R"({"EU":1})").empty());
    // One entry of the wrong type rejects the whole list, "EU" included, so the result is never a
    // part of the document. An object and an empty text give an empty list too.
    EXPECT_TRUE(GuildRegions::Parse(R"(["EU",3])").empty());
    EXPECT_TRUE(GuildRegions::Parse("").empty());
}

}  // namespace
