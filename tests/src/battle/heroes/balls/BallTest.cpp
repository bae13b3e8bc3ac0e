// One ball's life: launch spacing and completion, contacts by layer, its ends and its effects.
#include <vector>

#include "engine/render/LineRenderer.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/WallScript.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/presentation/BallTrailController.h"
#include "tests/src/battle/heroes/balls/BallsFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace ballstest {
namespace {

// The radius has to be read from ServerVarsModel on each call. The test doubles the tunable, then
// restores the defaults, and expects Radius() to follow both times.
TEST_F(BallsTest, TheBallRadiusFollowsTheTunablesAsTheyAreNow) {
    // A value kept from the first read would outlive a restart or a server's new values.
    const float first = BallScript::Radius();
    EXPECT_FLOAT_EQ(first, ServerVarsModel::BallRadius);
    ServerVarsModel::BallRadius = first * 2;
    EXPECT_FLOAT_EQ(BallScript::Radius(), first * 2);
    ServerVarsModel::RestoreDefaults();
    EXPECT_FLOAT_EQ(BallScript::Radius(), first);
}

// Shoot places ball k a distance of LaunchSpeed * LaunchDelay * k behind the launch point. With
// the fixture hero that is 20 * 0.05 = 1 unit per ball, so balls 1, 2 and 3 should pass the point
// about 0.05, 0.10 and 0.15 s after the shot.
TEST_F(BallsTest, BallsOfAShotPassTheLaunchPointOneLaunchDelayApart) {
    std::vector<double> passed;
    std::vector<engine::Vec2> where;
    const double start = battle.Now();
    std::vector<BallScript*> balls = battle.Shoot({0, 1}, 4);
    std::vector<engine::Subscription> shots;
    for (BallScript* ball : balls)
        shots.push_back(ball->BallShotDelegate.Subscribe([&](BallScript* shot) {
            passed.push_back(battle.Now() - start);
            where.push_back(Position(shot));
        }));
    // Filling index 0 by hand keeps passed[k] and where[k] lined up with ball k, so the loop below
    // can compare each entry with k launch delays.
    passed.push_back(0);  // the first completed inside Shoot, before anything could listen
    where.push_back(kLaunchPoint);
    // 20 frames are a third of a second, well past the 0.15 s at which the last ball is due.
    battle.Frames(20);

    // This must stop the test on a mismatch, since the loop below relies on one entry per ball.
    ASSERT_EQ(passed.size(), 4u);
    const double delay = balls[0]->LaunchDelay, frame = 1.0 / 60;
    for (size_t k = 1; k < passed.size(); ++k) {
        // Completed in the frame in which it covered its distance back, exactly at the point.
        EXPECT_GE(passed[k] + 1e-6, delay * double(k)) << k;
        // A launch completes on a frame boundary, so it may be seen up to one frame late but not
        // early. The 1e-6 absorbs rounding when the delay is a whole number of frames, as 0.05 s
        // is at 60 frames per second.
        EXPECT_LE(passed[k], delay * double(k) + frame + 1e-6) << k;
        EXPECT_NEAR(where[k].x, kLaunchPoint.x, 1e-4f);
        EXPECT_NEAR(where[k].y, kLaunchPoint.y, 1e-4f) << k;
    }
    for (BallScript* ball : balls) EXPECT_TRUE(ball->HasLaunched);
}

TEST_F(BallsTest, ALaunchEndingMidStepGoesOnWithTheRestOfTheStep) {
    BallScript* ball = battle.MakeBall();
    // 0.2 back along the aim, inside the end zone: collisions stay off until the launch point.
    ball->Launch({0, kLaunchPoint.y - 0.2f}, {0, 20}, 0.2f, false);
    // While the ball still has distance to cover it counts as not launched and its view stays
    // hidden. Both flip together in the frame that reaches the launch point.
    EXPECT_FALSE(ball->HasLaunched);
    EXPECT_FALSE(ball->View()->ActiveSelf());
    battle.Frames(1);  // one frame is 1/3 unit: 0.2 to the point, 0.1333 beyond it
    EXPECT_TRUE(ball->HasLaunched);
    EXPECT_TRUE(ball->View()->ActiveSelf());
    EXPECT_FALSE(ball->IsDestroyed);
    EXPECT_NEAR(Position(ball).y, kLaunchPoint.y + 1.0f / 3 - 0.2f, 1e-4f);
}

TEST_F(BallsTest, AFlyingBallDrawsAFadingTrailThatTheBallSpeedShortens) {
    BallScript* ball = battle.MakeBall();
    engine::Transform* trailObject = ball->transform().Find("Trail");
    ASSERT_NE(trailObject, nullptr);
    auto* trail = trailObject->gameObject().GetComponent<BallTrailController>();
    auto* line = trailObject->gameObject().GetComponent<engine::LineRenderer>();
    ASSERT_TRUE(trail && line);
    ball->Launch({0, kLaunchPoint.y - 1}, {0, 10}, 1, false);
    // At 10 units/s a frame is 1/6 unit, so three frames cover 0.5 of the 1 unit back and the ball
    // is still waiting.
    battle.Frames(3);
    EXPECT_EQ(line->points.size(), 0u) << "none while the ball waits behind the launch point";
    // The launch point is reached after 6 of the 15 frames so far, which leaves about 9 frames of
    // visible flight for the line to gather points.
    battle.Frames(12);
    ASSERT_TRUE(ball->HasLaunched);
    const size_t atOne = line->points.size();
    ASSERT_GE(atOne, 3u);
    EXPECT_NEAR(line->points.front().y, Position(ball).y, 1e-4f) << "the line starts at the ball";
    EXPECT_LT(line->points.back().y, line->points.front().y) << "and runs back along its path";
    EXPECT_EQ(line->endColor->a, 0) << "fading out at its far end";

    ball->SetTrailMagnitude(0.25f);  // four times the speed: a quarter of the time
    battle.Frames(3);
    EXPECT_LT(line->points.size(), atOne);
    EXPECT_FLOAT_EQ(trail->Magnitude(), 0.25f);
}

TEST_F(BallsTest, StatsAreTheOwnersAtTheLaunchPointNotAtCreation) {
    const float damageAtCreation = battle.hero->BallDamage();
    std::vector<BallScript*> balls = battle.Shoot({0, 1}, 2);
    // The hero's data changes after both balls exist but while the second is still 1 unit behind
    // the launch point, so the two balls must end up with different stats.
    battle.hero->data->BallDamage = 42;
    battle.hero->data->CritChance = 0.3f;
    battle.hero->data->Durability = 7;
    // The second ball needs 0.05 s, which is three frames; the fourth leaves room for rounding.
    battle.Frames(4);
    EXPECT_FLOAT_EQ(balls[0]->damage, damageAtCreation);  // launched at once, before the change
    EXPECT_FLOAT_EQ(balls[1]->damage, 42);
    EXPECT_FLOAT_EQ(balls[1]->CritChance, 0.3f);
    EXPECT_FLOAT_EQ(balls[1]->BallDurability, 7);

    BattleStateEditor::Of(*battle.controller).BallDurabilityOverride = 3;  // a simulation run's override wins
    BallScript* simulated = battle.MakeBall();
    // With a distance back of 0 the launch completes inside the call, so the stats can be read at
    // once. The hero's record still says 7 here, so a 3 can come from the override alone.
    simulated->Launch({0, -5}, {0, 20}, 0, false);
    EXPECT_FLOAT_EQ(simulated->BallDurability, 3);
}

TEST_F(BallsTest, TheLaunchWidthOffsetLiesAcrossTheAim) {
    BallScript* ball = battle.MakeBall();
    // A width of zero must give an exactly zero offset, because Shoot adds the offset to the start
    // position.
    ball->LaunchWidth = 0;
    ball->SetLaunchWidthOffset({0, 1});
    EXPECT_EQ(ball->LaunchWidthOffset, engine::Vec2());

    ball->LaunchWidth = 0.5f;
    // The random part has an x and a y, each within the launch width. For an upward aim the y part
    // lies along the aim and is dropped, while x is kept unchanged; a leftover y would shift the
    // ball's distance back and so its launch time.
    ball->SetLaunchWidthOffset({0, 1});  // straight up: purely sideways
    EXPECT_EQ(ball->LaunchWidthOffset.y, 0);
    EXPECT_EQ(ball->LaunchWidthOffset.x, ball->LaunchWidthOffsetRand.x);
    EXPECT_LE(std::abs(ball->LaunchWidthOffsetRand.x), 0.5f);
    EXPECT_LE(std::abs(ball->LaunchWidthOffsetRand.y), 0.5f);
}

// The sign of the sideways offset picks the half of the dispersion range: with 10 degrees, an
// offset of 0.3 allows -10 to 0, -0.3 allows 0 to 10, and 0 allows the full -10 to 10.
TEST_F(BallsTest, DispersionTurnsTheLaunchAwayFromTheOffsetSide) {
    battle.hero->data->AimerDispersion = 10;
    struct Case {
        float offsetX, lowest, highest;  // the rotation's range in degrees
    };
    const Case cases[] = {{0.3f, -10, 0}, {-0.3f, 0, 10}, {0, -10, 10}};
    for (const Case& c : cases) {
        // These flags record whether a turn of more than one degree was seen on either side. The
        // bounds alone would also pass if the ball were never turned, so the flags are compared
        // with the case's range after 40 launches.
        bool below = false, above = false;
        for (int i = 0; i < 40; ++i) {
            BallScript* ball = battle.MakeBall();
            // The random offset is overwritten before Launch, because a launch with no distance
            // back picks its rotation within that call.
            ball->LaunchWidthOffsetRand = {c.offsetX, 0};
            ball->Launch({0, -5}, {0, 20}, 0, false);
            const float turned = engine::Vec2::SignedAngle({0, 1}, ball->Velocity());
            EXPECT_GE(turned, c.lowest - 1e-3f) << c.offsetX;
            EXPECT_LE(turned, c.highest + 1e-3f) << c.offsetX;
            below |= turned < -1;
            above |= turned > 1;
            ball->Remove();
        }
        EXPECT_EQ(below, c.lowest < 0) << c.offsetX;
        EXPECT_EQ(above, c.highest > 0) << c.offsetX;
    }
}

TEST_F(BallsTest, BallsReturnThroughTheEndZoneInTheOrderTheyArrive) {
    // Three balls aimed down-left, down, down-right from different heights: the lowest
    // arrives first whatever its place in the list.
    BallScript* high = battle.MakeBall();
    BallScript* low = battle.MakeBall();
    BallScript* middle = battle.MakeBall();
    // All three fly straight down at 20 units/s, so the height alone decides the order. The end
    // zone's top is at -6.3, which leaves about 1.3 units for low, 3.3 for middle and 6.3 for
    // high, or roughly 4, 10 and 19 frames.
    high->Launch({-2, 0}, {0, -20}, 0, true);
    low->Launch({2, -5}, {0, -20}, 0, true);
    middle->Launch({0, -3}, {0, -20}, 0, true);
    std::vector<BallScript*> destroyed;
    std::vector<engine::Subscription> hooks;
    for (BallScript* ball : {high, low, middle})
        hooks.push_back(ball->BallDestroyedDelegate.Subscribe([&](BallScript* b) {
            EXPECT_TRUE(b->HasReturned);
            destroyed.push_back(b);  // compared by address only: the ball is freed after this
        }));

    battle.RunUntilGone(200);
    EXPECT_EQ((std::vector<BallScript*>{low, middle, high}), destroyed);
}

TEST_F(BallsTest, ABallWithNothingAheadLeavesTheBoardWithoutReturning) {
    BallScript* ball = battle.MakeBall();
    // The point (50, 50) lies far outside the walls, so nothing is in the ball's path. The ball
    // has to end in its first frame, without being moved and without counting as returned.
    ball->Launch({50, 50}, {0, 20}, 0, false);
    bool gone = false;
    auto hook = ball->BallDestroyedDelegate.Subscribe([&](BallScript* b) {
        gone = true;
        EXPECT_FALSE(b->HasReturned);
        EXPECT_EQ(Position(b), engine::Vec2(50, 50));
    });
    battle.Frames(1);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(battle.controller->State().AllBalls.Empty());
}

TEST_F(BallsTest, ABallRecalledBeforeItsLaunchEndsQuietlyAndOnce) {
    BallScript* ball = battle.MakeBall();
    int destroyedCount = 0;
    auto hook = ball->BallDestroyedDelegate.Subscribe([&](BallScript*) { ++destroyedCount; });
    ball->DestroyWithPS();
    // The second call must do nothing: the destroyed event is counted after a further frame, so a
    // repeat raised late would show up too.
    ball->DestroyWithPS();
    EXPECT_TRUE(ball->IsDestroyed);
    EXPECT_FALSE(ball->HasLaunched);
    battle.Frames(1);
    EXPECT_EQ(destroyedCount, 1);
}

TEST_F(BallsTest, PowerUpsAndIntangibleEnemiesNeverDeflectTheBall) {
    struct PassThrough : GridObject {
        void OnBallPassThrough() override { ++passes; }
        int passes = 0;
    };
    battle.Box({0, -1}, {1, 0.5f}, ZVConst::LAYER_POWER_UP);
    engine::GameObject* ghost = engine::GameObject::Create("Ghost", &battle.root->transform());
    ghost->transform().SetPosition({0, 1, 0});
    // The script sits on the parent while the collider is on a child, so the pass-through call has
    // to find its GridObject from the collider's parent.
    auto* passThrough = ghost->AddComponent<PassThrough>();
    engine::GameObject* ghostCollider = engine::GameObject::Create("Collider", &ghost->transform());
    ghostCollider->SetLayer(ZVConst::LAYER_INTANGIBLE_ENEMY);
    ghostCollider->AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 0.5f});
    battle.Frames(1);

    BallScript* ball = battle.MakeBall();
    ball->Launch({0, -3}, {0, 20}, 0, false);
    battle.Frames(18);  // 6 units: through both, short of the top wall
    EXPECT_EQ(ball->Velocity(), engine::Vec2(0, 20));
    EXPECT_NEAR(Position(ball).y, 3, 1e-4f);
    // The collider is 0.5 high and a frame moves the ball 1/3, so crossing takes more than one
    // step, yet it must be reported once.
    EXPECT_EQ(passThrough->passes, 1);
    EXPECT_EQ(ball->BounceCount, 0);
}

