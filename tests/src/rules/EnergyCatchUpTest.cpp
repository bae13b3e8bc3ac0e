// The energy pools' refill on a host that keeps the state: whole intervals since the recharge
// start, never past the maximum, a full pool's start at now, a level's larger pool; and the
// pools' design read from the documents as the game's player model holds it.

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

}  // namespace
