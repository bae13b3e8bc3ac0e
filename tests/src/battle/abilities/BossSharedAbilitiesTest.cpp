// The bosses' damaged and post-move abilities on a boss of the base class in a held battle
// with the built-in kinds: the enrage threshold, the scaled damage by source, the panel rows;
// the spawn count by HP lost, the band, the HP growth, the crates, the limited kind, the
// bull's delay, and one activation per boss turn without piled-up listeners.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/battle/abilities/BossDamagedAbilities.h"
#include "src/battle/abilities/BossPostMoveAbilities.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/ExplosionDeathAbilities.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "tests/src/battle/abilities/AbilityFixture.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;

// A boss kind without any abilities, so the only ones at work are those a test binds. It covers
// two columns and two rows, which the tests allow for when they place others beside it.
constexpr const char* kBossKinds = R"({
  "TestBoss": {"BaseType": "Boss", "Skin": "StoneBlock", "Tags": ["Enemy", "Boss"], "HPMult": 10,
               "Width": 2, "Height": 2}
})";

// Gives each test a held battle on an emptied stage. Tests create a boss, bind one ability with
// parameters of their own, set the boss's state by hand and then count what stands on the board.
class BossShared : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Needed before a test can put a stun, acid or poison on an enemy.
        RegisterEffectClasses();
        ASSERT_TRUE(EnemyModel::instance()->ParseEnemies(kBossKinds));
        StartHeld();
        ASSERT_FALSE(HasFatalFailure());
        stage = controller->State().CurrentStage.Get();
        // Whatever the stage set up goes, so the counts by kind start from nothing and an empty
        // board really is empty.
        for (EnemyScript* enemy : controller->AllEnemies()) Remove(enemy);
    }
    // The enemy leaves its cells before its object is destroyed, and the frame step lets the
    // requested destruction take effect before the test goes on.
    void Remove(EnemyScript* enemy) {
        enemy->ClearFromBoard();
        engine::Destroy(&enemy->gameObject());
        engine_.Step();
    }
    // The id must name a known kind, because the looked-up pointer is used without a check.
    EnemyScript* Create(const std::string& id, int column, int row) {
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *EnemyModel::instance()->GetEnemyBaseInfo(id), 1,
                                       false, nullptr, nullptr, 0);
    }
    BossEnemyScript* Boss(int column = 2, int row = 7) {
        auto* boss = dynamic_cast<BossEnemyScript*>(Create("TestBoss", column, row));
        EXPECT_NE(boss, nullptr);
        return boss;
    }
    /// A new A on `owner` bound under `trigger` and initialised with `parameters`.
    template <class A>
    static A* Bind(EnemyScript* owner, T trigger, const engine::Dictionary& parameters) {
        // The ability is initialised again by hand because TestBoss has no design data for it;
        // this is how the test's parameters reach it.
        A* ability = owner->CreateAbility<A>(trigger);
        ability->Init(owner, &parameters);
        return ability;
    }
    static void SetFraction(EnemyScript* enemy, float fraction) { enemy->SetCurrentHP(enemy->MaxHP() * fraction); }
    // Leaves out enemies that are dead or due for destruction, since they may still be in the
    // controller's list.
    std::vector<EnemyScript*> OfKind(const std::string& id) const {
        std::vector<EnemyScript*> out;
        for (EnemyScript* enemy : controller->AllEnemies())
            if (enemy->EnemyBaseInfo().ID() == id && !enemy->IsDead && !enemy->IsDestroyRequested())
                out.push_back(enemy);
        return out;
    }
    /// A status of kind E on `enemy`, as the status effects attach it.
    template <EffectType E>
    static Effect* Afflict(EnemyScript& enemy) {
        return Effect::CreateEffect<enemytest::TestStatusEffect<E>>({.target = &enemy, .duration = 3});
    }
    /// Waits for every drop to land and every spawn to settle.
    void Settle() { Advance(2.5); }

    StageScript* stage = nullptr;
};

// ---- damaged abilities ------------------------------------------------------------------

template <class A>
bool WouldEnrage(BossEnemyScript* boss, float fraction, const engine::Dictionary& parameters) {
    // Each call adds another ability to the same boss. That is harmless here because the ability
    // is only asked whether it could activate, so the boss isn't enraged for the next row.
    A* ability = boss->CreateAbility<A>(T::None);
    ability->Init(boss, &parameters);
    boss->SetCurrentHP(boss->MaxHP() * fraction);
    return ability->CanActivate();
}