TEST_F(BallsTest, AOneWayWallLetsTheBallThroughAlongItsNormalsWithoutAContact) {
    engine::BoxCollider2D* box = battle.Box({0, 0}, {2, 0.5f}, ZVConst::LAYER_WALL);
    auto* oneWay = box->gameObject().AddComponent<OneWayWallScript>();
    // The listed normal (0, -1) is that of the bottom face, so a ball coming from below passes and
    // one from above meets a solid wall.
    oneWay->Init(nullptr, {{0, -1}}, 1, false);
    battle.Frames(1);
    // Both balls share this counter: it must still be 0 after the first and reach 1 with the
    // second.
    int contacts = 0;
    auto hook = battle.controller->Events().OnBallCollided.Subscribe([&](BallScript*) { ++contacts; });

    BallScript* up = battle.MakeBall();  // meets the bottom face: normal (0, -1), allowed
    up->Launch({0, -2}, {0, 20}, 0, false);
    battle.Frames(9);
    EXPECT_EQ(up->Velocity(), engine::Vec2(0, 20));
    EXPECT_EQ(contacts, 0);
    up->Remove();

    BallScript* down = battle.MakeBall();  // meets the top face: bounces
    down->Launch({0.5f, 2}, {0, -20}, 0, true);
    battle.Frames(9);
    EXPECT_GT(down->Velocity().y, 0);
    EXPECT_EQ(contacts, 1);
    EXPECT_EQ(down->BounceCount, 1);
}

