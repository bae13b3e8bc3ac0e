// The gauntlet played without a server, as the game's actions make the calls: a run started
// on the game's own map, potions, heroes and coffers taken and paid for, a reshuffle, battles
// reported, a failed start that keeps the run, and the run kept over a restart.

#include <gtest/gtest.h>

#include "src/features/gauntlet/OfflineGauntletLedger.h"
#include "src/battle/gauntlet/GauntletStageReport.h"
#include "src/features/gauntlet/GauntletActions.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVConst.h"
#include "src/model/GauntletModel.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/Team.h"
#include "src/model/TeamModel.h"
#include "src/net/MockBackend.h"
#include "src/net/ServerAPI.h"
#include "tests/support/LogCapture.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"

namespace {

// Drives a gauntlet through the same model singletons and actions the game uses, then reads the
// outcome back from them. Requests are answered over frames, so every call to an action is
// followed by three frames before its effect is checked. Order matters in the tests: a run is
// started first, then a team is stored, then stages are reported as won, since a win is what opens
// the merchant and the later stages. Balances are read just before the step under test, so that
// each check compares a change and not a fixed total.
class OfflineGauntlet : public testsupport::HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        // A fatal failure here keeps the test body from running, so the tests can dereference the
        // model without checking it again.
        ASSERT_NE(Gauntlet(), nullptr);
    }
    // The instance is fetched on each call and not cached, so a test that restarts the game reads
    // the model that exists afterwards.
    static GauntletModel* Gauntlet() { return GauntletModel::instance(); }
    static PlayerModel& Player() { return *PlayerModel::instance(); }
    /// Starts a run and lets its reply arrive; whether the start went through.
    bool StartRun() {
        // Stays false unless the callback runs within the three frames below. The callback writes
        // to this local by reference, so the frames must pass before the method returns.
        bool started = false;
        GauntletActions::StartGauntlet(*Gauntlet(), [&started] { started = true; });
        Frames(3);
        return started;
    }
    template <class Node>
    std::shared_ptr<Node> NodeOf(std::string_view id) {
        // The cast gives null both for an unknown id and for a node of another type. The failure
        // recorded below is not fatal, so null still reaches the caller, who has to check before
        // using it.
        auto node = std::dynamic_pointer_cast<Node>(Gauntlet()->GetNode(id));
        EXPECT_NE(node, nullptr) << id;
        return node;
    }
    /// Reports a battle of `node` fought by the stored gauntlet team; the reply's success.
    bool Report(const std::string& node, const std::string& result, engine::Dictionary metrics = {}) {
        // Optional keeps two outcomes apart: a refusal is a reply holding false, while no reply at
        // all leaves it empty and fails the test. Both return false to the caller.
        std::optional<bool> success;
        // With no team stored the report goes out with an empty hero list.
        const std::shared_ptr<Team> team = TeamModel::instance()->GetTeam(ZVConst::DEFAULT_GAUNTLET_TEAM_KEY);
        GauntletStageReport::Send(*Gauntlet(), node, team ? team->Heroes() : std::vector<Team::HeroPtr>{}, result,
                                  engine::Dictionary{{"SoftCurrency", 0}}, metrics,
                                  [&success](const ServerResponse& reply) { success = reply.IsSuccess(); });
        Frames(3);
        EXPECT_TRUE(success.has_value()) << "the offline backend answers";
        return success.value_or(false);
    }
    /// The gauntlet team of `heroes` (player's own), as the team selection stores it.
    std::shared_ptr<HeroData> FieldTeamOf(const std::string& heroId) {
        // The id must name a hero that HeroModel holds, because the pointer is dereferenced to
        // make the copy. The copy is returned so that a test can look up stamina by its uuid.
        HeroData* hero = HeroModel::instance()->GetHeroData(heroId);
        EXPECT_NE(hero, nullptr);
        auto copy = std::make_shared<HeroData>(*hero);
        const std::vector<Team::HeroPtr> heroes{copy};
        TeamModel::instance()->GetOrCreateTeam(ZVConst::DEFAULT_GAUNTLET_TEAM_KEY, &heroes)->SetHeroes(heroes);
        return copy;
    }
};

