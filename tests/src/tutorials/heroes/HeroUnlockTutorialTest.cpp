// The walks through a hero's unlock: when each starts (one check after a burst of changes, in
// the menus only, never for a player who owns more heroes), what the hand points at in turn as
// a player follows it, the team the hero joins, and the save at the walk's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Renderer.h"
#include "src/features/heroes/HeroCardAnimationScript.h"
#include "src/foundation/ZVConst.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/GameRun.h"
#include "src/features/campaign/StageListItem.h"
#include "src/features/campaign/WorldMapPanel.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/devtools/CampaignAutoplay.h"
#include "engine/storage/DataFolder.h"
#include "src/app/SaveModel.h"
#include "src/devtools/UiProbe.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/battle/presentation/views/DialogSpeechBubble.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroMenu.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/TeamModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/tutorials/heroes/HeroUnlockTutorial.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TutorialTargets.h"
#include "tests/src/tutorials/PastTheOpening.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

constexpr int kFrameCap = 3000;

/// Whether `target` is drawn behind the bar or row that holds it (a larger z is farther).
bool BehindItsHolder(const engine::GameObject& target) {
    const engine::Transform* holder = target.transform().Parent();
    return holder && target.transform().Position().z > holder->Position().z;
}

/// How a followed walk is tapped: the buttons' clicks at once, or a finger on the screen through
/// the input's own path, a tap a second, as a player reads and reaches.
enum class Taps { Clicks, Fingers };

/// Plays as a player who follows the walk: taps what the hand points at, else reads the guide
/// on, until `done`. The names of the objects tapped, in order; with fingers, a target drawn
/// behind the bar or row that holds it ends the play, named with "(hidden)".
std::vector<std::string> Follow(engine::Engine& engine, const std::function<bool()>& done, Taps taps = Taps::Clicks) {
    std::vector<std::string> tapped;
    for (int frame = 0; frame < kFrameCap && !done(); ++frame) {
        engine::GameObject* target = TutorialHandView::ShownTarget();
        engine::Clickable* button = target ? target->GetComponent<engine::Clickable>() : nullptr;
        engine::Clickable* guide = Tutorials::DialogSystemScript::ShownClickArea();
        if (taps == Taps::Clicks) {
            if (button && button->Click()) tapped.push_back(target->Name());
            else if (guide) guide->Click();
            engine.RunFrames(4);
            continue;
        }
        engine::GameObject* touched = nullptr;
        if (button) {
            if (BehindItsHolder(*target)) {
                tapped.push_back(target->Name() + " (hidden)");
                break;
            }
            tapped.push_back(target->Name());
            touched = target;
        } else if (guide) {
            touched = &guide->gameObject();
        }
        if (touched) {
            engine::RoutineScheduler& scheduler = engine::RoutineScheduler::Current();
            const engine::RoutineHandle tap = scheduler.Start(UiProbe::TapCentre(touched->handle()));
            while (scheduler.IsRunning(tap)) engine.Step();
        }
        engine.RunFrames(60);
    }
    return tapped;
}

class HeroUnlock : public tutorialtest::PastTheOpening {
public:
    HeroUnlock() : PastTheOpening({TutorialID::Hero4Unlock, TutorialID::Hero5Unlock, TutorialID::HeroUnlockTeamSelect}) {}
    static TutorialModel& Registry() { return TutorialModel::OfRun(); }
    static TutorialStatus Status(TutorialID id) { return Registry().GetTutorial(id)->Status; }
    static HeroModel& Heroes() { return *HeroModel::instance(); }

