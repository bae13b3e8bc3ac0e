/*
 * Drives an Input by hand, frame by frame, and checks what a game would read from it. Events enter
 * in two ways: the Inject calls queue them until the next BeginFrame, while the Feed calls change
 * the current frame at once. BeginFrame also ends whatever lasts a single frame, such as a key
 * press, entered text or a change of focus. The order of Inject, Feed and BeginFrame calls is
 * therefore the substance of each test.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {

// What a finger should show in one frame; delta is the way covered since the frame before.
struct Expected {
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
};

void ExpectOneTouch(const Input& input, int finger, const Expected& e, int frame) {
    // Stops this helper before it reads a touch that is not there. It does not stop the calling
    // test, which goes on to its next step.
    ASSERT_EQ(input.GetTouchCount(), 1) << "frame " << frame;
    const Touch& t = input.GetTouch(0);
    EXPECT_EQ(t.fingerId, finger) << "frame " << frame;
    EXPECT_EQ(t.phase, e.phase) << "frame " << frame;
    EXPECT_EQ(t.position, e.position) << "frame " << frame;
    EXPECT_EQ(t.deltaPosition, e.delta) << "frame " << frame;
}

TEST(InputTouches, InjectedOneAFrameGiveThePhasesPositionsAndDeltas) {
    Input input;
    input.InjectTouch(0, TouchPhase::Began, {100, 200});
    input.BeginFrame();
    ExpectOneTouch(input, 0, {TouchPhase::Began, {100, 200}, {0, 0}}, 1);

    // Expected delta: 130 - 100 = 30 across and 160 - 200 = -40 down the other axis.
    input.InjectTouch(0, TouchPhase::Moved, {130, 160});
    input.BeginFrame();
    ExpectOneTouch(input, 0, {TouchPhase::Moved, {130, 160}, {30, -40}}, 2);

    input.BeginFrame();  // the finger rests
    ExpectOneTouch(input, 0, {TouchPhase::Stationary, {130, 160}, {0, 0}}, 3);

    // A release can carry movement of its own: from 130 to 135 gives a delta of 5 in the frame
    // that ends the touch.
    input.InjectTouch(0, TouchPhase::Ended, {135, 160});
    input.BeginFrame();
    ExpectOneTouch(input, 0, {TouchPhase::Ended, {135, 160}, {5, 0}}, 4);

    input.BeginFrame();
    EXPECT_EQ(input.GetTouchCount(), 0) << "an ended touch is gone the frame after";
}

TEST(InputTouches, AScriptQueuedAtOncePlaysOneStepPerFingerPerFrame) {
    Input input;
    const Expected swipe[] = {
        {TouchPhase::Began, {10, 10}, {0, 0}},
        {TouchPhase::Moved, {20, 10}, {10, 0}},
        {TouchPhase::Moved, {40, 10}, {20, 0}},
        {TouchPhase::Ended, {40, 10}, {0, 0}},
    };
    // All four steps of finger 3 are queued before the first frame. Each BeginFrame takes one step
    // per finger, so they spread over four frames instead of collapsing into one.
    for (const Expected& step : swipe) input.InjectTouch(3, step.phase, step.position);
    input.InjectTouch(7, TouchPhase::Began, {500, 900});  // a second finger, same frame as the first

    input.BeginFrame();
    ASSERT_EQ(input.GetTouchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 7);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    // Frame 0 was begun above. The count stays at 2 to the end, because finger 3 is still listed
    // in the frame in which it ends and finger 7 is never lifted.
    for (int frame = 1; frame < 4; ++frame) {
        input.BeginFrame();
        ASSERT_EQ(input.GetTouchCount(), 2) << "frame " << frame;
        const Touch& t = input.GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, swipe[frame].phase) << "frame " << frame;
        EXPECT_EQ(t.position, swipe[frame].position) << "frame " << frame;
        EXPECT_EQ(t.deltaPosition, swipe[frame].delta) << "frame " << frame;
        EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    }
}

TEST(InputTouches, PlatformEventsMergeMovesAndKeepAQuickTapVisible) {
    Input input;
    input.BeginFrame();
    // Press, drag and release all between two frames, as a fast click does.
    input.FeedTouch(0, TouchPhase::Began, {50, 50});
    input.FeedTouch(0, TouchPhase::Moved, {52, 50});
    input.FeedTouch(0, TouchPhase::Ended, {52, 50});
    // The press wins the frame: the phase stays Began and the delta zero, though the position is
    // already the newest. The release is held back until the next BeginFrame, so a game that looks
    // once per frame sees both.
    ExpectOneTouch(input, 0, {TouchPhase::Began, {52, 50}, {0, 0}}, 1);
    input.BeginFrame();
    ExpectOneTouch(input, 0, {TouchPhase::Ended, {52, 50}, {0, 0}}, 2);

    // Drops the ended touch, so that finger 0 can start a new one.
    input.BeginFrame();
    input.FeedTouch(0, TouchPhase::Began, {0, 0});
    input.BeginFrame();
    // Three moves in one frame become one. The position is the last of them, and the delta counts
    // from where the frame began: (10, 5) - (0, 0), not the last hop of (3, 3).
    for (Vec2 p : {Vec2{3, 1}, Vec2{7, 2}, Vec2{10, 5}}) input.FeedTouch(0, TouchPhase::Moved, p);
    ExpectOneTouch(input, 0, {TouchPhase::Moved, {10, 5}, {10, 5}}, 4);

    // Moves and releases of a finger that never went down (a press outside the window).
    input.FeedTouch(4, TouchPhase::Moved, {1, 1});
    input.FeedTouch(5, TouchPhase::Ended, {1, 1});
    // Finger 0 is the only touch; the events of fingers 4 and 5 started none.
    EXPECT_EQ(input.GetTouchCount(), 1);
}

TEST(InputKeys, TheBackKeyLastsOneFrameAndHeldKeysStayHeld) {
    Input input;
    input.InjectKey(Key::Escape, true);
    input.InjectKey(Key::Left, true);
    input.BeginFrame();
    EXPECT_TRUE(input.BackPressed());
    // GetKeyDown tells of the press and lasts one frame; GetKey tells of the state and lasts until
    // the release.
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::Left));
    EXPECT_FALSE(input.GetKey(Key::Right));

    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed()) << "one frame only, though the key is still down";
    EXPECT_FALSE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::Left));

    input.FeedKey(Key::Escape, true);  // held: no second press without a release
    EXPECT_FALSE(input.BackPressed());
    EXPECT_FALSE(input.GetKeyUp(Key::Left));
    input.FeedKey(Key::Left, false);
    EXPECT_FALSE(input.GetKey(Key::Left));
    EXPECT_TRUE(input.GetKeyUp(Key::Left)) << "released in this frame";
    // Without this release the press below would count as the key still being held, and
    // BackPressed would stay false.
    input.FeedKey(Key::Escape, false);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(Key::Left)) << "a release lasts one frame";
    input.FeedKey(Key::Escape, true);
    EXPECT_TRUE(input.BackPressed());
}

TEST(InputText, ArrivesOnlyWhileTextInputIsActiveAndForOneFrame) {
    Input input;
    // Text that arrives before StartTextInput is dropped, not kept for later: the text read
    // further down does not contain it.
    input.InjectText("ignored");
    input.BeginFrame();
    EXPECT_EQ(input.TextEntered(), "");

    input.StartTextInput();
    input.InjectText("Hé");
    input.BeginFrame();
    // Fed text is added to what the queue delivered for this frame, so the two halves join into
    // one string.
    input.FeedText("llo 世界");
    EXPECT_EQ(input.TextEntered(), "Héllo 世界");
    input.BeginFrame();
    EXPECT_EQ(input.TextEntered(), "");
    input.StopTextInput();
    input.FeedText("x");
    EXPECT_EQ(input.TextEntered(), "");
}

TEST(InputWindow, FocusChangesForOneFrameAndQuitStays) {
    Input input;
    EXPECT_TRUE(input.HasFocus());
    input.FeedFocus(false);
    // Seen without a BeginFrame, as fed events act at once; the next BeginFrame clears the signal
    // but keeps the state.
    EXPECT_TRUE(input.FocusChanged());
    EXPECT_FALSE(input.HasFocus());
    input.BeginFrame();
    EXPECT_FALSE(input.FocusChanged());
    input.FeedFocus(false);
    EXPECT_FALSE(input.FocusChanged()) << "no change, no signal";

    EXPECT_FALSE(input.QuitRequested());
    input.FeedQuit();
    // Unlike the signals for one frame, the request to quit survives the start of a new frame.
    input.BeginFrame();
    EXPECT_TRUE(input.QuitRequested());
}

TEST(InputService, CurrentIsTheNewestLiveInput) {
    Input outer;
    {
        Input inner;
        EXPECT_EQ(&Input::Current(), &inner);
    }
    // The inner object was destroyed with its block, so the older one must be current again.
    EXPECT_EQ(&Input::Current(), &outer);
}

}  // namespace