// The comparison is strict: at exactly 0.3 the boss stays calm, at 0.299 it enrages. The bull's
// own default lies lower, so 15 % is still too much health and 9 % is not. A threshold of 0 or
// below switches enraging off, even at 1 % health.
TEST_F(BossShared, EnrageThresholdIsStrictAndHonoursEachDefault) {
    BossEnemyScript* boss = Boss();
    const engine::Dictionary none;
    struct Case {
        const char* what;
        // A plain function pointer lets one table hold checks for different ability classes, each
        // an instance of the template above.
        bool (*check)(BossEnemyScript*, float, const engine::Dictionary&);
        float fraction;
        engine::Dictionary parameters;
        bool enrages;
    };
    const Case cases[] = {
        {"exactly 30 %", WouldEnrage<SpawnerBossDamagedAbility>, 0.3f, none, false},
        {"29.9 %", WouldEnrage<SpawnerBossDamagedAbility>, 0.299f, none, true},
        {"magic caster 29.9 %", WouldEnrage<MagicCasterBossDamagedAbility>, 0.299f, none, true},
        {"ninja 31 %", WouldEnrage<NinjaBossDamagedAbility>, 0.31f, none, false},
        {"ogre (PercentHP) 29.9 %", WouldEnrage<OgreBossDamagedAbility>, 0.299f, none, true},
        {"pusher 50 % of a 0.6 threshold", WouldEnrage<PusherBossDamagedAbility>, 0.5f,
         engine::Dictionary{{"EnragedHealthPercentage", 0.6f}}, true},
        {"bull 15 %", WouldEnrage<ChargingBullBossDamagedAbility>, 0.15f, none, false},
        {"bull 9 %", WouldEnrage<ChargingBullBossDamagedAbility>, 0.09f, none, true},
        {"threshold 0", WouldEnrage<SpawnerBossDamagedAbility>, 0.01f,
         engine::Dictionary{{"EnragedHealthPercentage", 0.0f}}, false},
        {"negative threshold", WouldEnrage<SpawnerBossDamagedAbility>, 0.01f,
         engine::Dictionary{{"EnragedHealthPercentage", -1.0f}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.check(boss, c.fraction, c.parameters), c.enrages) << c.what;
}

TEST_F(BossShared, AnEnragedBossNeverActivatesAgainAndAStunDoesNotStopIt) {
    BossEnemyScript* boss = Boss();
    auto* damaged = Bind<SpawnerBossDamagedAbility>(boss, T::None, {});
    int activations = 0;
    auto heard = damaged->OnAbilityActivated.Subscribe([&](EnemyAbility*) { ++activations; });
    // The stun is in place before the check, to show that it doesn't hold the enrage back.
    Afflict<EffectType::Stun>(*boss);
    SetFraction(boss, 0.2f);
    BossEnemyScript::CheckEnrage(damaged);
    EXPECT_EQ(activations, 1) << "the direct call passes no trigger test";
    // Set by hand, so the second check meets an enraged boss whatever the activation itself has
    // done by now.
    boss->IsEnraged = true;
    // Health rises well above the threshold and falls below it again, so the second check would
    // pass on health alone; only the enraged state stops it.
    SetFraction(boss, 0.9f);
    SetFraction(boss, 0.1f);
    BossEnemyScript::CheckEnrage(damaged);
    EXPECT_EQ(activations, 1);
}

TEST_F(BossShared, NotABossLeavesTheDamagedAbilityInert) {
    // Spawn hands back the enemy while the ability comes out through the binder, so the lambda
    // returns both as a pair.
    auto [grunt, damaged] = [&] {
        MagicCasterBossDamagedAbility* ability = nullptr;
        TestFighterEnemyScript* enemy = Spawn(
            [&](TestFighterEnemyScript& kind) { ability = kind.CreateAbility<MagicCasterBossDamagedAbility>(T::None); },
            3, 3);
        return std::pair{enemy, ability};
    }();
    ASSERT_NE(grunt, nullptr);
    damaged->Init(grunt, nullptr);
    // 10 % would enrage a boss with the default threshold, so the refusal comes from the owner not
    // being a boss.
    SetFraction(grunt, 0.1f);
    EXPECT_FALSE(damaged->CanActivate());
}

// Every ability meets every source. Exactly one source per ability is scaled, from 10 to 5; the
// rest must stay at 10.
TEST_F(BossShared, EachClassScalesOnlyItsKindOfDamage) {
    BossEnemyScript* boss = Boss();
    // All four multipliers go to every ability, so one that read another class's multiplier would
    // halve the wrong source and fail.
    const engine::Dictionary half{{"SkillDamageMult", 0.5f},
                                  {"CritDamageMult", 0.5f},
                                  {"BombDamageMult", 0.5f},
                                  {"AcidDebuffDamageTakenMult", 0.5f}};
    // Real sources: a walking bomber's death blast, an acid effect, a ball.
    EnemyScript* bomber = Create("WalkingBomber", 0, 0);
    ASSERT_NE(bomber, nullptr);
    // Taken from the bomber's own kind rather than bound by the test, so the bomb source refers to
    // a genuine death blast.
    auto* blast = bomber->GetComponent<WalkingBomberDeathAbility>();
    ASSERT_NE(blast, nullptr);
    Effect* acid = Afflict<EffectType::Acid>(*bomber);
    Effect* poison = Afflict<EffectType::Poison>(*bomber);
    ASSERT_NE(acid, nullptr);
    // No hero is needed: the scaling goes by the kind of source and, for a ball, by its critical
    // flag.
    const auto skill = std::make_shared<HeroSkillSource>(nullptr);
    const auto crit = std::make_shared<BallSource>(nullptr, true);
    const auto plainBall = std::make_shared<BallSource>(nullptr, false);
    const auto bomb = std::make_shared<EnemyAbilitySource>(blast);
    const auto acidSource = std::make_shared<EffectSource>(acid);
    const auto poisonSource = std::make_shared<EffectSource>(poison);
    const auto enemySource = std::make_shared<EnemySource>(bomber);
    // Plain pointers into the shared sources above, which outlive the loop. The null entry stands
    // for a hit without a source, which must pass unscaled.
    const std::vector<std::pair<const char*, const ::Source*>> sources = {
        {"skill", skill.get()},     {"crit", crit.get()},           {"ball", plainBall.get()},    {"bomb", bomb.get()},
        {"acid", acidSource.get()}, {"poison", poisonSource.get()}, {"enemy", enemySource.get()}, {"none", nullptr}};
    struct Case {
        BossDamagedAbility* ability;
        const char* scaled;
    };
    const Case cases[] = {
        {Bind<MagicCasterBossDamagedAbility>(boss, T::None2, half), "skill"},
        {Bind<OgreBossDamagedAbility>(boss, T::None2, half), "skill"},
        {Bind<NinjaBossDamagedAbility>(boss, T::None2, half), "crit"},
        {Bind<PusherBossDamagedAbility>(boss, T::None2, half), "bomb"},
        {Bind<SpawnerBossDamagedAbility>(boss, T::None2, half), "bomb"},
        {Bind<ChargingBullBossDamagedAbility>(boss, T::None2, half), "acid"},
    };
    for (const Case& c : cases)
        for (const auto& [name, source] : sources) {
            // ScaleHit changes the hit in place, so each pair gets a fresh one; otherwise an
            // earlier halving would carry over.
            TargetHitInfo hit(10, {.didHit = true});
            c.ability->ScaleHit(hit, source);
            EXPECT_FLOAT_EQ(hit.DamageDealt(), std::string(name) == c.scaled ? 5 : 10)
                << c.ability->GetClassName() << " on " << name;
        }
}

// Goes through the boss's real damage path instead of calling ScaleHit. With 0.5, a skill hit of
// 20 costs 10.
TEST_F(BossShared, TheCastersSkillMultiplierActsOnTheBossOnceEvenAfterASecondInit) {
    BossEnemyScript* boss = Boss();
    auto* damaged = Bind<OgreBossDamagedAbility>(boss, T::None2, engine::Dictionary{{"SkillDamageMult", 0.5f}});
    // A second Init must replace the first one's hook on the boss. Two hooks would scale twice and
    // leave 5 of the 20.
    damaged->Init(boss, &damaged->Parameters);
    const float before = boss->CurrentHP();
    boss->Damage({.amount = 20, .source = std::make_shared<HeroSkillSource>(nullptr)});
    EXPECT_FLOAT_EQ(before - boss->CurrentHP(), 10) << "halved once, not quartered";
    const float mid = boss->CurrentHP();
    boss->Damage({.amount = 20, .source = std::make_shared<BallSource>(nullptr, false)});
    EXPECT_FLOAT_EQ(mid - boss->CurrentHP(), 20) << "ball hits are unchanged";
}

// Without a multiplier in the parameters there is no row. The pusher's 1.5 for bombs gives one,
// while the ogre's skill multiplier gives none even at 1.5.
TEST_F(BossShared, APanelRowOnlyForAMultiplierOtherThanOne) {
    BossEnemyScript* boss = Boss();
    EXPECT_TRUE(Bind<SpawnerBossDamagedAbility>(boss, T::None, {})->GetAbilityDisplayInfos().empty());
    const auto rows = Bind<PusherBossDamagedAbility>(boss, T::None, engine::Dictionary{{"BombDamageMult", 1.5f}})
                          ->GetAbilityDisplayInfos();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].InfoIcon, "iconCoreEnemySkillSpawn");
    EXPECT_FALSE(rows[0].IsShortInfo);
    EXPECT_TRUE(Bind<OgreBossDamagedAbility>(boss, T::None2, engine::Dictionary{{"SkillDamageMult", 1.5f}})
                    ->GetAbilityDisplayInfos()
                    .empty());
}

