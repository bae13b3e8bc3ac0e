// The pusher boss in a held battle with the built-in kinds: its entrance, the columns its
// slide lands on, the slide crushing what lies on its way, the blow piling the objects below it
// toward the heroes, the summoning after a move (its count, its table, crates after an empty
// blow), the bomb factor, the enrage and the inhale.

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "src/battle/abilities/BossDamagedAbilities.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/ExplosionDeathAbilities.h"
#include "src/battle/abilities/PusherBossAbilities.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/kinds/PusherBossEnemies.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/terrain/TerrainScript.h"
#include "src/battle/terrain/TerrainTemplates.h"
#include "tests/src/battle/abilities/AbilityFixture.h"

namespace abilitytest {
namespace {

// Puts the pusher boss through its turn by hand: the fixture parses two extra kinds, starts a held
// battle and clears the board, then a test places its pieces, calls the boss's hooks or its
// post-move ability directly, and advances the clock so that slides, falls and summons can finish.
// Except for the column test, the tests take their boss from Pusher, which waits out the entrance
// first. State is mostly set straight on the boss and its ability, so random draws and cooldowns
// are fixed before the call under test. The two kinds here supply the widths 3 and 7 for the
// column test.
constexpr const char* kTestPushers = R"({
  "TestPusherWide": {"BaseType": "PusherBoss", "Skin": "PusherBoss", "Tags": ["Enemy", "Boss"], "HPMult": 30,
                     "Width": 3, "Height": 2, "Abilities": {"PusherBossEnterAbility": {},
                     "PusherBossPushAndSpawnAbility": {"Cooldown": 3}}},
  "TestPusherFull": {"BaseType": "PusherBossBasic", "Skin": "PusherBossBasic", "Tags": ["Enemy", "Boss"],
                     "HPMult": 30, "Width": 7, "Height": 1, "Abilities": {"PusherBossPushAndSpawnAbility": {}}}
})";

class PusherBossFixture : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so it has to be
        // looked for here; going on would use a controller that may not exist.
        ASSERT_FALSE(HasFatalFailure());
        RegisterBattleViewTemplates();
        // The blow leaves the board's floors and walls where they are.
        TerrainTemplates::RegisterTerrainTemplates();
        // The kinds must be parsed before a test creates one, because Create dereferences what the
        // lookup by id returns.
        ASSERT_TRUE(EnemyModel::instance()->ParseEnemies(kTestPushers));
        StartHeld();
        ASSERT_FALSE(HasFatalFailure());
        // A plain pointer into the running battle, so it can be fetched only once StartHeld has
        // succeeded.
        stage = controller->State().CurrentStage.Get();
        for (EnemyScript* enemy : controller->AllEnemies()) Remove(enemy);
    }

    // Creates a level 1 enemy with no parameters. The id must name a known kind, since the lookup
    // result is dereferenced unchecked.
    EnemyScript* Create(const std::string& id, int column, int row) {
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *EnemyModel::instance()->GetEnemyBaseInfo(id), 1,
                                       false, nullptr, nullptr, 0);
    }
    /// A pusher of `kind` at (column, row) once its entrance has ended.
    PusherBossEnemyScript* Pusher(const std::string& kind, int column, int row) {
        // The cast gives null for a kind that is not a pusher. The helper returns a value and so
        // cannot use a fatal assertion; it hands back null and the callers assert on it.
        auto* boss = dynamic_cast<PusherBossEnemyScript*>(Create(kind, column, row));
        EXPECT_NE(boss, nullptr);
        if (!boss) return nullptr;
        EXPECT_TRUE(boss->IsEntering) << "it enters from the top rows";
        EXPECT_TRUE(boss->view && !boss->view->gameObject().ActiveSelf()) << "hidden until it lands";
        // Waits at most 40 steps of 0.5, which is 20 in battle time, and stops early once the boss
        // has landed. An entrance that hangs therefore fails the next check instead of blocking
        // the run.
        for (int i = 0; i < 40 && boss->IsEntering; ++i) Advance(0.5);
        EXPECT_FALSE(boss->IsEntering) << "the entrance ends";
        EXPECT_TRUE(boss->view && boss->view->gameObject().ActiveSelf());
        return boss;
    }
    // Takes the enemy off its cells first, so that they are free at once, then destroys its object
    // and steps the engine so the destruction is carried out before the test goes on.
    void Remove(EnemyScript* enemy) {
        enemy->ClearFromBoard();
        engine::Destroy(&enemy->gameObject());
        engine_.Step();
    }
    /// The living enemies other than `boss`.
    std::vector<EnemyScript*> Others(const EnemyScript* boss) const {
        std::vector<EnemyScript*> others;
        for (EnemyScript* enemy : controller->AllEnemies())
            if (enemy != boss && !enemy->IsDead) others.push_back(enemy);
        return others;
    }

    StageScript* stage = nullptr;
};

