/*
 * Drives the scrolling text panels with simulated touches and compares the text's layout, scroll
 * position and drawn output with the view around it. Each scrolling test opens a panel, runs
 * frames until its opening delays are over, measures the row and view, then drags and measures
 * again. A normalized position of 1 means the first line is in view and 0 the last. The final test
 * checks that an alert not asked to scroll has no scroll view at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "src/ui/ScrollTextPanelScript.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/ExpandingTextListItem.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "src/ui/AlertPanels.h"

namespace {

using paneltest::InTheMenus;

// Forty numbered lines: far taller than an alert's text region.
std::string LongText() {
    std::string text;
    for (int line = 1; line <= 40; ++line) text += "\u2022 Line " + std::to_string(line) + ":  " + std::to_string(line) + "%\n";
    return text;
}

class ScrollingPanels : public InTheMenus {
protected:
    void Settle() { Engine().RunFrames(15); }  // past the opening animation

    // Null means either that the panel has no description or that no scroll view lies above it.
    // The plain alert's test relies on the second case.
    static engine::ScrollRect* ScrollOf(const PanelScript& panel) {
        return panel.description ? panel.description->gameObject().GetComponentInParent<engine::ScrollRect>() : nullptr;
    }
    // Converts a rectangle's centre from world units to the screen pixels that the touch helpers
    // take.
    static engine::Vec2 OnScreen(const engine::RectTransform& rect) {
        const engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint({rect.WorldRect().Center(), 0});
        return {at.x, at.y};
    }
    /// A finger put down at `from`, moved `by` screen pixels in four steps, and lifted.
    void Drag(engine::Vec2 from, engine::Vec2 by) {
        engine::Input& input = engine::Input::Current();
        input.InjectTouch(0, engine::TouchPhase::Began, from);
        Engine().Step();
        for (int step = 1; step <= 4; ++step) {
            // A drag of 120 pixels is sent as moves to 30, 60, 90 and 120, with one frame for
            // each. The cast matters: in whole numbers step / 4 would be 0 until the last step.
            input.InjectTouch(0, engine::TouchPhase::Moved, from + by * (float(step) / 4));
            Engine().Step();
        }
        input.InjectTouch(0, engine::TouchPhase::Ended, from + by);
        Engine().Step();
    }
};

TEST_F(ScrollingPanels, ALongTextInAScrollingAlertScrollsWithADragAndItsButtonStillWorks) {
    int yes = 0, closed = 0;
    // A handle and not a pointer, because the button tap at the end destroys the alert and the
    // test then asks whether it is gone.
    engine::Handle<AlertPanelScript> alert(AlertPanels::CreateAlertPanel({.title = "STATS",
                                                                      .description = LongText(),
                                                                      .yes = [&](PanelScript*) { ++yes; },
                                                                      .close = [&](PanelScript*) { ++closed; },
                                                                      .canScroll = true}));
    ASSERT_TRUE(alert);
    Settle();
    engine::ScrollRect* scroll = ScrollOf(*alert);
    ASSERT_NE(scroll, nullptr) << "the description lies in a scroll view";
    const engine::RectTransform& view = *scroll->ViewRect();
    const engine::RectTransform& content = *scroll->content;
    const engine::RectTransform& row = *alert->description->GetComponent<engine::RectTransform>();
    EXPECT_EQ(alert->description->text(), LongText());
    EXPECT_NEAR(row.Size().y, alert->description->GetRenderedHeight(), 1e-3) << "the row is as tall as the text";
    // Content over twice the view's height leaves more than a full view of travel, which gives the
    // first drag room to stop between the two ends.
    EXPECT_GT(content.Size().y, 2 * view.Size().y);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "it opens on the text's first line";

    // A tap on the text neither closes the panel nor reaches the dark screen behind it.
    TapAt(OnScreen(view));
    EXPECT_TRUE(alert);
    EXPECT_EQ(closed, 0);

    const float before = content.WorldRect().y;
    Drag(OnScreen(view), {0, 120});  // the finger moves up: the text follows it
    ASSERT_TRUE(alert) << "a drag closes nothing";
    const float pixelsPerUnit = engine::Camera::Main()->PixelsPerUnit();
    // The drag is in screen pixels but the content moves in world units, so the distance is
    // divided by the camera's scale. At 60 pixels per unit, for instance, 120 pixels would be 2
    // units.
    EXPECT_NEAR(content.WorldRect().y - before, 120 / pixelsPerUnit, 0.05f);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0);

    // Far more than the text can travel, so the position must stop at the end. The content's lower
    // edge then lines up with the view's.
    Drag(OnScreen(view), {0, 5000});
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4) << "stops at the text's last line";
    EXPECT_NEAR(content.WorldRect().y, view.WorldRect().y, 1e-3);

    // What lies outside the view is clipped to it.
    const engine::DrawList& frame = Engine().renderer().LastFrame();
    // Without this flag the loop would pass even if no record matched and none of its checks had
    // run.
    bool drawn = false;
    for (const engine::DrawRecord& record : frame.records) {
        if (record.kind != engine::DrawKind::Text || record.text != LongText()) continue;
        drawn = true;
        ASSERT_TRUE(record.clip.has_value());
        // The clip is measured in pixels and the view in world units, hence the scale. One pixel
        // of tolerance allows for rounding.
        EXPECT_NEAR(record.clip->height, view.WorldRect().height * pixelsPerUnit, 1);
        EXPECT_GE(record.fontPixels, 12) << "readable at 540 x 960";
    }
    EXPECT_TRUE(drawn);

    // The view has been scrolled to its end by now, so this also shows that dragging leaves the
    // button in place and able to take a tap.
    Tap(*alert->yesButton);
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(alert);
}

TEST_F(ScrollingPanels, AShortTextStandsInTheMiddleOfTheViewAndDoesNotMove) {
    // The description is a text key with a short text behind it, and the font range is given
    // explicitly. The row must be measured after those sizes are applied, or its height would not
    // match the rendered text.
    AlertPanelScript* alert = AlertPanels::CreateConfirmationPanel({.title = "RETIRE",
                                                                .description = "RETIRE_CONFIRMATION",
                                                                .canScroll = true,
                                                                .minFontSize = 2,
                                                                .maxFontSize = 3});
    ASSERT_NE(alert, nullptr);
    Settle();
    engine::ScrollRect* scroll = ScrollOf(*alert);
    ASSERT_NE(scroll, nullptr);
    const engine::RectTransform& row = *alert->description->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(row.Size().y, alert->description->GetRenderedHeight(), 1e-3) << "measured at the sizes set last";
    EXPECT_NEAR(row.WorldRect().Center().y, scroll->ViewRect()->WorldRect().Center().y, 1e-3);
    const float before = scroll->content->WorldRect().y;
    // The same drag that moved the long text must leave this one where it is, because text that
    // fits in the view has nowhere to scroll.
    Drag(OnScreen(*scroll->ViewRect()), {0, 120});
    EXPECT_FLOAT_EQ(scroll->content->WorldRect().y, before);
    // A confirmation keeps its second button, unlike the scrolling text panel below, whose second
    // button is switched off.
    EXPECT_TRUE(alert->noButton->gameObject().ActiveSelf());
}

TEST_F(ScrollingPanels, TheScrollingTextPanelGrowsItsRowToTheTextAndScrolls) {
    int yes = 0;
    engine::Handle<ScrollTextPanelScript> panel(AlertPanels::CreateScrollTextPanel(
        {.title = "STATS", .description = LongText(), .yes = [&](PanelScript*) { ++yes; }}));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->yesButtonText->text(), "Okay");
    EXPECT_FALSE(panel->noButton->gameObject().ActiveSelf());
    // The row takes its height from the text some frames after opening. Measured earlier, it could
    // still have its starting size.
    Engine().RunFrames(20);  // past the row's and the panel's delays
    ExpandingTextListItem& row = *panel->textItem;
    EXPECT_EQ(row.text->text, LongText());
    EXPECT_NEAR(row.GetComponent<engine::RectTransform>()->Size().y, row.text->RenderedHeight(), 1e-3);

    engine::ScrollRect* scroll = ScrollOf(*panel);
    ASSERT_NE(scroll, nullptr);
    Drag(OnScreen(*scroll->ViewRect()), {0, 120});
    // Falling below 1 is enough to show that the drag reached the scroll view. The exact distance
    // is checked in the long alert's test.
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);
    Tap(*panel->yesButton);
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(panel);
}

TEST_F(ScrollingPanels, ThePlainAlertKeepsItsFixedTextBox) {
    AlertPanelScript* alert = AlertPanels::CreateAlertPanel({.title = "ERROR", .description = "ERROR_GENERAL"});
    ASSERT_NE(alert, nullptr);
    // Scrolling has to be asked for with canScroll. Without it the description has no scroll view
    // among its parents.
    EXPECT_EQ(ScrollOf(*alert), nullptr);
}

}  // namespace
