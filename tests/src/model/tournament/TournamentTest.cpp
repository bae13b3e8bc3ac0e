// The tournaments as the client keeps them: the design documents' records (tier settings, rank
// bands, enemy growth), the streak multiplier of a claim, the reply that becomes the current
// tournament with its clock-driven states, attempts and sorted leaderboard, the replies that
// must not wipe it, the calls to the tournament server (polls, a bought attempt, a claim), the
// schedule of tournament days, and the game's own documents.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/app/Engine.h"
#include "src/app/GameController.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVTime.h"
#include "src/model/PlayerModel.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentRequests.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace std::chrono;
using testsupport::LogCapture;

// Malformed text fails the test but does not stop it: a null value is returned and the lines after
// it still run. Only the first 300 characters are printed, since some boards here hold thousands
// of rows.
engine::Value Json(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    EXPECT_TRUE(parsed) << text.substr(0, 300);
    return parsed ? std::move(parsed).Value() : engine::Value();
}

// `object` points into `value`, so the dictionary is returned as a copy. A root of another type
// gives an empty dictionary.
engine::Dictionary Object(std::string_view text) {
    const engine::Value value = Json(text);
    const auto* object = value.TryGet<engine::Dictionary>();
    return object ? *object : engine::Dictionary{};
}

/// A fixed device clock at 2026-03-14 12:00 UTC that a test moves by hand.
class TournamentTest : public testing::Test {
protected:
    TournamentTest() {
        GameController::isGameQuitting() = false;
        GameController::isGameLoaded() = true;
        // The source reads `now` on each call, so assigning to `now` is enough to move the clock
        // the model sees. The zero server offset that follows makes server time equal to it.
        engine.time().SetUtcSource([this] { return now; });
        ZVTime::SetServerOffset({}, {}, {});
        model = TournamentModel::instance();
        TournamentDesign design;
        // The nesting is tournament index, then tier, then rank bands, with ranks counted from
        // zero. The bands are parsed before the stages, which then carry them in RewardInfoList.
        design.ParseRewards(Json(R"([[[{"Points": 30, "MinRank": 0, "MaxRank": 2, "Rewards": {"HardCurrency": 20}},
                                       {"Points": -10, "MinRank": 3, "MaxRank": 9}]]])"));
        design.ParseStages(Json(R"([[{"StageID": "Tournament00", "Type": "KillEnemy", "EnemyId": "Skeleton"}]])"));
        model->SetDesign(std::move(design));
        updates = model->TournamentUpdated.Subscribe([this] { ++tournamentUpdates; });
        boards = model->LeaderboardUpdated.Subscribe([this] { ++leaderboardUpdates; });
    }
    // The subscriptions go first: their callbacks write to this fixture's counters, and the model
    // they listen to is one of the shared instances reset below. `engine` is a member, so it is
    // still alive while this body runs.
    ~TournamentTest() override {
        updates = {};
        boards = {};
        GameController::isGameLoaded() = false;
        InstanceManager::Reset();
    }
    /// "Sat, 14-Mar-2026 12:00:00 GMT" moved by `minutes`.
    std::string At(int minutes) const { return ZVTime::GetServerDateTimeOffsetString(DateTimeOffset(now + std::chrono::minutes(minutes))); }
    // `extra` is spliced in after "attempts", still inside the "tournament" object, so it must
    // begin with a comma and leave its own braces balanced; the final "}}" closes the tournament
    // and the root. Later checks rely on the fixed values: 120 points, a streak of -2, tier 0, 2
    // attempts and 1 ad.
    std::string Reply(std::string_view status, int startMinutes, std::string_view extra = "") const {
        return std::string(R"({"tournament_history": true, "tournament": {"status": ")") + std::string(status) +
               R"(", "start_time": ")" + At(startMinutes) +
               R"(", "tournament_points": 120, "win_lose_streak": -2, "tournament_date": "2026-03-14", "tier": 0,
                  "attempts": {"attempts_remaining": 2, "ads_remaining": 1})" +
               std::string(extra) + "}}";
    }
    /// The game spends `span` in the background and comes back: what came due runs.
    void Away(engine::UtcTime::duration span) {
        // The clock moves while the engine is paused, so the game meets the whole span as one jump
        // on its return. The two frames afterwards let the timers that came due run.
        engine.SetPaused(true);
        now += span;
        engine.SetPaused(false);
        engine.RunFrames(2);
    }
    void Parse(std::string_view text) { model->ParseAndUpdateTournamentData(Object(text)); }
    // Writes each row as "id:score " with a trailing space, so one comparison checks both order
    // and scores. A current tournament must exist, because the pointer is used unchecked.
    std::string Board() const {
        std::string order;
        for (const TournamentLeaderboardEntryData* row : model->CurrentTournamentData()->Leaderboard())
            order += row->PlayerId + ":" + std::to_string(row->PlayerScore) + " ";
        return order;
    }

    // Declared first, so the engine exists before the constructor's body asks for the model and is
    // destroyed after the other members.
    engine::Engine engine;
    engine::UtcTime now = sys_days(year(2026) / 3 / 14) + hours(12);
    TournamentModel* model = nullptr;
    engine::Subscription updates, boards;
    int tournamentUpdates = 0, leaderboardUpdates = 0;
};

