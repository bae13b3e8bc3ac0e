// The tutorial battles, each played from the menus to its end as a player would (the autoplay's
// seeded shots through the real aimer), and the rules of their mode: the fixed enemy HP, the
// board's first rows, no game conditions, the script's barrier, a battle that cannot be lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageGenerator.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/presentation/LaunchIndicator.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/HeroHpScript.h"
#include "src/battle/presentation/HeroView.h"
#include "src/devtools/AutoplayShooter.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVText.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/net/OfflineBackend.h"
#include "src/net/ServerAPI.h"
#include "src/tutorials/TutorialAnimationScript.h"
#include "src/tutorials/battle/TutorialHUD.h"
#include "src/tutorials/battle/TutorialVictoryPanel.h"
#include "engine/resources/Templates.h"
#include "engine/time/Time.h"
#include "src/tutorials/battle/TutorialBattleStarter.h"
#include "src/tutorials/battle/TutorialGameController.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/app/LocalizationModel.h"
#include "src/features/events/dialogs/DialogModel.h"
#include "src/features/events/dialogs/DialogSystem.h"
#include "src/features/events/dialogs/DialogSystemController.h"
#include "src/battle/presentation/views/DialogSpeechBubble.h"
#include "src/battle/presentation/CoreGameIntroAnimation.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/devtools/AutoplaySkillUse.h"
#include "src/devtools/UiProbe.h"
#include "src/tutorials/TutorialRoutineHost.h"
#include "src/tutorials/battle/TutorialActiveSkillAoeDamage.h"
#include "src/tutorials/battle/TutorialTargeter.h"
#include "src/tutorials/battle/TutorialTransitionAnimation.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/battle/presentation/CellSelector.h"
#include "src/battle/presentation/GizmoGridScript.h"
#include "src/battle/board/BoardPosition.h"
#include "src/ui/ObjectPooler.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using Tutorials::TutorialGameController;

/// Far more frames than the longest tutorial battle takes.
constexpr int kFrameCap = 60000;

// Plays single tutorial battles in a game that has reached the menus, most of them begun directly
// through StartTutorialBattle and not by the registry. The data folder is set in the constructor
// and cleared in the destructor, so it is in place before SetUp makes the run and until TearDown
// has ended it.
class TutorialBattles : public testing::Test {
protected:
    TutorialBattles() { engine::DataFolder::SetPath(folder.Path()); }
    ~TutorialBattles() override { engine::DataFolder::SetPath({}); }

    void SetUp() override {
        // Made with the default settings, under which the game goes to the menus instead of
        // entering the opening by itself.
        run.emplace();
        StepUntil([] { return GameController::gameState() == GameState::Menu; });
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
    }
    // The battle's callbacks write to `completions` and `done`, which are declared after `run` and
    // so would be destroyed before it. Ending the run here makes sure that it never outlives them.
    void TearDown() override { run.reset(); }

    /// Starts tutorial battle `number` (of CoreGame1 to CoreGame4) on its board, as the
    /// registry's entry does; the lesson's completions and the battle's end are kept.
    bool Start(int number) {
        // The table is indexed with the number less one: battle 3 gives 2 and so "Tutorial3". The
        // mask keeps any number inside the four entries. Battles 1 and 2 share a board.
        static const char* const boards[] = {"Tutorial1", "Tutorial1", "Tutorial3", "Tutorial4"};
        // Relies on CoreGame1 to CoreGame4 being consecutive values: battle 3 is CoreGame1 plus 2.
        const TutorialID id = TutorialID(int(TutorialID::CoreGame1) + number - 1);
        const engine::Dictionary parameters{{"StageID", std::string(boards[(number - 1) & 3])}};
        // The first callback reports the completed lesson, the second the end of the battle and
        // whether it was completed. They come at different times, so tests can look at the state
        // between the two.
        return Tutorials::StartTutorialBattle(
            *GameController::instance(), id, parameters, [this, number] { completions.push_back(number); },
            [this](bool completed) { done = completed; });
    }
    /// Steps frames until `condition` holds or the frame cap is reached.
    void StepUntil(const std::function<bool()>& condition) {
        // The condition is asked before each step, so one that already holds costs no frame, and
        // it is asked again after each frame, which lets tests collect samples inside it. Reaching
        // the cap is silent: the caller has to check the condition's result itself.
        for (int frame = 0; frame < kFrameCap && !condition(); ++frame) run->engine.Step();
    }
    void StepUntilBattleRuns() {
        // Returns as soon as the battle's script exists, which is before the heroes have come in.
        // Tests that need the hero on the field wait for that separately.
        StepUntil([] { return Steps() != nullptr; });
        ASSERT_NE(Steps(), nullptr) << "no tutorial battle began";
    }
    /// A finger that fires the autoplay's seeded shots whenever the aimer is ready.
    void Shoot() { engine::GameObject::Create("Finger")->AddComponent<AutoplayShooter>(); }

    static CoreGameController* Battle() { return CoreGameController::instance(); }
    // Looks the script up anew on each call, through the session and the battle's root object. It
    // is null before a battle begins and after it is torn down, so conditions that run across a
    // battle's end have to test it each time.
    static TutorialGameController* Steps() {
        CoreGameController* battle = Battle();
        engine::GameObject* root = battle && battle->Session() ? battle->State().CoreGameGO.Get() : nullptr;
        return root ? root->GetComponent<TutorialGameController>() : nullptr;
    }
    // Empty when there is no battle controller. The pointers are good only while the enemies live,
    // so tests that step on after reading them keep handles.
    static std::vector<EnemyScript*> Enemies() { return Battle() ? Battle()->AllEnemies() : std::vector<EnemyScript*>{}; }

    testsupport::TempFolder folder;
    testsupport::LogCapture log;
    std::optional<testsupport::GameRun> run;
    // Each call of the lesson's callback adds an entry, so a lesson completed twice shows as two
    // entries and fails the comparisons. `done` stays empty until the battle's end is reported,
    // which tells "not ended" apart from "ended without completion".
    std::vector<int> completions;
    std::optional<bool> done;
};

// ---- each battle plays to its end ----------------------------------------------------------

struct BattleCase {
    int number;
    bool shoots;  ///< the opening fires no shot: its script runs without a finger
};

class EachTutorialBattle : public TutorialBattles, public testing::WithParamInterface<BattleCase> {};

TEST_P(EachTutorialBattle, PlaysFromTheMenusToItsEndAndCompletesItsLesson) {
    const BattleCase c = GetParam();
    // The finger can be made before the battle, because it waits for an aimer that is ready.
    if (c.shoots) Shoot();
    ASSERT_TRUE(Start(c.number));
    StepUntilBattleRuns();
    int turns = 0;
    StepUntil([&] {
        // Copied in each frame, because the script, and its turn count with it, is gone once the
        // battle is torn down. What stays is the last turn that was seen.
        if (TutorialGameController* steps = Steps()) turns = steps->Turn();
        // The report of the end and the return to the menus need not fall in the same frame, so
        // both are waited for.
        return done.has_value() && GameController::gameState() == GameState::Menu;
    });
    ASSERT_TRUE(done.has_value()) << "the battle never ended";
    EXPECT_TRUE(*done);
    EXPECT_EQ(completions, std::vector<int>{c.number});
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
    EXPECT_EQ(Battle()->Session(), nullptr) << "the battle is torn down";
    if (c.shoots) {
        // Turns count from 1, so a lesson in which one shot was fired has reached turn 2, while
        // the opening ends in its first turn.
        EXPECT_GE(turns, 2) << "a lesson with enemies takes at least one shot";
    } else {
        EXPECT_EQ(turns, 1) << "the opening fires no shot";
    }
    EXPECT_FALSE(log.Contains("unhandled game type"));
}

INSTANTIATE_TEST_SUITE_P(Battles, EachTutorialBattle,
                         testing::Values(BattleCase{1, false}, BattleCase{2, true}, BattleCase{3, true},
                                         BattleCase{4, true}),
                         [](const testing::TestParamInfo<BattleCase>& info) {
                             // Names each case after its battle, such as Battle3, instead of by
                             // its index. The names have to be unique and made of letters, digits
                             // and underscores.
                             return "Battle" + std::to_string(info.param.number);
                         });

TEST_F(TutorialBattles, AnotherTutorialOrAMissingStageStartsNothing) {
    GameController& spine = *GameController::instance();
    const engine::Dictionary board{{"StageID", std::string("Tutorial1")}};
    EXPECT_FALSE(Tutorials::StartTutorialBattle(spine, TutorialID::HeroSwap, board, {}, {}));
    EXPECT_TRUE(log.Contains("HeroSwap has no tutorial battle"));
    EXPECT_FALSE(Tutorials::StartTutorialBattle(spine, TutorialID::CoreGame2, engine::Dictionary(), {}, {}));
    EXPECT_TRUE(log.Contains("The parameters of CoreGame2 name no stage"));
    // The refusals were checked at the calls; these frames show that nothing was left behind that
    // starts a battle later.
    run->engine.RunFrames(30);
    EXPECT_EQ(Battle()->Session(), nullptr);
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
}

// ---- the heroes' entrance, the balls and the opening's close --------------------------------

