// The power-up kinds on a real battle: what each does to the balls, the enemies and the heroes,
// and the edges of their rules.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/powerups/MachinePowerUps.h"
#include "src/battle/powerups/SkillPowerUps.h"
#include "src/battle/effects/StatusEffects.h"
#include "tests/src/battle/powerups/BoardObjectsFixture.h"

namespace {

using boardobjects::BoardObjectsTest;

// Each test puts a kind on the board through the base fixture and works it in one of two ways.
// Most call Trigger directly with balls from Balls(), which never fly, so the contacts and their
// order are exact; the ore mine's absorbing test shoots real balls and runs them to their end.
// Results are read from the power-up, the balls, the enemies or the heroes, often after a Wait
// because effects take time to land. Tests that loop over cases call Start() first in each case
// and fetch their pointers after it.
class PowerUpKinds : public BoardObjectsTest {
protected:
    /// `count` balls of the first hero, made but not launched, flying downward at `speed`.
    std::vector<BallScript*> Balls(int count, float speed = 10) {
        std::vector<BallScript*> balls;
        for (int i = 0; i < count; ++i) {
            balls.push_back(MakeBall(heroes.front()));
            balls.back()->Physics()->SetVelocity({0, -speed});
        }
        return balls;
    }
    /// Every hero's active skills cooling down for `cooldowns[hero]` turns.
    void SetCooldowns(const std::vector<int>& cooldowns) {
        // `cooldowns` is indexed by hero and must have an entry for each; a shorter list would be
        // read past its end. The cases below give two numbers, for a team of two.
        for (size_t i = 0; i < heroes.size(); ++i)
            for (ActiveSkill* skill : heroes[i]->ActiveSkills()) skill->SetCurrentCooldown(cooldowns[i]);
    }
    // Reads the first active skill of each hero, which is enough because SetCooldowns gives all of
    // a hero's skills the same number. Each hero must have at least one active skill, as front()
    // of an empty list is undefined.
    std::vector<int> Cooldowns() const {
        std::vector<int> cooldowns;
        for (HeroScript* hero : heroes) cooldowns.push_back(hero->ActiveSkills().front()->CurrentCooldown());
        return cooldowns;
    }
    // The mine stands at column 3, row 4. The cast gives null if the object made is of another
    // type, so callers assert the result before using it. By default the explosion takes one turn
    // off a cooldown and has no damage.
    OreMinePowerUpScript* Mine(int collectedBalls, int ballBonus, int cooldownReduction = 1, float damage = 0) {
        return dynamic_cast<OreMinePowerUpScript*>(PowerUp("PowerUpOreMine", 3, 4,
                                                           {{"CollectedBalls", collectedBalls},
                                                            {"BallBonus", ballBonus},
                                                            {"CooldownReduction", cooldownReduction},
                                                            {"Damage", damage},
                                                            {"Duration", 3}}));
    }
};

// The limit of 2 holds per turn while the total runs on: 4 balls shot, 2 absorbed and 2 returned
// in each turn, so the total reads 2 and then 4. The mine's Duration of 3 outlasts both turns.
TEST_F(PowerUpKinds, AnOreMineAbsorbsItsCollectedBallsEachTurnAndLetsTheRestPass) {
    OreMinePowerUpScript* mine = Mine(2, 0);
    ASSERT_NE(mine, nullptr);
    // The shot starts below the bottom cell of the mine's own column and goes straight up, so the
    // balls meet the mine.
    const engine::Vec2 from = CellCentre(3, 0) - engine::Vec2{0, 1.2f};
    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE(turn);
        BallsReady();
        int returned = 0;
        // Declared after `returned`, so the subscriptions are destroyed before the counter their
        // callbacks write to.
        std::vector<engine::Subscription> ends;
        for (BallScript* ball : Shoot(from, {0, 1}, 4))
            ends.push_back(ball->BallDestroyedDelegate.Subscribe([&returned](BallScript* gone) {
                if (gone->HasReturned) ++returned;
            }));
        RunUntilBallsGone();
        EXPECT_EQ(mine->TotalBallsAbsorbed(), 2 * turn) << "exactly two balls of the shot";
        EXPECT_EQ(returned, 2) << "the others pass and come back";
        EndPlayerTurn();
        StartPlayerTurn();
    }
}

