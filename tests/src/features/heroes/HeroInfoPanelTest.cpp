// The hero information panel in a real start, driven by taps on its buttons found by name:
// star-up and rank-up through the hero model and the offline backend (or a loopback server
// that refuses), the alerts of a rank-up that is not ready, nothing at all when the gold is
// short, the error alert of an upgrade the model refuses (the models untouched), and redraws deferred to the end of the frame and,
// during a battle, to the return to the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/presentation/AnimText.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/foundation/Formatting.h"
#include "src/model/PlayerModel.h"
#include "src/net/ServerAPI.h"
#include "src/net/ServerSettings.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// A tap runs the panel's own checks, and if they pass the upgrade goes through the hero model,
// which queues a request on `ServerAPI`. The model changes when the reply arrives some frames
// later, and the panel redraws from the model's events. Tests therefore look at the state straight
// after the tap and again after running frames. Helpers set exact gold, levels and runes, so that
// one missing condition at a time decides the outcome and the remainders show what was charged.
class HeroInfoPanelTest : public testsupport::HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        player = PlayerModel::instance();
    }

    HeroInfoPanel& Open(const std::string& heroID) {
        HeroInfoPanel* panel =
            ::HeroPanels::CreateHeroInfoPanel(heroID, heroes->GetAllHeroes(), SelectedHeroOrigin::HeroGrid);
        // A fatal assertion cannot be used in a function that returns a value, so this one only
        // records the failure. A null panel would still break the dereference below.
        EXPECT_NE(panel, nullptr);
        // The frame lets the new panel finish its first update before a test reads or taps it.
        Frames(1);
        return *panel;
    }
    engine::Clickable& Button(HeroInfoPanel& panel, const char* name) { return ButtonNamed(panel.gameObject(), name); }
    /// The alert in front of the hero panel, or null.
    AlertPanelScript* FrontAlert() const {
        std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
        // The last open panel is the one in front. The cast gives null when that is the hero panel
        // itself, so null means that no alert covers it.
        return open.empty() ? nullptr : dynamic_cast<AlertPanelScript*>(open.back());
    }
    /// Fills every rune slot, as the rune panels would.
    void EquipAllRunes(HeroData& hero) {
        for (int slot = 0; slot < ServerVarsModel::RunesPerRank; ++slot) heroes->EquipRune(hero.id(), slot);
    }
    void SetGold(int gold) {
        // Spending everything first makes the result exact: with 120 held, `SetGold(17)` goes from
        // 120 to 0 to 17.
        player->SpendGold(player->Gold());
        player->AddGold(gold);
    }
    /// The upgrade gains floating now, oldest first.
    static std::vector<std::string> ShownGains() {
        std::vector<std::string> texts;
        // No generator or no pool for this kind of text yields an empty list, which tests read as
        // no gains showing. The entries come from the texts currently taken out of the pool.
        const AnimTextGenerator* generator = AnimTextGenerator::Current();
        const auto* pool = generator ? generator->Pool(AnimTextGenerator::TextType::HpAndDamageIncrease) : nullptr;
        if (pool)
            for (const auto& text : pool->outsidePoolList)
                if (text) texts.push_back(text->Text());
        return texts;
    }
    /// Hero01 at the level its next rank needs with every rune slot filled, and the rank's
    /// price plus `spare` gold held.
    HeroData& ReadyToRankUp(int spare) {
        HeroData& hero = Hero("Hero01");
        // The hero gets exactly the level required, the lowest that passes, so these tests also
        // cover the boundary of the level check.
        const int level = heroes->GetAddRankHeroLevelRequirement(hero.id());
        RaisePlayerLevel(level);
        EquipAllRunes(hero);
        heroes->SyncLevelXP(hero.id(), level, 0);
        const int price = heroes->GetAddRankGoldRequirements(hero.id());
        // With a price of zero the gold checks could not tell a charged rank-up from a free one.
        EXPECT_GT(price, 0);
        // Gold is set last, so nothing the earlier steps do to the purse matters.
        // `ReadyToRankUp(7)` leaves exactly 7 once the price is paid.
        SetGold(price + spare);
        return hero;
    }

    PlayerModel* player = nullptr;
};

