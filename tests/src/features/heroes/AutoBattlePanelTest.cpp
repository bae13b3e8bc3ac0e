// The auto-battle panel through the real game headless: its option and main buttons tapped
// where they are drawn, on a one-area campaign fixture, with the offline answer of the
// auto-battle request granting and spending what a server would.

#include <cmath>
#include <string>
#include <vector>

#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/ui/OptionsController.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/EnergyBoostPanelScript.h"
#include "src/ui/NotEnoughCurrencyPanels.h"
#include "src/ui/TimeStoneBoostPanelScript.h"
#include "src/features/campaign/StageCapResetPanel.h"
#include "src/features/heroes/AutoBattlePanelScript.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// The tests write their energy and gold as multiples of these two, so the number of payable
// battles can be read from the code: 4 * kStageEnergy + 2 is four battles and a rest of 2.
constexpr int kStageEnergy = 6;
constexpr int kFarmGold = 120;

// Gives the tests a campaign of one area with a stage at difficulty 0 and another at difficulty 1,
// and a player with no energy and no time stones. A test adds just what its case needs and then
// opens the panel, which reads those balances.
class AutoBattlePanelTest : public herotest::HeroPanels {
protected:
    // The base class starts the game first, as the campaign and the player changed below are
    // reached through its singletons.
    void SetUp() override {
        HeroPanels::SetUp();
        // One area: a mastered Normal stage and a mastered Heroic stage.
        AreaInfo area;
        area.AreaID = "Area1";
        for (int difficulty = 0; difficulty < 2; ++difficulty) {
            CampaignStageInfo stage;
            stage.StageId = "AutoStage" + std::to_string(difficulty);
            stage.Energy = kStageEnergy;
            stage.FarmRewards = {Item(ItemType::Gold, kFarmGold)};
            stage.Rewards = {Item(ItemType::Diamond, 5)};
            // Full stars are what the offline answer asks for before it grants anything; one test
            // lowers them to be refused.
            stage.StageData.StarsReceived = ServerVarsModel::MaxStarsPerStage;
            stage.StageData.StageCompleted = stage.StageData.StageUnlocked = true;
            area.Difficulties.push_back(DifficultyInfo{difficulty, {stage}});
        }
        Campaign().SetAreas({area});
        // Spends whatever a new player starts with, so that the amounts added later are the exact
        // balances.
        Player().SpendEnergy(Player().Energy());
        Player().SpendTimeStones(Player().TimeStones());
    }
    static MainCampaignModel& Campaign() { return *MainCampaignModel::instance(); }
    CampaignStageInfo& Stage(int difficulty) { return *Campaign().GetStageInfo(0, difficulty, 0); }

    AutoBattlePanelScript* Open(int difficulty) {
        // The leading :: is needed: inside this class plain HeroPanels names the base class, not
        // the namespace with the panel factories.
        AutoBattlePanelScript* panel = ::HeroPanels::CreateCampaignAutoBattlePanel(CampaignStageKey{0, difficulty, 0});
        // EXPECT and not ASSERT, since ASSERT needs a function returning void. A null panel is
        // reported here and still handed to the caller.
        EXPECT_NE(panel, nullptr);
        Frames(20);  // past the opening animation
        return panel;
    }
    std::vector<std::string> Labels(const AutoBattlePanelScript& panel) {
        std::vector<std::string> labels;
        for (const auto& label : panel.autoBattleAttemptsTexts) labels.push_back(Text(label));
        return labels;
    }
    static std::string Local(const char* id) { return LocalizationModel::GetLocalizedString(id); }
    // Looks at the last open panel alone. Null means that no panel is open or that the front one
    // is of another type, so a panel covered by another is not found.
    template <class Panel>
    Panel* InFront() {
        const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
        return open.empty() ? nullptr : dynamic_cast<Panel*>(open.back());
    }
    void SetDiamonds(int amount) {
        // Spends the whole balance before adding, which leaves exactly `amount` whatever the
        // player had.
        Player().SpendDiamonds(Player().Diamond());
        Player().AddDiamonds(amount);
    }
    // A heroic stage played to its daily cap, its panel open on the last option.
    AutoBattlePanelScript* OpenCappedHeroicStage() {
        // Energy for three battles and more stones than that, so once the cap is lifted the energy
        // sets the count, at three. The attempts are set before the panel opens, so it starts out
        // capped.
        Player().AddEnergy(3 * kStageEnergy);
        Player().AddTimeStones(20);
        Stage(1).SetStageAttempts(ServerVarsModel::StageDailyCap);
        AutoBattlePanelScript* panel = Open(1);
        TapButton(*panel, "AutoBattleOption3");
        return panel;
    }
};