TEST_F(BallsTest, AWornOutBallExpiresAtItsNextWallOnce) {
    battle.Box({0, 0}, {2, 0.5f}, ZVConst::LAYER_WALL);
    battle.Frames(1);
    struct Case {
        float durability;
        bool bySkill, expires;
    };
    // The cases are: worn out with no skill, ended by a skill with durability left, both at once,
    // and neither. The last must survive its bounce.
    const Case cases[] = {{0, false, true}, {1, true, true}, {-1, true, true}, {1, false, false}};
    for (const Case& c : cases) {
        int expired = 0, bounces = 0;
        bool byDurability = false;
        auto hook = battle.controller->Events().OnBallExpired.Subscribe([&](BallScript* b) {
            // The ball's fields are copied inside the event, because afterwards the ball may be
            // freed and only the handle can still be asked about it.
            ++expired;
            bounces = b->BounceCount;
            byDurability = b->DestroyedByDurability;
        });
        BallScript* ball = battle.MakeBall();
        engine::Handle<BallScript> alive(ball);
        ball->Launch({0, -2}, {0, 20}, 0, false);
        // Durability is set after Launch, since completing the launch loads the hero's value over
        // it.
        ball->BallDurability = c.durability;
        auto skill = ball->BallCollidedDelegate.Subscribe([&, bySkill = c.bySkill](BallScript* b) {
            if (bySkill) b->DestroyedBySkill = true;
        });
        battle.Frames(6);
        EXPECT_EQ(!alive, c.expires) << c.durability << " " << c.bySkill;
        EXPECT_EQ(expired, c.expires ? 1 : 0) << c.durability << " " << c.bySkill;
        if (c.expires) {
            // When a skill has ended the ball, durability is not the reported cause, even in the
            // case of -1 where it had also run out.
            EXPECT_EQ(byDurability, !c.bySkill) << c.durability << " " << c.bySkill;
            EXPECT_EQ(bounces, 1);
        } else {
            EXPECT_EQ(ball->BounceCount, 1);
            ball->Remove();
        }
        battle.Frames(1);
    }
}