TEST_F(OfflineGauntlet, AStartOpensTheMapsFirstStageWithEveryStagesBattleKnown) {
    int starts = 0;
    // Counting calls, where a flag would do for a single event, also catches a start that is
    // announced twice.
    auto listen = Gauntlet()->OnGauntletStart.Subscribe([&starts] { ++starts; });
    ASSERT_TRUE(StartRun());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Gauntlet()->IsGauntletStarted());
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive()) << "the start's blocker went with its reply";
    EXPECT_EQ(Gauntlet()->GetCurrentlyUnlockedStageNodes(), std::vector<std::string>{"stage_1"});
    auto stage = NodeOf<GauntletStageNodeInfo>("stage_2");
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->Stage.empty()) << "a locked stage already names its battle";
    EXPECT_FALSE(stage->NodeUnlocked);
}

TEST_F(OfflineGauntlet, AWonStageCompletesItsNodeOpensItsChildrenAndCostsTheTeamOneStamina) {
    ASSERT_TRUE(StartRun());
    auto hero = FieldTeamOf("Hero01");
    // Read before the report, so a reward paid by the reply would show as a difference.
    const int gold = Player().Gold();
    ASSERT_TRUE(Report("stage_1", "Pass"));
    EXPECT_TRUE(NodeOf<GauntletStageNodeInfo>("stage_1")->NodeCompleted);
    // The comparison covers order as well as content. The won stage_1 has left the list and its
    // two children have taken its place.
    EXPECT_EQ(Gauntlet()->UnlockedNodes(), (std::vector<std::string>{"stage_2", "merchant_gold_1"}));
    // One win takes the hero from 3 to 2.
    EXPECT_EQ(Gauntlet()->GetHeroStamina(hero->uuid()), 2);
    EXPECT_EQ(Player().Gold(), gold) << "the stage's rewards are granted by the result screen, not the report";
    EXPECT_FALSE(Report("stage_1", "Pass")) << "a completed node is not won twice";
}

TEST_F(OfflineGauntlet, ALostBattleCostsStaminaAndARetireWithoutAShotCostsNothing) {
    ASSERT_TRUE(StartRun());
    auto hero = FieldTeamOf("Hero01");
    // The report itself succeeds, and with both counts at zero the stamina stays at 3. The next
    // report has four shots, which is enough to bring it down to 2.
    ASSERT_TRUE(Report("stage_1", "Retired", engine::Dictionary{{"shot_count", 0}, {"total_hero_skills_used_count", 0}}));
    EXPECT_EQ(Gauntlet()->GetHeroStamina(hero->uuid()), 3);
    ASSERT_TRUE(Report("stage_1", "Fail", engine::Dictionary{{"shot_count", 4}, {"total_hero_skills_used_count", 0}}));
    EXPECT_EQ(Gauntlet()->GetHeroStamina(hero->uuid()), 2);
    EXPECT_FALSE(NodeOf<GauntletStageNodeInfo>("stage_1")->NodeCompleted);
    // A lost stage stays open and can be fought again, and nothing beyond it opens.
    EXPECT_EQ(Gauntlet()->GetCurrentlyUnlockedStageNodes(), std::vector<std::string>{"stage_1"});
    EXPECT_FALSE(Report("stage_3", "Pass")) << "a node not yet open";
}

TEST_F(OfflineGauntlet, APotionIsPaidAtTheTiersPriceAndJoinsTheRun) {
    ASSERT_TRUE(StartRun());
    FieldTeamOf("Hero01");
    ASSERT_TRUE(Report("stage_1", "Pass"));
    auto merchant = NodeOf<GauntletMerchantNodeInfo>("merchant_gold_1");
    ASSERT_NE(merchant, nullptr);
    ASSERT_FALSE(merchant->GauntletMerchantItemSlots.empty());
    // Copied before the purchase, because the reply brings new slots and the checks below still
    // need the perk that was bought.
    const GauntletMerchantPerk perk = merchant->GauntletMerchantItemSlots[0]->MerchantPerk;
    const int price = Gauntlet()->GetMerchantPerkInfo(perk)->GetPrice(Gauntlet()->GetCurrentGauntletTierInfo());
    // At a price of zero the gold check after the purchase would prove nothing.
    ASSERT_GT(price, 0);
    // Adding the full price makes the purchase affordable whatever gold the player began with.
    Player().AddGold(price);
    const int gold = Player().Gold();
    GauntletActions::SelectNode(*Gauntlet(), merchant, 0, 0);
    Frames(3);
    EXPECT_EQ(Player().Gold(), gold - price);
    EXPECT_EQ(Gauntlet()->GetMerchantPerkAmount(perk), 1);
    EXPECT_TRUE(merchant->GauntletMerchantItemSlots[0]->IsLocked) << "the node's new slots came with the reply";
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());

    // The same slot again: the perk count stays at 1 and the gold stays where the first purchase
    // left it.
    GauntletActions::SelectNode(*Gauntlet(), merchant, 0, 0);
    Frames(3);
    EXPECT_EQ(Gauntlet()->GetMerchantPerkAmount(perk), 1) << "a taken slot is refused";
    EXPECT_EQ(Player().Gold(), gold - price);
}