// The document counts ranks from one and the record from zero: 3 becomes 2 and 26 becomes 25,
// while 0 stays 0 and does not turn negative. The labels count places: the top has 2 + 1 = 3, and
// the bottom has 30 - 25 = 5. An empty entry still makes a tier, with a bucket of 0, so tier 2 is
// found and tier 3 is the first one missing.
TEST(TournamentDesignRecords, TierSettingsStoreTheirRanksFromZeroAndLabelTheirStreaks) {
    TournamentDesign design;
    design.ParseTournamentTierSettings(Json(R"([{"BucketSize": 30, "MaxWinStreakRank": 3, "MinLoseStreakRank": 26},
                                                {"BucketSize": 10, "MaxWinStreakRank": 0, "MinLoseStreakRank": 0},
                                                {}])"));
    const struct {
        int tier, bucket, win, lose, top, bottom;
    } cases[] = {{0, 30, 2, 25, 3, 5}, {1, 10, 0, 0, 1, 10}, {2, 0, 0, 0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        const TournamentTierSettingsInfo* settings = design.GetTournamentTierSettingsInfo(c.tier);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->BucketSize, c.bucket);
        EXPECT_EQ(settings->MaxWinStreakRank, c.win);
        EXPECT_EQ(settings->MinLoseStreakRank, c.lose);
        EXPECT_EQ(settings->TopStreakRanks(), c.top);
        EXPECT_EQ(settings->BottomStreakRanks(), c.bottom);
    }
    LogCapture log;
    EXPECT_EQ(design.GetTournamentTierSettingsInfo(3), nullptr);
    EXPECT_EQ(design.GetTournamentTierSettingsInfo(-1), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find the requested TournamentTierSettingsInfo as there is no entry for tier 3."));
}

// The first lookup argument is the tournament index and the second the tier. Only tier 0 has
// bands, so tier 1 shows the defaults: an unknown type word becomes Survival, MultChangeRow is 25
// and the band list is empty.
TEST(TournamentDesignRecords, StagesCarryTheirBandsAndLookupsOutsideTheTablesFindNothing) {
    TournamentDesign design;
    design.ParseRewards(Json(R"([[[{"Points": 40, "MinRank": 0, "MaxRank": 0, "Rewards": {"HardCurrency": 30}},
                                   {"Points": 0, "MinRank": 1, "MaxRank": 4}, {"Points": -20, "MinRank": 5, "MaxRank": 9}]]])"));
    design.ParseStages(Json(R"([[{"StageID": "Tournament00", "Type": "KillEnemy", "EnemyId": "Skeleton"},
                                 {"Type": "Sideways"}]])"));
    const TournamentStageInfo* stage = design.GetTournamentStageInfo(0, 0);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->Type, TournamentType::KillEnemy);
    EXPECT_EQ(stage->IconId(), "enemyIconSkeleton");
    ASSERT_EQ(stage->RewardInfoList.size(), 3u);
    EXPECT_EQ(stage->RewardInfoList[0].Rewards.size(), 1u);
    // A gain is shown with a plus sign, zero stands bare, and a loss has only its minus.
    const std::pair<int, const char*> points[] = {{0, "+40"}, {1, "0"}, {2, "-20"}};
    for (const auto& [band, text] : points) EXPECT_EQ(stage->RewardInfoList[size_t(band)].PointsText(), text);

    const TournamentStageInfo* unknownType = design.GetTournamentStageInfo(0, 1);
    ASSERT_NE(unknownType, nullptr);
    EXPECT_EQ(unknownType->Type, TournamentType::Survival) << "an unknown type word";
    EXPECT_EQ(unknownType->MultChangeRow, 25);
    EXPECT_TRUE(unknownType->RewardInfoList.empty()) << "a tier without bands";

    LogCapture log;
    EXPECT_EQ(design.GetTournamentStageInfo(1, 0), nullptr);
    EXPECT_EQ(design.GetTournamentStageInfo(0, 2), nullptr);
    // A missing band list comes back empty, where a missing stage comes back as null, so callers
    // can loop over the bands without a check.
    EXPECT_TRUE(design.GetTournamentRewardInfoList(0, 5).empty());
    EXPECT_TRUE(log.Contains("there are none with the index 1."));
    EXPECT_TRUE(log.Contains("there is no entry for tier 2 for the index 0."));
}

