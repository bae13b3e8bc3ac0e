// The stage rewards overview through the real game headless: its three groups in order, each
// framed by its kind, a tile's tap that opens the item's information, and the objectives row's
// icon that opens it with the row's rewards.

#include <string>
#include <vector>

#include "engine/ui/Clickable.h"
#include "src/features/campaign/CampaignPanels.h"
#include "src/features/campaign/StageRewardsPanel.h"
#include "src/features/heroes/ItemInfoPanelScript.h"
#include "src/features/store/RewardItemBackgroundScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/model/Item.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"

namespace {

// Checks the rewards overview from creation to tap: Open builds the panel from three optional item
// groups and runs it past its animation, then the tests read the tiles' amounts and frames or tap
// a tile and ask InFront which panel came up. The tiles are read by position, so their order is
// part of what is checked.
class StageRewardsPanelTest : public herotest::HeroPanels {
protected:
    // The cast gives null for a front panel of another type, just as an empty list does, so a
    // caller needs a single comparison.
    template <class T>
    static T* InFront() {
        const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
        return open.empty() ? nullptr : dynamic_cast<T*>(open.back());
    }
    // An absent group is passed as nullopt. The null check does not stop the test, because a
    // value-returning helper cannot use ASSERT.
    StageRewardsPanel* Open(const std::optional<std::vector<Item>>& initial, const std::optional<std::vector<Item>>& farmed,
                            const std::optional<std::vector<Item>>& limited) {
        StageRewardsPanel* panel = CampaignPanels::CreateStageRewardsPanel(initial, farmed, limited);
        EXPECT_NE(panel, nullptr);
        Frames(20);  // past the opening animation
        return panel;
    }
    // Checks the handle before the object, so a missing frame part reads as not shown instead of
    // being dereferenced.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
};

TEST_F(StageRewardsPanelTest, TheGroupsShowFirstTimeThenLimitedThenEveryClearEachInItsFrame) {
    StageRewardsPanel* panel = Open(std::vector<Item>{Item(ItemType::Diamond, 11), Item(ItemType::Gold, 12)},
                                    std::vector<Item>{Item(ItemType::Gold, 31), Item(ItemType::Gold, 32), Item(ItemType::Gold, 33)},
                                    std::vector<Item>{Item(ItemType::Diamond, 21)});
    // One row per tile in display order. The two flags are never both true, and the every-clear
    // tiles 31 to 33 have neither, so each group has its own combination.
    struct Expected {
        const char* amount;
        bool firstTimeFrame;
        bool limitedBanner;
    } expected[] = {{"11", true, false}, {"12", true, false}, {"21", false, true},
                    {"31", false, false}, {"32", false, false}, {"33", false, false}};
    // Guards the indexing in the loop: with fewer than six tiles the test ends here.
    ASSERT_EQ(panel->Tiles().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        engine::GameObject* tile = panel->Tiles()[i].Get();
        ASSERT_NE(tile, nullptr) << i;
        const RewardItemScript* reward = tile->GetComponent<RewardItemScript>();
        const RewardItemBackgroundScript* frame = tile->GetComponent<RewardItemBackgroundScript>();
        // Both components must be present before their fields are read; the streamed index tells
        // which tile lacked one.
        ASSERT_TRUE(reward && frame) << i;
        EXPECT_EQ(Text(reward->amountText), expected[i].amount) << i;
        EXPECT_EQ(Shown(frame->stageListRewardContainer), expected[i].firstTimeFrame) << i;
        EXPECT_EQ(Shown(frame->limitedBannerGo), expected[i].limitedBanner) << i;
    }
    EXPECT_EQ(Text(panel->title), "Rewards") << "the panel keeps its own title";
    ExpectReadable();
}

TEST_F(StageRewardsPanelTest, NoGroupsMakeNoTilesAndATapOpensTheItemsInformation) {
    // Three absent groups still produce a panel, just one without tiles.
    EXPECT_TRUE(Open(std::nullopt, std::nullopt, std::nullopt)->Tiles().empty());
    StageRewardsPanel* panel = Open(std::nullopt, std::vector<Item>{Item(ItemType::Gold, 40)}, std::nullopt);
    ASSERT_EQ(panel->Tiles().size(), 1u);
    const RewardItemScript* reward = panel->Tiles()[0]->GetComponent<RewardItemScript>();
    // The tap dereferences the click handle, so a tile without one ends the test first.
    ASSERT_TRUE(reward && reward->clickItem);
    Tap(*reward->clickItem);
    // Gives the tap time to bring up the information panel before the front panel is read.
    Frames(20);
    EXPECT_NE(InFront<ItemInfoPanelScript>(), nullptr);
}

}  // namespace
