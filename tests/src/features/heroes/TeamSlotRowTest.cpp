// The team row's figures under a real finger: a drag swaps two slots' figures (reordering the
// team, never losing or doubling a hero), a drop on the own slot or beside the row changes
// nothing, the preview returns the last previewed figure and slides the new one home, a quick
// tap opens the hero once and raises OnClick, a slow one does nothing, a long press opens the
// hero alone (not in the modes without upgrades), and an empty figure takes no touch.

#include <gtest/gtest.h>

#include "src/ui/PanelModel.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "tests/src/features/heroes/TeamItemsFixture.h"

namespace {

using teamitemstest::TeamItemsTest;
using Ids = std::vector<std::string>;

class TeamSlotRowTest : public TeamItemsTest {
protected:
    void SetUp() override {
        TeamItemsTest::SetUp();
        row = &NewRow();
        Fill(*row, {&Owned("Hero01"), &Owned("Hero02"), &Owned("Hero03")});
        Frames(1);
    }
    /// The hero panels open now.
    static std::vector<HeroInfoPanel*> HeroPanels() {
        std::vector<HeroInfoPanel*> open;
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true))
            if (auto* hero = dynamic_cast<HeroInfoPanel*>(panel)) open.push_back(hero);
        return open;
    }
    engine::Vec3 Home(int slot) const { return row->HeroSlots()[size_t(slot)]->ItemPosition(); }

    TeamSelectSlotRow* row = nullptr;
};

TEST_F(TeamSlotRowTest, DraggingAFigureOntoAnotherSlotSwapsTheTwoAndReordersTheTeam) {
    ASSERT_EQ(Team(*row), (Ids{"Hero01", "Hero02", "Hero03", "", ""}));
    TeamSelectSlotItem* first = row->ItemAt(0);
    Drag(*row, 0, 2);
    EXPECT_EQ(Team(*row), (Ids{"Hero03", "Hero02", "Hero01", "", ""}));
    EXPECT_EQ(first->CurrentSlot(), row->HeroSlots()[2]) << "the dragged figure now belongs to its new slot";
    EXPECT_EQ(row->ItemAt(0)->CurrentSlot(), row->HeroSlots()[0]);
    ExpectAllHome(*row);

    // Into an empty slot: the hero moves there, its old slot takes the empty figure.
    Drag(*row, 1, 4);
    EXPECT_EQ(Team(*row), (Ids{"Hero03", "", "Hero01", "", "Hero02"}));
    ExpectAllHome(*row);

    // A second swap after the first, from the figure's new home.
    Drag(*row, 2, 0);
    EXPECT_EQ(Team(*row), (Ids{"Hero01", "", "Hero03", "", "Hero02"}));
    ExpectAllHome(*row);
}

TEST_F(TeamSlotRowTest, ADropOnTheOwnSlotOrBesideTheRowLeavesEveryFigureOnItsSlot) {
    const Ids before = Team(*row);
    // Away toward the next slot and back: dropped on its own slot, off centre.
    Down(Home(1));
    Move(Home(1) + engine::Vec3{1.4f, 0.6f, 0});
    Move(Home(1) + engine::Vec3{0.5f, 0, 0});
    Up(Home(1) + engine::Vec3{0.5f, 0, 0});
    EXPECT_EQ(Team(*row), before);
    ExpectAllHome(*row);

    Drag(*row, 1, Home(1) + engine::Vec3{0, 6, 0});  // well above the row
    EXPECT_EQ(Team(*row), before);
    ExpectAllHome(*row);
    EXPECT_TRUE(HeroPanels().empty()) << "a drag is no tap";
}

