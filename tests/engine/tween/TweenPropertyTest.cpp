// What each kind of tween writes, and when it reads its start value.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::Tint;

namespace {

// Unless a test passes its own step, the expected numbers rest on the fixture's 0.1 s: five steps
// are half of a one second tween, ten are its end.
class TweenProperties : public tweentest::TweenFixture {};

TEST_F(TweenProperties, DelayedMoveReadsItsStartWhenTheDelayEnds) {
    int starts = 0, completions = 0;
    tweens.Move(object, {10, 0, 0}, 1.0f)
        .SetDelay(0.5f)
        .OnStart([&] { ++starts; })
        .OnComplete([&] { ++completions; });

    Advance(4);  // 0.4 s: still waiting
    EXPECT_EQ(object->transform().Position(), Vec3(0, 0, 0));
    EXPECT_EQ(starts, 0);

    // Had the start been read at creation, the halfway value further down would be 5 and not 6.
    object->transform().SetPosition({2, 0, 0});  // moved by the game during the delay
    Advance(1);                                  // the delay ends: the start is read now
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(object->transform().Position().x, 2, 1e-4f);

    Advance(5);  // half way from 2 to 10
    EXPECT_NEAR(object->transform().Position().x, 6, 1e-4f);

    // Sixteen steps in all, 1.6 s against the 0.5 s delay plus the 1 s run.
    Advance(6);  // past the end
    EXPECT_EQ(object->transform().Position(), Vec3(10, 0, 0));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenProperties, EachTransformTweenWritesItsOwnPropertyInItsOwnSpace) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({100, 0, 0});
    // Each child sits at local (1, 1, 0) and, under a parent at x = 100, at world x = 101. The two
    // spaces give different numbers, so a tween that used the wrong one would be caught.
    auto child = [&](const char* name) {
        GameObject* o = GameObject::Create(name, &parent->transform());
        o->transform().SetLocalPosition({1, 1, 0});
        return o;
    };
    GameObject* mover = child("Move");
    GameObject* localMover = child("MoveLocal");
    GameObject* scaler = child("Scale");
    GameObject* turner = child("Rotate");
    // One object per tween, so that a write to a wrong property is not hidden by another tween.
    tweens.Move(mover, {110, 0, 0}, 1.0f);
    tweens.MoveLocal(localMover, {10, 0, 0}, 1.0f);
    tweens.Scale(scaler, {3, 2, 1}, 1.0f);
    tweens.Rotate(turner, 90, 1.0f);

    // Halfway, world x from 101 to 110 is 105.5, local x from 1 to 10 is 5.5, the scale from 1 to
    // 3 is 2 and the angle from 0 to 90 is 45.
    Advance(5);
    EXPECT_NEAR(mover->transform().Position().x, 105.5f, 1e-3f);
    EXPECT_NEAR(localMover->transform().LocalPosition().x, 5.5f, 1e-3f);
    EXPECT_NEAR(scaler->transform().LocalScale().x, 2, 1e-4f);
    EXPECT_NEAR(turner->transform().LocalRotation(), 45, 1e-3f);

    // The ends are checked in both spaces: world 110 less the parent's 100 is local 10. Properties
    // that a tween does not own must still have their first values.
    Advance(5);
    EXPECT_EQ(mover->transform().Position(), Vec3(110, 0, 0));
    EXPECT_EQ(mover->transform().LocalPosition(), Vec3(10, 0, 0));
    EXPECT_EQ(localMover->transform().LocalPosition(), Vec3(10, 0, 0));
    EXPECT_EQ(localMover->transform().Position(), Vec3(110, 0, 0));
    EXPECT_EQ(scaler->transform().LocalScale(), Vec3(3, 2, 1));
    EXPECT_EQ(scaler->transform().LocalPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(turner->transform().LocalRotation(), 90);
    EXPECT_EQ(turner->transform().LocalScale(), Vec3(1, 1, 1));
}

TEST_F(TweenProperties, RelativeMoveEndsAtTheOffsetFromWhereItStarted) {
    object->transform().SetPosition({1, 2, 0});
    tweens.Move(object, {3, 0, -1}, 0.5f).SetRelative().SetDelay(0.2f);
    Advance(1);
    object->transform().SetPosition({5, 5, 0});  // the offset applies to where it is at start
    // The start is read at (5, 5, 0), which gives (8, 5, -1). Taken from the position at creation,
    // (1, 2, 0), the end would be (4, 2, -1).
    Advance(10);
    EXPECT_EQ(object->transform().Position(), Vec3(8, 5, -1));
}

TEST_F(TweenProperties, AxisMoveLeavesTheOtherCoordinatesToTheGame) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* world = GameObject::Create("World", &parent->transform());
    GameObject* local = GameObject::Create("Local", &parent->transform());
    world->transform().SetLocalPosition({1, 2, 3});
    local->transform().SetLocalPosition({1, 2, 3});
    // The parent shifts x alone, so world y runs from 2 to 6, while the second tween takes local x
    // from 1 to 5.
    tweens.MoveAxis(world, TweenAxis::Y, 6, 1.0f);
    tweens.MoveAxis(local, TweenAxis::X, 5, 1.0f, TweenSpace::Local);