TEST_F(AutoBattlePanelTest, TheCountsAreCappedByTheEnergyAndTheLastOptionRequestsThemAll) {
    // 26 energy pays for four battles at 6 each, with 2 left over, and the 20 time stones do not
    // limit the count. The last option would be x10 and is cut to x4.
    Player().AddEnergy(4 * kStageEnergy + 2);
    Player().AddTimeStones(20);
    const int gold = Player().Gold();
    AutoBattlePanelScript* panel = Open(0);
    TapButton(*panel, "AutoBattleOption3");
    EXPECT_EQ(Labels(*panel), (std::vector<std::string>{Local("OFF"), "x1", "x3", "x4"}));
    EXPECT_EQ(panel->AutoBattleAttempts(), 4);
    EXPECT_EQ(Text(panel->autoBattleButtonText), Local("AUTO_BATTLE"));
    EXPECT_EQ(Text(panel->autoBattleButtonCostText), "<sprite=16> 4 <sprite=8> " + std::to_string(4 * kStageEnergy));
    ExpectReadable();

    TapButton(*panel, "AutoBattleButton");
    Frames(5);
    EXPECT_EQ(Player().Energy(), 2);
    EXPECT_EQ(Player().TimeStones(), 16);
    EXPECT_EQ(Player().Gold(), gold + 4 * kFarmGold) << "the farm rewards times the count";
    // The 2 energy left pay for no battle, and with a limit of zero the labels go back to their
    // full counts.
    EXPECT_EQ(Labels(*panel), (std::vector<std::string>{Local("OFF"), "x1", "x3", "x10"}))
        << "refreshed after the reply: nothing is payable now";
    EXPECT_EQ(OptionsController::instance()->CampaignAutoBattleDefaultIndex, 3) << "the option is remembered";
}

TEST_F(AutoBattlePanelTest, WithNoEnergyTheCountsAreUncappedAndNothingIsRequested) {
    Player().AddTimeStones(20);
    const int gold = Player().Gold();
    AutoBattlePanelScript* panel = Open(0);
    TapButton(*panel, "AutoBattleOption2");
    EXPECT_EQ(Labels(*panel), (std::vector<std::string>{Local("OFF"), "x1", "x3", "x10"}));
    // The label still says x3, but the count that would be requested is 0, which is why the tap
    // below spends nothing.
    EXPECT_EQ(panel->AutoBattleAttempts(), 0);
    TapButton(*panel, "AutoBattleButton");
    Frames(5);
    EXPECT_EQ(Player().TimeStones(), 20);
    EXPECT_EQ(Player().Gold(), gold);
}

TEST_F(AutoBattlePanelTest, TheInfinityStoneDropsTheTimeStonesFromTheCostAndTheLimit) {
    // 18 energy would pay for three battles, but each also costs a time stone and there are none,
    // so the count starts at 0. The infinity stone takes that second limit away.
    Player().AddEnergy(3 * kStageEnergy);
    AutoBattlePanelScript* panel = Open(0);
    TapButton(*panel, "AutoBattleOption2");
    EXPECT_EQ(panel->AutoBattleAttempts(), 0) << "no time stones";
    Player().UnlockInfinityStone();
    EXPECT_EQ(panel->AutoBattleAttempts(), 3) << "refreshed by the unlock";
    EXPECT_EQ(Text(panel->autoBattleButtonCostText), "<sprite=8> " + std::to_string(3 * kStageEnergy));
    // The unlock tells the player what the stone does, over the panel.
    Frames(20);
    auto* info = InFront<AlertPanelScript>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->PanelType, AlertPanelType::InfinityStone);
    EXPECT_EQ(Text(info->title), Local("STORE_INFINITY_STONE_TITLE"));
    EXPECT_EQ(Text(info->description), Local("STORE_INFINITY_STONE_UNLOCK_DESC"));
    // The alert lies over the auto-battle panel and has to be closed before the button beneath can
    // be tapped.
    Tap(*info->yesButton);
    Frames(5);
    ASSERT_EQ(InFront<AlertPanelScript>(), nullptr);
    TapButton(*panel, "AutoBattleButton");
    Frames(5);
    EXPECT_EQ(Player().Energy(), 0);
}

