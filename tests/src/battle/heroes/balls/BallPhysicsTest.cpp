// The mover: its contact query, its angle limits, the frame's sub-steps and the speed factor.
#include <algorithm>
#include <cmath>
#include <vector>

#include "src/battle/heroes/BallHitInfo.h"
#include "tests/src/battle/heroes/balls/BallsFixture.h"

namespace ballstest {
namespace {

float AngleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * 57.2957795f; }

// ---- angle limits -------------------------------------------------------------------------------

struct LaunchCase {
    float degrees;
    bool allowNegative;
    float expectedDegrees;
};

TEST(BallLimits, LaunchDirectionsTooFlatAreRaisedToTheMinimumAngle) {
    const LaunchCase cases[] = {
        {1, false, 2},  {-1, true, -2}, {-1, false, 2}, {179, false, 178}, {0, true, 2},
        {30, false, 30}, {-45, true, -45}, {-178.5f, true, -178},
    };
    for (const LaunchCase& c : cases) {
        const engine::Vec2 out = BallPhysics::LimitLaunchAngle(Degrees(c.degrees) * 20, c.allowNegative);
        EXPECT_NEAR(AngleOf(out), c.expectedDegrees, 0.01f) << c.degrees << " allowNegative " << c.allowNegative;
        EXPECT_NEAR(out.Length(), 20, 1e-4f) << c.degrees;
    }
}

TEST_F(BallsTest, ABounceOffABossKeepsItsMinimumAngleOffOtherEnemiesTheirsAndOffAWallNone) {
    engine::BoxCollider2D* enemy = BallBattle::ColliderOf(battle.Enemy("Grunt", 3, 4));
    engine::BoxCollider2D* boss = BallBattle::ColliderOf(battle.Enemy("Chief", 1, 4));
    engine::BoxCollider2D* wall = battle.Box({2, 0}, {1, 1}, ZVConst::LAYER_WALL);
    struct Case {
        const engine::Collider2D* collider;
        float degrees, expected;
    };
    // A too-flat bounce gets the minimum's sine as its unit vertical component and is then
    // renormalised: atan2(sin 15, cos 1) = 14.513 degrees off a boss hit at 1 degree.
    const Case cases[] = {
        {boss, 1, 14.513f},     {boss, -10, -14.725f}, {boss, 170, 165.275f}, {boss, 0, 14.511f},
        {boss, 16, 16},         {enemy, 1, 2.000f},    {enemy, -1, -2.000f},  {enemy, 181, -178.000f},
        {enemy, 0, 2.000f},     {enemy, 10, 10},       {wall, 1, 1},          {wall, -0.5f, -0.5f},
        {nullptr, 1, 1},
    };
    for (const Case& c : cases) {
        const engine::Vec2 out = BallPhysics::LimitBounceAngle(Degrees(c.degrees) * 7, c.collider);
        EXPECT_NEAR(AngleOf(out), c.expected, 0.002f) << c.degrees;
        EXPECT_NEAR(out.Length(), 7, 1e-4f);
    }
}

TEST(BallLimits, ATutorialsBouncesKeepEightDegreesOffTheHorizontalOnTheirOwnSide) {
    // Off a wall as off an enemy: a ball leaving a wall at 3 degrees leaves it at 8 (the sine of
    // 8 degrees as its unit vertical, renormalised: atan2(sin 8, cos 3) = 7.934), at its speed.
    const struct {
        float degrees, expected;
    } cases[] = {{3, 7.934f},     {-3, -7.934f}, {177, 172.066f}, {-177.5f, -172.069f},
                 {0, 7.923f},     {8.5f, 8.5f},  {45, 45}};
    for (const auto& c : cases) {
        const engine::Vec2 out = BallPhysics::LimitTutorialBounceAngle(Degrees(c.degrees) * 7);
        EXPECT_NEAR(AngleOf(out), c.expected, 0.002f) << c.degrees;
        EXPECT_NEAR(out.Length(), 7, 1e-4f) << c.degrees;
    }
}

TEST(BallLimits, NormalsAreRoundedToTwoDecimalsHalvesToEven) {
    struct Case {
        engine::Vec2 in, out;
    };
    const Case cases[] = {
        {{0.7071f, 0.7071f}, {0.71f, 0.71f}},
        {{0.125f, -0.375f}, {0.12f, -0.38f}},  // exact halves go to the even neighbour
        {{-0.999f, 0.0449f}, {-1, 0.04f}},
        {{0, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 r = BallPhysics::RoundVector2(c.in, BallPhysics::normalPrecision);
        EXPECT_FLOAT_EQ(r.x, c.out.x) << c.in.x;
        EXPECT_FLOAT_EQ(r.y, c.out.y) << c.in.y;
    }
}

// ---- the contact query --------------------------------------------------------------------------

TEST_F(BallsTest, AWallAndAnEnemyAtEqualDistanceResolveToTheWall) {
    // Both registration orders: the engine breaks distance ties by registration, the ball by layer.
    for (const bool wallFirst : {true, false}) {
        const int column = wallFirst ? 1 : 5;
        const float x = Cell(column, 4).x;
        engine::BoxCollider2D* wall = nullptr;
        if (wallFirst) wall = battle.Box(Cell(column, 4), {1, 1}, ZVConst::LAYER_WALL);
        EnemyScript* enemy = battle.Enemy("Grunt", column, 4);
        if (!wallFirst) wall = battle.Box(Cell(column, 4), {1, 1}, ZVConst::LAYER_WALL);
        battle.Frames(1);
        const float hp = enemy->CurrentHP();

        const engine::CastHit2D hit = BallPhysics::GetContactPoint({x, -2}, {0, 1}, 10, BallPhysics::MASK_ALL, true, nullptr);
        EXPECT_EQ(hit.collider, wall) << "wall registered first: " << wallFirst;
        EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);

        // A ball flying into them bounces off the wall and never touches the enemy.
        BallScript* ball = battle.MakeBall();
        ball->Launch({x, -2}, {0, 20}, 0, false);
        battle.Frames(6);
        EXPECT_EQ(ball->BounceCount, 1);
        EXPECT_EQ(ball->HitCount, 0);
        EXPECT_EQ(ball->consecutiveWallHitCount, 1);
        EXPECT_LT(ball->Velocity().y, 0);
        EXPECT_EQ(enemy->CurrentHP(), hp);
    }
}

/// Two enemies on the same spot, cell (3, 4): the second is created on (4, 4) and moved there.
std::pair<EnemyScript*, EnemyScript*> StackedEnemies(BallBattle& battle) {
    EnemyScript* first = battle.Enemy("Grunt", 3, 4);
    EnemyScript* second = battle.Enemy("Grunt", 4, 4);
    second->transform().SetPosition({Cell(3, 4), 0});
    return {first, second};
}

TEST_F(BallsTest, SameDistanceHitsGoToTheExtraListOnlyForPowerUpsAndPiercedEnemies) {
    const auto [firstEnemy, secondEnemy] = StackedEnemies(battle);
    engine::BoxCollider2D* first = BallBattle::ColliderOf(firstEnemy);
    engine::BoxCollider2D* second = BallBattle::ColliderOf(secondEnemy);
    engine::BoxCollider2D* powerUp = battle.Box({0, 0}, {1, 1}, ZVConst::LAYER_POWER_UP);
    battle.Box({0, 0.2f}, {1, 1}, ZVConst::LAYER_POWER_UP);  // nearer the top: farther away
    battle.Frames(1);

    BallPhysics::ExtraHits extra;
    const engine::CastHit2D reflected = BallPhysics::GetContactPoint({0, -2}, {0, 1}, 10, true, extra);
    EXPECT_EQ(reflected.collider, first);
    ASSERT_EQ(extra.count, 1u);
    EXPECT_EQ(extra.hits[0].collider, powerUp);

    const engine::CastHit2D pierced = BallPhysics::GetContactPoint({0, -2}, {0, 1}, 10, false, extra);
    EXPECT_EQ(pierced.collider, first);
    ASSERT_EQ(extra.count, 2u);
    EXPECT_EQ(extra.hits[0].collider, second);
    EXPECT_EQ(extra.hits[1].collider, powerUp);
}

TEST_F(BallsTest, APiercingBallTakesTheSecondSameDistanceEnemyFirstAsAnExtraHitAndFliesOn) {
    const auto [first, second] = StackedEnemies(battle);
    battle.Frames(1);
    std::vector<std::pair<EnemyScript*, bool>> contacts;  // enemy, extra hit
    auto hook = battle.controller->Events().OnBallCollidedEnemy.Subscribe(
        [&](BallHitInfo& info) { contacts.emplace_back(info.Enemy, info.IsExtraHit); });
    BallScript* ball = battle.MakeBall();
    ball->SetEnemyReflection(false);
    ball->Launch({0, -2}, {0, 20}, 0, false);
    // Another ball casting after it, with no extra hits of its own, changes nothing.
    BallScript* other = battle.MakeBall();
    other->SetEnemyReflection(false);
    other->Launch({2.5f, -2}, {0, 20}, 0, false);
    const float durability = ball->BallDurability;
    battle.Frames(12);  // 4 units up: through both, short of the top wall
    EXPECT_EQ((std::vector<std::pair<EnemyScript*, bool>>{{second, true}, {first, false}}), contacts);
    EXPECT_EQ(ball->HitCount, 2);
    EXPECT_EQ(ball->Velocity(), engine::Vec2(0, 20));
    EXPECT_NEAR(Position(ball).y, 2, 1e-4f);
    EXPECT_FLOAT_EQ(ball->BallDurability, durability - 2 * 6);  // the piercing loss of each
    EXPECT_LT(first->CurrentHP(), first->MaxHP());
    EXPECT_LT(second->CurrentHP(), second->MaxHP());
}

// ---- the frame's sub-steps ----------------------------------------------------------------------

/// Two balls flying right at the right wall (inner face x = 3.45), `farther` listed first.
struct TwoBalls {
    BallScript* farther;
    BallScript* nearer;
};

TwoBalls RightwardPair(BallBattle& battle, float speed) {
    TwoBalls pair{battle.MakeBall(), battle.MakeBall()};
    pair.farther->Launch({1.45f, 0}, {speed, 0}, 0, true);
    pair.nearer->Launch({2.45f, 1}, {speed, 0}, 0, true);
    // Launch lifts a flat launch to the minimum angle; these fly exactly level.
    pair.farther->Physics()->SetVelocity({speed, 0});
    pair.nearer->Physics()->SetVelocity({speed, 0});
    return pair;
}

TEST_F(BallsTest, ContactsAreHandledInTimeOrderAcrossBallsAndEveryBallAdvancesTheSameTime) {
    // At 3x speed both contacts fall in one frame (3 units a frame): the nearer ball's comes
    // first even though the farther ball steps first in the list.
    battle.controller->SetBallSpeedFactor(3);
    TwoBalls pair = RightwardPair(battle, 60);
    std::vector<BallScript*> order;
    std::vector<float> fartherXAtContact;
    auto collided = battle.controller->Events().OnBallCollided.Subscribe([&](BallScript* ball) {
        order.push_back(ball);
        fartherXAtContact.push_back(Position(pair.farther).x);
    });
    battle.Frames(1);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], pair.nearer);
    EXPECT_EQ(order[1], pair.farther);
    // When the nearer ball touched the wall, the farther one had come exactly as far.
    EXPECT_NEAR(fartherXAtContact[0], 2.45f, 1e-4f);
    EXPECT_LT(pair.farther->Velocity().x, 0);
    EXPECT_LT(pair.nearer->Velocity().x, 0);
}

