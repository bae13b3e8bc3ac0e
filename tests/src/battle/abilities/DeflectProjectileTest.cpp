// The deflected arrow: an archer's shot turned away by a hero's deflection flies back to the
// archer along its curve, holding the battle until it lands, and only then weakens the
// archer; the flight's length, its landing burst and its release also without a callback.

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "src/battle/abilities/ArcherAttackAbilities.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/DodgeEffects.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/presentation/effects/BoltEffectTemplates.h"
#include "src/battle/presentation/effects/DeflectProjectile.h"
#include "src/foundation/ZVConst.h"
#include "tests/src/battle/abilities/AbilityFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;
using engine::Vec3;

/// The point at `t` of the cubic curve with these control points (Bernstein form).
Vec3 Cubic(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float t) {
    // The four weights add up to 1 for any `t`: `t` = 0 gives `a` and `t` = 1 gives `d`, while 0.5
    // weighs them 1/8, 3/8, 3/8 and 1/8. The curve therefore touches its end points and is merely
    // pulled toward `b` and `c`.
    const float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

// Each test gets a held battle with two plain heroes of 1000 HP. Skills, effects and templates are
// registered before that battle starts, and the helpers below find arrows and bursts through the
// battle's root object.
class DeflectedArrow : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        // A failed ASSERT in the base set-up leaves just that function, so this check keeps the
        // rest from running on a half-built fixture.
        ASSERT_FALSE(HasFatalFailure());
        RegisterSupportSkills();  // the deflection comes with the shield skills
        RegisterBuffEffects();
        RegisterBoltEffectTemplates();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");  // to look at the flight
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->AddComponent<engine::Camera>();
        StartHeld();
        heroes = PlainHeroes(1000);
        // The tests and `OffTheHeroesColumns` index `heroes[0]` and `heroes[1]` without looking at
        // the size again.
        ASSERT_EQ(heroes.size(), 2u);
    }
    /// A column neither hero stands in, so the way back swings sideways.
    int OffTheHeroesColumns() const {
        // Two heroes can rule out two columns at most, so the search ends at 2 or earlier: heroes
        // in 0 and 1 give 2, heroes in 1 and 3 give 0.
        int column = 0;
        while (column == heroes[0]->HeroColumn || column == heroes[1]->HeroColumn) ++column;
        return column;
    }
    std::vector<DeflectProjectile*> Arrows() const {
        return controller->State().CoreGameGO->GetComponentsInChildren<DeflectProjectile>(true);
    }
    /// The landing bursts standing directly under the battle's root.
    int Bursts() const {
        // Each comparison adds 0 or 1. Bursts of earlier flights may still stand there, so a test
        // that flies several arrows compares the count before and after.
        int count = 0;
        for (engine::Transform* child : controller->State().CoreGameGO->transform().Children())
            count += child->gameObject().Name() == "DeflectShot";
        return count;
    }
    // Despite its name this just creates the arrow and sets its time per unit; the flight starts
    // when the test calls `LaunchProjectile`. The result is null if the spawn fails or the object
    // has no such component, so callers assert on it first.
    DeflectProjectile* Launch(Vec3 from, float pathTravelTime) {
        engine::GameObject* made =
            CoreGameUtilities::SpawnObjectInCoreGame(controller, DeflectProjectile::TemplatePath, from);
        auto* arrow = made ? made->GetComponent<DeflectProjectile>() : nullptr;
        if (arrow) arrow->pathTravelTime = pathTravelTime;
        return arrow;
    }
    /// Starts a barrier over the waits taken so far; `*ended` becomes the time it ends.
    void StartBarrier(double* ended) {
        // The lambda captures nothing and takes both pointers as parameters, because parameters
        // are copied into the coroutine's frame while captures would die with the temporary
        // lambda. `ended` must stay valid until the routine has written to it.
        controller->StartRoutine([](CoreGameController* battle, double* at) -> engine::Routine {
            co_await battle->WaitForAll(5);
            *at = Now();
        }(controller, ended));
    }

    std::vector<HeroScript*> heroes;
};