TEST_F(OfflineGauntlet, ASlotCostsTheTiersPriceWhateverTheRequestNamesAndIsRefusedWhenShort) {
    ASSERT_TRUE(StartRun());
    FieldTeamOf("Hero01");
    ASSERT_TRUE(Report("stage_1", "Pass"));
    auto merchant = NodeOf<GauntletMerchantNodeInfo>("merchant_gold_1");
    ASSERT_NE(merchant, nullptr);
    ASSERT_FALSE(merchant->GauntletMerchantItemSlots.empty());
    const GauntletMerchantPerk perk = merchant->GauntletMerchantItemSlots[0]->MerchantPerk;
    const int price = Gauntlet()->GetMerchantPerkInfo(perk)->GetPrice(Gauntlet()->GetCurrentGauntletTierInfo());
    ASSERT_GT(price, 0);
    // Adding the price first keeps the spend below from going negative. With 30 gold and a price
    // of 100, the balance becomes 130, 31 is spent and 99 remains, one short.
    Player().AddGold(price);
    Player().SpendGold(Player().Gold() - (price - 1));
    // With no diamonds left, a purchase that charged the 50 named further down could not be paid.
    Player().SpendDiamonds(Player().Diamond());
    ASSERT_EQ(Player().Gold(), price - 1);

    GauntletActions::SelectNode(*Gauntlet(), merchant, 0, 0);
    Frames(3);
    EXPECT_EQ(Gauntlet()->GetMerchantPerkAmount(perk), 0) << "one gold short";
    EXPECT_EQ(Player().Gold(), price - 1);

    // The refused attempt left the slot open, so this single gold is enough for the same slot to
    // be bought.
    Player().AddGold(1);
    // The request names 50 diamonds the player lacks: the slot's price is the tier's alone.
    GauntletActions::SelectNode(*Gauntlet(), merchant, 0, 50);
    Frames(3);
    EXPECT_EQ(Gauntlet()->GetMerchantPerkAmount(perk), 1);
    EXPECT_EQ(Player().Gold(), 0) << "charged the tier's price once";
    EXPECT_EQ(Player().Diamond(), 0);
}

TEST_F(OfflineGauntlet, ATavernHeroJoinsWithTheTiersStaminaAndAReshuffleOffersOthers) {
    ASSERT_TRUE(StartRun());
    FieldTeamOf("Hero01");
    ASSERT_TRUE(Report("stage_1", "Pass"));
    // The tavern is checked as unlocked only after this second win.
    ASSERT_TRUE(Report("stage_2", "Pass"));
    auto tavern = NodeOf<GauntletTavernNodeInfo>("tavern_1");
    ASSERT_NE(tavern, nullptr);
    ASSERT_TRUE(tavern->NodeUnlocked);
    // Kept as a copy of the id, since the reshuffle changes what the slot offers.
    const std::string first = tavern->GauntletTavernHeroSlots.at(0)->HeroData->id();
    Player().AddDiamonds(ServerVarsModel::GauntletTavernReshuffleHCCost);
    const int diamonds = Player().Diamond();
    GauntletActions::ShuffleNode(*Gauntlet(), tavern, GauntletPurchaseType::HardCurrency);
    Frames(3);
    EXPECT_EQ(Player().Diamond(), diamonds - ServerVarsModel::GauntletTavernReshuffleHCCost);
    // Holding the pointer keeps this hero available for the later checks, whatever happens to the
    // slot. Only slot 0 is compared, so the test says nothing of the other offers.
    const std::shared_ptr<HeroData> offered = tavern->GauntletTavernHeroSlots.at(0)->HeroData;
    ASSERT_NE(offered, nullptr);
    EXPECT_NE(offered->id(), first);
    GauntletActions::ShuffleNode(*Gauntlet(), tavern, GauntletPurchaseType::Ad);
    Frames(3);
    EXPECT_EQ(tavern->GauntletTavernHeroSlots.at(0)->HeroData->id(), offered->id()) << "no advert pays a reshuffle";

    GauntletActions::SelectNode(*Gauntlet(), tavern, 0, 0);
    Frames(3);
    ASSERT_EQ(Gauntlet()->GetTavernHeroes().size(), 1u);
    // A hired hero starts with the stamina of the current tier, found under the uuid of the hero
    // that was offered.
    EXPECT_EQ(Gauntlet()->GetHeroStamina(offered->uuid()), Gauntlet()->GetCurrentGauntletTierInfo().Stamina);
}

