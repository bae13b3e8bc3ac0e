/*
 * Puts each layout component under a canvas in a headless engine, lets it lay out its children,
 * and compares the resulting sizes, anchors and scales with values worked out by hand. Layout is
 * triggered either by a direct call, such as a forced rebuild or refresh, or by stepping the
 * engine so that Start and change notices take effect. The page switcher and the complete gallery
 * are tested the same way, the gallery up to the records of a rendered frame.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UISystem.h"
#include "engine/resources/Templates.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/LayoutGallery.h"
#include "src/foundation/PageSwitcher.h"
#include "src/foundation/UIAdjusters.h"
#include "src/foundation/UILayoutGroups.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class LayoutComponents : public ::testing::Test {
protected:
    Engine engine;
    // Bound from the engine, so it must stay declared after it: members are initialised in
    // declaration order.
    UISystem& ui = engine.ui();
    GameObject* root = nullptr;

    void SetUp() override {
        GameObject::Create("Camera")->AddComponent<Camera>();
        root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>()->referenceResolution = {540, 960};
    }
    // Runs before the fixture's members are destroyed, so the instances are reset while the engine
    // is still there.
    void TearDown() override { InstanceManager::Reset(); }

    RectTransform& Box(const char* name, Vec2 size, GameObject* parent = nullptr) {
        // Without a parent the box goes directly under the canvas.
        GameObject* object = GameObject::Create(name, &(parent ? parent : root)->transform());
        RectTransform& rect = RectTransform::On(*object);
        rect.SetSizeDelta(size);
        return rect;
    }
};

TEST_F(LayoutComponents, TableCellsShareTheWidthAndKeepTheirAspect) {
    RectTransform& table = Box("Table", {1000, 600});
    auto* group = table.gameObject().AddComponent<UI::TableLayoutGroup>();
    group->constraintCount = 3;
    group->padding = {10, 10, 0, 0};
    group->spacing = {20, 0};
    EXPECT_EQ(group->constraint, GridLayoutGroup::Constraint::FixedColumnCount) << "set when enabled";
    EXPECT_EQ(group->GetRowCount(), 1) << "no children make one row";

    // Seven cells in three columns fill two rows and leave one cell in a third.
    for (int i = 0; i < 7; ++i) Box("Cell", {1, 1}, &table.gameObject());
    EXPECT_EQ(group->GetRowCount(), 3) << "before any pass the children are counted";
    LayoutRebuilder::ForceRebuildLayoutImmediate(table);
    // Width less padding and two gaps, shared by three columns: (1000 - 20 - 40) / 3 = 313.333.
    // With no vertical padding or spacing, three rows share the height as 600 / 3 = 200.
    EXPECT_NEAR(group->cellSize.x, 313.333f, 1e-2);
    EXPECT_NEAR(group->cellSize.y, 200, 1e-3) << "dynamic rows share the height";

    group->m_RowSizing = UI::TableLayoutGroup::RowSizeType::Aspect;
    group->m_Aspect = 0.5f;
    LayoutRebuilder::ForceRebuildLayoutImmediate(table);
    // The height now follows the cell's width, 313.333 x 0.5 = 156.667, and no longer depends on
    // the table's height.
    EXPECT_NEAR(group->cellSize.y, 156.667f, 1e-2);
    // Child 6 is alone in the last row, so this also shows that a partly filled row gets the full
    // cell height.
    EXPECT_NEAR(table.transform().GetChild(6)->gameObject().GetComponent<RectTransform>()->Size().y, 156.667f, 1e-2);
}

TEST_F(LayoutComponents, WrapChildLayoutReportsItsChildPlusPadding) {
    RectTransform& column = Box("Column", {300, 500});
    auto* vertical = column.gameObject().AddComponent<VerticalLayoutGroup>();
    // Keeps the column from stretching its only child over the spare height, so the wrapper ends
    // at its preferred 92 and not at 500.
    vertical->childForceExpandHeight = false;
    RectTransform& wrapper = Box("Wrapper", {10, 10}, &column.gameObject());
    RectTransform& inner = Box("Inner", {10, 10}, &wrapper.gameObject());
    auto* element = inner.gameObject().AddComponent<LayoutElement>();
    element->minHeight = 30;
    element->preferredHeight = 80;
    auto* wrap = wrapper.gameObject().AddComponent<UI::WrapChildLayout>();
    wrap->targetChild = Handle<RectTransform>(&inner);
    wrap->paddingVertical = 12;
    wrap->fitWidth = false;
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // The vertical padding is a total added once, not once per side: 30 + 12 = 42 and 80 + 12 =
    // 92.
    EXPECT_FLOAT_EQ(wrap->minHeight, 42);
    EXPECT_FLOAT_EQ(wrap->preferredHeight, 92);
    EXPECT_FLOAT_EQ(wrap->flexibleHeight, 0) << "no padding on flexibility";
    // With fitWidth off the wrapper reports -1, meaning it has no say on width.
    EXPECT_FLOAT_EQ(wrap->preferredWidth, -1) << "width left to others";
    EXPECT_FLOAT_EQ(wrapper.Size().y, 92);

    element->preferredHeight = 120;
    inner.SetSizeDelta({10, 11});  // a child change marks the wrapper
    engine.Step();
    ui.RebuildLayouts();
    // The new preferred height plus the same padding: 120 + 12.
    EXPECT_FLOAT_EQ(wrapper.Size().y, 132);
}

TEST_F(LayoutComponents, SpaceChildrenSplitsTheAreaIntoEqualSlices) {
    RectTransform& strip = Box("Strip", {400, 100});
    auto* container = strip.gameObject().AddComponent<UI::SpaceChildrenLayoutContainer>();
    container->padding = 5;
    for (int i = 0; i < 4; ++i) Box("Slot", {1, 1}, &strip.gameObject());
    engine.Step();
    EXPECT_EQ(container->numberChildren, 4);
    RectTransform& third = *strip.transform().GetChild(2)->gameObject().GetComponent<RectTransform>();
    // Child i of n takes the slice from i/n to (i + 1)/n, so index 2 of 4 runs from 0.5 to 0.75.
    EXPECT_EQ(third.AnchorMin(), (Vec2{0.5f, 0}));
    EXPECT_EQ(third.AnchorMax(), (Vec2{0.75f, 1}));
    // The strip spans -200 to 200, so the third slice is 0 to 100. Padding takes 5 off both ends,
    // leaving x = 5 and width 90, while the height stays full.
    EXPECT_EQ(third.RectInParent(), (Rect{-200 + 200 + 5, -50, 90, 100}));

    container->fillVertically = true;
    // The fifth child changes the slice from a quarter to a fifth, and the next step has to pick
    // up the new count.
    Box("Slot", {1, 1}, &strip.gameObject());
    engine.Step();
    RectTransform& first = *strip.transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(first.AnchorMin(), (Vec2{0, 0})) << "child 0 at the bottom";
    EXPECT_EQ(first.AnchorMax(), (Vec2{1, 0.2f}));
    // Each slice is now 100 / 5 = 20 high. The lowest runs from -50 to -30, and 5 off each end
    // leaves -45 with height 10; the padding follows the stacking axis.
    EXPECT_EQ(first.RectInParent(), (Rect{-200, -45, 400, 10}));
}

TEST_F(LayoutComponents, ScaleChildAdjusterFitsTheChildAndGuardsBadSizes) {
    testsupport::LogCapture log;
    RectTransform& frame = Box("Frame", {200, 100});
    RectTransform& child = Box("Child", {400, 100}, &frame.gameObject());
    auto* adjuster = frame.gameObject().AddComponent<UI::ScaleChildAdjuster>();
    // Called before a child is assigned: the result must be a log message and not a crash.
    adjuster->RefreshSpriteSize();
    EXPECT_TRUE(log.Contains("childContainer can't be null"));

    adjuster->childContainer = Handle<RectTransform>(&child);
    adjuster->RefreshSpriteSize();
    // The ratios are 200 / 400 = 0.5 and 100 / 100 = 1. The smaller one goes to both axes, so the
    // child fits without distortion.
    EXPECT_FLOAT_EQ(child.transform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(child.transform().LocalScale().y, 0.5f);

    // A width of 0 would make the ratio 200 / 0, which is infinite, so the refresh has to bail out
    // before using it as a scale.
    child.SetSizeDelta({0, 100});
    adjuster->RefreshSpriteSize();
    EXPECT_TRUE(log.Contains("Infinity error caused by child size"));
    EXPECT_FALSE(adjuster->refreshing) << "the guard is cleared on the failed way out";
    engine.Step();  // Start subscribes to the frame's resizes
    child.SetSizeDelta({100, 400});
    frame.SetSizeDelta({200, 200});
    EXPECT_FLOAT_EQ(child.transform().LocalScale().x, 0.5f) << "a resize refreshes by itself";
}

TEST_F(LayoutComponents, SpriteAdjusterStretchesOrKeepsAspectAndMirrors) {
    RectTransform& rect = Box("Picture", {300, 100});
    auto* sprite = rect.gameObject().AddComponent<SpriteRenderer>("Test", "Icon");
    sprite->size = {50, 50};
    auto* collider = rect.gameObject().AddComponent<BoxCollider2D>();
    auto* adjuster = rect.gameObject().AddComponent<UI::SpriteRectTransformAdjuster>();
    adjuster->adjustCollider = true;
    adjuster->RefreshSpriteSize();
    // Each axis scales separately: 300 / 50 = 6 and 100 / 50 = 2.
    EXPECT_EQ(adjuster->SpriteScale(), (Vec3{6, 2, 1}));
    EXPECT_EQ(sprite->size, (Vec2{300, 100}));
    EXPECT_EQ(collider->Size(), (Vec2{300, 100}));

    adjuster->preserveAspect = true;
    adjuster->FlipSprite(true, false);
    // The smaller of 6 and 2 is used for both axes, and mirroring negates x. The refresh above
    // already set the sprite's size to 300 x 100, so the factor 2 shows that scaling still works
    // from the 50 x 50 base and does not build on its own result.
    EXPECT_EQ(adjuster->SpriteScale(), (Vec3{-2, 2, 1})) << "equal sizes, x mirrored";
    EXPECT_TRUE(sprite->flipX);
    EXPECT_FALSE(sprite->flipY);
    // The size stays positive when mirrored: 50 x 2 on both axes, with the flip carried by the
    // scale's sign and flipX.
    EXPECT_EQ(sprite->size, (Vec2{100, 100}));

    sprite->drawMode = SpriteDrawMode::Sliced;
    adjuster->FlipSprite(false, false);
    EXPECT_EQ(sprite->size, (Vec2{300, 100})) << "an unscaled sliced sprite takes the rectangle's size";
    EXPECT_EQ(adjuster->SpriteScale(), (Vec3{1, 1, 1}));
}

TEST_F(LayoutComponents, PageSwitcherShowsOnePage) {
    GameObject* host = GameObject::Create("Pages");
    auto* switcher = host->AddComponent<UI::PageSwitcher>();
    GameObject* pages[3];
    for (auto& page : pages) {
        page = GameObject::Create("Page", &host->transform());
        switcher->pages.push_back(page->handle());
    }
    // Must be set before the first step, because that is when Start reads it.
    switcher->startingIndex = 1;
    int switched = 0;
    auto s = switcher->OnPageSwitched.Subscribe([&] { ++switched; });
    engine.Step();  // Start shows the starting page
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(switcher->ActiveObject(), pages[1]);
    EXPECT_FALSE(pages[0]->ActiveSelf());
    EXPECT_TRUE(pages[1]->ActiveSelf());

    // An index past the last page is accepted: it hides every page, leaves no active object and
    // still raises the event.
    switcher->SetActiveIndex(5);
    EXPECT_EQ(switched, 2);
    for (GameObject* page : pages) EXPECT_FALSE(page->ActiveSelf());
    EXPECT_EQ(switcher->ActiveObject(), nullptr);

    switcher->SetActiveObject(pages[2]);
    EXPECT_EQ(switcher->ActiveIndex(), 2);
    switcher->SetActiveObject(host);
    EXPECT_EQ(switcher->ActiveIndex(), 2) << "an object outside the list changes nothing";
    // One event each for Start, index 5 and page 2; the object outside the list added none.
    EXPECT_EQ(switched, 3);
    switcher->ResetIndex();
    EXPECT_EQ(switcher->ActiveIndex(), 1);
}

TEST_F(LayoutComponents, TheGalleryLaysOutAndDrawsInsideItsMask) {
    testsupport::LogCapture log;  // its sprites are placeholders
    // Instantiate looks the gallery up by its template path, so the templates have to be
    // registered first.
    RegisterLayoutGalleryTemplates();
    GameObject* gallery = Templates::Instantiate("Moulds/LayoutGallery");
    ASSERT_NE(gallery, nullptr);
    // Stepping and layout alternate before anything is drawn, so the render below works from
    // rectangles that have been laid out.
    for (int i = 0; i < 3; ++i) {
        engine.Step();
        ui.RebuildLayouts();
    }
    engine.renderer().Render();
    auto* content = GameObject::Find("Content")->GetComponent<RectTransform>();
    // Two paddings of 16, ten rows of 110 and the nine gaps of 16 between them: 32 + 1100 + 144 =
    // 1276.
    EXPECT_FLOAT_EQ(content->Size().y, 16 * 2 + 10 * 110 + 9 * 16) << "the list fits its rows";
    int clipped = 0, tiles = 0;
    for (const DrawRecord& r : engine.renderer().LastFrame().records) {
        // Only records whose sprite name contains "Gallery" count, so anything else in the frame
        // cannot affect the totals.
        if (r.sprite.find("Gallery") == std::string::npos) continue;
        ++tiles;
        if (r.clip) ++clipped;
        EXPECT_GT(r.rect.width, 1) << r.sprite << " is sized to its rectangle";
    }
    EXPECT_GE(tiles, 23);
    EXPECT_GE(clipped, 10) << "the list's rows are masked";
    // Templates are registered through static calls and not held by the fixture, so they are
    // cleared here to keep them out of later tests.
    Templates::Clear();
}

}  // namespace
