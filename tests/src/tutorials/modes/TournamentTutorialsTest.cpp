// The lessons of a player's first tournament: before the first entry (the Event tab, the
// tournament's entry, the leaderboard's battle) and after it (the guide's two lines), with a
// tournament made by a server's reply as the game receives it.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/scene/World.h"
#include "engine/render/SpriteRenderer.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolScreen.h"
#include "engine/render/Camera.h"
#include "tests/support/ScreenshotFolder.h"
#include "src/app/GameController.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVTime.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentRequests.h"
#include "src/model/tutorial/TutorialModel.h"
#include "tests/src/features/tournament/SilentTournamentServer.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/tutorials/modes/TournamentTutorials.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TournamentTexts.h"
#include "src/ui/TutorialTargets.h"
#include "tests/src/tutorials/PastTheOpening.h"

namespace {

// Bounds the fixture's two waits, so a condition that never comes true ends in a false answer
// instead of a hang. StepUntil plays at most 900 frames; ReadOnUntil counts rounds of three
// frames, so it may play 2700.
constexpr int kFrameCap = 900;

class TournamentLessons : public tutorialtest::PastTheOpening {
public:
    TournamentLessons() : PastTheOpening({TutorialID::TournamentPreGame, TutorialID::TournamentPostGame}) {}
    // The order matters: the base set-up comes first because the later lines work on the running
    // game. Level-ups can open panels of their own, such as the daily calendar, so the closing
    // comes after the raise to level 20.
    void SetUp() override {
        heroitemtest::ItemPanels::SetUp();
        TournamentRequests::Install(&tournamenttest::kSilentServer);
        TournamentModel::instance()->AreTournamentsUnlocked = true;
        RaisePlayerLevel(20);
        ClosePanelsThatOpenByThemselves();
    }
    void TearDown() override { TournamentRequests::Install(nullptr); }

    static TutorialModel& Registry() { return TutorialModel::OfRun(); }
    static TutorialStatus Status(TutorialID id) { return Registry().GetTutorial(id)->Status; }
    static engine::GameObject* TabObject(Tab tab) { return &TabMenu::instance()->Button(tab)->gameObject(); }

    /// The server's word on the tournament, in the state `status` ("not_registered", "ongoing").
    void Reply(const std::string& status) {
        // Counted up before the text is built, so the first reply's leaderboard time is one second
        // ahead of the clock and the second's is two. Replies made within the same second still
        // carry different, rising update times.
        ++replies;
        // An hour back, so the tournament has already begun when the reply arrives.
        const std::string start = ZVTime::GetServerDateTimeOffsetString(ZVTime::CurrentTime() - std::chrono::minutes(60));
        // The status is spliced in unescaped, so it must be a plain word without quotes or
        // backslashes, or the text stops being valid JSON.
        const std::string text = R"({"tournament": {"status": ")" + status + R"(", "start_time": ")" + start +
                                 R"(", "tournament_points": 0, "win_lose_streak": 0, "tournament_date": "d", "tier": 0,
            "attempts": {"attempts_remaining": 1, "ads_remaining": 0}, "leaderboard_last_update_time": ")" +
                                 ZVTime::GetServerDateTimeOffsetString(ZVTime::CurrentTime() + std::chrono::seconds(replies)) +
                                 R"(", "leaderboard": {"me": {"username": "me", "score": 10}}}})";
        auto parsed = engine::Value::FromJson(text);
        // A failed assertion here leaves only Reply, not the test that called it; the test then
        // goes on without the new tournament data.
        ASSERT_TRUE(parsed) << text;
        TournamentModel::instance()->ParseAndUpdateTournamentData(*parsed.Value().TryGet<engine::Dictionary>());
    }
    // The condition is asked before each frame and once more at the end, so one met by the very
    // last frame still counts. It may be asked again after it has held, so it must have no side
    // effects.
    bool StepUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kFrameCap && !done(); ++frame) Engine().Step();
        return done();
    }
    /// Reads the guide's lines on, as a player taps them, until `done`.
    bool ReadOnUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kFrameCap && !done(); ++frame) {
            // The click area is looked up afresh each round, since it is null whenever no line is
            // waiting for a tap. The frames played after the tap let the dialogue react before the
            // condition is asked again.
            if (engine::Clickable* area = Tutorials::DialogSystemScript::ShownClickArea()) area->Click();
            Engine().RunFrames(3);
        }
        return done();
    }
    // Only announces the state and does not set gameState, which is enough here because these
    // tests never leave the menus.
    static void BackToTheMenu() { GameController::instance()->GameStateChangedDelegate.Invoke(GameState::Menu); }
    int replies = 0;
};

