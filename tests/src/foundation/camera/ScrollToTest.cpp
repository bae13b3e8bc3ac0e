/*
 * Checks that the scroll helpers bring a chosen rectangle to the view's top-left corner or its
 * centre, and that unusable requests are turned down. The fixture builds a view, its content and
 * one item inside a live engine. Each test places the content, calls a helper and then compares
 * world rectangles, normalised positions or the captured log. Comparing in world space lets one
 * set of checks serve different item pivots and starting positions.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVToolScroll.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::RectTransform;
using engine::Vec2;

/// A 400 x 300 scroll view with its content (1000 x 1000, pinned at its top-left corner)
/// holding one 200 x 100 item well outside the view.
class ScrollTo : public testing::Test {
protected:
    ScrollTo() {
        engine::GameObject* viewObject = engine::GameObject::Create("Scroll View");
        view = &RectTransform::On(*viewObject);
        view->SetSizeDelta({400, 300});
        scroll = viewObject->AddComponent<engine::ScrollRect>();

        content = &Child("Content", *view, {1000, 1000}, {0, 0});
        scroll->content = engine::Handle<RectTransform>(content);
        // The item spans 600 to 800 across and 700 to 800 down the content, so both axes must
        // move. Meeting the top-left corners takes the content to (-600, 700), exactly the end of
        // its range: 1000 - 400 across and 1000 - 300 down. Centring needs only (-500, 600).
        item = &Child("Item", *content, {200, 100}, {600, -700});
    }

    static RectTransform& Child(const char* name, RectTransform& parent, Vec2 size, Vec2 position) {
        RectTransform& rect = RectTransform::On(*engine::GameObject::Create(name, &parent.transform()));
        // Anchors and pivot share the parent's top-left corner, so a position reads as an offset
        // from there: x to the right, y negative going down.
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    bool Scroll(bool centreVertically, bool centreHorizontally, RectTransform* target) {
        return ZVTool::ScrollToRectTransform(target, scroll, content, view, {.shouldCentreVerticallyInContainer = centreVertically, .shouldCentreHorizontallyInContainer = centreHorizontally});
    }

    engine::Engine engine;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    RectTransform* item = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTo, TargetMeetsTheViewsTopLeftOrItsCentre) {
    const struct {
        const char* name;
        bool horizontal, vertical, centreVertically, centreHorizontally;
        Vec2 start, itemPivot;
    } cases[] = {
        {"both axes, edges", true, true, false, false, {0, 0}, {0, 1}},
        {"both axes, centred", true, true, true, true, {0, 0}, {0, 1}},
        {"vertical only, centred vertically", false, true, true, false, {0, 0}, {0, 1}},
        {"from a scrolled position", true, true, false, false, {-150, 420}, {0, 1}},
        {"the item's pivot in its middle", true, true, false, false, {0, 0}, {0.5f, 0.5f}},
        {"the item's pivot in its middle, centred", true, true, true, true, {0, 0}, {0.5f, 0.5f}},
    };
    // The cases share one fixture, so each one sets the axes, content position and pivot again
    // before scrolling. What the previous case left behind then has no effect.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        content->SetAnchoredPosition(c.start);
        item->SetPivot(c.itemPivot);
        // Read after the position and pivot are set, since both can move the item, and before the
        // scroll that must leave x alone.
        const float startX = item->WorldRect().x;

        ASSERT_TRUE(Scroll(c.centreVertically, c.centreHorizontally, item));
        // World y grows upwards, so a rectangle's top edge is y + height while its left edge is
        // plain x.
        const engine::Rect seen = item->WorldRect(), frame = view->WorldRect();
        if (c.centreVertically)
            EXPECT_NEAR(seen.Center().y, frame.Center().y, 1e-3);
        else
            EXPECT_NEAR(seen.y + seen.height, frame.y + frame.height, 1e-3) << "top edges meet";
        if (!c.horizontal)
            EXPECT_NEAR(seen.x, startX, 1e-3) << "no horizontal scroll: x stays";
        else if (c.centreHorizontally)
            EXPECT_NEAR(seen.Center().x, frame.Center().x, 1e-3);
        else
            EXPECT_NEAR(seen.x, frame.x, 1e-3) << "left edges meet";
    }
}

TEST_F(ScrollTo, NoTargetPutsTheViewAtItsStart) {
    // The content begins away from its start, 300 of the 600 units across. The 0 and 1 below can
    // therefore only come from the call, which moves the content although it returns false.
    content->SetAnchoredPosition({-300, 500});
    EXPECT_FALSE(Scroll(false, false, nullptr));
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollTo, MissingPartsOrMismatchedCentringAreRefused) {
    testsupport::LogCapture log;
    const Vec2 start{-100, 200};
    content->SetAnchoredPosition(start);
    EXPECT_FALSE(ZVTool::ScrollToRectTransform(item, nullptr, content, view));
    EXPECT_FALSE(ZVTool::ScrollToRectTransform(item, scroll, nullptr, view));
    // The view is null here while the scroll rect and content are given, and the request asks for
    // centring, which is measured against the view.
    EXPECT_FALSE(ZVTool::ScrollToRectTransform(item, scroll, content, nullptr, {.shouldCentreVerticallyInContainer = true}))
        << "centring needs the viewport";
    EXPECT_TRUE(log.Contains("One or more scroll rect component is null."));

    scroll->horizontal = false;
    EXPECT_FALSE(Scroll(false, true, item)) << "cannot centre along an axis that does not scroll";
    EXPECT_TRUE(log.Contains("does not match the scroll view's directions"));
    // An exact comparison works because a refused request must leave the position untouched, not
    // merely close.
    EXPECT_EQ(content->AnchoredPosition(), start) << "nothing moved";
}

TEST_F(ScrollTo, ScrollToObjectUsesTheObjectsRectangle) {
    EXPECT_TRUE(ZVTool::ScrollToObject(&item->gameObject(), scroll, content, view));
    EXPECT_NEAR(item->WorldRect().x, view->WorldRect().x, 1e-3);
    // Unlike the fixture's objects, this one was never passed through RectTransform::On.
    EXPECT_FALSE(ZVTool::ScrollToObject(engine::GameObject::Create("Plain"), scroll, content, view))
        << "an object without a rectangle is no target";
}

}  // namespace
