// The autoplay's stall watch: turns in a row without HP dealt or taken, reset by any damage
// and by a new battle; and the game time a battle has run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "src/devtools/AutoplayStallWatch.h"

namespace {

struct Frame {
    int turn;
    // Running totals as they stand at this frame, not the damage of the frame itself.
    double dealt, taken;
};

struct StallCase {
    const char* name;
    std::vector<Frame> frames;
    bool stalled;  ///< after the last frame
    // Turns passed since the last change of a total, so the turn of the change itself counts as 0.
    int quietTurns;
};

/// `turns` turns from `first` on, one frame each, with the totals standing.
std::vector<Frame> Quiet(int first, int turns, double dealt, double taken) {
    std::vector<Frame> frames;
    // The first turn only sets the starting point: Quiet(0, 40, 10, 5) gives turns 0 to 39, which
    // is 39 quiet turns, and one more turn reaches the limit of 40.
    for (int turn = first; turn < first + turns; ++turn) frames.push_back({turn, dealt, taken});
    return frames;
}

// Takes head by value, so the appended frames go into a copy that is then returned.
std::vector<Frame> Then(std::vector<Frame> head, const std::vector<Frame>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(AutoplayStallWatch, CountsQuietTurnsAndStallsOnlyAtTheLimit) {
    // In the late damage rows the total changes at turn 39 and the frames run on to turn 77, so 77
    // - 39 = 38 remain. The skipping row goes from turn 3 to 50 and counts 47 from only two
    // frames.
    const std::vector<StallCase> cases = {
        {"one turn short of the limit", Quiet(0, 40, 10, 5), false, 39},
        {"the limit reached", Quiet(0, 41, 10, 5), true, 40},
        {"many frames in one turn count once", Then(Quiet(0, 1, 0, 0), std::vector<Frame>(500, {0, 0, 0})), false, 0},
        {"damage dealt late resets the count", Then(Quiet(0, 39, 10, 5), Quiet(39, 39, 11, 5)), false, 38},
        {"damage taken late resets the count", Then(Quiet(0, 39, 10, 5), Quiet(39, 39, 10, 6)), false, 38},
        {"a turn that skips ahead counts its turns", {{3, 1, 1}, {50, 1, 1}}, true, 47},
        {"a new battle (a lower turn) starts afresh", Then(Quiet(0, 39, 10, 5), Quiet(0, 39, 0, 0)), false, 38},
        {"a quiet stretch after damage stalls", Then(Quiet(0, 5, 0, 0), Quiet(5, 41, 3, 0)), true, 40},
    };
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoplayStallWatch watch;
        bool stalled = false;
        // Each answer overwrites the one before, so only the state after the last frame is judged.
        for (const Frame& f : c.frames) stalled = watch.Observe(f.turn, f.dealt, f.taken);
        EXPECT_EQ(stalled, c.stalled);
        EXPECT_EQ(watch.QuietTurns(), c.quietTurns);
    }
}

TEST(AutoplayStallWatch, ABattleOverrunsOnlyAfterItsOwnTimeFromWhenItWasFirstSeen) {
    constexpr double kLimit = AutoplayStallWatch::kMaxBattleSeconds;
    struct Seen {
        uint64_t battle;
        double now;
    };
    struct OverrunCase {
        const char* name;
        std::vector<Seen> seen;
        bool overran;  ///< after the last
    };
    // Reaching the limit exactly already overruns. In the fourth row battle 2 is first seen at
    // kLimit - 1 and has run 2 seconds at the end, although battle 1 was seen at 0.
    const std::vector<OverrunCase> cases = {
        {"just short of the limit", {{1, 100}, {1, 100 + kLimit - 0.01}}, false},
        {"the limit reached", {{1, 100}, {1, 100 + kLimit}}, true},
        {"the clock starts when the battle is first seen, not at 0", {{1, kLimit}, {1, kLimit + 1}}, false},
        {"a new battle starts its own clock", {{1, 0}, {2, kLimit - 1}, {2, kLimit + 1}}, false},
        {"a new battle overruns in its turn", {{1, 0}, {2, 10}, {2, 10 + kLimit}}, true},
    };
    for (const OverrunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh watch for each case, as the battle ids repeat between rows and a kept start time
        // would carry over.
        AutoplayStallWatch watch;
        bool overran = false;
        for (const Seen& s : c.seen) overran = watch.Overran(s.battle, s.now);
        EXPECT_EQ(overran, c.overran);
    }
}

}  // namespace