// Collects the landing columns of many draws and compares them with the full expected set, so both
// a missing column and an extra one fail. In the table a slide to the right may end on the very
// next column (from 0: 1 to 4), while one to the left ends at least two columns away (from 5: 0 to
// 3, not 4). A boss as wide as the board has just column 0 and stays there.
TEST_F(PusherBossFixture, TheSlideLandsOnAnotherColumnOfTheRow) {
    ASSERT_EQ(stage->Columns, 7);
    struct Case {
        std::string kind;
        int start;
        std::set<int> columns;
    };
    // Width 2 on 7 columns: left edges 0 to 5; width 3: 0 to 4; width 7: only 0.
    const Case cases[] = {
        {"PusherBoss", 1, {2, 3, 4, 5}}, {"PusherBoss", 5, {0, 1, 2, 3}}, {"PusherBossBasic", 0, {1, 2, 3, 4}},
        {"TestPusherWide", 1, {2, 3, 4}}, {"TestPusherWide", 4, {0, 1, 2}}, {"TestPusherFull", 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " from column " << c.start);
        // Created without waiting for the entrance, since the test asks for the next position and
        // does not let the boss move.
        auto* boss = dynamic_cast<PusherBossEnemyScript*>(Create(c.kind, c.start, 8));
        ASSERT_NE(boss, nullptr);
        std::set<int> landed;
        // With four equally likely columns the chance that 200 draws miss one is about 4 ×
        // 0.75^200, far too small to make the test flicker.
        for (int draw = 0; draw < 200; ++draw) {
            const BoardPosition first = boss->GetNextMovePosition();
            // The second call must give the stored choice again; a new draw here would let the
            // announced landing and the real one differ.
            EXPECT_EQ(boss->GetNextMovePosition(), first) << "one choice per move";
            EXPECT_EQ(first.Row(), 8);
            landed.insert(first.Column());
            // Clearing the flag drops the stored choice, so the next pass draws again, and putting
            // the column back makes each draw start from the same place.
            boss->movementCalculated = false;
            boss->currentColumn = c.start;
        }
        EXPECT_EQ(landed, c.columns);
        Remove(boss);
    }
}

