// When tweens advance, end and stop: time scale, kills, destroyed targets, callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::Tint;

namespace {

// Adds nothing of its own: the separate class gives these tests their suite name. GoogleTest
// builds a fresh fixture for each test, so each starts with no tweens and with the object at the
// origin.
class TweenLifetime : public tweentest::TweenFixture {};

// Frame() hands the tweens both deltas, and SetIgnoreTimeScale makes `real` follow the unscaled
// one. Thirty frames making half a second means a sixtieth of a second per frame.
TEST_F(TweenLifetime, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes) {
    GameObject* real = GameObject::Create("Real");
    auto scaled = tweens.Move(object, {10, 0, 0}, 1.0f);
    tweens.Move(real, {10, 0, 0}, 1.0f).SetIgnoreTimeScale();
    engine.time().SetTimeScale(0);

    for (int i = 0; i < 30; ++i) Frame();  // half a second of real time
    EXPECT_EQ(object->transform().Position(), Vec3(0, 0, 0));
    EXPECT_NEAR(real->transform().Position().x, 5, 0.01f);

    // Sixty frames should be enough, but float steps can add up to slightly less than a second,
    // hence one frame more.
    for (int i = 0; i < 31; ++i) Frame();
    EXPECT_EQ(real->transform().Position(), Vec3(10, 0, 0));
    EXPECT_EQ(object->transform().Position(), Vec3(0, 0, 0));
    EXPECT_TRUE(tweens.IsPlaying(scaled));

    // The held tween made no progress, so it still needs its full second: 31 frames at double
    // speed give about 1.03 s.
    engine.time().SetTimeScale(2);
    for (int i = 0; i < 31; ++i) Frame();
    EXPECT_EQ(object->transform().Position(), Vec3(10, 0, 0));
}

// `complete` is passed on to KillTarget; the other members are what the object and the counter
// must show afterwards.
struct KillCase {
    bool complete;
    Vec3 expectedPosition;
    Vec3 expectedScale;
    int expectedCompletions;
};

// TweenFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class KillTargetTest : public tweentest::TweenFixture, public testing::WithParamInterface<KillCase> {};

TEST_P(KillTargetTest, StopsEveryTweenOfTheObjectAndOnlyThose) {
    GameObject* other = GameObject::Create("Other");
    int completions = 0, otherCompletions = 0;
    tweens.Move(object, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    tweens.Scale(object, {3, 3, 3}, 1.0f).OnComplete([&] { ++completions; });
    // The expected (10, 8, 0) depends on the order of completion: the first move has to jump to x
    // = 10 before this one reads its start and adds 8 to y. The other way round, the first move's
    // end would wipe out the 8.
    tweens.Move(object, {0, 8, 0}, 1.0f).SetDelay(5).SetRelative();  // not started yet
    auto survivor = tweens.Move(other, {4, 0, 0}, 1.0f).OnComplete([&] { ++otherCompletions; });

    // Half of each running tween: x is 5 of 10, and the scale is 2 on its way from 1 to 3.
    Advance(5);
    tweens.KillTarget(object, GetParam().complete);
    EXPECT_EQ(completions, GetParam().expectedCompletions);
    EXPECT_EQ(tweens.Count(), 1u);
    EXPECT_TRUE(tweens.IsPlaying(survivor));

    // Takes the clock to 6.5 s, past the delayed tween's 5 s wait and 1 s run, so a tween wrongly
    // left alive would show in the position.
    Advance(60);  // killed tweens write nothing more, and complete no second time
    EXPECT_EQ(object->transform().Position(), GetParam().expectedPosition);
    EXPECT_EQ(object->transform().LocalScale(), GetParam().expectedScale);
    EXPECT_EQ(completions, GetParam().expectedCompletions);
    EXPECT_EQ(other->transform().Position(), Vec3(4, 0, 0));
    EXPECT_EQ(otherCompletions, 1);
}

// Completing jumps to the ends, the delayed relative one included (its start is read then);
// without completion the object keeps its midway values.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutCompletion, KillTargetTest,
                         testing::Values(KillCase{true, {10, 8, 0}, {3, 3, 3}, 2},
                                         KillCase{false, {5, 0, 0}, {2, 2, 2}, 0}));

TEST_F(TweenLifetime, DestroyedTargetStopsItsTweensSilently) {
    // A plain pointer into the object's component, valid until the object is freed. ColorTo gets
    // `object` as its last argument, which ties the tween to it and lets it stop before the getter
    // or setter touches a dead component.
    auto* tint = object->AddComponent<Tint>();
    int starts = 0, updates = 0, completions = 0;
    tweens.Move(object, {10, 0, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    // The setter reaches into the object's component: it must never run once the object is gone.
    tweens.ColorTo([tint] { return tint->color; }, [tint](Color c) { tint->color = c; }, Color::Black(), 1.0f,
                   object)
        .OnComplete([&] { ++completions; });
    // Ten frames are about 0.17 s, so this tween is still waiting when the object goes. Its start
    // callback must not come later, not even through a completing kill.
    tweens.Scale(object, {2, 2, 2}, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    auto unbound = tweens.ValueTo(0, 1, 1.0f, [](float) {});

    for (int i = 0; i < 10; ++i) Frame();
    int updatesBefore = updates;
    Destroy(object);
    // Step() and not Frame(): the tweens get no update between the freeing and KillAll, which is
    // thus the first call to meet the dead target.
    engine.Step();  // frees the object at the frame's end
    ASSERT_EQ(World::Current().Find("Tweened"), nullptr);

    tweens.KillAll(true);  // completing asks nothing of a target that is gone
    EXPECT_EQ(tweens.Count(), 0u);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(tweens.Count(), 0u);
    EXPECT_FALSE(tweens.IsPlaying(unbound));  // an unbound tween is not tied to the object
}

TEST_F(TweenLifetime, TargetMarkedForDestructionStopsInTheSameFrame) {
    int updates = 0;
    tweens.Move(object, {10, 0, 0}, 1.0f).OnUpdate([&] { ++updates; });
    Advance(1);
    Destroy(object);  // still reachable until the frame ends, but already gone for its tweens
    // Advance() updates the tweens without an engine step, so the object is marked but not yet
    // freed here.
    Advance(1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenLifetime, ZeroDurationEndsOnTheNextUpdateWithStartThenComplete) {
    std::vector<std::string> log;
    auto handle = tweens.Move(object, {3, 4, 0}, 0)
                      .OnStart([&] { log.push_back("start"); })
                      .OnComplete([&] { log.push_back("complete"); });
    // Creating a tween writes nothing and calls nothing back, even at zero duration; both wait for
    // an update.
    EXPECT_TRUE(tweens.IsPlaying(handle));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(object->transform().Position(), Vec3(0, 0, 0));

    tweens.Update(0, 0);  // no time needs to pass
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(object->transform().Position(), Vec3(3, 4, 0));
    EXPECT_FALSE(tweens.IsPlaying(handle));

    // The handle outlives its tween. Neither the new callback nor the completing kill may have an
    // effect, so the log keeps its two entries.
    handle.SetEase(Ease::OutBack).OnComplete([&] { log.push_back("again"); });  // safe on an ended tween
    tweens.Kill(handle, true);
    Advance(3);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenLifetime, TweensMadeInCallbacksJoinAtTheNextUpdate) {
    std::vector<std::string> log;
    // The duration equals one step, so this tween ends in the first update, and its callback adds
    // a tween while the engine is still walking the others.
    tweens.ValueTo(0, 1, 0.1f, [](float) {}).OnComplete([&] {
        log.push_back("first done");
        tweens.MoveAxis(object, TweenAxis::X, 1, 0).OnStart([&] { log.push_back("second start"); });
    });
    tweens.ValueTo(0, 1, 1.0f, [](float) {});  // walked after the callback above has run

    Advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first done"}));
    // The long value tween and the new axis move, which has not started. Having no duration, the
    // move then starts and ends within the next update.
    EXPECT_EQ(tweens.Count(), 2u);
    EXPECT_EQ(object->transform().Position().x, 0);

    Advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first done", "second start"}));
    EXPECT_EQ(object->transform().Position().x, 1);
}

TEST_F(TweenLifetime, KillAllSparesTweensMadeByTheCompletionsItFires) {
    GameObject* second = GameObject::Create("Second");
    int completions = 0;
    for (GameObject* o : {object, second}) {
        // `o` is captured by copy because the callback runs after the loop variable is gone.
        tweens.Move(o, {1, 0, 0}, 1.0f).OnComplete([&, o] {
            ++completions;
            tweens.Move(o, {0, 0, 0}, 1.0f).OnComplete([&] { ++completions; });  // a return trip
        });
    }
    // Each outward move jumps to its end and its callback adds a return trip. If the kill took
    // those too, the count would be 4 at once and no tween would be left.
    tweens.KillAll(true);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(object->transform().Position(), Vec3(1, 0, 0));
    EXPECT_EQ(second->transform().Position(), Vec3(1, 0, 0));
    EXPECT_EQ(tweens.Count(), 2u);
    Advance(11);
    EXPECT_EQ(completions, 4);
    EXPECT_EQ(object->transform().Position(), Vec3(0, 0, 0));
}

TEST_F(TweenLifetime, KillFromItsOwnCallbackStopsTheTweenThere) {
    int updates = 0, completions = 0;
    // Declared ahead of the tween because the callback captures it by reference. It is assigned
    // when the chain returns, before an update can call back.
    TweenHandle handle;
    handle = tweens.ValueTo(0, 1, 1.0f, [](float) {})
                 .OnUpdate([&] {
                     if (++updates == 3) tweens.Kill(handle);
                 })
                 .OnComplete([&] { ++completions; });
    // Two seconds would carry the tween past its end. It is killed at the third update, 0.3 s in,
    // and no completion is asked for.
    Advance(20);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenLifetime, KillIdStopsOnlyTheTweensWithThatId) {
    float fade = 0, pulse = 0;
    tweens.ValueTo(0, 1, 1.0f, [&](float v) { fade = v; }).SetId("fade");
    // Still waiting at the kill, 0.5 s into its 2 s delay, yet the id reaches it. Both tweens
    // write `fade`, so it is the count that shows both are gone.
    tweens.ValueTo(0, 1, 1.0f, [&](float v) { fade = v; }).SetId("fade").SetDelay(2);
    auto other = tweens.ValueTo(0, 1, 1.0f, [&](float v) { pulse = v; });
    Advance(5);
    tweens.KillId("fade", true);
    EXPECT_EQ(fade, 1);
    EXPECT_EQ(tweens.Count(), 1u);
    EXPECT_TRUE(tweens.IsPlaying(other));
    EXPECT_NEAR(pulse, 0.5f, 1e-4f);
}

// A new engine takes over as the current one, and its destruction at the end of the inner scope
// gives the role back to the fixture's.
TEST_F(TweenLifetime, CurrentAnswersTheNewestLiveTweenEngine) {
    EXPECT_EQ(&TweenEngine::Current(), &tweens);
    {
        TweenEngine inner;
        EXPECT_EQ(&TweenEngine::Current(), &inner);
    }
    EXPECT_EQ(&TweenEngine::Current(), &tweens);
}

}  // namespace