// ---- post-move spawning -----------------------------------------------------------------

engine::Dictionary Weights(std::initializer_list<std::pair<const char*, float>> entries) {
    // The same map from kind to number serves two purposes: under "Random" and "Enraged" the
    // numbers are weights for a draw, under "Base" they say how many crates to try for.
    engine::Dictionary out;
    for (const auto& [id, weight] : entries) out.Set(id, weight);
    return out;
}

// A calm boss that hasn't acted spawns the base count plus the lost health share times the
// multiplier, rounded with halves to even. At half health, 0.5 x 3 = 1.5 rounds to 2 and gives 4,
// and 0.5 x 5 = 2.5 also rounds to 2 and gives 4. At 10 %, 0.9 x 5 = 4.5 rounds to 4 and gives 6.
TEST_F(BossShared, SpawnCountGrowsWithHealthLostAndRoundsHalvesToEven) {
    BossEnemyScript* boss = Boss();
    struct Case {
        float fraction;
        float mult;
        // Acting replaces the formula with the fixed on-action count of 1. Being enraged overrides
        // that in turn: 9 + 0.5 x 2 = 10, though the boss has acted.
        bool acted, enraged;
        int expected;
    };
    const Case cases[] = {
        {1.0f, 3, false, false, 2}, {0.5f, 3, false, false, 4}, {0.25f, 3, false, false, 4}, {0.5f, 5, false, false, 4},
        {0.1f, 5, false, false, 6}, {0.5f, 3, true, false, 1},  {0.5f, 3, true, true, 10},   {0.0f, 3, false, false, 5},
    };
    for (const Case& c : cases) {
        // A new ability per row, as the multiplier is a parameter. It is only asked for its count,
        // so nothing appears on the board.
        auto* ability = Bind<SpawnerBossPostMoveAbility>(boss, T::OnPostMove,
                                                         engine::Dictionary{{"RandomSpawnCount", 2},
                                                                            {"RandomSpawnMult", c.mult},
                                                                            {"OnActionSpawnCount", 1},
                                                                            {"EnragedSpawnCount", 9},
                                                                            {"EnragedSpawnMult", 2.0f}});
        boss->SetCurrentHP(boss->MaxHP() * c.fraction);
        boss->HasUsedAction = c.acted;
        boss->IsEnraged = c.enraged;
        EXPECT_EQ(ability->GetSpawnCount(), c.expected)
            << "HP " << c.fraction << " mult " << c.mult << " acted " << c.acted << " enraged " << c.enraged;
    }
}

