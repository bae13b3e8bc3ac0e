/*
 * Checks when an enemy's abilities fire and how their cooldowns run. Tests bind counting abilities
 * to triggers of a test kind, drive the turn hooks by hand or through PlayTurn, and read the
 * activations and the timer. Using an ability sets its timer to Cooldown and marks it; the next
 * count only clears the mark, and later ones lower the timer. Bindings pass through the static
 * nextBindings, which must be set before the enemy is created. The remaining tests cover statuses,
 * death at turn start, the turn flags, the capped wait at turn end, attack readiness and binding
 * by class name.
 */
#include "tests/src/battle/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

using AbilityTest = EnemyTest;

/// The turns (1-based) in which the ability under OnAction fired, over `turns` turns.
std::vector<int> FiringTurns(EnemyScript& enemy, int turns) {
    // The cast is unchecked: the enemy must carry a TestCountingAbility under OnAction.
    auto* ability = static_cast<TestCountingAbility*>(enemy.GetAbility(EnemyAbilityTrigger::OnAction));
    std::vector<int> fired;
    for (int turn = 1; turn <= turns; ++turn) {
        const int before = ability->activations;
        EnemyTest::PlayTurn(enemy);
        // The count is compared with the one before the turn, so a turn is listed once however
        // often the ability fired in it.
        if (ability->activations > before) fired.push_back(turn);
    }
    return fired;
}

// A cooldown of n makes the ability fire every n + 1 turns. With 2 it fires in turn 1, whose end
// only clears the mark; the ends of turns 2 and 3 lower the timer to 1 and 0, and it fires again
// in turn 4.
TEST_F(AbilityTest, ACooldownSkipsTheTurnsAfterUseAndNotTheTurnOfUse) {
    struct Case {
        int cooldown;
        std::vector<int> turns;
    };
    const Case cases[] = {{0, {1, 2, 3, 4, 5}}, {1, {1, 3, 5}}, {2, {1, 4}}, {3, {1, 5}}};
    for (const Case& c : cases) {
        // The override gives each case its own cooldown, and InitialCooldown 0 makes the ability
        // ready in turn 1, where each expected list starts.
        engine::Dictionary parameters{
            {"AbilitiesOverride",
             engine::Dictionary{{"TestCountingAbility", engine::Dictionary{{"Cooldown", c.cooldown},
                                                                           {"InitialCooldown", 0}}}}}};
        TestKindEnemyScript::nextBindings = [](TestKindEnemyScript& kind) {
            kind.CreateAbility<TestCountingAbility>(EnemyAbilityTrigger::OnAction);
        };
        // The cooldown also serves as the column, so the four enemies stand in separate cells.
        EnemyScript* enemy = Create("Grunt", c.cooldown, 2, 2, &parameters);
        EXPECT_EQ(FiringTurns(*enemy, 5), c.turns) << "cooldown " << c.cooldown;
    }
}

// Each turn end counts once per trigger, so this ability is counted twice. After its use at 4 the
// mark takes one count and the other gives 3; the next turn end takes two and gives 1.
TEST_F(AbilityTest, AnAbilityUnderTwoTriggersCountsDownTwiceAndOnceInItsTurnOfUse) {
    TestCountingAbility* ability = nullptr;
    EnemyScript* enemy = CreateBound([&](TestKindEnemyScript& kind) {
        ability = kind.CreateAbility<TestCountingAbility>(
            std::vector{EnemyAbilityTrigger::OnAction, EnemyAbilityTrigger::None2});
    });
    ability->ZeroOutCooldown(0);
    ability->Cooldown = 4;
    enemy->OnAction();  // fires: timer 4, marked
    EXPECT_EQ(ability->activations, 1);
    enemy->OnTurnEnd();
    EXPECT_FLOAT_EQ(ability->CooldownTimer(), 3) << "the mark absorbs one of the two counts";
    enemy->OnTurnEnd();
    EXPECT_FLOAT_EQ(ability->CooldownTimer(), 1);
}

