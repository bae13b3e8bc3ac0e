/*
 * Checks rectangle layout against worked numbers, on a canvas where one unit is one screen pixel.
 * The tests build small parent and child trees with Box, change anchors, offsets, sizes or
 * parents, then read back the resulting rectangle, size or position without running a frame.
 * Expected rectangles are given from the parent's pivot with y upwards, so a centred 200 x 100
 * parent spans -100..100 by -50..50.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

using RectTransformLayout = uitest::UiScene;

TEST_F(RectTransformLayout, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expected;  // in a 200 x 100 parent whose pivot is its centre
    };
    // The anchors span a part of the parent, sizeDelta is added to that span's size, and the pivot
    // is the point that anchoredPosition moves. In the last case the anchors span x -100..0 and y
    // 0..50, which gives 100 x 50; the shift of 10 then puts the left edge at -90.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {0, 0}, {-10, -5, 20, 10}},
        {{0, 0}, {0, 0}, {0, 0}, {20, 10}, {5, 5}, {-95, -45, 20, 10}},
        {{1, 1}, {1, 1}, {1, 1}, {20, 10}, {0, 0}, {80, 40, 20, 10}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 0}, {-100, -50, 200, 30}},
        {{0, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0}, {10, 0}, {-90, 50 - 50, 100, 50}},
    };
    RectTransform& parent = Box("Parent", {200, 100});
    for (const Case& c : cases) {
        RectTransform& child = Box("Child", {}, &parent.gameObject());
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(child.RectInParent(), c.expected) << "anchors " << c.anchorMin.x << "," << c.anchorMin.y << " - "
                                                    << c.anchorMax.x << "," << c.anchorMax.y;
    }
}

// The pivot is off centre on purpose: offsets are measured from the anchored corners, so it must
// not show in the results.
TEST_F(RectTransformLayout, OffsetsMoveOneCornerAndKeepTheOther) {
    RectTransform& parent = Box("Parent", {200, 100});
    RectTransform& child = Box("Child", {}, &parent.gameObject());
    child.SetAnchors({0, 0}, {1, 1});
    child.SetPivot({0.25f, 0.75f});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -5});
    EXPECT_EQ(child.OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(child.OffsetMax(), (Vec2{-30, -5}));
    // The lower-left corner is -100 + 10, -50 + 20 and the upper-right is 100 - 30, 50 - 5, which
    // leaves 160 x 75 between (-90, -30) and (70, 45).
    EXPECT_EQ(child.RectInParent(), (Rect{-90, -30, 160, 75}));
    child.SetOffsetMin({0, 0});
    EXPECT_EQ(child.RectInParent(), (Rect{-100, -50, 170, 95})) << "the upper-right corner stayed";
}

TEST_F(RectTransformLayout, ResizeReachesStretchedDescendantsOnly) {
    RectTransform& parent = Box("Parent", {200, 100});
    RectTransform& stretched = Box("Stretched", {}, &parent.gameObject());
    stretched.SetAnchors({0, 0}, {1, 1});
    RectTransform& pinned = Box("Pinned", {10, 10}, &parent.gameObject());
    int stretchedResizes = 0, pinnedResizes = 0;
    // Subscribing comes after the anchors and sizes are set, so the counters see only the changes
    // made to the parent below.
    auto a = stretched.onResize.Subscribe([&] { ++stretchedResizes; });
    auto b = pinned.onResize.Subscribe([&] { ++pinnedResizes; });
    parent.SetSizeDelta({300, 100});
    EXPECT_EQ(stretchedResizes, 1);
    EXPECT_EQ(pinnedResizes, 0);
    EXPECT_EQ(stretched.Size(), (Vec2{300, 100}));
    parent.SetAnchoredPosition({5, 5});
    EXPECT_EQ(stretchedResizes, 1) << "a move is not a resize";
}

// A rectangle keeps its size between changes; moving it, or an ancestor, under another parent
// must still give the new parent's size, with or without the Refresh a caller owes.
TEST_F(RectTransformLayout, AStretchedRectangleTakesTheSizeOfWhateverItIsUnder) {
    RectTransform& wide = Box("Wide", {200, 100});
    RectTransform& narrow = Box("Narrow", {50, 40});
    RectTransform& middle = Box("Middle", {}, &wide.gameObject());
    middle.SetAnchors({0, 0}, {1, 1});
    RectTransform& leaf = Box("Leaf", {}, &middle.gameObject());
    leaf.SetAnchors({0, 0}, {1, 1});
    // Reading the size before the move matters: a size kept from Wide would then show up as a
    // stale 200 x 100 afterwards.
    EXPECT_EQ(leaf.Size(), (Vec2{200, 100}));
    leaf.transform().SetParent(&narrow.transform(), false);
    EXPECT_EQ(leaf.Size(), (Vec2{50, 40})) << "re-parented";
    leaf.transform().SetParent(&middle.transform(), false);
    EXPECT_EQ(leaf.Size(), (Vec2{200, 100})) << "back";
    // Leaf's own parent stays the same here, so the new size has to reach it through Middle.
    middle.transform().SetParent(&narrow.transform(), false);
    EXPECT_EQ(leaf.Size(), (Vec2{50, 40})) << "its parent re-parented";
    narrow.SetSizeDelta({60, 30});
    EXPECT_EQ(leaf.Size(), (Vec2{60, 30})) << "an ancestor resized";
}

// A change lays out again only what it changes, yet every rectangle ends where a layout of the
// whole tree would put it: one moved by hand goes back under its rectangle at an ancestor's next
// change, one added while asleep is laid out at once by an ancestor's change, one moved under
// another parent takes that parent's rectangle.
TEST_F(RectTransformLayout, AnAncestorsChangeLeavesEveryDescendantWhereItsRectanglePutsIt) {
    RectTransform& root = Box("Root", {200, 100});
    RectTransform& middle = Box("Middle", {}, &root.gameObject());
    middle.SetAnchors({0, 0}, {1, 1});
    RectTransform& leaf = Box("Leaf", {20, 10}, &middle.gameObject());
    leaf.SetAnchors({1, 1}, {1, 1});
    leaf.SetAnchoredPosition({-5, -5});
    const Vec3 leafAt = leaf.transform().LocalPosition();
    // Middle fills Root, so its upper-right corner is at (100, 50), and the anchored position
    // takes 5 off each axis.
    EXPECT_EQ(leafAt, (Vec3{95, 45, 0}));

    leaf.transform().SetLocalPosition({1, 2, 3});
    root.SetAnchoredPosition({7, 0});
    // Layout puts x and y back but leaves the z of 3 that was set by hand.
    EXPECT_EQ(leaf.transform().LocalPosition(), (Vec3{95, 45, 3})) << "moved by hand, then the root moved";
    EXPECT_EQ(root.transform().LocalPosition().x, 7);

    GameObject* sleeper = GameObject::Create("Sleeper", &middle.transform());
    // Deactivated before the RectTransform is added, so that the component starts on a sleeping
    // object.
    sleeper->SetActive(false);
    sleeper->transform().SetLocalPosition({9, 9, 0});
    sleeper->AddComponent<RectTransform>();
    root.SetSizeDelta({300, 100});
    EXPECT_EQ(sleeper->transform().LocalPosition(), (Vec3{0, 0, 0})) << "laid out while asleep";
    // Root's right edge is now at 150, less 5.
    EXPECT_EQ(leaf.transform().LocalPosition(), (Vec3{145, 45, 3})) << "the stretched middle widened";

    RectTransform& other = Box("Other", {40, 40});
    leaf.transform().SetParent(&other.transform(), false);
    other.SetAnchoredPosition({0, 1});
    // Leaf keeps its anchors and its -5 offsets under the new parent: the corner of a 40 x 40
    // rectangle is (20, 20), which gives 15.
    EXPECT_EQ(leaf.transform().LocalPosition(), (Vec3{15, 15, 3})) << "re-parented without a Refresh";
    sleeper->SetActive(true);
    EXPECT_EQ(sleeper->transform().LocalPosition(), (Vec3{0, 0, 0})) << "woken where it was laid out";
}

TEST_F(RectTransformLayout, WorldRectFollowsTheCanvasScale) {
    // Canvas units are screen pixels here: 96 per world unit, centred on the camera.
    RectTransform& box = Box("Box", {96, 192});
    box.SetAnchoredPosition({96, 0});
    Rect world = box.WorldRect();
    // The centre lies 96 pixels, or one world unit, to the right, and half the width of 1 is taken
    // off.
    EXPECT_NEAR(world.x, 0.5f, 1e-5);
    EXPECT_NEAR(world.y, -1, 1e-5);
    EXPECT_NEAR(world.width, 1, 1e-5);
    EXPECT_NEAR(world.height, 2, 1e-5);
}

TEST_F(RectTransformLayout, CanvasScaleBlendsWidthAndHeightRatios) {
    struct Case {
        int width, height;
        float match, expected;
    };
    // The blend is geometric: 1080 x 3840 against the 540 x 960 reference has ratios 2 and 4, and
    // a match of 0.5 gives the square root of 8, not 3.
    const Case cases[] = {
        {1080, 1920, 0, 2}, {1080, 1920, 1, 2}, {1080, 2400, 0, 2}, {1080, 2400, 1, 2.5f}, {1080, 3840, 0.5f, 2.828427f},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4) << c.width << "x" << c.height << " match " << c.match;
        // Fit sizes the canvas rectangle for the new screen, so it must come before the size is
        // read. At 1080 x 2400 with match 1 that is 432 x 960 units.
        canvas->Fit();
        Vec2 size = canvas->GetComponent<RectTransform>()->Size();
        EXPECT_NEAR(size.x * c.expected, float(c.width), 1e-2);
        EXPECT_NEAR(size.y * c.expected, float(c.height), 1e-2);
    }
    // The size is set through a static call, not on the fixture's own objects, so it is put back
    // to the 540 x 960 that the other tests count on.
    Screen::SetSize(540, 960);
}

}  // namespace