TEST_F(TeamSlotRowTest, PreviewingASecondSlotReturnsTheFirstAndSlidesTheSecondHome) {
    TeamSelectSlotItem* dragged = row->ItemAt(0);
    TeamSelectSlotItem* onA = row->ItemAt(1);
    TeamSelectSlotItem* onB = row->ItemAt(2);
    Down(Home(0));
    Move(Home(0) + engine::Vec3{1.2f, 0, 0});
    Move(Home(1));
    Frames(1);
    EXPECT_TRUE(dragged->IsDragging());
    EXPECT_EQ(dragged->PreviewSlot(), row->HeroSlots()[1]);
    Frames(10);  // the slide (at most 0.1 s) is over
    EXPECT_NEAR(onA->transform().Position().x, Home(0).x, 1e-3f) << "A's figure previews the swap at the home slot";

    Move(Home(2));
    EXPECT_EQ(dragged->PreviewSlot(), row->HeroSlots()[2]);
    EXPECT_NEAR(onA->transform().Position().x, Home(1).x, 1e-4f) << "A's figure is back at once";
    EXPECT_NE(onB->transform().Position().x, Home(0).x) << "B's figure slides, it does not jump";
    Frames(10);
    EXPECT_NEAR(onB->transform().Position().x, Home(0).x, 1e-3f);
    Up(Home(2));
    EXPECT_EQ(Team(*row), (Ids{"Hero03", "Hero02", "Hero01", "", ""}));
    ExpectAllHome(*row);
}

TEST_F(TeamSlotRowTest, AQuickTapOpensTheHeroOnceAndASlowOneDoesNothing) {
    int clicks = 0;
    engine::Subscription counted = row->ItemAt(1)->OnClick.Subscribe([&] { ++clicks; });
    Down(Home(1));
    Up(Home(1) + engine::Vec3{0.2f, 0.1f, 0});  // moved less than the threshold
    Frames(2);
    ASSERT_EQ(HeroPanels().size(), 1u);
    EXPECT_EQ(HeroPanels().front()->HeroID(), "Hero02");
    EXPECT_EQ(clicks, 1);
    HeroPanels().front()->DestroyPanel();
    Frames(2);

    Down(Home(1));
    Hold(0.4f);  // longer than a tap, shorter than a long press
    Up(Home(1));
    Frames(2);
    EXPECT_TRUE(HeroPanels().empty());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Team(*row), (Ids{"Hero01", "Hero02", "Hero03", "", ""}));
}

TEST_F(TeamSlotRowTest, ALongPressOpensTheHeroAloneOnceUnlessUpgradesAreOff) {
    Down(Home(2));
    Hold(TeamSelectSlotItem::HOLD_TIME + 0.1f);
    Frames(2);
    ASSERT_EQ(HeroPanels().size(), 1u);
    EXPECT_EQ(HeroPanels().front()->HeroID(), "Hero03");
    EXPECT_EQ(HeroPanels().front()->BrowsingList(), Ids{"Hero03"}) << "the hero alone in its list";
    Move(Home(4));  // moving and lifting afterwards does nothing
    Up(Home(4));
    Frames(2);
    EXPECT_EQ(HeroPanels().size(), 1u);
    EXPECT_EQ(Team(*row), (Ids{"Hero01", "Hero02", "Hero03", "", ""}));
    HeroPanels().front()->DestroyPanel();
    Frames(2);

    row->upgradesDisabled = true;
    Down(Home(2));
    Hold(TeamSelectSlotItem::HOLD_TIME + 0.1f);
    Up(Home(2));
    Frames(2);
    EXPECT_TRUE(HeroPanels().empty()) << "no long press in the modes without upgrades";
}

TEST_F(TeamSlotRowTest, AnEmptyFigureTakesNoTouchButCanBeSwappedInto) {
    Drag(*row, 4, 0);
    Down(Home(4));
    Up(Home(4));
    Frames(2);
    EXPECT_TRUE(HeroPanels().empty()) << "the empty figure ignores the tap";
    EXPECT_EQ(Team(*row), (Ids{"Hero01", "Hero02", "Hero03", "", ""}));
    ExpectAllHome(*row);
}

}  // namespace
