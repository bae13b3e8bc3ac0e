// The hero tips: which tip a hero gets, the order a team's tips come in, when a banner flies
// in and what removes it, and the go button that opens the hero's panel at the tip's section.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "src/foundation/GameSpine.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/model/FormulasModel.h"
#include "src/model/LostBattleTips.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/OptionsController.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TipFlyInItem.h"
#include "src/ui/TipManager.h"
#include "src/app/GameController.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/model/MainCampaignModel.h"
#include "src/net/ServerAPI.h"
#include "tests/support/EndOfBattleTaps.h"
#include "src/ui/TipPanelListItem.h"
#include "engine/resources/Templates.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/TipUtilities.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// Drives the hero tips from choosing one to acting on it, on top of the hero screen fixture. The
// tests set a hero's shards, stars and rank, ask TipUtilities which tip follows, then hand tips to
// the TipManager and look at the banners under its container. A banner depends on shared state:
// the player's level, the fly-in option, input blockers, open panels and the game state. So a test
// first raises the level, then changes one condition at a time. The last tests follow the go
// button into the hero's panel and play whole battles back to the menu.
class HeroTips : public testsupport::HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        manager = TabMenu::instance()->tips.Get();
        ASSERT_NE(manager, nullptr);
        // Banners() dereferences this container without a check, so the fixture stops here when it
        // is missing.
        ASSERT_TRUE(manager->tipContainer) << "the menu chrome holds the banners' place";
    }
    std::vector<TipFlyInItem*> Banners() const {
        std::vector<TipFlyInItem*> banners;
        // A banner whose destruction was requested can still be a child of the container. Skipping
        // it lets a test check a removal at once, without stepping a frame.
        for (engine::Transform* child : manager->tipContainer->transform().Children())
            if (auto* banner = child->gameObject().GetComponent<TipFlyInItem>();
                banner && !child->gameObject().IsDestroyRequested())
                banners.push_back(banner);
        return banners;
    }
    /// A hero that only needs shards: nothing else to do, below the star cap.
    HeroData& Plain(const std::string& id) {
        HeroData& hero = Hero(id);
        // With no shards the star-up tip cannot hold, so the shard hunt is left. The stars stay as
        // the fixture gave them.
        hero.SetShards(0);
        return hero;
    }

    TipManager* manager = nullptr;
};

TEST_F(HeroTips, AHeroGetsTheFirstTipThatHoldsAndNoneAtTheStarCapWithNothingToDo) {
    HeroData& hero = Plain("Hero01");
    struct Case {
        const char* what;
        int shards, stars;
        std::optional<TipType> expected;
    };
    // Read once, before the loop changes the hero's stars, so it is the requirement at the stars
    // the fixture gives.
    const int enough = heroes->GetShardsRequirementForHero(hero);
    const Case cases[] = {
        {"shards for a star", enough, 1, TipType::AddStar},
        {"nothing but shards to find", 0, 1, TipType::FindShard},
        {"the star cap with nothing to do", 0, ServerVarsModel::HeroMaxStars, std::nullopt},
        {"the star cap ignores shards", enough, ServerVarsModel::HeroMaxStars, std::nullopt},
    };
    for (const Case& c : cases) {
        // Each case writes both values, so no case depends on what the one before it left.
        hero.SetStars(c.stars);
        hero.SetShards(c.shards);
        std::optional<TipInfo> tip = TipUtilities::GetHighestPriorityTipForHero(&hero);
        // Presence is compared first and the kind only when both sides have one, so a case
        // expecting no tip never reads an empty optional.
        EXPECT_EQ(tip.has_value(), c.expected.has_value()) << c.what;
        if (tip && c.expected) {
            EXPECT_EQ(tip->tipType, *c.expected) << c.what;
            EXPECT_EQ(tip->Hero(), &hero);
        }
    }
    // A null hero yields no tip.
    EXPECT_FALSE(TipUtilities::GetHighestPriorityTipForHero(nullptr));
}