TEST_F(TutorialBattles, TheHeroesComeInWhenTheScriptSaysLargerWithoutTheirHPBarAndShootTheLargerBalls) {
    Shoot();
    ASSERT_TRUE(Start(2));
    StepUntilBattleRuns();
    HeroScript* hero = Battle()->AllHeroes().front();
    // The raw pointer dangles once the battle destroys the hero. The handle turns false then, so
    // the waits below test it before they touch the pointer.
    const engine::Handle<HeroScript> held(hero);
    ASSERT_NE(hero->view.Get(), nullptr);
    // Read before the entrance, as the base that the entrance's scale is multiplied onto. Read
    // afterwards, it would already hold the enlarged size.
    const float figure = hero->view->transform().LocalScale().x;
    std::vector<float> ballScales;
    // The scales are taken while the launch is announced, from the balls alive at that moment, so
    // a later change of scale cannot blur the result.
    auto launched = Battle()->Events().OnBallsLaunched.Subscribe([&](engine::Vec2) {
        for (BallScript* ball : Battle()->State().AllBalls.Live()) ballScales.push_back(ball->transform().LocalScale().x);
    });
    StepUntil([&] { return held && hero->gameObject().ActiveSelf(); });
    ASSERT_TRUE(hero->gameObject().ActiveSelf()) << "the script's entrance never showed the hero";
    EXPECT_FLOAT_EQ(hero->view->transform().LocalScale().x, figure * TutorialGameController::HeroEnterScale);
    ASSERT_NE(hero->heroHpScript.Get(), nullptr);
    EXPECT_FALSE(hero->heroHpScript->gameObject().ActiveSelf()) << "the tutorial's hero shows no HP bar";
    EXPECT_FLOAT_EQ(Steps()->BallScale(), 1.15f);
    StepUntil([&] { return !ballScales.empty(); });
    ASSERT_FALSE(ballScales.empty()) << "no shot was fired";
    for (float scale : ballScales) EXPECT_FLOAT_EQ(scale, 1.15f);
    // One toggle: the smaller balls, those out now too.
    Steps()->ToggleBallScale();
    EXPECT_FLOAT_EQ(Steps()->BallScale(), 1.0f);
    // The toggle has to reach balls already in flight as well as the value used for the next ones.
    for (BallScript* ball : Battle()->State().AllBalls.Live()) EXPECT_FLOAT_EQ(ball->transform().LocalScale().x, 1.0f);
}

TEST_F(TutorialBattles, ATutorialShotKeepsItsSpeedPastTheSpeedUpsTime) {
    ASSERT_TRUE(Start(2));
    StepUntilBattleRuns();
    CoreGameController& battle = *Battle();
    // Starts the speed-up's timer by hand, so no shot and no finger are needed to reach its time.
    battle.StartBallSpeedUpTimer();
    const double until = engine::Time::Current().GameTime() + ServerVarsModel::TimeToSpeedUp + 4;
    float fastest = 0;
    StepUntil([&] {
        // Keeps the highest multiplier of all the frames up to four seconds past the speed-up's
        // time, so even a short rise would show. It has to end up equal to the base multiplier.
        fastest = std::max(fastest, battle.State().ballSpeedMultiplier);
        return engine::Time::Current().GameTime() > until;
    });
    EXPECT_FLOAT_EQ(fastest, battle.State().ballBaseSpeedMultiplier) << "an ordinary shot would reach three times";
}

TEST_F(TutorialBattles, TheOpeningsHeroesWalkUpOntoTheFieldThenTheBoardFadesToBlackBeforeItsLessonCompletes) {
    ASSERT_TRUE(Start(1));
    StepUntilBattleRuns();
    HeroScript* hero = Battle()->AllHeroes().front();
    const engine::Handle<HeroScript> held(hero);
    StepUntil([&] { return held && hero->gameObject().ActiveSelf(); });
    ASSERT_TRUE(held && hero->gameObject().ActiveSelf());
    // The height at which the hero first shows is the starting point. `walkedUp` keeps the
    // greatest rise above it, so it does not matter where the figure is when the wait ends.
    const float standing = hero->view->transform().LocalPosition().y;
    float cover = -1, walkedUp = 0;
    StepUntil([&] {
        if (held && hero->view) walkedUp = std::max(walkedUp, hero->view->transform().LocalPosition().y - standing);
        // The cover is read before the completions are looked at, so the last value comes from the
        // very frame in which the lesson completes. It stays -1 if no board with a cover was ever
        // seen, which fails the check for full black.
        if (const StageScript* board = Battle()->State().CurrentStage.Get(); board && board->darkCover)
            cover = board->darkCover->color.a;
        return !completions.empty();
    });
    ASSERT_EQ(completions, std::vector<int>{1});
    EXPECT_NEAR(walkedUp, TutorialGameController::WalkOnDistance, 0.01f);
    EXPECT_FLOAT_EQ(cover, 1.0f) << "the board had faded to black as the lesson completed";
}

// Once its heroes stand on the field the opening tells its story, line by line, in the player's
// language: a group the dialogues lack would leave the opening silent.
TEST_F(TutorialBattles, TheOpeningsHeroesTellItsStoryLineByLineOnceTheyStandOnTheField) {
    ASSERT_TRUE(Start(1));
    StepUntilBattleRuns();
    Dialog::DialogSystemController* dialogs = Dialog::DialogModel::instance()->SystemController();
    ASSERT_NE(dialogs, nullptr);
    // Gives the line now on show, or null while no dialogue box is open, as before the first line
    // and after the last.
    const auto line = [&]() -> const Dialog::DialogScript* {
        const Dialog::DialogSystem* box = dialogs->CurrentDialogSystem();
        return box ? box->CurrentDialogScript() : nullptr;
    };
    std::vector<std::string> keys;
    StepUntil([&] {
        // A line stays for many frames, so it is taken up only when its key differs from the last
        // one recorded.
        if (const Dialog::DialogScript* shown = line(); shown && (keys.empty() || keys.back() != shown->LocalizationKey)) {
            keys.push_back(shown->LocalizationKey);
            // Steps the engine from inside the condition. These frames come on top of the ones
            // StepUntil counts against its cap.
            run->engine.RunFrames(60);  // typed out, past the tap guard
            const std::string text = LocalizationModel::GetLocalizedString(keys.back());
            // A look-up that gives the key back has found no text, so the two must differ.
            EXPECT_NE(text, keys.back()) << "no English text";
            const DialogSpeechBubble* bubble = dialogs->CurrentDialogSystem()->speechBubble.Get();
            EXPECT_EQ(bubble && bubble->rollingText ? bubble->rollingText->text() : std::string(), text)
                << keys.back() << " is not what the bubble says";
            // Taps at most twice and stops as soon as the line has changed, so that a second tap
            // cannot pass over the next line before it is checked. `line()` is asked again after
            // each tap because the box may have closed.
            for (int tap = 0; tap < 2 && line() && line()->LocalizationKey == keys.back(); ++tap) {
                dialogs->CurrentDialogSystem()->clickArea->Click();
                run->engine.RunFrames(20);
            }
        }
        return !completions.empty();
    });
    ASSERT_EQ(completions, std::vector<int>{1});
    EXPECT_EQ(keys, (std::vector<std::string>{"DIALOG_TUTORIAL1_START_1", "DIALOG_TUTORIAL1_START_2",
                                              "DIALOG_TUTORIAL1_START_3"}));
    EXPECT_FALSE(log.Contains("[DialogModel]")) << "the opening's lines load without a complaint";
}

// ---- the tutorial's own doors ------------------------------------------------------------------

TEST_F(TutorialBattles, TheTutorialsDoorsCloseAndOpenInTurnHoldingTheInputWhileShut) {
    // Made without a parent and outside any battle, so nothing else cleans the doors up; the test
    // destroys them at its end.
    engine::GameObject* made =
        engine::Templates::Instantiate(std::string(Tutorials::TutorialTransitionAnimation::TemplatePath), nullptr);
    ASSERT_NE(made, nullptr);
    auto& doors = *made->GetComponent<Tutorials::TutorialTransitionAnimation>();
    EXPECT_FLOAT_EQ(doors.closePanelDuration, 0.4f);
    EXPECT_FLOAT_EQ(doors.colorFadeDuration, 0.25f);
    EXPECT_FLOAT_EQ(doors.openPanelDuration, 0.4f);
    // Collects callbacks and events in the order they come. For closing and opening alike, the
    // callback handed to the call runs before the event, and the callbacks of the refused calls
    // must not appear at all.
    std::vector<std::string> heard;
    auto closedEvent = doors.OnScreenClosed.Subscribe([&] { heard.push_back("closed event"); });
    auto openEvent = doors.OnScreenOpen.Subscribe([&] { heard.push_back("open event"); });

    // Doors that stand open cannot be opened: the call returns false, logs the reason and drops
    // its callback.
    EXPECT_FALSE(doors.PlayOpenAnimation([&] { heard.push_back("wrong open"); }));
    EXPECT_TRUE(log.Contains("screen is not closed"));
    const double start = engine::Time::Current().GameTime();
    ASSERT_TRUE(doors.PlayCloseAnimation([&] { heard.push_back("closed"); }));
    EXPECT_FALSE(doors.PlayCloseAnimation([&] { heard.push_back("second close"); })) << "refused while moving";
    EXPECT_TRUE(log.Contains("screen is already closed"));
    StepUntil([&] { return doors.IsScreenClosed(); });
    EXPECT_NEAR(engine::Time::Current().GameTime() - start, 0.65, 0.1) << "slide 0.4 s, emblem 0.25 s";
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive()) << "input is held while the doors are shut";
    // Refused a second time, now because the doors are shut and no longer because they are moving.
    EXPECT_FALSE(doors.PlayCloseAnimation([&] { heard.push_back("close when closed"); }));
    ASSERT_TRUE(doors.PlayOpenAnimation([&] { heard.push_back("opened"); }));
    // Waits for the movement to end instead of for the doors to count as open, because the input
    // block and the last callbacks are checked right after.
    StepUntil([&] { return !doors.IsScreenMoving(); });
    EXPECT_FALSE(doors.IsScreenClosed());
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    EXPECT_EQ(heard, (std::vector<std::string>{"closed", "closed event", "opened", "open event"}));
    engine::Destroy(made);
}