// The boss covers columns 0 and 1 and slides to columns 4 and 5. The three pawns stand on a cell
// it passes, on a cell where it stops, and in the row under it, which the slide must leave alone.
TEST_F(PusherBossFixture, TheSlideCrushesEverythingOnItsWay) {
    PusherBossEnemyScript* boss = Pusher("PusherBoss", 0, 7);
    ASSERT_NE(boss, nullptr);
    boss->currentColumn = 3;  // the next move goes to column 4 or beyond...
    // With the flag set, the position stored below is taken as the choice already made, so the
    // landing is fixed and the pawns can be placed around it.
    boss->movementCalculated = true;
    boss->movePosition = BoardPosition(StageScript::Of(controller), 4, 7);  // ... here: column 4
    // Handles rather than plain pointers, because a crushed pawn may be destroyed while time
    // advances. A handle then yields null, which the checks below accept as well as a pawn marked
    // dead.
    engine::Handle<EnemyScript> onTheWay(Create("PawnWoodSquare", 2, 8));
    engine::Handle<EnemyScript> atTheEnd(Create("PawnWoodSquare", 5, 7));
    engine::Handle<EnemyScript> aside(Create("PawnWoodSquare", 3, 6));
    ASSERT_TRUE(onTheWay.Get() && atTheEnd.Get() && aside.Get());
    // The count is compared with this starting value rather than with zero, so waits that were
    // already open do not matter.
    const size_t waiting = controller->PendingWaitCount();
    boss->OnMove();
    EXPECT_GT(controller->PendingWaitCount(), waiting) << "the move pass's barrier covers the slide from its start";
    Advance(4);
    EXPECT_EQ(controller->PendingWaitCount(), waiting) << "and the slide and its summons release it";
    EXPECT_EQ(boss->BoardPosition(), BoardPosition(StageScript::Of(controller), 4, 7));
    EXPECT_TRUE(!onTheWay.Get() || onTheWay->IsDead) << "a cell it slid over";
    EXPECT_TRUE(!atTheEnd.Get() || atTheEnd->IsDead) << "a cell it landed on";
    ASSERT_NE(aside.Get(), nullptr);
    EXPECT_FALSE(aside->IsDead) << "below its row";
}

// Calls the push alone, without the slide or the summons. The cells are read before time advances,
// so the push has to write the new board positions at once and leave just the movement on screen
// for later.
TEST_F(PusherBossFixture, TheBlowPilesTheObjectsBelowTowardTheHeroes) {
    PusherBossEnemyScript* boss = Pusher("PusherBoss", 0, 8);
    ASSERT_NE(boss, nullptr);
    // Column 3 holds two pawns with gaps under them: the one in row 1 falls to row 0 and the one
    // in row 3 comes to rest on it in row 1. They have to be settled from the bottom up, or the
    // upper one would stop too high.
    EnemyScript* lower = Create("PawnWoodSquare", 3, 1);
    EnemyScript* upper = Create("PawnWoodSquare", 3, 3);
    // The block already lies in row 0 and cannot move, so the pawn from row 4 stops in row 1.
    EnemyScript* blocked = Create("StoneBlock", 5, 0);
    EnemyScript* onBlock = Create("PawnWoodSquare", 5, 4);
    EnemyScript* level = Create("PawnWoodSquare", 4, 8);
    ASSERT_TRUE(lower && upper && blocked && onBlock && level);
    TerrainScript* wall = controller->CreateTerrain("WallSides", {StageScript::Of(controller), 1, 4}, {});
    TerrainScript* acid = controller->CreateTerrain("AcidTerrain", {StageScript::Of(controller), 2, 3}, {});
    ASSERT_TRUE(wall && acid);
    boss->postMoveAbility->PushObjects();
    EXPECT_EQ(wall->BoardPosition(), BoardPosition(StageScript::Of(controller), 1, 4)) << "walls stay";
    EXPECT_EQ(acid->BoardPosition(), BoardPosition(StageScript::Of(controller), 2, 3)) << "floors stay";
    EXPECT_EQ(lower->BoardPosition(), BoardPosition(StageScript::Of(controller), 3, 0));
    EXPECT_EQ(upper->BoardPosition(), BoardPosition(StageScript::Of(controller), 3, 1)) << "on top of the one below";
    EXPECT_EQ(onBlock->BoardPosition(), BoardPosition(StageScript::Of(controller), 5, 1)) << "stops on what cannot move";
    EXPECT_EQ(level->BoardPosition(), BoardPosition(StageScript::Of(controller), 4, 8)) << "level with the boss: not pushed";
    // The block counts although it stays where it is; the pawn in the boss's own row, the wall and
    // the floor do not. The count of non-essential objects is compared with this number later, to
    // choose between crates and minions.
    EXPECT_EQ(boss->postMoveAbility->gridObjectsToPush, 4) << "the four below the boss";
    EXPECT_EQ(boss->postMoveAbility->nonEssentialCount, 0);
    // Lets the falls on screen run out before the fixture is torn down.
    Advance(2);
}