TEST_F(BossShared, MinionsComeInTheBandWithTheirHealthGrowthAndDropIn) {
    // The boss stands in the bottom corner, clear of the spawn band that starts at row 4.
    BossEnemyScript* boss = Boss(0, 0);
    // The health growth is multiplied by this: 1 + 0.1 x 3 = 1.3, the factor laid on the
    // comparison minion below.
    boss->TurnCount = 3;
    Bind<SpawnerBossPostMoveAbility>(
        boss, T::OnPostMove,
        engine::Dictionary{{"RandomSpawnCount", 4},
                           {"SpawnMinRow", 4},
                           {"SpawnHealthPerTurn", 0.1f},
                           {"SpawnedEnemies", engine::Dictionary{{"Random", Weights({{"PawnWoodSquare", 1}})}}}});
    // A plain minion of the same kind and level, and one with the growth laid by hand.
    EnemyScript* plain = Create("PawnWoodSquare", 6, 0);
    // Serves as the yardstick: comparing with its MaxHP avoids repeating the health formula in the
    // test.
    EnemyScript* grown = Create("PawnWoodSquare", 5, 0);
    ASSERT_TRUE(plain && grown);
    grown->AddBonus(BonusType::HPMult, 1.3f);
    ASSERT_GT(grown->MaxHP(), plain->MaxHP());
    boss->OnPostMove();
    std::vector<EnemyScript*> minions = OfKind("PawnWoodSquare");
    // Both comparison minions are of the spawned kind and would otherwise be counted among the
    // four.
    std::erase(minions, plain);
    std::erase(minions, grown);
    ASSERT_EQ(minions.size(), 4u);
    // The upper edge of the stage in world units, against which the start of the drop is measured.
    const float topEdge = controller->State().CurrentStageBounds.y + controller->State().CurrentStageBounds.height;
    for (EnemyScript* minion : minions) {
        EXPECT_GE(minion->BoardPosition().Row(), 4);
        EXPECT_LT(minion->BoardPosition().Row(), stage->Rows - 1) << "never the top row";
        EXPECT_FLOAT_EQ(minion->MaxHP(), grown->MaxHP()) << "1 + 0.1 x turn count 3";
        EXPECT_GT(minion->transform().Position().y, topEdge) << "the drop begins above the board";
    }
    // The rows are already final at the spawn, but the views are still falling; only after the
    // wait do they stand on their cells.
    Settle();
    for (EnemyScript* minion : minions)
        EXPECT_NEAR(minion->transform().Position().y, minion->ParentCell()->transform().Position().y, 0.01f);
}

