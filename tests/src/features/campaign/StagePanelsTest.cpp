// The stage panels through the real game headless: the rewards overview's three groups in
// order, each framed by its kind, and a tile's tap that opens the item's information; the
// requirements list's rows, its empty state and its note.

#include <string>
#include <vector>

#include "engine/ui/Clickable.h"
#include "src/features/campaign/CampaignPanels.h"
#include "src/features/campaign/StageRequirementsPanel.h"
#include "src/features/campaign/StageRewardsPanel.h"
#include "src/foundation/ZVText.h"
#include "src/features/heroes/ItemInfoPanelScript.h"
#include "src/features/store/RewardItemBackgroundScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/model/Item.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"

namespace {

// Drives the two stage panels through the real game by building each with its CampaignPanels
// factory, running frames until it has opened, and reading back the scene objects a player would
// see. The rewards tests go through Open, which takes the three optional item groups, then inspect
// the tiles or tap one and look at the panel in front. The requirements tests call their factory
// directly and compare the rows, the label, the empty-state text and the note with the input.
// Frames have to run after each creation or tap before the result is read.
class StagePanels : public herotest::HeroPanels {
protected:
    // Treats the last entry of the list as the panel in front. The result is null both when no
    // panel is open and when the front one has another type, so one null check covers both.
    template <class T>
    static T* InFront() {
        const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
        return open.empty() ? nullptr : dynamic_cast<T*>(open.back());
    }
    // Uses EXPECT rather than ASSERT because a gtest ASSERT cannot return from a function that
    // yields a value. A null panel is therefore recorded as a failure and still handed to the
    // caller.
    StageRewardsPanel* Open(const std::optional<std::vector<Item>>& initial, const std::optional<std::vector<Item>>& farmed,
                            const std::optional<std::vector<Item>>& limited) {
        StageRewardsPanel* panel = CampaignPanels::CreateStageRewardsPanel(initial, farmed, limited);
        EXPECT_NE(panel, nullptr);
        Frames(20);  // past the opening animation
        return panel;
    }
    // A null handle counts as hidden, and so does an object that is active itself but sits under
    // an inactive parent.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
};

TEST_F(StagePanels, TheGroupsShowFirstTimeThenLimitedThenEveryClearEachInItsFrame) {
    // The arguments go in as first-time, every-clear, limited, while the tiles are expected as
    // first-time, limited, every-clear. The amounts are numbered by expected place: 11 and 12,
    // then 21, then 31 to 33, so a misplaced group shows up as a wrong number.
    StageRewardsPanel* panel = Open(std::vector<Item>{Item(ItemType::Diamond, 11), Item(ItemType::Gold, 12)},
                                    std::vector<Item>{Item(ItemType::Gold, 31), Item(ItemType::Gold, 32), Item(ItemType::Gold, 33)},
                                    std::vector<Item>{Item(ItemType::Diamond, 21)});
    struct Expected {
        const char* amount;
        bool firstTimeFrame;
        bool limitedBanner;
    } expected[] = {{"11", true, false}, {"12", true, false}, {"21", false, true},
                    {"31", false, false}, {"32", false, false}, {"33", false, false}};
    // Stops the test on a wrong count, since the loop below indexes the tiles by the expected
    // table's length.
    ASSERT_EQ(panel->Tiles().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        engine::GameObject* tile = panel->Tiles()[i].Get();
        ASSERT_NE(tile, nullptr) << i;
        const RewardItemScript* reward = tile->GetComponent<RewardItemScript>();
        const RewardItemBackgroundScript* frame = tile->GetComponent<RewardItemBackgroundScript>();
        ASSERT_TRUE(reward && frame) << i;
        EXPECT_EQ(Text(reward->amountText), expected[i].amount) << i;
        EXPECT_EQ(Shown(frame->stageListRewardContainer), expected[i].firstTimeFrame) << i;
        EXPECT_EQ(Shown(frame->limitedBannerGo), expected[i].limitedBanner) << i;
    }
    EXPECT_EQ(Text(panel->title), "Rewards") << "the panel keeps its own title";
    ExpectReadable();
}

TEST_F(StagePanels, NoGroupsMakeNoTilesAndATapOpensTheItemsInformation) {
    EXPECT_TRUE(Open(std::nullopt, std::nullopt, std::nullopt)->Tiles().empty());
    StageRewardsPanel* panel = Open(std::nullopt, std::vector<Item>{Item(ItemType::Gold, 40)}, std::nullopt);
    ASSERT_EQ(panel->Tiles().size(), 1u);
    const RewardItemScript* reward = panel->Tiles()[0]->GetComponent<RewardItemScript>();
    ASSERT_TRUE(reward && reward->clickItem);
    Tap(*reward->clickItem);
    // The information panel needs frames to open before InFront looks for it.
    Frames(20);
    EXPECT_NE(InFront<ItemInfoPanelScript>(), nullptr);
}

TEST_F(StagePanels, RequirementRowsShowTheirStateAndTheNoteFollowsThem) {
    struct Case {
        const char* name;
        // Each requirement pairs the row's text with whether it is met; the second member picks
        // the icon and the colours checked below.
        std::vector<StageRequirementsPanel::Requirement> requirements;
        const char* note;
        bool noteShown;
    } cases[] = {
        {"two rows and a note", {{"Every hero has 3 stars or more", false}, {"Vex fights in the team", true}}, "Bonus: x2", true},
        {"a blank note hides", {{"Vex fights in the team", true}}, "  \n", false},
    };
    for (const Case& c : cases) {
        StageRequirementsPanel* panel = CampaignPanels::CreateStageRequirementsPanel(c.requirements, "Title", "Label", c.note);
        ASSERT_NE(panel, nullptr) << c.name;
        Frames(20);
        EXPECT_EQ(Text(panel->title), "Title") << c.name;
        EXPECT_TRUE(panel->requirementsLabelText->gameObject().ActiveInHierarchy()) << c.name;
        EXPECT_FALSE(Shown(panel->noRequirementsTextGo)) << c.name;
        ASSERT_EQ(panel->Rows().size(), c.requirements.size()) << c.name;
        // Rows are compared by index, so they must keep the order of the requirements passed in.
        for (size_t i = 0; i < c.requirements.size(); ++i) {
            const StageRequirementsListItem& row = *panel->Rows()[i];
            const bool met = c.requirements[i].second;
            EXPECT_EQ(row.requirementText->text(), c.requirements[i].first) << c.name;
            EXPECT_EQ(row.requirementIcon->SpriteName(), met ? "iconCheckBundle" : "iconRedX") << c.name;
            const engine::Color text = met ? engine::Color{0.16f, 0.31f, 0.38f, 1} : engine::Color{0.74f, 0.27f, 0.15f, 1};
            const engine::Color background =
                met ? engine::Color{0.93f, 0.89f, 0.82f, 1} : engine::Color{0.91f, 0.78f, 0.69f, 1};
            EXPECT_EQ(row.requirementText->GetColour(), text) << c.name;
            EXPECT_EQ(row.backgroundSprite->color, background) << c.name;
        }
        // A note made of nothing but white space, such as the second case's two blanks and a
        // newline, counts as no note and keeps its object hidden.
        EXPECT_EQ(Shown(panel->additionalInfoGo), c.noteShown) << c.name;
        if (c.noteShown) {
            EXPECT_EQ(Text(panel->additionalInfoText), c.note);
            // Sibling indices start at zero: with two requirements the rows take 0 and 1, so the
            // note has to be at 2.
            EXPECT_EQ(panel->additionalInfoGo->transform().SiblingIndex(), int(c.requirements.size()))
                << "the note follows the rows";
        }
        // Closes this case's panel and lets frames pass, so the next case does not open its panel
        // over this one.
        panel->DestroyPanel();
        Frames(5);
    }
}

TEST_F(StagePanels, NoRequirementsShowOnlyTheNoRequirementsText) {
    // An empty list swaps the two texts: the empty-state text appears and the requirements label,
    // visible in the cases above, goes away.
    StageRequirementsPanel* panel = CampaignPanels::CreateStageRequirementsPanel({}, "Title", "Label", "Note");
    ASSERT_NE(panel, nullptr);
    Frames(20);
    EXPECT_TRUE(Shown(panel->noRequirementsTextGo));
    EXPECT_FALSE(panel->requirementsLabelText->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(panel->Rows().empty());
    ExpectReadable();
}

}  // namespace
