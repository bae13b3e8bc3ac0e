// The chance effects of one ball, driven by its enemy contacts: the stun's extra turn is a
// chance like any other, each enemy is rolled for once, and the crit bounce raises the ball's
// critical chance with every contact up to its cap.

#include <gtest/gtest.h>

#include <string>

#include "src/battle/effects/BallChanceEffects.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "tests/src/battle/effects/EffectFixture.h"

namespace effecttest {
namespace {

class BallChanceTest : public EffectTest {
protected:
    BallScript* NewBall() {
        return engine::Templates::Instantiate(std::string(BallScript::DefaultTemplatePath))->GetComponent<BallScript>();
    }
    static EffectParameters Params(std::initializer_list<std::pair<const char*, double>> values) {
        auto parameters = std::make_shared<engine::Dictionary>();
        for (const auto& [key, value] : values) parameters->Set(key, value);
        return parameters;
    }
    static void Contact(BallScript& ball, EnemyScript* enemy) {
        BallHitInfo hit(&ball, {}, enemy);
        ball.BallCollidedEnemyDelegate.Invoke(hit);
    }
    static bool IsPushedBack(EnemyScript& enemy) {
        for (Effect* effect : enemy.AttachedEffects().GetAllEffects())
            if (effect->ClassName() == "EnemyPushbackEffect") return true;
        return false;
    }
    static int StunTurns(EnemyScript& enemy) {
        const std::vector<Effect*> stuns = enemy.AttachedEffects().GetAllEffects(EffectType::Stun);
        return stuns.empty() ? 0 : stuns.front()->TurnsRemaining;
    }
};

TEST_F(BallChanceTest, TheStunsExtraTurnIsAFractionalChanceAndEachEnemyIsRolledForOnce) {
    struct Case {
        double extendChance;
        int turns;
    };
    int column = 0;
    // 0.99 read as a whole number would never extend: it is a chance of one more turn.
    for (const Case& c : {Case{0, 2}, Case{1, 3}, Case{0.99, 3}}) {
        BallScript* ball = NewBall();
        auto* effect = Effect::CreateEffect<StunChanceBallEffect>(
            {.target = ball, .duration = 1, .parameters = Params({{"Chance", 1}, {"ExtendChance", c.extendChance}, {"Duration", 2}})});
        ASSERT_NE(effect, nullptr);
        EXPECT_FLOAT_EQ(effect->extendChance, float(c.extendChance));
        EnemyScript* enemy = Enemy(column++, 3);
        Contact(*ball, enemy);
        EXPECT_EQ(StunTurns(*enemy), c.turns) << "ExtendChance " << c.extendChance;
        // Touched again, the same enemy is not rolled for a second time.
        enemy->RemoveEffect(enemy->AttachedEffects().GetAllEffects(EffectType::Stun).front(), true);
        Contact(*ball, enemy);
        EXPECT_EQ(StunTurns(*enemy), 0);
    }
}

TEST_F(BallChanceTest, CritBounceRaisesTheBallsCritChanceByContactUpToItsCap) {
    BallScript* ball = NewBall();
    ball->CritChance = 0.1f;
    ASSERT_NE(Effect::CreateEffect<CritBounceBallEffect>(
                  {.target = ball, .duration = 1, .parameters = Params({{"CritChance", 0.05}, {"CritChanceMax", 0.2}})}),
              nullptr);
    EnemyScript* enemy = Enemy(2, 4);
    for (float expected : {0.15f, 0.2f, 0.25f, 0.3f, 0.3f}) {
        Contact(*ball, enemy);
        EXPECT_NEAR(ball->CritChance, expected, 1e-5f);
    }
}

TEST_F(BallChanceTest, PushbackWithOneChargeRollsOnceAndLeavesItsBall) {
    BallScript* ball = NewBall();
    ASSERT_NE(Effect::CreateEffect<PushbackChanceBallEffect>(
                  {.target = ball, .duration = 1, .parameters = Params({{"ActivateChance", 1}, {"Charges", 1}})}),
              nullptr);
    EnemyScript* first = Enemy(1, 5);
    EnemyScript* second = Enemy(3, 5);
    Contact(*ball, first);
    EXPECT_TRUE(IsPushedBack(*first));
    EXPECT_FALSE(ball->AttachedEffects().ContainsEffect(EffectType::BallBuff)) << "spent, it left the ball";
    Contact(*ball, second);
    EXPECT_FALSE(IsPushedBack(*second));
}

}  // namespace
}  // namespace effecttest
