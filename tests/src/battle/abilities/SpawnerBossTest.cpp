// The spawner boss of the data set in a held battle: the ring of cells around it, where its
// leap may land, the landing (heroes hit, what stood there crushed with no hero credited, the
// ring refilled by list and turn), its entrance, the enrage at its turn start and end, and the
// bomb damage it takes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/battle/abilities/BossDamagedAbilities.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/SpawnerBossAbilities.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/kinds/MeleeEnemies.h"
#include "src/battle/enemies/kinds/SpawnerEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "tests/src/battle/abilities/AbilityFixture.h"

namespace abilitytest {
namespace {

// Drives a boss with a 2x2 footprint through single abilities on a board from which the starting
// enemies have been removed. Each test places its own enemies through the Create and Boss helpers,
// sets hit points, cooldowns or turn counts directly, then calls a boss method and advances the
// clock so delayed steps can run. Results are read from the stage cells, from the boss's own state
// and from event subscriptions, which are made before the action that should raise them. The stage
// pointer is fetched in SetUp once the battle has started, so it is valid in test bodies but not
// earlier.
class SpawnerBoss : public AbilityFixture {
protected:
    // A fatal assertion leaves only the function it stands in, so HasFatalFailure is checked after
    // each call that may have failed; otherwise setup would go on with a battle that never
    // started.
    void SetUp() override {
        AbilityFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RegisterEffectClasses();
        StartHeld();
        ASSERT_FALSE(HasFatalFailure());
        stage = controller->State().CurrentStage.Get();
        // Clearing the starting enemies leaves the cells free for the fixed positions used below
        // and keeps searches by kind, such as OfKind, from finding enemies a test did not create.
        for (EnemyScript* enemy : controller->AllEnemies()) Remove(enemy);
    }
    // The enemy leaves its cells first and is then destroyed; the engine step lets the destruction
    // take effect before the next enemy is handled.
    void Remove(EnemyScript* enemy) {
        enemy->ClearFromBoard();
        engine::Destroy(&enemy->gameObject());
        engine_.Step();
    }
    // The id must be known to the enemy model, because the lookup's result is dereferenced at
    // once. The position is the enemy's anchor, its lowest column and row.
    EnemyScript* Create(const std::string& id, int column, int row, const engine::Dictionary* parameters = nullptr) {
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *EnemyModel::instance()->GetEnemyBaseInfo(id), 1,
                                       false, parameters, nullptr, 0);
    }
    /// The data set's spawner boss, its entrance over; `action` overrides its action's parameters.
    SpawnerBossEnemyScript* Boss(int column, int row, const engine::Dictionary* action = nullptr) {
        // Stays empty when no action is given, and is declared outside the branch because its
        // address is passed to Create below. An override is keyed by the ability's class name
        // inside AbilitiesOverride.
        engine::Dictionary overrides;
        if (action)
            overrides = engine::Dictionary{
                {"AbilitiesOverride", engine::Dictionary{{std::string(SpawnerBossActionAbility::ClassName), *action}}}};
        // A fatal assertion cannot be used in a function that returns a value, so a failed cast is
        // only recorded here and callers must check the pointer for null themselves.
        auto* boss = dynamic_cast<SpawnerBossEnemyScript*>(Create("SpawnerBoss", column, row, &overrides));
        EXPECT_NE(boss, nullptr);
        Advance(BossEnemyScript::BOSS_ENTER_DELAY + 3);
        return boss;
    }
    // Dead enemies and those already marked for destruction are skipped, since they can still be
    // listed by the controller for a while.
    std::vector<EnemyScript*> OfKind(const std::string& id) const {
        std::vector<EnemyScript*> out;
        for (EnemyScript* enemy : controller->AllEnemies())
            if (enemy->EnemyBaseInfo().ID() == id && !enemy->IsDead && !enemy->IsDestroyRequested())
                out.push_back(enemy);
        return out;
    }
    static std::vector<BoardPosition> Positions(const std::vector<StageCell*>& cells) {
        std::vector<BoardPosition> out;
        for (const StageCell* cell : cells) out.push_back(cell->BoardPosition());
        return out;
    }

