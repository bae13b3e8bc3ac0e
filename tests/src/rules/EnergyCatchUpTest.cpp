// The energy pools' refill on a host that keeps the state: whole intervals since the recharge
// start, never past the maximum, a full pool's start at now, a level's larger pool; and the
// pools' design read from the documents as the game's player model holds it; and the recharge
// start a spend of energy names.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/net/ModelRules.h"
#include "src/rules/EnergyCatchUp.h"
#include "src/rules/Rulebook.h"
#include "tests/src/rules/RulebookCases.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/DocumentDesignFixture.h"

namespace {

DateTimeOffset At(std::string_view text) {
    const std::optional<DateTimeOffset> at = DateTimeText::Parse(text);
    EXPECT_TRUE(at) << text;
    return at.value_or(DateTimeOffset{});
}

std::string Json(const std::optional<RuleDesign::EnergyPoolDesign>& pool) {
    if (!pool) return "none";
    return engine::ToJson(engine::Value(engine::Dictionary{{"max", pool->maximum}, {"minutes", pool->intervalMinutes}}));
}

/// The game's models and the documents' design on one clock the test sets.
class EnergyOnTheDocuments : public ::testing::Test {
protected:
    EnergyOnTheDocuments() { run_.Engine().time().SetUtcSource([this] { return now_.utc; }); }

