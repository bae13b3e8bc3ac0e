// The board-moving skills in a real battle: where the hurricane, the push-back, the throws,
// the squeeze and the reverse polarity put the board's objects, which enemies they debuff or
// hit, when each use ends, and the guards of their empty and zero cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/BoardMoveSkills.h"
#include "src/battle/skills/active/HurricaneSkill.h"
#include "src/battle/skills/active/PushbackSkill.h"
#include "src/battle/skills/active/ReversePolaritySkill.h"
#include "src/battle/skills/active/SqueezeSkill.h"
#include "src/battle/skills/active/ThrowSkills.h"
#include "src/battle/skills/objects/ReversePolarityBumperScript.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "tests/src/battle/skills/active/StrikeSkillFixture.h"

namespace strikeskilltest {
namespace {

// Adds to the strike fixture what moving skills need: their templates, the hero's own column, the
// buffs laid on an enemy and a count of cancelled uses. Enemies are often placed after the skill
// has started, because the column they must stand in follows from the hero's position.
class BoardMoveBattle : public StrikeSkillBattle {
protected:
    // The base has to set up its battle first; the templates are registered on top of that and
    // before any test creates a skill that spawns from them.
    void SetUp() override {
        StrikeSkillBattle::SetUp();
        RegisterBoardMoveSkillTemplates();  // the walls, bumpers and tunnels the skills make
    }
    /// The column the hero's skills sweep: the board column nearest the hero.
    int HeroColumn() const { return SkillUtils::GetClosestColumn(controller, hero->Position().x); }
    static BoardPosition At(const EnemyScript* enemy) { return enemy->BoardPosition(); }
    // Debuffs that raise the damage taken are found here as well, since they are attached as
    // effects of the Buff type. The size of the list tells how many were laid.
    static std::vector<Effect*> Buffs(EnemyScript* enemy) {
        return enemy->AttachedEffects().GetAllEffects(EffectType::Buff);
    }
    int Cancellations() const { return cancellations_; }
    // Counts from this call on, so it has to come before the use under test. The callback writes
    // to the fixture through this, and the subscription is kept as a member to last for the whole
    // test.
    void CountCancellations() {
        cancelled_ = controller->Events().OnActiveSkillCancelled.Subscribe([this](HeroScript*, ActiveSkill*) { ++cancellations_; });
    }

private:
    engine::Subscription cancelled_;
    int cancellations_ = 0;
};

// ---------------------------------------------------------------------------------------
// Hurricane

TEST(HurricaneRows, TheRowOffsetsAlternateAroundTheScannedRow) {
    struct Case {
        int sign;
        int deltas[5];
    };
    // The distance grows by one after every pair of steps, and the sign decides which side comes
    // first: with -1, step 3 looks at +2 and step 4 at -2; with 1 it is the other way round.
    for (const Case c : {Case{-1, {0, 1, -1, 2, -2}}, Case{1, {0, -1, 1, -2, 2}}})
        for (int k = 0; k < 5; ++k) EXPECT_EQ(ActiveSkillHurricane::GetRowDelta(c.sign, k), c.deltas[k]) << c.sign << " " << k;
}

TEST_F(BoardMoveBattle, TheHurricaneBlowsEvenRowsLeftAndOddRowsRightAndLandsTheViewsInRowOrder) {
    auto* hurricane = StartWith<ActiveSkillHurricane>(ActiveSkillHurricane::Id, R"({"Rows": 4})", {});
    ASSERT_NE(hurricane, nullptr);
    const int c = HeroColumn();
    // The sweep moves enemies one column to either side, so the hero's column must have a
    // neighbour both to the left and to the right.
    ASSERT_GE(c, 1);
    ASSERT_TRUE(StageScript::Of(controller)->IsBoardPositionOnBoard(c + 1, 3));
    EXPECT_FALSE(hurricane->CanUseActiveSkill()) << "no enemy in the swept stretch";
    // Row 0 and row 3 are the first and the last of the four rows, and one is even and the other
    // odd, so both directions and the longest delay are covered.
    EnemyScript* low = PlaceEnemy({c, 0});
    EnemyScript* high = PlaceEnemy({c, 3});
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_TRUE(hurricane->CanUseActiveSkill());
    // The delays of the four rows are 0, 0.5, 1 and 1.5 s.
    for (int row = 0; row < 4; ++row) EXPECT_FLOAT_EQ(hurricane->RowDelay(row), 0.5f * float(row)) << row;

    hurricane->UseActiveSkill();
    // Stops as soon as the low enemy has a new column. The high one is checked at the same moment,
    // so the board positions change together, while the views follow row by row.
    RunUntil([&] { return At(low).Column() != c; }, 3);
    EXPECT_EQ(At(low), BoardPosition(StageScript::Of(controller), c - 1, 0)) << "row 0 is even: the left side first";
    EXPECT_EQ(At(high), BoardPosition(StageScript::Of(controller), c + 1, 3)) << "row 3 is odd: the right side first";
    EXPECT_EQ(Completions(), 0);
    RunSeconds(2.1);
    EXPECT_EQ(Completions(), 1) << "two seconds after the wind starts";
    EXPECT_FALSE(hurricane->HoldsUseWait());
    RunSeconds(1);
    // The local position is the view's offset from its cell. It has to run out to zero even for
    // row 3, whose view sets off last.
    for (const EnemyScript* enemy : {low, high}) {
        const engine::Vec3 local = enemy->transform().LocalPosition();
        EXPECT_NEAR(local.x, 0, 1e-4) << "the view landed on its new cell";
        EXPECT_NEAR(local.y, 0, 1e-4);
    }
}

TEST_F(BoardMoveBattle, AHurricaneOfNoRowsSweepsNothingAndDividesByNothing) {
    auto* hurricane = StartWith<ActiveSkillHurricane>(ActiveSkillHurricane::Id, R"({})", {});
    ASSERT_NE(hurricane, nullptr);
    PlaceEnemy({HeroColumn(), 0});
    EXPECT_FALSE(hurricane->CanUseActiveSkill());
    // The delay depends on the number of rows, and with none it has to be 0 and not the result of
    // a division by zero.
    EXPECT_FLOAT_EQ(hurricane->RowDelay(1), 0);
}

TEST_F(BoardMoveBattle, AHurricaneWithNothingToSweepIsCancelledNeverCompleted) {
    auto* hurricane = StartWith<ActiveSkillHurricane>(ActiveSkillHurricane::Id, R"({"Rows": 2})", {});
    ASSERT_NE(hurricane, nullptr);
    // Subscribed before the use, because the cancel comes inside the call to UseActiveSkill and
    // would otherwise be missed.
    CountCancellations();
    // Without its board the battle has no column to sweep (the battle ends with the frame).
    controller->ForgetBoard(StageScript::Of(controller));
    // The checks follow without running a frame: having found no column, the skill has to cancel
    // and hold no wait by the time this call returns.
    hurricane->UseActiveSkill();
    EXPECT_EQ(Completions(), 0) << "a use that never started is not reported as completed";
    EXPECT_EQ(Cancellations(), 1);
    EXPECT_FALSE(hurricane->HoldsUseWait());
}

// ---------------------------------------------------------------------------------------
// Push-back

TEST(PushbackBand, TheBandIsCentredOnTheHeroAndClippedAtTheEdges) {
    struct Case {
        int column, width, first, end;
    };
    // The band runs from first up to but not including end, and starts at column - width / 2.
    // Around column 0 a width of 3 would be -1 to 2 and is cut to 0 to 2, which leaves two
    // columns: this band loses width at an edge and is not shifted inwards. An even width leans
    // left, so 2 around 3 covers columns 2 and 3.
    for (const Case c : {Case{0, 3, 0, 2}, Case{6, 3, 5, 7}, Case{3, 1, 3, 4}, Case{3, 2, 2, 4}, Case{3, 3, 2, 5}}) {
        const auto [first, end] = ActiveSkillPushback::Band(c.column, c.width, 7);
        EXPECT_EQ(first, c.first) << c.column << " " << c.width;
        EXPECT_EQ(end, c.end) << c.column << " " << c.width;
    }
}

TEST_F(BoardMoveBattle, APushRaisesAStackTogetherAndDebuffsEachMovedEnemyOnce) {
    // With one column the band is the hero's own, so the enemy one column further serves as the
    // control.
    auto* push = StartWith<ActiveSkillPushback>(
        ActiveSkillPushback::Id, R"({"Columns": 1, "Rows": 2, "DamageTakenMult": 1.25, "Duration": 2})", {});
    ASSERT_NE(push, nullptr);
    const int c = HeroColumn();
    // The two stand directly on top of each other, so the lower one cannot rise unless the upper
    // one makes room.
    EnemyScript* lower = PlaceEnemy({c, 0});
    EnemyScript* upper = PlaceEnemy({c, 1});
    EnemyScript* aside = PlaceEnemy({c + 1, 0});
    push->UseActiveSkill();
    RunSeconds(2.2);
    EXPECT_EQ(Completions(), 1) << "two seconds after the push";
    RunSeconds(1);
    // Row 0 + 2 = 2 and row 1 + 2 = 3: the stack keeps its order and its spacing.
    EXPECT_EQ(At(lower), BoardPosition(StageScript::Of(controller), c, 2)) << "pushed two rows";
    EXPECT_EQ(At(upper), BoardPosition(StageScript::Of(controller), c, 3)) << "carried along by the one below";
    EXPECT_EQ(At(aside), BoardPosition(StageScript::Of(controller), c + 1, 0)) << "outside the band";
    for (EnemyScript* moved : {lower, upper}) {
        const std::vector<Effect*> buffs = Buffs(moved);
        ASSERT_EQ(buffs.size(), 1u) << "one debuff however many steps";
        // The amount is laid as it stands in the parameters, 1.25, and is not turned into a bonus
        // of 0.25 as the toss below does.
        EXPECT_FLOAT_EQ(ZVTool::GetValueOrDefault(BuffEffectScript::AmountKey, buffs.front()->Parameters(), 0.0f), 1.25f);
    }
    EXPECT_TRUE(Buffs(aside).empty());
    int starting = 0;
    // The upper enemy has an entry too but is not marked as starting, because it is moved by the
    // one beneath it. Two starting entries would push the same stack twice.
    for (const auto& entry : push->Entries()) starting += entry->starting ? 1 : 0;
    EXPECT_EQ(starting, 1) << "only the lowest object of the column starts";
}

TEST_F(BoardMoveBattle, APushWithoutADebuffAmountMovesButLaysNothing) {
    auto* push = StartWith<ActiveSkillPushback>(ActiveSkillPushback::Id,
                                                R"({"Columns": 1, "Rows": 1, "DamageTakenMult": 0, "Duration": 2})", {});
    ASSERT_NE(push, nullptr);
    // The duration of 2 is still given, so it is the amount of 0 that keeps the debuff from being
    // laid.
    EnemyScript* enemy = PlaceEnemy({HeroColumn(), 0});
    push->UseActiveSkill();
    RunSeconds(3);
    EXPECT_EQ(At(enemy).Row(), 1);
    EXPECT_TRUE(Buffs(enemy).empty());
    EXPECT_EQ(Completions(), 1);
}

// ---------------------------------------------------------------------------------------
// Shockwave and toss

TEST(ThrowFlight, TheFlightTimeFollowsTheDistanceFactor) {
    struct Case {
        float distance, factor;
    };
    // The factor is 1 - 0.8 * (1 - d / 10)^3. At 0 it is 0.2; at 5 the cube is 0.125 and the
    // factor 0.9; at 2.5 the cube is 0.75^3 = 0.421875; at 10 it is 1. A flight lasts 0.7 s times
    // this factor.
    for (const Case c : {Case{0, 0.2f}, Case{5, 0.9f}, Case{10, 1}, Case{2.5f, 1 - 0.8f * 0.421875f}}) {
        EXPECT_NEAR(ThrowSkill::DistanceFactor(c.distance), c.factor, 1e-6) << c.distance;
        EXPECT_NEAR(ThrowSkill::FlightTime(c.distance), c.factor * 0.7f, 1e-6) << c.distance;
    }
    // Past 10 the cube turns negative and the factor exceeds 1: at 12 it is 1.0064. The distance
    // is not capped.
    EXPECT_GT(ThrowSkill::FlightTime(12), 0.7f) << "beyond the full distance the flight lasts longer";
    // With the speed-up after 70 %, a flight of duration parameter D ends at 13/15 of it.
    const float D = 0.7f * 15 / 13;
    // Up to 70 % of D, time and progress are equal. The remaining 30 % are covered between 0.7 D
    // and 13/15 D, a sixth of D, so that last part is on average 1.8 times as fast. D is chosen so
    // that 13/15 of it is exactly 0.7 s.
    EXPECT_NEAR(ThrowSkill::Progress(0.7f * D, D), 0.7f, 1e-6);
    EXPECT_NEAR(ThrowSkill::Progress(0.7f, D), 1, 1e-5);
}

TEST_F(BoardMoveBattle, AShockwaveThrowsItsCountOfFrontEnemiesToTheHighestFreeRow) {
    auto* shockwave = StartWith<ActiveSkillShockwave>(
        ActiveSkillShockwave::Id, R"({"TargetCount": 2, "Rows": 1, "DamageTakenMultAdd": 0.2, "Duration": 2})",
        {{1, 0}, {3, 0}, {5, 0}, {2, 4}});
    ASSERT_NE(shockwave, nullptr);
    // Row numbers start at 0, so Rows - 2 is the row just below the last one; the throws do not
    // land in the last row itself.
    const int top = StageScript::Of(controller)->Rows - 2;
    ASSERT_TRUE(shockwave->CanUseActiveSkill());
    ASSERT_EQ(shockwave->EnemiesToWarp().size(), 2u);
    for (const auto& each : shockwave->EnemiesToWarp()) EXPECT_EQ(each.destination.Row(), top) << "the highest free row";
    shockwave->UseActiveSkill();
    RunUntil([&] { return Completions() > 0; }, 5);
    EXPECT_EQ(Completions(), 1) << "once, when the last throw landed";
    int thrown = 0;
    // Three enemies stand in the front row and two are thrown. Which two is left open, so the test
    // counts the ones that arrived.
    for (int i = 0; i < 3; ++i) thrown += At(enemies[size_t(i)]).Row() == top ? 1 : 0;
    EXPECT_EQ(thrown, 2);
    EXPECT_EQ(At(enemies[3]), BoardPosition(StageScript::Of(controller), 2, 4)) << "not in the front rows";
    EXPECT_FALSE(shockwave->HoldsUseWait());
}

TEST_F(BoardMoveBattle, ATossLandsItsEnemyOnThePickedCellAndDebuffsItsNeighboursByWhatTheTextSays) {
    auto* toss = StartWith<ActiveSkillToss>(ActiveSkillToss::Id,
                                            R"({"TargetCount": 1, "DamageTakenMult": 1.3, "Duration": 2})",
                                            {{2, 0}, {4, 5}});
    ASSERT_NE(toss, nullptr);
    EXPECT_TRUE(toss->CanUseActiveSkill());
    // The pick names the landing cell and not the enemy to throw; the toss takes the one in the
    // front row, enemy 0.
    UseOn(3, 5);
    RunUntil([&] { return Completions() > 0; }, 5);
    EXPECT_EQ(At(enemies[0]), BoardPosition(StageScript::Of(controller), 3, 5));
    // Enemy 1 at (4, 5) is next to the landing cell (3, 5), which makes it the neighbour to be
    // debuffed.
    const std::vector<Effect*> buffs = Buffs(enemies[1]);
    ASSERT_EQ(buffs.size(), 1u) << "the neighbour of the landing";
    // 1.3 reads "30% more damage": the additive bonus is added to 1, so it carries 0.3.
    EXPECT_FLOAT_EQ(ZVTool::GetValueOrDefault(BuffEffectScript::AmountKey, buffs.front()->Parameters(), 0.0f), 0.3f);
    EXPECT_TRUE(Buffs(enemies[0]).empty()) << "the thrown enemy is not debuffed by its own landing";
}

// ---------------------------------------------------------------------------------------
// Squeeze

TEST(SqueezeOrder, TheColumnsAreVisitedNearestFirstLeftBeforeRight) {
    struct Case {
        int column;
        std::vector<int> order;
    };
    // From the hero's column the order goes outwards, left before right at equal distance. Once
    // one side has run out, the rest of the other follows: from 1 the order is 1, 0, 2 and then on
    // to 6.
    for (const Case& c : {Case{3, {3, 2, 4, 1, 5, 0, 6}}, Case{0, {0, 1, 2, 3, 4, 5, 6}}, Case{6, {6, 5, 4, 3, 2, 1, 0}},
                          Case{1, {1, 0, 2, 3, 4, 5, 6}}, Case{5, {5, 4, 6, 3, 2, 1, 0}}})
        EXPECT_EQ(ActiveSkillSqueeze::VisitOrder(c.column, 7), c.order) << c.column;
}

TEST_F(BoardMoveBattle, ASqueezePullsEnemiesIntoTheHerosColumnDebuffsTheMovedAndHitsThoseInFront) {
    auto* squeeze = StartWith<ActiveSkillSqueeze>(
        ActiveSkillSqueeze::Id,
        R"({"Rows": 3, "DamageTakenMult": 1.2, "Duration": 2, "BaseDamageMult": 1, "DamageMult": 2})", {});
    ASSERT_NE(squeeze, nullptr);
    const int c = HeroColumn();
    // The enemy to be pulled starts two columns to the right, so that column has to exist on this
    // board.
    ASSERT_TRUE(StageScript::Of(controller)->IsBoardPositionOnBoard(c + 2, 1));
    EnemyScript* far = PlaceEnemy({c + 2, 1});
    EnemyScript* front = PlaceEnemy({c, 0});
    squeeze->UseActiveSkill();
    // The positions, debuffs and hits are read after completion, since the pull, the debuff and
    // the strike follow one another within the use.
    RunUntil([&] { return Completions() > 0; }, 6);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(At(far), BoardPosition(StageScript::Of(controller), c, 1)) << "slid two columns into the hero's column";
    EXPECT_EQ(At(front), BoardPosition(StageScript::Of(controller), c, 0)) << "already in front";
    EXPECT_EQ(Buffs(far).size(), 1u);
    EXPECT_TRUE(Buffs(front).empty()) << "it did not move";
    const float damage = SkillDamage(2);
    // The order is visible in the numbers: the pulled enemy takes 1.2 times the damage because its
    // debuff is already on it, while the front enemy never moved and takes the plain amount.
    EXPECT_FLOAT_EQ(SkillDamageTo(far), damage * 1.2f) << "the hit lands on the debuff laid by the pull";
    EXPECT_FLOAT_EQ(SkillDamageTo(front), damage);
}

TEST_F(BoardMoveBattle, ASqueezeWhosePulledEnemiesAllGoBeforeSettlingStillEnds) {
    auto* squeeze = StartWith<ActiveSkillSqueeze>(ActiveSkillSqueeze::Id, R"({"Rows": 3, "DamageMult": 1})", {});
    ASSERT_NE(squeeze, nullptr);
    EnemyScript* pulled = PlaceEnemy({HeroColumn() + 2, 1});
    squeeze->UseActiveSkill();
    // The board position changes before the view has arrived, so this stops in the gap where the
    // skill is still waiting for the view to settle. The enemy is destroyed in that gap and its
    // pointer is not used again.
    RunUntil([&] { return At(pulled).Column() == HeroColumn(); }, 3);
    engine::Destroy(&pulled->gameObject());  // gone before its view settles
    RunUntil([&] { return Completions() > 0; }, 6);
    EXPECT_EQ(Completions(), 1) << "the battle never waits for a settle that cannot come";
    EXPECT_FALSE(squeeze->HoldsUseWait());
}

TEST_F(BoardMoveBattle, AThrowWhoseEnemyGoesInFlightStillEndsTheUse) {
    auto* shockwave = StartWith<ActiveSkillShockwave>(ActiveSkillShockwave::Id, R"({"TargetCount": 2, "Rows": 1})",
                                                      {{1, 0}, {5, 0}});
    ASSERT_NE(shockwave, nullptr);
    ASSERT_TRUE(shockwave->CanUseActiveSkill());
    shockwave->UseActiveSkill();
    // One frame puts the throws under way before one of the two enemies is destroyed. The use has
    // to count the lost throw as ended, or the completion after the last landing would never come.
    engine_.Step();
    engine::Destroy(&enemies[0]->gameObject());
    RunUntil([&] { return Completions() > 0; }, 5);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(shockwave->HoldsUseWait());
}

TEST_F(BoardMoveBattle, ASqueezeOfAnEmptyBandEndsAfterItsOwnShow) {
    auto* squeeze = StartWith<ActiveSkillSqueeze>(ActiveSkillSqueeze::Id, R"({"Rows": 1})", {});
    ASSERT_NE(squeeze, nullptr);
    // A negative start means the event has not come yet; the check further down turns that into a
    // failure and keeps it from passing as a very long show.
    double pullStart = -1;
    engine::Subscription pulled = controller->Events().OnActiveSkillUsed.Subscribe([&](HeroScript*, ActiveSkill*) {
        pullStart = Now();
    });
    squeeze->UseActiveSkill();
    RunUntil([&] { return Completions() > 0; }, 6);
    ASSERT_EQ(Completions(), 1) << "a pull that moved nothing still ends";
    ASSERT_GE(pullStart, 0);
    // The small allowance covers rounding in a clock that is added up frame by frame.
    EXPECT_GE(Now() - pullStart, 2.22 - 1e-6) << "after its own show";
    EXPECT_FALSE(squeeze->HoldsUseWait());
}

// ---------------------------------------------------------------------------------------
// Reverse polarity

TEST_F(BoardMoveBattle, AReversePolarityWallSpansItsColumnsAndGoesAtItsLastTurnEnd) {
    // A chance of 0 keeps the silencing volley out of this test, so that only the wall and its
    // lifetime are looked at.
    auto* polarity = StartWith<ActiveSkillReversePolarity>(
        ActiveSkillReversePolarity::Id, R"({"AreaX": 3, "Duration": 2, "Durability": 2, "ActivationChance": 0})", {});
    ASSERT_NE(polarity, nullptr);
    EXPECT_FALSE(polarity->IsValidTarget(Cell(0, 1))) << "only the bottom row";
    UseOn(0, 0);
    EXPECT_EQ(Completions(), 1);
    // A wall of 3 around column 0 would begin at -1. It is moved inwards and keeps its three
    // columns.
    ASSERT_EQ(polarity->EffectedCells().size(), 3u) << "columns 0 to 2";
    EXPECT_EQ(polarity->EffectedCells().back()->BoardPosition().Column(), 2);
    ASSERT_NE(polarity->SpawnedWall(), nullptr);
    ASSERT_NE(polarity->Bumper(), nullptr);
    EXPECT_TRUE(polarity->Bumper()->BumpersActive());
    engine::CastHit2D fromAbove;
    // The normal points away from the surface that was hit. (0, 1) is the upper side, met by
    // something coming down, and (0, -1) is the underside, which the preview passes.
    fromAbove.normal = {0, 1};
    EXPECT_TRUE(polarity->OnAimerEnter(fromAbove)) << "the preview meets it from above";
    engine::CastHit2D fromBelow;
    fromBelow.normal = {0, -1};
    EXPECT_FALSE(polarity->OnAimerEnter(fromBelow));
    // The turn ends are called directly, without playing turns. With a duration of 2 the wall
    // survives the first and goes with its cells at the second.
    polarity->OnTurnEnd();
    EXPECT_NE(polarity->SpawnedWall(), nullptr) << "one turn end left";
    polarity->OnTurnEnd();
    EXPECT_EQ(polarity->SpawnedWall(), nullptr);
    EXPECT_TRUE(polarity->EffectedCells().empty());
}

TEST_F(BoardMoveBattle, AWallPickThatIsNoCellIsCancelledNotCompleted) {
    auto* polarity = StartWith<ActiveSkillReversePolarity>(ActiveSkillReversePolarity::Id,
                                                           R"({"AreaX": 1, "Duration": 2})", {{3, 4}});
    ASSERT_NE(polarity, nullptr);
    CountCancellations();
    // Opens the pick without a tap, so the answer can be handed in directly below.
    polarity->UseActiveSkill();
    // The pick answers with what was chosen: here an enemy, no cell.
    polarity->OnWallPicked({enemies[0]});
    engine_.Step();
    EXPECT_EQ(Completions(), 0);
    EXPECT_EQ(Cancellations(), 1);
    EXPECT_EQ(polarity->SpawnedWall(), nullptr);
    // The rejected pick must not leave a use wait behind, or the battle would stay held by a skill
    // that built no wall.
    EXPECT_FALSE(polarity->HoldsUseWait());
}

TEST_F(BoardMoveBattle, ASureVolleySilencesTheWallsColumnsOnceAndHoldsTheBattleUntilItLands) {
    auto* polarity = StartWith<ActiveSkillReversePolarity>(
        ActiveSkillReversePolarity::Id, R"({"AreaX": 1, "Duration": 3, "ActivationChance": 1})", {{2, 5}, {4, 5}});
    ASSERT_NE(polarity, nullptr);
    // With AreaX 1 the wall covers column 2 alone. Enemy 0 stands above it, and enemy 1 in column
    // 4 is the control.
    UseOn(2, 0);
    polarity->OnTurnEndEnemy();
    // The wait is taken as soon as the volley is launched, so the battle cannot go on while the
    // shots are still in the air.
    EXPECT_TRUE(polarity->HoldsSilenceWait());
    RunSeconds(2.8);
    EXPECT_FALSE(polarity->HoldsSilenceWait());
    EXPECT_TRUE(enemies[0]->StatusEffects().IsSilenced()) << "in the wall's column";
    EXPECT_FALSE(enemies[1]->StatusEffects().IsSilenced());
    // The only enemy above the wall is already silenced, so there is nothing to fire at. No wait
    // may be taken then, since no landing would come to release it.
    polarity->OnTurnEndEnemy();
    EXPECT_FALSE(polarity->HoldsSilenceWait()) << "an enemy already silenced is not fired at again";
}

}  // namespace
}  // namespace strikeskilltest
