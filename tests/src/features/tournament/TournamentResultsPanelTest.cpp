// The results panel plays a finished tournament on its timetable: the rank banner, the streak
// icons (the newly earned ones glowing), the base points (a loss shown as its total), the tier
// bar moving across the tiers it reaches, the points' trails and bursts, and the continue
// button only once all of it has played; continue hands the rewards to the reward screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Clickable.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/tournament/TournamentPanels.h"
#include "src/features/tournament/TournamentResultsPanel.h"
#include "src/features/tournament/animations/TournamentResultAnimations.h"
#include "src/foundation/ZVText.h"
#include "src/model/Item.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TournamentModel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace {

// Opens the results panel on hand-made claim results and compares texts, fills, positions and
// particles with a timetable counted in game seconds from the opening. Open notes the start time,
// Until steps to a moment of it and When finds the moment at which something first holds; all
// three share the opened field, so they serve the panel opened last. The timetable is not fixed: a
// winning streak adds a multiplier step, and a result without a change of points leaves out the
// bar's two seconds. Time moves only forward, so a test has to ask for its moments in rising
// order.
class TournamentResults : public paneltest::InTheMenus {
protected:
    // The design and the maximum are in place before a panel opens, since the fills are worked out
    // from the tiers' spans: 900 in 500..1000 is (900 - 500) / 500 = 0.8.
    void SetUp() override {
        InTheMenus::SetUp();
        TournamentDesign design;
        // Tier 2 spans 500..1000, tier 3 1000..1500.
        auto tiers = engine::Value::FromJson(R"([{"MinPoints": 0, "MaxPoints": 100}, {"MinPoints": 100, "MaxPoints": 500},
            {"MinPoints": 500, "MaxPoints": 1000}, {"MinPoints": 1000, "MaxPoints": 1500}])");
        design.ParseTournamentTierPoints(tiers.Value());
        TournamentModel::instance()->SetDesign(std::move(design));
        ServerVarsModel::TournamentMaxStreak = 5;
    }

    TournamentResultsPanel& Open(const TournamentClaimResult& result) {
        TournamentResultsPanel* panel = TournamentPanels::CreateTournamentResultsPanel(result);
        // Thrown and not asserted: gtest's ASSERT macros return without a value and so cannot be
        // used in a method that returns a reference.
        if (!panel) throw std::runtime_error("no results panel");
        // Taken after the creation; the elapsed times below are measured from here, so opening
        // another panel restarts the count.
        opened = Engine().time().GameTime();
        return *panel;
    }
    /// Plays frames until `seconds` have passed since the panel opened.
    void Until(double seconds) {
        while (Engine().time().GameTime() - opened < seconds) Engine().Step();
    }
    /// The seconds since the panel opened when `done` first holds (checked every frame), or
    /// -1 when it has not held by `limit`.
    double When(const std::function<bool()>& done, double limit = 12) {
        // The limit counts from the opening and not from the call, and the check comes before the
        // step, so a condition that already holds gives the present time.
        while (Engine().time().GameTime() - opened < limit) {
            if (done()) return Engine().time().GameTime() - opened;
            Engine().Step();
        }
        // Negative, so it fails a comparison with an expected time as well as a check for more
        // than 0.
        return -1;
    }
    // Asks the whole hierarchy: an active object under an inactive parent does not count as shown,
    // and neither does a null one.
    static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
    static bool ContinueShown(TournamentResultsPanel& panel) {
        return panel.continueButton && Shown(&panel.continueButton->gameObject());
    }
    static int IconsShown(TournamentResultsPanel& panel) {
        int shown = 0;
        for (const auto& icon : panel.tournamentStreakAnimation->streakIcons) shown += Shown(&icon->gameObject());
        return shown;
    }
    // A missing text object and one whose text was never set both read as the empty string, which
    // lets a test check that a text has not come yet.
    static std::string Text(const engine::Handle<ZVText>& text) { return text ? text->cachedText.value_or("") : ""; }

    double opened = 0;
};

