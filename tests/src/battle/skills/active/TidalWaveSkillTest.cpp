// The tidal wave in a real battle: the cells of each row, the water it lays, the hit that is
// the skill damage (more on a submerged enemy in old water, one summed hit per enemy and
// row), the waves of later player turns, and turn starts that never wait on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/controller/TurnPhaseController.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/active/TidalWaveSkill.h"
#include "src/battle/terrain/TerrainTemplates.h"
#include "src/battle/terrain/WaterTerrainScript.h"
#include "tests/src/battle/skills/active/StrikeSkillFixture.h"

namespace strikeskilltest {
namespace {

// Must equal the DamageMultBonus written into the params in Start.
constexpr float kBonus = 0.75f;

class TidalWaveBattle : public StrikeSkillBattle {
protected:
    void SetUp() override {
        StrikeSkillBattle::SetUp();
        TerrainTemplates::RegisterTerrainTemplates();  // the water; the template registry is the run's
    }
    // Fixes both damage multipliers, so the tests vary just the reach and the number of turns.
    ActiveSkillTidalWave* Start(int distance, int duration, std::vector<Placement> placements) {
        const std::string params = R"({"Distance": )" + std::to_string(distance) + R"(, "Duration": )" +
                                   std::to_string(duration) + R"(, "DamageMult": 1, "DamageMultBonus": 0.75})";
        return StartWith<ActiveSkillTidalWave>(std::string(ActiveSkillTidalWave::Id), params, std::move(placements));
    }
    // Counts hits where SkillDamageTo adds up damage; together they tell one summed hit from
    // several smaller ones.
    int HitsOn(const EnemyScript* enemy) const {
        int count = 0;
        for (const Hit& hit : hits) count += hit.enemy == enemy && hit.fromSkill ? 1 : 0;
        return count;
    }
    bool Watered(int column, int row) const {
        return GroundTerrainScript::ContainsGroundTerrain<WaterTerrainScript>(Cell(column, row));
    }
    /// Seconds of one wave over `rows` rows, and a little more.
    static double WaveSeconds(int rows) { return rows * ActiveSkillTidalWave::TIDAL_WAVE_ROW_DELAY + 0.1; }
};

TEST_F(TidalWaveBattle, ArmsSpreadOneColumnARowAndFoldBackOffTheSides) {
    ActiveSkillTidalWave* wave = Start(6, 0, {{0, 8}});
    ASSERT_NE(wave, nullptr);
    // Set by hand so that the expected columns do not depend on the width of the loaded stage.
    wave->maxColumn = 6;  // the rule of a seven-column board
    struct Case {
        int middle;
        std::vector<std::vector<int>> rows;
    };
    // Each row lists left arm, middle, right arm, in that order even after the arms cross. From
    // middle 3, row 3 reaches -1 and 7, which fold to 1 and 5. At an edge the outer arm starts on
    // the edge column: from middle 0 the left arm runs 0, -1, -2 and folds to 0, 1, 2.
    const Case cases[] = {
        {3, {{2, 3, 4}, {1, 3, 5}, {0, 3, 6}, {1, 3, 5}, {2, 3, 4}, {3, 3, 3}}},
        {0, {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}}},
        {6, {{5, 6, 6}, {4, 6, 5}, {3, 6, 4}}},
    };
    for (const Case& c : cases)
        for (size_t row = 0; row < c.rows.size(); ++row)
            EXPECT_EQ(wave->GetRowColumns(int(row), c.middle), c.rows[row]) << "middle " << c.middle << " row " << row;
    // Columns mirror at 0 and at 6, so the pattern repeats every 12: 7 becomes 12 - 7 = 5, 13 is
    // one past a full lap and gives 1, and -14 mirrors to 14, which gives 2.
    const std::pair<int, int> folds[] = {{-1, 1}, {7, 5}, {12, 0}, {13, 1}, {-14, 2}, {6, 6}, {0, 0}};
    for (const auto& [column, folded] : folds) EXPECT_EQ(wave->GetDiagonalColumnBounce(column), folded) << column;
    wave->maxColumn = 0;  // a board of one column has nowhere to fold to
    EXPECT_EQ(wave->GetDiagonalColumnBounce(3), 0);
    EXPECT_EQ(wave->GetDiagonalColumnBounce(-2), 0);
}

TEST_F(TidalWaveBattle, TheWaveFloodsItsCellsAndHitsWithTheSkillDamageMoreInOldWater) {
    // (2,0) dry on an arm of row 0; (3,2) on the middle of row 2, already in water; (3,5),
    // where both arms meet the middle; (4,0) immune to all, (4,1) immune but not essential.
    ActiveSkillTidalWave* wave = Start(8, 2,
                                       {{2, 0}, {3, 2}, {3, 5}, {4, 0, {"ImmuneAll"}}, {5, 1, {"ImmuneAll", "NonEssential"}},
                                        {0, 8}});
    ASSERT_NE(wave, nullptr);
    const StageScript* board = StageScript::Of(controller);
    ASSERT_GE(board->Columns, 7);
    // Seven rows make maxRow at least 6, which keeps row 5, where the arms meet, inside the wave.
    ASSERT_GE(board->Rows, 7);
    // This water lies there before the use, which is what makes it old water for the enemy at
    // (3,2).
    ASSERT_NE(GroundTerrainScript::TrySpawnGroundTerrain<WaterTerrainScript>(Cell(3, 2), nullptr,
                                                                             engine::Dictionary{{"Duration", 5}}),
              nullptr);
    // Gives the water time to submerge the enemy; the bonus below depends on that effect.
    RunSeconds(1);
    ASSERT_TRUE(enemies[1]->AttachedEffects().ContainsEffect(EffectType::Submerge)) << "standing in water";
    // maxRow is an exclusive bound: the wave covers rows 0 to maxRow - 1, so the board's last row
    // stays dry even when Distance would reach it.
    EXPECT_EQ(wave->maxRow, std::min(board->Rows - 1, 8));
    EXPECT_FALSE(wave->IsValidTarget(Cell(3, wave->maxRow))) << "the rows the wave never reaches";
    EXPECT_TRUE(wave->IsValidTarget(Cell(3, wave->maxRow - 1)));
    EXPECT_FALSE(wave->IsValidTarget(enemies[0])) << "a cell only";

    const float hit = SkillDamage(1), bonus = SkillDamage(kBonus);
    // With a hit of 0 the damage comparisons below would hold even if the wave did nothing.
    ASSERT_GT(hit, 0);
    // Only the column of the pick steers the wave, which starts in row 0 although row 4 was
    // tapped.
    UseOn(3, 4);
    RunSeconds(0.1);
    EXPECT_NEAR(SkillDamageTo(enemies[0]), hit, 0.05) << "a dry enemy takes the skill damage, never 0";
    EXPECT_NEAR(SkillDamageTo(enemies[3]), hit, 0.05) << "immunity does not stop the wave";
    EXPECT_EQ(HitsOn(enemies[1]), 0) << "row 2 comes later";
    EXPECT_TRUE(Watered(2, 0) && Watered(3, 0) && Watered(4, 0));
    RunSeconds(0.5);
    EXPECT_NEAR(SkillDamageTo(enemies[1]), hit + bonus, 0.05) << "submerged in old water";
    // The right arm does cross this cell, as row 1 takes columns 1, 3 and 5, so the 0 comes from
    // the immunity and not from a miss.
    EXPECT_EQ(SkillDamageTo(enemies[4]), 0) << "a non-essential enemy keeps its immunity";
    EXPECT_EQ(Completions(), 0);
    RunSeconds(WaveSeconds(wave->maxRow));
    EXPECT_EQ(HitsOn(enemies[2]), 1) << "the middle cell thrice in row 5: one summed hit";
    // Three visits of the same cell add up to three times the plain damage, without the bonus
    // although the cell is flooded by then.
    EXPECT_NEAR(SkillDamageTo(enemies[2]), 3 * hit, 0.1) << "the row's own water is no old water";
    EXPECT_EQ(HitsOn(enemies[0]), 1) << "one hit a row";
    EXPECT_EQ(SkillDamageTo(enemies[5]), 0) << "column 0 of row 8 lies outside the wave";
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(wave->HoldsUseWait());
    // Duration 2 counts the wave of the use itself, so one is left for a later turn.
    EXPECT_EQ(wave->remainingTurns, 1);
    // No turn has passed since the use, so the water of every row must still be there.
    for (int row = 0; row < wave->maxRow; ++row)
        for (StageCell* cell : wave->GetRowStageCells(row, 3)) EXPECT_TRUE(Watered(cell->BoardPosition().Column(), row));
}

TEST_F(TidalWaveBattle, LaterWavesComeAtTheNextTurnStartsAndEveryTurnGoesOn) {
    // (3,1) is on the middle column and is crossed once per wave, so its hit count equals the
    // number of waves so far.
    ActiveSkillTidalWave* wave = Start(3, 2, {{3, 1}, {0, 8}});
    ASSERT_NE(wave, nullptr);
    UseOn(3, 2);
    RunSeconds(WaveSeconds(3));
    ASSERT_EQ(Completions(), 1);
    EXPECT_EQ(HitsOn(enemies[0]), 1);
    NextPlayerTurn();
    RunSeconds(WaveSeconds(3));
    EXPECT_EQ(HitsOn(enemies[0]), 2) << "the second wave of a use of two";
    // HoldsWait concerns the turn start, HoldsUseWait the use; a wave launched by a turn start has
    // to release the former.
    EXPECT_FALSE(wave->HoldsWait()) << "the turn start's wave has ended";
    EXPECT_EQ(wave->remainingTurns, 0);
    NextPlayerTurn();
    RunSeconds(WaveSeconds(3));
    EXPECT_EQ(HitsOn(enemies[0]), 2) << "no third wave";
    ASSERT_NE(CoreGameController::instance()->Machinery().TurnPhases(), nullptr);
    // The phases come to rest only when no listener keeps the turn start waiting.
    EXPECT_EQ(CoreGameController::instance()->Machinery().TurnPhases()->State(), PhaseControllerState::Stopped);
}

TEST_F(TidalWaveBattle, AListenerWithNoWaveLeftAnswersTheTurnStartAtOnceAndLeaves) {
    ActiveSkillTidalWave* wave = Start(3, 0, {{3, 1}, {0, 8}});
    ASSERT_NE(wave, nullptr);
    TurnPhaseController* phases = CoreGameController::instance()->Machinery().TurnPhases();
    ASSERT_NE(phases, nullptr);
    // As a use whose pick held no cell leaves it: registered, with no wave to come.
    phases->RegisterPhaseListener(wave);
    ASSERT_EQ(wave->remainingTurns, 0);
    // Kept to show that the turn advances by exactly one with the idle listener registered.
    const int turn = controller->State().Turn;
    NextPlayerTurn();
    ASSERT_EQ(controller->State().Turn, turn + 1);
    // Checked without running any further seconds, so a wait that ends late would show here.
    EXPECT_EQ(phases->State(), PhaseControllerState::Stopped) << "the turn start waits on nothing";
    EXPECT_EQ(HitsOn(enemies[0]), 0);
    EXPECT_FALSE(wave->HoldsWait());

    // With no waves to come the use makes its one wave, lays water of no turns and leaves.
    UseOn(3, 2);
    RunSeconds(WaveSeconds(3));
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(HitsOn(enemies[0]), 1);
    NextPlayerTurn();
    RunSeconds(WaveSeconds(3));
    // A further turn start adds no hit, so a Duration of 0 still means one wave, the one of the
    // use.
    EXPECT_EQ(HitsOn(enemies[0]), 1);
    EXPECT_EQ(phases->State(), PhaseControllerState::Stopped);
}

TEST_F(TidalWaveBattle, TheTextsShowEveryValueOfTheLevelAndOfTheBattle) {
    ActiveSkillTidalWave* wave = Start(5, 3, {{0, 8}});
    ASSERT_NE(wave, nullptr);
    // Repeats the values passed to Start, because the description is built from this dictionary
    // and the tooltip from the running skill, and both are searched for the same duration.
    const engine::Dictionary level{{"Distance", 5}, {"Duration", 3}, {"BaseDamageMult", 1}, {"DamageMult", 1},
                                   {"DamageMultBonus", 0.75}};
    const std::string desc = ActiveSkillTidalWave::GetCumulativeLevelDesc(level, 1, nullptr, hero);
    const std::string tooltip = wave->GetToolTipDesc();
    for (const std::string& text : {desc, tooltip}) {
        // A brace left in the text would be a placeholder that no value has replaced.
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
        EXPECT_NE(text.find("<color=#EA750F>3</color>"), std::string::npos) << "the duration: " << text;
    }
    EXPECT_NE(desc.find("<color=#EA750F>5</color>"), std::string::npos) << desc;
    // The expected text comes from the game's own formatter, so the check does not depend on how
    // the number is rounded or coloured.
    EXPECT_NE(desc.find(HeroSkill::GetFormattedSkillDamageAmount(1, 0.75f, wave->growthRate, nullptr, hero, false)),
              std::string::npos)
        << "the bonus in old water: " << desc;
}

}  // namespace
}  // namespace strikeskilltest