TEST_F(AbilityTest, StatusesDisableTheirTriggers) {
    using T = EnemyAbilityTrigger;
    const std::vector<T> triggers = {T::OnGameStart, T::OnSpawn,  T::OnPostSpawn,  T::OnTurnStart, T::OnPreAction,
                                     T::OnAction,    T::OnPostAction, T::OnPostMove, T::OnTurnEnd, T::OnDeath,
                                     T::OnPostDeath, T::OnPreHit, T::OnHit,    T::None};
    // The triggers that stun, sleep and silence share. The others in the list above, such as
    // OnSpawn, OnDeath and the two hit triggers, must stay enabled under these statuses.
    const std::vector<T> blocked = {T::OnPostSpawn, T::OnAction, T::OnPostAction, T::OnPostMove, T::OnTurnStart,
                                    T::OnTurnEnd};
    struct Case {
        const char* status;
        std::function<void(EnemyScript&)> afflict;
        std::vector<T> disabled;
        bool canUseAbilities, canMove;
    };
    const Case cases[] = {
        {"none", [](EnemyScript&) {}, {}, true, true},
        {"stun", [](EnemyScript& e) { Afflict<EffectType::Stun>(e); }, blocked, false, true},
        {"sleep", [](EnemyScript& e) { Afflict<EffectType::Sleep>(e); }, blocked, false, true},
        {"silence", [](EnemyScript& e) { Afflict<EffectType::Silence>(e); }, blocked, false, true},
        {"root", [](EnemyScript& e) { Afflict<EffectType::Root>(e); }, {T::None}, true, false},
    };
    int column = 0;
    for (const Case& c : cases) {
        // Every case gets a new enemy in its own column, so the statuses do not add up.
        EnemyScript* enemy = Create("Stranger", column++, 5);
        c.afflict(*enemy);
        for (T trigger : triggers) {
            // Compared for each trigger in both directions: one that is disabled without being
            // listed fails just like a listed one that is still enabled.
            const bool expected = std::find(c.disabled.begin(), c.disabled.end(), trigger) != c.disabled.end();
            EXPECT_EQ(enemy->TriggerIsDisabled(trigger), expected) << c.status << " " << ZVTool::GetEnumString(trigger);
        }
        EXPECT_EQ(enemy->CanUseAbilities(), c.canUseAbilities) << c.status;
        EXPECT_EQ(enemy->CanMove(), c.canMove) << c.status;
    }
}

TEST_F(AbilityTest, AStunnedEnemyKeepsItsCooldownsExceptBypassingOnes) {
    auto [enemy, held, bypassing] =
        CreateWith<TestCountingAbility, TestBypassAbility>(EnemyAbilityTrigger::OnAction, EnemyAbilityTrigger::OnPostAction);
    held->ZeroOutCooldown(0);
    held->Cooldown = bypassing->Cooldown = 3;
    enemy->OnAction();
    enemy->OnPostAction();
    enemy->OnTurnEnd();  // clears both marks
    Afflict<EffectType::Stun>(*enemy);
    // Both abilities have been used and their marks cleared, so the timers stand at 3. In the
    // stunned turn the held one stays there while the bypassing one drops to 2, still too high to
    // fire.
    const int heldUses = held->activations, bypassUses = bypassing->activations;
    PlayTurn(*enemy);
    EXPECT_FLOAT_EQ(held->CooldownTimer(), 3);
    EXPECT_FLOAT_EQ(bypassing->CooldownTimer(), 2);
    EXPECT_EQ(held->activations, heldUses);
    EXPECT_EQ(bypassing->activations, bypassUses) << "bypassing, but not ready";
}

TEST_F(AbilityTest, ReducingTheActionBarDelaysAReadyAbilityButNotOneUsedThisTurn) {
    TestCountingAbility* ability = nullptr;
    EnemyScript* enemy = CreateBound([&](TestKindEnemyScript& kind) {
        ability = kind.CreateAbility<TestCountingAbility>(EnemyAbilityTrigger::OnAction);
    });
    ability->Cooldown = 2;
    ability->ZeroOutCooldown(0);
    ability->Cooldown = 2;
    ASSERT_FLOAT_EQ(ability->CooldownTimer(), 0);
    EXPECT_TRUE(enemy->TryReduceActionBar(1, 1));
    EXPECT_FLOAT_EQ(ability->CooldownTimer(), 1);
    // The timer is at 1, so adding 5 would give 6; it is held at the cooldown of 2.
    enemy->ReduceActionBar(5);
    EXPECT_FLOAT_EQ(ability->CooldownTimer(), 2) << "never past the cooldown";
    EXPECT_FALSE(enemy->TryReduceActionBar(-1, 1));

    ability->ResetCooldown();  // as when used this turn
    // The reset left the timer at 2 with the mark set. Raising the cooldown to 3 gives the timer
    // room to grow, so the unchanged 2 below is due to the mark and not to the upper limit.
    ability->Cooldown = 3;
    enemy->ReduceActionBar(1);
    EXPECT_FLOAT_EQ(ability->CooldownTimer(), 2) << "used this turn: unchanged";
    EXPECT_TRUE(ability->IsCooldownSkipMarked());
    ability->ProcessCooldown(1, true);
    EXPECT_FLOAT_EQ(ability->CooldownTimer(), 2) << "the turn of use does not count";
}

TEST_F(AbilityTest, AnEnemyAtZeroHpDiesAtItsTurnStartWithoutItsTurnStartAbility) {
    TestCountingAbility* ability = nullptr;
    EnemyScript* enemy = CreateBound([&](TestKindEnemyScript& kind) {
        ability = kind.CreateAbility<TestCountingAbility>(EnemyAbilityTrigger::OnTurnStart);
    });
    // Setting the HP does not kill by itself; the enemy is still alive until its turn start looks
    // at the HP.
    enemy->SetCurrentHP(0);
    EXPECT_FALSE(enemy->IsDead);
    int kills = 0;
    auto sub = controller->Events().OnEnemyKilled.Subscribe([&](EnemyScript* killed, const EnemyScript::SourcePtr& source) {
        ++kills;
        // The death is credited to the enemy itself: the source of the kill leads back to the one
        // killed.
        EXPECT_EQ(EnemyBehindSource(source.get()), killed);
    });
    enemy->OnTurnStart();
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(ability->activations, 0);
}