// A step is complete after every 3 rows, and partial steps do not count: 8 rows still give 1.1 *
// 1.1 = 1.21. Steps up to row 6 use the early rate and later ones the late rate, so 9 rows give
// 1.21 * 1.2 = 1.452 and 12 rows give 1.7424.
TEST(TournamentDesignRecords, EnemiesGrowByTheEarlyRatesThenTheLateOnes) {
    TournamentStageInfo stage;
    stage.EarlyHpMult = 0.1f;
    stage.RowsForHpIncrease = 3;
    stage.MultChangeRow = 6;
    stage.LateHpMult = 0.2f;
    // rows counted -> factor: two early steps of 10%, then one late step of 20%
    const std::pair<int, float> cases[] = {{1, 1}, {3, 1.1f}, {6, 1.21f}, {8, 1.21f}, {9, 1.452f}, {12, 1.7424f}};
    for (const auto& [rows, factor] : cases) EXPECT_NEAR(stage.HpFactor(rows), factor, 1e-5) << rows << " rows";
    // Zero rows per step has to be handled apart, since the number of steps comes from dividing by
    // it.
    stage.RowsForDamageIncrease = 0;
    EXPECT_FLOAT_EQ(stage.DamageFactor(40), 1) << "no rows per step: no growth";
    // rows spawned, starting rows -> rows counted
    EXPECT_EQ(TournamentStageInfo::GrowthRows(6, 6), 2);
    // The results fit rows spawned minus starting rows plus 2, with a floor of 1: 13 - 6 + 2 = 9,
    // while 0 spawned rows would give -4 and count as 1.
    EXPECT_EQ(TournamentStageInfo::GrowthRows(13, 6), 9);
    EXPECT_EQ(TournamentStageInfo::GrowthRows(0, 6), 1);
}

// The multiplier is the streak's size without its sign once that reaches 2, and 1 below it. The
// base points are the change divided by the multiplier, cut towards zero: 100 to 190 at streak 3
// is 90 / 3 = 30, 0 to 100 gives 33, and 10 to 3 is -7 / 3 = -2.
TEST(TournamentClaim, TheStreakMultipliesThePointsOnlyFromTwoOn) {
    const struct {
        int oldPoints, newPoints, streak, multiplier, base;
    } cases[] = {{100, 130, -1, 1, 30}, {100, 130, 0, 1, 30}, {100, 130, 1, 1, 30},
                 {100, 190, 3, 3, 30},  {100, 40, -3, 3, -20}, {0, 100, -3, 3, 33},
                 {10, 3, 3, 3, -2},     {0, 250, 5, 5, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oldPoints << " -> " << c.newPoints << " streak " << c.streak);
        EXPECT_EQ(TournamentModel::StreakMultiplier(c.streak), c.multiplier);
        EXPECT_EQ(TournamentModel::BasePoints(c.oldPoints, c.newPoints, c.streak), c.base);
    }
}

TEST_F(TournamentTest, TheFirstReplyMakesTheTournamentAndALaterOneBringsItsBoard) {
    Parse(Reply("ongoing", -60, R"(, "leaderboard_last_update_time": ")" + At(-1) +
                                     R"(", "leaderboard": {"p1": {"username": "Ada", "score": 50}})"));
    TournamentData* data = model->CurrentTournamentData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(tournamentUpdates, 1);
    EXPECT_EQ(data->State(), TournamentState::Ongoing);
    EXPECT_EQ(data->AttemptsRemaining, 2);
    EXPECT_EQ(data->AdAttemptsRemaining, 1);
    EXPECT_TRUE(data->Leaderboard().empty()) << "the creating reply's board waits for the next reply";
    EXPECT_TRUE(model->HasTournamentHistory);
    EXPECT_EQ(model->Points, 120);
    EXPECT_EQ(model->WinLossStreak, -2);
    EXPECT_EQ(model->DateString, "2026-03-14");
    ASSERT_NE(model->CurrentStageInfo(), nullptr);
    EXPECT_EQ(model->CurrentStageInfo()->EnemyId, "Skeleton");
    // A tournament lasts eight hours. This one started an hour before `now`, so seven remain, and
    // the client's grace period adds ten minutes to that.
    EXPECT_EQ(data->EndTime(), DateTimeOffset(now + hours(7)));
    EXPECT_EQ(data->EndTimeWithClientGracePeriod(), DateTimeOffset(now + hours(7) + minutes(10)));

    // Three rows tie at 70 to exercise each rule of the order: p1 and p4 reached it ten minutes
    // before p2, and between those two the id decides. "junk" is a number where a row should be an
    // object, and it is left out without spoiling the rest.
    const std::string board = R"(, "leaderboard_last_update_time": ")" + At(-1) + R"(", "leaderboard": {
        "p2": {"username": "Bo", "score": 70, "update_time": ")" + At(-30) + R"("},
        "p1": {"username": "Ada", "score": 70, "update_time": ")" + At(-40) + R"("},
        "p4": {"username": "Cy", "score": 70, "update_time": ")" + At(-40) + R"("},
        "p3": {"username": "<b>Dee</b>", "score": 90},
        "junk": 7})";
    Parse(Reply("ongoing", -60, board));
    EXPECT_EQ(tournamentUpdates, 1) << "nothing of the metadata changed";
    EXPECT_EQ(leaderboardUpdates, 1);
    EXPECT_EQ(Board(), "p3:90 p1:70 p4:70 p2:70 ") << "score, then the earlier time, then the id";
    EXPECT_EQ(data->Leaderboard()[0]->PlayerName, "<b>Dee</b>") << "a name is kept as written, for plain display";
    // Ranks count from zero, so the third row has rank 2, and -1 means the player has no row.
    EXPECT_EQ(data->GetRank("p4"), 2);
    EXPECT_EQ(data->GetRank("nobody"), -1);
    EXPECT_EQ(model->GetCurrentPlayerScore("p1"), 70);

    // The same update time again: the board is not applied even with new rows.
    Parse(Reply("ongoing", -60, R"(, "leaderboard_last_update_time": ")" + At(-1) +
                                     R"(", "leaderboard": {"p1": {"score": 500}})"));
    EXPECT_EQ(model->GetCurrentPlayerScore("p1"), 70);
    // A newer time with an empty board keeps the stored time; the next board with rows applies.
    Parse(Reply("ongoing", -60, R"(, "leaderboard_last_update_time": ")" + At(0) + R"(", "leaderboard": {})"));
    // Had the empty board's time been stored, the reply below, which carries that same time
    // together with rows, would be taken as already seen and its rows lost.
    EXPECT_EQ(data->LeaderboardLastUpdateTime, DateTimeOffset(now - minutes(1)));
    Parse(Reply("ongoing", -60, R"(, "leaderboard_last_update_time": ")" + At(0) +
                                     R"(", "leaderboard": {"p2": {"username": "Bo", "score": 95, "update_time": ")" +
                                     At(0) + R"("}})"));
    EXPECT_EQ(Board(), "p2:95 p3:90 p1:70 p4:70 ") << "an existing row is updated, rows are never removed";
    // Out of the five replies only two changed the board: the creating one, the repeated one and
    // the empty one told the listeners nothing.
    EXPECT_EQ(leaderboardUpdates, 2);
}