TEST_F(BossShared, RunsOncePerBossTurnHoweverOftenThePostMoveHookIsCalled) {
    BossEnemyScript* boss = Boss(0, 0);
    auto* ability = Bind<SpawnerBossPostMoveAbility>(
        boss, T::OnPostMove,
        engine::Dictionary{{"RandomSpawnCount", 2},
                           {"SpawnMinRow", 3},
                           {"SpawnedEnemies", engine::Dictionary{{"Random", Weights({{"PawnWoodSquare", 1}})}}}});
    int activations = 0;
    auto heard = ability->OnAbilityActivated.Subscribe([&](EnemyAbility*) { ++activations; });
    boss->OnPostMove();
    boss->OnPostMove();
    Settle();
    // Called once more after everything has settled, which shows that the block lasts for the
    // boss's whole turn and not just while an activation is running.
    boss->OnPostMove();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(OfKind("PawnWoodSquare").size(), 2u);
    // The end of the boss's turn is what allows the next activation. The two new minions bring the
    // total to 4.
    boss->OnTurnEnd();
    Settle();
    boss->OnPostMove();
    Settle();
    EXPECT_EQ(activations, 2) << "the next boss turn spawns again";
    EXPECT_EQ(OfKind("PawnWoodSquare").size(), 4u);
}

// Three things come together: the boss has acted, it isn't enraged, and no on-action count is
// given, so the spawn count is 0. The crates wait for a clear board, which the stone block
// prevents.
TEST_F(BossShared, AnActedCalmBossWithOthersOnTheBoardAndNoCountDoesNothingAtAll) {
    BossEnemyScript* boss = Boss(0, 7);
    auto* ability = Bind<SpawnerBossPostMoveAbility>(
        boss, T::OnPostMove,
        engine::Dictionary{{"Cooldown", 2},
                           {"SpawnedCrates", engine::Dictionary{{"Base", Weights({{"CrateHeal", 1}})}}}});
    Create("StoneBlock", 5, 2);
    boss->HasUsedAction = true;
    // Clears the timer so that a running cooldown can't be the reason for the refusal.
    ability->SetCooldownTimer(0);
    EXPECT_FALSE(ability->CanActivate()) << "it says so before it is asked";
    int activations = 0;
    auto heard = ability->OnAbilityActivated.Subscribe([&](EnemyAbility*) { ++activations; });
    // Called directly, past CanActivate, to show that the ability itself also backs out without an
    // event, a cooldown restart or a skip mark.
    ability->Activate();
    Settle();
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(ability->IsActivated);
    // The cooldown is 2, so a restart would show here.
    EXPECT_FLOAT_EQ(ability->CooldownTimer(), 0) << "no cooldown restart";
    EXPECT_FALSE(ability->IsCooldownSkipMarked());
    EXPECT_TRUE(OfKind("CrateHeal").empty());
}

