/*
 * Checks the value types of the board: positions that clamp to the board they were built on,
 * vectors that keep whatever they are given until they are turned into a world point, and hit
 * results that drop their damage once cancelled. The position tests build their boards through the
 * fixture, whose `stage` always points to the latest one, while an earlier board stays usable
 * through the reference MakeBoard returned. The hit result test needs no board at all.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "src/battle/board/BoardPosition.h"
#include "src/battle/board/TargetHitInfo.h"
#include "tests/src/battle/board/BoardFixture.h"

namespace {

using BoardCoordinatesTest = BoardFixture;

TEST_F(BoardCoordinatesTest, PositionsClampOntoTheBoardWhenBuiltAndWhenWritten) {
    // MakeBoard takes rows before columns, while positions take the column first. The highest cell
    // here is therefore column 6, row 8.
    MakeBoard(9, 7);
    struct Case {
        int column, row, expectColumn, expectRow;
    };
    const Case cases[] = {
        {-2, 12, 0, 8}, {3, 4, 3, 4}, {7, 9, 6, 8}, {6, 8, 6, 8}, {-1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        BoardPosition p(stage, c.column, c.row);
        EXPECT_EQ(p.Column(), c.expectColumn) << c.column << "," << c.row;
        EXPECT_EQ(p.Row(), c.expectRow) << c.column << "," << c.row;
    }
    EXPECT_EQ(BoardPosition(stage, -2, 12).ToString(), "[BoardPosition: Row=8, Column=0]");

    BoardPosition p(stage, 3, 4);
    p.SetRow(-1);
    EXPECT_EQ(p.Row(), 0);
    p.SetRow(50);
    EXPECT_EQ(p.Row(), 8);
    p.SetColumn(50);
    EXPECT_EQ(p.Column(), 6);
}

TEST_F(BoardCoordinatesTest, WritesClampToTheSizeTakenAtConstructionNotToALaterBoard) {
    MakeBoard(9, 7);
    BoardPosition built(stage, 6, 8);
    MakeBoard(4, 3);
    // Row 7 fits the maximum of 8 stored when the position was built, although the new board ends
    // at row 3.
    built.SetRow(7);
    EXPECT_EQ(built.Row(), 7) << "the maxima stay those of the board it was built on";
    EXPECT_EQ(BoardPosition(stage, 6, 8), BoardPosition(stage, 2, 3)) << "new positions clamp to the new board";
}

TEST_F(BoardCoordinatesTest, APositionClampsToAndStandsOnTheBoardItIsHandedNotTheBattlesCurrentOne) {
    // The reference stays valid after the next call, because MakeBoard creates a new stage object
    // and does not remove the old one.
    StageScript& wide = MakeBoard(9, 7);
    MakeBoard(4, 3);  // the battle's board from now on
    const BoardPosition onWide(&wide, 6, 8);
    EXPECT_EQ(onWide.Column(), 6);
    EXPECT_EQ(onWide.Row(), 8) << "the handed board's size, not the current board's";
    EXPECT_EQ(BoardPosition(stage, 6, 8), BoardPosition(stage, 2, 3));
    EXPECT_EQ(onWide.ToVector3(&wide), wide.GetCell(6, 8)->transform().Position());
    // Cell (1, 1) exists on both boards, so the position needs no clamping and the result depends
    // only on the board passed in.
    EXPECT_EQ(BoardPosition(&wide, 1, 1).ToVector3(stage), stage->GetCell(1, 1)->transform().Position())
        << "the world point is that of the board it is asked on";
    EXPECT_EQ(BoardVector(9, 9).ToVector2(&wide), wide.GetCell(6, 8)->transform().Position().xy());
    EXPECT_EQ(onWide.ToVector3(nullptr), engine::Vec3{}) << "no board: the origin";
}

TEST_F(BoardCoordinatesTest, AZeroPositionStoresOnlyZeroAndABoardlessPositionIsTheOrigin) {
    // A default position has maxima of 0, so every later write is clamped back to 0.
    BoardPosition zero;
    zero.SetRow(5);
    zero.SetColumn(3);
    EXPECT_EQ(zero.Row(), 0);
    EXPECT_EQ(zero.Column(), 0);
    BoardPosition boardless(nullptr, 4, 4);  // no board: maxima 0
    EXPECT_EQ(boardless, BoardPosition());
}

TEST_F(BoardCoordinatesTest, VectorsKeepAnyValueAndCompareWithPositionsByRowAndColumn) {
    MakeBoard(10, 7);
    BoardVector v(-1, 20);
    EXPECT_EQ(v.Column, -1);
    EXPECT_EQ(v.Row, 20);
    // On 10 rows and 7 columns, (-1, 20) becomes column 0, row 9; the clamping happens during the
    // conversion and the vector itself keeps its values.
    EXPECT_EQ(v.ToVector2(stage), BoardPosition(stage, 0, 9).ToVector2(stage)) << "the world point of the clamped cell";
    EXPECT_EQ(BoardPosition(stage, 0, 9).ToVector2(stage), stage->GetCell(0, 9)->transform().Position().xy());

    EXPECT_TRUE(BoardVector(3, 4) == BoardPosition(stage, 3, 4));
    EXPECT_FALSE(BoardVector(4, 3) == BoardPosition(stage, 3, 4));
    EXPECT_TRUE(BoardVector(3, 4) != BoardPosition(stage, 4, 4));
    EXPECT_EQ(BoardVector(BoardPosition(stage, 5, 2)), BoardVector(5, 2));
    EXPECT_EQ(BoardPosition(stage, BoardVector(9, -3)), BoardPosition(stage, 6, 0));
    EXPECT_EQ(BoardVector(3, 4).ToString(), "[BoardVector: row=4, column=3]");
    EXPECT_EQ(BoardPosition(stage, 3, 4).ToString(), "[BoardPosition: Row=4, Column=3]");

    // Equal positions must also hash alike, or the repeated (1, 2) would be kept twice; (2, 1)
    // shows that the order of the two numbers matters.
    std::unordered_set<BoardPosition> set = {BoardPosition(stage, 1, 2), BoardPosition(stage, 1, 2), BoardPosition(stage, 2, 1)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(TargetHitInfoTest, AMissCarriesNoDamageAndAHitOnceCancelledStaysAMiss) {
    // The 50 is given but the hit flag is not, and without it the damage reads as 0.
    EXPECT_EQ(TargetHitInfo(50, {}).DamageDealt(), 0);
    EXPECT_FALSE(TargetHitInfo().DidHit());

    TargetHitInfo hit(40, {.didHit = true, .ignoreShield = true, .isCrit = true});
    EXPECT_EQ(hit.DamageDealt(), 40);
    hit.SetDamageDealt(25);
    EXPECT_EQ(hit.DamageDealt(), 25);
    // Two listeners cancel in turn, a third tries to revive the hit.
    hit.SetDidHit(false);
    hit.SetDidHit(false);
    EXPECT_FALSE(hit.DidHit());
    EXPECT_EQ(hit.DamageDealt(), 0);
    // Cancelling works one way only: neither a later true nor a new damage value brings the hit
    // back, whereas the flags for shield and crit outlive it.
    hit.SetDidHit(true);
    EXPECT_FALSE(hit.DidHit());
    hit.SetDamageDealt(30);
    EXPECT_EQ(hit.DamageDealt(), 0);
    EXPECT_TRUE(hit.IgnoreShield);
    EXPECT_TRUE(hit.IsCrit);
}

}  // namespace
