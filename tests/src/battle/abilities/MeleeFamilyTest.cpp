// The melee, clumsy, archer and charging kinds of the data set in a held battle: each made by
// its own class with its bindings, the teleports and their refusals, the status volley, the
// clumsy kinds losing and regaining their weapon, the bull knight's charge with and without a
// hero to run into, the pikeman's spike ball, and an ability bound under several triggers.

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/ArcherAttackAbilities.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"
#include "src/battle/abilities/MeleeKindAbilities.h"
#include "src/battle/abilities/PathAbilities.h"
#include "src/battle/abilities/StatusArcherAbilities.h"
#include "src/battle/abilities/TeleportAbilities.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/kinds/ClumsyEnemies.h"
#include "src/battle/enemies/kinds/MeleeEnemies.h"
#include "src/battle/enemies/kinds/RangedEnemies.h"
#include "src/battle/enemies/kinds/WalkingMeleeEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/model/ServerVarsModel.h"
#include "engine/scene/World.h"
#include "tests/src/battle/abilities/AbilityFixture.h"
#include "tests/support/BattleStateEditor.h"
#include "tests/support/LogCapture.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;
using SV = ServerVarsModel;

// Lost when every hero has fallen; the win condition never completes.
constexpr const char* kMeleeLoseStage = R"({"Test_MeleeFamilyStage": {
  "GameConditions": {"WinCondition": {"Tournament": {"Scored": true}}, "LoseCondition": {"HeroesDie": {"Count": 0}}},
  "Waves": {"Wave0": {"InitialRowCount": 1, "Data": {}}}}})";

// Fixture for a held battle with two sturdy heroes whose hits are recorded. Tests make enemies
// through the battle's own controller, clear a cooldown with Ready, drive one ability with
// UseAndWait or a full turn with TakeEnemyTurn, then read hits, board cells and HeldWaitCount. A
// count of 0 at the end means the enemy no longer holds the battle up.
class MeleeFamily : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        // A fatal assertion inside the base SetUp returns from that function alone, so without
        // this check the code below would go on with a half-built fixture.
        ASSERT_FALSE(HasFatalFailure());
        RegisterBattleViewTemplates();  // the placeholder that holds a dropped sword's cells
        RegisterEffectClasses();  // the arrows' poison, acid and chill
        StageDesignModel::instance()->LoadStagesFromJSON(kMeleeLoseStage, "MeleeFamilyStages");
        // This is a static shared by all tests in the process. The old value is kept so that
        // TearDown can put it back and later tests are not affected.
        killingBlowEvasion_ = SV::HeroKillingBlowEvasion;
        SV::HeroKillingBlowEvasion = 0;
        StartHeldBattle(Parameters("Test_MeleeFamilyStage"));
        ASSERT_NE(controller->State().CurrentStage, nullptr);
        stage = controller->State().CurrentStage.Get();
        heroes = controller->AllHeroes();
        ASSERT_EQ(heroes.size(), 2u);
        for (HeroScript* hero : heroes) {
            // A large health pool keeps the heroes standing through several strikes, and zero
            // evasion, armor and block rate take chance out of it, so tests can expect exact hit
            // counts.
            hero->data->MaxHP = hero->data->CurrentHP = 1000;
            hero->data->Evasion = 0;
            hero->data->Armor = 0;
            hero->data->BlockRate = 0;
            hero->IsBlockingAttacks = false;
            // The subscriptions are stored in a member so that they last for the whole test rather
            // than ending with this loop. Only the struck hero and the first amount are recorded.
            watches.push_back(hero->HeroDamagedDelegate.Subscribe(
                [this](HeroScript* h, float amount, float, const ITarget::SourcePtr&) { hits.push_back({h, amount}); }));
        }
    }
    void TearDown() override {
        SV::HeroKillingBlowEvasion = killingBlowEvasion_;
        AbilityFixture::TearDown();
    }
    /// The design kind `id` at (column, row), made as the battle makes it.
    EnemyScript* Make(const std::string& id, int column, int row, const engine::Dictionary* parameters = nullptr) {
        // The unknown id is reported with a non-fatal EXPECT because ASSERT macros need a void
        // function. The method then returns null, so callers check the result before they use it.
        const EnemyBaseInfo* kind = EnemyModel::instance()->GetEnemyBaseInfo(id);
        EXPECT_NE(kind, nullptr) << id;
        if (!kind) return nullptr;
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *kind, 1, false, parameters, nullptr, 0);
    }
    /// `ability` of `enemy` ready now.
    static EnemyAbility* Ready(EnemyScript& enemy, T trigger) {
        EnemyAbility* ability = enemy.GetAbility(trigger);
        // Clearing the timer spares a test from playing out turns until the ability comes off
        // cooldown. With nothing bound to the trigger, the result is null and the enemy is left as
        // it was.
        if (ability) ability->SetCooldownTimer(0);
        return ability;
    }
    // Wraps the values in the layout an enemy reads its ability settings from: ability name to
    // values, under "AbilitiesOverride". Make takes the dictionary by address, so tests keep the
    // result in a local variable that outlives the call.
    static engine::Dictionary Override(const std::string& ability, engine::Dictionary values) {
        return engine::Dictionary{{"AbilitiesOverride", engine::Dictionary{{ability, std::move(values)}}}};
    }
    // Runs a single engine step. Tests call it after destroying objects or clearing the grid,
    // before they check that a reference has become empty or reuse the cells.
    void Flush() { engine_.Step(); }
    void Remove(EnemyScript* enemy) {
        // The cells are given up before the object is destroyed, so the board does not keep an
        // entry for an enemy that is going away.
        enemy->ClearFromBoard();
        engine::Destroy(&enemy->gameObject());
        Flush();
    }
    // Returns the effect itself because tests lift the stun early by handing this pointer to
    // RemoveEffect, long before its duration of 3 has run out.
    static Effect* Stun(EnemyScript& enemy) {
        return Effect::CreateEffect<enemytest::TestStatusEffect<EffectType::Stun>>({.target = &enemy, .duration = 3});
    }
    // Writes the turn type straight into the battle state without playing a turn, so a test can
    // choose whose turn a spawn falls in.
    void SetTurn(BattleState::TurnType turn) { BattleStateEditor::Of(*controller).CurrentTurnType = turn; }
    /// Uses `trigger` and runs the frames until its caller hears the end (at most `seconds`).
    bool UseAndWait(EnemyScript& enemy, T trigger, double seconds = 5) {
        // The callback may already come during UseAbility, for instance when the action is
        // skipped. Then the wait ends at its first check. A result of false means the time ran out
        // before the callback came.
        bool done = false;
        enemy.UseAbility(trigger, [&] { done = true; });
        RunUntil([&] { return done; }, seconds);
        return done;
    }
    /// One enemy turn of the battle's own loop; false when it did not end in `seconds`.
    bool TakeEnemyTurn(double seconds = 60) {
        bool done = false;
        // The lambda is a coroutine, so it takes the battle and the flag as parameters rather than
        // captures. Parameters are copied into the coroutine's frame, while captures live in the
        // lambda object, a temporary that is gone after this statement although the routine is
        // still running.
        controller->StartRoutine([](CoreGameController* battle, bool* finished) -> engine::Routine {
            co_await battle->EnemyTurn();
            *finished = true;
        }(controller, &done));
        RunUntil([&] { return done; }, seconds);
        return done;
    }
    // Column first, then row, the same order as the pairs in the test tables, so {2, 7} means
    // column 2, row 7.
    static std::pair<int, int> At(const EnemyScript& enemy) {
        return {enemy.BoardPosition().Column(), enemy.BoardPosition().Row()};
    }
    // Counts from the last time hits was cleared. Tests that loop over several cases clear it at
    // the start of a case, so that strikes from the case before are not counted.
    int HitsOn(const HeroScript* hero) const {
        return int(std::count_if(hits.begin(), hits.end(), [hero](const auto& hit) { return hit.first == hero; }));
    }

    StageScript* stage = nullptr;
    std::vector<HeroScript*> heroes;
    std::vector<std::pair<HeroScript*, float>> hits;
    std::vector<engine::Subscription> watches;