TEST_F(PusherBossFixture, TheSummonCountGrowsWithTheMissingHealth) {
    PusherBossEnemyScript* boss = Pusher("PusherBoss", 0, 8);
    ASSERT_NE(boss, nullptr);
    PusherBossPushAndSpawnAbility& spawn = *boss->postMoveAbility;
    // Fixes the base count at one, so the expected values below differ by the health part alone.
    spawn.randomSpawnCount = 1;
    struct Case {
        float mult, health;
        int count;
    };
    // The values fit 1 plus the multiplier times the missing share of health, with that product
    // rounded before it is added and a half going to the even number. For example 2.5 × 0.5 = 1.25
    // gives 1, in total 2; 2.5 × 1 = 2.5 gives 2, in total 3; and 0.5 × 1 = 0.5 gives 0, in total
    // 1.
    const Case cases[] = {{2.5f, 0.5f, 2}, {1.25f, 0.5f, 2}, {2.5f, 0, 3}, {2, 0.5f, 2}, {3, 1, 1}, {0.5f, 0, 1}};
    for (const Case& c : cases) {
        spawn.randomSpawnMult = c.mult;
        boss->SetCurrentHP(boss->MaxHP() * c.health);
        EXPECT_EQ(spawn.GetSpawnCount(), c.count) << "mult " << c.mult << " at health " << c.health;
    }
}

TEST_F(PusherBossFixture, AnEmptyBlowDropsCratesAndAnyOtherBlowMinions) {
    PusherBossEnemyScript* boss = Pusher("PusherBoss", 0, 8);
    ASSERT_NE(boss, nullptr);
    PusherBossPushAndSpawnAbility& spawn = *boss->postMoveAbility;
    // Clears the board of everything but the boss, summons once and returns the set of kinds that
    // appeared. The lower row limit is inclusive and the upper one exclusive, counted from the
    // boss's own row.
    auto summon = [&] {
        for (EnemyScript* other : Others(boss)) Remove(other);
        bool completed = false;
        spawn.SpawnObjects([&] { completed = true; });
        Advance(3);
        EXPECT_TRUE(completed);
        std::set<std::string> kinds;
        for (EnemyScript* other : Others(boss)) {
            kinds.insert(other->EnemyBaseInfo().ID());
            EXPECT_GE(other->BoardPosition().Row(), spawn.spawnMinRow);
            EXPECT_LT(other->BoardPosition().Row(), boss->BoardPosition().Row() + spawn.spawnMaxRowOffset);
        }
        return kinds;
    };
    const std::set<std::string> crates = {"CrateHeal", "CrateCooldown", "CrateExtraBall"};
    const std::set<std::string> onAction = {"PawnRockSquare", "Swordsman"};
    const std::set<std::string> random = {"PawnWoodSquare", "PawnRockSquare"};
    // The draws are random, so the test can ask just that they come from the right table. An empty
    // result is refused, because a summon that created nothing would otherwise pass.
    auto within = [](const std::set<std::string>& drawn, const std::set<std::string>& table) {
        for (const std::string& id : drawn)
            if (!table.contains(id)) return false;
        return !drawn.empty();
    };

    // The flag says that the boss blew this turn. Two objects pushed and both non-essential makes
    // it an empty blow; with one of the two essential, as further down, the minion table is used
    // instead.
    boss->HasUsedAction = true;
    spawn.gridObjectsToPush = 2;
    spawn.nonEssentialCount = 2;
    EXPECT_EQ(summon(), crates) << "only non-essential objects moved: one of each crate";

    spawn.nonEssentialCount = 1;
    EXPECT_TRUE(within(summon(), onAction)) << "an essential enemy moved";

    boss->HasUsedAction = false;
    spawn.gridObjectsToPush = 0;
    spawn.nonEssentialCount = 0;
    EXPECT_TRUE(within(summon(), random)) << "a plain move summons from the random table";
}