    StageScript* stage = nullptr;
};

TEST_F(SpawnerBoss, TheRingRunsClockwiseFromTheTopLeftAndStaysOnTheBoard) {
    const auto P = [this](int column, int row) { return BoardPosition(stage, column, row); };
    struct Case {
        BoardPosition anchor;
        std::vector<BoardPosition> ring;
    };
    // Rows count upwards. Anchor (2, 4) covers columns 2 to 3 and rows 4 to 5, so its ring spans
    // columns 1 to 4 and rows 3 to 6, which is 12 cells. At (0, 0) the 7 cells in column -1 or row
    // -1 drop out; the other 5 keep their order, starting at (0, 2).
    const Case cases[] = {
        {P(2, 4),
         {P(1, 6), P(2, 6), P(3, 6), P(4, 6), P(4, 5), P(4, 4), P(4, 3), P(3, 3), P(2, 3), P(1, 3), P(1, 4), P(1, 5)}},
        {P(0, 0), {P(0, 2), P(1, 2), P(2, 2), P(2, 1), P(2, 0)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Positions(SpawnerBossRing::Around(*stage, c.anchor, 2, 2)), c.ring) << c.anchor.ToString();
}

TEST_F(SpawnerBoss, TheLeapLandsInTheUpperBoardWithAMarginAndNeverBesideAnotherBoss) {
    const engine::Dictionary action{{"MinJumpRowNum", 5}};
    SpawnerBossEnemyScript* boss = Boss(0, 0, &action);
    ASSERT_NE(boss, nullptr);
    SpawnerBossEnemyScript* other = Boss(4, 6);
    ASSERT_NE(other, nullptr);
    const std::vector<BoardPosition> anchors = boss->actionAbility->JumpCandidates();
    // Without a candidate the loop below would check nothing and the test would pass.
    ASSERT_FALSE(anchors.empty());
    for (const BoardPosition& anchor : anchors) {
        SCOPED_TRACE(anchor.ToString());
        EXPECT_GE(anchor.Row(), 5);
        // The boss also fills the row above its anchor, so an anchor at Rows - 3 reaches row Rows
        // - 2 and leaves the last row, Rows - 1, free. The column limit works the same way, with
        // column 0 kept free as well.
        EXPECT_LE(anchor.Row(), stage->Rows - 2 - 1) << "the top row stays out of reach";
        EXPECT_GE(anchor.Column(), 1);
        EXPECT_LE(anchor.Column(), stage->Columns - 2 - 1);
        // The other boss covers columns 4 to 5 and rows 6 to 7. Anchor (3, 5) covers columns 3 to
        // 4 and rows 5 to 6, shares cell (4, 6) and must not be offered; anchor (2, 5) ends at
        // column 3 and does not overlap.
        const bool overlapsOther =
            anchor.Column() + 1 >= 4 && anchor.Column() <= 5 && anchor.Row() + 1 >= 6 && anchor.Row() <= 7;
        EXPECT_FALSE(overlapsOther);
    }
}

TEST_F(SpawnerBoss, TheLandingHitsEveryHeroCrushesWithoutCreditAndRefillsTheRing) {
    SpawnerBossEnemyScript* boss = Boss(2, 0);
    ASSERT_NE(boss, nullptr);
    // Stones everywhere above row 2: wherever it lands, it lands on something.
    for (int row = 2; row < stage->Rows; ++row)
        for (int column = 0; column < stage->Columns; ++column) Create("StoneBlock", column, row);
    // Hit points before the leap, kept per hero so that each loss can be checked on its own.
    std::map<const HeroScript*, float> heroHP;
    for (HeroScript* hero : controller->AllHeroes()) heroHP[hero] = hero->CurrentHP();
    ASSERT_FALSE(heroHP.empty());
    // Holding shared pointers keeps the sources alive until they are inspected after the landing.
    std::vector<std::shared_ptr<::Source>> killSources;
    auto killed = controller->Events().OnEnemyKilled.Subscribe(
        [&](EnemyScript*, const CoreGameController::SourcePtr& source) { killSources.push_back(source); });
    int completions = 0;
    auto completed = boss->actionAbility->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });

    // Read before the leap, so it is the upper bound for what each hero may lose.
    const float damage = boss->actionAbility->GetCurrentDamage();
    boss->actionAbility->SetCooldownTimer(0);
    ASSERT_TRUE(boss->WillAttack());
    boss->OnAction();
    Advance(2);

    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(boss->HasUsedAction);
    const BoardPosition landed = boss->BoardPosition();
    EXPECT_EQ(landed, boss->actionAbility->jumpPosition);
    EXPECT_GE(landed.Row(), 2);
    // The four cells of the footprint must all hold the same boss object, not just the anchor.
    for (int dc = 0; dc < 2; ++dc)
        for (int dr = 0; dr < 2; ++dr)
            EXPECT_EQ(stage->GetCell(landed.Column() + dc, landed.Row() + dr)->GetGridObject(GridLayer::Block), boss);
    // Each hero takes the landing's damage, less what its defence takes off.
    for (const auto& [hero, before] : heroHP) {
        EXPECT_GT(before - hero->CurrentHP(), 0);
        EXPECT_LE(before - hero->CurrentHP(), damage + 0.01f);
    }
    ASSERT_FALSE(killSources.empty());
    for (const auto& source : killSources) {
        const auto* ability = dynamic_cast<const EnemyAbilitySource*>(source.get());
        ASSERT_NE(ability, nullptr) << "no hero is credited with a crushed enemy";
        EXPECT_EQ(ability->EnemyAbility.Get(), boss->actionAbility);
    }
    // The ring, cleared on landing, holds the default minion in every cell on the board.
    for (StageCell* cell : SpawnerBossRing::Around(*stage, landed, 2, 2)) {
        // The cast gives null both for an empty cell and for something that is not an enemy, so
        // one check covers both.
        const auto* minion = dynamic_cast<const EnemyScript*>(cell->GetGridObject(GridLayer::Block));
        ASSERT_NE(minion, nullptr) << cell->BoardPosition().ToString();
        EXPECT_EQ(minion->EnemyBaseInfo().ID(), "PawnWoodSquare");
    }
    EXPECT_FALSE(log.Contains("is not null")) << "nothing stood in the ring when it was filled";
    EXPECT_TRUE(boss->AllowHitAnimation);
}

TEST_F(SpawnerBoss, EveryReadyKnightChargesWhenTheJumpStarts) {
    SpawnerBossEnemyScript* boss = Boss(2, 0);
    ASSERT_NE(boss, nullptr);
    auto* knight = dynamic_cast<KnightEnemyScript*>(Create("Knight", 5, 6));
    ASSERT_TRUE(knight && knight->chargeMovementAbility);
    // The knight has only just been created, so its new-spawn mark is cleared and its cooldown set
    // to zero to make it ready to charge.
    knight->IsNewSpawn = false;
    knight->chargeMovementAbility->SetCooldownTimer(0);
    int charges = 0;
    auto charged = knight->chargeMovementAbility->OnAbilityActivated.Subscribe([&](EnemyAbility*) { ++charges; });
    boss->actionAbility->SetCooldownTimer(0);
    boss->OnAction();
    Advance(2);
    EXPECT_EQ(charges, 1);
}

TEST_F(SpawnerBoss, TheRingAlternatesItsListsAndGrowsWithTheBossTurns) {
    const engine::Dictionary action{
        {"SpawnHealthPerTurn", 0.1f},
        {"SpawnedEnemies",
         engine::Dictionary{{"Surrounding", engine::List{engine::Dictionary{{"PawnRockSquare", 1}},
                                                         engine::Dictionary{{"PawnWoodSquare", 1}}}}}}};
    SpawnerBossEnemyScript* boss = Boss(3, 8, &action);
    ASSERT_NE(boss, nullptr);
    // With 0.1 health per turn, turn count 5 gives a factor of 1 + 0.1 x 5 = 1.5. The pawn created
    // below gets the same factor as a bonus and serves as the yardstick for the spawned ones; at
    // (0, 0) it stands clear of the ring, whose lowest row is 3.
    boss->TurnCount = 5;
    EnemyScript* grown = Create("PawnRockSquare", 0, 0);
    grown->AddBonus(BonusType::HPMult, 1.5f);
    // The ring of the anchor (0, 4) at the left edge: its left column is off the board.
    boss->actionAbility->jumpPosition = BoardPosition(StageScript::Of(controller), 0, 4);
    bool done = false;
    // Called directly with a chosen jump position, so the ring is filled there without a leap
    // while the boss stays at (3, 8), outside it.
    boss->actionAbility->KillAndSpawnEnemies([&] { done = true; });
    Advance(SpawnerBossActionAbility::POST_JUMP_INITIAL_SPAWN_DELAY + 0.05);
    EXPECT_FALSE(done) << "the spawns come before the completion";
    // One individual delay has to be enough for all eight cells; the delays must not add up cell
    // by cell.
    Advance(SpawnerBossActionAbility::POST_JUMP_INDIVIDUAL_SPAWN_DELAY + 0.05);
    EXPECT_TRUE(done);
    const std::vector<StageCell*> ring = SpawnerBossRing::Around(*stage, BoardPosition(StageScript::Of(controller), 0, 4), 2, 2);
    ASSERT_EQ(ring.size(), 8u);
    for (size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(ring[i]->BoardPosition().ToString());
        const auto* minion = dynamic_cast<const EnemyScript*>(ring[i]->GetGridObject(GridLayer::Block));
        ASSERT_NE(minion, nullptr);
        // The lists alternate over the cells on the board only. The first is (0, 6), index 0, and
        // gets the rock pawn; had the missing corner (-1, 6) been counted, it would get the wood
        // pawn.
        EXPECT_EQ(minion->EnemyBaseInfo().ID(), i % 2 == 0 ? "PawnRockSquare" : "PawnWoodSquare");
        if (i % 2 == 0) {
            EXPECT_FLOAT_EQ(minion->MaxHP(), grown->MaxHP()) << "1 + 0.1 x turn count 5";
        }
    }
}

TEST_F(SpawnerBoss, ABossDeadBeforeTheRingFillsSpawnsNothingAndStillCompletes) {
    SpawnerBossEnemyScript* boss = Boss(3, 8);
    ASSERT_NE(boss, nullptr);
    boss->actionAbility->jumpPosition = BoardPosition(StageScript::Of(controller), 2, 4);
    bool done = false;
    boss->actionAbility->KillAndSpawnEnemies([&] { done = true; });
    // The kill comes after the fill was requested but before its initial delay has passed, so the
    // boss is dead when the spawn step is due. Completion must still be reported, or whatever
    // waits for the callback would hang.
    boss->Kill(std::make_shared<EnemyAbilitySource>(boss->actionAbility));
    Advance(SpawnerBossActionAbility::POST_JUMP_INITIAL_SPAWN_DELAY + 0.05);
    EXPECT_TRUE(done);
    EXPECT_TRUE(OfKind("PawnWoodSquare").empty());
}

TEST_F(SpawnerBoss, TheEntranceHidesTheBossHoldsTheBattleAndShowsItAgain) {
    // The later checks compare with this count and not with zero, as the battle may already have
    // waits of its own.
    const size_t pendingBefore = controller->PendingWaitCount();
    // Created without the Boss helper, which would advance past the entrance this test needs to
    // watch.
    auto* boss = dynamic_cast<SpawnerBossEnemyScript*>(
        controller->CreateEnemy(BoardPosition(StageScript::Of(controller), 2, 7), *EnemyModel::instance()->GetEnemyBaseInfo("SpawnerBoss"), 1, false,
                                nullptr, nullptr, CoreGameController::MAX_WAIT_TIME));
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->view, nullptr);
    int completions = 0;
    auto* enter = boss->GetComponent<SpawnerBossEnterAbility>();
    ASSERT_NE(enter, nullptr);
    auto completed = enter->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
    Advance(0.5);
    EXPECT_FALSE(boss->view->gameObject().ActiveSelf()) << "hidden during the lead-in";
    EXPECT_GT(controller->PendingWaitCount(), pendingBefore) << "the battle waits for the arrival";
    Advance(BossEnemyScript::BOSS_ENTER_DELAY);
    EXPECT_TRUE(boss->view->gameObject().ActiveSelf());
    Advance(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(controller->PendingWaitCount(), pendingBefore) << "the entrance released the battle";
}

TEST_F(SpawnerBoss, EnragesBelowThirtyPercentAtTurnStartOrEndOnlyOnce) {
    SpawnerBossEnemyScript* boss = Boss(2, 7);
    ASSERT_NE(boss, nullptr);
    // The threshold is strict: 0.3 of the maximum leaves the boss calm at both turn hooks, 0.299
    // does not.
    boss->SetCurrentHP(boss->MaxHP() * 0.3f);
    boss->OnTurnStart();
    boss->OnTurnEnd();
    EXPECT_FALSE(boss->IsEnraged) << "exactly 30 % does not enrage";
    boss->SetCurrentHP(boss->MaxHP() * 0.299f);
    boss->OnTurnStart();
    EXPECT_TRUE(boss->IsEnraged) << "29.9 % enrages at the turn start";
    EXPECT_EQ(boss->actionAbility->Cooldown, 0) << "the leap is ready every turn";

    SpawnerBossEnemyScript* late = Boss(0, 4);
    ASSERT_NE(late, nullptr);
    late->OnTurnStart();
    // Losing hit points changes nothing by itself; the state is decided only when a turn hook
    // runs, so the boss is still calm until OnTurnEnd.
    late->SetCurrentHP(late->MaxHP() * 0.1f);
    EXPECT_FALSE(late->IsEnraged);
    late->OnTurnEnd();
    EXPECT_TRUE(late->IsEnraged) << "below the threshold during the enemy turn: at its end";
    // Lets the roar finish before the boss is healed and the turn end is run again.
    Advance(BossEnemyScript::ENRAGE_ROAR_DURATION + 0.5);
    late->SetCurrentHP(late->MaxHP());
    late->OnTurnEnd();
    EXPECT_TRUE(late->IsEnraged) << "healed, it stays enraged";
}

TEST_F(SpawnerBoss, ABombersBlastHurtsItTwiceAsMuchAndOthersAsUsual) {
    SpawnerBossEnemyScript* boss = Boss(2, 4);
    ASSERT_NE(boss, nullptr);
    ASSERT_FLOAT_EQ(boss->damagedAbility->BombDamageMult(), 2) << "the data set's setting";
    // The boss covers columns 2 to 3 and rows 4 to 5, so the bomber at (4, 4) touches its right
    // side and the pawn at (4, 5) stands directly above the bomber.
    EnemyScript* bomber = Create("WalkingBomber", 4, 4);
    EnemyScript* neighbour = Create("PawnRockSquare", 4, 5);
    ASSERT_TRUE(bomber && neighbour);
    std::map<const EnemyScript*, float> taken;
    auto damaged = controller->Events().OnEnemyDamaged.Subscribe(
        [&](EnemyScript* enemy, const CoreGameController::SourcePtr& source, float, float, float damage) {
            // Only damage dealt by an enemy's ability is summed; the bomber's own death is caused
            // with a plain enemy source and stays out. Sums are used because a target may be hit
            // more than once.
            if (dynamic_cast<const EnemyAbilitySource*>(source.get())) taken[enemy] += damage;
        });
    bomber->Kill(std::make_shared<EnemySource>(bomber));
    Advance(3);
    // A missing entry reads as 0, and 0 equals 2 x 0, so the comparison below would pass without a
    // blast. With 10 taken by the pawn, the boss must have taken 20.
    ASSERT_GT(taken[neighbour], 0) << "the blast reached both";
    EXPECT_NEAR(taken[boss], 2 * taken[neighbour], 0.01f);
}

}  // namespace
}  // namespace abilitytest