TEST_F(TournamentTest, ABoardOfTheWrongTypeOrOfThousandsOfRowsIsBounded) {
    Parse(Reply("ongoing", -60));
    TournamentData* data = model->CurrentTournamentData();
    ASSERT_NE(data, nullptr);
    LogCapture log;
    // An array where an object belongs. The last update time must stay at its minimum, because the
    // large board below uses the same time and would otherwise be skipped.
    Parse(Reply("ongoing", -60, R"(, "leaderboard_last_update_time": ")" + At(-1) + R"(", "leaderboard": [1, 2])"));
    EXPECT_TRUE(data->Leaderboard().empty());
    EXPECT_EQ(data->LeaderboardLastUpdateTime, DateTimeOffset::MinValue()) << "a rejected board is not taken as seen";
    EXPECT_TRUE(log.Contains("The leaderboard is not an object"));

    std::string rows;
    // The first row goes without the leading comma, which keeps the joined rows valid JSON.
    for (int i = 0; i < 5000; ++i)
        rows += (i ? ", " : "") + std::string("\"p") + std::to_string(i) + "\": {\"score\": " + std::to_string(i) + "}";
    Parse(Reply("ongoing", -60, R"(, "leaderboard_last_update_time": ")" + At(-1) + R"(", "leaderboard": {)" + rows + "}"));
    // The rows beyond the limit are dropped with a log line; the board as a whole is still
    // accepted.
    EXPECT_EQ(data->Leaderboard().size(), TournamentData::kMaxLeaderboardRows);
    EXPECT_TRUE(log.Contains("is not added"));
}

// Which of the two scores wins is left open; only the single row is checked. Equal first and last
// positions would also hold if p1 were missing altogether, so the size of 2 and the rank of p2 are
// checked too.
TEST_F(TournamentTest, APlayerNamedTwiceInOneBoardKeepsOneRow) {
    Parse(Reply("ongoing", -60));
    Parse(Reply("ongoing", -60, R"(, "leaderboard_last_update_time": ")" + At(-1) + R"(", "leaderboard": {
        "p1": {"username": "Ada", "score": 50}, "p2": {"username": "Bo", "score": 60}, "p1": {"username": "Ada", "score": 80}})"));
    const std::string board = Board();
    EXPECT_EQ(board.find("p1:"), board.rfind("p1:")) << board;
    ASSERT_NE(model->CurrentTournamentData(), nullptr);
    EXPECT_EQ(model->CurrentTournamentData()->Leaderboard().size(), 2u) << board;
    EXPECT_GE(model->CurrentTournamentData()->GetRank("p2"), 0);
}

// The reply says "ongoing" in all the cases, and the state follows from the start time. With eight
// hours of play, a start 8 h 5 min ago is five minutes past the end and finalizing, and one 8 h 20
// min ago is finalized.
TEST_F(TournamentTest, TheClockWalksAnOngoingTournamentToItsEnd) {
    const struct {
        const char* name;
        int startMinutes;
        TournamentState state;
    } cases[] = {{"within its hours", -60, TournamentState::Ongoing},
                 {"past its end", -8 * 60 - 5, TournamentState::Finalizing},
                 {"past the server's grace too", -8 * 60 - 20, TournamentState::Finalized}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty tournament object removes the current one, so each case begins with a newly
        // made tournament and not with the state the last case reached.
        Parse(R"({"tournament": {}})");
        ASSERT_EQ(model->CurrentTournamentData(), nullptr);
        Parse(Reply("ongoing", c.startMinutes));
        ASSERT_NE(model->CurrentTournamentData(), nullptr);
        EXPECT_EQ(model->CurrentTournamentData()->State(), c.state);
    }
    // A walk by the clock with the game running: ongoing, then finalizing at the end.
    Parse(R"({"tournament": {}})");
    // One minute of play is left. After two minutes away the end lies one minute back, and after
    // fifteen more it lies sixteen minutes back, beyond the grace. `data` is read throughout,
    // since the clock changes the same object's state in place.
    Parse(Reply("ongoing", -8 * 60 + 1));
    TournamentData* data = model->CurrentTournamentData();
    const int before = tournamentUpdates;
    Away(minutes(2));
    EXPECT_EQ(data->State(), TournamentState::Finalizing);
    EXPECT_EQ(tournamentUpdates, before + 1);
    Away(minutes(15));
    EXPECT_EQ(data->State(), TournamentState::Finalized);
}

