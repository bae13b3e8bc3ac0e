// The gamble in a real battle: what a row pays for the columns its enemies fill, the silence
// on the row, the power-ups that land and the one completion of each use, its guards against
// a group size of 0, and the slot machine on a board wider than its seven blocks.

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/powerups/PowerUpTemplates.h"
#include "src/battle/skills/active/GambleMachine.h"
#include "src/battle/skills/active/GambleSkill.h"
#include "src/model/ServerVarsModel.h"
#include "tests/src/battle/skills/active/StrikeSkillFixture.h"
#include "tests/support/LogCapture.h"

namespace strikeskilltest {
namespace {

using testsupport::LogCapture;

// One draw and what it must give: the number of filled columns, the random number r, the groups
// that pay and the number of preferred cells.
struct PayoutCase {
    int filled;
    float r;
    // Seven columns in groups of three make three groups, the last with a single column, so there
    // is one flag for each.
    std::array<bool, 3> paying;
    int cells;
};

// The filled columns are counted off group by group. Five fill the first group and two thirds of
// the second, so r = 0.5 pays the second and r = 0.7 does not. The seventh column fills the last
// group by itself, so that one pays even at r = 0.9.
TEST(GamblePayout, FullGroupsAlwaysPayAndAPartialGroupPaysWithItsShareOfTheGroup) {
    // Groups of three on a seven-column board.
    const PayoutCase cases[] = {
        {3, 0.0f, {true, false, false}, 1},  {3, 0.99f, {true, false, false}, 1},
        {5, 0.5f, {true, true, false}, 2},   {5, 0.7f, {true, false, false}, 1},
        {7, 0.9f, {true, true, true}, 3},    {2, 0.5f, {true, false, false}, 1},
        {2, 0.7f, {false, false, false}, 0}, {0, 0.0f, {false, false, false}, 0},
    };
    for (const PayoutCase& c : cases) {
        const auto payout = ActiveSkillGamble::Draw(c.r, c.filled, 3, 7);
        EXPECT_EQ(payout.paying, c.paying) << "E = " << c.filled << ", r = " << c.r;
        EXPECT_EQ(payout.preferredCells, c.cells) << "E = " << c.filled << ", r = " << c.r;
    }
    // Three of the five columns fill the first group; the two left over are two of the next
    // group's three.
    EXPECT_FLOAT_EQ(ActiveSkillGamble::Draw(0, 5, 3, 7).finalDropChance, 2.0f / 3);
    // The expected payouts: E = 3 pays one, E = 5 one and two thirds, E = 7 three.
    const auto expected = [](int filled) {
        constexpr int kDraws = 300;
        float total = 0;
        for (int i = 0; i < kDraws; ++i) {
            // Takes the midpoints of 300 equal steps in place of random numbers, so the average is
            // the same on each run. For five filled columns the draws 0 to 199 lie below two
            // thirds and pay twice, the other 100 once: 500 / 300 = 5 / 3.
            const auto payout = ActiveSkillGamble::Draw((float(i) + 0.5f) / kDraws, filled, 3, 7);
            for (bool pays : payout.paying) total += pays ? 1.0f : 0.0f;
        }
        return total / kDraws;
    };
    EXPECT_FLOAT_EQ(expected(3), 1);
    EXPECT_NEAR(expected(5), 5.0f / 3, 0.01);
    EXPECT_FLOAT_EQ(expected(7), 3);
    // A group size of 0 never divides by it.
    const auto guarded = ActiveSkillGamble::Draw(0.5f, 4, 0, 7);
    // Here the 0 goes straight into Draw, and all three groups pay. The skill itself never gets
    // that far with a 0 from its record, because it reads it as three, as a later test shows.
    EXPECT_EQ(guarded.paying, (std::array<bool, 3>{true, true, true}));
}

class GambleBattle : public StrikeSkillBattle {
protected:
    void SetUp() override {
        StrikeSkillBattle::SetUp();
        // The power-ups the gamble pays out.
        RegisterPowerUpTemplates();
        RegisterPowerUpClasses();
    }
    // The tests compare this with a count taken before the use, so power-ups already on the board
    // do not matter.
    int PowerUps() const { return int(controller->AllPowerUpsList().size()); }
    int Machines() const { return int(engine::World::Current().FindObjectsOfType<GambleScript>(true).size()); }
};

TEST_F(GambleBattle, ARowOfThreeIsSilencedSpinsAndPaysOnePowerUpBeforeTheUseEnds) {
    // Row 3 holds three enemies in columns 1, 2 and 4, with a gap: the payout goes by how many
    // columns are filled, not by their being side by side. The enemy at (5, 6) checks that other
    // rows are left alone, and the pawn stands alone in row 5.
    auto* gamble = StartWith<ActiveSkillGamble>(ActiveSkillGamble::Id,
                                                R"({"ActivationCount": 3, "Duration": 2, "BuffDamageMult": 0.4})",
                                                {{1, 3}, {2, 3}, {4, 3}, {5, 6}, {0, 5, {"Pawn"}}});
    ASSERT_NE(gamble, nullptr);
    EXPECT_TRUE(gamble->IsValidTarget(Cell(6, 3))) << "any cell of a row with enemies";
    EXPECT_FALSE(gamble->IsValidTarget(Cell(3, 5))) << "a row of pawns only";
    EXPECT_FALSE(gamble->IsValidTarget(Cell(3, 2)));
    const int before = PowerUps();

    // Picks an empty cell of row 3, since the choice is of the row and not of an enemy.
    UseOn(6, 3);
    EXPECT_TRUE(gamble->HoldsUseWait());
    EXPECT_EQ(Machines(), 1);
    // Long enough for the silence to be on, short enough for the reels to be turning still.
    RunSeconds(0.5);
    // The enemies are indexed in the order of the placements above, so 0 to 2 are the row and 3 is
    // the one at (5, 6).
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(enemies[size_t(i)]->StatusEffects().IsSilenced()) << "enemy " << i;
    EXPECT_FALSE(enemies[3]->StatusEffects().IsSilenced()) << "another row";
    EXPECT_EQ(Completions(), 0) << "the reels still spin";
    RunSeconds(12);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(gamble->HoldsUseWait());
    EXPECT_EQ(PowerUps(), before + 1) << "three columns fill one group";
    EXPECT_EQ(Machines(), 0) << "the machine goes after its play";
}

TEST_F(GambleBattle, AGroupSizeBelowOneIsLoggedAndReadAsThree) {
    // Must be listening before StartWith, because the message comes while the skill is set up and
    // not when it is used.
    LogCapture log;
    auto* gamble = StartWith<ActiveSkillGamble>(ActiveSkillGamble::Id, R"({"ActivationCount": 0, "Duration": 1})",
                                                {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}});
    ASSERT_NE(gamble, nullptr);
    EXPECT_EQ(gamble->slotGroupSize, 3);
    // The chance follows the corrected size, one column's share of a group of three.
    EXPECT_FLOAT_EQ(gamble->dropChance, 1.0f / 3);
    EXPECT_TRUE(log.Contains("ActivationCount 0 is below 1"));
    const int before = PowerUps();
    UseOn(3, 2);
    RunSeconds(12);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(PowerUps(), before + 3) << "a full row pays every group";
}

/// A board of nine columns for one test.
class WideBoard {
public:
    // Saves the shared static width and sets nine. The destructor puts the old value back even
    // when a failed assertion leaves the test early, so later tests get their usual board.
    WideBoard() : width_(ServerVarsModel::StageWidth) { ServerVarsModel::StageWidth = 9; }
    ~WideBoard() { ServerVarsModel::StageWidth = width_; }
    // A copy would write the width back at its own end too, while the original still needs the
    // wide board.
    WideBoard(const WideBoard&) = delete;
    WideBoard& operator=(const WideBoard&) = delete;

private:
    int width_;
};

TEST_F(GambleBattle, ARowWiderThanTheMachineShowsSevenCardsAndStillPaysAndEnds) {
    // Has to come before StartWith, so that the stage is built with nine columns; the check of
    // Columns below makes sure that it was.
    WideBoard wide;
    std::vector<Placement> row;
    for (int column = 0; column < 9; ++column) row.push_back({column, 4});
    auto* gamble = StartWith<ActiveSkillGamble>(ActiveSkillGamble::Id, R"({"ActivationCount": 3, "Duration": 1})", row);
    ASSERT_NE(gamble, nullptr);
    ASSERT_EQ(StageScript::Of(controller)->Columns, 9);
    const int before = PowerUps();
    // Column 8 lies past the machine's seven blocks and must still be a valid pick. Nine filled
    // columns make three full groups, hence three power-ups.
    UseOn(8, 4);
    RunSeconds(12);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(PowerUps(), before + 3);
}

TEST_F(GambleBattle, TheMachineRefusesAPlayItCannotShowAndRunsNothing) {
    StartWith<ActiveSkillGamble>(ActiveSkillGamble::Id, R"({"ActivationCount": 3})", {{2, 2}});
    engine::GameObject* object = CoreGameUtilities::SpawnObjectInCoreGame(controller, GambleScript::TemplatePath, {});
    ASSERT_NE(object, nullptr);
    auto* machine = object->GetComponent<GambleScript>();
    int ran = 0;
    LogCapture log;
    // The columns are fine here; the reward list is refused, with two groups where the machine
    // wants three.
    std::vector<int> columns{1, 2};
    EXPECT_FALSE(machine->PlayGamble(columns, ActiveSkillGamble::potentialRewardList, {{}, {}}, 1, 1, {[&] { ++ran; }}));
    EXPECT_TRUE(log.Contains("Reward size is incorect"));
    // Eight entries are one more than the machine's seven blocks, while the three reward groups
    // are now right.
    std::vector<int> tooMany(8, 0);
    EXPECT_FALSE(machine->PlayGamble(tooMany, ActiveSkillGamble::potentialRewardList, {{}, {}, {}}, 1, 1, {[&] { ++ran; }}));
    EXPECT_TRUE(log.Contains("Incorrect number of enemy indexes"));

    std::vector<int> unsorted{5, 4};
    ASSERT_TRUE(machine->PlayGamble(unsorted, ActiveSkillGamble::potentialRewardList, {{"powerUpExtraBall"}, {}, {}}, 1,
                                    1, {[&] { ++ran; }}));
    // The machine sorts the caller's own vector, so a caller that needs its order afterwards must
    // keep a copy.
    EXPECT_EQ(unsorted, (std::vector<int>{4, 5})) << "sorted in place";
    // Group indexes outside 0 to 2 are held to the nearest end, so 5 gives the place of 2 and -1
    // that of 0.
    EXPECT_EQ(machine->GetPowerUpSpawnPosition(5).x, machine->GetPowerUpSpawnPosition(2).x);
    EXPECT_EQ(machine->GetPowerUpSpawnPosition(-1).x, machine->GetPowerUpSpawnPosition(0).x);
    RunSeconds(8);
    // All three calls count into the same variable, so a single run also proves that the two
    // refused plays never ran their actions.
    EXPECT_EQ(ran, 1) << "the completion actions run once, at the end of the spin";
}

}  // namespace
}  // namespace strikeskilltest