TEST_F(HeroTips, ATeamsTipsComeByKindThenWeakestFirstOneEachAndUnknownHeroesAreDropped) {
    std::vector<HeroData*> team = {&Plain("Hero01"), &Plain("Hero02"), &Plain("Hero03")};
    HeroData& starrable = *team[2];
    // The last hero of the team gets the star-up, so only sorting by kind can bring its tip to the
    // front.
    starrable.SetShards(heroes->GetShardsRequirementForHero(starrable));
    // Four uuids go in, the unknown one first, and three tips must come out.
    std::vector<std::string> uuids = {"NoSuchHero"};
    for (HeroData* hero : team) uuids.push_back(hero->uuid());
    const std::vector<TipInfo> tips = TipUtilities::GetTipsForHeroes(uuids);
    // An assertion, since the lines below index three elements.
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[0], (TipInfo{starrable.uuid(), TipType::AddStar})) << "a star-up before any shard hunt";
    EXPECT_EQ(tips[1].tipType, TipType::FindShard);
    EXPECT_EQ(tips[2].tipType, TipType::FindShard);
    // The test does not fix which hero is weaker. If both powers were equal, Hero01 would have to
    // come before Hero02.
    const float first = FormulasModel::GetPowerLevel(*tips[1].Hero());
    const float second = FormulasModel::GetPowerLevel(*tips[2].Hero());
    EXPECT_TRUE(first < second || (first == second && tips[1].Hero()->id() < tips[2].Hero()->id()))
        << "the weaker hero first, the id deciding a tie";
}

TEST_F(HeroTips, ABannerFliesInOnlyWhenTheOptionTheLevelAndThePanelsAllowAndLeavesByItself) {
    // The same valid tip is offered throughout, so each refusal comes from the condition under
    // test and not from the tip.
    const TipInfo tip{Plain("Hero01").uuid(), TipType::FindShard};
    manager->TryCreateTipFlyIn(tip);
    EXPECT_TRUE(Banners().empty()) << "below the level that unlocks tips";

    RaisePlayerLevel(ServerVarsModel::TipsUnlockLevel);
    // The call flips the option, so it needs its second call below; a single one would leave
    // banners off for the rest of the test.
    OptionsController::instance()->ToggleTipFlyIns();
    manager->TryCreateTipFlyIn(tip);
    EXPECT_TRUE(Banners().empty()) << "the option is off";
    OptionsController::instance()->ToggleTipFlyIns();

    // Add returns the handle that Remove needs. The blocker must be released before the next
    // offers, or they would be refused for the wrong reason.
    const int blocker = ScreenBlocker::Add(0, false);
    manager->TryCreateTipFlyIn(tip);
    EXPECT_TRUE(Banners().empty()) << "an input blocker is held";
    ScreenBlocker::Remove(blocker);

    // By now every other condition allows a banner, so the missing tip alone explains the empty
    // result.
    manager->TryCreateTipFlyIn(std::nullopt);
    EXPECT_TRUE(Banners().empty()) << "no tip, no banner";
    manager->TryCreateTipFlyIn(tip);
    ASSERT_EQ(Banners().size(), 1u);
    TipFlyInItem* banner = Banners().front();
    EXPECT_EQ(banner->buttonText->text(), "Find more shards!");
    // Read before any frame runs: the banner starts at its off position and slides towards x = 0.
    EXPECT_EQ(banner->animationIntermediate->transform().LocalPosition().x, TipFlyInItem::MOVE_X_OFF_POSITION);
    Frames(60);  // one second: slid in
    EXPECT_NEAR(banner->animationIntermediate->transform().LocalPosition().x, 0, 1e-3);
    // 360 frames are six seconds, which leaves about a second beyond the stay for the slide out.
    Frames(60 * 6);  // five seconds' stay, then the slide out
    EXPECT_TRUE(Banners().empty()) << "it left by itself";

    // An input blocker added while a banner shows removes it.
    manager->TryCreateTipFlyIn(tip);
    ASSERT_EQ(Banners().size(), 1u);
    // Released in the same expression: adding the blocker is what removes the banner, and it need
    // not be held for a frame.
    ScreenBlocker::Remove(ScreenBlocker::Add(0, false));
    EXPECT_TRUE(Banners().empty());
}

