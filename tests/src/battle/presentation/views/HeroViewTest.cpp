// The hero's view in a held battle: the animations the battle asks for at a hit, a death and
// a resurrection, the tweened steps and flashes, the walk-in and the low-health pulse.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/EffectsView.h"
#include "src/battle/presentation/HeroView.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"

namespace displaytest {
namespace {

// Drives the first hero's view, partly through the battle's own calls and partly directly, and
// reads back which animation plays, where the view stands and what colour fills it. SetUp enters
// the battle, notes the entrance and waits for Idle, so that the tests begin from a resting
// figure. The player takes up a new animation at its next frame, which is why a request is
// followed by PlayingNext, while Playing reads the present state. The name and the enum can
// differ: the enum holds the last animation that raised a start, and one that follows from the
// queue raises none.
constexpr int64_t Anim(HeroAnimations value) { return int64_t(value); }

class HeroViewTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        StartBattleThroughTheEntrance();
        HeroScript& hero = FirstHero();
        // Armour, evasion and block are taken out, so that a hit is neither lessened nor lost to
        // chance in these tests.
        hero.data->Armor = hero.data->Evasion = hero.data->BlockChance = 0;
        ASSERT_NE(hero.view.Get(), nullptr) << "the template gives every hero a view";
        ASSERT_FALSE(hero.IsDead()) << hero.CurrentHP() << " of " << hero.MaxHP();
        ASSERT_TRUE(hero.view->Sprite()->IsInitialized());
        ASSERT_TRUE(hero.view->Sprite()->gameObject().ActiveInHierarchy());
        // The heroes have stepped out of their cards into their entrance; its animation is over
        // well within a second.
        engine_.Step();
        // Read after a single frame, while the entrance still plays; once the wait below is over,
        // Idle has replaced it.
        entrance = Playing();
        RunUntil([&] { return Playing() == "Idle"; }, 1);
    }
    HeroView& View() { return *FirstHero().view; }
    std::optional<std::string> Playing() { return View().Sprite()->CurrentAnimationName(); }
    static std::shared_ptr<Source> Enemy() { return std::make_shared<CoreGameSource>(); }
    /// The player takes up what it was asked to play at its next frame.
    std::optional<std::string> PlayingNext() {
        engine_.Step();
        return Playing();
    }
    /// `count` balls of the hero, made as a launch makes them and not yet shot.
    std::vector<BallScript*> BallsOf(HeroScript& hero, int count) {
        RegisterBallTemplates();
        std::vector<BallScript*> balls;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* object = engine::Templates::Instantiate(BallScript::TemplatePathFor(hero.HeroId()),
                                                                        &controller->State().CoreGameGO->transform());
            // An ASSERT can't stand in a function that returns a value, so a missing object is
            // noted and the loop ends; the caller then gets fewer balls than it asked for.
            EXPECT_NE(object, nullptr);
            if (!object) break;
            balls.push_back(object->GetComponent<BallScript>());
            balls.back()->Init(&hero);
        }
        return balls;
    }
    std::optional<std::string> entrance;
};

TEST_F(HeroViewTest, TheViewPlaysTheHerosEntranceThenIdles) {
    HeroView& view = View();
    ASSERT_NE(view.Sprite(), nullptr);
    EXPECT_EQ(view.hero(), &FirstHero());
    EXPECT_EQ(entrance, "Spawn");
    EXPECT_EQ(Playing(), "Idle");
    // Idle followed from the queue, which raises no start: the last start is the entrance's.
    EXPECT_EQ(view.CurrentAnimEnum(), Anim(HeroAnimations::Spawn));
    EXPECT_EQ(view.Sprite()->transform().LocalScale().x, HeroView::SPRITE_SCALE);
    ASSERT_NE(view.effectsView(), nullptr);
}

