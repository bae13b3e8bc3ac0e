// The Event tab's sub-menus in a real start, through the towers' launcher: the slide in and
// out, the one top-bar claim a sub-menu holds, how a tab switch finishes a slide and gives the
// claim up until the player comes back, and the controller parking them all at once.

#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "src/features/events/EventMenu.h"
#include "src/ui/EventMenuListItem.h"
#include "src/ui/SubMenu.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TopPlayerBarScript.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Options = TopPlayerBarDisplayOptions;

// The fixture starts the game, goes to the Event tab and takes the towers' launcher from its page.
// It also keeps the bar's display before any sub-menu opens, which is what the tests expect to see
// again once a sub-menu has given up its claim.
class SubMenuTest : public testing::Test {
protected:
    SubMenuTest() { engine::DataFolder::SetPath(folder.Path()); }
    ~SubMenuTest() override {
        // As the game uses the data folder, it is ended before the path is cleared.
        run.reset();
        engine::DataFolder::SetPath({});
    }

    void SetUp() override {
        run.emplace();
        Frames(2);
        tabs = TabMenu::instance();
        bar = TopPlayerBarScript::OfHUD();
        ASSERT_NE(tabs, nullptr);
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(tabs->SwitchTabHandler(Tab::Event));
        // The page's own slide is given time to end first, so that later frames concern only the
        // sub-menu.
        Frames(30);
        EventMenu* events = EventMenu::OfTabMenu();
        ASSERT_NE(events, nullptr);
        launcher = events->TowerSubMenuLauncher.Get();
        ASSERT_NE(launcher, nullptr);
        tabDisplay = bar->CurrentDisplay();
    }

    void Frames(int n) { run->engine.RunFrames(n); }
    // The sub-menu is made on first use, so it is fetched anew on each call, and the tests call
    // this only after OpenEventMenu.
    SubMenu* Menu() const { return launcher->GetSubMenu(); }
    engine::Vec3 At() const { return Menu()->transform().LocalPosition(); }

    testsupport::LogCapture log;
    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
    TabMenu* tabs = nullptr;
    TopPlayerBarScript* bar = nullptr;
    EventMenuListItem* launcher = nullptr;
    Options tabDisplay;
};

TEST_F(SubMenuTest, ItSlidesInFromTheRightHoldsOneClaimAndClosingParksItAndRestoresTheBar) {
    EXPECT_EQ(launcher->GetTabMenu(), nullptr) << "made on first use only";
    launcher->OpenEventMenu();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(Menu()->IsShowing());
    EXPECT_TRUE(Menu()->IsAnimating() || At().x > Menu()->Origin().x) << "it starts a screen to the right";
    EXPECT_FLOAT_EQ(Menu()->MoveRightOffset().x, 14.4f);
    EXPECT_FLOAT_EQ(Menu()->MoveOutPosition().y - Menu()->Origin().y, 46.8f);
    EXPECT_EQ(bar->CurrentDisplay(), Options::DungeonTabDisplay());
    Frames(30);
    EXPECT_FALSE(Menu()->IsAnimating());
    EXPECT_EQ(At(), Menu()->Origin()) << "the slide ends exactly in view";

    // Opening an already showing sub-menu must not take a second claim on the bar. A second one
    // would outlive the single close below and keep the tab's display from returning.
    launcher->OpenEventMenu();  // again, while it shows
    Frames(30);
    EXPECT_EQ(Menu()->ParentTab(), Tab::Event);
    Menu()->OnCloseButtonClicked();
    EXPECT_TRUE(Menu()->gameObject().ActiveSelf()) << "visible while it slides out";
    Frames(30);
    EXPECT_FALSE(Menu()->IsShowing());
    EXPECT_FALSE(Menu()->gameObject().ActiveSelf());
    // Closing slides the menu out, but it comes to rest at the parking place 46.8 above its
    // origin, switched off.
    EXPECT_EQ(At(), Menu()->MoveOutPosition()) << "parked above the page";
    EXPECT_EQ(bar->CurrentDisplay(), tabDisplay) << "a second opening left no claim behind";
}

TEST_F(SubMenuTest, ATabSwitchMidSlideFinishesItAndTheClaimFollowsTheTab) {
    launcher->OpenEventMenu();
    // Three frames are too few for the slide to end, which the next assertion confirms before the
    // switch is made.
    Frames(3);
    ASSERT_TRUE(Menu()->IsAnimating());
    ASSERT_TRUE(tabs->SwitchTabHandler(Tab::Hero));
    EXPECT_FALSE(Menu()->IsAnimating());
    EXPECT_EQ(At(), Menu()->Origin()) << "the slide ended at once";
    // IsShowing and the object's active flag are separate states. The menu still counts as open
    // while hidden with its tab, and that is how it comes back by itself when Event is selected
    // again.
    EXPECT_TRUE(Menu()->IsShowing());
    EXPECT_FALSE(Menu()->HoldsTopBarClaim()) << "no claim while another tab shows";
    EXPECT_FALSE(Menu()->gameObject().ActiveSelf());

    ASSERT_TRUE(tabs->SwitchTabHandler(Tab::Event));
    EXPECT_TRUE(Menu()->gameObject().ActiveSelf());
    EXPECT_TRUE(Menu()->HoldsTopBarClaim());
    EXPECT_EQ(bar->CurrentDisplay(), Options::DungeonTabDisplay());
    // The false parks the menu without a slide, so the bar can be checked with no frames in
    // between.
    Menu()->MoveOut(false);
    EXPECT_EQ(bar->CurrentDisplay(), tabDisplay) << "a single claim was held";
}

TEST_F(SubMenuTest, AClosedSubMenuStaysParkedAcrossTabSwitches) {
    launcher->OpenEventMenu();
    Frames(30);
    Menu()->OnCloseButtonClicked();
    Frames(30);
    ASSERT_TRUE(tabs->SwitchTabHandler(Tab::Main));
    // Returning to Event brings back only a sub-menu that was still showing. A closed one must
    // stay switched off, parked and without a claim.
    ASSERT_TRUE(tabs->SwitchTabHandler(Tab::Event));
    Frames(2);
    EXPECT_FALSE(Menu()->IsShowing());
    EXPECT_FALSE(Menu()->gameObject().ActiveSelf());
    EXPECT_FALSE(Menu()->HoldsTopBarClaim());
    EXPECT_EQ(At(), Menu()->MoveOutPosition());
}

TEST_F(SubMenuTest, MovingAllOutParksShowingAndParkedSubMenusAtOnce) {
    SubMenuController* controller = &tabs->SubMenus();
    launcher->OpenEventMenu();
    Frames(3);
    ASSERT_EQ(controller->AllEventTabs().size(), 1u);
    // The menu is caught in the middle of its slide in, so the controller has to end that slide as
    // well as park the menu and release its claim.
    controller->MoveOutAllEventTabs();
    EXPECT_FALSE(Menu()->IsAnimating()) << "no slide";
    EXPECT_FALSE(Menu()->IsShowing());
    EXPECT_EQ(At(), Menu()->MoveOutPosition());
    EXPECT_EQ(bar->CurrentDisplay(), tabDisplay);
    controller->MoveOutAllEventTabs();  // already parked: nothing changes
    EXPECT_EQ(At(), Menu()->MoveOutPosition());
    EXPECT_FALSE(Menu()->HoldsTopBarClaim());
}

}  // namespace