    void SetUp() override {
        heroitemtest::ItemPanels::SetUp();
        PlayerModel::instance()->AddGold(100000);
        ClosePanelsThatOpenByThemselves();
    }
    /// The hero's shards raised to what its unlock needs, as a battle's reward raises them.
    static void GatherShards(const char* id) {
        HeroData& hero = *Heroes().GetHeroData(id);
        Heroes().AddShards(id, Heroes().GetShardsRequirementForHero(hero) - hero.shards());
    }
    /// The player owns the hero already, as after an earlier run's unlock.
    static void Own(const char* id) {
        HeroData& hero = *Heroes().GetHeroData(id);
        hero.SetStars(hero.GetUnlockStar());
    }
    void Frames(int count) { Engine().RunFrames(count); }
    bool StepUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kFrameCap; ++frame) {
            if (done()) return true;
            Engine().Step();
        }
        return done();
    }
    std::vector<std::string> FollowUntil(const std::function<bool()>& done) { return Follow(Engine(), done); }
    static const HeroUnlockTutorial& Walk(TutorialID id) {
        return *dynamic_cast<const HeroUnlockTutorial*>(Registry().GetTutorial(id));
    }
    static std::string SavedStatus(TutorialID id) {
        const std::string path = SaveModel::GetSavePathRoot() + SaveModel::GetSaveFileName(SaveCategory::ISavableGame) +
                                 std::string(SaveModel::SAVEFILE_EXT);
        auto file = SaveModel::ReadSaveFile(path, SaveCategory::ISavableGame);
        if (!file || !file.Value()) return "no save";
        auto parsed = engine::Value::FromJson(file.Value()->saveString);
        if (!parsed || !parsed.Value().IsDictionary()) return "unreadable";
        const engine::Value* statuses = parsed.Value().AsDictionary().Find("TutorialModel");
        const engine::Value* status =
            statuses && statuses->IsDictionary() ? statuses->AsDictionary().Find(ZVTool::GetEnumString(id)) : nullptr;
        return status ? engine::ToJson(*status) : "absent";
    }
    static Team& CampaignTeam() { return *TeamModel::instance()->LastSelectedCampaignTeam(); }
    static engine::GameObject* TabObject(Tab tab) { return &TabMenu::instance()->Button(tab)->gameObject(); }
};

TEST_F(HeroUnlock, TheGuidedWalkLeadsFromTheHeroTabToTheNewestStageAndIsSavedAtOnce) {
    ASSERT_FALSE(CampaignTeam().ContainsHero("Hero02"));
    GatherShards("Hero02");
    ASSERT_TRUE(StepUntil([] { return TutorialHandView::ShownTarget() != nullptr; }));
    EXPECT_EQ(Status(TutorialID::Hero4Unlock), TutorialStatus::Active);
    EXPECT_EQ(TutorialHandView::ShownTarget(), TabObject(Tab::Hero)) << "first the hero tab, the guide's first line shown";
    const std::string name = Heroes().GetHeroData("Hero02")->LocalizedName();
    for (size_t line = 1; line < 4; ++line)
        EXPECT_NE(Walk(TutorialID::Hero4Unlock).Texts()[line].find(name), std::string::npos) << "line " << line + 1;

    const std::vector<std::string> tapped =
        FollowUntil([] { return Status(TutorialID::Hero4Unlock) != TutorialStatus::Active; });
    EXPECT_EQ(Status(TutorialID::Hero4Unlock), TutorialStatus::Completed);
    // The hero tab, the hero's card, the reveal's continue, the main tab, the stage's battle.
    EXPECT_EQ(tapped, (std::vector<std::string>{"TabHero", "HeroHero02", "ContinueButton", "TabMain", "BattleButton"}));
    EXPECT_TRUE(Heroes().GetHeroData("Hero02")->IsUnlocked());
    EXPECT_TRUE(CampaignTeam().ContainsHero("Hero02"));
    EXPECT_EQ(TutorialTargets::HeroInfoPanel(), nullptr) << "the hero's panel is closed by the walk";
    EXPECT_TRUE(StepUntil([] { return SavedStatus(TutorialID::Hero4Unlock) == "2"; })) << "saved as it completes";
    EXPECT_FALSE(Registry().ATutorialIsActive());
}

