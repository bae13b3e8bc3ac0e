// The foundations of the target queries on a real battle: the pools of the groups, tag
// filtering, what a cell stands for, the enemy lists, the random draw and the list operations.

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/effects/Effect.h"
#include "tests/src/battle/board/targeting/TargetingFixture.h"

namespace targetingtest {
namespace {

using Targeting::TargetList;

// An effect that does nothing of its own except report the type Stun, so the tests can mark an
// enemy and then ask for enemies by effect type.
class StunMark : public Effect {
public:
    static constexpr std::string_view ClassName = "StunMark";
    ::EffectType EffectType() const override { return ::EffectType::Stun; }
};

class TargetQueries : public TargetingFixture {};

// Compares pointers, so the result tells an absent target (0) from one listed once (1) or repeated
// (2 or more), which a plain search could not do.
size_t CountOf(const TargetList& list, const ITarget* target) {
    return size_t(std::count(list.begin(), list.end(), target));
}

// The sizes and positions here come from one hero team of five, one enemy and the full grid, so a
// group that adds too much or too little shows up as a number.
TEST_F(TargetQueries, PoolsJoinInListOrderAndOnlyTheCellsComeTwice) {
    EnemyScript* enemy = Enemy(2, 3);
    // The fixture's 7 x 10 board gives 70 cells, so the pool of Any below holds 5 + 1 + 70 = 76
    // entries.
    const size_t cells = size_t(board->Rows * board->Columns);

    const TargetList any = Targeting::GetTargets(controller, TargetGroup::Any);
    // This one is an ASSERT because the checks after it index into the list and would read past
    // the end of a shorter one.
    ASSERT_EQ(any.size(), 5 + 1 + cells);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(any[size_t(i)], Hero(i)) << "heroes first, in team order";
    EXPECT_EQ(any[5], enemy) << "then the enemies";
    EXPECT_EQ(any[6], Cell(0, 0)) << "then the cells, column by column";
    EXPECT_EQ(any[7], Cell(0, 1));
    // The cells start at index 6 and a column holds Rows of them, so 6 + Rows is the first cell of
    // column 1.
    EXPECT_EQ(any[6 + size_t(board->Rows)], Cell(1, 0));

    // The order of the groups matters only around the cells: StageCell then Any gives 6 + 2 * 70 =
    // 146 entries, while Any then StageCell gives 76. Heroes named again, or followed by Any, are
    // still listed once.
    struct Case {
        const char* name;
        TargetGroups groups;
        size_t size;
    } cases[] = {
        {"cells before any", {TargetGroup::StageCell, TargetGroup::Any}, 5 + 1 + 2 * cells},
        {"any before cells", {TargetGroup::Any, TargetGroup::StageCell}, 5 + 1 + cells},
        {"heroes twice", {TargetGroup::Heroes, TargetGroup::Heroes}, 5},
        {"heroes then any", {TargetGroup::Heroes, TargetGroup::Any}, 5 + 1 + cells},
        {"the team and power-ups add nothing", {TargetGroup::Player, TargetGroup::PowerUps}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Targeting::GetTargets(controller, c.groups).size(), c.size) << c.name;
    EXPECT_TRUE(Targeting::GetTargets(nullptr, TargetGroup::Any).empty()) << "no battle, no pool";
    EXPECT_TRUE(Targeting::GetAllEmptyCells(nullptr).empty());
}

// The first list of a filter names the tags a target must have and the second the tags it must not
// have. An empty list sets no condition.
TEST_F(TargetQueries, FiltersNeedEveryIncludeTagAndNoExcludeTag) {
    EnemyScript* both = Enemy(0, 0, {"Pawn", "Elite"});
    Enemy(1, 0, {"Pawn"});
    EnemyScript* plain = Enemy(2, 0, {"Enemy"});
    const TargetFilter bossOnly({"Boss"}, {});
    EXPECT_TRUE(Targeting::GetTargets(controller, TargetGroup::Enemies, &bossOnly).empty()) << "no boss on the board";
    // The enemy tagged only Pawn has one of the two tags and is still left out, which shows that
    // the include tags are joined by "and".
    const TargetFilter pawnAndElite({"Pawn", "Elite"}, {});
    EXPECT_EQ(Targeting::GetTargets(controller, TargetGroup::Enemies, &pawnAndElite), TargetList{both});
    // With nothing to include, whatever lacks the Pawn tag passes. That drops both pawns, even the
    // one that is also Elite.
    const TargetFilter noPawns({}, {"Pawn"});
    EXPECT_EQ(Targeting::GetTargets(controller, TargetGroup::Enemies, &noPawns), TargetList{plain});
}

// The last argument of GetTargets decides whether untargetable enemies are kept. The filter asks
// for a tag this enemy does have, so the Untargetable tag alone explains the empty results.
TEST_F(TargetQueries, UntargetableIsRemovedUnlessOverriddenEvenWithAFilter) {
    EnemyScript* hidden = Enemy(0, 0, {"Enemy", "Untargetable"});
    const TargetFilter enemies({"Enemy"}, {});
    EXPECT_EQ(Targeting::GetTargets(controller, TargetGroup::Enemies, &enemies, true), TargetList{hidden});
    EXPECT_TRUE(Targeting::GetTargets(controller, TargetGroup::Enemies, &enemies, false).empty());
    EXPECT_TRUE(Targeting::GetTargets(controller, TargetGroup::Enemies, nullptr, false).empty());
    // FilterTarget makes the same decision for a single target: it hands back the target itself
    // when it passes and null when it does not.
    EXPECT_EQ(Targeting::FilterTarget(hidden, true, nullptr), hidden);
    EXPECT_EQ(Targeting::FilterTarget(hidden, false, nullptr), nullptr);
}

// Three cells hold something, but only the enemy makes its cell count as occupied, so the pool
// shrinks from 70 to 69.
TEST_F(TargetQueries, OnlyEmptyCellsSkipsTheEnemiesCellsButNotPowerUpsOrTerrain) {
    Enemy(1, 1);
    Object(2, 2);                                          // a power-up on Block
    Object(3, 3, GridLayer::Ground, TargetGroup::StageCell);  // terrain
    TargetFilter emptyCells;
    emptyCells.SetOnlyEmptyCells(true);
    const TargetList cells = Targeting::GetTargets(controller, TargetGroup::StageCell, &emptyCells);
    EXPECT_EQ(cells.size(), size_t(board->Rows * board->Columns - 1));
    EXPECT_EQ(CountOf(cells, Cell(1, 1)), 0u);
    EXPECT_EQ(CountOf(cells, Cell(2, 2)), 1u);
    EXPECT_EQ(CountOf(cells, Cell(3, 3)), 1u);
}

// One enemy of each rank is enough to tell the lists apart. The vectors are compared in order, so
// the results must also keep the order in which the enemies were placed.
TEST_F(TargetQueries, EnemyListsByTagAndEffect) {
    EnemyScript* normal = Enemy(0, 0, {"Enemy"});
    EnemyScript* pawn = Enemy(1, 0, {"Pawn", "LightPawn"});
    EnemyScript* elite = Enemy(2, 0, {"Elite"});
    EnemyScript* boss = Enemy(3, 0, {"Boss"});
    using Enemies = std::vector<EnemyScript*>;
    // The plain list already leaves the pawn out; a caller that wants pawns must use a query that
    // names them.
    EXPECT_EQ(Targeting::GetEnemies(controller), (Enemies{normal, elite, boss}));
    EXPECT_EQ(Targeting::GetNonBossEnemies(controller), (Enemies{normal, elite}));
    EXPECT_EQ(Targeting::GetNonEliteEnemies(controller), (Enemies{normal}));
    EXPECT_EQ(Targeting::GetNormalAndPawnEnemies(controller), (Enemies{normal, pawn}));
    EXPECT_EQ(Targeting::GetLightPawnEnemies(controller), (Enemies{pawn}));
    EXPECT_EQ(Targeting::GetEliteEnemies(controller), (Enemies{elite}));
    // The fixture gives each enemy its own design id, so a lookup by id finds exactly one.
    EXPECT_EQ(Targeting::GetEnemiesByID(controller, elite->EnemyBaseInfo().ID(), nullptr, false), (Enemies{elite}));

    // The boss is left without the effect on purpose, so that the query for enemies without it has
    // something to find.
    for (EnemyScript* enemy : {normal, pawn, elite}) Effect::CreateEffect<StunMark>({.target = enemy, .duration = 3});
    const TargetFilter elitesOnly({"Elite"}, {});
    // With true as the last argument the result is the stunned normal enemy, though it lacks the
    // Elite tag. The elite and the pawn are stunned as well but do not appear.
    EXPECT_EQ(Targeting::GetEnemiesWithEffect(controller, EffectType::Stun, &elitesOnly, true), (Enemies{normal}))
        << "the normal enemies ignore the filter";
    // With false the filter applies to the stunned enemies, and only the elite passes it.
    EXPECT_EQ(Targeting::GetEnemiesWithEffect(controller, EffectType::Stun, &elitesOnly, false), (Enemies{elite}));
    EXPECT_EQ(Targeting::GetEnemiesWithoutEffect(controller, EffectType::Stun, nullptr, false), (Enemies{boss}))
        << "the pawn is stunned, the boss is not";
}

// 10.9 counts as 10 and so passes a threshold of 10, which makes the limit inclusive after
// rounding; 11.0 stays 11 and fails.
TEST_F(TargetQueries, HealthThresholdsRoundTheHPDown) {
    EnemyScript* low = Enemy(0, 0);
    EnemyScript* high = Enemy(1, 0);
    // The maximum is set first, so both current values lie well below it.
    for (EnemyScript* enemy : {low, high}) enemy->Data().MaxHP = 100;
    low->SetCurrentHP(10.9f);
    high->SetCurrentHP(11.0f);
    const TargetList both{low, high};
    EXPECT_EQ(Targeting::GetEnemiesBelowHP(both, 10, nullptr), TargetList{low});
    EXPECT_EQ(Targeting::GetLowestEnemyHP(both), 10);
    // An empty list gives the largest int instead of 0, so a caller must not take the result for a
    // real HP value without checking for it.
    EXPECT_EQ(Targeting::GetLowestEnemyHP({}), INT_MAX);
}

// Covers a count of zero, a negative count, a count above the size of the list, and a repeatable
// draw.
TEST_F(TargetQueries, TheRandomDrawTakesDistinctEntriesInDrawOrderAndReplaysItsSeed) {
    EnemyScript* a = Enemy(0, 0);
    EnemyScript* b = Enemy(1, 0);
    EXPECT_TRUE(Targeting::GetRandomList(0, {a, b}).empty());
    EXPECT_TRUE(Targeting::GetRandomList(-1, {a, b}).empty());
    const TargetList drawn = Targeting::GetRandomList(3, {a, b});
    ASSERT_EQ(drawn.size(), 2u) << "no more than there are";
    EXPECT_NE(drawn[0], drawn[1]);
    // Entries are distinct by their place in the list, not by the target they point to, so a
    // caller that needs distinct targets must remove duplicates first.
    EXPECT_EQ(Targeting::GetRandomList(2, {a, a}), (TargetList{a, a})) << "a candidate listed twice can come twice";

    const TargetList pool = Targeting::GetTargets(controller, TargetGroup::StageCell);
    // The generator is seeded right before each of the two draws, because another draw in between
    // would move its sequence on. Ten ordered picks out of 70 cells hardly match by chance.
    engine::Engine::Current().gameplayRandom().Seed(7);
    const TargetList first = Targeting::GetRandomList(10, pool);
    engine::Engine::Current().gameplayRandom().Seed(7);
    EXPECT_EQ(Targeting::GetRandomList(10, pool), first) << "the draw comes from the gameplay generator";
}

// TryAddTarget may append something other than the candidate: a cell is added as itself when
// StageCell is asked for alone, but gives way to its enemy when the groups include enemies.
TEST_F(TargetQueries, ACellStandsForItsEnemyOrPowerUpWhenTheGroupsWantThem) {
    EnemyScript* enemy = Enemy(1, 1);
    ITarget* powerUp = Object(2, 2);
    // Any behaves differently here than in GetTargets: there its pool contains the cells, here an
    // empty cell offered for Any adds nothing.
    struct Case {
        const char* name;
        ITarget* candidate;
        TargetGroups groups;
        ITarget* expected;  // null: nothing appended
    } cases[] = {
        {"cells wanted: the cell", Cell(1, 1), TargetGroup::StageCell, Cell(1, 1)},
        {"enemies and cells: the enemy", Cell(1, 1), {TargetGroup::Enemies, TargetGroup::StageCell}, enemy},
        {"any: the enemy", Cell(1, 1), TargetGroup::Any, enemy},
        {"any alone gives no empty cell", Cell(0, 0), TargetGroup::Any, nullptr},
        {"power-ups: the power-up", Cell(2, 2), TargetGroup::PowerUps, powerUp},
        {"enemies only: no power-up", Cell(2, 2), TargetGroup::Enemies, nullptr},
        {"a hero for heroes", Hero(0), TargetGroup::Heroes, Hero(0)},
    };
    for (const Case& c : cases) {
        // A fresh list for each case keeps the duplicate test out of these results; it is checked
        // separately below.
        TargetList list;
        Targeting::TryAddTarget(c.candidate, list, c.groups, false);
        EXPECT_EQ(list, c.expected ? TargetList{c.expected} : TargetList{}) << c.name;
    }

    TargetList list{Cell(1, 1)};
    Targeting::TryAddTarget(Cell(1, 1), list, TargetGroup::StageCell, false);
    EXPECT_EQ(list.size(), 1u) << "the same candidate is not added twice";
    // The cell would resolve to its enemy, which is not in the list yet. The cell itself is, and
    // that is enough to stop the call.
    Targeting::TryAddTarget(Cell(1, 1), list, TargetGroup::Enemies, false);
    EXPECT_EQ(list, (TargetList{Cell(1, 1)})) << "the duplicate test compares the candidate itself";
    // With true as the last argument the listed cell no longer stops the call, so its enemy is
    // appended after it.
    Targeting::TryAddTarget(Cell(1, 1), list, TargetGroup::Enemies, true);
    EXPECT_EQ(list, (TargetList{Cell(1, 1), enemy}));
}

// The only enemy is untargetable, so each lookup that finds it depends on the flag that overrides
// this tag.
TEST_F(TargetQueries, TargetsResolveToWhatStandsOnThem) {
    EnemyScript* hidden = Enemy(1, 1, {"Untargetable"});
    ITarget* powerUp = Object(2, 2);
    EXPECT_EQ(Targeting::GetEnemyFromTarget(Cell(1, 1), true, nullptr), hidden);
    EXPECT_EQ(Targeting::GetEnemyFromTarget(Cell(1, 1), false, nullptr), nullptr);
    // An empty cell and a hero both resolve to null, so callers have to test the result before
    // they use it.
    EXPECT_EQ(Targeting::GetEnemyFromTarget(Cell(0, 0), true, nullptr), nullptr);
    EXPECT_EQ(Targeting::GetEnemyFromTarget(Hero(0), true, nullptr), nullptr);
    EXPECT_EQ(Targeting::GetPowerUpFromTarget(Cell(2, 2), false), powerUp);
    EXPECT_EQ(Targeting::GetPowerUpFromTarget(powerUp, false), powerUp);
    EXPECT_EQ(Targeting::GetGridObjectFromTarget(Cell(1, 1), true), hidden);
    EXPECT_EQ(Targeting::GetBoardTarget(controller, BoardPosition(StageScript::Of(controller), 1, 1), nullptr, true), hidden);
    // An empty position falls back to its cell, where GetEnemyFromTarget would give null.
    EXPECT_EQ(Targeting::GetBoardTarget(controller, BoardPosition(StageScript::Of(controller), 0, 0), nullptr, false), Cell(0, 0));
    EXPECT_TRUE(Targeting::TargetSetHasEnemy({Cell(0, 0), Cell(1, 1)}, true));
    EXPECT_FALSE(Targeting::TargetSetHasEnemy({Cell(0, 0), Cell(1, 1)}, false));
    EXPECT_TRUE(Targeting::TargetSetHasPowerUp({Cell(2, 2)}));
}

TEST_F(TargetQueries, ListOperationsKeepTheirOrder) {
    EnemyScript* e1 = Enemy(0, 5);
    EnemyScript* e2 = Enemy(1, 0);
    StageCell* c1 = Cell(3, 3);
    StageCell* c2 = Cell(4, 4);

    // The first occurrence of a target keeps its place and later ones are dropped.
    TargetList list{e1, c1, e1, c2};
    Targeting::RemoveDuplicateTargets(list);
    EXPECT_EQ(list, (TargetList{e1, c1, c2}));

    // The enemy at column 0, row 5 comes before the one at column 1, row 0; sorting by row first
    // would turn them round. The cell is dropped from the result.
    EXPECT_EQ(Targeting::OrderEnemyTargetsByBoardPosition({e2, c1, e1}), (std::vector<EnemyScript*>{e1, e2}))
        << "column first";
    EXPECT_EQ(Positions({e1, c1, Hero(0)}), (std::vector<std::pair<int, int>>{{0, 5}, {3, 3}, {-1, -1}}));
    // A hero has no board position, so three targets give two positions.
    EXPECT_EQ(Targeting::GetBoardPositionFromTargets({e1, Hero(0), c2}).size(), 2u);

    TargetList rows{e1, c1, e2};
    Targeting::RemoveRow(rows, 0);
    EXPECT_EQ(rows, (TargetList{e1, c1})) << "cells stay, the enemy of row 0 goes";
    // Rows 3 and 5 are both removed, yet only the enemy on row 5 goes; the cell on row 3 stays
    // because it is not an enemy.
    Targeting::RemoveRows(rows, {3, 5});
    EXPECT_EQ(rows, (TargetList{c1}));

    // The expected ranges equal (sideLength - size) / 2 in int division: (4 - 1) / 2 is 1, (3 - 2)
    // / 2 is 0, and a side shorter than the target gives a negative range, (1 - 3) / 2 = -1.
    struct Case {
        int sideLength, size, range;
    } cases[] = {{5, 1, 2}, {4, 1, 1}, {3, 2, 0}, {1, 3, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(Targeting::SideLengthToRange(c.sideLength, c.size), c.range) << c.sideLength << "," << c.size;
    // The way back adds the range on both sides of the target: 2 * 2 + 2 = 6.
    EXPECT_EQ(Targeting::RangeToSideLength(2, 2), 6);
}

}  // namespace
}  // namespace targetingtest
