// Lava: the ball's chance to lay it where it hits, and the burning cells it leaves.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/battle/board/StageScript.h"
#include "src/battle/effects/LavaFieldEffects.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "tests/src/battle/effects/EffectFixture.h"

namespace effecttest {
namespace {

// Adds a ball from the default template to the board that EffectTest supplies. Lava is then laid
// in one of two ways: through the ball's chance effect and Hit, or straight onto a cell with
// CreateEffect.
class LavaTest : public EffectTest {
protected:
    LavaTest() {
        // GiveChance and the tests create lava effects by class name, so the classes are
        // registered before a test body runs.
        RegisterLavaFieldEffectClasses();
        RegisterLavaFieldTemplates();
        ball = engine::Templates::Instantiate(std::string(BallScript::DefaultTemplatePath))->GetComponent<BallScript>();
    }

    /// The lava chance on the ball: "Amount" 1 unless given, two-turn lava, two-turn burns.
    LavaFieldChanceBallEffect* GiveChance(const std::string& extra = "") {
        // `extra` is pasted in front of the closing brace, so it has to bring its own leading
        // comma: `, "NumRows": 1` adds a fifth key to the four given here.
        const auto parameters =
            engine::Value::FromJson(R"({"Amount": 1, "Duration": 2, "EffectDuration": 2, "Damage": 5)" + extra + "}");
        // The cast gives null if nothing was created or another class came back, so callers assert
        // on the result before reading `triggers`.
        return dynamic_cast<LavaFieldChanceBallEffect*>(Effect::CreateEffect(
            LavaFieldChanceBallEffect::ClassName,
            {.target = ball,
             .duration = 2,
             .parameters = std::make_shared<engine::Dictionary>(parameters.Value().AsDictionary())}));
    }
    // Raises the ball's collision delegate by hand with an empty cast result, so no physics step
    // is needed. A `damageMult` of 0 stands for a contact that deals no damage.
    void Hit(EnemyScript* enemy, float damageMult = 1) {
        BallHitInfo hit(ball, engine::CastHit2D{}, enemy, damageMult);
        ball->BallCollidedEnemyDelegate.Invoke(hit);
    }
    // Clears earlier burns so that a later IsBurnt can only report a new one.
    static void Extinguish(EnemyScript* enemy) {
        for (Effect* burn : enemy->AttachedEffects().GetAllEffects(EffectType::Burn)) enemy->RemoveEffect(burn, true);
    }
    static bool Lava(StageCell& cell) { return cell.AttachedEffects().ContainsEffect(EffectType::LavaField); }