TEST_F(TutorialBattles, TheOpeningEndsBehindTheTutorialsDoorsWhichOpenOnTheMenusAndGo) {
    ASSERT_TRUE(Start(1));
    StepUntilBattleRuns();
    engine::Handle<Tutorials::TutorialTransitionAnimation> doors;
    bool shutOverTheBattle = false;
    StepUntil([&] {
        // The doors are made late in the battle, so the handle is filled in the first frame that
        // has them. It is kept because the script goes with the battle while the doors stay on
        // over the menus.
        if (!doors && Steps()) doors = engine::Handle<Tutorials::TutorialTransitionAnimation>(Steps()->Transition());
        // Both have to be true in the same frame: the doors are shut and the battle's session
        // still exists. That is the moment in which the change to the menus is hidden.
        if (doors && doors->IsScreenClosed() && Battle()->Session()) shutOverTheBattle = true;
        return done.has_value() && GameController::gameState() == GameState::Menu && doors && !doors->IsScreenClosed();
    });
    ASSERT_TRUE(done.has_value());
    EXPECT_TRUE(shutOverTheBattle) << "the doors met while the battle was still there";
    // The doors remove themselves, so the handle turns false with no call from the test.
    StepUntil([&] { return !doors; });
    EXPECT_FALSE(doors) << "the doors go once open on the menus";
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
}

/// A tablet's screen, where the board's camera fits the board and the HUD's the screen: on the
/// design screen both sizes are the same.
class TutorialBattlesOnATablet : public TutorialBattles {
protected:
    void SetUp() override {
        TutorialBattles::SetUp();
        // The screen changes after the game has come up at its usual size, so the cameras have to
        // be fitted again by hand.
        engine::Screen::SetSize(1536, 2048);
        ZVTool::ResizeAllCameras();
    }
    void TearDown() override {
        TutorialBattles::TearDown();
        // The screen's size is shared by the whole process, so the default from the engine's
        // configuration is put back for the tests that follow.
        engine::Screen::SetSize(engine::EngineConfig{}.width, engine::EngineConfig{}.height);
    }
};

// The board's camera zooms to the HUD's scale while the doors close, and gets its own size back
// only once the game's transition behind them has opened on the menus.
TEST_F(TutorialBattlesOnATablet, TheExitZoomsTheBoardsCameraToTheHudsSizeAndGivesItsSizeBackWhenTheScreenHasOpened) {
    ASSERT_TRUE(Start(3));
    StepUntilBattleRuns();
    run->engine.RunFrames(240);
    // The camera is read again long after the battle is gone, so it must be one that does not
    // belong to the battle.
    engine::Camera* board = engine::Camera::Main();
    const engine::Camera* hud = ZVTool::GetHUDCamera();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(hud, nullptr);
    const float before = board->orthographicSize;
    const float target = hud->orthographicSize;
    ASSERT_GT(std::abs(before - target), 0.5f) << "the board's fit and the HUD's differ, or the zoom shows nothing";

    Steps()->SkipTutorial();
    // The doors' appearance marks the start of the zoom; the times of the samples below count from
    // this frame.
    StepUntil([&] { return Steps() && Steps()->Transition(); });
    ASSERT_TRUE(Steps() && Steps()->Transition()) << "the exit made no doors";
    const double start = run->engine.time().GameTime();
    // Sampled each frame until the game's transition has closed and opened again.
    struct Sample {
        // `at` is in seconds since the doors appeared, and `battle` tells whether the session
        // still existed in that frame.
        double at;
        float size;
        bool battle;
    };
    std::vector<Sample> samples;
    bool closedSeen = false;
    StepUntil([&] {
        // Runs in the condition, so the first sample is taken at 0 s, before any further frame,
        // and then one after each step.
        samples.push_back({run->engine.time().GameTime() - start, board->orthographicSize, Battle()->Session() != nullptr});
        // The battle shrinking under the closing doors, for a person to look at.
        if (samples.size() >= 2 && samples.back().at >= 0.25 && samples[samples.size() - 2].at < 0.25) {
            // Happens once: only in the first frame at or past 0.25 s does the newest sample lie
            // beyond the mark and the one before it short of it.
            auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-exit-zoom.png"));
            EXPECT_TRUE(saved.Ok()) << saved.Error();
        }
        // A transition that has not begun is neither closed nor moving, just like one that has
        // finished. Without having seen it closed first, the wait would end in its first frame.
        if (TransitionAnimation::IsScreenClosed()) closedSeen = true;
        return closedSeen && !TransitionAnimation::IsScreenClosed() && !TransitionAnimation::IsScreenMoving();
    });
    ASSERT_TRUE(closedSeen) << "the battle's way out closed no screen";
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(GameController::gameState(), GameState::Menu);

    // Out-sine over 1.5 s while the battle stands: each frame on the curve, moving one way.
    const auto curve = [&](double t) {
        // The share of the way covered follows a quarter of a sine wave spread over 1.5 s, with
        // acos(-1) as pi. At 0 s it is 0, at 0.75 s sin(pi/4), about 0.71, and from 1.5 s on it
        // stays at 1.
        const double share = std::sin(std::min(t / 1.5, 1.0) * std::acos(-1.0) / 2);
        return float(before + (target - before) * share);
    };
    int checked = 0;
    bool halfWay = false;
    // Leaves out the last sample, which is taken once the screen has opened and the camera has its
    // own size back.
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const Sample& s = samples[i];
        // The curve is checked only as far as the battle stands; what follows is covered by the
        // checks after the loop.
        if (!s.battle) break;
        ++checked;
        // A camera that jumps from one size to the other would have no sample well away from both
        // ends.
        halfWay |= std::abs(s.size - before) > 0.3f && std::abs(s.size - target) > 0.3f;
        EXPECT_NEAR(s.size, curve(s.at), 0.05f) << "at " << s.at << " s";
        if (i > 0) {
            // The distance to the target may shrink or stay from one frame to the next but must
            // not grow, so the zoom never turns back.
            EXPECT_LE(std::abs(s.size - target), std::abs(samples[i - 1].size - target)) << "at " << s.at << " s";
        }
    }
    EXPECT_GT(checked, 10) << "the battle went before the zoom could be seen";
    EXPECT_TRUE(halfWay) << "the battle was seen between the two sizes";
    // Until the screen has opened it stays at the HUD's size, the menus' reset included.
    EXPECT_FLOAT_EQ(samples[samples.size() - 2].size, target) << "just before the open ends";
    // Read before ResizeCamera sets the size that fits the screen. If the two are equal, the
    // camera had already been given its fit when the screen opened.
    const float after = board->orthographicSize;
    ZVTool::ResizeCamera(board);
    EXPECT_FLOAT_EQ(after, board->orthographicSize) << "the open's end gives the menus the screen's fit";
    run->engine.RunFrames(120);
    EXPECT_FLOAT_EQ(board->orthographicSize, after) << "and nothing moves it after";
}

TEST_F(TutorialBattles, TheSnapsSparklePlaysOutUnderTheBattleWhenTheFirstShotTakesTheMarker) {
    ASSERT_TRUE(Start(2));
    StepUntilBattleRuns();
    StepUntil([] { return Steps()->Targeter() != nullptr; });
    Tutorials::TutorialTargeter* marker = Steps()->Targeter();
    ASSERT_NE(marker, nullptr);
    // Calls the snap directly, so the test needs no finger that aims.
    marker->SnapEntered();
    ASSERT_EQ(marker->Sparkles(), 1);
    engine::GameObject* sparkle = nullptr;
    // The sparkle is looked for among the direct children of the battle's root. Under the marker
    // it would be destroyed together with it, and nothing would be found here.
    for (engine::Transform* child : Battle()->State().CoreGameGO->transform().Children())
        if (child->gameObject().Name() == "Selected") sparkle = &child->gameObject();
    ASSERT_NE(sparkle, nullptr) << "the sparkle stands under the battle's root";
    const engine::Handle<engine::GameObject> held(sparkle);
    // Stands in for the first shot, which takes the marker away. The step after it lets the
    // destruction take effect before the sparkle is checked.
    engine::Destroy(marker->gameObject());
    run->engine.Step();
    EXPECT_TRUE(held) << "the marker's end does not cut the sparkle short";
    StepUntil([&] { return !held; });
    EXPECT_FALSE(held) << "it goes after its time";
}

// ---- the board and the enemies' HP ---------------------------------------------------------

TEST_F(TutorialBattles, TheSkillLessonsFirstThreeRowsStandOnRowsSevenToNineWithTheFixedHP) {
    ASSERT_TRUE(Start(3));
    StepUntilBattleRuns();
    const StageScript* board = Battle()->State().CurrentStage.Get();
    ASSERT_NE(board, nullptr);
    // Design rows 0, 1 and 2 of "Tutorial3" (InitialRowCount 3) on the 10-row board.
    std::vector<int> rows;
    for (EnemyScript* enemy : Enemies()) rows.push_back(enemy->BoardPosition().Row());
    ASSERT_EQ(rows.size(), 8u);
    for (int row : rows) {
        EXPECT_GE(row, 7);
        EXPECT_LE(row, 9);
    }
    // GetCell takes the column first and then the row.
    const StageCell* target = board->GetCell(3, 7);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->Enemy(), nullptr) << "the skill lesson's target stands at column 3, row 7";
    EXPECT_EQ(target->Enemy()->EnemyBaseInfo().ID(), "Swordsman");
    // Holds for each kind of enemy on this board, whatever HP its design gives it.
    for (EnemyScript* enemy : Enemies()) EXPECT_FLOAT_EQ(enemy->MaxHP(), 6.0f) << enemy->EnemyBaseInfo().ID();
    // The script decides the end: the board has no win or lose condition.
    ASSERT_NE(board->Generator(), nullptr);
    EXPECT_TRUE(board->Generator()->GetWinningConditions().empty());
    EXPECT_TRUE(board->Generator()->GetLosingConditions().empty());
    // The board as the player meets it, once the hero has come in.
    run->engine.RunFrames(240);
    auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-battle-3.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();
}

