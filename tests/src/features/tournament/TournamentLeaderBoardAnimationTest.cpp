// The board's rank-change animation: the rows the player passed start one row back and slide
// into place, the player's row starts where it stood and travels (growing and shrinking for a
// rank up, with its shine and burst under the row), input is blocked until the clean-up, and
// every row ends at rest.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/features/tournament/TournamentLeaderboardPanel.h"
#include "src/features/tournament/animations/TournamentLeaderBoardAnimationScript.h"
#include "src/features/tournament/TournamentPanels.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/ZVTime.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentRequests.h"
#include "tests/support/LogCapture.h"
#include "tests/src/features/tournament/BoardPanelFixture.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace {

using tournamenttest::BoardPanel;
using Script = TournamentLeaderBoardAnimationScript;

// Drives the animation script on ten template rows and samples their offsets and scales at set
// game times. Ranks count from 0 and Init takes the new rank before the old one, with the rows
// already in their new order, so a row's rest offset is zero and its start offset is what takes it
// back to its old place. Init sets the start offsets, PlayNewRankAnimation starts the motion and
// the input block, and a clean-up, timed or called, ends both. The last test leaves the script to
// the leaderboard panel, which prepares it and plays it around a screen transition.
class RankChange : public paneltest::InTheMenus {
protected:
    void SetUp() override {
        InTheMenus::SetUp();
        engine::GameObject* parent = engine::GameObject::Create("Board");
        script = parent->AddComponent<Script>();
        for (int i = 0; i < 10; ++i) {
            engine::GameObject* made = engine::Templates::Instantiate(TournamentLeaderboardListItem::kTemplate, &parent->transform());
            // A missing template is stopped here, as the next line reads through the pointer.
            if (!made) throw std::runtime_error("no row template");
            rows.emplace_back(made->GetComponent<TournamentLeaderboardListItem>());
        }
        // One row's height is the unit of the expected offsets: a row moved by one rank starts h
        // away, one moved by three starts 3 * h away.
        h = rows[0]->gameObject().GetComponent<engine::RectTransform>()->SizeDelta().y;
        ASSERT_GT(h, 0);
    }
    engine::Vec3 At(int row) const { return rows[size_t(row)]->animTransform->transform().LocalPosition(); }
    engine::Vec3 ScaleOf(int row) const { return rows[size_t(row)]->animTransform->transform().LocalScale(); }
    // Steps whole frames until the game time has passed, so it can overshoot by part of a frame;
    // the times of successive calls add up, and the checks keep clear of the moments at which
    // something changes.
    double Play(double seconds) {
        const double start = Engine().time().GameTime();
        while (Engine().time().GameTime() - start < seconds) Engine().Step();
        return Engine().time().GameTime() - start;
    }

    Script* script = nullptr;
    Script::Rows rows;
    float h = 0;
};

TEST_F(RankChange, ARankUpSlidesThePassedRowsDownAndCarriesThePlayersRowUpGrowingAndBlocksTillTheCleanUp) {
    // From rank 5 to rank 2: the rows now at 3, 4 and 5 stood at 2, 3 and 4, hence one height up,
    // and the player's row stood 5 - 2 = 3 rows down.
    script->Init(2, 5, rows);
    ASSERT_TRUE(script->IsInit());
    for (int row : {3, 4, 5}) EXPECT_NEAR(At(row).y, h, 1e-5) << "row " << row << " starts one row higher";
    EXPECT_NEAR(At(2).y, -3 * h, 1e-5) << "the player's row starts three rows lower";
    EXPECT_NEAR(At(2).z, -0.5f, 1e-5);
    EXPECT_EQ(At(6), (engine::Vec3{0, 0, 0})) << "rows outside the change stay";
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());

    script->PlayNewRankAnimation();
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive());
    Play(0.45);
    EXPECT_GT(ScaleOf(2).x, 1.15f) << "growing to 1.2 before it travels";
    EXPECT_NEAR(At(2).y, -3 * h, 1e-3) << "and not moved yet";
    // 0.45 + 0.65 = 1.1 s: the travel is over, while the shrinking is not due to end until 1.25 s.
    Play(0.65);
    EXPECT_NEAR(At(2).y, 0, 1e-3) << "arrived";
    for (int row : {3, 4, 5}) EXPECT_NEAR(At(row).y, 0, 1e-3);
    Play(0.3);
    EXPECT_NEAR(ScaleOf(2).x, 1.0f, 1e-3) << "shrunk back at 1.25 s";
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive()) << "its burst still plays";
    // About 2.45 s in all, past the clean-up at 1.25 + 1 = 2.25 s.
    Play(1.05);
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive()) << "released a second after";
    EXPECT_FALSE(script->IsInit());
    EXPECT_EQ(At(2), (engine::Vec3{0, 0, 0}));
}