TEST_F(BallsTest, BallsOfDifferentSpeedsMeetTheirContactsInTimeOrderWhateverTheListOrder) {
    // Balls flying level at the right wall (inner face x = 3.45), each on its own row. The
    // nearer a ball, the slower it flies: distance order is the reverse of time order, and
    // every contact falls in the first frame (1/60 s).
    struct Flyer {
        float startX, speed;
    };
    const Flyer slowNear{2.95f, 40}, middle{1.45f, 240}, fastFar{0.45f, 600};  // contacts at 12.5, 8.3, 5 ms
    struct Case {
        const char* name;
        float speedFactor;
        std::vector<Flyer> listed;
        std::vector<size_t> contactOrder;  // indices into `listed`
    };
    const Case cases[] = {
        {"nearest listed first", 1, {slowNear, middle, fastFar}, {2, 1, 0}},
        {"first in time listed first", 1, {fastFar, middle, slowNear}, {0, 1, 2}},
        {"mixed", 1, {middle, slowNear, fastFar}, {2, 0, 1}},
        {"mixed at half the global speed", 0.5f, {middle, fastFar, slowNear}, {1, 0, 2}},
    };
    constexpr float kWallX = 3.45f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle.controller->SetBallSpeedFactor(c.speedFactor);
        std::vector<BallScript*> balls;
        for (size_t i = 0; i < c.listed.size(); ++i) {
            BallScript* ball = battle.MakeBall();
            const engine::Vec2 start{c.listed[i].startX, float(i)};
            ball->Launch(start, {c.listed[i].speed, 0}, 0, true);
            ball->Physics()->SetVelocity({c.listed[i].speed, 0});  // level, past the launch minimum
            ball->Physics()->SetBallPosition(start);
            balls.push_back(ball);
        }
        std::vector<size_t> order;  // each ball's first contact
        auto collided = battle.controller->Events().OnBallCollided.Subscribe([&](BallScript* ball) {
            const size_t index = size_t(std::find(balls.begin(), balls.end(), ball) - balls.begin());
            if (std::find(order.begin(), order.end(), index) != order.end()) return;  // off the left wall
            order.push_back(index);
            // The balls before it in the list have stepped this sub-step already: they have
            // flown the same time as the one at its contact.
            const float elapsed = (kWallX - c.listed[index].startX) / (c.listed[index].speed * c.speedFactor);
            for (size_t other = 0; other < index; ++other) {
                if (std::find(order.begin(), order.end(), other) != order.end()) continue;
                const float expectedX = c.listed[other].startX + c.listed[other].speed * c.speedFactor * elapsed;
                EXPECT_NEAR(Position(balls[other]).x, expectedX, 1e-3f)
                    << "ball " << other << " at ball " << index << "'s contact";
            }
        });
        battle.Frames(c.speedFactor < 1 ? 2 : 1);
        EXPECT_EQ(order, c.contactOrder);
        for (BallScript* ball : balls) ball->DestroyWithPS();
        battle.Frames(1);
    }
}