TEST_F(HeroUnlock, ATeamSelectionOpenedMeanwhileIsNotWalkedOverAndItsWarningKeepsItsButtons) {
    const engine::Renderer::VisibilityWatch watch = Engine().renderer().WatchVisibility();
    // The first hero can level up: the selection's start warns of it.
    HeroData& first = *Heroes().GetHeroData("Hero01");
    Heroes().AddXP("Hero01", 500, first.level());
    GatherShards("Hero02");
    ASSERT_TRUE(StepUntil([] { return TutorialHandView::ShownTarget() == TabObject(Tab::Hero); }));
    // The player goes their own way: into the next stage, whose start warns.
    ASSERT_TRUE(TutorialTargets::FirstStageBattleButton()->Click());
    ASSERT_TRUE(StepUntil([] { return TeamSelectPanel::Current() != nullptr; }));
    Frames(30);
    engine::Clickable* start = UiProbe::ButtonNamed(TeamSelectPanel::Current()->gameObject(), TeamSelectPanel::kSelectButtonName);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->Click());
    ASSERT_TRUE(StepUntil([] { return Front() && Front() != TeamSelectPanel::Current(); }));
    PanelScript* warning = Front();
    Frames(30);
    Shot("hero_unlock_walk_under_a_warning");
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr) << "the hand points under the panels";
    // What the camera drew: the warning's buttons, and nothing of the guide.
    const auto boxes = engine::World::Current().FindObjectsOfType<Tutorials::DialogSystemScript>();
    ASSERT_EQ(boxes.size(), 1u);
    const auto bubble = [&boxes] { return &boxes.front()->speechBubble->backgroundTransform->gameObject(); };
    EXPECT_FALSE(UiProbe::IsShown(*bubble())) << "the guide speaks over the panels";
    for (engine::Clickable* button : {warning->yesButton.Get(), warning->noButton.Get()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(UiProbe::IsShown(button->gameObject())) << button->gameObject().Name();
    }
    EXPECT_EQ(Status(TutorialID::Hero4Unlock), TutorialStatus::Active);

    // Back on the map the walk goes on where it was, and to its end.
    ASSERT_TRUE(warning->noButton->Click());
    Frames(30);
    ASSERT_NE(TeamSelectPanel::Current(), nullptr);
    TeamSelectPanel::Current()->DestroyPanel();
    ASSERT_TRUE(StepUntil([] { return TutorialHandView::ShownTarget() == TabObject(Tab::Hero); }));
    Frames(2);
    EXPECT_TRUE(UiProbe::IsShown(*bubble())) << "the guide's first line is back";
    FollowUntil([] { return Status(TutorialID::Hero4Unlock) != TutorialStatus::Active; });
    EXPECT_EQ(Status(TutorialID::Hero4Unlock), TutorialStatus::Completed);
    EXPECT_TRUE(CampaignTeam().ContainsHero("Hero02"));
}

TEST_F(HeroUnlock, ABurstOfChangesLeadsToOneCheckAndABattleStartsNothingUntilTheMenu) {
    testsupport::LogCapture log;
    GameController::gameState() = GameState::CoreGame;
    GatherShards("Hero02");
    Heroes().AddShards("Hero02", 1);
    Frames(60);
    EXPECT_EQ(Status(TutorialID::Hero4Unlock), TutorialStatus::Incomplete) << "in a battle";
    GameController::gameState() = GameState::Menu;
    for (int change = 0; change < 3; ++change) GameController::instance()->GameStateChangedDelegate.Invoke(GameState::Menu);
    ASSERT_TRUE(StepUntil([] { return Status(TutorialID::Hero4Unlock) == TutorialStatus::Active; }));
    Frames(60);
    int checks = 0;
    for (const engine::LogMessage& message : log.messages)
        checks += message.text.find("[Hero4UnlockTutorial] shows the unlock of Hero02") != std::string::npos ? 1 : 0;
    EXPECT_EQ(checks, 1);
}