TEST_F(HeroTips, ATipOfferedOutsideTheMenusWaitsForTheMenuScreenToOpen) {
    RaisePlayerLevel(ServerVarsModel::TipsUnlockLevel);
    const TipInfo tip{Plain("Hero02").uuid(), TipType::FindShard};
    GameController::instance()->ChangeGameState(GameState::CoreGame);
    // Offered during a battle, the tip goes into the manager's schedule instead of becoming a
    // banner.
    LostBattleTips::OfferFor({heroes->GetSharedHeroData("Hero02")});
    EXPECT_EQ(manager->ScheduledTips(), (std::vector<std::optional<TipInfo>>{tip}));
    EXPECT_TRUE(Banners().empty());
    GameController::instance()->ChangeGameState(GameState::Menu);
    EXPECT_TRUE(Banners().empty()) << "the screen has not opened yet";
    // The return to the menu state alone shows nothing; this event does. The test raises it by
    // hand rather than playing the transition.
    TransitionAnimation::instance()->OnScreenOpen.Invoke();
    EXPECT_TRUE(manager->ScheduledTips().empty());
    ASSERT_EQ(Banners().size(), 1u);
    EXPECT_EQ(Banners().front()->Tip(), tip);

    // Leaving the menus removes the banner and forgets what waited.
    GameController::instance()->ChangeGameState(GameState::CoreGame);
    // Offered outside the menus again, so it waits. The screen never opens during the short return
    // to the menu, so leaving once more must drop it from the schedule.
    manager->TryCreateTipFlyIn(tip);
    GameController::instance()->ChangeGameState(GameState::Menu);
    GameController::instance()->ChangeGameState(GameState::CoreGame);
    EXPECT_TRUE(Banners().empty());
    EXPECT_TRUE(manager->ScheduledTips().empty());
    GameController::instance()->ChangeGameState(GameState::Menu);
}

TEST_F(HeroTips, TheGoButtonOpensTheHerosPanelPointingAtTheTipsSection) {
    RaisePlayerLevel(ServerVarsModel::TipsUnlockLevel);
    HeroData& hero = Plain("Hero01");
    hero.SetShards(heroes->GetShardsRequirementForHero(hero));
    // A full-screen panel removes a banner on screen and keeps new ones away.
    manager->CreateTipFlyIn(TipInfo{hero.uuid(), TipType::AddStar});
    ASSERT_EQ(Banners().size(), 1u);
    // The panel belongs to another hero, so being open is enough to clear the banner, whichever
    // hero the tip names.
    ASSERT_NE(::HeroPanels::CreateHeroInfoPanel("Hero02", {}, SelectedHeroOrigin::HeroGrid), nullptr);
    EXPECT_TRUE(Banners().empty());
    // The direct call is refused too while the panel is open, not only the Try variant.
    manager->CreateTipFlyIn(TipInfo{hero.uuid(), TipType::AddStar});
    EXPECT_TRUE(Banners().empty());
    Panels().CloseAllActivePanels();
    Frames(2);
    manager->CreateTipFlyIn(TipInfo{hero.uuid(), TipType::AddStar});
    ASSERT_EQ(Banners().size(), 1u);
    // One second completes the slide in, so the button is at rest when it is tapped.
    Frames(60);
    Tap(*Banners().front()->goButton);
    Frames(2);
    EXPECT_TRUE(Banners().empty()) << "the banner goes with its press";
    EXPECT_EQ(TabMenu::instance()->currentTab, Tab::Hero);
    const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    ASSERT_EQ(open.size(), 1u);
    auto* panel = dynamic_cast<HeroInfoPanel*>(open.front());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->HeroID(), hero.id());
    ASSERT_NE(panel->TipPointer(), nullptr);
    // The pointer hangs under the control the tip's kind is about: the add-star button here, the
    // shard container for a shard hunt.
    EXPECT_EQ(panel->TipPointer()->transform().Parent(), &panel->addStarButton->transform());
    EXPECT_TRUE(panel->TipPointer()->ActiveInHierarchy());
    EXPECT_EQ(panel->TipPointer()->Layer(), panel->gameObject().Layer()) << "drawn with the panel";

    // A hero without a card: the panels close, the hero tab shows and the error is logged.
    log.messages.clear();
    // Called directly, since the go button is not what is tested here. The log was emptied just
    // before, so the message can only come from this call.
    TipUtilities::GoButtonHandler(TipInfo{"NoSuchHero", TipType::Train});
    Frames(2);
    EXPECT_TRUE(Panels().GetAllPanels(true).empty());
    EXPECT_TRUE(log.Contains("Could not find the HeroListItem for NoSuchHero when the tip was clicked.  Aborting."));
}