// ---- the skill lesson ----------------------------------------------------------------------

/// A player's taps, run on a host of their own: the skill button, then the pick's drag.
class SkillLesson : public TutorialBattles {
protected:
    // Starts battle 3 without the autoplay's finger, since the finger would use the skill itself.
    // The presses in these tests are their own.
    void SetUp() override {
        TutorialBattles::SetUp();
        ASSERT_TRUE(Start(3));
        StepUntilBattleRuns();
        hero = Battle()->AllHeroes().front();
        button = Battle()->Machinery().Hud()->GetHeroSkillButton(hero->HeroId());
        ASSERT_NE(button, nullptr);
        host = TutorialRoutineHost::Create("Player");
        finalWave = Battle()->Events().OnFinalWave.Subscribe([this] { ++finalWaves; });
    }
    void TearDown() override {
        // The host goes while the run that holds it still exists, so before the base class ends
        // the run. It is null if SetUp stopped at an assertion.
        if (host) engine::Destroy(host->gameObject());
        TutorialBattles::TearDown();
    }
    /// Runs `routine` to its end.
    void Play(engine::Routine routine) {
        // The routine moves on only while the engine steps, so the call runs frames until the
        // scheduler no longer lists it, or until the cap.
        const engine::RoutineHandle running = host->StartRoutine(std::move(routine));
        StepUntil([&] { return !engine::RoutineScheduler::Current().IsRunning(running); });
    }
    bool HandAtButton() { return TutorialHandView::ShownTarget() == &button->gameObject(); }
    // A null enemy gives false, so an empty handle never counts as pointed at, not even while the
    // hand shows no target.
    bool HandAt(const EnemyScript* enemy) { return enemy && TutorialHandView::ShownTarget() == &enemy->gameObject(); }
    // Null both for a cell that does not exist and for one without an enemy.
    EnemyScript* At(int column, int row) {
        const StageCell* cell = Battle()->State().CurrentStage->GetCell(column, row);
        return cell ? cell->Enemy() : nullptr;
    }

    HeroScript* hero = nullptr;
    HeroActiveSkillButtonScript* button = nullptr;
    TutorialRoutineHost* host = nullptr;
    engine::Subscription finalWave;
    int finalWaves = 0;
};

TEST_F(SkillLesson, TheHandLeadsFromTheButtonToTheMarkedEnemyAndTheCometFallsThereWhereverThePick) {
    ASSERT_TRUE(hero->HasActiveSkills());
    ASSERT_EQ(hero->ActiveSkills().size(), 1u) << "the tutorial hero carries the area skill alone";
    // The lesson's target is kept by the tutorial's own skill class, so the cast also proves that
    // the hero carries that class and not an ordinary skill.
    auto* skill = dynamic_cast<Tutorials::TutorialActiveSkillAoeDamage*>(hero->ActiveSkills().front());
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->CurrentCooldown(), 0) << "ready at the first turn";

    StepUntil([&] { return HandAtButton(); });
    ASSERT_TRUE(HandAtButton());
    run->engine.RunFrames(30);
    EXPECT_EQ(finalWaves, 0) << "no last-wave banner over the lesson: the script decides the end";
    EXPECT_FALSE(Battle()->Machinery().Firing()->AimerCanAim) << "the aimer waits while the hand points";
    auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-skill-lesson-button.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();

    // The square of the marked swordsman (3, 7) holds the pawns at (2, 8) and (4, 8).
    const engine::Handle<EnemyScript> marked(At(3, 7));
    // The square reaches one cell to each side of (3, 7): columns 2 to 4 and rows 6 to 8. So (2,
    // 8) is inside, while (5, 7) is a column and (3, 9) a row too far. Handles are kept because
    // these enemies are about to die.
    const std::vector<engine::Handle<EnemyScript>> inSquare{marked, engine::Handle<EnemyScript>(At(2, 8)),
                                                            engine::Handle<EnemyScript>(At(4, 8))};
    // The order matters: the entry with index 3, the enemy at (3, 9), is the one the test later
    // picks on.
    const std::vector<engine::Handle<EnemyScript>> outside{
        engine::Handle<EnemyScript>(At(1, 7)), engine::Handle<EnemyScript>(At(5, 7)), engine::Handle<EnemyScript>(At(0, 9)),
        engine::Handle<EnemyScript>(At(3, 9)), engine::Handle<EnemyScript>(At(6, 9))};
    for (const auto& enemy : inSquare) ASSERT_TRUE(enemy);
    for (const auto& enemy : outside) ASSERT_TRUE(enemy);

    // The press: the hand moves on to the marked enemy; a press on the button again cancels
    // the pick, and the hand is back at the button.
    Play(UiProbe::TapCentre(button->gameObject().handle()));
    StepUntil([&] { return HandAt(marked.Get()); });
    ASSERT_TRUE(HandAt(marked.Get()));
    // The battle's script and the skill each keep a target. They must agree, since the script
    // leads the hand and the skill decides where the comet falls.
    EXPECT_EQ(Steps()->SkillLessonTarget(), marked.Get());
    EXPECT_EQ(skill->LessonTarget(), marked.Get());
    run->engine.RunFrames(20);
    saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-skill-lesson-target.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();
    Play(UiProbe::TapCentre(button->gameObject().handle()));
    StepUntil([&] { return HandAtButton(); });
    ASSERT_TRUE(HandAtButton()) << "a cancelled pick brings the hand back to the button";
    EXPECT_EQ(skill->CurrentCooldown(), 0) << "a cancel leaves the skill ready";

    // Pressed again and picked on the archer at (3, 9), outside the square: the comet falls on
    // the swordsman.
    const EnemyScript* archer = outside[3].Get();
    ASSERT_EQ(archer->EnemyBaseInfo().ID(), "ClumsyArcher");
    Play(UiProbe::TapCentre(button->gameObject().handle()));
    StepUntil([&] { return HandAt(marked.Get()); });
    ASSERT_TRUE(HandAt(marked.Get()));
    // Picks at the archer's place in the world. The enemies checked below show that the lesson's
    // target, not the pick, decides where the damage lands.
    Play(AutoplaySkillUse::PickAt(archer->transform().Position().xy()));
    StepUntil([&] { return Steps()->InitialSkillCompleted(); });
    ASSERT_TRUE(Steps()->InitialSkillCompleted());
    // A killed enemy may already be destroyed, so an empty handle counts as dead too.
    for (const auto& enemy : inSquare) EXPECT_TRUE(!enemy || enemy->IsDead) << "20 damage takes the 6 HP";
    for (const auto& enemy : outside) {
        // Unlike in the square, an empty handle is a failure here: these enemies must still exist
        // and must not have lost any HP.
        ASSERT_TRUE(enemy);
        EXPECT_FALSE(enemy->IsDead);
        EXPECT_FLOAT_EQ(enemy->CurrentHP(), 6.0f);
    }
    EXPECT_EQ(skill->CurrentCooldown(), 2) << "the tutorial cooldown";
    EXPECT_EQ(skill->LessonTarget(), nullptr);
    // Gives the script a frame to take its hand away after the skill has completed.
    run->engine.Step();
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    EXPECT_EQ(Steps()->SkillLessonHand(), nullptr);
    EXPECT_TRUE(Battle()->Machinery().Firing()->AimerCanAim) << "the aimer is the player's again";
}

TEST_F(TutorialBattles, TheFullFightsSkillIsReadyAtOnceAndReadyAgainTwoTurnsAfterEachUse) {
    Shoot();  // the finger uses the skill whenever it is ready
    ASSERT_TRUE(Start(4));
    StepUntilBattleRuns();
    HeroScript* hero = Battle()->AllHeroes().front();
    ASSERT_TRUE(hero->HasActiveSkills());
    auto* skill = dynamic_cast<Tutorials::TutorialActiveSkillAoeDamage*>(hero->ActiveSkills().front());
    ASSERT_NE(skill, nullptr);
    // The cooldown as the fight begins, then "U" for a use and the cooldown as each player turn
    // starts (the first turn starts after the hero's entrance, which the script plays).
    std::vector<std::string> seen{std::to_string(skill->CurrentCooldown())};
    std::vector<engine::Subscription> heard;
    heard.push_back(Battle()->Events().OnTurnStartPlayer.Subscribe(
        [&] { seen.push_back(std::to_string(skill->CurrentCooldown())); }));
    // Other skills would be announced through the same event, so only the use of this one is
    // recorded.
    heard.push_back(Battle()->Events().OnActiveSkillUsed.Subscribe([&](HeroScript*, ActiveSkill* used) {
        if (used == skill) seen.push_back("U");
    }));
    // Stops when enough has been heard or when the battle has gone, so a fight that ends early
    // fails the next check instead of running to the cap.
    StepUntil([&] { return seen.size() >= 6 || !Steps(); });
    ASSERT_GE(seen.size(), 6u) << "the fight ended first";
    // Read in order: ready as the battle starts, ready on turn one, used, 1 left on the next turn,
    // 0 on the one after, used again. A use sets the cooldown to 2, and a turn's start has already
    // taken one off when the handler hears of it.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6),
              (std::vector<std::string>{"0", "0", "U", "1", "0", "U"}));
}

/// The marker's colour and pulse, against the literals they must be.
void ExpectMarkerLook(const Tutorials::TutorialTargeter& marker, engine::Color colour, float pulse) {
    EXPECT_EQ(marker.Colour(), colour);
    EXPECT_FLOAT_EQ(marker.PulseSpeed(), pulse);
}
// The marker has two looks: red with a pulse of 8 while the aim is off target, and white with a
// pulse of 4 while it is on one.
constexpr engine::Color kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};