// IsTournamentReply has to be asked before parsing. It turns away a null or an empty reply, which
// would otherwise look like "no tournament" and wipe the current one. A reply that has a
// "tournament" object but no status passes the check, and parsing it then clears the tournament on
// purpose.
TEST_F(TournamentTest, AReplyWithoutAStatusClearsTheTournamentButAnEmptyOneDoesNot) {
    Parse(Reply("awaiting_players", 0));
    ASSERT_NE(model->CurrentTournamentData(), nullptr);
    EXPECT_FALSE(TournamentModel::IsTournamentReply(nullptr)) << "a failed reply";
    const engine::Dictionary empty;
    EXPECT_FALSE(TournamentModel::IsTournamentReply(&empty)) << "a battle start without a server";
    const engine::Dictionary noStatus = Object(R"({"tournament": {"tier": 0}})");
    ASSERT_TRUE(TournamentModel::IsTournamentReply(&noStatus));
    const int before = tournamentUpdates;
    model->ParseAndUpdateTournamentData(noStatus);
    EXPECT_EQ(model->CurrentTournamentData(), nullptr);
    EXPECT_EQ(tournamentUpdates, before + 1);
    EXPECT_EQ(model->LastMetaDataTimestamp, DateTimeOffset::MinValue());
    EXPECT_EQ(model->Points, 120) << "points absent from the reply stay";
}

TEST_F(TournamentTest, ABetterScoreEntersTheBoardOnlyDuringTheTournament) {
    Parse(Reply("ongoing", -60));
    // A score of 0 is not better than anything, but it still creates the missing row and so counts
    // as an update. The 40 that follows is the second update, and the repeated 40 and the 25 add
    // none.
    model->UpdateCurrentPlayerScoreIfBetter("me", "Me", "icon1", 0);
    EXPECT_EQ(leaderboardUpdates, 1) << "a player without a row gets one, even at 0";
    model->UpdateCurrentPlayerScoreIfBetter("me", "Me", "icon1", 40);
    model->UpdateCurrentPlayerScoreIfBetter("me", "Me", "icon1", 40);
    model->UpdateCurrentPlayerScoreIfBetter("me", "Me", "icon1", 25);
    EXPECT_EQ(leaderboardUpdates, 2) << "an equal or lower score changes nothing";
    EXPECT_EQ(model->GetCurrentPlayerScore("me"), 40);

    // Once the tournament is finalized, even a better score is refused with a log line, and the
    // row keeps its 40.
    Parse(Reply("finalized", -60));
    LogCapture log;
    model->UpdateCurrentPlayerScoreIfBetter("me", "Me", "icon1", 99);
    EXPECT_EQ(model->GetCurrentPlayerScore("me"), 40);
    EXPECT_TRUE(log.Contains("Failed to update the player score as it may only be updated during a tournament."));
}

// The result tells whether the value changed, not whether the whole amount was available: taking 3
// from 1 stops at 0 and returns true, and taking 1 more from 0 returns false. The log line gives
// the count from before the change.
TEST_F(TournamentTest, AttemptsNeverFallBelowZero) {
    Parse(Reply("ongoing", -60));
    TournamentData* data = model->CurrentTournamentData();
    EXPECT_TRUE(data->UpdateAttemptsRemaining(-1));
    EXPECT_EQ(data->AttemptsRemaining, 1);
    LogCapture log;
    EXPECT_TRUE(data->UpdateAttemptsRemaining(-3));
    EXPECT_EQ(data->AttemptsRemaining, 0);
    EXPECT_TRUE(log.Contains("Trying to consume more attempts than available for the current tournament.  1 remain, "
                             "trying to modify the value by -3."));
    EXPECT_FALSE(data->UpdateAttemptsRemaining(-1)) << "already at 0";
}

// ---- the tournament server's calls ----

/// A tournament server that keeps every call for the test to answer.
struct HeldCalls {
    struct Call {
        std::string what;
        TournamentRequests::Callback answer;
    };
    // Static, because the table's entries carry no object. The list therefore outlives a single
    // test, and the fixture clears it both before and after each one.
    static inline std::vector<Call> calls;
    static constexpr TournamentRequests kTable{
        .serverConfigured = [] { return true; },
        .playerId = [] { return std::string("me"); },
        .fetch = [](bool board, const DateTimeOffset&,
                    TournamentRequests::Callback answer) { calls.push_back({board ? "fetch+board" : "fetch", answer}); },
        .purchaseAttempt = [](std::string_view word,
                              TournamentRequests::Callback answer) { calls.push_back({"buy " + std::string(word), answer}); },
        .claimRewards = [](TournamentRequests::Callback answer) { calls.push_back({"claim", answer}); },
    };
    // Joins the held calls, oldest first, with a semicolon after each, so one comparison shows
    // what was sent, in which order and that nothing else was.
    static std::string Names() {
        std::string names;
        for (const Call& call : calls) names += call.what + ";";
        return names;
    }
    /// Answers the oldest held call with status 200 and `data`.
    static void Answer(std::string_view data) {
        // A failed assertion here leaves only this helper, and the test that called it goes on.
        ASSERT_FALSE(calls.empty());
        // Copied and erased before the answer runs, since the model may send its next call from
        // inside the callback and so change the vector.
        Call call = calls.front();
        calls.erase(calls.begin());
        call.answer(ServerResponse(std::string(), 200, "OK", Object(data)));
    }
};