TEST_F(HeroUnlock, AnotherTutorialRunningHoldsTheWalkUntilTheNextChange) {
    // The towers' introduction, settled earlier, made to run again (it walks only from its own
    // hooks, so it only holds the others back here).
    Registry().ResetTutorial(TutorialID::Dungeon);
    Registry().ActivateTutorial(TutorialID::Dungeon);
    ASSERT_TRUE(Registry().ATutorialIsActive());
    GatherShards("Hero02");
    Frames(60);
    EXPECT_EQ(Status(TutorialID::Hero4Unlock), TutorialStatus::Incomplete);
    Registry().CompleteTutorial(TutorialID::Dungeon);
    Frames(60);
    EXPECT_EQ(Status(TutorialID::Hero4Unlock), TutorialStatus::Incomplete) << "no change since";
    GameController::instance()->GameStateChangedDelegate.Invoke(GameState::Menu);
    EXPECT_TRUE(StepUntil([] { return Status(TutorialID::Hero4Unlock) == TutorialStatus::Active; }));
}

TEST_F(HeroUnlock, APlayerWhoOwnsMoreHeroesAtTheLoadNeverSeesTheWalksHeOutgrew) {
    struct Case {
        std::vector<const char*> owned;  // beside the starting hero
        TutorialStatus hero4, hero5;
    };
    const Case cases[] = {
        {{}, TutorialStatus::Incomplete, TutorialStatus::Incomplete},
        {{"Hero03"}, TutorialStatus::Completed, TutorialStatus::Incomplete},
        {{"Hero03", "Hero04"}, TutorialStatus::Completed, TutorialStatus::Completed},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        for (const char* id : c.owned) Own(id);
        RestartWithTutorials();
        EXPECT_EQ(Status(TutorialID::Hero4Unlock), c.hero4) << c.owned.size() << " more";
        EXPECT_EQ(Status(TutorialID::Hero5Unlock), c.hero5) << c.owned.size() << " more";
        // The team selection's unlock lesson goes with the guided walk, and is saved with it.
        EXPECT_EQ(Status(TutorialID::HeroUnlockTeamSelect), c.hero4) << c.owned.size() << " more";
    }
    SaveModel::Save();
    EXPECT_EQ(SavedStatus(TutorialID::HeroUnlockTeamSelect), "2");
    EXPECT_FALSE(log.Contains("not found"));
}

TEST_F(HeroUnlock, TheShortWalkOpensTheHerosPanelAndPutsTheFirstMissingHeroInTheTeam) {
    Own("Hero02");
    RestartWithTutorials();
    ClosePanelsThatOpenByThemselves();
    ASSERT_EQ(Status(TutorialID::Hero5Unlock), TutorialStatus::Incomplete);
    ASSERT_FALSE(CampaignTeam().ContainsHero("Hero02"));
    GatherShards("Hero03");
    ASSERT_TRUE(StepUntil([] { return TutorialHandView::ShownTarget() != nullptr; }));
    EXPECT_EQ(Status(TutorialID::Hero5Unlock), TutorialStatus::Active);
    EXPECT_EQ(Status(TutorialID::Hero4Unlock), TutorialStatus::Completed) << "a hero beyond the start skips the long walk";
    EXPECT_EQ(Walk(TutorialID::Hero5Unlock).HeroToUnlock(), "Hero03");
    EXPECT_EQ(TutorialHandView::ShownTarget(), TabObject(Tab::Hero));
    FollowUntil([] { return Status(TutorialID::Hero5Unlock) != TutorialStatus::Active; });
    EXPECT_EQ(Status(TutorialID::Hero5Unlock), TutorialStatus::Completed);
    EXPECT_TRUE(Heroes().GetHeroData("Hero03")->IsUnlocked());
    EXPECT_NE(TutorialTargets::HeroInfoPanel(), nullptr) << "left open for the player";
    // Hero02 was owned and missing from the team: it is the first missing, not the one shown.
    EXPECT_TRUE(CampaignTeam().ContainsHero("Hero02"));
    EXPECT_FALSE(CampaignTeam().ContainsHero("Hero03"));
    EXPECT_TRUE(StepUntil([] { return SavedStatus(TutorialID::Hero5Unlock) == "2"; }));
}

