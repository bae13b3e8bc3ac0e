// What the leaderboard panel predicts of a finished tournament: the streak the player's rank
// leads to, and the tier points line with the band's gain times that streak; and the medals
// of a row's first three ranks; the player's streak as a row of trophies.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/features/tournament/TournamentLeaderboardPanel.h"
#include "src/features/tournament/TournamentPanels.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TournamentModel.h"
#include "tests/src/features/tournament/BoardPanelFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

// Checks the panel's prediction rules as plain static calls and its drawing on built objects.
// TournamentPreview needs no menus: its constructor gives the shared models one tier's settings
// and a top streak of 5, and the destructor resets the shared instances so that the design does
// not reach another test. The BoardPanel tests for streaks and names send a reply through Board,
// run a few frames and read the panel's objects. Ranks count from 0 here, while the tier settings
// count them from 1, so the two are one apart.
class TournamentPreview : public testing::Test {
protected:
    TournamentPreview() {
        TournamentDesign design;
        // Tier 0: ranks 1 to 3 continue a winning streak, ranks from 26 a losing one.
        auto settings = engine::Value::FromJson(R"([{"BucketSize": 30, "MaxWinStreakRank": 3, "MinLoseStreakRank": 26}])");
        design.ParseTournamentTierSettings(settings.Value());
        TournamentModel::instance()->SetDesign(std::move(design));
        ServerVarsModel::TournamentMaxStreak = 5;
    }
    // The body runs before the engine member is destroyed, so the instances are reset while the
    // engine still exists.
    ~TournamentPreview() override { InstanceManager::Reset(); }
    engine::Engine engine;
};

// Settings ranks are one higher than the ranks passed in. Rank 2 is place 3, still a win, so 4
// becomes 5; rank 25 is place 26, the first loss, so a streak of 2 turns into -1 and not 1; rank
// 10 lies between and gives 0. At 5 and -5 the streak stays where it is, and rank -1, no rank at
// all, keeps the 3.
TEST_F(TournamentPreview, TheRankContinuesBreaksOrTurnsTheStreakWithinItsClamp) {
    struct Case {
        int streak, rank, expected;
    };
    for (const Case& c : {Case{-2, 0, 1}, Case{4, 2, 5}, Case{5, 0, 5}, Case{3, 10, 0}, Case{2, 25, -1},
                          Case{-5, 29, -5}, Case{3, -1, 3}}) {
        SCOPED_TRACE(testing::Message() << "streak " << c.streak << ", rank " << c.rank);
        EXPECT_EQ(TournamentLeaderboardPanel::PredictedStreak(c.streak, c.rank, 0), c.expected);
    }
    EXPECT_EQ(TournamentLeaderboardPanel::PredictedStreak(7, 0, 9), 5) << "a tier without settings only clamps";
}

// The gain is multiplied by the streak's size without its sign: -20 with a streak of -2 is a loss
// of 40, where the signed product would be a gain. 30 - 40 would leave -10, so the total shows 0.
TEST_F(TournamentPreview, ThePointsLineShowsTheGainTimesTheStreakAndNeverATotalBelowZero) {
    EXPECT_EQ(TournamentLeaderboardPanel::PointsLine(false, 120, 40, 3), "<sprite=22>120") << "before the end: the points";
    EXPECT_EQ(TournamentLeaderboardPanel::PointsLine(true, 120, 40, 1), "<sprite=22>160 (120 + 40)");
    EXPECT_EQ(TournamentLeaderboardPanel::PointsLine(true, 120, 40, 3), "<sprite=22>240 (120 + 120)");
    EXPECT_EQ(TournamentLeaderboardPanel::PointsLine(true, 30, -20, -2), "<sprite=22>0 (30 - 40)")
        << "the total stops at 0, the loss is shown whole";
    EXPECT_EQ(TournamentLeaderboardPanel::PointsLine(true, 30, 0, 4), "<sprite=22>30 (30 + 0)");
}

TEST_F(TournamentPreview, TheFirstThreeRanksWearTheirMedalsAndTheOthersNone) {
    engine::GameObject* row = engine::GameObject::Create("Row");
    // Only the medal is wired to this row, so Display has to manage without the row's other parts.
    auto* item = row->AddComponent<TournamentLeaderboardListItem>();
    engine::GameObject* medal = engine::GameObject::Create("Medal");
    medal->transform().SetParent(&row->transform());
    item->rankIconSprite = engine::Handle<engine::SpriteRenderer>(medal->AddComponent<engine::SpriteRenderer>());
    struct Case {
        int rank;
        const char* sprite;  // null: no medal shown
    };
    for (const Case& c : {Case{0, "iconTournamentPlaceGold"}, Case{1, "iconTournamentPlaceSilver"},
                          Case{2, "iconTournamentPlaceBronze"}, Case{3, nullptr}, Case{-1, nullptr}}) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank);
        item->Display(TournamentLeaderboardEntryData{.PlayerId = "p", .PlayerName = "Ann"}, c.rank, false);
        EXPECT_EQ(medal->ActiveSelf(), c.sprite != nullptr);
        // With no medal shown, the sprite left on the renderer does not matter.
        if (c.sprite) {
            EXPECT_EQ(item->rankIconSprite->SpriteName(), c.sprite);
        }
    }
}

