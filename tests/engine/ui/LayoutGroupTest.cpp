/*
 * Builds small groups of rectangles, lets the layout run and compares the resulting places and
 * sizes with sums worked out by hand. All but the last test force the rebuild at once; the last
 * one leaves it to the frames to pick up changes. Places are measured from the group's own left
 * and top edges, and as y points up, a top edge is y plus height.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class LayoutGroups : public uitest::UiScene {
protected:
    // A child with fixed layout sizes (min, preferred, flexible) along x and y.
    RectTransform& Item(GameObject& parent, Vec2 min, Vec2 preferred, Vec2 flexible) {
        // Created without a size of its own, so the width a test reads afterwards comes from the
        // layout.
        RectTransform& rect = Box("Item", {}, &parent);
        auto* e = rect.gameObject().AddComponent<LayoutElement>();
        e->minWidth = min.x;
        e->minHeight = min.y;
        e->preferredWidth = preferred.x;
        e->preferredHeight = preferred.y;
        e->flexibleWidth = flexible.x;
        e->flexibleHeight = flexible.y;
        return rect;
    }
};

TEST_F(LayoutGroups, HorizontalGroupSharesWidthByMinPreferredAndFlexibleSizes) {
    struct Case {
        const char* what;
        float width;
        bool expand;
        std::vector<float> xs, widths;  // left edges from the group's left edge, and widths
    };
    // Two items: min 20 / preferred 50 / flexible 0, and min 10 / preferred 30 / flexible 1;
    // padding 5 left and right, spacing 10.
    const Case cases[] = {
        {"room for preferred, flexible takes the rest", 200, false, {5, 65}, {50, 130}},
        {"force expand shares the rest by flexibility", 200, true, {5, 115}, {100, 80}},
        {"exactly preferred", 100, false, {5, 65}, {50, 30}},
        {"between min and preferred: interpolated", 70, false, {5, 47}, {32, 18}},
        {"below min: min sizes overflow", 20, false, {5, 35}, {20, 10}},
    };
    // At width 200, padding and spacing leave 180; the preferred sizes use 80, and the spare 100
    // goes to the flexible second item: 130. Force expand lets the first item share equally, 50
    // more for each. At width 70, 50 are left, which is 20 above the minimum of 30 on the way to
    // the preferred 80, a fraction of 0.4: 20 + 0.4 * 30 = 32 and 10 + 0.4 * 20 = 18.
    for (const Case& c : cases) {
        RectTransform& group = Box("Group", {c.width, 40});
        auto* layout = group.gameObject().AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom.
        layout->padding = {5, 5, 0, 0};
        layout->spacing = 10;
        layout->childForceExpandWidth = c.expand;
        RectTransform& a = Item(group.gameObject(), {20, 10}, {50, 10}, {0, 0});
        RectTransform& b = Item(group.gameObject(), {10, 10}, {30, 10}, {1, 0});
        LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        RectTransform* items[] = {&a, &b};
        for (int i = 0; i < 2; ++i) {
            // The rectangle is in the group's coordinates, whose origin need not be its left edge,
            // so the group's own x is subtracted below.
            Rect r = items[i]->RectInParent();
            EXPECT_NEAR(r.x - group.LocalRect().x, c.xs[size_t(i)], 1e-3) << c.what << " item " << i;
            EXPECT_NEAR(r.width, c.widths[size_t(i)], 1e-3) << c.what << " item " << i;
        }
        Destroy(group.gameObject());
        // Removes the destroyed group right away, without running a frame, before the next case
        // builds its own.
        engine.world().FlushDestroyed();
    }
}

TEST_F(LayoutGroups, VerticalGroupStacksFromTheTopAndAlignsTheRest) {
    struct Case {
        ChildAlignment alignment;
        float firstTop, firstLeft;  // distance of the first item's top from the group's top, left from the left
    };
    // Group 100 x 200, two items 40 x 30 not resized, spacing 10: they take 70 of 200.
    const Case cases[] = {
        {ChildAlignment::UpperLeft, 0, 0},
        {ChildAlignment::MiddleCenter, 65, 30},
        {ChildAlignment::LowerRight, 130, 60},
    };
    for (const Case& c : cases) {
        RectTransform& group = Box("Group", {100, 200});
        auto* layout = group.gameObject().AddComponent<VerticalLayoutGroup>();
        layout->spacing = 10;
        // With control and expansion off on both axes, the items keep their sizes and stay
        // together, and the alignment alone decides where the block of 70 sits.
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        // The free space is 200 - 70 = 130 down and 100 - 40 = 60 across. Upper left puts none of
        // it before the items, the middle half (65 and 30), lower right all of it.
        layout->childAlignment = c.alignment;
        RectTransform& first = Box("A", {40, 30}, &group.gameObject());
        RectTransform& second = Box("B", {40, 30}, &group.gameObject());
        LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        Rect g = group.LocalRect(), r1 = first.RectInParent(), r2 = second.RectInParent();
        EXPECT_NEAR((g.y + g.height) - (r1.y + r1.height), c.firstTop, 1e-3) << int(c.alignment);
        EXPECT_NEAR(r1.x - g.x, c.firstLeft, 1e-3) << int(c.alignment);
        // The first item is the upper one, so the gap runs from its bottom edge down to the second
        // one's top.
        EXPECT_NEAR(r1.y - (r2.y + r2.height), 10, 1e-3) << "spacing between the two";
        EXPECT_EQ(first.Size(), (Vec2{40, 30})) << "sizes not controlled";
        Destroy(group.gameObject());
        engine.world().FlushDestroyed();
    }
}

TEST_F(LayoutGroups, GridFillsRowsFromTheUpperLeftWithFixedColumns) {
    RectTransform& group = Box("Grid", {400, 400});
    auto* grid = group.gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {50, 40};
    grid->spacing = {10, 5};
    // 8 on the left and 4 at the top, with nothing on the right and bottom, so that a mixed-up
    // side would show in the cell positions.
    grid->padding = {8, 0, 4, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // The width of 400 has room for six columns; the constraint holds the grid to three, so seven
    // cells make rows of 3, 3 and 1.
    grid->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&Box("Cell", {1, 1}, &group.gameObject()));
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_EQ(grid->RowCount(), 3);
    Rect g = group.LocalRect();
    for (int i = 0; i < 7; ++i) {
        Rect r = cells[size_t(i)]->RectInParent();
        // From cell to cell it is 50 + 10 = 60 across and 40 + 5 = 45 down. Cell 4, in column 1 of
        // row 1, thus starts 68 from the left and 49 from the top.
        EXPECT_NEAR(r.x - g.x, 8 + (i % 3) * 60, 1e-3) << "cell " << i;
        EXPECT_NEAR((g.y + g.height) - (r.y + r.height), 4 + (i / 3) * 45, 1e-3) << "cell " << i;
        EXPECT_EQ(cells[size_t(i)]->Size(), (Vec2{50, 40}));
    }
    // Axis 1 is the height: the top padding, three cells and the two gaps between them, 134 in
    // all.
    EXPECT_FLOAT_EQ(grid->PreferredSize(1), 4 + 3 * 40 + 2 * 5);
}

TEST_F(LayoutGroups, FitterGrowsToANestedGroupsPreferredSize) {
    // A vertical list that fits its height to its rows; each row is a horizontal group of
    // two 30-wide items, and one row is switched off.
    RectTransform& list = Box("List", {200, 10});
    auto* column = list.gameObject().AddComponent<VerticalLayoutGroup>();
    column->padding = {0, 0, 10, 10};
    column->spacing = 4;
    column->childForceExpandHeight = false;
    // Just the vertical fit is set, so the width must stay at 200 while the height of 10 grows.
    list.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int row = 0; row < 3; ++row) {
        RectTransform& r = Box("Row", {}, &list.gameObject());
        r.gameObject().AddComponent<HorizontalLayoutGroup>()->padding = {0, 0, 2, 2};
        Item(r.gameObject(), {30, 20}, {30, 20}, {0, 0});
        // The taller item decides the row's preferred height: 25 plus 2 above and 2 below is 29.
        Item(r.gameObject(), {30, 25}, {30, 25}, {0, 0});
        // An inactive row must take up neither its height nor a spacing. Two rows and one gap
        // remain, which with the padding makes 82.
        if (row == 1) r.gameObject().SetActive(false);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_FLOAT_EQ(list.Size().y, 10 + 29 + 4 + 29 + 10);
    EXPECT_FLOAT_EQ(list.Size().x, 200) << "width not fitted";
}

TEST_F(LayoutGroups, AChildAddedLaterIsLaidOutByTheNextFrame) {
    RectTransform& group = Box("Group", {300, 50});
    auto* row = group.gameObject().AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = row->childForceExpandWidth = true;
    // Lets the empty group settle first, so that what follows is laid out because a child was
    // added and not because the group is new.
    Frame();
    RectTransform& a = Box("A", {5, 5}, &group.gameObject());
    Frame();
    EXPECT_FLOAT_EQ(a.Size().x, 300);
    // Neither child has a layout size of its own, so the two share the 300 equally.
    RectTransform& b = Box("B", {5, 5}, &group.gameObject());
    Frame();
    EXPECT_FLOAT_EQ(a.Size().x, 150);
    EXPECT_FLOAT_EQ(b.Size().x, 150);
    b.gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    // ignoreLayout is set as a field, so the change is reported with SetDirty before the frame
    // runs.
    b.gameObject().GetComponent<LayoutElement>()->SetDirty();
    Frame();
    EXPECT_FLOAT_EQ(a.Size().x, 300) << "an ignored child is passed over";
    // No SetDirty here: the change of size has to be enough to bring on a new layout.
    group.SetSizeDelta({100, 50});
    Frame();
    EXPECT_FLOAT_EQ(a.Size().x, 100) << "a resized group lays out again";
}

}  // namespace