TEST_F(BallsTest, TheSpeedFactorScalesTheDistanceOfAFrame) {
    struct Case {
        float base, multiplier, expectedFactor, unitsPerFrame;
    };
    const Case cases[] = {{1, 1, 1, 1.0f / 3}, {1, 3, 3, 1}, {2, 1.5f, 3, 1}};
    for (const Case& c : cases) {
        battle.controller->SetBallBaseSpeed(c.base);
        battle.controller->SetBallSpeedFactor(c.multiplier);
        EXPECT_FLOAT_EQ(BallPhysics::GlobalSpeedMult(battle.controller), c.expectedFactor);
        BallScript* ball = battle.MakeBall();
        ball->Launch({0, -5}, {0, 20}, 0, false);
        battle.Frames(1);
        EXPECT_NEAR(Position(ball).y, -5 + c.unitsPerFrame, 1e-4f) << c.base << " x " << c.multiplier;
        ball->DestroyWithPS();
        battle.Frames(1);
    }
    // A new base keeps the speed-up already in force.
    battle.controller->SetBallBaseSpeed(1);
    battle.controller->SetBallSpeedFactor(3);
    battle.controller->SetBallBaseSpeed(2);
    EXPECT_FLOAT_EQ(BallPhysics::GlobalSpeedMult(battle.controller), 6);
}

TEST_F(BallsTest, ABallWithoutVelocityStaysAndDoesNotHoldUpTheOthers) {
    BallScript* waiting = battle.MakeBall();  // made, not launched yet: off screen, no velocity
    BallScript* flying = battle.MakeBall();
    flying->Launch({0, -5}, {0, 20}, 0, false);
    battle.Frames(3);
    EXPECT_EQ(Position(waiting), ZVConst::POS_OFF_SCREEN.xy());
    EXPECT_NEAR(Position(flying).y, -4, 1e-4f);
}

}  // namespace
}  // namespace ballstest