using tournamenttest::BoardPanel;

TEST_F(BoardPanel, AWinningStreakShowsItsLabelOverOneTrophyPerWinAndAnyOtherStreakHidesTheSection) {
    ServerVarsModel::TournamentMaxStreak = 5;
    TournamentLeaderboardPanel* panel = TournamentPanels::CreateTournamentLeaderboardPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->streakSection);
    ASSERT_EQ(panel->streakIconSprites.size(), 5u);
    struct Case {
        int streak;
        int trophies;  // 0: the section is hidden
    };
    // One panel goes through the cases in turn, so it must also hide the section after a win and
    // bring it back: 7 after -2 shows it again, cut to the maximum of 5.
    for (const Case& c : {Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-2, 0}, Case{7, 5}, Case{5, 5}}) {
        SCOPED_TRACE(testing::Message() << "streak " << c.streak);
        // Set before Board, so that the reply sent there carries this streak.
        streak = c.streak;
        Board({{"a", 90}, {"b", 80}, {"c", 70}, {"me", 60}, {"d", 50}});
        Engine().RunFrames(2);
        EXPECT_EQ(panel->streakSection->ActiveSelf(), c.trophies > 0);
        for (size_t i = 0; i < panel->streakIconSprites.size(); ++i) {
            const engine::SpriteRenderer& icon = *panel->streakIconSprites[i];
            // ActiveSelf looks at the icon's own flag, so with the section hidden the icons must
            // be switched off themselves too.
            EXPECT_EQ(icon.gameObject().ActiveSelf(), int(i) < c.trophies) << "icon " << i;
            if (int(i) < c.trophies) {
                EXPECT_EQ(icon.SpriteName(), "iconTournamentTop10") << "icon " << i;
            }
        }
        if (c.trophies > 0) {
            const std::string label = panel->streakText->text();
            // Searching backwards from position 0 can match at the start alone, so this is a
            // prefix check.
            EXPECT_EQ(label.rfind("Top ", 0), 0u) << label << ": the winning streak's label";
            EXPECT_EQ(label.find(':'), std::string::npos) << label << ": the trophies count the wins, not a number";
        }
        if (c.streak == 3) {
            EXPECT_TRUE(Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("tournament-board-streak.png")));
        }
    }
}

TEST_F(BoardPanel, ARowShowsAPlayersNameAsWrittenNotAsMarkup) {
    TournamentLeaderboardPanel* panel = TournamentPanels::CreateTournamentLeaderboardPanel();
    ASSERT_NE(panel, nullptr);
    // The tagged name has the higher score and so lands in row 0, the one read below.
    Board({{"<b>Zed</b>", 95}, {"me", 60}});
    Engine().RunFrames(2);
    ASSERT_GE(panel->Rows().size(), 1u);
    const TournamentLeaderboardListItem& top = *panel->Rows()[0];
    ASSERT_TRUE(top.nameText);
    // A word joiner after each '<' keeps the tags from being read.
    EXPECT_EQ(top.nameText->text(), "<\xE2\x81\xA0" "b>Zed<\xE2\x81\xA0" "/b>");
}

TEST_F(BoardPanel, TheShownTabsCaptionIsInkAndTheOtherGreyBrown) {
    TournamentLeaderboardPanel* panel = TournamentPanels::CreateTournamentLeaderboardPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->leaderboardTabText && panel->rewardsTabText);
    const engine::Color ink{0.47f, 0.29f, 0.22f, 1}, grey{0.44f, 0.38f, 0.33f, 1};
    struct Case {
        int tab;
        engine::Color board, rewards;
    };
    // The board tab comes twice, the second time after the rewards tab, so both captions are seen
    // to change back.
    for (const Case& c : {Case{TournamentLeaderboardPanel::LEADERBOARD_TAB, ink, grey},
                          Case{TournamentLeaderboardPanel::REWARDS_TAB, grey, ink},
                          Case{TournamentLeaderboardPanel::LEADERBOARD_TAB, ink, grey}}) {
        SCOPED_TRACE(c.tab);
        panel->SwitchTab(c.tab);
        EXPECT_EQ(panel->CurrentTab(), c.tab);
        EXPECT_EQ(panel->leaderboardTabText->GetColour(), c.board);
        EXPECT_EQ(panel->rewardsTabText->GetColour(), c.rewards);
    }
}

}  // namespace