TEST_F(AutoBattlePanelTest, TooFewTimeStonesOpenTheRefillWhoseClosingRefreshesTheCounts) {
    Player().AddEnergy(3 * kStageEnergy);
    AutoBattlePanelScript* panel = Open(0);
    TapButton(*panel, "AutoBattleOption2");
    ASSERT_EQ(panel->AutoBattleAttempts(), 0) << "no time stones";
    TapButton(*panel, "AutoBattleButton");
    Frames(20);
    const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    ASSERT_FALSE(open.empty());
    auto* refill = dynamic_cast<TimeStoneBoostPanelScript*>(open.back());
    ASSERT_NE(refill, nullptr) << "the time-stone refill in front";
    // Stones that arrive while the refill is open show once it closes.
    Player().AddTimeStones(3);
    // Closing the refill is what makes the panel count again: three stones and 18 energy now give
    // three battles.
    Tap(*refill->smallCloseButton);
    Frames(3);
    EXPECT_EQ(panel->AutoBattleAttempts(), 3);
}

TEST_F(AutoBattlePanelTest, AHeroicStageShowsItsDailyAttemptsAndCountsTheBattles) {
    Player().AddEnergy(3 * kStageEnergy + 1);
    Player().AddTimeStones(20);
    // Two of the day's five battles are used, which leaves three, the same number that 19 energy
    // pays for at 6 each. The button shows the battles left, [3/5], and playing them takes the
    // stage's count from 2 to 5.
    Stage(1).SetStageAttempts(2);
    AutoBattlePanelScript* panel = Open(1);
    TapButton(*panel, "AutoBattleOption3");
    EXPECT_EQ(Labels(*panel), (std::vector<std::string>{Local("OFF"), "x1", "x2", "x3"}));
    EXPECT_EQ(Text(panel->autoBattleButtonText), Local("AUTO_BATTLE") + " [3/5]");
    TapButton(*panel, "AutoBattleButton");
    Frames(5);
    EXPECT_EQ(Stage(1).StageData.StageDailyAttempts, 5);
    EXPECT_EQ(Player().TimeStones(), 17);
    EXPECT_EQ(Text(panel->autoBattleButtonText), Local("AUTO_BATTLE") + " [0/5]");
    const int energy = Player().Energy();
    TapButton(*panel, "AutoBattleButton");
    Frames(5);
    EXPECT_EQ(Player().Energy(), energy) << "the cap reached, nothing is requested";
}

TEST_F(AutoBattlePanelTest, TheRememberedOptionIsRestoredAndOffShowsTheStagesEnergy) {
    Player().AddEnergy(kStageEnergy);
    Player().AddTimeStones(1);
    AutoBattlePanelScript* first = Open(0);
    TapButton(*first, "AutoBattleOption0");
    // The choice has to outlive the panel it was made in, so the first one is destroyed and a new
    // one opened without tapping an option.
    first->DestroyPanel();
    Frames(5);
    AutoBattlePanelScript* panel = Open(0);
    EXPECT_EQ(panel->SelectedIndex(), 0);
    EXPECT_EQ(Text(panel->autoBattleButtonText), Local("BATTLE"));
    // With auto-battle off the price is one ordinary battle, its energy alone, without the
    // time-stone part.
    EXPECT_EQ(Text(panel->autoBattleButtonCostText), "<sprite=8> " + std::to_string(kStageEnergy));
}

TEST_F(AutoBattlePanelTest, TheOfflineAnswerRefusesAStageThatIsNotMastered) {
    Player().AddEnergy(kStageEnergy);
    Player().AddTimeStones(1);
    Stage(0).StageData.StarsReceived = 2;
    AutoBattlePanelScript* panel = Open(0);
    TapButton(*panel, "AutoBattleOption1");
    // Makes sure that the tap below does send a request, so the unchanged balances show the
    // offline answer refusing it.
    ASSERT_EQ(panel->AutoBattleAttempts(), 1) << "the panel itself does not check mastery";
    TapButton(*panel, "AutoBattleButton");
    Frames(5);
    EXPECT_EQ(Player().Energy(), kStageEnergy);
    EXPECT_EQ(Player().TimeStones(), 1);
}

TEST_F(AutoBattlePanelTest, NoEnergyOpensTheEnergyRefillWhoseClosingRefreshesTheCounts) {
    // Plenty of stones and no energy, so it is the missing energy that decides which refill opens.
    Player().AddTimeStones(20);
    AutoBattlePanelScript* panel = Open(0);
    TapButton(*panel, "AutoBattleOption2");
    ASSERT_EQ(panel->AutoBattleAttempts(), 0) << "no energy";
    TapButton(*panel, "AutoBattleButton");
    Frames(20);
    auto* refill = InFront<EnergyBoostPanelScript>();
    ASSERT_NE(refill, nullptr) << "the energy refill in front";
    Player().AddEnergy(3 * kStageEnergy);
    Tap(*refill->smallCloseButton);
    Frames(3);
    EXPECT_EQ(panel->AutoBattleAttempts(), 3);
}