class TournamentServerCalls : public TournamentTest {
protected:
    // The base constructor has already set `model`. The menu state and the unlocked flag are what
    // polling needs: a battle stops the polls, and a locked player asks for nothing.
    TournamentServerCalls() {
        HeldCalls::calls.clear();
        TournamentRequests::Install(&HeldCalls::kTable);
        GameController::gameState() = GameState::Menu;
        model->AreTournamentsUnlocked = true;
    }
    // Runs before the base destructor, so the held calls and their callbacks are gone before the
    // shared instances are reset.
    ~TournamentServerCalls() override {
        TournamentRequests::Install(nullptr);
        HeldCalls::calls.clear();
        GameController::gameState() = GameState::Init;
    }
    DateTimeOffset In(int seconds) const { return DateTimeOffset(now + std::chrono::seconds(seconds)); }
};

/// The same server while the start's login is still out: no player id until the test gives one.
struct LoginPending {
    static inline std::string id;
    static constexpr TournamentRequests kTable{
        .serverConfigured = [] { return true; },
        .playerId = [] { return id; },
        .fetch = HeldCalls::kTable.fetch,
        .purchaseAttempt = HeldCalls::kTable.purchaseAttempt,
        .claimRewards = HeldCalls::kTable.claimRewards,
    };
};

TEST_F(TournamentServerCalls, AnUnlockedPlayerAsksForTheTournamentOnlyOnceItHasALogin) {
    // Takes the place of the table the fixture has just installed, before the model asks for a
    // player id.
    TournamentRequests::Install(&LoginPending::kTable);
    LoginPending::id.clear();
    // An attempt without a login is not an error and sends nothing; the same method is simply
    // called again once the id is there.
    model->FetchOnceLoggedIn();
    EXPECT_EQ(HeldCalls::Names(), "") << "before the login the server refuses the call, which restarts the game";
    LoginPending::id = "me";
    model->FetchOnceLoggedIn();
    EXPECT_EQ(HeldCalls::Names(), "fetch;") << "the login made, the tournament is asked for";
    HeldCalls::calls.clear();
    model->AreTournamentsUnlocked = false;
    model->FetchOnceLoggedIn();
    EXPECT_EQ(HeldCalls::Names(), "") << "a locked player asks nothing";
    // The id is static and would otherwise stay set after this test.
    LoginPending::id.clear();
}

TEST_F(TournamentServerCalls, PollsWaitForPlayersAndFollowTheBoardOnlyWhileItsPanelIsOpen) {
    Parse(Reply("awaiting_players", 0));
    ASSERT_TRUE(model->IsPollingActive()) << "waiting for players is polled with the panel closed";
    // While players are awaited the next poll lies five minutes off, so nothing has been sent yet.
    // An ongoing tournament with its panel open is polled each minute instead, as the check for 60
    // seconds below shows.
    EXPECT_EQ(model->NextPollTime(), In(300));
    EXPECT_EQ(HeldCalls::Names(), "");

    model->SetLeaderboardOnPoll(true);
    EXPECT_EQ(HeldCalls::Names(), "fetch+board;") << "the board was never fetched: its poll is due at once";
    EXPECT_FALSE(model->IsPollingActive()) << "one poll at a time: the next is armed by its reply";
    // The next poll is armed only when this reply arrives, and its status picks the interval. An
    // empty board is enough for that.
    HeldCalls::Answer(Reply("ongoing", 0, R"(, "leaderboard": {})"));
    ASSERT_TRUE(model->IsPollingActive()) << "an ongoing tournament is polled while the panel is open";
    EXPECT_EQ(model->NextPollTime(), In(60));

    GameController::gameState() = GameState::CoreGame;
    // The model is told to look at the game state again after each change, here when the battle
    // begins and again on the way back to the menu.
    model->UpdatePollingState();
    EXPECT_FALSE(model->IsPollingActive()) << "no poll during a battle";
    GameController::gameState() = GameState::Menu;
    model->UpdatePollingState();
    EXPECT_TRUE(model->IsPollingActive());

    model->SetLeaderboardOnPoll(false);
    EXPECT_FALSE(model->IsPollingActive()) << "with the panel closed an ongoing tournament is not polled";
    // Ten minutes is longer than both polling intervals, so a timer left armed would have sent
    // something by now.
    Away(minutes(10));
    EXPECT_EQ(HeldCalls::Names(), "");
}