TEST_F(DeflectedArrow, AnArcherShotTurnedAwayFliesBackAlongItsCurveAndWeakensTheArcherOnLanding) {
    // Whichever hero the archer picks deflects.
    engine::Dictionary parameters{{"ActivationChance", 1.0f}, {"Duration", 2}, {"Amount", 0.5f}};
    for (HeroScript* hero : heroes)
        ASSERT_NE(Effect::CreateEffect(DeflectRangedAttacksEffect::ClassName,
                                       {.target = hero, .duration = -1,
                                        .parameters = std::make_shared<engine::Dictionary>(parameters)}),
                  nullptr);
    // Filled in by the lambda while `Spawn` runs, so it can be used as soon as the enemy is
    // returned.
    ArcherAttackAbility* archer = nullptr;
    TestFighterEnemyScript* enemy = Spawn(
        [&](TestFighterEnemyScript& kind) { archer = kind.CreateAbility<ArcherAttackAbility>(T::OnAction); },
        OffTheHeroesColumns(), 6);
    ASSERT_NE(archer, nullptr);
    // A range of -1 sets no farthest row, which lets the archer shoot from row 6.
    archer->Range = -1;
    archer->SetArrowPrefab("BallistaArrow");
    ASSERT_TRUE(archer->IsRangedAttack);
    enemy->UseAbility(T::OnAction);
    RunUntil([&] { return !Arrows().empty(); }, 5);
    ASSERT_EQ(Arrows().size(), 1u) << "the deflection throws one arrow back";
    for (const HeroScript* hero : heroes) EXPECT_FLOAT_EQ(hero->data->CurrentHP, 1000) << "the shot was turned away";

    // The arrow is destroyed during the test. The handle turns false then, where a plain pointer
    // would dangle.
    const engine::Handle<DeflectProjectile> arrow(Arrows()[0]);
    for (const engine::SpriteRenderer* sprite : arrow->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(sprite->Collection(), sprite->SpriteName())))
            << "the arrow is drawn with generated art: " << sprite->SpriteName();
    // Taken before any further step, while the arrow still stands at its start; `elapsed` counts
    // from the same moment, so the two must stay together.
    const Vec3 s = arrow->transform().Position();
    bool fromAHero = false;
    // The archer may have picked either hero, so one exact match among them is enough.
    for (HeroScript* hero : heroes)
        fromAHero = fromAHero || s == hero->ViewParent().Position() + ZVConst::ParticleSystemZOffset;
    EXPECT_TRUE(fromAHero) << "it leaves from the hero it was shot at";
    const Vec3 e = enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
    // Time is the distance on the board plane times the seconds per unit, with a floor of 0.1 s;
    // depth does not count. Three units at 0.2 give 0.6 s.
    const float duration = std::max(0.1f, std::hypot(e.x - s.x, e.y - s.y) * arrow->pathTravelTime);
    // Leaves level with the hero toward the archer's column, comes in level with the archer.
    const Vec3 b{e.x, s.y, s.z}, c{2 * e.x - s.x, e.y, e.z};
    // Counts afresh on each call, so the same lambda serves before and after the landing.
    auto debuffs = [&] {
        int n = 0;
        for (const Effect* effect : enemy->AttachedEffects().GetAllEffects())
            n += dynamic_cast<const BuffEffectScript*>(effect) != nullptr;
        return n;
    };
    float elapsed = 0, farthestOffLine = 0;
    int samples = 0;
    while (arrow) {
        engine_.Step();
        elapsed += engine::Time::Current().DeltaTime();
        // The step may have removed the arrow. Its time is already added by then, which lets
        // `elapsed` reach `duration` on the last frame.
        if (!arrow) break;
        const Vec3 at = arrow->transform().Position();
        // A frame rarely ends exactly at `duration`, so the clamp keeps the expected point at the
        // curve's end instead of running past it.
        const Vec3 expected = Cubic(s, b, c, e, std::min(elapsed / duration, 1.0f));
        EXPECT_NEAR(at.x, expected.x, 1e-3) << "at " << elapsed << " s";
        EXPECT_NEAR(at.y, expected.y, 1e-3) << "at " << elapsed << " s";
        // Distance from the straight line between hero and archer.
        const engine::Vec2 along = (e - s).xy(), off = (at - s).xy();
        // The cross product divided by the line's length is the perpendicular distance. For a line
        // (3, 4) and an offset (3, 0) it is |-12| / 5 = 2.4.
        farthestOffLine = std::max(farthestOffLine, std::abs(engine::Vec2::Cross(along, off)) / along.Length());
        if (elapsed < duration) {
            EXPECT_EQ(debuffs(), 0) << "nothing lands before the arrow";
        }
        if (samples == 8) {
            auto saved = engine_.renderer().SaveScreenshot(testsupport::ScreenshotPath("deflected-arrow.png"));
            EXPECT_TRUE(saved.Ok()) << saved.Error();
        }
        ++samples;
        // Also bounds the loop, which would otherwise go on for as long as the arrow exists.
        ASSERT_LT(elapsed, duration + 1) << "the arrow lands";
    }
    // Makes sure the checks in the loop ran on several frames and not on one or two.
    EXPECT_GT(samples, 3);
    EXPECT_GT(farthestOffLine, 0.1f) << "the arrow curves rather than flying straight back";
    EXPECT_GE(elapsed, duration);
    EXPECT_EQ(debuffs(), 1) << "the archer is weakened once the arrow lands";
    EXPECT_EQ(Bursts(), 1);
}