// ---- enemies ------------------------------------------------------------------------------------

TEST_F(BallsTest, AnEnemyContactRaisesItsEventsInOrderAndTheEnemyTakesTheHit) {
    // Cell (3, 4) is centred at (0, 0), so a ball rising along x = 0 meets the 1 x 1 collider's
    // bottom face at y = -0.5.
    EnemyScript* enemy = battle.Enemy("Grunt", 3, 4);
    battle.Frames(1);
    std::vector<std::string> order;
    BallHitInfo seen;
    auto collided = battle.controller->Events().OnBallCollided.Subscribe([&](BallScript*) { order.push_back("OnBallCollided"); });
    auto collidedEnemy = battle.controller->Events().OnBallCollidedEnemy.Subscribe([&](BallHitInfo& info) {
        order.push_back("OnBallCollidedEnemy");
        seen = info;
    });
    auto enemyHit = enemy->BallCollidedDelegate.Subscribe([&](BallHitInfo&) { order.push_back("enemy"); });
    BallScript* ball = battle.MakeBall();
    auto ballHit = ball->BallCollidedEnemyDelegate.Subscribe([&](BallHitInfo&) { order.push_back("ball"); });
    ball->Launch({0, -2}, {0, 20}, 0, false);
    // Both values are taken after the launch has set the ball's stats and before the first frame
    // can bring a contact.
    const float hp = enemy->CurrentHP(), durability = ball->BallDurability;
    battle.Frames(6);

    // Battle-wide events come before the ball's own, and the enemy's comes last. Listeners that
    // depend on an earlier one having run rely on this order.
    EXPECT_EQ((std::vector<std::string>{"OnBallCollided", "OnBallCollidedEnemy", "ball", "enemy"}), order);
    EXPECT_EQ(seen.Ball, ball);
    EXPECT_EQ(seen.Enemy, enemy);
    EXPECT_EQ(seen.Side, Side::Bottom);
    EXPECT_FALSE(seen.IsExtraHit);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), hp - ball->Damage());
    EXPECT_EQ(ball->HitCount, 1);
    EXPECT_EQ(ball->BounceCount, 1);
    EXPECT_EQ(ball->consecutiveWallHitCount, 0);
    EXPECT_FLOAT_EQ(ball->BallDurability, durability - 2);  // the bounce loss
    EXPECT_LT(ball->Velocity().y, 0);
}

