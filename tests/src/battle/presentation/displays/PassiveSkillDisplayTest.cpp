// The passive skill badge under a hero: hidden until a skill shows it, its icon and the default
// for a skill without one, the ring's share, and the active and inactive looks as the active
// switch, the fade back and the pulses leave them; it goes with its hero at death.

#include <gtest/gtest.h>

#include <string>

#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/presentation/RadialBarScript.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"
#include "tests/support/Require.h"

namespace displaytest {
namespace {

// Drives the first hero's passive skill badge and reads back its visibility, icon, colours and
// ring. Each test starts its own battle, and all but the first then take the badge from
// ShownBadge, which initialises it, because a badge stays hidden until Init. Fades and flashes run
// on engine time, so tests step with RunSeconds and sample the colours on the way and at the end.
// Colours are compared within this tolerance, since a sampled fade need not land on an exact
// value.
constexpr float kColourTolerance = 0.02f;
const engine::Color kWhite{1, 1, 1, 1};

// Compares red, green and blue only; alpha is left out. The text in what tells which part and
// which moment failed.
void ExpectColour(const engine::Color& got, const engine::Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, kColourTolerance) << what;
    EXPECT_NEAR(got.g, want.g, kColourTolerance) << what;
    EXPECT_NEAR(got.b, want.b, kColourTolerance) << what;
}

// No battle is started in SetUp here, so a test must call StartBattle before any of the helpers:
// they all reach the badge through FirstHero.
class PassiveSkillDisplayTest : public DisplayFixture {
protected:
    PassiveSkillDisplayScript& Badge() {
        return testsupport::Require(PassiveSkillDisplayScript::Of(&FirstHero()), "the hero made no badge");
    }
    // The name matches no skill, so the badge falls back to its default icon and the tests do not
    // depend on any real skill's data.
    PassiveSkillDisplayScript& ShownBadge() {
        PassiveSkillDisplayScript& badge = Badge();
        badge.Init("NoSuchPassiveSkill");
        return badge;
    }
    RadialBarScript& Ring() { return *Badge().progressBar.Get(); }
    // The expected background colour is read from the badge's own fields, so retuning it does not
    // break the tests; the inactive look below does the same for both of its colours.
    void ExpectActiveLook(const std::string& when) {
        ExpectColour(Badge().sprite->color, kWhite, "icon " + when);
        ExpectColour(Badge().backgroundSprite->color, Badge().activeColor, "background " + when);
    }
    void ExpectInactiveLook(const std::string& when) {
        ExpectColour(Badge().sprite->color, Badge().dimmedColor, "icon " + when);
        ExpectColour(Badge().backgroundSprite->color, Badge().inactiveColor, "background " + when);
    }
};

TEST_F(PassiveSkillDisplayTest, StaysHiddenUntilASkillShowsItThenShowsTheDefaultIconInactive) {
    StartBattle();
    PassiveSkillDisplayScript& badge = Badge();
    EXPECT_EQ(&badge, PassiveSkillDisplayScript::Of(&FirstHero())) << "one badge per hero";
    EXPECT_FALSE(badge.IsInitted());
    // StartBattle has activated the heroes, so a badge that is inactive in the hierarchy is not
    // merely hidden along with its hero.
    EXPECT_FALSE(badge.gameObject().ActiveInHierarchy());
    EXPECT_EQ(PassiveSkillDisplayScript::Of(nullptr), nullptr);

    badge.Init("NoSuchPassiveSkill");
    EXPECT_TRUE(badge.IsInitted());
    EXPECT_TRUE(badge.gameObject().ActiveInHierarchy());
    EXPECT_EQ(badge.sprite->SpriteName(), PassiveSkillDisplayScript::DefaultIcon);
    ExpectInactiveLook("at first");
    EXPECT_EQ(Ring().LitDots(), 0);
    const engine::Vec3 offset = badge.transform().Position() - FirstHero().transform().Position();
    EXPECT_NEAR(offset.x, FirstHero().FigureOffset() + PassiveSkillDisplayScript::positionOffset.x, 1e-4f)
        << "beside the hero's figure";
    EXPECT_NEAR(offset.y, PassiveSkillDisplayScript::positionOffset.y, 1e-4f);
}

TEST_F(PassiveSkillDisplayTest, GoesWithItsHeroWhenTheHeroDiesAndStaysHiddenAfterAResurrection) {
    StartBattle();
    // The same reference is used through the death and the resurrection: the badge is expected to
    // be hidden, not destroyed.
    PassiveSkillDisplayScript& badge = ShownBadge();
    ASSERT_TRUE(badge.gameObject().ActiveInHierarchy());
    FirstHero().Kill(nullptr);
    ASSERT_TRUE(FirstHero().IsDead());
    EXPECT_FALSE(badge.gameObject().ActiveInHierarchy()) << "a dead hero shows no passive badge";
    FirstHero().ResurrectHero(nullptr, 10);
    ASSERT_FALSE(FirstHero().IsDead());
    EXPECT_FALSE(badge.gameObject().ActiveInHierarchy()) << "a resurrection shows only the HP bar again";
}

TEST_F(PassiveSkillDisplayTest, TheRingShowsTheCountsShare) {
    StartBattle();
    PassiveSkillDisplayScript& badge = ShownBadge();
    struct Case {
        int current, activation;
        float share;
    };
    // 2 of 4 gives half the ring and 5 of 4 stops at a full one. A needed count of 0 gives an
    // empty ring instead of a division by zero, and a negative count also reads as empty.
    for (const Case& c : {Case{2, 4, 0.5f}, Case{0, 3, 0}, Case{3, 3, 1}, Case{5, 4, 1}, Case{1, 0, 0}, Case{-1, 2, 0}}) {
        badge.SetProgressBar(c.current, c.activation);
        EXPECT_FLOAT_EQ(Ring().Progress(), c.share) << c.current << " of " << c.activation;
        // The conversion to int cuts the fraction off, so a dot lights only when the share covers
        // it whole.
        EXPECT_EQ(Ring().LitDots(), int(c.share * RadialBarScript::DotCount)) << c.current << " of " << c.activation;
    }
}

TEST_F(PassiveSkillDisplayTest, TheTestSetterMatchesTheShareAndPutsTheRingsTurnBack) {
    StartBattle();
    PassiveSkillDisplayScript& badge = ShownBadge();
    const float start = Ring().transform().LocalRotation();
    // This overload takes the share itself, not two counts. The number of dots it lights is kept
    // as the reference for SetProgressBarTo77 below.
    badge.SetProgressBar(0.77f);
    const int lit = Ring().LitDots();
    EXPECT_GT(lit, RadialBarScript::DotCount / 2);
    EXPECT_LT(lit, RadialBarScript::DotCount);

    // Turns the ring away from its starting angle on purpose; without this the rotation check
    // below would pass even if no setter put the turn back.
    Ring().transform().SetLocalRotation(start + 40);
    badge.SetProgressBarTo0();
    EXPECT_EQ(Ring().LitDots(), 0);
    badge.SetProgressBarTo77();
    EXPECT_EQ(Ring().LitDots(), lit);
    EXPECT_FLOAT_EQ(Ring().transform().LocalRotation(), start);
    badge.SetProgressBarTo100();
    EXPECT_EQ(Ring().LitDots(), RadialBarScript::DotCount);
}

TEST_F(PassiveSkillDisplayTest, SwitchedOffItFadesBackToTheInactiveLookOverASecond) {
    StartBattle();
    PassiveSkillDisplayScript& badge = ShownBadge();
    badge.SetSkillAsActive(true);
    ExpectActiveLook("once switched on");
    EXPECT_TRUE(badge.IsShownActive());

    badge.SetSkillAsActive(false);
    EXPECT_FALSE(badge.IsShownActive());
    // Half way through the one-second fade the icon must be strictly between white and the dimmed
    // colour, by more than the tolerance on either side.
    RunSeconds(0.5);
    EXPECT_LT(badge.sprite->color.r, 1 - kColourTolerance) << "the icon dims";
    EXPECT_GT(badge.sprite->color.r, badge.dimmedColor.r + kColourTolerance) << "but not at once";
    // 1.2 s in all since the switch, so the fade has had time to finish.
    RunSeconds(0.7);
    ExpectInactiveLook("a second later");
    EXPECT_NEAR(badge.sprite->addColor.r, badge.nearBlack.r, kColourTolerance) << "the cut flash ends too";
}

TEST_F(PassiveSkillDisplayTest, APulseThatKeepsTheSkillActiveStopsTheFadeOfAnEarlierOne) {
    StartBattle();
    PassiveSkillDisplayScript& badge = ShownBadge();
    // With true the badge fades to the inactive look after the pulse; with false it stays active.
    badge.Pulse(true);
    RunSeconds(1);
    EXPECT_LT(badge.sprite->color.r, 1 - kColourTolerance) << "the first pulse fades to inactive";
    EXPECT_GT(badge.sprite->addColor.r, 0.5f) << "under the icon's flash";

    badge.Pulse(false);
    ExpectActiveLook("at once");
    // Together with the second before, this runs past the end of the first pulse. Had its fade
    // survived the second Pulse call, the badge would be dimmed by now.
    RunSeconds(PassiveSkillDisplayScript::PULSE_TIME + 0.5);
    ExpectActiveLook("after the first pulse's time");
    EXPECT_TRUE(badge.IsShownActive());
    EXPECT_NEAR(badge.sprite->addColor.r, badge.nearBlack.r, kColourTolerance) << "the flash ends near black";

    badge.Pulse(true);
    RunSeconds(1);
    EXPECT_GT(badge.sprite->addColor.r, 0.5f) << "a fading pulse flashes the icon too";
    // The second already run plus the whole pulse time, so both the fade and the flash are over.
    RunSeconds(PassiveSkillDisplayScript::PULSE_TIME);
    ExpectInactiveLook("after a pulse that fades");
    EXPECT_NEAR(badge.sprite->addColor.r, badge.nearBlack.r, kColourTolerance);
}

}  // namespace
}  // namespace displaytest