TEST_F(HeroTips, ATipRowSaysWhatTheStepReachesAndItsGoOpensTheHeroAndTheRowStays) {
    HeroData& hero = Plain("Hero01");
    // Two stars make the star-up text name the next one, 2 + 1 = 3.
    hero.SetStars(2);
    struct Case {
        TipType type;
        std::string description;
    };
    // Must match the display name that Hero01 has in the fixture's data.
    const std::string name = "Sir Rowan";
    const Case cases[] = {
        {TipType::AddStar, name + " has the shards to reach 3 stars."},
        {TipType::AddRank, name + " can reach rank " + std::to_string(HeroData::GetDisplayableRank(hero.rank() + 1)) + "."},
        {TipType::FindShard, "Win stages that drop " + name + "'s shards to add stars."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TipPanelListItem::Description(TipInfo{hero.uuid(), c.type}), c.description) << int(c.type);
    // A value outside the supported kinds gives no text and logs an error.
    EXPECT_FALSE(TipPanelListItem::Description(TipInfo{hero.uuid(), TipType(42)}).has_value());
    EXPECT_TRUE(log.Contains("TipType 42 not supported by TipPanelListItem.SetDescription."));

    // No panel hosts the row here, so the test instantiates the template, places it and activates
    // it before Init fills in the texts.
    engine::GameObject* object = engine::Templates::Instantiate(TipPanelListItem::kTemplate);
    ASSERT_NE(object, nullptr);
    WhereTheNextPanelStands(*object);
    object->SetActive(true);
    auto* row = object->GetComponent<TipPanelListItem>();
    row->Init(TipInfo{hero.uuid(), TipType::FindShard});
    Frames(2);
    EXPECT_EQ(row->tipTitleText->text(), "Find more shards!");
    EXPECT_EQ(row->tipDescriptionText->text(), cases[2].description);
    Tap(*row->goButton);
    Frames(2);
    EXPECT_EQ(TabMenu::instance()->currentTab, Tab::Hero);
    ASSERT_EQ(Panels().GetAllPanels(true).size(), 1u);
    auto* panel = dynamic_cast<HeroInfoPanel*>(Panels().GetAllPanels(true).front());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->TipPointer()->transform().Parent(), &panel->shardContainer->transform());
    EXPECT_FALSE(object->IsDestroyRequested()) << "the row stays";
}

TEST_F(HeroTips, ALostBattleOffersItsTeamsTipOnceTheMenuHasOpenedAndAWonOneOffersNone) {
    RaisePlayerLevel(ServerVarsModel::TipsUnlockLevel);
    Plain("Hero01");
    // Tests the condition before each step, so one that already holds costs no frame, and once
    // more at the end for the result. Conditions that click a skip button therefore act on every
    // poll.
    const auto until = [this](const std::function<bool()>& done, int frames) {
        for (int frame = 0; frame < frames && !done(); ++frame) Engine().Step();
        return done();
    };
    // Both parts matter: the state turns to Menu before the screen has opened, and a waiting tip
    // flies in only at the opening.
    const auto inTheMenu = [] {
        return GameController::gameState() == GameState::Menu && !TransitionAnimation::IsScreenMoving();
    };
    // Both battles run in one session, the lost one first, so the second also shows that no tip is
    // left over from the first.
    for (const auto result : {ServerAPI::CoreGame::ResultEnum::Fail, ServerAPI::CoreGame::ResultEnum::Pass}) {
        ASSERT_TRUE(until(inTheMenu, 600));
        BattleStarters::StartMainStages(*GameController::instance(), {0, 0, 0}, DeveloperBattle::FirstHeroes("Default"));
        ASSERT_TRUE(until(
            [] {
                // The stage's opening story dialog is skipped, as a player may.
                if (engine::Clickable* skip = CampaignAutoplay::StoryDialogSkipButton()) skip->Click();
                return DeveloperBattle::AimerIsReady();
            },
            1200));
        // Ends the battle with the chosen result without playing it, so the two rounds differ in
        // nothing else.
        CoreGameController::instance()->EndGame(result);
        ASSERT_TRUE(until(
            [] {
                if (engine::Clickable* skip = CampaignAutoplay::StoryDialogSkipButton()) skip->Click();  // the ending's
                return testsupport::EndOfBattleButton() != nullptr;
            },
            600));
        EXPECT_TRUE(Banners().empty()) << "nothing flies in over the battle";
        // The limit counts loop rounds, with a tap possible at rounds 0, 6, 12 and so on. A round
        // that taps steps two frames.
        ASSERT_TRUE(testsupport::TapThroughTheEndOfBattle(Engine(), inTheMenu, 2400));
        Frames(2);
        if (result == ServerAPI::CoreGame::ResultEnum::Fail) {
            ASSERT_EQ(Banners().size(), 1u) << "the lost battle's tip";
            EXPECT_EQ(Banners().front()->Tip()->Hero(), &Hero("Hero01"));
            // Clears the lost battle's banner, so that an empty container after the won battle
            // speaks for that battle alone.
            manager->DestroyAllTips();
            Frames(2);
        } else {
            EXPECT_TRUE(Banners().empty()) << "a won battle offers no tip";
        }
    }
}

}  // namespace