TEST_F(TournamentResults, AWinningStreakRevealsItsIconsThenTheMultipliedPointsFillTheBarAcrossATier) {
    // 40 base points x 5 = 200: from 900 in tier 2 to 1100 in tier 3.
    TournamentResultsPanel& panel = Open(TournamentClaimResult{.rank = 0, .prevTier = 2, .tier = 3, .prevPoints = 900,
                                                               .points = 1100, .prevStreak = 3, .streak = 7,
                                                               .basePoints = 40, .multiplier = 5,
                                                               .bannerIconName = "iconTournamentSurvival"});
    TournamentStreakAnimation& streak = *panel.tournamentStreakAnimation;
    TournamentTierBarAnimation& bar = *panel.tournamentTierBarAnimation;
    ASSERT_EQ(streak.NumStreakIcons(), 5);
    EXPECT_FALSE(ContinueShown(panel));
    EXPECT_EQ(bar.barContainer->transform().LocalScale().x, 0) << "the bar waits hidden at the old tier's points";
    EXPECT_FLOAT_EQ(bar.MainFillAmount(), 0.8f);

    Until(0.9);
    EXPECT_EQ(Text(panel.tournamentRankAnimation->rankText), "Rank 1");
    EXPECT_EQ(panel.tournamentRankAnimation->tournamentIconSprite->SpriteName(), "iconTournamentSurvival");
    EXPECT_EQ(IconsShown(panel), 0) << "the streak waits for the rank";
    Until(1.4);
    EXPECT_EQ(IconsShown(panel), 5) << "a streak of 7 shows the five icons there are";
    // The earlier streak was 3, so the icons with index 0, 1 and 2 are old and those with 3 and 4
    // glow.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Shown(streak.streakIcons[size_t(i)]->glow.Get()), i >= 3) << "only icons 4 and 5 are new, icon " << i + 1;

    // Between the base points' landing at 2.65 s and the multiplier's at 3.75 s, so one text is
    // there and the other is not.
    Until(3.5);
    EXPECT_EQ(Text(bar.basePointsText), "+40");
    EXPECT_EQ(Text(bar.pointsMultiplierText), "") << "the multiplier follows its trail";
    Until(4.5);
    EXPECT_EQ(Text(bar.pointsMultiplierText), "x5");
    Until(5.5);
    EXPECT_TRUE(Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("tournament-results-bar.png")));
    EXPECT_EQ(Text(bar.totalPointsText), "+200");
    // 100 of the 200 points fill tier 2 in 1 s from 4.75 s, then tier 3 is entered at 1000.
    EXPECT_EQ(Text(bar.tierNumberText), "Tier 3");
    // The offset fill is the part gained in the tier being filled: 900 to 1000 is at most 100 /
    // 500 = 0.2, and at 5.5 s it is still under way.
    EXPECT_GT(bar.OffsetFillAmount(), 0.05f);
    EXPECT_LE(bar.OffsetFillAmount(), 0.2f);
    Until(6.2);
    // Texts count tiers from 1 and the results from 0, so tier 3 reads as "Tier 4".
    EXPECT_EQ(Text(bar.tierNumberText), "Tier 4");
    EXPECT_FLOAT_EQ(bar.MainFillAmount(), 0.0f) << "the new tier's bar starts at its floor";
    Until(7.0);
    EXPECT_NEAR(bar.OffsetFillAmount(), 0.2f, 1e-5) << "1100 in 1000..1500";
    EXPECT_EQ(Text(bar.tierPointsText), "1100");
    EXPECT_EQ(Text(bar.maxTierPointsText), "1500");

    const double shown = When([&] { return ContinueShown(panel); });
    // 4.75 s for the bar's start, 2 s for its run and 1 s of waiting make 7.75 s; the tolerance
    // allows for the frame in which the button is seen.
    EXPECT_NEAR(shown, 7.75, 0.05) << "continue comes 1 s after the 2 s of the bar";
    EXPECT_TRUE(Shown(panel.tapToContinueGo.Get()));
    EXPECT_TRUE(Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("tournament-results-end.png")));
}

