// The boss base: the wave ends with the last boss's death, the enrage happens once, minions
// land on empty cells below the top row within the living-enemy cap.

#include <memory>

#include "src/battle/enemies/BossEnemyScript.h"
#include "tests/src/battle/enemies/kinds/KindFixture.h"

namespace enemytest {
namespace {

class BossBaseTest : public KindTest {
protected:
    // The kind must be in the model before CreateBoss looks it up. Its base type "Boss" resolves
    // to BossEnemyScript. A constructor can't use the fatal ASSERT macros, hence EXPECT.
    BossBaseTest() {
        EXPECT_TRUE(EnemyModel::instance()->ParseEnemies(R"({"TestBoss": {"BaseType": "Boss", "Tags": ["Boss"]}})"));
    }
    BossEnemyScript* CreateBoss(int column, int row) {
        auto* boss = dynamic_cast<BossEnemyScript*>(Create("TestBoss", column, row));
        EXPECT_NE(boss, nullptr);
        return boss;
    }
    // Counts everything on the controller's list, the boss included.
    size_t Living() const { return controller->AllEnemies().size(); }
};

// While another boss lives, a boss's death is an ordinary death; the flag and the sweep wait for
// the last one.
TEST_F(BossBaseTest, OnlyTheLastBossDeathEndsTheWave) {
    BossEnemyScript* first = CreateBoss(1, 6);
    BossEnemyScript* second = CreateBoss(4, 6);
    // A handle instead of a raw pointer, because the sweep may destroy the minion during Advance;
    // Get() then returns null, which the final check accepts as swept.
    engine::Handle<EnemyScript> minion(Create("StoneBlock", 3, 3));
    first->Kill(std::make_shared<EnemySource>(first));
    Advance(3);
    EXPECT_FALSE(controller->State().AllBossesDead);
    ASSERT_NE(minion.Get(), nullptr) << "the first boss's death sweeps nothing away";
    EXPECT_FALSE(minion->IsDead);

    second->Kill(std::make_shared<EnemySource>(second));
    Advance(5);
    EXPECT_TRUE(controller->State().AllBossesDead);
    EXPECT_TRUE(!minion.Get() || minion->IsDead) << "the wave's end sweeps the board";
}

// No frame runs between the two kills, so each boss dies while the other's death is still under
// way. A dying boss that still counted as alive would leave the wave without an end.
TEST_F(BossBaseTest, BossesDyingTogetherStillEndTheWave) {
    BossEnemyScript* first = CreateBoss(1, 6);
    BossEnemyScript* second = CreateBoss(4, 6);
    first->Kill(std::make_shared<EnemySource>(first));
    second->Kill(std::make_shared<EnemySource>(second));
    Advance(5);
    EXPECT_TRUE(controller->State().AllBossesDead);
}

// Enraging takes the cooldown off the action ability and reports completion once the roar is over.
TEST_F(BossBaseTest, EnrageHappensOnceAndFreesTheActionEveryTurn) {
    BossEnemyScript* boss = CreateBoss(2, 6);
    auto* action = boss->CreateAbility<TestCountingAbility>(EnemyAbilityTrigger::OnAction);
    // Bound under None, so no turn hook fires it; only an explicit request does.
    auto* damaged = boss->CreateAbility<TestCountingAbility>(EnemyAbilityTrigger::None);
    // A cooldown that is really running makes the zeros below the work of the enrage.
    action->Cooldown = 3;
    action->ResetCooldown();
    int completions = 0;
    boss->SetEnraged("", action, damaged, [&] { ++completions; });
    // Adds 10 instead of 1, so a second enrage that ran would show up in the sum.
    boss->SetEnraged("RoarLoop", action, damaged, [&] { completions += 10; });
    EXPECT_TRUE(boss->IsEnraged);
    EXPECT_EQ(action->Cooldown, 0);
    EXPECT_FLOAT_EQ(action->CooldownTimer(), 0);
    Advance(BossEnemyScript::ENRAGE_ROAR_DURATION + 0.5f);
    EXPECT_EQ(completions, 1) << "the second enrage is a no-op";

    BossEnemyScript::CheckEnrage(damaged);
    // A count of exactly 1 also shows that SetEnraged didn't fire it by itself.
    EXPECT_EQ(damaged->activations, 1) << "a ready damaged ability fires when asked";
    // A boss without a damaged ability passes null, which must be accepted.
    BossEnemyScript::CheckEnrage(nullptr);
}

// The handler is called directly and must cope with a null ability; the flag it sets would carry
// over into the next turn if OnTurnEnd didn't clear it.
TEST_F(BossBaseTest, TheActionFlagLastsUntilTheTurnEnd) {
    BossEnemyScript* boss = CreateBoss(2, 6);
    boss->OnActionActivatedHandler(nullptr);
    EXPECT_TRUE(boss->HasUsedAction);
    boss->OnTurnEnd();
    EXPECT_FALSE(boss->HasUsedAction);
}

// SpawnEnemies takes the number wanted, the living cap, the lowest row and the ids. The boss
// counts towards the cap: with 4 living and a cap of 5, only 1 of the 3 wanted appears.
TEST_F(BossBaseTest, MinionsStayWithinTheLivingCap) {
    BossEnemyScript* boss = CreateBoss(0, 0);
    Create("StoneBlock", 6, 0);
    Create("StoneBlock", 5, 0);
    Create("StoneBlock", 4, 0);
    ASSERT_EQ(Living(), 4u);
    boss->SpawnEnemies(3, 5, 4, {"PawnWoodSquare"});
    EXPECT_EQ(Living(), 5u) << "one below the cap of five";
    boss->SpawnEnemies(3, 5, 4, {"PawnWoodSquare"});
    EXPECT_EQ(Living(), 5u) << "none at the cap";
    // The cap of 50 leaves plenty of room, so the empty id list alone is what stops the spawn.
    boss->SpawnEnemies(3, 50, 4, {});
    EXPECT_EQ(Living(), 5u) << "none without ids";
    for (EnemyScript* enemy : controller->AllEnemies()) {
        if (enemy == boss || enemy->EnemyBaseInfo().ID() != "PawnWoodSquare") continue;
        EXPECT_GE(enemy->BoardPosition().Row(), 4);
        EXPECT_LT(enemy->BoardPosition().Row(), stage->Rows - 1) << "never the top row";
        EXPECT_EQ(enemy->Level(), boss->Level());
    }
}

// Five minions are wanted and the cap is far away, so the two free cells are the only limit. The
// call must end with two spawned instead of searching on for a third cell.
TEST_F(BossBaseTest, MinionsFillOnlyTheEmptyCells) {
    BossEnemyScript* boss = CreateBoss(0, 0);
    // Rows 4 to the second-highest, all but two cells taken.
    for (int row = 4; row < stage->Rows - 1; ++row)
        for (int column = 0; column < stage->Columns; ++column)
            if (!(row == 5 && (column == 1 || column == 3))) Create("StoneBlock", column, row);
    const size_t before = Living();
    boss->SpawnEnemies(5, 100, 4, {"PawnWoodSquare", "Skeleton"});
    EXPECT_EQ(Living(), before + 2);
}

// Room and cap would allow both minions; the id without a record is logged and the battle goes on.
TEST_F(BossBaseTest, AnUnknownMinionIdIsLoggedAndSkipped) {
    BossEnemyScript* boss = CreateBoss(0, 0);
    const size_t before = Living();
    boss->SpawnEnemies(2, 50, 4, {"NoSuchMinion"});
    EXPECT_EQ(Living(), before);
    EXPECT_TRUE(log.Contains("Enemy Info is null: NoSuchMinion"));
}

}  // namespace
}  // namespace enemytest