TEST_F(TournamentServerCalls, AnAttemptIsBoughtOncePerTapAndNeverWhenShort) {
    // The first argument is the hard currency and the second the attempt tokens. Hard currency is
    // chosen where it suffices, tokens are the second choice, and with neither there is no way to
    // pay. 2 tokens are too few and 7 are enough.
    EXPECT_EQ(TournamentModel::AffordablePurchase(5, 2), TournamentAttemptPurchaseType::HardCurrency);
    EXPECT_EQ(TournamentModel::AffordablePurchase(1, 7), TournamentAttemptPurchaseType::TournamentAttemptTokens);
    EXPECT_EQ(TournamentModel::AffordablePurchase(1, 2), std::nullopt);

    Parse(Reply("ongoing", -60));
    PlayerModel* player = PlayerModel::instance();
    // Adds the difference, which sets the balance to exactly 4 whatever the player started with:
    // one short of the price of 5.
    player->AddDiamonds(4 - player->Diamond());
    std::vector<bool> done;
    auto record = [&](bool ok) { done.push_back(ok); };
    using Refusal = TournamentModel::PurchaseRefusal;
    EXPECT_EQ(model->PurchaseAttempt(TournamentAttemptPurchaseType::HardCurrency, record), Refusal::NotEnoughCurrency);
    EXPECT_EQ(model->PurchaseAttempt(TournamentAttemptPurchaseType::Ad, record), Refusal::AdsNotShown);
    EXPECT_EQ(HeldCalls::Names(), "") << "nothing is sent for a purchase the player cannot pay";

    player->AddDiamonds(1);
    EXPECT_EQ(model->PurchaseAttempt(TournamentAttemptPurchaseType::HardCurrency, record), Refusal::None);
    // The first purchase is still waiting for its answer, so the second tap is refused as busy.
    // The balance cannot stop it, because the price is not taken at the tap but by the transaction
    // in the reply.
    EXPECT_EQ(model->PurchaseAttempt(TournamentAttemptPurchaseType::HardCurrency, record), Refusal::Busy);
    EXPECT_EQ(HeldCalls::Names(), "buy hard_currency;") << "a second tap buys nothing more";
    HeldCalls::Answer(R"({"transaction": {"reward": [], "consumed": [{"amount": 5, "item_type": "hard_currency"}]},
                          "tournament": {"status": "ongoing", "attempts": {"attempts_remaining": 3, "ads_remaining": 1}}})");
    // A single entry shows that the three refused tries did not run the callback; their result is
    // the returned refusal alone.
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(player->Diamond(), 0) << "the reply's transaction spends the price";
    EXPECT_EQ(model->CurrentTournamentData()->AttemptsRemaining, 3);
}

TEST_F(TournamentServerCalls, RewardsAreClaimedOnceOfAFinalizedTournament) {
    const int diamonds = PlayerModel::instance()->Diamond();
    Parse(Reply("ongoing", -60));
    auto none = [](const std::optional<TournamentClaimResult>&) {};
    EXPECT_FALSE(model->ClaimRewards(none)) << "an ongoing tournament pays nothing yet";
    // The same reply is sent twice because one that makes a new tournament leaves its board for
    // the next reply. After the second, the rows are in place for the claim to take its rank from.
    Parse(Reply("finalized", -600, R"(, "leaderboard_last_update_time": ")" + At(-100) +
                                       R"(", "leaderboard": {"me": {"score": 40}, "rival": {"score": 90}})"));
    Parse(Reply("finalized", -600, R"(, "leaderboard_last_update_time": ")" + At(-100) +
                                       R"(", "leaderboard": {"me": {"score": 40}, "rival": {"score": 90}})"));
    std::optional<TournamentClaimResult> result;
    EXPECT_TRUE(model->ClaimRewards([&](const std::optional<TournamentClaimResult>& r) { result = r; }));
    EXPECT_FALSE(model->ClaimRewards(none)) << "a claim on its way refuses another";
    EXPECT_EQ(HeldCalls::Names(), "claim;");
    // Read before the answer, since the single update checked below happens while the answer is
    // being handled.
    const int updatesBefore = tournamentUpdates;
    HeldCalls::Answer(R"({"transaction": {"reward": [{"amount": 20, "item_type": "hard_currency"}], "consumed": []},
                          "tournament": {"tournament_points": 180, "tier": 1, "win_lose_streak": -3}})");
    ASSERT_TRUE(result.has_value());
    // The rank counts from zero, so 40 points behind the rival's 90 are rank 1. The previous
    // values are those the model held before the reply: 120 points, streak -2 and tier 0. The new
    // streak of -3 sets the multiplier to 3, and the base points are (180 - 120) / 3 = 20.
    EXPECT_EQ(result->rank, 1);
    EXPECT_EQ(result->prevPoints, 120);
    EXPECT_EQ(result->points, 180);
    EXPECT_EQ(result->prevStreak, -2);
    EXPECT_EQ(result->streak, -3);
    EXPECT_EQ(result->multiplier, 3);
    EXPECT_EQ(result->basePoints, 20);
    EXPECT_EQ(result->prevTier, 0);
    EXPECT_EQ(result->tier, 1);
    // The banner comes from the stage just finished, although the reply has already removed that
    // tournament.
    EXPECT_EQ(result->bannerIconName, "enemyIconSkeleton");
    ASSERT_EQ(result->rewards.size(), 1u);
    EXPECT_EQ(result->rewards[0].amount, 20);
    EXPECT_EQ(PlayerModel::instance()->Diamond(), diamonds + 20);
    EXPECT_EQ(model->CurrentTournamentData(), nullptr) << "the reply carries no next tournament";
    EXPECT_EQ(tournamentUpdates, updatesBefore + 1) << "the claim's reply tells of it once";
    EXPECT_FALSE(model->ClaimRewards(none)) << "claimed once";
}