// The dip is the square of half the strength: 2 gives 1, 1 gives 0.25 and 0 gives none, though the
// flash and the animation still come.
TEST_F(HeroViewTest, AHitFlashesRedPlaysHitAndDipsByTheSquareOfItsStrength) {
    struct Case {
        float strength;
        float dip;
    } cases[] = {{2, 1.0f}, {1, 0.25f}, {0, 0}};
    for (const Case& c : cases) {
        HeroView& view = View();
        const engine::Vec3 home = view.origLocalPos();
        view.PlayHitAnimation(c.strength);
        EXPECT_EQ(PlayingNext(), "Hit") << c.strength;
        EXPECT_EQ(view.CurrentAnimEnum(), Anim(HeroAnimations::Hit)) << c.strength;
        EXPECT_GT(view.Sprite()->AnimationFillColour().r, 0.5f) << "a red flash, " << c.strength;
        EXPECT_LT(view.Sprite()->AnimationFillColour().g, 0.5f) << c.strength;
        // Follows the lowest point over this frame and nine more. The bottom may fall between two
        // frames, hence the margin of 0.05 where the return home allows only 1e-4.
        float lowest = view.transform().LocalPosition().y;
        for (int frame = 0; frame < 9; ++frame) {
            engine_.Step();
            lowest = std::min(lowest, view.transform().LocalPosition().y);
        }
        EXPECT_NEAR(lowest, home.y - c.dip, 0.05f) << c.strength;
        RunSeconds(0.5);
        EXPECT_NEAR(view.transform().LocalPosition().y, home.y, 1e-4f) << "back home, " << c.strength;
        EXPECT_EQ(Playing(), "Idle") << c.strength;
    }
}

TEST_F(HeroViewTest, DamageDeathAndResurrectionReachTheView) {
    HeroScript& hero = FirstHero();
    HeroView& view = View();
    hero.Damage({.amount = hero.CurrentHP() * 0.1f, .source = Enemy(), .ignoreEvasion = true});
    EXPECT_EQ(PlayingNext(), "Hit");
    RunSeconds(1);
    hero.Damage({.amount = 1, .source = Enemy(), .playHitAnimation = false, .ignoreEvasion = true});
    EXPECT_EQ(Playing(), "Idle") << "no hit animation asked for";

    hero.Damage({.amount = hero.CurrentHP() * 10, .source = Enemy(), .ignoreEvasion = true});
    ASSERT_TRUE(hero.IsDead());
    EXPECT_FALSE(view.Sprite()->gameObject().ActiveInHierarchy()) << "the dead hero's figure is hidden";
    EXPECT_FALSE(view.effectsView()->gameObject().ActiveInHierarchy());

    hero.ResurrectHero(Enemy(), 5);
    // Figure and icons come back in the call itself, while the idle animation is read at the next
    // frame.
    EXPECT_TRUE(view.Sprite()->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(view.effectsView()->gameObject().ActiveInHierarchy());
    EXPECT_EQ(PlayingNext(), "Idle");
    EXPECT_NEAR(view.transform().LocalPosition().y, view.origLocalPos().y, 1e-4f);
}

TEST_F(HeroViewTest, AWindUpWithACallbackStopsOnItsLastFrameAndWithoutOneLoops) {
    HeroView& view = View();
    int calls = 0;
    // A callback makes the wind-up a one-time animation: it is called once and then nothing plays.
    // Without one, the loop goes on until the wind-down, with the hero lowered by moveVertDelta.
    view.PlayWindUpAnimation([&] { ++calls; });
    RunSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Playing().has_value()) << "stopped on the last frame of WindUp";

    view.PlayWindUpAnimation();
    RunSeconds(1);
    EXPECT_EQ(Playing(), "WindUpLoop");
    EXPECT_NEAR(view.transform().LocalPosition().y, view.origLocalPos().y - HeroView::moveVertDelta, 1e-4f);
    view.PlayWindDownAnimation();
    RunSeconds(1);
    EXPECT_EQ(Playing(), "Idle");
    EXPECT_NEAR(view.transform().LocalPosition().y, view.origLocalPos().y, 1e-4f);
}

TEST_F(HeroViewTest, TheWalkInStartsBelowTheScreenAndEndsHomeIdling) {
    HeroView& view = View();
    // Neither x nor y is 0, so that ending at home can't be mistaken for ending at the origin.
    const engine::Vec3 home{0.5f, 0.25f, 0};
    view.MoveLocalPosition(home);
    EXPECT_EQ(view.defaultLocation().x, home.x);
    EXPECT_EQ(view.origLocalPos().y, home.y);
    view.PlayWalkInOffAnimation(0.5f, true, 0);
    // No frame has run yet: the jump below the screen is part of the call, so the hero isn't drawn
    // at home first.
    EXPECT_NEAR(view.transform().LocalPosition().y, -3, 1e-4f);
    EXPECT_EQ(PlayingNext(), "Walk");
    RunSeconds(0.7);
    EXPECT_NEAR(view.transform().LocalPosition().x, home.x, 1e-5f);
    EXPECT_NEAR(view.transform().LocalPosition().y, home.y, 1e-5f);
    EXPECT_EQ(Playing(), "Idle");
}