private:
    float killingBlowEvasion_ = 0;
};

// Compares the exact dynamic type: an object of a class derived from Kind does not match, as it
// would with dynamic_cast. The null test must stay in front, because typeid on a dereferenced null
// pointer to a polymorphic class throws.
template <class Kind>
bool Is(const EnemyScript* enemy) {
    return enemy && typeid(*enemy) == typeid(Kind);
}

TEST_F(MeleeFamily, EachKindIsMadeByItsOwnClassAndBindsItsTriggers) {
    // Capturing has to begin before the first enemy is made, since the check at the end looks for
    // a message logged during creation.
    testsupport::LogCapture log;
    struct Case {
        const char* id;
        // A type cannot be stored in a table, so each row holds a pointer to the matching instance
        // of the Is template instead.
        bool (*isOwnClass)(const EnemyScript*);
        std::vector<std::pair<T, std::string>> bindings;
    };
    const Case cases[] = {
        {"ClumsySwordfighter", Is<ClumsySwordfighterEnemyScript>,
         {{T::OnAction, "ClumsySwordfighterAttackAbility"}, {T::OnHit, "ClumsySwordfighterHitAbility"},
          {T::OnPostAction, "ClumsySwordfighterPathAbility"}, {T::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"ClumsyArcher", Is<ClumsyArcherEnemyScript>,
         {{T::OnAction, "ArcherAttackAbility"}, {T::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"DOTArcher", Is<DOTArcherEnemyScript>, {{T::OnAction, "DOTArcherAttackAbility"}}},
        {"PoisonArcher", Is<PoisonArcherEnemyScript>, {{T::OnAction, "PoisonArcherAttackAbility"}}},
        {"StunArcher", Is<StunArcherEnemyScript>, {{T::OnAction, "StunArcherAttackAbility"}}},
        {"CloakedDemon", Is<CloakedDemonEnemyScript>,
         {{T::OnAction, "MeleeAttackAbility"}, {T::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"Executioner", Is<ExecutionerEnemyScript>,
         {{T::OnAction, "MeleeAttackAbility"}, {T::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"SkullDeath", Is<SkullDeathEnemyScript>,
         {{T::OnAction, "MeleeAttackAbility"}, {T::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"BullKnight", Is<BullKnightEnemyScript>, {{T::OnPostMove, "BullKnightChargeAbility"}}},
        {"Pikeman", Is<PikemanEnemyScript>,
         {{T::OnAction, "PikemanAttackAbility"}, {T::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"Swordsman", Is<SwordsmanEnemyScript>,
         {{T::OnAction, "MeleeAttackAbility"}, {T::OnPostAction, "EnemyPathAbility"},
          {T::OnSpawn, "EnemySpawnTeleportAbility"}}},
        {"Knight", Is<KnightEnemyScript>,
         {{T::OnSpawn, "EnemySpawnTeleportAbility"}, {T::OnAction, "MeleeAttackAbility"},
          {T::None, "ChargeMovementAbility"}}},
        {"Ballista", Is<BallistaEnemyScript>,
         {{T::OnSpawn, "EnemySpawnTeleportAbility"}, {T::OnAction, "BallistaAttackAbility"}}},
    };
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Fills the board seven to a row, leaving a free row between: index 6 lands at (6, 3),
        // index 7 at (0, 5) and the last of the thirteen kinds, index 12, at (5, 5). All of them
        // stand on the board together.
        EnemyScript* enemy = Make(c.id, column % 7, 3 + (column / 7) * 2);
        ++column;
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(c.isOwnClass(enemy));
        // The size check is fatal because the loop indexes both lists. The loop also compares
        // order, so the bindings must be listed as the class creates them: Knight has OnSpawn
        // before OnAction, Pikeman the reverse.
        ASSERT_EQ(enemy->AllAbilities().size(), c.bindings.size());
        for (size_t i = 0; i < c.bindings.size(); ++i) {
            EXPECT_EQ(enemy->AllAbilities()[i].first, c.bindings[i].first) << i;
            ASSERT_NE(enemy->AllAbilities()[i].second, nullptr) << i;
            EXPECT_EQ(enemy->AllAbilities()[i].second->GetClassName(), c.bindings[i].second) << i;
        }
    }
    EXPECT_FALSE(log.Contains("No enemy class"));
}

TEST_F(MeleeFamily, AnAbilityUnderSeveralTriggersActsOncePerTriggerThatFires) {
    // With a cooldown of 0 the ability is ready again straight after acting. Otherwise the first
    // trigger of a turn would put it on cooldown and hide whether the later ones reach it.
    const engine::Dictionary parameters{
        {"AbilitiesOverride", engine::Dictionary{{"TestCountingAbility", engine::Dictionary{{"Cooldown", 0}}}}}};
    TestCountingAbility* ability = nullptr;
    EnemyScript* enemy = Spawn(
        [&](TestFighterEnemyScript& kind) {
            ability = kind.CreateAbility<TestCountingAbility>({T::OnPreAction, T::OnAction, T::OnPostAction, T::None});
        },
        2, 6, &parameters);
    ASSERT_NE(ability, nullptr);
    enemy->UseAbility(T::OnAction);
    EXPECT_EQ(ability->activations, 1) << "one trigger, one act, whatever the bindings";
    // The count carries on from the direct use above: 1 for that, then OnPreAction, OnAction and
    // OnPostAction in the played turn make 4. The binding under None adds nothing.
    enemytest::EnemyTest::PlayTurn(*enemy);
    EXPECT_EQ(ability->activations, 4) << "three firing triggers in a turn; None never fires";
}

// ---- teleports --------------------------------------------------------------------------------

TEST_F(MeleeFamily, ASpawnTeleportMovesOnlyAnEnabledEnemySpawnedInTheEnemyTurn) {
    // The window covers columns 2 to 3 and rows 7 to 8, well away from the spawn cell (5, 4), so a
    // teleport cannot be mistaken for staying put.
    const engine::Dictionary window = Override(
        "EnemySpawnTeleportAbility", {{"Enabled", true}, {"MinRow", 7}, {"MaxRow", 8}, {"MinCol", 2}, {"MaxCol", 3}});
    // Leaves out "Enabled" while still giving a window, which shows that bounds alone do not
    // switch the teleport on.
    const engine::Dictionary disabled = Override("EnemySpawnTeleportAbility", {{"MinRow", 7}, {"MinCol", 2}});
    struct Case {
        const char* name;
        const engine::Dictionary* parameters;
        BattleState::TurnType turn;
        std::pair<int, int> end;
    };
    const Case cases[] = {
        {"enabled, enemy turn", &window, BattleState::TurnType::EnemyTurn, {2, 7}},
        {"enabled, player turn", &window, BattleState::TurnType::PlayerTurn, {5, 4}},
        {"not enabled", &disabled, BattleState::TurnType::EnemyTurn, {5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTurn(c.turn);
        EnemyScript* swordsman = Make("Swordsman", 5, 4, c.parameters);
        ASSERT_NE(swordsman, nullptr);
        EXPECT_EQ(At(*swordsman), c.end) << "the cells are taken at once";
        // The spawn teleport gives the player no description row, in contrast to the plain
        // EnemyTeleportAbility in the next test, which gives one.
        EXPECT_TRUE(swordsman->GetAbility(T::OnSpawn)->GetAbilityDisplayInfos().empty());
        // The board position changes during creation, but the view is hidden while the effect
        // plays. A second of frames lets the effect finish, so that the view, the transform and
        // the held waits can be checked in their final state.
        Advance(1);
        EXPECT_EQ(swordsman->HeldWaitCount(), 0u);
        ASSERT_NE(swordsman->view, nullptr);
        EXPECT_TRUE(swordsman->view->gameObject().ActiveSelf()) << "shown again after the effect";
        const engine::Vec3 cell = stage->GetCell(c.end.first, c.end.second)->Position();
        EXPECT_NEAR(swordsman->transform().Position().x, cell.x, 1e-4);
        EXPECT_NEAR(swordsman->transform().Position().y, cell.y, 1e-4);
        // Every case spawns at (5, 4) and two of them end there, so the grid is emptied before the
        // next one.
        controller->CleanUpGrid(false);
        Flush();
    }
}

TEST_F(MeleeFamily, TheTurnTeleportPicksAmongTheFartherHalfAndARefusalStillCompletes) {
    const engine::Dictionary row5 = Override(
        "EnemySpawnTeleportAbility", {{"Enabled", true}, {"MinRow", 5}, {"MaxRow", 6}});
    EnemyScript* demon = Make("CloakedDemon", 3, 5, &row5);
    ASSERT_NE(demon, nullptr);
    auto* teleport = dynamic_cast<EnemyTeleportAbility*>(demon->GetAbility(T::OnSpawn));
    ASSERT_NE(teleport, nullptr);
    // Turns off the choice by rating, which would favour particular cells, so that the draw among
    // the farther half can be seen on its own.
    teleport->useOptimalPosition = false;
    // Six free anchors in row 5; the farther half by distance, ties in listing order: 0, 6, 1.
    std::set<int> picked;
    // From column 3 the distances are 3 for columns 0 and 6, 2 for 1 and 5, and 1 for 2 and 4.
    // Half of six is three, so 0 and 6 are in and 1 wins the tie with 5. If the three are equally
    // likely, 80 draws miss one of them less than once in ten trillion runs.
    for (int i = 0; i < 80; ++i) picked.insert(teleport->GetBoardPosition().Column());
    EXPECT_EQ(picked, (std::set<int>{0, 1, 6}));

    // A stunned owner: the caller goes on at once, and a direct activation closes again.
    Effect* stun = Stun(*demon);
    ASSERT_NE(stun, nullptr);
    // This second teleport is added by hand and not bound to a trigger, so the test has to
    // initialise and activate it itself. Its completion event is the only sign that an activation
    // has ended.
    EnemyTeleportAbility* turn = EnemyAbility::AddTo<EnemyTeleportAbility>(demon->gameObject());
    const engine::Dictionary enabled{{"Enabled", true}};
    turn->Init(demon, &enabled);
    int completions = 0;
    engine::Subscription heard = turn->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
    turn->Activate();
    // A refused activation must still report its end, or whoever waits for it would wait forever.
    // It must also leave no held wait behind and not move the demon.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(demon->HeldWaitCount(), 0u);
    EXPECT_EQ(At(*demon), (std::pair{3, 5}));
    demon->RemoveEffect(stun, true);

    // Free to act: it goes and completes once, the battle held until it has arrived.
    turn->Activate();
    EXPECT_GT(demon->HeldWaitCount(), 0u);
    Advance(1.5f);
    // The counter is not reset between the two activations: 1 from the refusal and 1 from the real
    // teleport. A 3 would mean that the teleport completed twice.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(demon->HeldWaitCount(), 0u);
    EXPECT_NE(At(*demon), (std::pair{3, 5}));
    EXPECT_EQ(turn->GetAbilityDisplayInfos().size(), 1u);
}

TEST_F(MeleeFamily, ARatedPlaceWeighsItsNeighboursByKindHealthAndRow) {
    // The owner stands at (0, 8), far from both rated places, so it does not count as a neighbour
    // of its own destination, while the other three enemies surround (3, 5).
    EnemyScript* demon = Make("CloakedDemon", 0, 8);
    EnemyScript* other = Make("Swordsman", 3, 4);      // below p, and below the owner's row
    EnemyScript* sameKind = Make("CloakedDemon", 4, 5);  // beside p, below the owner's row, same kind
    EnemyScript* diagonal = Make("Swordsman", 4, 6);
    ASSERT_TRUE(demon && other && sameKind && diagonal);
    auto* teleport = dynamic_cast<EnemyTeleportAbility*>(demon->GetAbility(T::OnSpawn));
    ASSERT_NE(teleport, nullptr);
    // Keeps the divisor at 1 or more, so a base level of 0 cannot cause a division by zero in the
    // expected value.
    const float level = float(std::max(1, stage->BaseLevel()));
    // Health counts per level and is capped at 10, so a very healthy neighbour weighs no more than
    // one with ten times the level in health.
    auto hp = [&](const EnemyScript* e) { return std::min(e->CurrentHP() / level, 10.0f); };
    // The two neighbours in line with the place weigh 10 and the diagonal one 5, and the same kind
    // counts times -10. If all three reach the cap of 10, the sum is 100 - 1000 + 50 = -850. Row 5
    // then multiplies it by 0.3 * 5 + 1 = 2.5, before the division by the number of rows.
    const float sum = 10 * hp(other) + 10 * hp(sameKind) * -10 + 5 * hp(diagonal);
    EXPECT_NEAR(teleport->RateTeleportationPosition(BoardPosition(StageScript::Of(controller), 3, 5)), sum * (0.3f * 5 + 1) / float(stage->Rows),
                1e-3);
    EXPECT_NEAR(teleport->RateTeleportationPosition(BoardPosition(StageScript::Of(controller), 0, 2)), 0, 1e-6) << "no neighbours";
}

// ---- archers ----------------------------------------------------------------------------------

TEST_F(MeleeFamily, StatusArrowsPreferUnmarkedHeroesAndMarkOnlyWhatTheyHit) {
    HeroScript* near = heroes[0];
    HeroScript* far = heroes[1];
    // Placing the archer in the first hero's column makes that hero the nearest. Distance alone
    // would therefore choose the poisoned hero, and a hit on the other one proves that the mark
    // decides.
    EnemyScript* archer = Make("PoisonArcher", near->HeroColumn, 3);
    ASSERT_NE(archer, nullptr);
    auto* poison = dynamic_cast<PoisonArcherAttackAbility*>(archer->GetAbility(T::OnAction));
    ASSERT_NE(poison, nullptr);
    EXPECT_EQ(poison->arrowPrefab, PoisonArcherAttackAbility::ArrowPath);
    EXPECT_EQ(poison->Duration, 3);
    // The nearer hero already carries poison: the one arrow goes to the other.
    CoreGameUtilities::AddStatusEffectToTarget(near, poison->Source, 5, EffectType::Poison);
    ASSERT_TRUE(near->StatusEffects().HasEffect(EffectType::Poison));
    // Limits the volley to one arrow. With an arrow for each hero both would be hit and the
    // preference could not be seen.
    poison->targets = 1;
    Ready(*archer, T::OnAction);
    ASSERT_TRUE(UseAndWait(*archer, T::OnAction));
    // The end of the action is not taken as the end of the volley. Frames run on until the archer
    // has released its waits, so that the hits are in before they are counted.
    RunUntil([&] { return archer->HeldWaitCount() == 0; }, 5);
    EXPECT_EQ(HitsOn(far), 1);
    EXPECT_EQ(HitsOn(near), 0);
    EXPECT_TRUE(far->StatusEffects().HasEffect(EffectType::Poison));

    // The acid's strength follows the owner's damage, its turns come from "DotDuration".
    EnemyScript* acid = Make("DOTArcher", 0, 6);
    ASSERT_NE(acid, nullptr);
    auto* dot = dynamic_cast<DOTArcherAttackAbility*>(acid->GetAbility(T::OnAction));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->dotDuration, 3);
    EXPECT_FLOAT_EQ(dot->GetDotDamage(), acid->CurrentDamage() * 0.4f);
    EXPECT_EQ(dot->GetAbilityDisplayInfos().size(), acid->EnemyBaseInfo().DestructMult() > 0 ? 3u : 2u)
        << "the self-destruct row while it can self-destruct";
}

TEST_F(MeleeFamily, AClumsyArcherHitInThePlayersTurnSkipsItsShotAndGetsUpAfterItsMove) {
    EnemyScript* made = Make("ClumsyArcher", heroes[0]->HeroColumn, 4);
    auto* archer = dynamic_cast<ClumsyArcherEnemyScript*>(made);
    ASSERT_NE(archer, nullptr);
    auto source = std::make_shared<EnemySource>(archer);
    archer->Damage({.amount = 1, .source = source});
    EXPECT_TRUE(archer->InterruptedThisTurn);
    // Counts afresh on each call by looking for children of the battle's root object named
    // "ArrowDrop", so it depends on that name and on the drop being a direct child of the root.
    auto drops = [&] {
        int count = 0;
        for (const engine::Transform* child : controller->State().CoreGameGO->transform().Children())
            count += child->gameObject().Name() == "ArrowDrop";
        return count;
    };
    // The second hit strikes an archer that is already down. It must leave the interrupted state
    // alone and drop no second arrow.
    archer->Damage({.amount = 1, .source = source});
    Advance(0.1);
    EXPECT_TRUE(archer->InterruptedThisTurn);
    EXPECT_EQ(drops(), 1) << "one dropped arrow for two hits";

    int shots = 0;
    // Hearing the callback of UseAbility does not tell a skipped shot from a fired one, since both
    // let the caller go on. The activation event of the attack ability makes the difference
    // visible.
    engine::Subscription shot =
        archer->archerAttackAbility->OnAbilityActivated.Subscribe([&](EnemyAbility*) { ++shots; });
    Ready(*archer, T::OnAction);
    ASSERT_TRUE(UseAndWait(*archer, T::OnAction, 0.1)) << "the caller goes on";
    EXPECT_EQ(shots, 0) << "the shot is skipped";
    // Set to 0 on purpose, so that the full cooldown found after OnPostMove must have been put
    // there by getting up and is not left over from before.
    archer->archerAttackAbility->SetCooldownTimer(0);
    archer->OnPostMove();
    EXPECT_FALSE(archer->InterruptedThisTurn);
    EXPECT_FLOAT_EQ(archer->archerAttackAbility->CooldownTimer(), float(archer->archerAttackAbility->Cooldown))
        << "the cooldown starts afresh";

    // In row 0 of a self-destructing kind it is never knocked down.
    auto* low = dynamic_cast<ClumsyArcherEnemyScript*>(Make("ClumsyArcher", 0, 0));
    ASSERT_NE(low, nullptr);
    // Whether the kind destroys itself comes from the data set, so the rule for row 0 is checked
    // only while the data gives it a positive multiplier.
    if (low->EnemyBaseInfo().DestructMult() > 0) {
        low->Damage({.amount = 1, .source = source});
        EXPECT_FALSE(low->InterruptedThisTurn);
    }
}

// ---- the clumsy swordfighter ------------------------------------------------------------------

TEST_F(MeleeFamily, TheSwordFliesAwayFromTheStruckSideAndUpTheBoard) {
    struct Case {
        std::pair<int, int> at;
        Side side;
        std::pair<int, int> sword;
    };
    // The sword lands one column away from the struck side and two rows up: struck on the right at
    // (3, 4), it goes to (2, 6). At a board edge the sideways step turns inward, so (0, 4) gives
    // column 1 and not -1. From row 0 it rises a single row, and with no side it goes straight up.
    const Case cases[] = {
        {{3, 4}, Side::Right, {2, 6}}, {{3, 4}, Side::Left, {4, 6}},  {{0, 4}, Side::Right, {1, 6}},
        {{6, 4}, Side::Left, {5, 6}},  {{3, 0}, Side::Right, {2, 1}}, {{3, 4}, Side::None, {3, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.first << "," << c.at.second << " side " << int(c.side));
        auto* fighter = dynamic_cast<ClumsySwordfighterEnemyScript*>(Make("ClumsySwordfighter", c.at.first, c.at.second));
        ASSERT_NE(fighter, nullptr);
        const BoardPosition sword = fighter->FindBoardPosition(c.side);
        EXPECT_EQ((std::pair{sword.Column(), sword.Row()}), c.sword);
        // Three of the cases use (3, 4), so the fighter must be off the board before the next one
        // is made.
        controller->CleanUpGrid(false);
        Flush();
    }
}

TEST_F(MeleeFamily, ADisarmedSwordfighterFetchesItsSwordAndKeepsItUntilItsNextMove) {
    auto* fighter = dynamic_cast<ClumsySwordfighterEnemyScript*>(Make("ClumsySwordfighter", 3, 4));
    ASSERT_NE(fighter, nullptr);
    auto source = std::make_shared<EnemySource>(fighter);
    fighter->Damage({.amount = 1, .source = source});
    EXPECT_FALSE(fighter->HasSword());
    // The fighter is disarmed at once, but the flight of the sword needs some frames. The drop
    // position, the placeholder and the dropped object are read after them.
    Advance(0.1f);
    const BoardPosition sword = fighter->attackAbility->SwordPosition;
    EXPECT_EQ(sword.Row(), 6) << "the farthest free row";
    StageCell* swordCell = stage->GetCell(sword);
    ASSERT_NE(swordCell, nullptr);
    EXPECT_NE(swordCell->GetGridObject(GridLayer::Block), nullptr) << "the placeholder holds the cell";
    EXPECT_TRUE(fighter->swordDropObject) << "one sword lies there";

    // Stunned, it still fetches the sword: the pickup is its whole action.
    Effect* stun = Stun(*fighter);
    ASSERT_NE(stun, nullptr);
    ASSERT_TRUE(UseAndWait(*fighter, T::OnAction, 5));
    EXPECT_EQ(fighter->BoardPosition(), sword);
    EXPECT_TRUE(fighter->HasSword());
    EXPECT_TRUE(fighter->PickedUpSwordThisTurn());
    // The same cell changes hands during the pickup: the placeholder has to leave the Block layer
    // for the fighter to stand there. A placeholder left behind would keep the cell taken with
    // nothing on it.
    EXPECT_EQ(swordCell->GetGridObject(GridLayer::Block), fighter) << "the placeholder gave the cell up";
    Flush();
    EXPECT_FALSE(fighter->swordDropObject);
    fighter->RemoveEffect(stun, true);

    fighter->Damage({.amount = 1, .source = source});
    EXPECT_TRUE(fighter->HasSword()) << "not again in the turn of the pickup";
    // The end of the move lifts the protection that the pickup gave. The same hit that did nothing
    // two lines earlier now disarms the fighter again.
    fighter->OnPostMove();
    fighter->Damage({.amount = 1, .source = source});
    EXPECT_FALSE(fighter->HasSword());
    EXPECT_EQ(fighter->HeldWaitCount(), 0u);
}

// ---- the bull knight --------------------------------------------------------------------------

TEST_F(MeleeFamily, ABullKnightChargesDownAClearLaneAndLeapsBackUpTheBoard) {
    HeroScript* hero = heroes[0];
    // With this Range the knight may charge from the high rows used here, so the lane below it is
    // the one thing left that can stop the charge.
    const engine::Dictionary anyRow = Override("BullKnightChargeAbility", {{"Range", -1}});
    auto* knight = dynamic_cast<BullKnightEnemyScript*>(Make("BullKnight", hero->HeroColumn, 6, &anyRow));
    ASSERT_NE(knight, nullptr);
    BullKnightChargeAbility* charge = knight->chargeAbility;
    ASSERT_NE(charge, nullptr);
    EXPECT_TRUE(charge->CanActivate()) << "ready at once";
    EnemyScript* blocker = Make("Swordsman", hero->HeroColumn, 2);
    ASSERT_NE(blocker, nullptr);
    EXPECT_FALSE(charge->CanActivate()) << "the lane is blocked";
    // Taking the blocker off the board is what opens the lane, and destroying it and stepping a
    // frame clears the object itself away before the charge is asked again.
    blocker->ClearFromBoard();
    engine::Destroy(&blocker->gameObject());
    Flush();
    ASSERT_TRUE(charge->CanActivate());

    ASSERT_TRUE(UseAndWait(*knight, T::OnPostMove, 10));
    EXPECT_EQ(HitsOn(hero), 1);
    EXPECT_TRUE(knight->IsDizzy);
    // Running into a hero costs an extra turn: a Cooldown of 3 would leave the timer at 4. A
    // charge that hits nobody leaves it at plain Cooldown, as the next test checks.
    EXPECT_FLOAT_EQ(charge->CooldownTimer(), float(charge->Cooldown + 1)) << "dizzy: one turn longer";
    EXPECT_GE(knight->BoardPosition().Row(), charge->landingStartRow);
    EXPECT_LE(std::abs(knight->BoardPosition().Column() - hero->HeroColumn), 2) << "within the band";
    EXPECT_FALSE(knight->isCharging);
    EXPECT_EQ(knight->HeldWaitCount(), 0u);
}

TEST_F(MeleeFamily, ABullKnightsChargeCompletesWithNoHeroInItsColumnOrNoneLeft) {
    std::set<int> heroColumns;
    for (HeroScript* hero : heroes) heroColumns.insert(hero->HeroColumn);
    // Finds the lowest column without a hero. With heroes in columns 0 and 3, for example, 0 is
    // taken and the search stops at 1.
    int empty = 0;
    while (heroColumns.contains(empty)) ++empty;
    const engine::Dictionary anyRow = Override("BullKnightChargeAbility", {{"Range", -1}});
    auto* knight = dynamic_cast<BullKnightEnemyScript*>(Make("BullKnight", empty, 6, &anyRow));
    ASSERT_NE(knight, nullptr);
    ASSERT_TRUE(UseAndWait(*knight, T::OnPostMove, 10));
    EXPECT_TRUE(hits.empty()) << "a miss";
    EXPECT_FALSE(knight->IsDizzy);
    EXPECT_FLOAT_EQ(knight->chargeAbility->CooldownTimer(), float(knight->chargeAbility->Cooldown));

    // Every hero falls before the knight reaches the hero line: it still leaps back and
    // completes, and strikes nobody.
    knight->chargeAbility->SetCooldownTimer(0);
    knight->SetBoardPosition(BoardPosition(StageScript::Of(controller), heroes[0]->HeroColumn, 7), true);
    ASSERT_TRUE(knight->chargeAbility->CanActivate());
    bool done = false;
    // The height before the charge serves as the mark for its start. The heroes must fall only
    // once the knight is below it, because by then the ability is committed and has to cope with
    // losing its target midway.
    const engine::Vec3 top = knight->transform().Position();
    knight->UseAbility(T::OnPostMove, [&] { done = true; });
    // Once its charge's start has played and it runs down the board.
    RunUntil([&] { return knight->transform().Position().y < top.y; }, 5);
    for (HeroScript* hero : heroes) hero->Kill(std::make_shared<EnemySource>(knight));
    // Drops anything recorded while the heroes were being killed, so that a later entry can only
    // come from the charge itself.
    hits.clear();
    RunUntil([&] { return done; }, 10);
    ASSERT_TRUE(done) << "no hero to run into: it still completes";
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(knight->IsDizzy);
    EXPECT_GE(knight->BoardPosition().Row(), knight->chargeAbility->landingStartRow) << "back up the board";
    EXPECT_EQ(knight->HeldWaitCount(), 0u);
}

TEST_F(MeleeFamily, TheLandingBandGrowsWithTheOtherKnightsWithinItsBounds) {
    auto* knight = dynamic_cast<BullKnightEnemyScript*>(Make("BullKnight", 3, 6));
    ASSERT_NE(knight, nullptr);
    BullKnightChargeAbility* charge = knight->chargeAbility;
    struct Case {
        int minWidth, maxWidth, knights, band;
    };
    // The band follows the number of other knights between the two widths: three knights are held
    // to the maximum of 2, none are raised to the minimum of 4 or 1, and five with no real upper
    // limit give 5.
    for (const Case& c : {Case{0, 2, 3, 2}, Case{4, INT_MAX, 0, 4}, Case{1, 2, 0, 1}, Case{0, INT_MAX, 5, 5}}) {
        charge->minColumnWidth = c.minWidth;
        charge->maxColumnWidth = c.maxWidth;
        EXPECT_EQ(charge->BandHalfWidth(c.knights), c.band) << c.minWidth << " " << c.maxWidth << " " << c.knights;
    }
}

TEST_F(MeleeFamily, ASkeletonKnightsChargeStrikesAtTheEndOfItsAttackAndLeapsBack) {
    // The language is set before Init because the test compares whole English sentences at its
    // end. In another language those comparisons would fail although the charge works.
    LocalizationModel::currentLanguage() = Language::English;
    LocalizationModel::Init();
    HeroScript* hero = heroes[0];
    SkeletonKnightChargeAbility* charge = nullptr;
    const engine::Dictionary anyRow = Override("SkeletonKnightChargeAbility", {{"Range", -1}});
    // The charge is put on the plain test fighter, so what is checked here comes from the ability
    // and not from an enemy class of its own. The callback runs during spawning, which is how the
    // override reaches the new ability.
    TestFighterEnemyScript* knight = Spawn(
        [&](TestFighterEnemyScript& kind) { charge = kind.CreateAbility<SkeletonKnightChargeAbility>(T::OnPostMove); },
        hero->HeroColumn, 6, &anyRow);
    ASSERT_NE(knight, nullptr);
    ASSERT_NE(charge, nullptr);
    int landings = 0;
    engine::Subscription landed = charge->OnJumpBackCompleted.Subscribe([&] { ++landings; });
    EXPECT_TRUE(charge->CanActivate()) << "ready at once";

    ASSERT_TRUE(UseAndWait(*knight, T::OnPostMove, 10));
    EXPECT_EQ(HitsOn(hero), 1);
    EXPECT_EQ(landings, 1) << "it tells of its landing";
    EXPECT_GE(knight->BoardPosition().Row(), charge->landingStartRow) << "back up the board";
    EXPECT_FLOAT_EQ(charge->CooldownTimer(), float(charge->Cooldown)) << "not a bull: never dizzy";
    EXPECT_EQ(knight->HeldWaitCount(), 0u);

    const std::vector<AbilityDisplayInfo> rows = charge->GetAbilityDisplayInfos();
    // Fatal, because the lines below index into the rows and a shorter list would be read past its
    // end.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].Description, "Charges down an open column, then leaps back up.") << "the charge's own sentence";
    EXPECT_EQ(rows[2].InfoIcon, "iconCoreEnemySkillDeath");
    EXPECT_EQ(rows[2].Description, "When it falls, it leaves a Bone Pile behind.");
}

// ---- the swordsman's hop ----------------------------------------------------------------------

TEST_F(MeleeFamily, TheSwordsmansHopCentresItsFootprintOnTheHeroAndComesBackToItsCell) {
    HeroScript* hero = heroes[0];
    struct Case {
        int size;
        float offset;  // of the strike point's x from the hero's
    };
    // A fighter one cell wide strikes from the hero's own x. One of size 2 reaches half a unit
    // further across, so its origin must stand 0.5 to the left for its middle to meet the hero.
    for (const Case& c : {Case{1, 0.0f}, Case{2, -0.5f}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        hits.clear();
        SwordsmanAttackAbility* hop = nullptr;
        engine::Dictionary parameters = Override("SwordsmanAttackAbility", {});
        // Size belongs to the enemy, so it goes beside "AbilitiesOverride" at the top level and
        // not among the settings of the ability.
        parameters.Set("Size", c.size);
        TestFighterEnemyScript* swordsman = Spawn(
            [&](TestFighterEnemyScript& kind) { hop = kind.CreateAbility<SwordsmanAttackAbility>(T::OnAction); },
            hero->HeroColumn, 0, &parameters);
        ASSERT_NE(swordsman, nullptr);
        ASSERT_NE(hop, nullptr);
        const engine::Vec3 cell = stage->GetCell(swordsman->BoardPosition())->Position();
        // The offset has to be taken at the moment of the strike, because the fighter is back on
        // its cell when UseAndWait returns. Being optional, it also tells a strike at offset 0
        // apart from no strike at all.
        std::optional<float> struckAt;
        std::vector<engine::Subscription> watch;
        for (HeroScript* each : heroes)
            watch.push_back(each->HeroDamagedDelegate.Subscribe([&](HeroScript* struck, float, float, const ITarget::SourcePtr&) {
                struckAt = swordsman->transform().Position().x - struck->Position().x;
            }));
        hop->SetCooldownTimer(0);
        ASSERT_TRUE(UseAndWait(*swordsman, T::OnAction));
        EXPECT_EQ(hits.size(), 1u);
        ASSERT_TRUE(struckAt.has_value());
        EXPECT_NEAR(*struckAt, c.offset, 0.01f) << "from the struck hero's x";
        EXPECT_NEAR(swordsman->transform().Position().x, cell.x, 0.01f) << "back on its cell";
        EXPECT_NEAR(swordsman->transform().Position().y, cell.y, 0.01f);
        EXPECT_FALSE(swordsman->IsAttacking);
        EXPECT_EQ(swordsman->HeldWaitCount(), 0u);
        const std::vector<AbilityDisplayInfo> rows = hop->GetAbilityDisplayInfos();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].InfoIcon, "iconCoreEnemySkillMeleeAttack");
        // Both sizes start from the same cell, so the first fighter must be gone before the second
        // is spawned.
        Remove(swordsman);
    }
}

// ---- the pikeman and the walkers --------------------------------------------------------------

TEST_F(MeleeFamily, APikemansSpikeBallStrikesAndComesBackAndOnlyFlashesAHitMeanwhile) {
    HeroScript* hero = heroes[0];
    auto* pikeman = dynamic_cast<PikemanEnemyScript*>(Make("Pikeman", hero->HeroColumn, 1));
    ASSERT_NE(pikeman, nullptr);
    PikemanAttackAbility* pike = pikeman->pikemanAttackAbility;
    ASSERT_NE(pike, nullptr);
    pike->SetCooldownTimer(0);
    bool done = false;
    // The ball exists only in the middle of the attack and cannot be seen before or after it. The
    // flag therefore remembers whether any frame showed the ball while the pikeman was attacking.
    bool outWhileFlying = false;
    pikeman->UseAbility(T::OnAction, [&] { done = true; });
    // The condition is evaluated again and again during the wait, so it doubles as a probe: it
    // records what it sees and then reports whether the action has ended.
    RunUntil([&] {
        outWhileFlying = outWhileFlying || (pikeman->IsAttacking && pike->spikeBallGO);
        return done;
    }, 5);
    EXPECT_TRUE(done);
    EXPECT_TRUE(outWhileFlying);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_FALSE(pikeman->IsAttacking);
    // One more step lets the destroyed ball and chain disappear, so that their references read as
    // empty below.
    Flush();
    EXPECT_FALSE(pike->spikeBallGO);
    EXPECT_FALSE(pike->spikeBallChainGO);
    EXPECT_EQ(pikeman->HeldWaitCount(), 0u);
}

TEST_F(MeleeFamily, AWalkersMeleeAttackHoldsTheBattleUntilItHasWalkedBack) {
    HeroScript* hero = heroes[0];
    for (const char* id : {"CloakedDemon", "Executioner", "SkullDeath"}) {
        SCOPED_TRACE(id);
        hits.clear();
        EnemyScript* walker = Make(id, hero->HeroColumn, 0);
        ASSERT_NE(walker, nullptr);
        walker->GetAbility(T::OnAction)->SetCooldownTimer(0);
        bool done = false;
        // Looks for a frame in which the walker is attacking and holding the battle at the same
        // time. The final count of 0 alone would also pass for a walker that never held it.
        bool heldWhileWalking = false;
        walker->UseAbility(T::OnAction, [&] { done = true; });
        RunUntil([&] {
            heldWhileWalking = heldWhileWalking || (walker->IsAttacking && walker->HeldWaitCount() > 0);
            return done;
        }, 5);
        EXPECT_TRUE(done);
        EXPECT_TRUE(heldWhileWalking);
        EXPECT_EQ(hits.size(), 1u) << "one strike at one of the nearest heroes";
        EXPECT_EQ(walker->HeldWaitCount(), 0u);
        // The next walker starts in the same cell in front of the hero, so this one has to be off
        // the grid first.
        controller->CleanUpGrid(false);
        Flush();
    }
}

TEST_F(MeleeFamily, EveryKindActsThroughTheBattlesTurnsWithoutHoldingThemUp) {
    testsupport::LogCapture log;
    const engine::Dictionary anyRow = Override("BullKnightChargeAbility", {{"Range", -1}});
    const char* ids[] = {"ClumsySwordfighter", "ClumsyArcher", "DOTArcher",  "PoisonArcher", "StunArcher",
                         "CloakedDemon",       "Executioner",  "SkullDeath", "Pikeman",      "SwordsmanBlink"};
    int column = 0;
    for (const char* id : ids) {
        // Ten kinds fill row 2 and the first three columns of row 4, for example index 7 at (0,
        // 4). The bull knight is added apart from them at (3, 7), because it needs its own
        // override.
        ASSERT_NE(Make(id, column % 7, 2 + 2 * (column / 7)), nullptr) << id;
        ++column;
    }
    ASSERT_NE(Make("BullKnight", 3, 7, &anyRow), nullptr);
    // These hits are not dealt by any enemy on the board, so the source carries no enemy.
    auto source = std::make_shared<EnemySource>(nullptr);
    for (int turn = 1; turn <= 4; ++turn) {
        SCOPED_TRACE(testing::Message() << "turn " << turn);
        // A player's turn of hits: the clumsy ones lose their weapons.
        for (EnemyScript* enemy : controller->AllEnemies())
            if (dynamic_cast<ClumsySwordfighterEnemyScript*>(enemy) || dynamic_cast<ClumsyArcherEnemyScript*>(enemy))
                enemy->Damage({.amount = 1, .source = source});
        Advance(0.1);
        // A kind that never reports its end would stall the battle loop, so the turn ending within
        // the time limit is itself the main check. It is fatal because a further turn cannot
        // sensibly start while this one is still running.
        ASSERT_TRUE(TakeEnemyTurn()) << "the enemy turn ends";
        // With the last hero gone the stage is lost, so there are no more turns to play and the
        // checks below use what has happened so far.
        if (controller->AllHeroes().empty()) break;
    }
    // The end of a turn does not by itself show that all the abilities ended properly, so the log
    // is searched too. The search goes by text and depends on the wording of the logged message.
    EXPECT_FALSE(log.Contains("did not complete"));
    EXPECT_FALSE(log.Contains("No enemy class"));
    EXPECT_FALSE(hits.empty()) << "the heroes were attacked";
}

}  // namespace
}  // namespace abilitytest
