// The win-condition counters: which conditions get one and what it says, the wave bar beside
// them, the flights of counted kills, and the gauntlet's totem terror count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/battle/presentation/TargetEnemyKilledFX.h"
#include "src/battle/presentation/effects/TargetEnemyDeathBoltScript.h"
#include "tests/src/battle/presentation/counters/CounterFixture.h"

namespace countertest {
namespace {

// Starts battles on stages built from a JSON win condition and compares the counters, their texts
// and icons and the wave bar with what that condition should give. The kill tests then follow a
// counted kill from the condition's own count, through the flight and the bolt, to the count shown
// on the counter. Timings come from the constants of the effect classes, so the waits follow when
// those change. The flight time and the totem countdown are checked as plain static functions.
class WinConditionsTest : public CounterFixture {
protected:
    struct Listing {
        std::vector<std::string> counters;  // each counter's text and icon
        bool waveBar = false;
    };
    // Collects what the display shows at this moment. Without a display it returns an empty
    // listing, and the lookup has already recorded the failure.
    Listing Display() {
        Listing shown;
        WinConditionsDisplayScript* display = Counter<WinConditionsDisplayScript>();
        if (!display) return shown;
        // Text and icon are joined by a space, as in "0/3 enemyIconGrunt", so one comparison
        // covers both.
        for (WinConditionDisplayElementScript* element : display->Elements())
            shown.counters.push_back(element->counterText->text() + " " + element->enemyIcon->SpriteName());
        const engine::GameObject* bar = display->waveCounterBar.Get();
        // A missing bar counts as a hidden one.
        shown.waveBar = bar && bar->ActiveSelf();
        return shown;
    }
    // Returns null, with a failure recorded, unless there is exactly one counter. Callers assert
    // on the result before using it.
    WinConditionDisplayElementScript* OnlyCounter() {
        WinConditionsDisplayScript* display = Counter<WinConditionsDisplayScript>();
        const auto elements = display ? display->Elements() : std::vector<WinConditionDisplayElementScript*>{};
        if (elements.size() != 1) ADD_FAILURE() << elements.size() << " counters";
        return elements.size() == 1 ? elements.front() : nullptr;
    }
    void Kill(EnemyScript* enemy) { enemy->Kill(controller->GetCoreGameSource()); }
};

// A counter needs exactly one ID, given as a list or as a bare text; several IDs or tags alone
// give none. The bar shows for waves or for the Boss tag in the condition. Naming Brute by ID does
// not bring it, although that kind carries the tag; in the last case the waves do.
TEST_F(WinConditionsTest, OnlyKillsOfOneKindGetACounterAndWavesOrBossesKeepTheWaveBar) {
    struct Case {
        const char* name;
        const char* conditions;
        std::vector<std::string> counters;
        bool waveBar;
    };
    const Case cases[] = {
        {"kills of one kind", R"({"DefeatEnemies": {"Count": 3, "IDs": ["Grunt"]}})", {"0/3 enemyIconGrunt"}, false},
        {"one kind as a text", R"({"DefeatEnemies": {"Count": 1, "IDs": "Brute"}})", {"0/1 enemyIconBrute"}, false},
        {"several kinds", R"({"DefeatEnemies": {"Count": 2, "IDs": ["Grunt", "Brute"]}})", {}, false},
        {"tags only", R"({"DefeatEnemies": {"Count": 2, "Tags": ["Elite"]}})", {}, false},
        {"bosses by tag", R"({"DefeatEnemies": {"Count": 1, "Tags": ["Boss"]}})", {}, true},
        {"waves", R"({"DefeatWaves": {"Count": 2}})", {}, true},
        {"turns", R"({"TurnElapsed": {"Turns": 15}})", {}, false},
        {"waves and a boss kind", R"({"DefeatWaves": {"Count": 2}, "DefeatEnemies": {"Count": 1, "IDs": ["Brute"]}})",
         {"0/1 enemyIconBrute"}, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A battle after a battle, in the battle state all along: each start rebuilds the list.
        StartOn("Conditions" + std::to_string(index++), c.conditions);
        engine_.Step();  // the counters that do not show leave at the frame's end
        const Listing shown = Display();
        EXPECT_EQ(shown.counters, c.counters) << c.name;
        EXPECT_EQ(shown.waveBar, c.waveBar) << c.name;
    }
}

// Two numbers are followed here: the condition's count, which rises with the kill, and the
// displayed count, which rises when the flights land. The Brute is killed too, to show that it
// moves neither.
TEST_F(WinConditionsTest, EachKillFliesIntoTheCounterWhichCatchesUpWhenEveryFlightHasLanded) {
    StartOn("TwoGrunts", R"({"DefeatEnemies": {"Count": 3, "IDs": ["Grunt"]}})");
    WinConditionDisplayElementScript* counter = OnlyCounter();
    ASSERT_NE(counter, nullptr);
    EnemyScript* first = Spawn("Grunt");
    EnemyScript* second = Spawn("Grunt");
    EnemyScript* other = Spawn("Brute");
    ASSERT_TRUE(first && second && other);
    Kill(first);
    Kill(second);
    Kill(other);
    RunUntil([&] { return counter->CompleteAmount() == 2; }, 3);
    // Checked again after the wait, because the wait also ends at its time limit.
    EXPECT_EQ(counter->CompleteAmount(), 2) << "the condition counted both, not the other kind";
    EXPECT_EQ(counter->DisplayAmount(), 0);
    EXPECT_EQ(counter->counterText->text(), "0/3") << "the shown count waits for the flights";

    // Stops at nine tenths of the burst, before any icon can have reached the counter.
    RunSeconds(TargetEnemyKilledFX::ANIMATION_TIME * 0.9);
    EXPECT_EQ(counter->DisplayAmount(), 0) << "the icons are still bursting";
    RunUntil([&] { return counter->DisplayAmount() == 2; }, 3);
    EXPECT_EQ(counter->DisplayAmount(), 2);
    EXPECT_EQ(counter->counterText->text(), "2/3");
    EXPECT_EQ(Shown(displaytest::TextType::Generic), (std::vector<std::string>{"+1", "+1"})) << "each landing says so";
    // Runs on for the whole auto-destroy time, so a flight that landed a second time would push
    // the count past 2.
    RunSeconds(WinConditionDisplayElementScript::AUTO_DESTROY_TIME);
    EXPECT_EQ(counter->DisplayAmount(), 2) << "no flight lands twice";
}

TEST_F(WinConditionsTest, ACountedKillDrawsAFadingBoltFromTheEnemyToItsCounter) {
    StartOn("BoltGrunt", R"({"DefeatEnemies": {"Count": 2, "IDs": ["Grunt"]}})");
    WinConditionDisplayElementScript* counter = OnlyCounter();
    ASSERT_NE(counter, nullptr);
    EnemyScript* counted = Spawn("Grunt");
    EnemyScript* other = Spawn("Brute");
    ASSERT_TRUE(counted && other);
    // Searches again on each call, because bolts appear and vanish during the test.
    auto bolts = [&] { return controller->State().CoreGameGO->GetComponentsInChildren<TargetEnemyDeathBoltScript>(true); };
    Kill(other);
    engine_.Step();
    EXPECT_TRUE(bolts().empty()) << "a kill the counter does not count draws none";
    Kill(counted);
    RunUntil([&] { return !bolts().empty(); }, 1);
    ASSERT_EQ(bolts().size(), 1u);
    const TargetEnemyDeathBoltScript& bolt = *bolts().front();
    // With fewer than two points, the first and last would be the same and the direction check
    // below would mean nothing.
    ASSERT_GE(bolt.bolt->points.size(), 2u);
    // Only x and y are compared; depth plays no part in where the bolt points.
    const engine::Vec2 to = counter->transform().Position().xy();
    EXPECT_LT(engine::Vec2::Distance(bolt.targetGlow->transform().Position().xy(), to), 1e-4f)
        << "the glow sits on the counter";
    // Asks only that the bolt's end is nearer to the counter than its start, not that it touches
    // it.
    EXPECT_LT(engine::Vec2::Distance(bolt.bolt->points.back(), to), engine::Vec2::Distance(bolt.bolt->points.front(), to))
        << "the bolt runs toward the counter";
    EXPECT_EQ(bolt.gameObject().Layer(), counter->gameObject().Layer()) << "drawn with the counter";
    RunSeconds(WinConditionDisplayElementScript::DEATH_BOLT_TIME + 0.1);
    EXPECT_TRUE(bolts().empty()) << "the bolt goes once it has faded";
}

TEST(TargetEnemyKilledFlight, TravelsAtTwentyUnitsASecondOverTheScreen) {
    // The distance over x and y is the root of 36 + 64, so 10 units, and 10 / 20 = 0.5 s. With the
    // depth of 15 it would be about 0.9 s.
    EXPECT_FLOAT_EQ(TargetEnemyKilledFX::TravelTime({0, 0, 0}, {6, 8, -15}), 0.5f) << "depth does not count";
    EXPECT_FLOAT_EQ(TargetEnemyKilledFX::TravelTime({1, 1, 0}, {1, 1, 0}), 0);
}

TEST(TotemTerrorCount, CountsDownToEachStrikeAndStartsAgain) {
    // With three totems per strike: 3 before any, 2 and 1 after the first two, 3 after the strike.
    const int shown[] = {3, 2, 1, 3, 2, 1, 3};
    // The expected values follow 3 - killed % 3: two kills leave 1, and the third starts again at
    // 3.
    for (int killed = 0; killed < 7; ++killed)
        EXPECT_EQ(GauntletTotemTerrorKillCountScript::TotemsLeft(3, killed), shown[killed]) << killed;
    EXPECT_EQ(GauntletTotemTerrorKillCountScript::TotemsLeft(0, 4), 1) << "a count below 1 strikes at every totem";
}

TEST_F(WinConditionsTest, TheTotemTerrorCounterHidesOutsideAGauntletWithThatEffect) {
    StartOn("Test_Stage");
    // The counter is part of the HUD even when it is hidden, so the lookup has to find inactive
    // objects as well.
    GauntletTotemTerrorKillCountScript* totems = Counter<GauntletTotemTerrorKillCountScript>();
    ASSERT_NE(totems, nullptr);
    EXPECT_FALSE(totems->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace countertest