/// A finger held on the board through the pick: down, moved and up at world points.
class SkillLessonDrag : public SkillLesson {
protected:
    void Touch(engine::TouchPhase phase, engine::Vec2 world, int frames = 1) {
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        // The touch is injected anew before each frame, always as finger 0, so that a held finger
        // is reported for as long as it stays. The place is converted through the main camera each
        // time.
        for (int frame = 0; frame < frames; ++frame) {
            run->engine.input().InjectTouch(0, phase, camera->WorldToScreenPoint({world, 0}).xy());
            run->engine.Step();
        }
    }
    /// Where the finger goes for the locator to stand over `cell`.
    engine::Vec2 FingerFor(engine::Vec2 cell) const {
        // The locator floats above the finger by LocatorDistance, so the finger has to go that
        // much lower. With a distance of 1.5, a cell at height 2 needs the finger at 0.5. Without
        // a selector the finger goes to the cell itself.
        const CellSelector* selector = Battle()->Session()->Cells();
        return cell - engine::Vec2{0, selector ? selector->LocatorDistance : 0};
    }
    static double Now() { return engine::Time::Current().GameTime(); }
};

TEST_F(SkillLessonDrag, TheBoardDimsAtTheButtonAndTheMarkerAndTheHandAnswerThePicksAim) {
    const StageScript* board = Battle()->State().CurrentStage.Get();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->darkBackground2, nullptr);
    StepUntil([&] { return HandAtButton(); });
    ASSERT_TRUE(HandAtButton());
    EXPECT_TRUE(board->darkBackground2->ActiveSelf()) << "the board is dimmed while the hand is at the button";
    ASSERT_TRUE(button->skillIconSprite);
    EXPECT_EQ(button->skillIconSprite->SpriteName(), "iconTutorialActiveSkillAoeDamage");
    run->engine.RunFrames(30);
    EXPECT_TRUE(board->darkBackground2->ActiveSelf());
    auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-skill-lesson-dimmed.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();

    const engine::Handle<EnemyScript> marked(At(3, 7));
    ASSERT_TRUE(marked);
    Play(UiProbe::TapCentre(button->gameObject().handle()));
    StepUntil([&] { return HandAt(marked.Get()); });
    ASSERT_TRUE(HandAt(marked.Get()));
    EXPECT_FALSE(board->darkBackground2->ActiveSelf()) << "the pick shows the board again";
    // A handle, because the marker hangs under its enemy and would go with it.
    const engine::Handle<Tutorials::TutorialTargeter> marker(Steps()->Targeter());
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->transform().Parent(), &marked->transform()) << "the marker goes with its enemy";
    ExpectMarkerLook(*marker, kRed, 8.0f);
    EXPECT_EQ(marker->Sparkles(), 0);

    // Over the marked enemy: white, the slow pulse, one sparkle; the hand makes way.
    const engine::Vec2 onEnemy = FingerFor(marked->transform().Position().xy());
    // The finger comes down half a unit short and then moves onto the enemy, so the snap is
    // reached by a drag and not by the first touch.
    Touch(engine::TouchPhase::Began, onEnemy - engine::Vec2{0, 0.5f});
    Touch(engine::TouchPhase::Moved, onEnemy, 30);
    ExpectMarkerLook(*marker, kWhite, 4.0f);
    EXPECT_EQ(marker->Sparkles(), 1);
    EXPECT_EQ(Steps()->SkillLessonHand(), nullptr) << "no hand over the pick's preview";
    saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-skill-lesson-snapped.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();
    // Still over it: no second sparkle.
    Touch(engine::TouchPhase::Moved, onEnemy, 5);
    EXPECT_EQ(marker->Sparkles(), 1);

    // Over an empty cell: red again, the fast pulse.
    const StageCell* empty = board->GetCell(3, 3);
    // Both checks guard the step that follows: the red look means something only if the cell
    // exists and nobody stands on it.
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(empty->Enemy(), nullptr);
    Touch(engine::TouchPhase::Moved, FingerFor(empty->Position().xy()), 5);
    ExpectMarkerLook(*marker, kRed, 8.0f);
    saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-skill-lesson-off-target.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();

    // Over another enemy, the archer outside the marked square: white again, and the preview
    // shows the square the comet will fall on, the marked enemy's.
    const EnemyScript* archer = At(3, 9);
    ASSERT_NE(archer, nullptr);
    Touch(engine::TouchPhase::Moved, FingerFor(archer->transform().Position().xy()), 5);
    ExpectMarkerLook(*marker, kWhite, 4.0f);
    const GizmoGridScript* gizmos = Battle()->Machinery().Gizmos();
    ASSERT_NE(gizmos, nullptr);
    // A cell counts as lit when it has a sprite that is not fully transparent.
    const auto lit = [&](int column, int row) {
        const engine::SpriteRenderer* cell = gizmos->CellSprite(::BoardPosition(board, column, row));
        return cell && cell->color.a > 0;
    };
    // The marked enemy's square covers columns 2 to 4 and rows 6 to 8; one around the archer at
    // (3, 9) would begin at row 8. So (2, 6) can only belong to the first, and (2, 9) and (4, 9)
    // only to the second.
    EXPECT_TRUE(lit(2, 6)) << "the marked enemy's square";
    EXPECT_TRUE(lit(4, 8));
    EXPECT_FALSE(lit(2, 9)) << "not the archer's";
    EXPECT_FALSE(lit(4, 9));

    // Off the board the preview is cancelled: the hand comes back a second later.
    const engine::Vec2 below = FingerFor(board->GetCell(3, 0)->Position().xy()) - engine::Vec2{0, 4};
    Touch(engine::TouchPhase::Moved, below);
    // Taken after the first frame off the board, which is when the second until the hand's return
    // begins.
    const double left = Now();
    EXPECT_EQ(Steps()->SkillLessonHand(), nullptr);
    // The finger stays down and off the board while the time runs. The limit of 600 frames ends
    // the wait if the hand never comes back.
    for (int frame = 0; frame < 600 && !Steps()->SkillLessonHand(); ++frame) Touch(engine::TouchPhase::Moved, below);
    ASSERT_NE(Steps()->SkillLessonHand(), nullptr);
    EXPECT_NEAR(Now() - left, 1.0, 0.1);
    EXPECT_TRUE(HandAt(marked.Get()));
    ExpectMarkerLook(*marker, kRed, 8.0f);
    Touch(engine::TouchPhase::Moved, below, 15);
    saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-skill-lesson-hand-back.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();
    // The finger is lifted off the board, which must neither use the skill nor end the pick: the
    // hand is still at the marked enemy 120 frames later.
    Touch(engine::TouchPhase::Ended, below);
    run->engine.RunFrames(5);
    EXPECT_FALSE(Steps()->InitialSkillCompleted()) << "a release off the board picks nothing";
    run->engine.RunFrames(120);
    EXPECT_TRUE(HandAt(marked.Get())) << "the hand stays while the pick waits";
}

TEST_F(TutorialBattles, TheAimingLessonsMarkerTurnsWhiteOnTheSnapRedOffItAndGoesWithTheFirstShot) {
    ASSERT_TRUE(Start(2));
    StepUntilBattleRuns();
    StepUntil([] { return Steps() && Steps()->Targeter(); });
    // The wait may have ended at the cap without a battle, so the script is tested again before it
    // is asked for the marker.
    const engine::Handle<Tutorials::TutorialTargeter> marker(Steps() ? Steps()->Targeter() : nullptr);
    ASSERT_TRUE(marker);
    const StageCell* cell = Battle()->State().CurrentStage->GetCell(1, 2);
    ASSERT_NE(cell, nullptr);
    // The marker stands 0.4 units to the left of the middle of cell (1, 2), at the same height.
    EXPECT_NEAR(marker->transform().Position().x, cell->Position().x - 0.4f, 1e-4);
    EXPECT_NEAR(marker->transform().Position().y, cell->Position().y, 1e-4);
    ExpectMarkerLook(*marker, kRed, 8.0f);
    run->engine.RunFrames(20);
    auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-aiming-lesson-marker.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();

    FiringScript* firing = Battle()->Machinery().Firing();
    // The aimer's snap events are raised by hand, which tests the marker's answer without having
    // to aim a shot at exactly this spot.
    firing->SnapEnteredDelegate.Invoke();
    ExpectMarkerLook(*marker, kWhite, 4.0f);
    EXPECT_EQ(marker->Sparkles(), 1);
    // A second entry with no exit between them must not add another sparkle; only leaving and
    // entering again does.
    firing->SnapEnteredDelegate.Invoke();
    EXPECT_EQ(marker->Sparkles(), 1) << "one sparkle per entry";
    const double snapped = engine::Time::Current().GameTime();
    // Gives up three seconds after the snap, so a sparkle that never goes fails the time check
    // below instead of using up the cap.
    StepUntil([&] { return marker->Sparkles() == 0 || engine::Time::Current().GameTime() > snapped + 3; });
    EXPECT_NEAR(engine::Time::Current().GameTime() - snapped, 1.5, 0.1) << "the sparkle stays a second and a half";
    firing->SnapExitDelegate.Invoke();
    ExpectMarkerLook(*marker, kRed, 8.0f);
    firing->SnapEnteredDelegate.Invoke();
    EXPECT_EQ(marker->Sparkles(), 1) << "a new entry sparkles again";

    // The finger is made only now, because its first shot takes away the marker that the checks
    // above need.
    Shoot();
    StepUntil([&] { return !marker; });
    EXPECT_FALSE(marker) << "the first shot takes the marker away";
    EXPECT_EQ(Steps()->Targeter(), nullptr);
}