TEST_F(HeroInfoPanelTest, ShowsTheHerosSectionsAndOneRowPerSkillLeaderFirst) {
    HeroData& hero = Hero("Hero01");
    HeroInfoPanel& panel = Open(hero.id());
    EXPECT_EQ(panel.heroName->text(), hero.LocalizedName());
    EXPECT_EQ(panel.heroIconSprite->SpriteName(), hero.IconID());
    // Ranks are stored from zero and shown from one, so a hero at rank 0 reads "Rank 1".
    EXPECT_EQ(panel.rankText->text(), "Rank " + std::to_string(hero.rank() + 1));
    EXPECT_EQ(panel.useXpPotionButtonText->text(), "Train");
    // `cachedText` holds the localization key, so these checks do not depend on the wording of a
    // translation.
    EXPECT_EQ(panel.statsHeader[0]->cachedText, "CLASS");
    EXPECT_EQ(panel.statsDescription[0]->cachedText, "CLASS_TYPE_" + hero.GetClassType());
    std::vector<HeroSkillInfoListItem*> rows = panel.SkillRows();
    ASSERT_EQ(rows.size(), hero.GetAllHeroSkills().size());
    EXPECT_EQ(hero.GetHeroSkillDataByServerID(rows.front()->ServerSkillID())->SkillType(), HeroSkillType::Leader);
    for (HeroSkillInfoListItem* row : rows) EXPECT_EQ(row->HeroID(), hero.id());
}

TEST_F(HeroInfoPanelTest, TheAddStarButtonStarsTheHeroUpWhenItsShardsSuffice) {
    HeroData& hero = Hero("Hero01");
    HeroInfoPanel& panel = Open(hero.id());
    EXPECT_FALSE(panel.addStarButton->gameObject().ActiveSelf()) << "no shards, no star-up";
    EXPECT_TRUE(panel.getShardsButton->gameObject().ActiveSelf());
    const int need = heroes->GetShardsRequirementForHero(hero);
    // Three spare shards and ten spare gold remain if the star is charged exactly once. The same 3
    // and 10 are checked after the reply.
    heroes->AddShards(hero.id(), need + 3);
    SetGold(heroes->GetAddStarGoldRequirements(hero) + 10);
    // Redraws wait for the end of the frame, so the button cannot appear before one has run.
    Frames(1);
    ASSERT_TRUE(panel.addStarButton->gameObject().ActiveSelf());
    const int stars = hero.stars();
    Tap(Button(panel, "AddStarButton"));
    EXPECT_EQ(hero.stars(), stars) << "the star waits for the reply";
    Frames(3);
    EXPECT_EQ(ServerAPI::GetQueueCount(), 0u) << "the offline backend answered";
    EXPECT_EQ(hero.stars(), stars + 1);
    EXPECT_EQ(hero.shards(), 3);
    EXPECT_EQ(player->Gold(), 10) << "the star's gold is charged";
    // The requirement is read again because the hero now needs the shards for its next star, not
    // for the one just gained.
    EXPECT_EQ(panel.shardText->text(), "3 / " + std::to_string(heroes->GetShardsRequirementForHero(hero)));
    EXPECT_FALSE(panel.addStarButton->gameObject().ActiveSelf());
    EXPECT_EQ(FrontAlert(), nullptr);
    EXPECT_TRUE(ShownGains().empty()) << "the star's gains wait for its effect";
    // The delay is in seconds and converted at 60 frames each; half a second would give 30 + 2 =
    // 32 frames. The two extra cover the rounding down and the frame in which the texts appear.
    Frames(int(HeroInfoPanel::kStarUp.textDelay * 60) + 2);
    EXPECT_EQ(ShownGains().size(), 2u);
}