    Advance(5);
    EXPECT_NEAR(world->transform().Position().y, 4, 1e-4f);
    // y is handed back as it was read, so just x changes. A tween that wrote all three coordinates
    // would pull x back to 11.
    world->transform().SetPosition({-7, world->transform().Position().y, 3});  // the game moves x
    Advance(5);
    EXPECT_EQ(world->transform().Position(), Vec3(-7, 6, 3));
    EXPECT_EQ(local->transform().LocalPosition(), Vec3(5, 2, 3));
    EXPECT_EQ(local->transform().Position(), Vec3(15, 2, 3));
}

TEST_F(TweenProperties, ColourTweenGoesThroughTheGetterAndSetter) {
    auto* tint = object->AddComponent<Tint>();
    tweens.ColorTo([tint] { return tint->color; }, [tint](Color c) { tint->color = c; }, Color{0, 0.5f, 1, 0}, 1.0f,
                   object);
    tint->color = Color{1, 1, 1, 1};  // read at start, not at creation
    // Halfway from white, r goes from 1 to 0.5, g from 1 to 0.75, b stays at 1 and a goes from 1
    // to 0.5: alpha is blended like the other channels.
    Advance(5);
    EXPECT_NEAR(tint->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color.g, 0.75f, 1e-4f);
    EXPECT_NEAR(tint->color.b, 1, 1e-4f);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-4f);
    Advance(5);
    EXPECT_EQ(tint->color, (Color{0, 0.5f, 1, 0}));
}

TEST_F(TweenProperties, ValueTweenFollowsItsEaseToTheExactEnd) {
    std::vector<float> seen;
    float awkward = 0;
    tweens.ValueTo(10, 20, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::InQuad);
    // from + (to - from) * 1 rounds to -3.6999998 here: the end must not go through the curve
    tweens.ValueTo(10.1f, -3.7f, 1.0f, [&](float v) { awkward = v; });
    Advance(10);
    // One write per update and none at creation, so ten steps give ten values, and index 4 is the
    // fifth step, half a second in.
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_NEAR(seen[4], 12.5f, 1e-3f);  // 10 + 10 * 0.5^2
    EXPECT_EQ(seen.back(), 20);
    // Compared exactly, since a tolerance would let the rounded value pass.
    EXPECT_EQ(awkward, -3.7f);
    Advance(3);
    EXPECT_EQ(seen.size(), 10u);  // a finished tween writes no more
}

TEST_F(TweenProperties, PunchesShakeAroundTheStartAndPutItBack) {
    object->transform().SetLocalPosition({5, 0, 0});
    object->transform().SetLocalScale({2, 2, 2});
    float highestX = 5;
    int crossings = 0;
    // The punch points towards +x, so its first swing is above the start; beginning with true
    // keeps that swing from counting as a crossing.
    bool above = true;
    tweens.PunchPosition(object, {1, 0, 0}, 1.0f, 2).OnUpdate([&] {
        float x = object->transform().LocalPosition().x;
        highestX = std::max(highestX, x);
        // A sample exactly at 5 is on neither side; without the second condition it would be taken
        // as below.
        if ((x > 5) != above && x != 5) {
            above = x > 5;
            ++crossings;
        }
    });
    // Runs beside the position punch on the same object, and each must bring back its own
    // property.
    tweens.PunchScale(object, {0.5f, 0.5f, 0}, 1.0f);

    Advance(101, 0.01f);  // 100 steps of 0.01f fall just short of a second
    EXPECT_GT(highestX, 5.8f);  // the first swing goes nearly the full amount out
    EXPECT_EQ(crossings, 3);    // two swings: out, back, out, back
    EXPECT_EQ(object->transform().LocalPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(object->transform().LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