TEST_F(AutoBattlePanelTest, AtTheDailyCapTheResetPanelNamesTheStageAndItsPurchaseResetsTheCount) {
    const int cost = ServerVarsModel::StageCapResetCost;
    // At a price of zero, the emptied diamond balance checked below would not show that anything
    // was paid.
    ASSERT_GT(cost, 0);
    SetDiamonds(cost);  // exactly the price
    AutoBattlePanelScript* panel = OpenCappedHeroicStage();
    TapButton(*panel, "AutoBattleButton");
    Frames(20);
    auto* reset = InFront<StageCapResetPanel>();
    ASSERT_NE(reset, nullptr) << "the cap's reset in front";
    EXPECT_EQ(Text(reset->resetExplanationText),
              "A heroic stage can be played 5 times a day. Reset the count of <color=#DD7B32>Stage 1-1</color> now, "
              "or wait for the daily reset.");
    EXPECT_EQ(Text(reset->resetButtonCost), "<sprite=0> " + std::to_string(cost));
    ExpectReadable();
    // The stage's name is drawn in its tag's colour, the words around it in the label's own.
    auto orange = [](engine::Color c) {
        // Each channel of the tag's hex colour is scaled to 0..1, for example DD, 221 of 255,
        // about 0.867. The tolerance allows for float rounding.
        return std::abs(c.r - 0xDD / 255.0f) < 1e-6f && std::abs(c.g - 0x7B / 255.0f) < 1e-6f &&
               std::abs(c.b - 0x32 / 255.0f) < 1e-6f;
    };
    int named = 0, words = 0;
    for (const engine::DrawRecord& record : run->engine.renderer().LastFrame().records) {
        // One label can be drawn as several records, one for each colour, and all of them carry
        // the label's full source text. Matching on that text picks out the pieces of this label.
        if (record.kind != engine::DrawKind::Text || record.text != Text(reset->resetExplanationText)) continue;
        std::string drawn;
        for (const engine::DrawTextLine& line : record.lines) drawn += line.text;
        std::erase(drawn, ' ');  // a wrap inside the name drops its space
        if (drawn == "Stage1-1") {
            ++named;
            EXPECT_TRUE(orange(record.color)) << "the name in its tag's colour";
        } else {
            ++words;
            EXPECT_EQ(drawn.find("Stage1-1"), std::string::npos) << "the name is not drawn in the label's colour";
            EXPECT_FALSE(orange(record.color));
        }
    }
    // The loop passes silently if no record matches, so both kinds of piece must have been seen at
    // least once.
    EXPECT_GE(named, 1);
    EXPECT_GE(words, 1);
    TapButton(*reset, "ResetButton");
    Frames(10);  // the offline backend answers on the next frame
    EXPECT_EQ(Player().Diamond(), 0);
    EXPECT_EQ(Stage(1).StageData.StageDailyAttempts, 0);
    EXPECT_EQ(InFront<StageCapResetPanel>(), nullptr) << "closed by the reply";
    EXPECT_EQ(Text(panel->autoBattleButtonText), Local("AUTO_BATTLE") + " [5/5]") << "refreshed as the reset closed";
    // The day's five battles are available again, and the 18 energy limits the count to three.
    EXPECT_EQ(panel->AutoBattleAttempts(), 3);
}

TEST_F(AutoBattlePanelTest, TheCapResetShortOfDiamondsAsksForThemAndTheDailyResetClosesIt) {
    const int cost = ServerVarsModel::StageCapResetCost;
    SetDiamonds(cost - 1);
    AutoBattlePanelScript* panel = OpenCappedHeroicStage();
    TapButton(*panel, "AutoBattleButton");
    Frames(20);
    auto* reset = InFront<StageCapResetPanel>();
    ASSERT_NE(reset, nullptr);
    TapButton(*reset, "ResetButton");
    Frames(5);
    auto* shortfall = InFront<NotEnoughHCPanelScript>();
    ASSERT_NE(shortfall, nullptr);
    Frames(20);
    shortfall->DestroyPanel();
    Frames(5);
    // Still one diamond short of the price, as set at the start: the tap opened the shortfall
    // panel instead of buying.
    EXPECT_EQ(Player().Diamond(), cost - 1) << "nothing was sent";
    EXPECT_EQ(Stage(1).StageData.StageDailyAttempts, ServerVarsModel::StageDailyCap);
    // Compares the pointer, so it is the same panel that stayed open and not a new one.
    ASSERT_EQ(InFront<StageCapResetPanel>(), reset) << "still open";
    // Called directly, since the test cannot wait for the day to turn.
    reset->StageCapResetTimer();  // the daily reset arrives
    Frames(3);
    EXPECT_EQ(InFront<StageCapResetPanel>(), nullptr);
}

}  // namespace