TEST_F(HeroViewTest, TheFirstBallShotStartsTheAttackAndTheLastBallGoneEndsIt) {
    HeroScript& hero = FirstHero();
    std::vector<BallScript*> balls = BallsOf(hero, 2);
    ASSERT_EQ(balls.size(), 2u);
    hero.SetBalls(balls, true);
    EXPECT_EQ(hero.AllBalls.Live().size(), 2u);

    int attacks = 0;
    engine::Subscription started = View().AnimationStartDelegate.Subscribe([&](int64_t animation) {
        if (animation == Anim(HeroAnimations::Attack)) ++attacks;
    });
    // Raised as each ball's launch raises it.
    balls[0]->BallShotDelegate.Invoke(balls[0]);
    EXPECT_EQ(PlayingNext(), "Attack");
    RunSeconds(1);
    EXPECT_EQ(Playing(), "PostAttackLoop") << "the attack holds until the balls are back";
    balls[1]->BallShotDelegate.Invoke(balls[1]);
    EXPECT_EQ(PlayingNext(), "PostAttackLoop") << "one attack for the launch, not one per ball";
    EXPECT_EQ(attacks, 1);

    // One of the two balls is left, so the attack has to go on.
    engine::Destroy(&balls[0]->gameObject());
    RunSeconds(0.5);
    EXPECT_EQ(Playing(), "PostAttackLoop");
    engine::Destroy(&balls[1]->gameObject());
    engine_.Step();  // the ball goes at the end of the frame
    // The last ball went at the end of the frame before, and the player takes up the change at
    // this one.
    EXPECT_EQ(PlayingNext(), "AttackToIdle");
    RunSeconds(1);
    EXPECT_EQ(Playing(), "Idle");
}

TEST_F(HeroViewTest, ASkillsChargeUpEndsInTheAttackWhileBallsAreToComeElseInIdle) {
    struct Case {
        int ballsToCome;
        const char* after;
    } cases[] = {{0, "Idle"}, {1, "PostAttackLoop"}};
    HeroScript& hero = FirstHero();
    for (const Case& c : cases) {
        // A ball handed over but not yet shot already counts as one to come: with one, the
        // charge-up goes over into the attack's loop; with none, the list is empty and Idle
        // follows.
        const std::vector<BallScript*> balls = BallsOf(hero, c.ballsToCome);
        hero.SetBalls(balls, true);
        hero.DoSkillActivateAnimation();
        EXPECT_EQ(PlayingNext(), "ChargeUpStart") << c.ballsToCome;
        RunUntil([&] { return Playing() != "ChargeUpStart"; }, 2);
        EXPECT_EQ(PlayingNext(), c.after) << "taken up at the frame after the charge-up, " << c.ballsToCome;
        RunSeconds(0.5);
        EXPECT_EQ(Playing(), c.after) << "it loops, " << c.ballsToCome;
        for (BallScript* ball : balls) engine::Destroy(&ball->gameObject());
        RunSeconds(1.5);  // the last ball gone ends the attack
    }
}

TEST_F(HeroViewTest, AHeroNotYetOnTheBoardKeepsItsEntranceAtASkillsActivation) {
    HeroScript& hero = FirstHero();
    // Off only for the call, so the animation is asked for while the hero is inactive. It is
    // switched on again so that the player runs a frame, in which a charge-up left waiting would
    // show.
    hero.gameObject().SetActive(false);
    hero.DoSkillActivateAnimation();
    hero.gameObject().SetActive(true);
    EXPECT_NE(PlayingNext(), "ChargeUpStart");
}

// There is no red at half HP or above. A straight line through 0 at 0.5 and 0.35 at 0.25 would
// reach 0.56 at 0.1, so the last case shows the cap of 0.5.
TEST_F(HeroViewTest, TheLowHealthPulseGrowsAsHpFallsAndIsCapped) {
    struct Case {
        float percent;
        float red;
    } cases[] = {{1, 0}, {0.6f, 0}, {0.5f, 0}, {0.25f, 0.35f}, {0.1f, 0.5f}};
    HeroScript& hero = FirstHero();
    for (const Case& c : cases) {
        // The strength of the red follows the HP at once, with no frame in between; only the glow
        // on the figure needs time to rise.
        hero.SetCurrentHP(hero.MaxHP() * c.percent);
        EXPECT_NEAR(View().fadeRed(), c.red, 1e-4f) << c.percent;
    }
    // At a tenth of its HP the hero glows red within a pulse.
    RunSeconds(0.5);
    EXPECT_GT(View().Sprite()->AnimationFillColour().r, 0.3f);
}

}  // namespace
}  // namespace displaytest