TEST_F(BallsTest, EnemiesWearTheBallDownOnlyWhileBallDurabilityIsOn) {
    for (const bool useDurability : {true, false}) {
        ServerVarsModel::UseBallDurability = useDurability;
        // The two rounds use columns 1 and 5, at x = -2 and x = 2, so an enemy left over from the
        // first is out of the second ball's way.
        EnemyScript* enemy = battle.Enemy("Grunt", useDurability ? 1 : 5, 4);
        battle.Frames(1);
        BallScript* ball = battle.MakeBall();
        engine::Handle<BallScript> alive(ball);
        std::vector<float> expiredWith;  // durability at each expiry
        auto hook = battle.controller->Events().OnBallExpired.Subscribe([&](BallScript* b) {
            EXPECT_TRUE(b->DestroyedByDurability);
            expiredWith.push_back(b->BallDurability);
        });
        ball->Launch({enemy->transform().Position().x, -2}, {0, 20}, 0, false);
        // A Grunt takes 2 per bounce, so this single contact brings the ball to exactly 0.
        ball->BallDurability = 2;
        battle.Frames(6);
        EXPECT_EQ(!alive, useDurability);
        EXPECT_EQ(expiredWith, (useDurability ? std::vector<float>{0} : std::vector<float>{}));
        if (!useDurability) {
            // Worn out all the same: the next wall ends it whatever the switch says.
            EXPECT_FLOAT_EQ(ball->BallDurability, 0);
            ball->Physics()->SetVelocity({0, 20});
            // From (2, 4), above the enemy, the top wall at 5.5 is at most 1.5 units away, less
            // than the 2 units flown in six frames.
            ball->Physics()->SetBallPosition({2, 4});
            battle.Frames(6);
            EXPECT_FALSE(alive);
            EXPECT_EQ(expiredWith, std::vector<float>{0});
        }
    }
}