// After the action the count of minions is 0, as no on-action count is given. With nobody but the
// boss and its immediate neighbours on the board, the crates come instead.
TEST_F(BossShared, AClearBoardAfterTheActionGetsTheBonusCrates) {
    BossEnemyScript* boss = Boss(2, 7);
    auto* ability = Bind<SpawnerBossPostMoveAbility>(
        boss, T::OnPostMove,
        engine::Dictionary{
            {"SpawnMinRow", 2},
            {"SpawnedEnemies", engine::Dictionary{{"Random", Weights({{"PawnWoodSquare", 1}})}}},
            {"SpawnedCrates", engine::Dictionary{{"Base", Weights({{"CrateHeal", 2.5f}, {"CrateCooldown", 1}})}}}});
    // Minions on the boss's ring do not count; ground and power-ups never do.
    ASSERT_NE(Create("PawnWoodSquare", 1, 7), nullptr);
    // The boss covers columns 2 and 3, so columns 1 and 4 lie right beside it and the board still
    // counts as clear.
    ASSERT_NE(Create("PawnWoodSquare", 4, 8), nullptr);
    boss->HasUsedAction = true;
    int completions = 0;
    auto heard = ability->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
    ability->Activate();
    Settle();
    // A fractional number is rounded up to whole attempts, so 2.5 leads to three crates here.
    EXPECT_EQ(OfKind("CrateHeal").size(), 3u) << "2.5 makes three attempts";
    EXPECT_EQ(OfKind("CrateCooldown").size(), 1u);
    // Several crates from two kinds still make one activation, which must report its end once.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ability->IsActivated);
    for (EnemyScript* crate : OfKind("CrateHeal")) EXPECT_GE(crate->BoardPosition().Row(), 2);
}

// The counterpart of the crate test: the board is just as empty, but the boss is either enraged or
// hasn't acted, and both lead to minions instead of crates.
TEST_F(BossShared, AnEnragedOrIdleBossSpawnsEvenOnAnEmptyBoard) {
    for (const bool enraged : {true, false}) {
        BossEnemyScript* boss = Boss(2, 7);
        auto* ability = Bind<SpawnerBossPostMoveAbility>(
            boss, T::OnPostMove,
            engine::Dictionary{{"EnragedSpawnCount", 1},
                               {"RandomSpawnCount", 1},
                               {"SpawnedEnemies", engine::Dictionary{{"Random", Weights({{"PawnWoodSquare", 1}})},
                                                                     {"Enraged", Weights({{"PawnRockSquare", 1}})}}},
                               {"SpawnedCrates", engine::Dictionary{{"Base", Weights({{"CrateHeal", 1}})}}}});
        // The first round is enraged and has acted, the second is calm and hasn't. Different pawn
        // kinds in the two groups show which group was drawn from.
        boss->IsEnraged = enraged;
        boss->HasUsedAction = enraged;
        ability->Activate();
        Settle();
        EXPECT_EQ(OfKind(enraged ? "PawnRockSquare" : "PawnWoodSquare").size(), 1u) << enraged;
        EXPECT_TRUE(OfKind("CrateHeal").empty()) << enraged;
        // Clears the old boss as well, so the next round starts on an empty board and its counts
        // aren't mixed with this one's.
        for (EnemyScript* enemy : controller->AllEnemies()) Remove(enemy);
    }
}

TEST_F(BossShared, AnUnknownDrawnKindIsLoggedAndCreatesNothing) {
    BossEnemyScript* boss = Boss(2, 7);
    auto* ability = Bind<SpawnerBossPostMoveAbility>(boss, T::OnPostMove, {});
    // Written straight into the ability's list, so the unknown name reaches the draw itself.
    ability->spawnedRandomEnemies = {{"NoSuchMinion", 1}};
    // Counted over all kinds, since an enemy made by mistake wouldn't necessarily carry the
    // unknown name.
    const size_t before = controller->AllEnemies().size();
    EXPECT_TRUE(ability->SpawnRandomEnemyCount(3, {}).empty());
    EXPECT_EQ(controller->AllEnemies().size(), before);
    EXPECT_TRUE(log.Contains("NoSuchMinion was not in enemyBaseInfo"));
}

engine::Dictionary CasterParameters(engine::Dictionary extra) {
    // SpawnMaxRow has to be present, as this group of abilities spawns no minions without it; -1
    // sets no upper bound.
    engine::Dictionary out{{"RandomSpawnCount", 3},
                           {"SpawnMinRow", 2},
                           {"SpawnMaxRow", -1},
                           {"SpawnedEnemies", engine::Dictionary{{"Random", Weights({{"PawnRockSquare", 1}})}}}};
    // Later values replace the defaults under the same key, so a SpawnMaxRow of 4 takes the place
    // of -1.
    for (const auto& [key, value] : extra) out.Set(key, value);
    return out;
}