    testsupport::TempFolder folder_;
    nettest::NetRun run_{folder_};
    DateTimeOffset now_ = At("2027-01-12T12:00:00Z");
    const ModelRules modelRules_;
    const RuleDesign& models_ = modelRules_;
    const DocumentDesign documents_ = rulecases::BuiltInDesign([this] { return now_; });
};

using DocumentDesignEnergy = EnergyOnTheDocuments;
using EnergyCatchUpOnTheDocuments = EnergyOnTheDocuments;

TEST_F(DocumentDesignEnergy, ReadsEachPoolAsThePlayerModelHoldsIt) {
    for (std::string_view type : {"energy", "legendary_hero_event_energy", "holiday_event_energy", "soft_currency", ""})
        for (int level : {-1, 0, 1, 2, 3, 10, 39, 40, 41, 99}) {
            EXPECT_EQ(Json(documents_.EnergyPoolOf(type, level)), Json(models_.EnergyPoolOf(type, level)))
                << type << " at " << level;
        }
    ASSERT_TRUE(documents_.EnergyPoolOf("energy", 1));
    EXPECT_GT(documents_.EnergyPoolOf("energy", 1)->intervalMinutes, 0) << "the normal pool refills";
    EXPECT_EQ(documents_.Starting().energy, models_.Starting().energy);
}

// Each row: one pool of a player at `level`, its count and start, and the count and start the
// catch-up leaves at 12:00 (an absent start text: none written).
TEST_F(EnergyCatchUpOnTheDocuments, CatchesEachPoolUpByWholeIntervals) {
    constexpr std::string_view kNormal = "energy", kLegendary = "legendary_hero_event_energy";
    const struct {
        const char* name;
        std::string_view pool;
        int level;
        int count;
        const char* start;  ///< null: the state holds none
        int afterCount;
        const char* afterStart;  ///< null: the state still holds none
    } cases[] = {
        // The normal pool: 30 at levels 1 and 2, 32 at level 3, one unit per 3 minutes.
        {"below max, one interval", kNormal, 1, 10, "2027-01-12T11:56:30Z", 11, "2027-01-12T11:59:30Z"},
        {"below max, several intervals", kNormal, 1, 10, "2027-01-12T11:29:00Z", 20, "2027-01-12T11:59:00Z"},
        {"below max, less than an interval", kNormal, 1, 10, "2027-01-12T11:58:00Z", 10, "2027-01-12T11:58:00Z"},
        {"past max: full, the start now", kNormal, 1, 25, "2027-01-12T11:00:00Z", 30, "2027-01-12T12:00:00Z"},
        {"full banks no time", kNormal, 1, 30, "2027-01-12T10:00:00Z", 30, "2027-01-12T12:00:00Z"},
        {"above max by a reward", kNormal, 1, 45, "2027-01-12T10:00:00Z", 45, "2027-01-12T12:00:00Z"},
        {"missing start starts now", kNormal, 1, 10, nullptr, 10, "2027-01-12T12:00:00Z"},
        {"a start ahead of the clock waits", kNormal, 1, 10, "2027-01-12T12:05:00Z", 10, "2027-01-12T12:05:00Z"},
        {"the level's larger pool refills", kNormal, 3, 30, "2027-01-12T11:56:00Z", 31, "2027-01-12T11:59:00Z"},
        {"a level the table lacks leaves it", kNormal, 99, 10, "2027-01-12T11:00:00Z", 10, "2027-01-12T11:00:00Z"},
        // The legendary-hero event's pool: 20, one unit per 30 minutes.
        {"an event pool's own interval", kLegendary, 1, 5, "2027-01-12T10:59:00Z", 7, "2027-01-12T11:59:00Z"},
        {"an event pool filled", kLegendary, 1, 19, "2027-01-12T10:00:00Z", 20, "2027-01-12T12:00:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string startKey = std::string(c.pool) + "_recharge_start_time";
        engine::Dictionary player{{"level", c.level}, {std::string(c.pool), c.count}};
        if (c.start) player.Set(startKey, DateTimeText::ServerString(At(c.start)));
        const PlayerState before(engine::Dictionary{{std::string(PlayerSyncTags::Player), player}});

        const PlayerState after = EnergyCatchUp::CaughtUp(before, documents_);
        const engine::Dictionary record = after.Section(PlayerSyncTags::Player);
        EXPECT_EQ(after.PlayerCount(c.pool), c.afterCount);
        const std::optional<DateTimeOffset> start =
            DateTimeText::Parse(ZVTool::GetValueOrEmpty<std::string>(startKey, record));
        ASSERT_EQ(start.has_value(), c.afterStart != nullptr);
        if (c.afterStart) {
            EXPECT_EQ(*start, At(c.afterStart));
        }
        EXPECT_EQ(after.PlayerLevel(), c.level) << "the rest of the record is kept";
    }
}

// A state without a "player" record has no pools to catch up; a caught-up state is its own
// catch-up at the same time.
TEST_F(EnergyCatchUpOnTheDocuments, LeavesAStateWithoutPoolsAndIsSettledOnceCaughtUp) {
    const PlayerState empty(engine::Dictionary{{"hero", engine::Dictionary{}}});
    EXPECT_EQ(EnergyCatchUp::CaughtUp(empty, documents_).SyncData(), empty.SyncData());
    const PlayerState player(engine::Dictionary{
        {std::string(PlayerSyncTags::Player),
         engine::Dictionary{{"level", 1},
                            {"energy", 3},
                            {"energy_recharge_start_time", DateTimeText::ServerString(At("2027-01-12T09:10:00Z"))}}}});
    const PlayerState once = EnergyCatchUp::CaughtUp(player, documents_);
    EXPECT_EQ(once.PlayerCount("energy"), 30);
    EXPECT_EQ(EnergyCatchUp::CaughtUp(once, documents_).SyncData(), once.SyncData());
}

/// The case of the table named `name`; null for none.
const rulecases::Case* CaseNamed(std::string_view name) {
    for (const rulecases::Case& c : rulecases::Cases())
        if (std::string_view(c.name) == name) return &c;
    return nullptr;
}

// A server's answer to a spend of energy, on the pools caught up at 12:00 from a start at 11:50:
// a spend from a full pool starts its recharge now, and the spent item names that start, which
// the state keeps (the client's pool takes its schedule from the item); a spend from a pool
// below its maximum leaves the schedule and names none. Each row is a case of the table, its
// pool set to `count` (level 1's normal pool holds 30, the trials' pool 20).
TEST_F(EnergyCatchUpOnTheDocuments, ASpendFromAFullPoolNamesTheRechargeStartTheStateKeeps) {
    constexpr std::string_view kNormal = "energy", kLegendary = "legendary_hero_event_energy";
    const struct {
        const char* caseName;
        std::string_view pool;
        int count;
        bool startsNow;
    } rows[] = {
        {"a campaign battle's start charges the stage's energy", kNormal, 30, true},
        {"a campaign battle's start charges the stage's energy", kNormal, 31, true},
        {"a campaign battle's start charges the stage's energy", kNormal, 10, false},
        {"a campaign auto-battle farms a mastered stage for its energy and a time stone a battle, levelling up",
         kNormal, 30, true},
        {"an event start takes the stage's energy, which its report then owes no more", kLegendary, 20, true},
        {"an event start takes the stage's energy, which its report then owes no more", kLegendary, 12, false},
        {"an event auto-battle pays energy and time stones and gives the limited reward up to its maximum", kLegendary,
         20, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.caseName) + ", " + std::to_string(row.count));
        const rulecases::Case* found = CaseNamed(row.caseName);
        ASSERT_NE(found, nullptr);
        const std::string startKey = std::string(row.pool) + "_recharge_start_time";
        engine::Dictionary state = rulecases::Parsed(found->state);
        engine::Dictionary& player = state.Find(PlayerSyncTags::Player)->AsDictionary();
        player.Set(row.pool, row.count);
        player.Set(startKey, DateTimeText::ServerString(At("2027-01-12T11:50:00Z")));
        const PlayerState caughtUp = EnergyCatchUp::CaughtUp(PlayerState(state), documents_);
        const std::string startBefore = ZVTool::GetValueOrEmpty<std::string>(startKey, caughtUp.Section("player"));
        const engine::Dictionary body = rulecases::Parsed(found->body);

        const std::optional<RuleAnswer> answer =
            Rulebook::Answer(caughtUp, documents_, found->method, found->path, &body);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->reply.status, 200) << engine::ToJson(engine::Value(answer->reply.data));
        const engine::Dictionary* spent = nullptr;
        const auto transaction = ZVTool::GetValueOrEmpty<engine::Dictionary>("transaction", answer->reply.data);
        const auto consumed = ZVTool::GetValueOrEmpty<engine::List>("consumed", transaction);
        for (const engine::Value& item : consumed)
            if (ZVTool::GetValueOrEmpty<std::string>("item_type", item.TryGet<engine::Dictionary>()) == row.pool)
                spent = item.TryGet<engine::Dictionary>();
        ASSERT_NE(spent, nullptr) << engine::ToJson(engine::Value(consumed));
        const engine::Value* modelObject = spent->Find("model_object");
        const std::string named = modelObject && modelObject->IsDictionary()
                                      ? ZVTool::GetValueOrEmpty<std::string>(startKey, modelObject->AsDictionary())
                                      : std::string();
        const std::string kept = ZVTool::GetValueOrEmpty<std::string>(startKey, answer->state.Section("player"));
        if (row.startsNow) {
            EXPECT_EQ(named, documents_.Now());
            EXPECT_EQ(kept, named) << "the state keeps the start the reply names";
        } else {
            EXPECT_TRUE(!modelObject || modelObject->IsNull()) << engine::ToJson(*modelObject);
            EXPECT_EQ(kept, startBefore) << "the schedule runs on";
        }
    }
}

// A start refused for want of energy names the pool as the host counts it and its recharge
// start, which the client's energy check takes.
TEST_F(EnergyCatchUpOnTheDocuments, AStartShortOfEnergyNamesThePoolsRechargeStart) {
    const rulecases::Case* found = CaseNamed("a campaign battle's start short of energy");
    ASSERT_NE(found, nullptr);
    const PlayerState caughtUp = EnergyCatchUp::CaughtUp(PlayerState(rulecases::Parsed(found->state)), documents_);
    const engine::Dictionary body = rulecases::Parsed(found->body);
    const std::optional<RuleAnswer> answer = Rulebook::Answer(caughtUp, documents_, found->method, found->path, &body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->reply.status, 400);
    EXPECT_EQ(ZVTool::GetValueOrDefault<int>("energy", answer->reply.data, -1), caughtUp.PlayerCount("energy"));
    EXPECT_EQ(ZVTool::GetValueOrEmpty<std::string>("energy_recharge_start_time", answer->reply.data),
              documents_.Now());
}

}  // namespace
