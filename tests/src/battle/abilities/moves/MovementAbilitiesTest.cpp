// The knight's charge down its column (where it ends, when it may go, how it completes) and
// the straight-line move of the walkers' base.

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "src/battle/abilities/MovementAbilities.h"
#include "tests/src/battle/abilities/moves/MovementAbilityFixture.h"

namespace moveabilitytest {
namespace {

using Cells = std::vector<std::pair<int, int>>;  // (column, row)

class MovementAbilityTest : public AbilityTest {
protected:
    // Puts one object in each listed cell. The layer matters to a charge: a solid block stops it
    // anywhere on its way, an intangible one just on the last cell.
    void Block(const Cells& cells, GridLayer layer = GridLayer::Block) {
        for (const auto& [column, row] : cells) Place(layer, column, row);
    }
    static std::pair<int, int> At(const BoardPosition& position) { return {position.Column(), position.Row()}; }
    /// A charging knight at (3, 6) that did not spawn this turn.
    Bound<ChargeMovementAbility> Knight(const engine::Dictionary& params) {
        auto knight = Bind<ChargeMovementAbility>(EnemyAbilityTrigger::None, params, 3, 6);
        // A fresh spawn refuses to charge unless ChargeOnSpawn is set. Clearing the flag leaves
        // range, blockers and cooldown as the reasons a test can see.
        knight.enemy->IsNewSpawn = false;
        return knight;
    }
};

TEST_F(MovementAbilityTest, AChargeEndsBeforeWhatBlocksItUnlessItBypasses) {
    struct Case {
        const char* name;
        engine::Dictionary params;
        Cells blocks;
        Cells intangibleBlocks;
        int endRow;
    };
    // The knight starts in row 6, so Range 3 aims at row 3. A block in row 4 holds it at 5; with
    // Bypass it passes over and still lands on 3. An intangible blocker in row 5 is ignored, but
    // one in row 3 sits on the landing cell and holds it at 4.
    const Case cases[] = {
        {"a free column: Range rows", {{"Range", 3}}, {}, {}, 3},
        {"a block two rows below: one row", {{"Range", 3}}, {{3, 4}}, {}, 5},
        {"bypass lands behind the block", {{"Range", 3}, {"Bypass", true}}, {{3, 4}}, {}, 3},
        {"an intangible blocker on the way is passed over", {{"Range", 3}}, {}, {{3, 5}}, 3},
        {"an intangible blocker on the last step is not", {{"Range", 3}}, {}, {{3, 3}}, 4},
        {"blocked at once: no charge", {{"Range", 3}}, {{3, 5}}, {}, 6},
        {"blocked at once, AlwaysMove: still no cell to go to", {{"Range", 3}, {"AlwaysMove", true}}, {{3, 5}}, {}, 6},
        {"Range below 0 charges the whole board", {{"Range", -1}}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        Block(c.blocks);
        Block(c.intangibleBlocks, GridLayer::IntangibleBlock);
        auto [knight, charge] = Knight(c.params);
        EXPECT_EQ(At(charge->GetEndPosition()), (std::pair{3, c.endRow}));
        // An end row of 6 is the starting row. With no cell to go to the ability must decline,
        // even under AlwaysMove.
        EXPECT_EQ(charge->CanActivate(), c.endRow != 6);
        // Clears this case's knight and blockers, and the flush finishes their removal, before the
        // next case builds its own board.
        controller->CleanUpGrid(false);
        Flush();
    }
}

TEST_F(MovementAbilityTest, AChargeWaitsForItsCooldownAndDoesNotGoInTheTurnItSpawned) {
    auto [fresh, freshCharge] = Bind<ChargeMovementAbility>(EnemyAbilityTrigger::None, {{"Range", 2}}, 1, 6);
    EXPECT_TRUE(fresh->IsNewSpawn);
    EXPECT_FALSE(freshCharge->CanActivate());
    auto [eager, eagerCharge] =
        Bind<ChargeMovementAbility>(EnemyAbilityTrigger::None, {{"Range", 2}, {"ChargeOnSpawn", true}}, 2, 6);
    EXPECT_TRUE(eagerCharge->CanActivate());
    // Knight() is no new spawn, so the initial cooldown is the one thing that can hold this charge
    // back.
    auto [resting, restingCharge] = Knight({{"Range", 2}, {"InitialCooldown", 1}});
    EXPECT_FALSE(restingCharge->CanActivate());
    // The eager knight could charge a moment ago, so the silence alone accounts for the refusal.
    enemytest::EnemyTest::Afflict<EffectType::Silence>(*eager);
    EXPECT_FALSE(eagerCharge->CanActivate()) << "silenced";
}

TEST_F(MovementAbilityTest, AChargeTakesItsCellAtOnceAndCompletesWhenItLands) {
    auto [knight, charge] = Knight({{"Range", 3}, {"Cooldown", 2}});
    int completions = 0;
    auto sub = charge->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
    charge->Activate();
    // The board changes hands inside Activate, before the knight has visibly arrived. Others thus
    // find (3, 3) taken and (3, 6) free during the whole charge.
    EXPECT_EQ(At(knight->BoardPosition()), (std::pair{3, 3}));
    EXPECT_EQ(stage->GetCell(3, 3)->GetGridObject(GridLayer::Block), knight);
    EXPECT_TRUE(stage->GetCell(3, 6)->IsEmpty(GridLayer::Block));
    EXPECT_EQ(completions, 0) << "still charging";
    Advance(1.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(charge->CooldownTimer(), 2);
    // Waits taken for the charge must all be given back on landing, or the knight would go on
    // counting as busy.
    EXPECT_EQ(knight->HeldWaitCount(), 0u);
}

TEST_F(MovementAbilityTest, AChargeWithNowhereToGoReportsWithoutRestartingItsCooldown) {
    Block({{3, 5}});
    auto [knight, charge] = Knight({{"Range", 3}, {"Cooldown", 2}, {"InitialCooldown", 0}});
    int completions = 0;
    auto sub = charge->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
    charge->Activate();
    EXPECT_EQ(completions, 1);
    // The timer stays at 0 and does not jump to the Cooldown of 2, so the charge can be tried
    // again next time. Completion is still reported, which lets whoever waits for it carry on.
    EXPECT_FLOAT_EQ(charge->CooldownTimer(), 0);
    EXPECT_EQ(At(knight->BoardPosition()), (std::pair{3, 6}));
}

TEST_F(MovementAbilityTest, TheStraightMoveStopsAtABlockedStepUnlessItBypasses) {
    struct Case {
        const char* name;
        engine::Dictionary params;
        Cells blocks;
        std::pair<int, int> end;
    };
    // Every walker starts at Bind's default cell (3, 4). Going right with Range 3 aims at column
    // 6: a block in column 5 stops it at 4, while Bypass carries it on to 6. Left by 9 ends at
    // column 0, the edge of the board.
    const Case cases[] = {
        {"down by default", {{"Range", 2}}, {}, {3, 2}},
        {"left", {{"MovementType", "Left"}, {"Range", 2}}, {}, {1, 4}},
        {"stopped by a block", {{"MovementType", "Right"}, {"Range", 3}}, {{5, 4}}, {4, 4}},
        {"bypassing a block", {{"MovementType", "Right"}, {"Range", 3}, {"Bypass", true}}, {{5, 4}}, {6, 4}},
        {"clamped to the board", {{"MovementType", "Left"}, {"Range", 9}}, {}, {0, 4}},
        {"an unknown type moves down", {{"MovementType", "Sideways"}, {"Range", 1}}, {}, {3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        Block(c.blocks);
        auto [enemy, move] = Bind<EnemyMovementAbility>(EnemyAbilityTrigger::OnAction, c.params);
        int completions = 0;
        auto sub = move->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
        move->Activate();
        EXPECT_EQ(completions, 1) << "it completes at once";
        EXPECT_EQ(At(enemy->BoardPosition()), c.end);
        controller->CleanUpGrid(false);
        Flush();
    }
    // The last case falls back to moving down, but the unknown name must also leave a message.
    EXPECT_TRUE(log.Contains("unknown MovementType Sideways"));
}

}  // namespace
}  // namespace moveabilitytest