TEST_F(TournamentLessons, BeforeTheFirstEntryTheHandLeadsToTheEntryThenToTheLeaderboardsBattle) {
    // Unlocked tournaments and a high enough level do not start the lesson by themselves; the
    // server's reply below does.
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    Reply("not_registered");  // a tournament appears while the player is in the menus
    ASSERT_TRUE(StepUntil([] { return TutorialHandView::ShownTarget() != nullptr; }));
    EXPECT_EQ(Status(TutorialID::TournamentPreGame), TutorialStatus::Active);
    EXPECT_EQ(TutorialHandView::ShownTarget(), TabObject(Tab::Event));
    const std::string& line = dynamic_cast<const TournamentPreGameTutorial&>(*Registry().GetTutorial(TutorialID::TournamentPreGame)).FirstLine();
    // The days' text must have replaced the line's placeholder: finding the text and no leftover
    // "{0}" together show that the formatting took place.
    EXPECT_NE(line.find(TournamentTexts::GetLocalizedTournamentDays()), std::string::npos) << line;
    EXPECT_EQ(line.find("{0}"), std::string::npos) << line;

    ASSERT_TRUE(TabMenu::instance()->Button(Tab::Event)->button->Click());
    // The button is tested for null first, because this is polled from the moment of the tab's
    // tap, when the entry may not be there yet.
    ASSERT_TRUE(StepUntil([] { return TutorialTargets::TournamentEntryButton() &&
                                      TutorialHandView::ShownTarget() == &TutorialTargets::TournamentEntryButton()->gameObject(); }));
    EXPECT_EQ(Status(TutorialID::TournamentPreGame), TutorialStatus::Active) << "the tab alone is not the lesson";
    ASSERT_TRUE(TutorialTargets::TournamentEntryButton()->Click());
    ASSERT_TRUE(ReadOnUntil([] { return TutorialTargets::TournamentBattleButton() &&
                                        TutorialHandView::ShownTarget() == &TutorialTargets::TournamentBattleButton()->gameObject(); }));
    EXPECT_EQ(Status(TutorialID::TournamentPreGame), TutorialStatus::Active);
    // Raises the button's handlers directly, and no frame is played before the next check, so the
    // lesson has to complete within the press itself.
    TutorialTargets::TournamentBattleButton()->onClick.Invoke();
    EXPECT_EQ(Status(TutorialID::TournamentPreGame), TutorialStatus::Completed);
    EXPECT_EQ(Status(TutorialID::TournamentPostGame), TutorialStatus::Incomplete) << "not registered yet";
}

TEST_F(TournamentLessons, ARegisteredPlayerBackInTheMenusHearsTheLinesOnceOnPressingTheEntry) {
    // Takes the earlier lesson out of the way, so that the entry's press below concerns the
    // post-game lesson alone.
    Registry().SkipTutorial(TutorialID::TournamentPreGame);
    Reply("ongoing");
    BackToTheMenu();
    Engine().RunFrames(5);
    EXPECT_EQ(Status(TutorialID::TournamentPostGame), TutorialStatus::Incomplete) << "the entry not pressed yet";
    ASSERT_TRUE(TabMenu::instance()->Button(Tab::Event)->button->Click());
    Engine().RunFrames(30);
    // With the return above, this makes four before the single press.
    for (int back = 0; back < 3; ++back) BackToTheMenu();  // bound once however often
    ASSERT_NE(TutorialTargets::TournamentEntryButton(), nullptr);
    TutorialTargets::TournamentEntryButton()->onClick.Invoke();
    EXPECT_EQ(Status(TutorialID::TournamentPostGame), TutorialStatus::Active);
    Engine().RunFrames(3);
    ASSERT_NE(Tutorials::DialogSystemScript::ShownClickArea(), nullptr) << "the guide speaks";
    ASSERT_TRUE(ReadOnUntil([] { return Status(TutorialID::TournamentPostGame) == TutorialStatus::Completed; }));
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    EXPECT_FALSE(Registry().ATutorialIsActive());
}