// All three draws give the limited kind, yet one comes per activation. With a cooldown of 2 the
// turns yield 1, 0 and 1, which also reaches the limit of 2.
TEST_F(BossShared, TheLimitedKindComesOncePerCooldownAndOnlyBelowItsCount) {
    BossEnemyScript* boss = Boss(2, 8);
    auto* ability = Bind<NinjaBossPostMoveAbility>(
        boss, T::OnPostMove,
        CasterParameters(
            engine::Dictionary{{"LimitEnemyID", "PawnRockSquare"}, {"LimitEnemyCount", 2}, {"LimitEnemyCooldown", 2}}));
    // A second Init replaces the battle listeners rather than adding to them.
    ability->Init(boss, &ability->Parameters);
    std::vector<size_t> perActivation;
    for (int turn = 0; turn < 3; ++turn) {
        // Minions from earlier turns stay, so each activation is measured as a difference.
        const size_t before = OfKind("PawnRockSquare").size();
        ability->Activate();
        Settle();
        perActivation.push_back(OfKind("PawnRockSquare").size() - before);
        // Moves the battle on by a boss turn, which the limited kind's cooldown needs to run down.
        boss->OnTurnEnd();
    }
    EXPECT_EQ(perActivation, (std::vector<size_t>{1, 0, 1}));
    EXPECT_EQ(ability->limitEnemySpawnedCount, 2) << "each created one counted once";
    // The ability hears of the removal and lowers its count from 2 to 1, which makes room for
    // another one.
    Remove(OfKind("PawnRockSquare").front());
    EXPECT_EQ(ability->limitEnemySpawnedCount, 1);
}

// A limited kind with a limit of 0 is replaced by the fallback kind in all three draws. Without a
// named fallback the draws are dropped and nothing appears.
TEST_F(BossShared, CasterGroupBoundsAndFallbacks) {
    struct Case {
        const char* what;
        engine::Dictionary parameters;
        // The kind to count, which in the fallback row is not the kind that was drawn.
        const char* kind;
        size_t expected;
    };
    const Case cases[] = {
        {"no SpawnMaxRow spawns nothing",
         engine::Dictionary{{"RandomSpawnCount", 3},
                            {"SpawnedEnemies", engine::Dictionary{{"Random", Weights({{"PawnRockSquare", 1}})}}}},
         "PawnRockSquare", 0},
        {"limit count 0 gives the fallback",
         CasterParameters(engine::Dictionary{{"LimitEnemyID", "PawnRockSquare"}, {"DefaultEnemy", "PawnWoodSquare"}}),
         "PawnWoodSquare", 3},
        {"limit count 0 with fallback None gives nothing",
         CasterParameters(engine::Dictionary{{"LimitEnemyID", "PawnRockSquare"}}), "PawnRockSquare", 0},
        {"SpawnMaxRow 4 keeps to rows 2 and 3", CasterParameters(engine::Dictionary{{"SpawnMaxRow", 4}}),
         "PawnRockSquare", 3},
    };
    for (const Case& c : cases) {
        BossEnemyScript* boss = Boss(2, 8);
        auto* ability = Bind<MagicCasterBossPostMoveAbility>(boss, T::OnPostMove, c.parameters);
        ability->Activate();
        Settle();
        const std::vector<EnemyScript*> made = OfKind(c.kind);
        EXPECT_EQ(made.size(), c.expected) << c.what;
        for (EnemyScript* enemy : made) {
            EXPECT_GE(enemy->BoardPosition().Row(), 2) << c.what;
            // The upper row is exclusive, so 4 allows rows 2 and 3. Values of 0 or below give no
            // bound to check.
            if (ability->spawnMaxRow > 0) {
                EXPECT_LT(enemy->BoardPosition().Row(), ability->spawnMaxRow) << c.what;
            }
        }
        for (EnemyScript* enemy : controller->AllEnemies()) Remove(enemy);
    }
}

// The missing SpawnMaxRow holds back minions only. The boss has acted and the board is clear, so
// the crate entry of 2 still brings two crates.
TEST_F(BossShared, ACasterGroupAbilityWithoutSpawnMaxRowStillDropsCrates) {
    BossEnemyScript* boss = Boss(2, 8);
    auto* ability = Bind<OgreBossPostMoveAbility>(
        boss, T::OnPostMove,
        engine::Dictionary{{"SpawnedCrates", engine::Dictionary{{"Base", Weights({{"CrateHeal", 2}})}}}});
    boss->HasUsedAction = true;
    ability->Activate();
    Settle();
    EXPECT_EQ(OfKind("CrateHeal").size(), 2u);
}