TEST_F(HeroUnlock, AHeroUnlockedAnotherWayOnTheWaySkipsToTheTeamAndTheWalkCompletes) {
    GatherShards("Hero02");
    ASSERT_TRUE(StepUntil([] { return TutorialHandView::ShownTarget() == TabObject(Tab::Hero); }));
    Own("Hero02");  // the unlock came by another screen
    Frames(2);
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr) << "the hero tab is no longer pointed at";
    const std::vector<std::string> tapped =
        FollowUntil([] { return Status(TutorialID::Hero4Unlock) != TutorialStatus::Active; });
    EXPECT_EQ(Status(TutorialID::Hero4Unlock), TutorialStatus::Completed);
    EXPECT_TRUE(CampaignTeam().ContainsHero("Hero02"));
    // Straight on to the way back: the player is on the main tab already.
    EXPECT_EQ(tapped, std::vector<std::string>{"BattleButton"});
}

TEST_F(HeroUnlock, ACardThatNeverComesEndsTheWalkWithALogLineBackToIncomplete) {
    GatherShards("Hero02");
    ASSERT_TRUE(StepUntil([] { return TutorialHandView::ShownTarget() == TabObject(Tab::Hero); }));
    testsupport::LogCapture log;
    ASSERT_TRUE(TabMenu::instance()->Button(Tab::Hero)->button->Click());
    // The hero's card goes before the player reaches it.
    HeroMenu::OfTabMenu()->GetHeroListItem(Heroes().GetHeroData("Hero02"))->gameObject().SetActive(false);
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Null error finding HeroListItem for heroToUnlockListItem"); }));
    Frames(5);
    EXPECT_EQ(Status(TutorialID::Hero4Unlock), TutorialStatus::Incomplete);
    EXPECT_FALSE(Registry().ATutorialIsActive());
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
}

// The new hero's card shakes in front of the hero grid while its reveal is on the way, not
// behind the cards it unlocks from: drawn by the grid's camera, nearer than every card, with
// no dark screen over it.
TEST_F(HeroUnlock, TheUnlockedHerosCardDrawsInFrontOfTheGrid) {
    Own("Hero02");
    RestartWithTutorials();
    ClosePanelsThatOpenByThemselves();
    GatherShards("Hero03");
    ASSERT_TRUE(StepUntil([] { return TutorialHandView::ShownTarget() != nullptr; }));
    const auto animated = [] { return !engine::World::Current().FindObjectsOfType<HeroCardAnimationScript>().empty(); };
    for (int frame = 0; frame < kFrameCap && !animated(); ++frame) {
        engine::GameObject* target = TutorialHandView::ShownTarget();
        engine::Clickable* button = target ? target->GetComponent<engine::Clickable>() : nullptr;
        if (!button || !button->Click())
            if (engine::Clickable* area = Tutorials::DialogSystemScript::ShownClickArea()) area->Click();
        Engine().RunFrames(4);
    }
    ASSERT_TRUE(animated()) << "the card's animation never came";
    Frames(30);
    const HeroCardAnimationScript& card = *engine::World::Current().FindObjectsOfType<HeroCardAnimationScript>().front();
    ASSERT_TRUE(card.gameObject().ActiveInHierarchy());
    const std::vector<HeroListItem*> items = engine::World::Current().FindObjectsOfType<HeroListItem>();
    ASSERT_FALSE(items.empty()) << "the grid is on screen";
    const int gridLayer = items.front()->gameObject().Layer();
    float gridFront = 0;
    for (const HeroListItem* item : items)
        for (const engine::RenderComponent* look : item->gameObject().GetComponentsInChildren<engine::RenderComponent>())
            gridFront = std::min(gridFront, look->transform().Position().z);
    int looks = 0;
    for (const engine::RenderComponent* look : card.gameObject().GetComponentsInChildren<engine::RenderComponent>()) {
        ++looks;
        EXPECT_EQ(look->gameObject().Layer(), gridLayer) << look->gameObject().Name() << " is drawn by another camera";
        EXPECT_LT(look->transform().Position().z, gridFront) << look->gameObject().Name() << " is behind the grid";
    }
    EXPECT_GT(looks, 0);
    for (const TutorialHandView* hand : engine::World::Current().FindObjectsOfType<TutorialHandView>()) {
        if (const engine::GameObject* screen = hand->MenuDarkScreen()) {
            EXPECT_EQ(screen->transform().Position().x, ZVConst::POS_OFF_SCREEN.x) << "a dark screen over the card";
        }
    }
    auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("hero_unlock_card.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();
}

// As a new player meets it: a fresh game plays its opening and its first two stages (the
// second's reward gathers Hero02's shards), and the game starts again, in the menus, with the
// walk to come. Followed to its end, the walk's last target is the newest stage's battle
// button, drawn and tappable where it stands, and it opens that stage's team selection with
// the hero in it; the log holds no error.
class AFreshGame : public testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetPath(folder.Path()); }
    void TearDown() override { engine::DataFolder::SetPath({}); }
    testsupport::TempFolder folder;
};