// Three rows of seven are 21 cells; 19 get a block, which leaves (1, 5) and (4, 5). Five attempts
// may hit the same cell twice or a taken one, so the result is one or two summons and not a fixed
// number.
TEST_F(PusherBossFixture, SummonsNeverExceedTheFreeCells) {
    PusherBossEnemyScript* boss = Pusher("PusherBoss", 0, 8);
    ASSERT_NE(boss, nullptr);
    PusherBossPushAndSpawnAbility& spawn = *boss->postMoveAbility;
    // Summoning rows 4 to 6: all but two cells taken.
    for (int row = 4; row < 7; ++row)
        for (int column = 0; column < stage->Columns; ++column)
            if (!(row == 5 && (column == 1 || column == 4))) {
                ASSERT_NE(Create("StoneBlock", column, row), nullptr);
            }
    const size_t before = Others(boss).size();
    spawn.randomSpawnCount = 5;
    // A multiplier of zero takes health out of the count, which leaves exactly the five attempts
    // set above.
    spawn.randomSpawnMult = 0;
    spawn.SpawnEnemies({});
    Advance(2);
    EXPECT_LE(Others(boss).size(), before + 2);
    EXPECT_GE(Others(boss).size(), before + 1) << "five attempts find at least one of the two cells";
}

// Five turns at 0.1 each add 0.5 to the normal multiplier of 1, which gives the expected 1.5. One
// attempt and a table with one kind make sure there is a single minion to look at.
TEST_F(PusherBossFixture, SummonedMinionsGainHealthWithTheBossesTurns) {
    PusherBossEnemyScript* boss = Pusher("PusherBoss", 0, 8);
    ASSERT_NE(boss, nullptr);
    PusherBossPushAndSpawnAbility& spawn = *boss->postMoveAbility;
    spawn.randomSpawnCount = 1;
    spawn.randomSpawnMult = 0;
    spawn.spawnHealthPerTurn = 0.1f;
    spawn.spawnedRandomEnemies = {{"PawnWoodSquare", 1}};
    boss->TurnCount = 5;
    spawn.SpawnEnemies({});
    Advance(2);
    const std::vector<EnemyScript*> minions = Others(boss);
    ASSERT_EQ(minions.size(), 1u);
    EXPECT_FLOAT_EQ(minions.front()->GetBonus(BonusType::HPMult), 1.5f);
}

TEST_F(PusherBossFixture, ABomberBlastHitsTheBossByItsFactorAndNothingElseDoes) {
    PusherBossEnemyScript* boss = Pusher("PusherBoss", 0, 8);
    ASSERT_NE(boss, nullptr);
    EnemyScript* bomber = Create("WalkingBomber", 4, 2);
    ASSERT_NE(bomber, nullptr);
    EnemyAbility* blast = nullptr;
    // The bomber may carry several abilities, so its blast is found by class and not by its place
    // in the list.
    for (const auto& [trigger, ability] : bomber->AllAbilities())
        if (dynamic_cast<WalkingBomberDeathAbility*>(ability)) blast = ability;
    ASSERT_NE(blast, nullptr);
    EnemyAbility* other = boss->postMoveAbility;
    struct Case {
        EnemyAbility* ability;
        float factor;
    };
    // The same 10 damage is dealt twice and differs in its source alone: the blast gives 20, and
    // the boss's own ability, standing for any other source, gives 10.
    for (const Case& c : {Case{blast, 2}, Case{other, 1}}) {
        const TargetHitInfo hit = boss->Damage({.amount = 10, .source = std::make_shared<EnemyAbilitySource>(c.ability)});
        EXPECT_FLOAT_EQ(hit.DamageDealt(), 10 * c.factor) << c.ability->GetClassName();
    }
}