TEST_F(DeflectedArrow, TheFlightTakesItsDistanceTimesItsTravelTimeAndHoldsTheBattleUntilItLands) {
    struct Case {
        const char* name;
        Vec3 from, to;
        float pathTravelTime, seconds;
        bool withCallback;
    };
    // The second case moves 3 and 4 on the plane, so 5 units at 0.1 give 0.5 s; counting its depth
    // of 12 would make it 13 units and 1.3 s. The third has no distance and falls back to the 0.1
    // s floor.
    const Case cases[] = {
        {"three units at 0.2 s a unit", {0, 0, -15}, {3, 0, -15}, 0.2f, 0.6f, true},
        {"five units on the board plane, depth ignored", {1, 1, -15}, {4, 5, -3}, 0.1f, 0.5f, true},
        {"launched where it lands: the shortest flight", {2, 3, -15}, {2, 3, -15}, 0.2f, 0.1f, true},
        {"without a callback it still bursts, releases and goes", {0, 0, -15}, {0, 2, -15}, 0.2f, 0.4f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DeflectProjectile* made = Launch(k.from, k.pathTravelTime);
        ASSERT_NE(made, nullptr);
        const engine::Handle<DeflectProjectile> arrow(made);
        EXPECT_FLOAT_EQ(made->TravelTime(k.from, k.to), k.seconds);
        const int burstsBefore = Bursts();
        const double launched = Now();
        // Simulated times are not negative here, so -1 means "has not happened yet".
        double landed = -1, barrierEnded = -1;
        // Naming `std::function` gives both branches one type, so that `nullptr` becomes an empty
        // callback.
        made->LaunchProjectile(k.from, k.to, k.withCallback ? std::function<void()>([&] { landed = Now(); }) : nullptr);
        // Must follow the launch: the barrier covers the waits already taken, and the flight takes
        // its own when it is launched.
        StartBarrier(&barrierEnded);
        RunUntil([&] { return !arrow && barrierEnded >= 0; }, 3);
        EXPECT_FALSE(arrow) << "the arrow is removed";
        ASSERT_GE(barrierEnded, 0) << "the barrier ends";
        EXPECT_GE(barrierEnded - launched, k.seconds - 1e-4) << "the barrier stays open for the flight";
        // The quarter second leaves room for whole frames and for the routine to resume after the
        // release.
        EXPECT_LT(barrierEnded - launched, k.seconds + 0.25) << "and ends once it lands";
        if (k.withCallback) {
            EXPECT_GE(landed - launched, k.seconds - 1e-4);
            // Equality is allowed because both can happen within the same frame.
            EXPECT_LE(landed, barrierEnded) << "the callback runs before the release";
        }
        EXPECT_EQ(Bursts(), burstsBefore + 1) << "one burst where it lands";
    }
}

TEST_F(DeflectedArrow, AnArrowLaunchedOnTheSpotStaysThereUntilItLands) {
    const Vec3 spot{1.5f, 2.5f, -15};
    DeflectProjectile* made = Launch(spot, 0.2f);
    ASSERT_NE(made, nullptr);
    const engine::Handle<DeflectProjectile> arrow(made);
    bool landed = false;
    made->LaunchProjectile(spot, spot, [&] { landed = true; });
    // The position is checked before each step, which covers the start as well as the frames
    // between. With no distance to fly the arrow still has 0.1 s in the air.
    while (arrow && !landed) {
        const Vec3 at = arrow->transform().Position();
        EXPECT_FLOAT_EQ(at.x, spot.x);
        EXPECT_FLOAT_EQ(at.y, spot.y);
        engine_.Step();
    }
    EXPECT_TRUE(landed);
}

TEST_F(DeflectedArrow, ASecondLaunchReplacesTheFlightUnderWay) {
    DeflectProjectile* made = Launch({0, 0, -15}, 0.5f);
    ASSERT_NE(made, nullptr);
    const engine::Handle<DeflectProjectile> arrow(made);
    int firstLandings = 0, secondLandings = 0;
    made->LaunchProjectile({0, 0, -15}, {0, 4, -15}, [&] { ++firstLandings; });
    // Four units at 0.5 s a unit make a flight of 2 s, so the first is a quarter of its way in
    // time when it is replaced.
    Advance(0.5);
    // The first flight would land 1.5 s from now, the new one takes 2 s.
    made->LaunchProjectile({3, 0, -15}, {3, 4, -15}, [&] { ++secondLandings; });
    double barrierEnded = -1;
    const double relaunched = Now();
    // Started after the second launch. If the first flight's end released the battle, the barrier
    // would end after about 1.5 s instead of 2.
    StartBarrier(&barrierEnded);
    RunUntil([&] { return !arrow && barrierEnded >= 0; }, 4);
    EXPECT_EQ(firstLandings, 0) << "the replaced flight never lands";
    EXPECT_EQ(secondLandings, 1) << "the new one does";
    ASSERT_GE(barrierEnded, 0);
    EXPECT_GE(barrierEnded - relaunched, 2 - 1e-4) << "the new flight holds the battle to its end";
}

TEST_F(DeflectedArrow, AnArrowRemovedInFlightReleasesTheBattle) {
    DeflectProjectile* made = Launch({0, 0, -15}, 1);
    ASSERT_NE(made, nullptr);
    bool landed = false;
    made->LaunchProjectile({0, 0, -15}, {0, 4, -15}, [&] { landed = true; });
    double barrierEnded = -1;
    const double launched = Now();
    StartBarrier(&barrierEnded);
    Advance(0.5);
    // Destroying the object half a second into a four-second flight skips the landing, so the
    // release has to come from the removal itself.
    engine::Destroy(&made->gameObject());
    RunUntil([&] { return barrierEnded >= 0; }, 2);
    ASSERT_GE(barrierEnded, 0);
    // Half a second until the removal plus one second of slack.
    EXPECT_LT(barrierEnded - launched, 1.5) << "long before the four-second flight would end";
    EXPECT_FALSE(landed) << "an arrow that never landed runs no callback";
}

}  // namespace
}  // namespace abilitytest