TEST(BallContactSide, TheSideIsTheFaceTheContactLiesOnOrNearest) {
    engine::Engine engine;
    engine::GameObject* object = engine::GameObject::Create("Box");
    object->transform().SetPosition({2, 3, 0});
    auto* box = object->AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1});
    struct Case {
        engine::Vec2 point;  // relative to the box centre
        Side side;
    };
    // The nearest face wins: (0.45, 0.2) is 0.05 from the right face and 0.3 from the top, hence
    // Right. On a tie the horizontal face is taken, so corners give Top or Bottom, and the centre,
    // equally far from all four, gives Bottom. Points outside the box still get a side.
    const Case cases[] = {
        {{0, -0.5f}, Side::Bottom},   {{0, 0.5f}, Side::Top},       {{-0.5f, 0}, Side::Left},
        {{0.5f, 0}, Side::Right},     {{-0.5f, -0.5f}, Side::Bottom}, {{0.5f, 0.5f}, Side::Top},
        {{0.45f, 0.2f}, Side::Right}, {{0.45f, 0.45f}, Side::Top},  {{0.2f, 0.1f}, Side::Right},
        {{0, 0}, Side::Bottom},       {{3, 0}, Side::Right},        {{-0.1f, -2}, Side::Bottom},
    };
    for (const Case& c : cases) {
        engine::CastHit2D hit;
        hit.collider = box;
        hit.point = engine::Vec2{2, 3} + c.point;
        EXPECT_EQ(BallScript::ContactSide(hit, 0.1f), c.side) << c.point.x << ", " << c.point.y;
    }
}