// The number of reductions is CooldownReduction plus one for each full BallBonus of absorbed
// balls: 1 + 5 / 2 = 3. Each takes one turn from whichever cooldown is longest at that moment, and
// the later hero wins a tie. So {5, 4} goes to {4, 4}, then {4, 3}, then {3, 3}. A BallBonus of 0
// adds nothing, and cooldowns at 0 stay there.
TEST_F(PowerUpKinds, AnExplodingOreMineHandsItsCooldownsToTheLongestOneByOne) {
    struct Case {
        const char* name;
        int ballBonus, absorbed;
        std::vector<int> before, after;
    } cases[] = {
        {"no ball bonus: one reduction", 0, 3, {10, 4}, {9, 4}},
        {"a bonus of 2 after 5 balls: three", 2, 5, {10, 4}, {7, 4}},
        {"the longest moves as it shrinks", 2, 5, {5, 4}, {3, 3}},
        {"a tie goes to the later hero", 0, 0, {5, 5}, {5, 4}},
        {"no cooldown running: nothing", 2, 5, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // A limit of 10 is above the 5 balls of the largest case, so every Trigger call below is
        // absorbed within one turn.
        OreMinePowerUpScript* mine = Mine(10, c.ballBonus);
        ASSERT_NE(mine, nullptr);
        BallsReady();
        for (BallScript* ball : Balls(c.absorbed)) mine->Trigger(heroes.front(), ball);
        ASSERT_EQ(mine->TotalBallsAbsorbed(), c.absorbed);
        // Set after the absorbing and right before the explosion, so the numbers in `before` are
        // the ones the mine finds.
        SetCooldowns(c.before);
        mine->KillOrDestroy(controller->GetCoreGameSource(), false);
        Wait(1);  // the cooldown trails
        EXPECT_EQ(Cooldowns(), c.after);
    }
}

// The range is counted per axis, as a square: from (3, 4), the block at (5, 2) is two columns and
// two rows away and is hit, though it is about 2.8 cells off in a straight line. The block at (0,
// 4) is three columns away and keeps its HP.
TEST_F(PowerUpKinds, AnOreMineExplosionHitsTheEnemiesWithinTwoCells) {
    OreMinePowerUpScript* mine = Mine(10, 0, 0, 3);
    EnemyScript* near = Enemy("StoneBlock", 5, 2);
    EnemyScript* far = Enemy("StoneBlock", 0, 4);
    ASSERT_TRUE(mine && near && far);
    const float nearHP = near->CurrentHP(), farHP = far->CurrentHP();
    // No ball has touched the mine, so this also shows that expiry alone sets off the explosion.
    mine->ExpirePowerUp();
    // A Damage of 3 arrives as a hit of 6, before the enemy's own adjustment. The minimum covers a
    // hit bigger than the HP left, where the loss stops at what the enemy had.
    EXPECT_FLOAT_EQ(nearHP - near->CurrentHP(), std::min(nearHP, near->GetDamageSustainedAmount(6)));
    EXPECT_FLOAT_EQ(far->CurrentHP(), farHP);
}

TEST_F(PowerUpKinds, AScatterBotSendsBallsUpUntilItsLastChargeDestroysIt) {
    auto* bot = dynamic_cast<ScatterBotPowerUpScript*>(
        PowerUp("PowerUpScatterBot", 3, 4, {{"BuffDamageMult", 0.5}, {"ChargeCount", 4}, {"Duration", 2}}));
    ASSERT_NE(bot, nullptr);
    // The bot is destroyed in this test, so its raw pointer can't be used to ask whether it is
    // still there; the handle gives null once it is gone.
    const engine::Handle<ScatterBotPowerUpScript> handle(bot);
    EXPECT_EQ(bot->ExpiryTurnCount(), 4) << "the badge shows the charges left";
    const std::vector<BallScript*> balls = Balls(3);
    // Charges 1 to 3 send balls back up: the first ball twice, buffed once.
    for (BallScript* ball : {balls[0], balls[1], balls[0]}) {
        // The first ball comes back for charge 3 already flying upward. Without this reset, its
        // check for an upward velocity would pass even if the contact did nothing.
        ball->Physics()->SetVelocity({0, -10});
        bot->Trigger(heroes.front(), ball);
        const engine::Vec2 v = ball->Physics()->Velocity();
        EXPECT_GT(v.y, 0) << "sent back up";
        EXPECT_NEAR(v.Length(), 10, 1e-3) << "at its speed";
    }
    EXPECT_EQ(EffectsOf(*balls[0], EffectType::Buff), 1) << "a ball is buffed once per bot";
    EXPECT_EQ(EffectsOf(*balls[1], EffectType::Buff), 1);
    EXPECT_EQ(bot->ExpiryTurnCount(), 1);
    // The fourth contact spends the last charge: that ball goes on as it came.
    bot->Trigger(heroes.front(), balls[2]);
    // Exact equality, since the ball must be left untouched with the velocity Balls() gave it.
    EXPECT_EQ(balls[2]->Physics()->Velocity(), (engine::Vec2{0, -10}));
    EXPECT_EQ(EffectsOf(*balls[2], EffectType::Buff), 0);
    Wait(0.5);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(PowerUpKinds, ARandomAngleTurnsBallsWithoutChangingTheirSpeed) {
    PowerUpScript* angle = PowerUp("PowerUpRandomAngle", 3, 4);
    ASSERT_NE(angle, nullptr);
    // Of 40 balls about 30 should turn up, with a standard deviation of about 2.7, so the lower
    // bound of 20 lies more than three deviations away.
    int upward = 0;
    for (BallScript* ball : Balls(40, 12)) {
        angle->Trigger(heroes.front(), ball);
        const engine::Vec2 v = ball->Physics()->Velocity();
        EXPECT_NEAR(v.Length(), 12, 1e-3);
        if (v.y > 0) ++upward;
    }
    // Three in four turn up on a first pass; a draw this far off would be broken.
    EXPECT_GT(upward, 20);
    // At least one ball must still go down, which rules out a kind that sends them all up. With
    // three in four turning up, all 40 would do so about once in a hundred thousand runs.
    EXPECT_LT(upward, 40);
    EXPECT_TRUE(angle->CollectedThisTurn()) << "removed at the end of the turn";
}

TEST_F(PowerUpKinds, ALaserFiresOncePerBallAlongItsLines) {
    struct Case {
        const char* id;
        bool hitsColumn;
    } cases[] = {{"PowerUpLaserDamageHorizontal", false}, {"PowerUpLaserDamageCross", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Start();
        PowerUpScript* laser = PowerUp(c.id, 3, 4);
        // The laser stands at column 3, row 4. One block shares its row, one its column, and the
        // third neither.
        EnemyScript* inRow = Enemy("StoneBlock", 0, 4);
        EnemyScript* inColumn = Enemy("StoneBlock", 3, 1);
        EnemyScript* elsewhere = Enemy("StoneBlock", 1, 1);
        ASSERT_TRUE(laser && inRow && inColumn && elsewhere);
        std::vector<EnemyScript*> hits;
        engine::Subscription damaged = controller->Events().OnEnemyDamaged.Subscribe(
            [&](EnemyScript* enemy, const CoreGameController::SourcePtr&, float, float, float) { hits.push_back(enemy); });
        const std::vector<BallScript*> balls = Balls(2);
        laser->Trigger(heroes.front(), balls[0]);
        laser->Trigger(heroes.front(), balls[0]);
        // Taken after two contacts of the same ball. Had the repeat fired too, one hit per shot
        // would give 2 here and 3 in the end, not the 4 expected below.
        const size_t byOneBall = hits.size();
        laser->Trigger(heroes.front(), balls[1]);
        EXPECT_EQ(hits.size(), 2 * byOneBall) << "a ball passing twice fires once; two balls fire twice";
        EXPECT_EQ(std::count(hits.begin(), hits.end(), inRow), 2);
        EXPECT_EQ(std::count(hits.begin(), hits.end(), inColumn), c.hitsColumn ? 2 : 0);
        EXPECT_EQ(std::count(hits.begin(), hits.end(), elsewhere), 0);
        EXPECT_TRUE(laser->CollectedThisTurn());
    }
}

TEST_F(PowerUpKinds, ACaskGrowsOneDamageBuffPerHeroUpToItsCap) {
    // Both heroes equally wounded: the draught goes to the random start.
    PowerUpScript* cask = PowerUp("PowerUpCask", 3, 4, {{"DamageMult", 1.05}, {"DamageMax", 2}, {"ExpiryTurnCount", 5}});
    ASSERT_NE(cask, nullptr);
    std::vector<float> amounts;
    for (int use = 0; use < 3; ++use) {
        BallsReady();
        cask->Trigger(heroes.front(), nullptr);
        // If this second use counted, the first amount would already be 2.1 capped to 2 instead of
        // 1.05.
        cask->Trigger(heroes.front(), nullptr);  // once per player turn
        Wait(1.5);
        auto* target = static_cast<CaskPowerUpScript*>(cask)->AffectedHero();
        ASSERT_NE(target, nullptr);
        const std::vector<Effect*> buffs = target->AttachedEffects().GetAllEffects(EffectType::Buff);
        ASSERT_EQ(buffs.size(), 1u) << "one buff per hero";
        // The default of 0 makes the amount checks fail if the buff carries no Amount.
        amounts.push_back(ZVTool::GetValueOrDefault<float>("Amount", buffs.front()->Parameters(), 0));
        EndPlayerTurn();
        StartPlayerTurn();
        // The next draught goes to the same hero: the other is hurt less.
        HeroScript* other = heroes[target == heroes[0] ? 1 : 0];
        other->SetCurrentHP(other->MaxHP());
        target->SetCurrentHP(target->MaxHP() - 1);
    }
    EXPECT_NEAR(amounts[0], 1.05f, 1e-5);
    EXPECT_NEAR(amounts[1], 2, 1e-5) << "2.1 capped";
    EXPECT_NEAR(amounts[2], 2, 1e-5);
    // Counted over the whole team: three uses leave a single buff that grew, not three buffs and
    // not one per hero.
    EXPECT_EQ(BuffsOnHeroes(), 1);
}

TEST_F(PowerUpKinds, ExtraHPHealsTheHeroThatLostMostAndNobodyWhenAllArePoisoned) {
    for (const bool poisoned : {false, true}) {
        SCOPED_TRACE(poisoned ? "all poisoned" : "all at full HP");
        Start();
        std::vector<HeroScript*> healed;
        std::vector<engine::Subscription> heals;
        for (HeroScript* hero : heroes) {
            heals.push_back(hero->HeroHealedDelegate.Subscribe(
                [&healed](HeroScript* who, float, float, const CoreGameController::SourcePtr&) { healed.push_back(who); }));
            if (poisoned) hero->StatusEffects().AddStatusEffect(nullptr, 3, EffectType::Poison, {},
                                                     std::make_shared<engine::Dictionary>());
        }
        PowerUpScript* extraHP = PowerUp("PowerUpExtraHP", 3, 4);
        ASSERT_NE(extraHP, nullptr);
        const engine::Handle<PowerUpScript> handle(extraHP);
        // The last hero triggers it while the first is expected to be healed, so the healing can't
        // simply follow whoever made the contact.
        extraHP->Trigger(heroes.back(), nullptr);
        Wait(1.5);
        EXPECT_EQ(handle.Get(), nullptr) << "never left behind";
        if (poisoned)
            EXPECT_TRUE(healed.empty());
        else
            EXPECT_EQ(healed, std::vector<HeroScript*>{heroes.front()}) << "the first in team order on a tie";
    }
}

TEST_F(PowerUpKinds, ACoinPickupIsLostOnRowZeroAndCollectedWhenTheLastEnemyDies) {
    const engine::Dictionary drop{
        {"INDIVIDUAL_GOLD_AMOUNT", 7},
        {"SOURCE_ENEMY_POSITION_KEY", engine::Value::FromObject(std::make_shared<engine::Vec3>(engine::Vec3{}))}};
    auto* lost = dynamic_cast<CoinPickupPowerUpScript*>(PowerUp("PowerUpCoinPickup", 2, 0, drop));
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GoldValueInPickup, 7);
    // Called by hand in place of a board move; on row 0 there is no row left to move down to.
    lost->OnMove();
    EXPECT_TRUE(lost->PickupExpired);

    auto* coin = dynamic_cast<CoinPickupPowerUpScript*>(PowerUp("PowerUpCoinPickup", 4, 4, drop));
    ASSERT_NE(coin, nullptr);
    const engine::Handle<CoinPickupPowerUpScript> handle(coin);
    // Counting starts after the first pickup was lost, and the single collection expected below
    // belongs to the second one.
    int collected = 0;
    engine::Subscription onCollected =
        controller->Events().OnPowerUpCollected.Subscribe([&](HeroScript*, PowerUpScript*) { ++collected; });
    for (EnemyScript* enemy : controller->AllEnemies()) enemy->Kill(controller->GetCoreGameSource());
    Wait(3);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