TEST_F(HeroInfoPanelTest, TheAddRankButtonRanksUpOnceTheOfflineBackendAccepts) {
    HeroData& hero = ReadyToRankUp(7);
    // HP is read before the tap because the floating text shows the difference between the old and
    // new values.
    const float hpBefore = hero.GetMaxHP();
    HeroInfoPanel& panel = Open(hero.id());
    Tap(Button(panel, "AddRankButton"));
    EXPECT_EQ(hero.rank(), 0) << "the rank waits for the reply";
    EXPECT_TRUE(ShownGains().empty());
    Frames(3);
    ASSERT_GT(hero.GetMaxHP(), hpBefore);
    // The gains of a rank-up are already there after three frames, while those of a star wait for
    // a delay. The list runs oldest first, so HP comes before damage.
    const std::vector<std::string> gains = ShownGains();
    ASSERT_EQ(gains.size(), 2u) << "the HP and damage gains float up";
    EXPECT_EQ(gains[0], "+" + ZVTool::GetShortStringHeroHP(hero.GetMaxHP() - hpBefore, 10) + " HP");
    EXPECT_NE(gains[1].find("Damage"), std::string::npos);
    EXPECT_EQ(ServerAPI::GetQueueCount(), 0u) << "the offline backend answered";
    EXPECT_EQ(hero.rank(), 1);
    EXPECT_EQ(player->Gold(), 7);
    EXPECT_EQ(hero.GetNumberOfEquippedRunes(), 0) << "a rank-up empties the rune slots";
    EXPECT_EQ(panel.rankText->text(), "Rank 2");
    EXPECT_EQ(FrontAlert(), nullptr) << "no error, no restart";
}

TEST_F(HeroInfoPanelTest, ARankUpTheServerRefusesShowsTheErrorAndLeavesTheModelsAsTheyWere) {
    testsupport::LoopbackHttpServer server;
    server.Reply(400, R"({"_error": {"identifier": 400, "name": "HeroNotOwned"}})");
    ASSERT_EQ(ServerSettings::Use(server.Root()), "");
    // Level, runes and gold all suffice, so the request does leave the game and the refusal can
    // come only from the server.
    HeroData& hero = ReadyToRankUp(7);
    const int gold = player->Gold();
    HeroInfoPanel& panel = Open(hero.id());
    Tap(Button(panel, "AddRankButton"));
    // The reply comes over a socket: frames run until it has, within a deadline of real time.
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !FrontAlert() && std::chrono::steady_clock::now() < deadline;)
        Frames(1);
    // The setting stops naming the loopback server before the fatal assertion below, which would
    // otherwise leave the test with it still in place.
    ServerSettings::Use("");
    AlertPanelScript* alert = FrontAlert();
    // A null alert means the ten seconds passed without the refusal reaching the player.
    ASSERT_NE(alert, nullptr) << "the player hears of the refusal";
    EXPECT_EQ(alert->title->text(), LocalizationModel::GetLocalizedString("ERROR"));
    const auto requests = server.Requests();
    // Other requests may have reached the server too, so one matching path is enough, and only its
    // ending is compared.
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const auto& seen) { return seen.path.ends_with("/heroes/rank_up/Hero01"); }));
    EXPECT_EQ(hero.rank(), 0);
    EXPECT_EQ(player->Gold(), gold);
    EXPECT_EQ(hero.GetNumberOfEquippedRunes(), ServerVarsModel::RunesPerRank) << "the runes stay in their slots";
    EXPECT_EQ(panel.rankText->text(), "Rank 1");
}