// ---- effects and bonuses ------------------------------------------------------------------------

class TestBallEffect : public Effect {
public:
    ::EffectType EffectType() const override { return ::EffectType::Buff; }
    void OnEffectAttached() override { ++attached; }
    void OnEffectRemoved() override {
        ++removed;
        // The base class still does its own removal work; the override merely counts the call
        // first.
        Effect::OnEffectRemoved();
    }
    int attached = 0, removed = 0;
};

TEST_F(BallsTest, EffectsAttachToTheBallAndLeaveIt) {
    BallScript* ball = battle.MakeBall();
    auto* effect = ball->gameObject().AddComponent<TestBallEffect>();
    std::vector<Effect*> added, removed;
    auto a = ball->EffectAddedDelegate().Subscribe([&](Effect* e) { added.push_back(e); });
    auto r = ball->EffectRemovedDelegate().Subscribe([&](Effect* e) { removed.push_back(e); });

    EXPECT_EQ(ball->AddEffect(effect, "TestBallEffect", nullptr, 2, {}), effect);
    EXPECT_EQ(effect->Owner(), ball);
    EXPECT_EQ(effect->attached, 1);
    EXPECT_EQ(added, std::vector<Effect*>{effect});
    EXPECT_TRUE(ball->AttachedEffects().ContainsEffect(EffectType::Buff));

    // A null effect is refused with a null result and a log line carrying the name passed in, so
    // the name is what identifies the failure.
    EXPECT_EQ(ball->AddEffect(nullptr, "MissingEffect", nullptr, 2, {}), nullptr);
    EXPECT_TRUE(battle.log.Contains("MissingEffect, Effect could not be attached!"));

    // Removal must call the effect's hook once, raise the ball's event and clear the type from the
    // attached effects.
    ball->RemoveEffect(effect, false);
    EXPECT_EQ(effect->removed, 1);
    EXPECT_EQ(removed, std::vector<Effect*>{effect});
    EXPECT_FALSE(ball->AttachedEffects().ContainsEffect(EffectType::Buff));
}

TEST_F(BallsTest, DamageFoldsTheBallsOwnDamageBonuses) {
    BallScript* ball = battle.MakeBall();
    ball->damage = 10;
    EXPECT_FLOAT_EQ(ball->Damage(), 10);
    BonusPtr mult = ball->AddBonus(BonusType::DamageMult, 2);
    ball->AddBonus(BonusType::DamageMultAdd, 0.5f);
    // DamageMultAdd counts as 1 + 0.5 = 1.5 and multiplies both the DamageMult total and the base
    // of 10. That total is read back through GetBonus, so the test does not depend on how
    // multipliers combine.
    EXPECT_FLOAT_EQ(ball->Damage(), ball->GetBonus(BonusType::DamageMult) * 1.5f * 10);
    ball->RemoveBonus(mult);
    // Damage is worked out from the bonuses held now: with the multiplier removed, the 1.5 from
    // the other bonus stays.
    EXPECT_FLOAT_EQ(ball->Damage(), ball->GetBonus(BonusType::DamageMult) * 1.5f * 10);
}

}  // namespace
}  // namespace ballstest