TEST_F(TutorialBattles, TheLaunchDisplayMarksTheLandingAsTheFirstBallGoesAndMovesThereWithTheLast) {
    Shoot();
    ASSERT_TRUE(Start(4));
    StepUntilBattleRuns();
    const LaunchIndicator* display = Battle()->Machinery().Firing()->launcherGO->GetComponent<LaunchIndicator>();
    ASSERT_NE(display, nullptr);
    ObjectPooler* pooler = ObjectPooler::instance();
    ASSERT_NE(pooler, nullptr);
    // A reference to the pool itself, not a copy, so the handlers below see the puffs that are
    // added to its list later.
    const ObjectPooler::Pool& puffs = pooler->pools[pooler->poolIdByObjectType.at(ObjectPooler::ObjectType::BallDestroyed)];

    // As each ball of the first shot goes (the display's handler runs first).
    struct Gone {
        // The values are copied at the moment a ball goes, since the display moves on with the
        // next one and the ball itself is about to disappear.
        bool returned, placed, landingShown;
        float launchX, landingX, nextX, displayX;
        bool puffed;
    };
    std::vector<Gone> gone;
    std::vector<engine::Subscription> hooks;
    std::optional<float> shotX;
    engine::Subscription ready = Battle()->Events().OnBallsReady.Subscribe([&] {
        // `shotX` is set by the first shot, so later shots add no hooks and `gone` holds the balls
        // of the first shot alone.
        if (shotX) return;
        shotX = display->launchIndicatorBall->transform().Position().x;
        for (BallScript* ball : Battle()->State().AllBalls.Live())
            hooks.push_back(ball->BallDestroyedDelegate.Subscribe([&](BallScript* b) {
                // The newest puff is the last entry of the list of objects in use. It counts as
                // this ball's own only if it lies within a thousandth of a unit of the place where
                // the ball went.
                const PoolObject* newest = puffs.outsidePoolList.empty() ? nullptr : puffs.outsidePoolList.back().Get();
                const engine::Vec2 at = b->transform().Position().xy();
                gone.push_back({b->HasReturned, display->LandingPlaced(), display->landingIndicatorBall->ActiveSelf(),
                                display->launchIndicatorBall->transform().Position().x,
                                display->landingIndicatorBall->transform().Position().x,
                                Battle()->State().nextLaunchPos.x, display->transform().Position().x,
                                newest && engine::Vec2::Distance(newest->transform().Position().xy(), at) < 1e-3f});
            }));
    });
    StepUntil([&] { return !gone.empty(); });
    run->engine.Step();  // drawn with the landing marked
    auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-launch-landing.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();
    StepUntil([&] { return gone.size() >= 3; });
    ASSERT_EQ(gone.size(), 3u);
    ASSERT_TRUE(shotX);
    for (size_t i = 0; i < gone.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(gone[i].placed) << "the first ball to go places the landing";
        // The puff is asked for only where the ball returned; one that went in another way may go
        // without.
        if (gone[i].returned) {
            EXPECT_TRUE(gone[i].puffed) << "a returning ball puffs as it goes";
        }
    }
    // The checks below describe a first ball that came back, so they depend on the seeded shot
    // really beginning that way.
    ASSERT_TRUE(gone[0].returned) << "the seeded first shot's first ball comes back";
    EXPECT_TRUE(gone[0].landingShown);
    EXPECT_FLOAT_EQ(gone[0].landingX, gone[0].nextX) << "the landing shows where the next shot starts";
    EXPECT_FLOAT_EQ(gone[0].launchX, *shotX) << "the launch ball stays while balls come back";
    EXPECT_FLOAT_EQ(gone[1].launchX, *shotX);
    EXPECT_FALSE(gone[2].landingShown) << "the last ball takes the landing ball away";
    // The display ends at the place the first ball set, so the balls that return later do not move
    // the next launch.
    EXPECT_FLOAT_EQ(gone[2].displayX, gone[0].nextX) << "and the display moves to the landing";
}

TEST_F(TutorialBattles, TheFullFightsHeroFiresThreeBallsOfSixAndItsCounterStaysEmptyWhileTheyReturn) {
    Shoot();
    ASSERT_TRUE(Start(4));
    StepUntilBattleRuns();
    HeroScript* hero = Battle()->AllHeroes().front();
    const LaunchIndicator* display = Battle()->Machinery().Firing()->launcherGO->GetComponent<LaunchIndicator>();
    ASSERT_NE(display, nullptr);
    // The hero's ball count and damage are read once the first shot can be fired, when the script
    // has set them for this battle.
    StepUntil([] { return AutoplayShooter::AimerIsReady(); });
    EXPECT_FLOAT_EQ(hero->BallDamage(), 6.0f);
    EXPECT_EQ(hero->BallCount(), 3);
    EXPECT_EQ(display->ballCounterText->text, "3") << "the counter heard the new count";
    auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-battle-4.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();

    // The counter as each ball of the first shot comes back (the display's handler runs first).
    std::vector<std::string> counts;
    std::vector<engine::Subscription> hooks;
    // Hooks are added for the balls of each shot. The wait below ends at three entries, which are
    // the three balls of the first one.
    engine::Subscription ready = Battle()->Events().OnBallsReady.Subscribe([&] {
        for (BallScript* ball : Battle()->State().AllBalls.Live())
            hooks.push_back(ball->BallDestroyedDelegate.Subscribe([&](BallScript*) {
                counts.push_back(display->ballCounterText->text);
            }));
    });
    StepUntil([&] { return counts.size() >= 3; });
    // The counter is blank while balls are out, not "0" and not counting up.
    EXPECT_EQ(counts, (std::vector<std::string>{"", "", ""}));
    StepUntil([] { return AutoplayShooter::AimerIsReady(); });
    EXPECT_EQ(display->ballCounterText->text, "3") << "all back: the balls of the next shot";
}

TEST_F(TutorialBattles, TheOpeningCutsceneShowsWithoutTheBattlesStageBanner) {
    ASSERT_TRUE(Start(1));
    StepUntilBattleRuns();
    const auto* banner =
        Battle()->Machinery().Hud()->gameObject().GetComponentInChildren<CoreGameIntroAnimation>(true);
    // The banner exists in the HUD even when it does not show, so the test watches its state over
    // time instead of looking for its absence.
    ASSERT_NE(banner, nullptr);
    // A battle's banner shows from 1.3 s to 3.4 s after its start: look through that time.
    bool shown = false;
    const double until = engine::Time::Current().GameTime() + 4.0;
    StepUntil([&] {
        // Once true it stays true, so a banner that shows for a single frame is still caught. The
        // four seconds reach past the banner's usual end at 3.4 s.
        shown = shown || banner->IsShowing();
        return engine::Time::Current().GameTime() >= until;
    });
    EXPECT_NE(Steps()->IntroAnimation(), nullptr) << "the cutscene plays";
    EXPECT_FALSE(shown) << "no stage banner over the cutscene";
}

TEST_F(TutorialBattles, TheOpeningCutsceneCoversTheBoardsEnemiesAndTheirHPNumbers) {
    ASSERT_TRUE(Start(1));
    StepUntilBattleRuns();
    StepUntil([] { return Steps()->IntroAnimation() != nullptr; });
    ASSERT_NE(Steps()->IntroAnimation(), nullptr);
    ASSERT_FALSE(Enemies().empty()) << "the opening's board has its pawns";
    // One more frame is drawn now that the cutscene exists, so the records read next include it.
    run->engine.Step();
    // The records are in the order of drawing: a later record covers an earlier one. That is why
    // the HP numbers have to come before the meadow in the list.
    const std::vector<engine::DrawRecord>& drawn = run->engine.renderer().LastFrame().records;
    const auto meadow = std::find_if(drawn.begin(), drawn.end(),
                                     [](const engine::DrawRecord& r) { return r.sprite == "UI/mapArea0"; });
    ASSERT_NE(meadow, drawn.end()) << "the cutscene's meadow is drawn";
    // The pawns' fixed HP: drawn in front of the cutscene, the numbers would float over the meadow.
    const std::string hp = std::to_string(int(TutorialGameController::TutorialHP));
    int numbers = 0;
    for (auto r = drawn.begin(); r != drawn.end(); ++r) {
        // Only text equal to the fixed HP is looked at. The count shows afterwards that some was
        // found, since the loop would also pass if no number had been drawn.
        if (r->kind != engine::DrawKind::Text || r->text != hp) continue;
        ++numbers;
        EXPECT_LT(r, meadow) << "an HP number is drawn over the cutscene";
    }
    EXPECT_GT(numbers, 0) << "the pawns' HP numbers are drawn at all";
}

TEST_F(TutorialBattles, TheAimingLessonsKnightsHaveTwelveHPAndItsPawnsSix) {
    ASSERT_TRUE(Start(2));
    StepUntilBattleRuns();
    // The lesson brings in enemies of its own while it runs, so the full count is waited for: 3
    // from the board, 10 pawns and 3 knights make 16.
    StepUntil([] { return Enemies().size() == 16u; });
    ASSERT_EQ(Enemies().size(), 16u) << "the board's three pawns, the lesson's ten pawns and three knights";
    int knights = 0;
    for (EnemyScript* enemy : Enemies()) {
        const bool knight = enemy->EnemyBaseInfo().ID() == "TutorialKnight";
        // The flag adds 1 for a knight and 0 for a pawn.
        knights += knight;
        EXPECT_FLOAT_EQ(enemy->MaxHP(), knight ? 12.0f : 6.0f) << enemy->EnemyBaseInfo().ID();
    }
    EXPECT_EQ(knights, 3);
}

TEST_F(TutorialBattles, TheFullFightsEnemiesKeepTheirDesignHP) {
    ASSERT_TRUE(Start(4));
    StepUntilBattleRuns();
    ASSERT_FALSE(Enemies().empty());
    bool anyOther = false;
    // One enemy with another value is enough, since a design HP could happen to be 6 as well.
    for (EnemyScript* enemy : Enemies()) anyOther |= enemy->MaxHP() != 6.0f;
    EXPECT_TRUE(anyOther) << "the fixed HP ends with the skill lesson";
}

// ---- the script's barrier and the battle that cannot be lost -------------------------------

