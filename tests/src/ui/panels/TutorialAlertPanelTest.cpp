// The tutorials' alert: smaller, at a depth of its own that the stack leaves alone, closable
// only by its one button, and grown with a long text.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "src/ui/TutorialAlertPanelScript.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/options/OptionsPanels.h"

namespace {

// The menus fixture supplies Engine(), Panels() and the tap and back-key helpers used here. The
// layout test at the end needs no running game, so it has a suite name of its own: gtest does not
// allow TEST and TEST_F to share one suite.
class TutorialAlert : public paneltest::InTheMenus {};

TEST_F(TutorialAlert, ItStandsAtItsOwnDepthAndScaleAndOnlyItsOkayButtonClosesIt) {
    int yes = 0, closed = 0;
    // Held through a handle, which turns false once the panel is gone, so the test can ask whether
    // the alert has closed without touching a dead pointer.
    engine::Handle<TutorialAlertPanelScript> alert(
        AlertPanels::CreateTutorialAlertPanel({.title = "OPTIONS",
                                           .description = "PICK_LANGUAGE",
                                           .yes = [&](PanelScript*) { ++yes; },
                                           .close = [&](PanelScript*) { ++closed; },
                                           .canScroll = true}));
    ASSERT_TRUE(alert) << "a scrolling request still gets the tutorial alert";
    EXPECT_EQ(alert->transform().Position().z, TutorialAlertPanelScript::kDepth);
    EXPECT_EQ(alert->transform().LocalScale().x, TutorialAlertPanelScript::kScale);
    Engine().RunFrames(15);
    EXPECT_EQ(alert->yesButtonText->text(), "Okay");
    EXPECT_FALSE(alert->noButton->gameObject().ActiveSelf());

    // Another panel opening restacks the others, not this one.
    ASSERT_NE(OptionsPanels::CreateOptionsPanel(true), nullptr);
    EXPECT_EQ(alert->transform().Position().z, TutorialAlertPanelScript::kDepth);
    Panels().CloseAllActivePanels();
    Engine().RunFrames(2);
    ASSERT_FALSE(alert) << "closing every panel closes it too";

    alert = engine::Handle<TutorialAlertPanelScript>(
        AlertPanels::CreateTutorialAlertPanel({.description = "PICK_LANGUAGE", .yes = [&](PanelScript*) { ++yes; }}));
    ASSERT_TRUE(alert);
    Engine().RunFrames(15);
    // A point in the corner of the screen, away from the panel, so the tap lands on the darkened
    // background.
    TapAt({3, 3});
    PressBack();
    ASSERT_TRUE(alert) << "neither the dark screen nor the back key closes it";
    Tap(*alert->yesButton);
    Engine().RunFrames(2);
    EXPECT_FALSE(alert);
    // Both alerts add to the same counter, so one means the button ran the action once and closing
    // every panel earlier did not run it.
    EXPECT_EQ(yes, 1);
    // The first alert was the one given a close action, so zero shows that CloseAllActivePanels
    // took it down without running that action.
    EXPECT_EQ(closed, 0);
}

TEST_F(TutorialAlert, ALongTextMakesThePanelTallerAndAShortOneGivesTheSpaceBack) {
    TutorialAlertPanelScript* alert = AlertPanels::CreateTutorialAlertPanel({.title = "OPTIONS", .description = "OK"});
    ASSERT_NE(alert, nullptr);
    // The height with a one-line text is the base that the growth is measured from. It is compared
    // again after the long text and after the short one, so growth left over from an earlier text
    // would show.
    const float height = alert->panelBG->size.y;
    EXPECT_EQ(alert->Growth(), 0);
    std::string text;
    for (int line = 0; line < 10; ++line) text += "A line of the tutorial's long explanation\n";
    alert->SetDescription(text);
    EXPECT_GT(alert->Growth(), 0);
    EXPECT_FLOAT_EQ(alert->panelBG->size.y, height + alert->Growth());
    alert->SetDescription("Short");
    EXPECT_EQ(alert->Growth(), 0);
    EXPECT_FLOAT_EQ(alert->panelBG->size.y, height);
}

TEST(TutorialAlertLayout, TheBackgroundIs550Then38ALineFromTheSeventhAnd1310PastTwentyFive) {
    struct Case {
        int lines;
        float height;  // design pixels
    };
    // The seventh line adds 57 to the base of 550, and the lines after it add 38 each: 25 lines
    // give 607 + 18 * 38 = 1291. One more would give 1329, but from 26 lines on the height stays
    // at 1310.
    const Case cases[] = {{0, 550}, {1, 550}, {6, 550}, {7, 607}, {8, 645}, {25, 1291}, {26, 1310}, {60, 1310}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TutorialAlertPanelScript::BackgroundHeightForLines(c.lines), c.height) << c.lines << " lines";
}

}  // namespace
