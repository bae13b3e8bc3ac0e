// The ball query without a ball: the aimer's preview path and the hint aimer's trial shots.
#include <vector>

#include "src/battle/board/WallScript.h"
#include "src/battle/heroes/AimerScript.h"
#include "tests/src/battle/heroes/balls/BallsFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace ballstest {
namespace {

void ExpectPoints(const std::vector<engine::Vec2>& actual, const std::vector<engine::Vec2>& expected,
                  const std::string& label) {
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << label << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << label << " point " << i;
    }
}

TEST_F(BallsTest, ThePreviewPathFollowsItsAimerStyle) {
    battle.Enemy("Grunt", 3, 4);  // bottom face at y = -0.5
    battle.Frames(1);
    struct Case {
        int style;
        float distance;
        std::vector<engine::Vec2> points;
    };
    const engine::Vec2 enemy{0, -0.5f}, endZone{0, -6.3f}, top{0, 5.5f};
    const std::vector<Case> cases = {
        {2, 60, {enemy}},            // the first enemy ends the path
        {1, 60, {enemy}},            // one contact recorded, a bounce
        {3, 60, {enemy, endZone}},   // the end zone ends it before a third
        {4, 60, {enemy, endZone}},
        {4, 3, {enemy}},             // half a unit left after the bounce: nothing more within it
        {4, 2, {}},                  // spent before the enemy
        {0, 60, {top}},              // enemies unseen
        {7, 60, {top}},              // unknown styles as 0
        {2, 0, {}},
    };
    for (const Case& c : cases) {
        BattleStateEditor::Of(*CoreGameController::instance()).aimerStyle = c.style;
        ExpectPoints(BallPhysics::GetAimerContactPoints({0, -3}, {0, 1}, c.distance, c.style), c.points,
                     "style " + std::to_string(c.style) + " distance " + std::to_string(c.distance));
    }
}

TEST_F(BallsTest, ThePreviewPassesAOneWayWallAlongItsNormalsUnrecorded) {
    engine::BoxCollider2D* box = battle.Box({0, -1.5f}, {2, 0.2f}, ZVConst::LAYER_WALL);
    box->gameObject().AddComponent<OneWayWallScript>()->Init(nullptr, {{0, -1}}, 1, false);
    battle.Enemy("Grunt", 3, 4);
    battle.Frames(1);
    // The pass costs no length: 2.5 takes the path to the enemy (1.1 beyond the wall's bottom
    // face), down onto the wall's top face (0.89) and not back up (0.89 > 0.51).
    BattleStateEditor::Of(*CoreGameController::instance()).aimerStyle = 4;
    ExpectPoints(BallPhysics::GetAimerContactPoints({0, -3}, {0, 1}, 2.5f, 4), {{0, -0.5f}, {0, -1.4f}},
                 "up through the wall, back down onto its top face");
}

TEST_F(BallsTest, ATrialShotScoresWallsAndRecordsEveryContact) {
    std::vector<engine::Vec2> bounces{{9, 9}};
    // Up to the top wall and back down to the end zone: one wall.
    const float score = BallPhysics::GetShotScore({0, -3}, {0, 1}, 60, 5, 100, 10, nullptr, &bounces);
    EXPECT_FLOAT_EQ(score, -0.1f);
    ExpectPoints(bounces, {{0, 5.5f}, {0, -6.3f}}, "wall and end zone");

    EXPECT_FLOAT_EQ(BallPhysics::GetShotScore({0, -3}, {0, 1}, 60, 0, 100, 10, nullptr, &bounces), 0);
    ExpectPoints(bounces, {{0, 5.5f}}, "no bounce to spend");
    EXPECT_FLOAT_EQ(BallPhysics::GetShotScore({0, -3}, {0, 1}, 0, 5, 100, 10, nullptr, &bounces), 0);
    EXPECT_TRUE(bounces.empty());
}

struct TrialCase {
    const char* label;
    float carried, perBall;
    float score;
    std::vector<engine::Vec2> bounces;
};

TEST_F(BallsTest, ATrialShotPassesThroughTheEnemiesItKillsCheaplyAndBouncesOffTheRest) {
    EnemyScript* low = battle.Enemy("Grunt", 3, 4);   // bottom face y = -0.5
    EnemyScript* high = battle.Enemy("Grunt", 3, 7);  // bottom face y = 2.5
    low->SetCurrentHP(10);
    high->SetCurrentHP(10);
    battle.Frames(1);
    const std::vector<TrialCase> cases = {
        // 10 HP, 100 carried, 10 a ball: dies and the shot goes on with 90, kills the second
        // the same way, bounces off the top wall and comes down through both.
        {"pass through both", 100, 10, 1 + 1 - 0.1f, {{0, -0.5f}, {0, 2.5f}, {0, 5.5f}, {0, -6.3f}}},
        {"survives: bounce", 5, 10, 1, {{0, -0.5f}, {0, -6.3f}}},
        // Kills, but the kill took more than half of what it carried: bounce.
        {"costly kill: bounce", 15, 10, 1, {{0, -0.5f}, {0, -6.3f}}},
        {"rounded up to whole balls", 12, 7, 1, {{0, -0.5f}, {0, -6.3f}}},
    };
    for (const TrialCase& c : cases) {
        std::vector<BallPhysics::HintAimerEnemy> copies;
        std::vector<engine::Vec2> bounces;
        const float score = BallPhysics::GetShotScore({0, -3}, {0, 1}, 60, 8, c.carried, c.perBall, &copies, &bounces);
        EXPECT_FLOAT_EQ(score, c.score) << c.label;
        ExpectPoints(bounces, c.bounces, c.label);
        // Nothing of the trial stays: the enemies are back on their layer with their HP.
        for (EnemyScript* e : {low, high}) {
            EXPECT_EQ(BallBattle::ColliderOf(e)->gameObject().Layer(), ZVConst::LAYER_ENEMY) << c.label;
            EXPECT_FLOAT_EQ(e->CurrentHP(), 10) << c.label;
        }
        for (const BallPhysics::HintAimerEnemy& copy : copies) EXPECT_FLOAT_EQ(copy.hp, 10) << c.label;
    }
}

TEST_F(BallsTest, ATrialShotStopsAtAnEnemyImmuneToBalls) {
    battle.Enemy("Shell", 3, 4);
    battle.Frames(1);
    std::vector<engine::Vec2> bounces;
    EXPECT_FLOAT_EQ(BallPhysics::GetShotScore({0, -3}, {0, 1}, 60, 8, 100, 10, nullptr, &bounces), -0.1f);
    ExpectPoints(bounces, {{0, -0.5f}}, "immune");
}

}  // namespace
}  // namespace ballstest