// Without a winning streak the multiplier's step drops out and the bar starts as soon as the base
// points land: 2.65 + 2 + 1 = 5.65 s, against 7.75 s for a win.
TEST_F(TournamentResults, ALossShowsItsTotalNoStreakAndNoMultiplierAndDrainsTheBarInTheDecrementColour) {
    // -20 x 3 = -60: from 1010 in tier 3 down to 950 in tier 2.
    TournamentResultsPanel& panel = Open(TournamentClaimResult{.rank = 29, .prevTier = 3, .tier = 2, .prevPoints = 1010,
                                                               .points = 950, .prevStreak = -1, .streak = -3,
                                                               .basePoints = -20, .multiplier = 3});
    TournamentTierBarAnimation& bar = *panel.tournamentTierBarAnimation;
    Until(2.4);
    EXPECT_EQ(Text(bar.basePointsText), "-60") << "a loss is shown as its total";
    Until(3.0);
    EXPECT_EQ(IconsShown(panel), 0);
    EXPECT_FALSE(Shown(panel.tournamentStreakAnimation->topTenText.Get()));
    EXPECT_EQ(Text(bar.pointsMultiplierText), "") << "no multiplier step without a streak";
    EXPECT_EQ(Text(bar.totalPointsText), "-60");
    Until(5.0);
    EXPECT_EQ(Text(bar.tierNumberText), "Tier 3");
    // The offset is signed and belongs to the lower tier once that is entered: (950 - 1000) / 500
    // = -0.1, counted from the tier's upper end.
    EXPECT_NEAR(bar.OffsetFillAmount(), -0.1f, 1e-5) << "from 1000 down to 950 in 500..1000";
    EXPECT_EQ(bar.offsetFill->color, bar.decrementColour);
    EXPECT_EQ(Text(bar.tierPointsText), "950");
    EXPECT_NEAR(When([&] { return ContinueShown(panel); }), 5.65, 0.05);
}

TEST_F(TournamentResults, ThePointsTrailsFlyToTheirTextsAndBurstWhereTheyLandAndWhereTheTotalShows) {
    TournamentResultsPanel& panel = Open(TournamentClaimResult{.rank = 0, .prevTier = 2, .tier = 3, .prevPoints = 900,
                                                               .points = 1100, .prevStreak = 3, .streak = 7,
                                                               .basePoints = 40, .multiplier = 5});
    TournamentTierBarAnimation& bar = *panel.tournamentTierBarAnimation;
    const auto playing = [](const engine::Handle<engine::ParticleSystem>& system) { return system && system->IsPlaying(); };
    // Compares x and y and leaves z out, so things drawn at different depths can still be at the
    // same place.
    const auto near = [](engine::Vec3 a, engine::Vec3 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
    Until(1.9);
    EXPECT_FALSE(Shown(bar.baseRewardTrail.Get())) << "nothing flies before the bar shows";
    EXPECT_FALSE(Shown(bar.baseRewardBurst.Get()));
    // The base trail leaves the rank at 2.05 s and lands on the base points at 2.65 s.
    const engine::Vec3 from = panel.tournamentRankAnimation->RankTextPosition();
    // Read before the flight and compared after it, so the text must stand still in between.
    const engine::Vec3 to = bar.basePointsText->transform().Position();
    Until(2.35);
    EXPECT_TRUE(Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("tournament-results-trail.png")));
    ASSERT_TRUE(Shown(bar.baseRewardTrail.Get()));
    EXPECT_TRUE(playing(bar.baseRewardTrailParticles));
    EXPECT_GT(bar.baseRewardTrailParticles->ParticleCount(), 0);
    const engine::Vec3 midway = bar.baseRewardTrail->transform().Position();
    EXPECT_FALSE(near(midway, from) || near(midway, to)) << "on its way";
    // Further left than both ends, which a straight flight could never be.
    EXPECT_LT(midway.x, std::min(from.x, to.x)) << "curving out to the left";
    EXPECT_FALSE(Shown(bar.baseRewardBurst.Get()));
    // Its streak: the curve it flew in the last quarter second, the oldest no longer at the rank.
    auto* streak = bar.baseRewardTrail->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(streak, nullptr);
    const std::vector<engine::Vec2> passed = streak->Positions();
    ASSERT_GE(passed.size(), 5u);
    // 0.3 s have been flown and points are kept for 0.25 s, so the one at the start has already
    // dropped out.
    EXPECT_FALSE(near(engine::Vec3(passed.back()), from)) << "a quarter second of flight, not all of it";
    EXPECT_LT(passed.front().x, passed.back().x) << "newest first, flying out to the left";
    EXPECT_GE(streak->points.size(), 5u) << "drawn as a line";
    Until(2.8);
    EXPECT_FALSE(playing(bar.baseRewardTrailParticles)) << "landed: its sparks run out";
    EXPECT_TRUE(near(bar.baseRewardTrail->transform().Position(), to));
    ASSERT_TRUE(Shown(bar.baseRewardBurst.Get()));
    EXPECT_TRUE(near(bar.baseRewardBurst->transform().Position(), to));
    EXPECT_GT(bar.baseRewardBurst->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0);
    // The multiplier trail leaves the fifth streak icon at 3.15 s and lands at 3.75 s.
    EXPECT_FALSE(Shown(bar.multiplierTrail.Get()));
    Until(3.4);
    EXPECT_TRUE(playing(bar.multiplierTrailParticles));
    EXPECT_GT(bar.multiplierTrail->transform().Position().x,
              std::max(panel.tournamentStreakAnimation->GetStreakIconPosition(5).x, to.x))
        << "curving out to the right";
    Until(3.9);
    EXPECT_FALSE(playing(bar.multiplierTrailParticles));
    EXPECT_TRUE(Shown(bar.multiplierBurst.Get()));
    EXPECT_FALSE(Shown(bar.totalBurst.Get())) << "the total waits for the texts to meet";
    Until(4.9);
    EXPECT_TRUE(Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("tournament-results-total.png")));
    ASSERT_TRUE(Shown(bar.totalBurst.Get()));
    EXPECT_GT(bar.totalBurst->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0);
    // Entering tier 3 at about 5.75 s spreads particles over the bar.
    EXPECT_FALSE(Shown(bar.particleSpread.Get()));
    Until(6.2);
    EXPECT_TRUE(Shown(bar.particleSpread.Get()));
    EXPECT_NEAR(When([&] { return ContinueShown(panel); }), 7.75, 0.05) << "the particles change no timing";
}