TEST_F(PusherBossFixture, ItEnragesOnceBelowThirtyPercentAndBlowsEveryTurnFromThen) {
    PusherBossEnemyScript* boss = Pusher("PusherBoss", 0, 8);
    ASSERT_NE(boss, nullptr);
    // With 1000 health the limit lies at 300, so the test can stand exactly on it and then one
    // point below.
    boss->OverrideMaxHp(1000);
    ASSERT_FLOAT_EQ(boss->MaxHP(), 1000);
    // Keeps the blow from being ready by itself, so that WillAttack turning true further down can
    // be put down to the enrage.
    boss->postMoveAbility->SetCooldownTimer(2);

    boss->SetCurrentHP(300);
    boss->OnTurnStart();
    boss->OnTurnEnd();
    EXPECT_FALSE(boss->IsEnraged) << "exactly 30 % does not enrage";
    EXPECT_FALSE(boss->WillAttack());

    boss->SetCurrentHP(299);
    boss->OnTurnStart();
    EXPECT_TRUE(boss->IsEnraged) << "29.9 % does";
    // The base cooldown itself becomes zero, not just the running timer, which is why the blow is
    // ready again in the following turns.
    EXPECT_EQ(boss->postMoveAbility->Cooldown, 0);
    EXPECT_TRUE(boss->WillAttack()) << "the blow is ready at once";
    Advance(4);

    boss->OnPostMove();  // the blow, the slide and the summons
    Advance(8);
    EXPECT_TRUE(boss->HasUsedAction);
    // Using the action blocks a second blow even at cooldown zero, until the end of the turn
    // releases it.
    EXPECT_FALSE(boss->WillAttack()) << "once a turn";
    boss->OnTurnEnd();
    EXPECT_TRUE(boss->WillAttack()) << "and again the next turn";
}

/// The sources of the mixer playing the inhale.
std::vector<engine::SoundInfo> Inhales() {
    std::vector<engine::SoundInfo> found;
    engine::AudioMixer& mixer = engine::AudioMixer::Current();
    // Sources that have stopped are still listed, so callers must look at the state as well as at
    // the number. The infos are copies and have to be fetched again after each change.
    for (const engine::SoundId id : mixer.Sources())
        if (auto info = mixer.Info(id); info && info->clipPath.find("BossInhale") != std::string::npos)
            found.push_back(*info);
    return found;
}

TEST_F(PusherBossFixture, ItInhalesWhileItsBlowIsReadyAndStopsWhenItBlowsOrGoes) {
    PusherBossEnemyScript* boss = Pusher("PusherBoss", 0, 8);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(Inhales().empty()) << "no inhale while the blow cools down";

    // Readies the blow without passing turns, so the default pose is now the inhaling one.
    boss->postMoveAbility->SetCooldownTimer(0);
    boss->PlayDefaultAnimation();
    boss->PlayDefaultAnimation();
    std::vector<engine::SoundInfo> inhales = Inhales();
    ASSERT_EQ(inhales.size(), 1u) << "one looping source, however often the pose is asked for";
    EXPECT_TRUE(inhales.front().loop);
    EXPECT_EQ(inhales.front().state, engine::SoundState::Playing);
    EXPECT_FLOAT_EQ(inhales.front().volume, PusherBossEnemyScript::INHALE_VOLUME);

    boss->OnPostMove();  // the blow
    inhales = Inhales();
    ASSERT_EQ(inhales.size(), 1u);
    // Blowing stops the source but keeps it on the boss, so it is still found here; it disappears
    // further down, when the boss itself is removed.
    EXPECT_EQ(inhales.front().state, engine::SoundState::Stopped);
    Advance(8);

    Remove(boss);
    EXPECT_TRUE(Inhales().empty()) << "the source goes with the boss";
}

}  // namespace
}  // namespace abilitytest