    BallScript* ball = nullptr;
};

TEST_F(LavaTest, AHitLaysLavaThatBurnsItsEnemyAndSpendsTheBallsOneRoll) {
    LavaFieldChanceBallEffect* chance = GiveChance();
    ASSERT_NE(chance, nullptr);
    // Both enemies stand on row 4, so the check of cell (5, 4) would also notice lava that had
    // spread along the row.
    EnemyScript* first = Enemy(2, 4);
    EnemyScript* second = Enemy(5, 4);
    Hit(first);
    EXPECT_TRUE(Lava(Cell(2, 4)));
    EXPECT_TRUE(first->StatusEffects().IsBurnt());
    EXPECT_EQ(chance->triggers, 0);
    Hit(second);
    EXPECT_FALSE(Lava(Cell(5, 4))) << "no roll left";
    EXPECT_FALSE(ball->AttachedEffects().ContainsEffect(EffectType::BallBuff)) << "the spent chance leaves the ball";
}

// Three hits share one roll: the first meets lava already there, the second carries multiplier 0,
// and the third lays lava and takes `triggers` from 1 to 0.
TEST_F(LavaTest, ARollOnBurningGroundOrAHarmlessContactIsKeptForTheNextEnemy) {
    LavaFieldChanceBallEffect* chance = GiveChance();
    ASSERT_NE(chance, nullptr);
    EnemyScript* standing = Enemy(1, 3);
    EnemyScript* next = Enemy(4, 3);
    ASSERT_NE(Effect::CreateEffect(LavaFieldEffect::ClassName, {.target = &Cell(1, 3), .duration = 2}), nullptr);
    Hit(standing);
    EXPECT_EQ(chance->triggers, 1) << "the cell burns already";
    Hit(next, 0);
    EXPECT_EQ(chance->triggers, 1) << "an explosion's contact deals nothing";
    EXPECT_FALSE(Lava(Cell(4, 3)));
    Hit(next);
    EXPECT_TRUE(Lava(Cell(4, 3)));
    EXPECT_EQ(chance->triggers, 0);
}

// One enemy at column 3 is hit, yet each column of row 5 must burn. Row 4 is checked to show that
// the lava stays within the one row.
TEST_F(LavaTest, WithNumRowsTheWholeRowBurnsEmptyCellsToo) {
    ASSERT_NE(GiveChance(R"(, "NumRows": 1)"), nullptr);
    Hit(Enemy(3, 5));
    for (int column = 0; column < stage->Columns; ++column) EXPECT_TRUE(Lava(Cell(column, 5))) << column;
    EXPECT_FALSE(Lava(Cell(3, 4)));
}

TEST_F(LavaTest, AnEnemyCrossingTheLavaBurnsAsItEntersAndAgainAsItLeaves) {
    ASSERT_NE(Effect::CreateEffect(LavaFieldEffect::ClassName, {.target = &Cell(2, 2), .duration = 3}), nullptr);
    EnemyScript* walker = Enemy(2, 3);
    ASSERT_FALSE(walker->StatusEffects().IsBurnt());
    // The walker goes down column 2 from row 3 to row 2, where the lava is, and then to row 1.
    walker->SetBoardPosition(BoardPosition(StageScript::Of(controller), 2, 2), true);
    ASSERT_TRUE(walker->StatusEffects().IsBurnt()) << "entering";
    // Without this the burn from entering would still be held, and the check after the second move
    // would prove nothing.
    Extinguish(walker);
    ASSERT_FALSE(walker->StatusEffects().IsBurnt());
    walker->SetBoardPosition(BoardPosition(StageScript::Of(controller), 2, 1), true);
    EXPECT_TRUE(walker->StatusEffects().IsBurnt()) << "leaving";
}

TEST_F(LavaTest, LavaBurnsAtItsLastTurnEndThenGoesAndACompletedWaveTakesEveryCellAtOnce) {
    ASSERT_NE(Effect::CreateEffect(LavaFieldEffect::ClassName, {.target = &Cell(0, 2), .duration = 1}), nullptr);
    EnemyScript* standing = Enemy(0, 2);
    // Removes whatever burn came from being placed on lava, so the one found after EndTurn belongs
    // to the turn end.
    Extinguish(standing);
    EndTurn();
    EXPECT_TRUE(standing->StatusEffects().IsBurnt()) << "the turn end that ends the lava burns too";
    EXPECT_FALSE(Lava(Cell(0, 2)));

    // With five turns each and no turn ended in between, these cells cannot run out by themselves;
    // the wave event has to clear them.
    for (int column : {1, 3, 5})
        ASSERT_NE(Effect::CreateEffect(LavaFieldEffect::ClassName, {.target = &Cell(column, 4), .duration = 5}),
                  nullptr);
    CoreGameController::FireEvent(controller->Events().OnWaveCompleted);
    for (int column : {1, 3, 5}) EXPECT_FALSE(Lava(Cell(column, 4))) << column;
}

TEST_F(LavaTest, LavaOnAnythingButACellSaysSoAndBurnsNothing) {
    // Capturing starts before the effect is created, because the message is logged during
    // creation.
    testsupport::LogCapture log;
    EnemyScript* carrier = Enemy(3, 3);
    Effect::CreateEffect(LavaFieldEffect::ClassName, {.target = carrier, .duration = 2});
    EXPECT_TRUE(log.Contains("LavaField was passed a null stageCell as its owner..."));
    EXPECT_FALSE(carrier->StatusEffects().IsBurnt());
}

}  // namespace
}  // namespace effecttest