// After 0.55 s at rest, more than the quarter second for which positions are kept, the streak has
// shrunk to the trail's present position; a line needs two points, so none is drawn. The second
// flight is started by hand on the same object.
TEST_F(TournamentResults, ATrailFlownAgainStartsItsStreakAfreshAndTheStreakRunsOutOnceLanded) {
    TournamentResultsPanel& panel = Open(TournamentClaimResult{.rank = 12, .prevTier = 2, .tier = 2, .prevPoints = 700,
                                                               .points = 740, .basePoints = 40});
    TournamentTierBarAnimation& bar = *panel.tournamentTierBarAnimation;
    Until(3.2);  // the base trail landed at 2.65 s
    auto* streak = bar.baseRewardTrail->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->Positions().size(), 1u) << "landed a while ago: only where it stands";
    EXPECT_LT(streak->points.size(), 2u) << "so nothing is drawn";
    const engine::Vec3 landed = bar.baseRewardTrail->transform().Position();
    // Three units off the landing place, so one frame into a flight of 0.6 s the trail is still
    // more than 1 away from it, and a point left from the first flight, at distance 0, would stand
    // out.
    const engine::Vec3 spawn = landed + engine::Vec3{0, 3, 0};
    bar.PlayBaseRewardPointsTrail(spawn, 0.6f);
    Engine().Step();
    for (engine::Vec2 at : streak->Positions())
        EXPECT_GT(engine::Vec2::Distance(at, landed.xy()), 1) << "no streak back to where it landed before";
}

TEST_F(TournamentResults, TheBannerShowsTheFinishedTournamentsIconAndNoIconWhenItsDesignIsUnknown) {
    struct Case {
        const char* icon;
        bool shown;
    };
    for (const Case& c : {Case{"iconTournamentEnemies", true}, Case{"", false}, Case{"iconTournamentSurvival", true}}) {
        SCOPED_TRACE(c.icon);
        TournamentResultsPanel& panel = Open(TournamentClaimResult{.rank = 4, .prevTier = 2, .tier = 2, .prevPoints = 700,
                                                                   .points = 700, .bannerIconName = c.icon});
        Until(0.9);
        const engine::SpriteRenderer& icon = *panel.tournamentRankAnimation->tournamentIconSprite;
        EXPECT_EQ(icon.Enabled(), c.shown);
        if (c.shown) {
            EXPECT_EQ(icon.SpriteName(), c.icon);
        }
        if (!c.shown) {
            EXPECT_TRUE(Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("tournament-results-no-icon.png")));
        }
        // Closed before the next pass, as Open puts up a new panel each time without closing the
        // last.
        panel.DestroyPanel();
        Engine().Step();
    }
}

