/*
 * Exercises the screen blocker: claims are added under ids, each holds a clear or a dim layer, and
 * a layer shows while at least one claim holds it. The fixture counts the added and removed events
 * and reads the three layer objects directly. The tests cover shared layers, ids, timed claims,
 * reset, the state before loading, and the effect on touches and taps.
 */
#include <vector>

#include "engine/ui/Clickable.h"
#include "src/foundation/InputBlocker.h"
#include "tests/src/foundation/input/InputFixture.h"

namespace inputtest {
namespace {

/// Counts the blocker's added and removed events, and reads which layers show.
class BlockerTest : public InputTest {
public:
    // Public because the constant kNone, outside the class, names this type.
    struct Layers {
        bool clear, dim, spinner;
        bool operator==(const Layers&) const = default;
    };

protected:
    BlockerTest() {
        blocker = ScreenBlocker::instance();
        addedSub = ScreenBlocker::instance()->ScreenBlockerAddedDelegate.Subscribe([this] { ++added; });
        removedSub = ScreenBlocker::instance()->ScreenBlockerRemovedDelegate.Subscribe([this] { ++removed; });
    }
    Layers Shown() const {
        return {blocker->clearBlocker->ActiveSelf(), blocker->dimBlocker->ActiveSelf(), blocker->spinner->ActiveSelf()};
    }

    ScreenBlocker* blocker = nullptr;
    int added = 0, removed = 0;
    engine::Subscription addedSub, removedSub;
};

constexpr BlockerTest::Layers kNone{false, false, false};

TEST_F(BlockerTest, ClearAndDimClaimsEachHoldTheirOwnLayer) {
    // A duration of 0 makes a claim that stays until it is removed.
    int clear = ScreenBlocker::Add(0, false);
    EXPECT_EQ(Shown(), (Layers{true, false, false}));
    int dim = ScreenBlocker::Add(0, true);
    int secondDim = ScreenBlocker::Add(0, true);
    // A dim claim shows the spinner along with the dim layer, and the clear claim keeps its own
    // layer throughout.
    EXPECT_EQ(Shown(), (Layers{true, true, true}));
    EXPECT_EQ(added, 3);

    ScreenBlocker::Remove(dim);
    EXPECT_EQ(Shown(), (Layers{true, true, true}));  // the other dim claim still holds it
    ScreenBlocker::Remove(secondDim);
    EXPECT_EQ(Shown(), (Layers{true, false, false}));
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive());
    ScreenBlocker::Remove(clear);
    EXPECT_EQ(Shown(), kNone);
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
}

TEST_F(BlockerTest, RemovingAnIdTwiceRaisesOneEvent) {
    int id = ScreenBlocker::Add(0, true);
    ScreenBlocker::Remove(id);
    ScreenBlocker::Remove(id);
    ScreenBlocker::Remove(id + 1);  // never handed out
    EXPECT_EQ(removed, 1);
}

TEST_F(BlockerTest, IdsWrapFromTheLastOneToZero) {
    blocker->counter = 2147483645;
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(ScreenBlocker::Add(0, false));
    // The highest id handed out is 2147483646, one below the largest int. The next claim gets 0
    // instead of overflowing.
    EXPECT_EQ(ids, (std::vector<int>{2147483646, 0, 1, 2}));
    ScreenBlocker::Remove(0);  // id 0 is a claim like any other once handed out
    EXPECT_EQ(blocker->clearBlockers, (std::set<int>{1, 2, 2147483646}));
}

TEST_F(BlockerTest, ATimedClaimEndsByItselfOnGameTime) {
    int timed = ScreenBlocker::Add(0.5f, true);
    int removedByHand = ScreenBlocker::Add(0.25f, false);
    ScreenBlocker::Remove(removedByHand);
    EXPECT_EQ(removed, 1);

    engine.time().SetTimeScale(0.5f);  // 0.5 s of game time takes a second
    // At 60 frames a second and half speed, 45 frames are 0.375 s of game time: past the 0.25 s
    // claim, short of the 0.5 s one. The 20 frames after them bring it to about 0.54 s.
    Step(45);
    EXPECT_TRUE(blocker->dimBlockers.contains(timed));
    EXPECT_EQ(removed, 1);  // the hand-removed claim's timer ended silently
    Step(20);
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    EXPECT_EQ(Shown(), kNone);
    EXPECT_EQ(removed, 2);
}

TEST_F(BlockerTest, ResetReleasesEveryClaimWithOneEvent) {
    ScreenBlocker::Reset();
    EXPECT_EQ(removed, 0);  // nothing was held
    ScreenBlocker::Add(0, false);
    ScreenBlocker::Add(0, true);
    ScreenBlocker::Reset();
    // Two claims on different layers were released, yet the event is raised once for the whole
    // reset.
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(Shown(), kNone);
}

TEST_F(BlockerTest, BeforeTheGameHasLoadedNothingIsClaimedOrReleased) {
    // Taken while the game still counts as loaded, so that there is a real claim for the refused
    // Remove to leave in place.
    int held = ScreenBlocker::Add(0, false);
    GameController::isGameLoaded() = false;

    // A refused claim returns 0, which is also a valid id after the counter wraps, so the return
    // value alone does not tell the two apart.
    EXPECT_EQ(ScreenBlocker::Add(0, true), 0);
    EXPECT_EQ(ScreenBlocker::Add(1, false), 0);
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    ScreenBlocker::Remove(held);
    EXPECT_EQ(Shown(), (Layers{true, false, false}));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removed, 0);

    ScreenBlocker::Reset();  // the one operation that works before loading
    EXPECT_EQ(Shown(), kNone);
    EXPECT_EQ(removed, 1);
}

TEST_F(BlockerTest, AHeldLayerSwallowsTouchesAndTaps) {
    // Creates the touch routing before the first tap; without it the button would receive nothing
    // even when unblocked.
    Routing();
    Recorder* button = TouchableBox("Button", {0, 0, -30});
    int clicks = 0;
    auto clicked = button->gameObject().AddComponent<engine::Clickable>()->onClick.Subscribe([&] { ++clicks; });
    auto tap = [&] {
        Touch(0, engine::TouchPhase::Began, {0, 0});
        Touch(0, engine::TouchPhase::Ended, {0, 0});
        // The two phases of one finger arrive in successive frames, so a tap needs two steps.
        Step(2);
    };
    for (bool dim : {false, true}) {
        SCOPED_TRACE(dim ? "dim" : "clear");
        int id = ScreenBlocker::Add(0, dim);
        tap();
        EXPECT_TRUE(button->received.empty());
        EXPECT_EQ(clicks, 0);
        ScreenBlocker::Remove(id);
    }
    // The same tap with no claim held must get through, which shows that the silence above came
    // from the blocker and not from the setup.
    tap();
    EXPECT_EQ(button->received.size(), 2u);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace inputtest