TEST_F(TutorialBattles, TheScriptsBarrierWaitsUpToSixtySecondsAndPollsEveryTenthOfASecond) {
    ASSERT_TRUE(Start(3));
    StepUntilBattleRuns();
    TutorialGameController* steps = Steps();
    // Two handles are taken out: one is never called, the other is given back twice. The barrier
    // must stay shut for the first.
    CoreGameController::WaitHandle never = steps->Wait();
    CoreGameController::WaitHandle soon = steps->Wait();
    bool ended = false;
    const double start = engine::Time::Current().GameTime();
    double endedAt = 0;
    // The routine gets its pointers as parameters and not as captures. Captures live in the lambda
    // object, which is gone by the time the routine resumes, while parameters are copied into the
    // routine's own frame.
    Battle()->StartRoutine([](TutorialGameController* s, bool* flag, double* at) -> engine::Routine {
        co_await s->WaitForAll();
        *flag = true;
        *at = engine::Time::Current().GameTime();
    }(steps, &ended, &endedAt));
    soon();
    // If this call were counted again, it would stand for the handle still out, and the barrier
    // would open well before thirty seconds.
    soon();  // a second call gives nothing back twice
    StepUntil([&] { return ended || engine::Time::Current().GameTime() - start > 30.0; });
    EXPECT_FALSE(ended) << "a handle still out holds the barrier past the battle's own 5 s cap";
    StepUntil([&] { return ended; });
    ASSERT_TRUE(ended);
    // The tolerance leaves room for the poll of a tenth of a second and for the length of a frame.
    EXPECT_NEAR(endedAt - start, 60.0, 0.25);
    (void)never;
}

TEST_F(TutorialBattles, AWaitHandleTheScriptHoldsIsGivenBackWhenItsBattleGoes) {
    ASSERT_TRUE(Start(3));
    StepUntilBattleRuns();
    // Past the heroes' entrance, whose handles the script holds too.
    StepUntil([] { return Battle()->PendingWaitCount() == 0; });
    CoreGameController::WaitHandle held = Steps()->Wait();
    // Counted after the script's handle is taken, so the later comparison is for exactly one
    // handle less, whatever else the battle is waiting for.
    const size_t pending = Battle()->PendingWaitCount();
    ASSERT_GE(pending, 1u);
    // Destroys the script's component alone; the battle and its count of open waits stay, so the
    // count can be read afterwards.
    engine::Destroy(Steps());
    run->engine.Step();
    EXPECT_EQ(Battle()->PendingWaitCount(), pending - 1);
    (void)held;
}

TEST_F(TutorialBattles, EveryHeroDeadAtAPlayerTurnShowsTheAlertOnceAndTheHeroesComeBack) {
    ASSERT_TRUE(Start(3));
    StepUntilBattleRuns();
    // The second round shows that the heroes come back again after the alert has already been
    // shown.
    for (int round = 0; round < 2; ++round) {
        for (HeroScript* hero : Battle()->AllHeroes()) hero->Kill(Battle()->GetCoreGameSource());
        ASSERT_TRUE(Battle()->AllLivingHeroes().empty());
        // Raises the start of the player's turn by hand. The heroes are checked with no frame
        // between, so they must be revived while the event is being handled.
        CoreGameController::FireEvent(Battle()->Events().OnTurnStartPlayer);
        EXPECT_EQ(Battle()->AllLivingHeroes().size(), 1u) << "round " << round;
        EXPECT_TRUE(Steps()->HeroDeathPanelShown());
    }
}

// ---- the HUD: the skip controls --------------------------------------------------------------

// From the cutscene's first frame to its end the intro skip stands in front, the battle's bars
// out of the way: a player's first tap on it skips, taps elsewhere leave it where it is.
TEST_F(TutorialBattles, TheIntroSkipStandsOverTheWholeCutsceneWithTheBattlesBarsHiddenAndOneTapSkips) {
    ASSERT_TRUE(Start(1));
    StepUntilBattleRuns();
    StepUntil([] { return Steps() && Steps()->IntroAnimation(); });
    ASSERT_NE(Steps()->IntroAnimation(), nullptr) << "the opening battle plays no cutscene";
    engine::Clickable* skip = Steps()->HUD()->SkipIntroButton();
    ASSERT_NE(skip, nullptr);
    const engine::GameObject* bars = Battle()->Machinery().Hud()->Root();
    ASSERT_NE(bars, nullptr);
    const double start = engine::Time::Current().GameTime();
    // Taps of the scene for four seconds, and four without: the skip stays, the bars stay away.
    for (double at = 0; at < 8; at += 0.5) {
        // Looks every half second from 0 to 7.5 s, sixteen times in all. The first eight looks, up
        // to 3.5 s, come with a tap on the scene.
        StepUntil([&] { return engine::Time::Current().GameTime() - start >= at; });
        if (at < 4) Steps()->IntroAnimation()->IntroAnimationOnClick.Invoke();
        ASSERT_NE(Steps()->IntroAnimation(), nullptr) << "the cutscene ended before the check, at " << at;
        EXPECT_TRUE(skip->gameObject().ActiveSelf()) << "no skip at " << at << " s";
        // Asks for the state in the hierarchy, which is also false when a parent of the bars is
        // what was switched off.
        EXPECT_FALSE(bars->ActiveInHierarchy()) << "the battle's bars over the cutscene at " << at << " s";
    }
    run->engine.RunFrames(30);  // any nudge has played out
    EXPECT_EQ(UiProbe::ClickableAtCentre(skip->gameObject()), skip) << "a tap on the skip reaches another object";
    // Sends a tap to the button's place on the screen instead of invoking its click, so an object
    // lying over the button would catch it and fail the test.
    const engine::RoutineHandle tap =
        engine::RoutineScheduler::Current().Start(UiProbe::TapCentre(skip->gameObject().handle()));
    StepUntil([&] { return !engine::RoutineScheduler::Current().IsRunning(tap); });
    run->engine.Step();
    EXPECT_EQ(Steps()->IntroAnimation(), nullptr) << "one tap did not skip the cutscene";
    EXPECT_FALSE(skip->gameObject().ActiveSelf());
    // Also ends when the lesson completes, so the wait does not run on after an opening that never
    // showed its bars.
    StepUntil([&] { return bars->ActiveInHierarchy() || !completions.empty(); });
    EXPECT_TRUE(bars->ActiveInHierarchy()) << "the battle's bars never came back";
}

TEST_F(TutorialBattles, TheIntroSkipEndsTheCutsceneAndTheOpeningGoesOnToItsEnd) {
    ASSERT_TRUE(Start(1));
    StepUntilBattleRuns();
    StepUntil([] { return Steps() && Steps()->IntroAnimation(); });
    ASSERT_NE(Steps()->IntroAnimation(), nullptr);
    engine::Clickable* skip = Steps()->HUD()->SkipIntroButton();
    ASSERT_TRUE(skip->gameObject().ActiveSelf());
    run->engine.RunFrames(45);  // it has popped up
    auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-intro-skip.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();
    // Invokes the click directly, because this test is about what follows the skip and not about
    // reaching the button.
    skip->onClick.Invoke();
    run->engine.Step();
    EXPECT_EQ(Steps()->IntroAnimation(), nullptr) << "the cutscene is still there";
    EXPECT_FALSE(skip->gameObject().ActiveSelf());
    EXPECT_TRUE(log.Contains("The opening cutscene is skipped"));
    StepUntil([&] { return done.has_value() && GameController::gameState() == GameState::Menu; });
    ASSERT_TRUE(done.has_value()) << "the opening never ended after its cutscene was skipped";
    EXPECT_TRUE(*done);
    EXPECT_EQ(completions, std::vector<int>{1});
}

struct SkipCase {
    // The caption belongs to the battle: the opening's button offers to skip the tutorial, those
    // of the other battles only the lesson.
    int number;
    const char* caption;
};

class SkipTutorial : public TutorialBattles, public testing::WithParamInterface<SkipCase> {};