TEST_F(OfflineGauntlet, AnEmptySuccessToASelectOrAReshuffleLeavesTheRunAsItWas) {
    ASSERT_TRUE(StartRun());
    FieldTeamOf("Hero01");
    ASSERT_TRUE(Report("stage_1", "Pass"));
    auto merchant = NodeOf<GauntletMerchantNodeInfo>("merchant_gold_1");
    ASSERT_NE(merchant, nullptr);
    ASSERT_FALSE(merchant->GauntletMerchantItemSlots.empty());
    const GauntletMerchantPerk perk = merchant->GauntletMerchantItemSlots[0]->MerchantPerk;
    // Ample gold and diamonds rule out a lack of funds as the reason that nothing changes.
    Player().AddGold(5000);
    Player().AddDiamonds(500);
    const int gold = Player().Gold();
    const int diamonds = Player().Diamond();
    // A server that answers every call with an empty 200.
    ServerAPI::ChangeProvider(std::make_shared<MockBackend>());
    // Capturing begins after the run is set up, so errors logged earlier are not counted.
    testsupport::LogCapture log;

    GauntletActions::SelectNode(*Gauntlet(), merchant, 0, 0);
    Frames(3);
    GauntletActions::ShuffleNode(*Gauntlet(), merchant, GauntletPurchaseType::HardCurrency);
    Frames(3);
    EXPECT_EQ(Gauntlet()->GetMerchantPerkAmount(perk), 0) << "nothing bought on an empty reply";
    EXPECT_FALSE(merchant->GauntletMerchantItemSlots[0]->IsLocked);
    EXPECT_EQ(merchant->GauntletMerchantItemSlots[0]->MerchantPerk, perk) << "nor reshuffled";
    EXPECT_EQ(Player().Gold(), gold);
    EXPECT_EQ(Player().Diamond(), diamonds);
    // The blocker has to go even when the reply is empty, or the player's input would stay
    // blocked.
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    int named = 0;
    // Each matching message adds one. The select and the reshuffle each log one, which gives the 2
    // expected below.
    for (const auto& message : log.OfLevel(engine::LogLevel::Error))
        named += message.text.find("carries no node update") != std::string::npos;
    EXPECT_EQ(named, 2) << "each empty reply is named in the log";
}

TEST_F(OfflineGauntlet, AStartThatFailsKeepsTheRunAndIsNotReportedAsStarted) {
    ASSERT_TRUE(StartRun());
    FieldTeamOf("Hero01");
    ASSERT_TRUE(Report("stage_1", "Pass"));
    // The ledger's run names a tier the documents lack: the offline start is refused.
    engine::Dictionary stray = OfflineGauntletLedger::OfRun().Run();
    stray.Set("tier", 99);
    // The edited run has to be put back in the ledger before the next start, which is then refused
    // over tier 99.
    OfflineGauntletLedger::OfRun().SetRun(stray);
    const bool started = StartRun();
    EXPECT_FALSE(started);
    EXPECT_TRUE(Gauntlet()->IsGauntletStarted());
    // The model still holds the progress of the first run, so a refused start does not clear it.
    EXPECT_EQ(Gauntlet()->CompletedNodes(), std::vector<std::string>{"stage_1"});
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
}

TEST_F(OfflineGauntlet, TheRunIsKeptOverARestart) {
    ASSERT_TRUE(StartRun());
    auto hero = FieldTeamOf("Hero01");
    ASSERT_TRUE(Report("stage_1", "Pass"));
    Start();
    // Checked again because the check in SetUp came before this restart.
    ASSERT_NE(Gauntlet(), nullptr);
    EXPECT_TRUE(Gauntlet()->IsGauntletStarted());
    EXPECT_EQ(Gauntlet()->CompletedNodes(), std::vector<std::string>{"stage_1"});
    // Only stages are listed here: merchant_gold_1 opened with the same win but is not part of
    // this result.
    EXPECT_EQ(Gauntlet()->GetCurrentlyUnlockedStageNodes(), std::vector<std::string>{"stage_2"});
    // The uuid comes from the copy made before the restart, so this also shows that stamina is
    // still found under the same hero.
    EXPECT_EQ(Gauntlet()->GetHeroStamina(hero->uuid()), 2);
}

}  // namespace