TEST_F(BossShared, AnOwnerThatIsNoBossSpawnsNothing) {
    MagicCasterBossPostMoveAbility* ability = nullptr;
    TestFighterEnemyScript* grunt = Spawn(
        [&](TestFighterEnemyScript& kind) {
            // Bound to the real post-move trigger, so the hook called below would reach the
            // ability if its owner were a boss.
            ability = kind.CreateAbility<MagicCasterBossPostMoveAbility>(T::OnPostMove);
        },
        3, 8);
    ASSERT_NE(grunt, nullptr);
    // These same parameters make a boss spawn, so an empty board can only be due to the owner.
    const engine::Dictionary parameters = CasterParameters({});
    ability->Init(grunt, &parameters);
    EXPECT_FALSE(ability->CanActivate());
    grunt->OnPostMove();
    Settle();
    EXPECT_TRUE(OfKind("PawnRockSquare").empty());
}

TEST_F(BossShared, TheBullSpawnsLateWhileABullKnightIsOnTheBoard) {
    // The same spawn is run without and with a knight, and only the moment of arrival may differ.
    for (const bool knight : {false, true}) {
        BossEnemyScript* boss = Boss(2, 8);
        auto* ability = Bind<ChargingBullBossPostMoveAbility>(
            boss, T::OnPostMove,
            engine::Dictionary{{"RandomSpawnCount", 1},
                               {"SpawnMinRow", 3},
                               {"SpawnedEnemies", engine::Dictionary{{"Random", Weights({{"PawnWoodSquare", 1}})}}}});
        if (knight) {
            ASSERT_NE(Create("BullKnight", 6, 1), nullptr);
            // The first knight goes again at once to show the count falling; the second one brings
            // it back to 1 for the activation.
            Remove(OfKind("BullKnight").front());
            EXPECT_EQ(ability->bullKnightCount, 0) << "a knight that went no longer counts";
            ASSERT_NE(Create("BullKnight", 6, 1), nullptr);
            EXPECT_EQ(ability->bullKnightCount, 1);
        }
        ability->Activate();
        // Even without a knight the spawn is put off, so the caller of Activate must not expect
        // minions on its return.
        EXPECT_TRUE(OfKind("PawnWoodSquare").empty()) << "never inside the activation";
        engine_.Step();
        engine_.Step();
        // Two frames are enough when no knight is present. With one, the ability is still waiting.
        EXPECT_EQ(OfKind("PawnWoodSquare").size(), knight ? 0u : 1u) << knight;
        // The longest enemy attack wait plus a small margin. The round without a knight must still
        // show 1 afterwards, not a second spawn.
        Advance(ServerVarsModel::EnemyAttackWaitMax + 0.1);
        EXPECT_EQ(OfKind("PawnWoodSquare").size(), 1u) << knight;
        Settle();
        EXPECT_FALSE(ability->IsActivated) << knight;
        for (EnemyScript* enemy : controller->AllEnemies()) Remove(enemy);
    }
}

// Health growth adds one row for every class. The spawner has no other, so its panel goes from 1
// row to 0, while the caster and the bull keep one.
TEST_F(BossShared, PostMovePanelRowsByClass) {
    BossEnemyScript* boss = Boss();
    // A cooldown above 0 is needed for the panel to have a cooldown text at all; the bull shows
    // none even so.
    const engine::Dictionary growth{{"Cooldown", 1}, {"SpawnHealthPerTurn", 0.1f}};
    struct Case {
        BossPostMoveAbility* ability;
        size_t withGrowth, withoutGrowth;
        bool cooldownText;
    };
    const Case cases[] = {
        {Bind<MagicCasterBossPostMoveAbility>(boss, T::None2, growth), 2, 1, true},
        {Bind<SpawnerBossPostMoveAbility>(boss, T::None2, growth), 1, 0, true},
        {Bind<ChargingBullBossPostMoveAbility>(boss, T::None2, growth), 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ability->GetClassName());
        const std::vector<AbilityDisplayInfo> rows = c.ability->GetAbilityDisplayInfos();
        ASSERT_EQ(rows.size(), c.withGrowth);
        for (const AbilityDisplayInfo& row : rows) {
            EXPECT_EQ(row.InfoIcon, "iconCoreEnemySkillSpawn");
            EXPECT_EQ(row.CooldownString.empty(), !c.cooldownText);
        }
        // Changed directly on the ability, and the next call reflects it, so the rows are worked
        // out from the current value each time they are asked for.
        c.ability->spawnHealthPerTurn = 0;
        EXPECT_EQ(c.ability->GetAbilityDisplayInfos().size(), c.withoutGrowth);
    }
}

}  // namespace
}  // namespace abilitytest
