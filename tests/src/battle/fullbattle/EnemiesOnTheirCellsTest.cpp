// Whole seeded battles of stages whose waves bring walking and teleporting enemies: in every
// frame the aimer waits for the player's shot, every enemy's picture stands on the cell the
// board gives it, where the targeting highlight, the cell selector and the balls look for it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/storage/DataFolder.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/EnemyView.h"
#include "src/model/EnemyBaseInfo.h"
#include "tests/src/battle/fullbattle/ScriptedBattle.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int64_t kFrameCap = 40000;

struct Case {
    const char* stage;
    uint64_t seed;
    const char* kind;  // a kind the battle must show at a shot, so the check is not empty
};

/// Frames of a ready aimer each kind was checked in, by id, and the first enemy found off its cell.
struct Seen {
    std::map<std::string, int> checked;
    std::string firstOff;
};

void CheckEnemies(const CoreGameController& battle, Seen& seen) {
    const StageScript* board = battle.State().CurrentStage.Get();
    if (!board) return;
    for (EnemyScript* enemy : battle.AllEnemies()) {
        if (!enemy || enemy->IsDead || !enemy->gameObject().ActiveInHierarchy()) continue;
        const StageCell* cell = board->GetCell(enemy->BoardPosition());
        if (!cell) continue;
        const std::string& kind = enemy->EnemyBaseInfo().ID();
        ++seen.checked[kind];
        // The picture: the view's centre, over the middle of the enemy's footprint.
        const engine::Vec3 drawn = enemy->EnemyViewCenter();
        const engine::Vec3 at = enemy->GetViewCenterAtPosition(cell->transform().Position());
        if (seen.firstOff.empty() && (std::abs(drawn.x - at.x) > 1e-3f || std::abs(drawn.y - at.y) > 1e-3f))
            seen.firstOff = kind + " on cell (" + std::to_string(enemy->BoardPosition().Column()) + ", " +
                            std::to_string(enemy->BoardPosition().Row()) + ") is drawn at y " +
                            std::to_string(drawn.y) + ", its cell's y is " + std::to_string(at.y);
    }
}

Seen Play(const Case& c) {
    testsupport::LogCapture quiet;
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    Seen seen;
    {
        testsupport::GameRun run;
        run.engine.RunFrames(2);  // loading, then the menu
        GameController* spine = GameController::instance();
        if (!spine) {
            ADD_FAILURE() << "the game did not start";
            return seen;
        }
        bool ended = false;
        BattleStarters::StartCoreGame(*spine, {.stage = StageRef::Design(c.stage),
                                               .enemyBaseLevel = 1,
                                               .team = fullbattle::FirstHeroes(),
                                               .gameType = GameType::Offline,
                                               .onComplete = [&](const engine::Dictionary&) { ended = true; },
                                               .seed = c.seed});
        fullbattle::ScriptedShooter shooter(c.seed);
        for (int64_t frame = 0; !ended && frame < kFrameCap; ++frame) {
            // Every frame of a wait for a shot, as long as the player may aim or pick a target.
            if (DeveloperBattle::AimerIsReady())
                if (const CoreGameController* battle = CoreGameController::instance()) CheckEnemies(*battle, seen);
            shooter.BeforeFrame();
            run.engine.Step();
        }
        EXPECT_TRUE(ended) << c.stage << ": no end within " << kFrameCap << " frames";
    }
    engine::DataFolder::SetPath({});
    return seen;
}

TEST(EnemiesOnTheirCells, AtEveryShotEachEnemyIsDrawnOnItsOwnCell) {
    const Case cases[] = {
        {"Area02Heroic04", 3, "SwordsmanBlink"},
        {"Area02Heroic00", 1, "SwordsmanBlink"},
        {"Area01Stage09", 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " seed " + std::to_string(c.seed));
        const Seen seen = Play(c);
        EXPECT_FALSE(seen.checked.empty()) << "no enemy stood on the board at a shot";
        if (c.kind) {
            EXPECT_GT(seen.checked.count(c.kind), 0u) << c.kind << " never stood on the board at a shot";
        }
        EXPECT_EQ(seen.firstOff, "");
    }
}

}  // namespace