TEST_F(HeroInfoPanelTest, ARankUpBelowTheLevelAsksForItAndWithTooLittleGoldDoesNothing) {
    HeroData& hero = Hero("Hero01");
    heroes->SyncLevelXP(hero.id(), 1, 0);
    const int needed = heroes->GetAddRankHeroLevelRequirement(hero.id());
    // If the next rank asked for level 1, the hero would already qualify and the first half would
    // test nothing.
    ASSERT_GT(needed, 1);
    RaisePlayerLevel(needed);
    EquipAllRunes(hero);
    // Gold and runes are plentiful here, which leaves the level as the one condition that fails.
    SetGold(1000000);
    HeroInfoPanel& panel = Open(hero.id());
    Tap(Button(panel, "AddRankButton"));
    AlertPanelScript* alert = FrontAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title->cachedText, "ADD_RANK_HERO_LEVEL_TITLE");
    EXPECT_NE(alert->description->text().find(std::to_string(needed)), std::string::npos);
    EXPECT_EQ(hero.rank(), 0);
    // The alert has to be gone before the second half, or `FrontAlert` would find it again and
    // hide the fact that no new one opened.
    alert->DestroyPanel();
    Frames(1);

    heroes->SyncLevelXP(hero.id(), needed, 0);
    // One gold below the price is the closest amount that must still be refused.
    SetGold(heroes->GetAddRankGoldRequirements(hero.id()) - 1);
    Frames(1);
    EXPECT_EQ(panel.addRankGoldText->text(), ZVTool::FormatLargeNumber(heroes->GetAddRankGoldRequirements(hero.id())));
    EXPECT_EQ(panel.addRankGoldText->textComponent()->color, (engine::Color{1, 0, 0, 1})) << "a price above the gold is red";
    Tap(Button(panel, "AddRankButton"));
    EXPECT_EQ(hero.rank(), 0);
    EXPECT_EQ(FrontAlert(), nullptr) << "too little gold: no message";
    // No frame has run since the tap, so a request sent by it would still be waiting in the queue.
    EXPECT_EQ(ServerAPI::GetQueueCount(), 0u) << "and no request";
}

TEST_F(HeroInfoPanelTest, AnUpgradeTheModelRefusesShowsAnErrorAndChangesNothing) {
    HeroData& hero = Hero("Hero01");
    // At the last rank the next one costs nothing and asks no level, so the panel's checks
    // pass and the model refuses.
    hero.SetRank(5);
    EquipAllRunes(hero);
    // The price is zero at this rank, so any amount passes the panel's gold check, and an
    // unchanged 50 shows that nothing was taken.
    SetGold(50);
    HeroInfoPanel& panel = Open(hero.id());
    Tap(Button(panel, "AddRankButton"));
    // The alert is looked for without running a frame, because the refusal comes from the model
    // and not from a reply.
    AlertPanelScript* alert = FrontAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title->cachedText, "ERROR");
    EXPECT_EQ(alert->description->cachedText, "HERO_RANK_UP_FAILED");
    EXPECT_EQ(hero.rank(), 5);
    EXPECT_EQ(player->Gold(), 50);
    EXPECT_EQ(ServerAPI::GetQueueCount(), 0u);
}

TEST_F(HeroInfoPanelTest, ModelEventsRedrawAtTheEndOfTheFrameAndDuringABattleOnTheReturnToTheMenu) {
    HeroData& hero = Hero("Hero01");
    HeroInfoPanel& panel = Open(hero.id());
    const std::string before = panel.shardText->text();
    // Two events in one frame end in a redraw that shows both, "2 / " and the requirement, since
    // the hero starts without shards.
    heroes->AddShards(hero.id(), 1);
    heroes->AddShards(hero.id(), 1);
    EXPECT_EQ(panel.shardText->text(), before) << "no redraw inside the event";
    Frames(1);
    EXPECT_EQ(panel.shardText->text(), "2 / " + std::to_string(heroes->GetShardsRequirementForHero(hero)));

    GameController::instance()->ChangeGameState(GameState::CoreGame);
    heroes->AddShards(hero.id(), 1);
    // In the menu one frame is enough for a redraw, so three without a change show that the battle
    // holds it back.
    Frames(3);
    EXPECT_EQ(panel.shardText->text().substr(0, 1), "2") << "nothing redraws during a battle";
    GameController::instance()->ChangeGameState(GameState::Menu);
    // No further model event is sent. The redraw held back during the battle is what brings the
    // count to 3.
    Frames(1);
    EXPECT_EQ(panel.shardText->text().substr(0, 1), "3");
}

}  // namespace