TEST_F(TournamentResults, WithoutAStreakNoMultiplierTrailFlies) {
    TournamentResultsPanel& panel =
        Open(TournamentClaimResult{.rank = 12, .prevTier = 2, .tier = 2, .prevPoints = 700, .points = 740, .basePoints = 40});
    TournamentTierBarAnimation& bar = *panel.tournamentTierBarAnimation;
    // Later than 3.75 s, when the multiplier's trail would have landed with a winning streak, so
    // its absence is no matter of timing.
    Until(4);
    EXPECT_TRUE(Shown(bar.baseRewardBurst.Get()));
    EXPECT_FALSE(Shown(bar.multiplierTrail.Get()));
    EXPECT_FALSE(Shown(bar.multiplierBurst.Get()));
}

// With nothing to move, the bar's 2 s are left out: 2.65 + 1 = 3.65 s. The main fill stays at (700
// - 500) / 500 = 0.4, and the total reads "0" without a sign.
TEST_F(TournamentResults, NoChangeOfPointsLeavesTheBarAndShowsContinueOneSecondAfterTheTotal) {
    TournamentResultsPanel& panel =
        Open(TournamentClaimResult{.rank = 12, .prevTier = 2, .tier = 2, .prevPoints = 700, .points = 700, .basePoints = 0});
    TournamentTierBarAnimation& bar = *panel.tournamentTierBarAnimation;
    EXPECT_NEAR(When([&] { return ContinueShown(panel); }), 3.65, 0.05);
    EXPECT_FLOAT_EQ(bar.MainFillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(bar.OffsetFillAmount(), 0.0f);
    EXPECT_EQ(Text(bar.totalPointsText), "0");
}

TEST_F(TournamentResults, ContinueOpensTheRewardScreenWithTheGrantOnlyWhenThereIsOne) {
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted ? "with a reward" : "without");
        // Equal points before and after keep the bar's run out of the timetable, so the button
        // comes early; the reward is the one difference between the two passes.
        TournamentClaimResult result{.rank = 0, .prevTier = 2, .tier = 2, .prevPoints = 600, .points = 600};
        if (granted) result.rewards.emplace_back(ItemType::Diamond, 50);
        TournamentResultsPanel& panel = Open(result);
        ASSERT_GT(When([&] { return ContinueShown(panel); }), 0);
        panel.continueButton->onClick.Invoke();
        Engine().RunFrames(3);
        EXPECT_EQ(Front<TournamentResultsPanel>(), nullptr) << "continue closes the results";
        EXPECT_EQ(Front<MainQuestRewardPanelScript>() != nullptr, granted);
        // The first pass's reward screen has to go, or the second pass would find it in front and
        // take it for its own.
        if (auto* rewards = Front<MainQuestRewardPanelScript>()) rewards->DestroyPanel();
        Engine().RunFrames(30);
    }
}

TEST_F(TournamentResults, StreaksAreClampedToTheMaximumAndTheIconsAndAnInvalidIconPositionIsLogged) {
    struct Case {
        int streak, icons, expected;
    };
    // The result is the streak held between 0 and the smaller of the maximum, 5, and the number of
    // icons: 3 with 2 icons gives 2, and 6 with 9 icons gives 5.
    for (const Case& c : {Case{7, 5, 5}, Case{-3, 5, 0}, Case{3, 2, 2}, Case{4, 9, 4}, Case{6, 9, 5}}) {
        SCOPED_TRACE(testing::Message() << "streak " << c.streak << ", " << c.icons << " icons");
        EXPECT_EQ(TournamentResultsPanel::ClampedStreak(c.streak, c.icons), c.expected);
    }
    TournamentResultsPanel& panel = Open(TournamentClaimResult{});
    TournamentStreakAnimation& streak = *panel.tournamentStreakAnimation;
    // Numbers count from 1, so 5 is the icon with index 4, while 0 falls back to the first icon.
    EXPECT_EQ(streak.GetStreakIconPosition(5), streak.streakIcons[4]->transform().Position());
    EXPECT_EQ(streak.GetStreakIconPosition(0), streak.streakIcons[0]->transform().Position());
    testsupport::LogCapture log;
    // One past the last icon gives the zero vector and a log line instead of reading beyond the
    // list.
    EXPECT_EQ(streak.GetStreakIconPosition(6), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(log.Contains("Requested streak position for streak of 6 is invalid.  There are 5 streak icons available."));
}

}  // namespace