TEST_F(AFreshGame, TheHeroUnlockWalkEndsOnTheNextStagesBattleButtonWhichOpensItsTeamSelection) {
    {
        testsupport::GameRun run(true, testsupport::GameRun::Tutorials::On);
        CampaignAutoplay::Create({.stages = 2});
        for (int frame = 0; frame < 20 * kFrameCap && !run.engine.IsQuitRequested(); ++frame) run.engine.Step();
        ASSERT_EQ(run.engine.ExitCode(), 0);
    }
    testsupport::LogCapture log;
    testsupport::GameRun run(true, testsupport::GameRun::Tutorials::On);
    // The registry's instances are made as the game starts.
    for (int frame = 0; frame < kFrameCap && GameController::gameState() != GameState::Menu; ++frame) run.engine.Step();
    TutorialModel& registry = TutorialModel::OfRun();
    ASSERT_NE(registry.GetTutorial(TutorialID::Hero4Unlock), nullptr);
    const auto status = [&registry] { return registry.GetTutorial(TutorialID::Hero4Unlock)->Status; };
    for (int frame = 0; frame < kFrameCap && status() != TutorialStatus::Active; ++frame) run.engine.Step();
    ASSERT_EQ(status(), TutorialStatus::Active) << "the walk did not start after the second stage";

    const std::vector<std::string> tapped =
        Follow(run.engine, [&] { return status() != TutorialStatus::Active; }, Taps::Fingers);
    ASSERT_FALSE(tapped.empty());
    EXPECT_EQ(tapped.front(), "TabHero");
    EXPECT_EQ(tapped.back(), "BattleButton") << "the walk ended on " << tapped.back();
    EXPECT_EQ(status(), TutorialStatus::Completed);
    for (int frame = 0; frame < 120 && !TutorialTargets::TeamSelectButton(); ++frame) run.engine.Step();
    ASSERT_NE(dynamic_cast<const TeamSelectPanel*>(UiProbe::FrontmostPanel()), nullptr)
        << "the battle button opened no team selection";
    const StageListItem* top = WorldMenu::MapOfTabMenu()->GetStageListItem(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->StageKey(), (CampaignStageKey{0, 0, 2})) << "the top row, whose button the walk ends on, is the third stage";
    EXPECT_TRUE(TeamModel::instance()->LastSelectedCampaignTeam()->ContainsHero("Hero02"));
    for (const engine::LogMessage& error : log.OfLevel(engine::LogLevel::Error)) ADD_FAILURE() << error.text;
}

}  // namespace