TEST_F(RankChange, ARankUpShinesUnderThePlayersRowFromItsArrivalAndBurstsThereUntilTheCleanUp) {
    script->shineTemplate = "Prefabs/Tournament/RankUpShine";
    script->explosionTemplate = "Prefabs/Tournament/RankUpExplosion";
    script->Init(2, 5, rows);
    EXPECT_EQ(script->ShineEffect(), nullptr);
    script->PlayNewRankAnimation();
    // The shine exists from the start of the play, only inactive, while the burst is not created
    // until the row lands.
    engine::GameObject* shine = script->ShineEffect();
    ASSERT_NE(shine, nullptr);
    EXPECT_EQ(shine->transform().Parent(), &rows[2]->animTransform->transform()) << "under the player's row";
    EXPECT_EQ(shine->transform().LocalPosition(), (engine::Vec3{0, 0, 0.2f}));
    EXPECT_FALSE(shine->ActiveSelf()) << "hidden while the row travels";
    EXPECT_EQ(script->ExplosionEffect(), nullptr);
    Play(1.3);
    EXPECT_TRUE(shine->ActiveSelf()) << "shown once the row has landed";
    ASSERT_NE(script->ExplosionEffect(), nullptr);
    EXPECT_EQ(script->ExplosionEffect()->transform().Parent(), &rows[2]->animTransform->transform());
    EXPECT_GT(script->ExplosionEffect()->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0);
    EXPECT_GT(shine->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0);
    Play(1.05);
    EXPECT_EQ(script->ShineEffect(), nullptr) << "the clean-up takes both away";
    EXPECT_EQ(script->ExplosionEffect(), nullptr);
}

TEST_F(RankChange, ARankDownOrAnEarlyCleanUpLeavesNoEffect) {
    script->shineTemplate = "Prefabs/Tournament/RankUpShine";
    script->explosionTemplate = "Prefabs/Tournament/RankUpExplosion";
    script->Init(5, 2, rows);
    script->PlayNewRankAnimation();
    Play(1.4);
    EXPECT_EQ(script->ShineEffect(), nullptr) << "a rank down shines nothing";
    EXPECT_EQ(script->ExplosionEffect(), nullptr);
    // The same script is used again after its own clean-up, so a finished run must leave nothing
    // that hinders the next Init.
    script->Init(1, 4, rows);
    script->PlayNewRankAnimation();
    ASSERT_NE(script->ShineEffect(), nullptr);
    Play(0.3);
    script->CleanUp();
    EXPECT_EQ(script->ShineEffect(), nullptr);
    // 0.3 + 1.5 = 1.8 s from the start, well past the landing at which the burst would have come.
    Play(1.5);
    EXPECT_EQ(script->ExplosionEffect(), nullptr) << "no burst after the clean-up";
}

TEST_F(RankChange, ARankDownMovesOverTheWholeTimeWithoutGrowingAndCleansUpOnArrival) {
    script->Init(5, 2, rows);
    // The mirror of a rank up, from 2 to 5: rows 2, 3 and 4 stood one place further down and the
    // player's row three places further up.
    for (int row : {2, 3, 4}) EXPECT_NEAR(At(row).y, -h, 1e-5) << "row " << row << " starts one row lower";
    EXPECT_NEAR(At(5).y, 3 * h, 1e-5);
    script->PlayNewRankAnimation();
    Play(0.6);
    EXPECT_NEAR(ScaleOf(5).x, 1.0f, 1e-5) << "a rank down does not grow";
    EXPECT_GT(At(5).y, 0.1f * h) << "still travelling";
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive());
    Play(0.75);
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive()) << "cleaned up on arrival at 1.25 s";
    for (int row : {2, 3, 4, 5}) EXPECT_EQ(At(row), (engine::Vec3{0, 0, 0}));
}