// The rows share one run and nothing resets the lesson between them, so the row that completes it
// has to come last. Placed first, its Completed status would carry over into the rows that expect
// Incomplete.
TEST_F(TournamentLessons, WhatTheTournamentStandsAtDecidesThePostGameLesson) {
    struct Case {
        const char* status;
        TutorialStatus after;  // right after a return to the menus, the entry not pressed
    };
    const Case cases[] = {
        {"not_registered", TutorialStatus::Incomplete},
        {"ongoing", TutorialStatus::Incomplete},
        {"finalizing", TutorialStatus::Completed},  // nothing shown
    };
    Registry().SkipTutorial(TutorialID::TournamentPreGame);
    for (const Case& c : cases) {
        Reply(c.status);
        BackToTheMenu();
        Engine().RunFrames(3);
        EXPECT_EQ(Status(TutorialID::TournamentPostGame), c.after) << c.status;
        // No row may make the guide speak, not even the one that completes the lesson.
        EXPECT_EQ(Tutorials::DialogSystemScript::ShownClickArea(), nullptr) << c.status;
    }
}

TEST_F(TournamentLessons, APlayerWithTournamentHistorySeesNeitherLesson) {
    // The server's word at the load: the player has played a tournament before.
    TournamentModel::instance()->HasTournamentHistory = true;
    // The game has already loaded in SetUp, before the history flag was set, so the start is
    // repeated by hand: first Init on both lessons, then the load event.
    for (TutorialID id : {TutorialID::TournamentPreGame, TutorialID::TournamentPostGame}) Registry().GetTutorial(id)->Init();
    GameController::instance()->GameLoadedDelegate.Invoke();
    // The same reply starts the pre-game lesson in the first test, so its absence here comes from
    // the history.
    Reply("not_registered");
    Engine().RunFrames(10);
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    EXPECT_EQ(Status(TutorialID::TournamentPreGame), TutorialStatus::Completed);
    EXPECT_EQ(Status(TutorialID::TournamentPostGame), TutorialStatus::Completed);
}

}  // namespace

namespace {

// The hand over the Event tab, as a player sees it: opaque once its fade-in is over, in front
// of the lit tab, on the HUD's layer and inside the screen, over the menu's dark screen.
TEST_F(TournamentLessons, TheHandShowsInFrontOfTheLitTabOverTheMenusDarkScreen) {
    Reply("not_registered");
    ASSERT_TRUE(StepUntil([] { return TutorialHandView::ShownTarget() != nullptr; }));
    ASSERT_EQ(TutorialHandView::ShownTarget(), TabObject(Tab::Event));
    // Converts the fade to frames at 60 a second. The cast drops any fraction, and the two extra
    // frames make up for it: a fade of 0.33 seconds would give 19 + 2 = 21 frames.
    Engine().RunFrames(int(TutorialHandView::FadeSeconds * 60) + 2);
    std::vector<TutorialHandView*> hands = engine::World::Current().FindObjectsOfType<TutorialHandView>();
    // Guards the front() below and also shows that no second hand was left in the world.
    ASSERT_EQ(hands.size(), 1u);
    const TutorialHandView& hand = *hands.front();
    const engine::Transform* picture = hand.transform().Find("HandSprite");
    ASSERT_NE(picture, nullptr);
    const auto* sprite = picture->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->Enabled() && picture->gameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    EXPECT_EQ(hand.gameObject().Layer(), ZVConst::LAYER_HUD);
    const engine::Vec3 at = hand.transform().Position();
    const engine::Vec3 tab = TabObject(Tab::Event)->transform().Position();
    // A smaller z is nearer to the viewer: the tab lies 1 in front of the dark screen and the hand
    // 2 in front of the tab, so the hand is 3 in front of the dark screen.
    EXPECT_FLOAT_EQ(tab.z, TournamentPreGameTutorial::kDarkScreenZ - 1) << "the tab is lit, in front of the dark screen";
    EXPECT_FLOAT_EQ(at.z, tab.z - 2) << "the hand in front of the tab";
    EXPECT_NEAR(at.x, tab.x, 0.01f);
    EXPECT_NEAR(at.y, tab.y + 1, 0.01f) << "a unit above the tab";
    const engine::Camera* camera = ZVTool::GetHUDCamera();
    ASSERT_NE(camera, nullptr);
    // The orthographic size is half the height of the view, so a vertical distance from the camera
    // below it lies within the screen. The horizontal position is not checked against the screen.
    EXPECT_LT(std::abs(at.y - camera->transform().Position().y), camera->orthographicSize) << "inside the screen";
    // Only a failed save fails the test; the picture itself is not compared with anything.
    auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("tournament_lesson_hand.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();
}

}  // namespace