TEST(TournamentSchedule, TheNextTournamentIsTheFirstResetOnATournamentDay) {
    // There is no fixture here, so the test keeps its own engine alive for the time functions and
    // sets the server offset to zero.
    engine::Engine engine;
    ZVTime::SetServerOffset({}, {}, {});
    // Sunday the 15th of March 2026: the reset on Monday is no tournament day; Tuesday's is.
    const DateTimeOffset sunday(sys_days(year(2026) / 3 / 15) + hours(12));
    // Days count from Monday as 0 to Sunday as 6.
    EXPECT_EQ(TournamentModel::DayOfWeek(sunday), 6);
    EXPECT_EQ(TournamentModel::DayOfWeek(DateTimeOffset(sys_days(year(2026) / 3 / 16))), 0);
    // The listed days are Tuesday, Thursday, Saturday and Sunday. Sunday itself is listed, but the
    // search looks only at resets still to come: the first falls on Monday and is passed over, the
    // second on Tuesday and is taken.
    const DateTimeOffset next = TournamentModel::NextTournamentTime(sunday, {1, 3, 5, 6});
    EXPECT_EQ(TournamentModel::DayOfWeek(next), 1);
    EXPECT_EQ(next, ZVTime::GetNextDayReset(ZVTime::GetNextDayReset(sunday)));
    LogCapture log;
    // 7 and -1 match no weekday, so a search without a limit would not end. It gives up, logs the
    // mistake and falls back to the very next reset.
    EXPECT_EQ(TournamentModel::NextTournamentTime(sunday, {7, -1}), ZVTime::GetNextDayReset(sunday))
        << "no day of the week listed: the search ends after a week";
    EXPECT_TRUE(log.Contains("TournamentWeekDays names no day from 0 to 6"));
}

// These words are what the purchase call sends to the server, so renaming an enum value must not
// change them.
TEST(TournamentPurchaseWords, EachWayOfPayingHasItsServerWord) {
    EXPECT_EQ(GetServerStringFromPurchaseType(TournamentAttemptPurchaseType::Ad), "ad");
    EXPECT_EQ(GetServerStringFromPurchaseType(TournamentAttemptPurchaseType::TournamentAttemptTokens),
              "tournament_attempt_tokens");
    EXPECT_EQ(GetServerStringFromPurchaseType(TournamentAttemptPurchaseType::HardCurrency), "hard_currency");
    LogCapture log;
    // A value outside the enum is logged and treated as hard currency, so the server still
    // receives a word it knows.
    EXPECT_EQ(GetServerStringFromPurchaseType(TournamentAttemptPurchaseType(7)), "hard_currency");
    EXPECT_TRUE(log.Contains("Can't determine the attempt purchase type for 7"));
}

// Checks the documents that ship with the game and not a sample, so a design change that leaves a
// gap between bands or a tier without settings fails here.
TEST(TournamentDocuments, TheGamesDocumentsHoldATournamentOfEachTypeWithTiersAndBands) {
    TournamentDesign design;
    design.LoadBuiltIn();
    ASSERT_GE(design.Stages().size(), 3u);
    // Indexed by the type's numeric value, which must therefore lie from 0 to 2. The flags are
    // looked at after the loops, since a type may appear under any index.
    bool seen[3] = {};
    for (const auto& tiers : design.Stages()) {
        ASSERT_GE(tiers.size(), 2u);
        for (const TournamentStageInfo& stage : tiers) {
            seen[int(stage.Type)] = true;
            EXPECT_EQ(stage.StageId, "Tournament00");
            EXPECT_FALSE(stage.RewardInfoList.empty());
            // Only this type names an enemy, so an empty EnemyId is accepted for the others.
            if (stage.Type == TournamentType::KillEnemy) {
                EXPECT_FALSE(stage.EnemyId.empty());
            }
            const TournamentTierSettingsInfo* settings = design.GetTournamentTierSettingsInfo(stage.TournamentTier);
            // An assertion and not an expectation, because the bucket size is read through this
            // pointer below.
            ASSERT_NE(settings, nullptr);
            // The bands cover the bucket's ranks once each, from the top.
            int next = 0;
            // `next` is the rank the following band must start with. For bands 0 to 2 and 3 to 9
            // it goes from 0 to 3 to 10, so a gap or an overlap fails at the band where it occurs,
            // and the final value has to equal the bucket size.
            for (const TournamentRewardInfo& band : stage.RewardInfoList) {
                EXPECT_EQ(band.MinRank, next);
                next = band.MaxRank + 1;
            }
            EXPECT_EQ(next, settings->BucketSize);
            EXPECT_NE(design.GetTournamentTierPointsInfo(stage.TournamentTier), nullptr);
        }
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

}  // namespace