TEST_F(AbilityTest, TurnHooksKeepTheTurnFlags) {
    EnemyScript* enemy = Create("Grunt", 1, 1);
    EXPECT_TRUE(enemy->IsNewSpawn);
    // Both fields are set to values other than the ones expected after the turn start, so the
    // checks show a real reset.
    enemy->IsAttacking = true;
    enemy->hitSide = Side::Left;
    enemy->OnTurnStart();
    EXPECT_FALSE(enemy->IsNewSpawn);
    EXPECT_FALSE(enemy->IsAttacking);
    EXPECT_EQ(enemy->hitSide, Side::None);
    enemy->OnPostMove();
    EXPECT_TRUE(enemy->HasMoved);
    enemy->OnTurnEnd();
    EXPECT_EQ(enemy->TurnCount, 2);
}

TEST_F(AbilityTest, ATurnEndAbilityThatNeverCompletesIsCompletedAtTheCapAndCountsOnce) {
    auto [enemy, late, counting] =
        CreateWith<TestLateAbility, TestCountingAbility>(EnemyAbilityTrigger::OnTurnEnd, EnemyAbilityTrigger::OnAction);
    counting->Cooldown = 3;
    counting->ResetCooldown();
    // The reset sets the mark, and this count uses it up. Otherwise the turn end below would only
    // clear the mark and the timer would stay at 3.
    counting->ProcessCooldown(1, true);  // timer 3, no mark
    late->ZeroOutCooldown(0);

    enemy->OnTurnEnd();
    EXPECT_EQ(late->activations, 1);
    EXPECT_FLOAT_EQ(counting->CooldownTimer(), 3) << "the turn end waits for its ability";
    // Goes just past the longest wait, so the turn end carries on without its ability and makes
    // the one count it had held back, from 3 to 2. A second count from the late Complete calls
    // would show as 1.
    Advance(CoreGameController::MAX_WAIT_TIME + 0.2f);
    EXPECT_FLOAT_EQ(counting->CooldownTimer(), 2);
    EXPECT_TRUE(log.Contains("TestLateAbility did not complete"));
    late->Complete();  // the late completion changes nothing more
    late->Complete();
    EXPECT_FLOAT_EQ(counting->CooldownTimer(), 2);
}

TEST_F(AbilityTest, AttackReadinessFollowsRangeCooldownAndStatus) {
    auto bind = [](TestKindEnemyScript& kind) { kind.CreateAbility<EnemyAttackAbility>(EnemyAbilityTrigger::OnAction); };
    TestKindEnemyScript* front = CreateBound(bind, 1, 0);
    TestKindEnemyScript* back = CreateBound(bind, 2, 3);
    // The cooldown is changed after creation and leaves the ability ready, so WillAttack still
    // holds until OnAction uses it.
    front->GetAbility(EnemyAbilityTrigger::OnAction)->Cooldown = 2;
    EXPECT_TRUE(front->WillAttack());
    EXPECT_FALSE(back->WillAttack()) << "range 0: row 0 only";
    EXPECT_EQ(front->GetHighestCooldown(), 2);
    front->OnAction();
    EXPECT_FALSE(front->WillAttack()) << "cooling down";
    // With a Range of -1 the enemy can attack from row 6, whereas the default range leaves the one
    // in row 3 out of reach.
    engine::Dictionary farReach{
        {"AbilitiesOverride", engine::Dictionary{{"EnemyAttackAbility", engine::Dictionary{{"Range", -1}}}}}};
    TestKindEnemyScript::nextBindings = bind;
    EnemyScript* archer = Create("Grunt", 4, 6, 2, &farReach);
    EXPECT_TRUE(archer->WillAttack());
    Afflict<EffectType::Silence>(*archer);
    EXPECT_FALSE(archer->WillAttack());
}

TEST_F(AbilityTest, AbilitiesBindByClassNameThroughTheRegistry) {
    EnemyAbility* byName = nullptr;
    // Starts as true so that the later false can only come from the binding callback having run
    // and received null for the unknown name.
    bool unknownBound = true;
    EnemyScript* enemy = CreateBound([&](TestKindEnemyScript& kind) {
        byName = kind.CreateAbility("TestCountingAbility", EnemyAbilityTrigger::OnAction);
        unknownBound = kind.CreateAbility("NoSuchAbility", EnemyAbilityTrigger::OnPostAction) != nullptr;
    });
    ASSERT_NE(dynamic_cast<TestCountingAbility*>(byName), nullptr);
    EXPECT_EQ(byName->Cooldown, 2) << "its design parameters found by its class name";
    EXPECT_FALSE(unknownBound);
    EXPECT_EQ(enemy->GetAbility(EnemyAbilityTrigger::OnPostAction), nullptr);
    EXPECT_TRUE(log.Contains("No enemy ability class found for: NoSuchAbility"));
}

}  // namespace
}  // namespace enemytest