TEST_F(RankChange, ARankOutsideTheRowsOrPlayingWithoutInitIsLoggedAndChangesNothing) {
    {
        testsupport::LogCapture log;
        // Ten rows take the ranks 0 to 9, so 10 is the first one outside; the empty list below has
        // no valid rank at all.
        script->Init(10, 2, rows);
        EXPECT_TRUE(log.Contains("Insufficient leaderboard list provided."));
        EXPECT_FALSE(script->IsInit());
        script->Init(0, 1, {});
        EXPECT_FALSE(script->IsInit());
    }
    // A second capture, so the message found in it comes from the play call and not from the
    // failed Init above.
    testsupport::LogCapture log;
    script->PlayNewRankAnimation();
    EXPECT_TRUE(log.Contains("Init must be called before PlayNewRankAnimation!"));
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    for (int row = 0; row < 10; ++row) EXPECT_EQ(At(row), (engine::Vec3{0, 0, 0}));
}

TEST_F(RankChange, ACleanUpWhilePlayingPutsEveryRowAtRestAndReleasesTheBlock) {
    script->Init(1, 4, rows);
    script->PlayNewRankAnimation();
    // Stopped before the landing, so the clean-up itself has to put offsets and scale back.
    Play(0.7);
    script->CleanUp();
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    for (int row : {1, 2, 3, 4}) EXPECT_EQ(At(row), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(ScaleOf(1), (engine::Vec3{1, 1, 1}));
    Play(1.5);
    for (int row : {1, 2, 3, 4}) EXPECT_EQ(At(row), (engine::Vec3{0, 0, 0})) << "no tween lives on";
}

TEST_F(BoardPanel, ARankChangedBehindTheClosedTransitionPlaysOnceTheScreenOpensAndNotInTheOpenMenu) {
    TournamentLeaderboardPanel* panel = TournamentPanels::CreateTournamentLeaderboardPanel();
    ASSERT_NE(panel, nullptr);
    Engine().RunFrames(3);
    ASSERT_EQ(TournamentLeaderboardPanel::CurrentPlayerRank(), 3);
    // 85 points put "me" behind "a" alone, which is rank 1 counted from 0.
    Board({{"a", 90}, {"me", 85}, {"b", 80}, {"c", 70}, {"d", 50}});
    Engine().RunFrames(2);
    ASSERT_EQ(TournamentLeaderboardPanel::CurrentPlayerRank(), 1);
    EXPECT_FALSE(panel->leaderBoardAnimator->IsInit()) << "in the open menu the rows change in place";

    ASSERT_TRUE(TransitionAnimation::PlayCloseAnimation());
    // The frame limit turns a transition that never closes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 300 && !TransitionAnimation::IsScreenClosed(); ++frame) Engine().Step();
    ASSERT_TRUE(TransitionAnimation::IsScreenClosed());
    panel->gameObject().SetActive(false);  // hidden for the battle: the rank seen is 1
    panel->gameObject().SetActive(true);
    // 95 beats the 90 of "a", so the rank goes from the 1 last seen to 0, which the message below
    // counts from 1 as 2 to 1.
    Board({{"me", 95}, {"a", 90}, {"b", 80}, {"c", 70}, {"d", 50}});
    ASSERT_TRUE(panel->leaderBoardAnimator->IsInit()) << "prepared behind the closed screen";
    EXPECT_EQ(panel->CurrentTab(), TournamentLeaderboardPanel::LEADERBOARD_TAB);
    EXPECT_FALSE(panel->leaderBoardAnimator->IsPlaying()) << "it waits for the screen to open";
    ASSERT_TRUE(TransitionAnimation::PlayOpenAnimation());
    bool played = false;
    for (int frame = 0; frame < 300 && !played; ++frame) {
        Engine().Step();
        played = panel->leaderBoardAnimator->IsPlaying();
    }
    EXPECT_TRUE(played) << "the open screen plays the rank up from 2 to 1";
}

}  // namespace