// No finger fires: only the skip can end a lesson with enemies.
TEST_P(SkipTutorial, SaysWhatItSkipsAndEndsTheBattleWithItsLessonDone) {
    const SkipCase c = GetParam();
    ASSERT_TRUE(Start(c.number));
    StepUntilBattleRuns();
    engine::Clickable* skip = Steps()->HUD()->SkipTutorialButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->gameObject().ActiveInHierarchy());
    const auto* caption = skip->gameObject().GetComponentInChildren<ZVText>();
    ASSERT_NE(caption, nullptr);
    // A text that was never set reads as empty here and fails the comparison with the caption.
    EXPECT_EQ(caption->cachedText.value_or(""), c.caption);
    run->engine.RunFrames(30);
    skip->onClick.Invoke();
    skip->onClick.Invoke();  // a second tap completes nothing twice
    StepUntil([&] { return done.has_value() && GameController::gameState() == GameState::Menu; });
    ASSERT_TRUE(done.has_value()) << "the skip did not end the battle";
    // A skipped battle is reported as completed, just as if it had been played to its end.
    EXPECT_TRUE(*done);
    EXPECT_EQ(completions, std::vector<int>{c.number});
    EXPECT_EQ(Battle()->Session(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Battles, SkipTutorial,
                         testing::Values(SkipCase{1, "SKIP TUTORIAL"}, SkipCase{2, "SKIP THIS LESSON"},
                                         SkipCase{4, "SKIP THIS LESSON"}),
                         [](const testing::TestParamInfo<SkipCase>& info) {
                             return "Battle" + std::to_string(info.param.number);
                         });

/// Passes every call on to the offline answers and keeps the tutorial reports it saw.
class ReportRecorder : public IBackend {
public:
    // Records a call when its address ends as a tutorial report does and it carries data. Each
    // call is passed on to the offline answers, so the game goes on as without the recorder.
    void Call(ServerResponseCallback callback, const std::string& url, const std::optional<ServerHeaders>& headers,
              HttpVerb method, const engine::Dictionary* data, engine::Value parcel) override {
        if (url.ends_with("/tutorials/complete") && data) {
            // An entry reads like `CoreGame1:10`, the id and then the duration. A report without a
            // duration shows as -1.
            reports.push_back(ZVTool::GetValueOrEmpty<std::string>("id", *data) + ":" +
                              std::to_string(ZVTool::GetValueOrDefault<int64_t>("duration", *data, -1)));
            // The count goes up before the call is passed on and down when its answer comes, so
            // the highest value tells whether two reports were ever under way together.
            maxInFlight = std::max(maxInFlight, ++inFlight);
            // The caller's callback is wrapped, and the count is lowered before it is called. The
            // callback may send the next report at once, and that one would otherwise be counted
            // as overlapping with a report already answered.
            callback = [this, callback = std::move(callback)](const ServerResponse& response) {
                --inFlight;
                if (callback) callback(response);
            };
        }
        offline.Call(std::move(callback), url, headers, method, data, std::move(parcel));
    }
    std::vector<std::string> reports;
    int inFlight = 0, maxInFlight = 0;
    OfflineBackend offline;
};

TEST_F(TutorialBattles, SkipAllIsOfferedInADeveloperBuildOnlyAndReportsTheOpeningOneRequestAtATime) {
    auto recorder = std::make_shared<ReportRecorder>();
    // Put in place before the tutorial is activated, so that no report can go out past the
    // recorder.
    ServerAPI::ChangeProvider(recorder);
    TutorialModel& registry = TutorialModel::OfRun();
    // Begun through the registry and not through Start, because the skip of all tutorials has to
    // settle the registry's statuses and send its reports.
    registry.ActivateTutorial(TutorialID::CoreGame1);
    StepUntilBattleRuns();
    engine::Clickable* skipAll = Steps()->HUD()->SkipAllButton();
    // Whether the button exists depends on the build. In one without it, its absence is the whole
    // test.
    if (!Tutorials::TutorialHUD::OffersSkipAll) {
        EXPECT_EQ(skipAll, nullptr) << "a build that ships offers the skip of every tutorial";
        return;
    }
    ASSERT_NE(skipAll, nullptr);
    skipAll->onClick.Invoke();
    // The state and the script are both waited for, so the battle has been left when the reports
    // are compared.
    StepUntil([] { return GameController::gameState() == GameState::Menu && !Steps(); });
    // The skip goes past the opening: InitialBattle is reported as well, after the four battles
    // and in the order of the tutorials.
    EXPECT_EQ(recorder->reports, (std::vector<std::string>{"CoreGame1:10", "CoreGame2:10", "CoreGame3:10",
                                                           "CoreGame4:10", "InitialBattle:10"}));
    EXPECT_EQ(recorder->maxInFlight, 1) << "the reports went out together";
    for (TutorialID id : {TutorialID::CoreGame1, TutorialID::CoreGame2, TutorialID::CoreGame3, TutorialID::CoreGame4})
        EXPECT_TRUE(registry.IsTutorialComplete(id)) << ZVTool::GetEnumString(id);
    EXPECT_FALSE(registry.ATutorialIsActive());
    EXPECT_FALSE(log.Contains("is not active"));
}

// ---- the full fight's victory panel --------------------------------------------------------

TEST_F(TutorialBattles, TheFullFightEndsOnTheVictoryPanelWhoseContinueShowsOnlyAfterItsBanner) {
    Shoot();
    ASSERT_TRUE(Start(4));
    StepUntilBattleRuns();
    StepUntil([] { return Steps() && Steps()->VictoryPanel(); });
    ASSERT_NE(Steps(), nullptr);
    Tutorials::TutorialVictoryPanel* panel = Steps()->VictoryPanel();
    ASSERT_NE(panel, nullptr) << "the full fight ended without its victory panel";
    // Dead enemies may still be listed for a while, so an empty list and a list of the dead both
    // count as a won fight.
    EXPECT_TRUE(Enemies().empty() || Battle()->AllEnemiesDead());
    EXPECT_TRUE(completions.empty()) << "the lesson completed before the panel was left";
    // Read in the frame in which the panel is first seen, so the delay of the continue button is
    // measured from the panel's opening.
    const double opened = engine::Time::Current().GameTime();
    EXPECT_FALSE(panel->ContinueShown());
    StepUntil([&] { return panel->ContinueShown(); });
    ASSERT_TRUE(panel->ContinueShown());
    // Three stars a banner step apart, the animation's end one step later, then half a second.
    const double shownAfter = engine::Time::Current().GameTime() - opened;
    // Four steps and half a second: three for the stars, one for the end of the animation, then
    // the pause. The bounds leave 0.05 s before and 0.1 s after, since times are only seen frame
    // by frame.
    EXPECT_GE(shownAfter, 4 * Tutorials::TutorialVictoryScript::kStarStep + 0.5 - 0.05);
    EXPECT_LE(shownAfter, 4 * Tutorials::TutorialVictoryScript::kStarStep + 0.5 + 0.1);
    const auto* banner = panel->victoryScreenScript.Get();
    ASSERT_NE(banner, nullptr);
    for (const auto& star : banner->stars) EXPECT_TRUE(star && star->ActiveSelf());
    EXPECT_EQ(banner->victoryBannerText->cachedText.value_or(""), "VICTORY");
    // Nothing is left to skip: no skip control shows, dimmed, under the panel's dark screen.
    const Tutorials::TutorialHUD* hud = Steps()->HUD();
    ASSERT_NE(hud, nullptr);
    // A button that the build does not have is null and counts as not shown.
    for (const engine::Clickable* skip : {hud->SkipIntroButton(), hud->SkipTutorialButton(), hud->SkipAllButton()})
        EXPECT_FALSE(skip && skip->gameObject().ActiveInHierarchy());
    auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tutorial-victory.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();
    const double tapped = engine::Time::Current().GameTime();
    panel->yesButton->onClick.Invoke();
    StepUntil([&] { return done.has_value() && GameController::gameState() == GameState::Menu; });
    ASSERT_TRUE(done.has_value());
    EXPECT_TRUE(*done);
    EXPECT_EQ(completions, std::vector<int>{4});
    // The limit lies well below the sixty seconds that the script's barrier can wait, so a battle
    // that only left when the barrier ran out would fail.
    EXPECT_LT(engine::Time::Current().GameTime() - tapped, 30.0) << "the tap did not let the battle go";
}

TEST_F(TutorialBattles, AStarPastTheLastShowsNothing) {
    engine::GameObject* made = engine::Templates::Instantiate(Tutorials::TutorialVictoryPanel::kTemplate);
    ASSERT_NE(made, nullptr);
    made->SetActive(true);
    auto* panel = made->GetComponent<Tutorials::TutorialVictoryPanel>();
    ASSERT_NE(panel, nullptr);
    Tutorials::TutorialVictoryScript* banner = panel->victoryScreenScript.Get();
    ASSERT_NE(banner, nullptr);
    // The banner's stars have the indices 0 to 2, so 3 is one past the end and -1 one before the
    // start. Both calls must leave the stars hidden.
    banner->ShowStarAndPlaySound(3);
    banner->ShowStarAndPlaySound(-1);
    for (const auto& star : banner->stars) EXPECT_FALSE(star->ActiveSelf());
    // A valid index shows that one star and leaves the ones before it hidden, so each star needs a
    // call of its own.
    banner->ShowStarAndPlaySound(1);
    EXPECT_FALSE(banner->stars[0]->ActiveSelf());
    EXPECT_TRUE(banner->stars[1]->ActiveSelf());
}

// ---- a skipped turn -------------------------------------------------------------------------

/// When the script passes the turn: while the player aims, or while the shot's balls are out.
struct SkipTurnCase {
    const char* name;
    // Decides whether a finger fires in the test, and with it which moment the skip comes at.
    bool withShot;
};

class SkippedTurn : public TutorialBattles, public testing::WithParamInterface<SkipTurnCase> {};

TEST_P(SkippedTurn, EndsThePlayerTurnWithNoBallLeftAndTheNextTurnComes) {
    const SkipTurnCase c = GetParam();
    if (c.withShot) Shoot();
    ASSERT_TRUE(Start(2));
    StepUntilBattleRuns();
    int launched = 0;
    // Counts launches over both turns' change: a turn skipped while aiming must fire nothing, and
    // one skipped during the shot must not fire a second one.
    auto counting = Battle()->Events().OnPreBallsLaunched.Subscribe([&](engine::Vec2) { ++launched; });
    if (c.withShot)
        StepUntil([] { return Battle()->State().AreBallsActive && !Battle()->State().AllBalls.Empty(); });
    else
        StepUntil([] { return Battle()->State().HasEnabledAimer && Steps() && Steps()->Turn() == 1; });
    // Makes sure that the skip hits the first turn, since the wait below takes reaching turn 2 as
    // the proof that it ended.
    ASSERT_EQ(Steps()->Turn(), 1);
    run->engine.RunFrames(20);
    Steps()->SkipTurn();
    StepUntil([] { return Steps() && Steps()->Turn() == 2; });
    ASSERT_NE(Steps(), nullptr);
    EXPECT_EQ(Steps()->Turn(), 2) << "the skipped turn never ended";
    EXPECT_TRUE(Battle()->State().AllBalls.Empty());
    EXPECT_EQ(launched, c.withShot ? 1 : 0);
    // The request must have been cleared by the time the second turn begins, or it would end that
    // turn as well.
    EXPECT_FALSE(Battle()->State().skipTurn) << "the skip reaches the next turn too";
}

INSTANTIATE_TEST_SUITE_P(When, SkippedTurn,
                         testing::Values(SkipTurnCase{"WhileAiming", false}, SkipTurnCase{"WhileTheBallsAreOut", true}),
                         [](const testing::TestParamInfo<SkipTurnCase>& info) { return std::string(info.param.name); });

}  // namespace

