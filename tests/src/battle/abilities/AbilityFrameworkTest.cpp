// The ability framework on enemies of a real battle: the cooldown rhythm counted in turns and
// bindings, parameters read from the design data as the ability's own copy, the owner's
// parameters first where asked, the panel's cooldown text, and the one completion of an
// activation.

#include <vector>

#include "src/battle/abilities/AbilityDisplayInfo.h"
#include "tests/src/battle/abilities/AbilityFixture.h"
#include "tests/support/LogCapture.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;

/// Completes twice in one activation, as a careless asynchronous ability might.
class TestTwiceCompleting : public EnemyAbility {
public:
    // The name the ability is registered under.
    static constexpr std::string_view ClassName = "TestTwiceCompleting";
    void Activate() override {
        // The second Complete must have no effect: no second event, caller notice or cooldown
        // restart.
        CallActivateDelegate();
        Complete();
        Complete();
    }
};

class AbilityFramework : public AbilityFixture {
protected:
    static void PlayTurn(EnemyScript& enemy) { enemytest::EnemyTest::PlayTurn(enemy); }
    // Builds the nested form in which an enemy's own parameters replace an ability's design
    // values: "AbilitiesOverride", then the ability's name, then the values. A "Cooldown" given
    // here wins over the design's "2".
    static engine::Dictionary Override(engine::Dictionary abilityParameters) {
        return engine::Dictionary{
            {"AbilitiesOverride", engine::Dictionary{{"TestCountingAbility", std::move(abilityParameters)}}}};
    }
};

// With cooldown 3 and one binding, the timer still stands at 3 after turn 1 and the next use is on
// turn 5. Three bindings give three ticks a turn: one is skipped in the turn of use, the other two
// take 3 down to 1, turn 2 uses up the rest and turn 3 fires again.
TEST_F(AbilityFramework, AnAbilityBoundUnderMoreTriggersCountsDownFasterButNotInItsTurnOfUse) {
    StartHeld();
    struct Case {
        std::vector<T> triggers;
        float cooldown;
        std::vector<int> firingTurns;  // over 8 turns
        float timerAfterFirstTurn;
    };
    const Case cases[] = {
        {{T::OnAction}, 3, {1, 5}, 3},
        {{T::OnAction, T::None, T::None2}, 3, {1, 3, 5, 7}, 1},
        {{T::OnAction}, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 0},
        {{T::OnAction}, 2, {1, 4, 7}, 2},
    };
    int column = 0;
    for (const Case& c : cases) {
        // An initial cooldown of 0 makes the ability ready on turn 1, so every row starts its
        // cycle there.
        const engine::Dictionary parameters = Override({{"Cooldown", c.cooldown}, {"InitialCooldown", 0}});
        TestCountingAbility* ability = nullptr;
        // Enemies of earlier rows stay on the board, so each row takes a column of its own.
        EnemyScript* enemy = Spawn(
            [&](TestFighterEnemyScript& kind) { ability = kind.CreateAbility<TestCountingAbility>(c.triggers); },
            column++, 5, &parameters);
        ASSERT_NE(ability, nullptr);
        std::vector<int> fired;
        for (int turn = 1; turn <= 8; ++turn) {
            // A use is recognised by the counter rising during the turn, so the test needs no
            // knowledge of when within the turn it happens.
            const int before = ability->activations;
            PlayTurn(*enemy);
            if (turn == 1) {
                EXPECT_FLOAT_EQ(ability->CooldownTimer(), c.timerAfterFirstTurn);
            }
            if (ability->activations > before) fired.push_back(turn);
        }
        EXPECT_EQ(fired, c.firingTurns) << c.triggers.size() << " triggers, cooldown " << c.cooldown;
    }
}

// The initial timer may exceed the cooldown, here 5 against 1, but the first tick brings it within
// bounds: 5 - 1 = 4 is cut to 1.
TEST_F(AbilityFramework, TimersAreBoundedByTheCooldownAndReportOnlyChanges) {
    StartHeld();
    const engine::Dictionary parameters = Override({{"Cooldown", 1}, {"InitialCooldown", 5}});
    TestCountingAbility* ability = nullptr;
    EnemyScript* enemy = Spawn(
        [&](TestFighterEnemyScript& kind) { ability = kind.CreateAbility<TestCountingAbility>(T::OnAction); }, 2, 5,
        &parameters);
    int changes = 0;
    // Subscribed after the spawn, so the count covers only changes made from here on.
    engine::Subscription watch = ability->OnAbilityCooldownChanged.Subscribe([&](EnemyAbility*) { ++changes; });
    EXPECT_FLOAT_EQ(ability->CooldownTimer(), 5) << "the initial timer is set without an event";
    enemy->ProcessAbilityCooldowns();
    EXPECT_FLOAT_EQ(ability->CooldownTimer(), 1) << "the first tick drops to the cooldown, not to 4";
    ability->SetCooldownTimer(1);
    EXPECT_EQ(changes, 1) << "setting the value it has raises nothing";

    // The action bar: pushed back up to the cooldown, but not right after a use.
    enemy->ProcessAbilityCooldowns();
    ASSERT_FLOAT_EQ(ability->CooldownTimer(), 0);
    // A push of 3 on a timer at 0 stops at the cooldown of 1.
    enemy->ReduceActionBar(3);
    EXPECT_FLOAT_EQ(ability->CooldownTimer(), 1);
    // Back to 0, since the action uses the ability only when its timer has run out.
    ability->SetCooldownTimer(0);
    enemy->OnAction();
    ASSERT_EQ(ability->activations, 1);
    ability->ZeroOutCooldown(0);
    // Raised before the restart, so the timer starts again from 2 and not from 1.
    ability->Cooldown = 2;
    ability->ResetCooldown();
    enemy->ReduceActionBar(1);
    EXPECT_FLOAT_EQ(ability->CooldownTimer(), 2) << "the turn of use ignores the push";
}

TEST_F(AbilityFramework, ParametersAreTheAbilitysOwnCopyOfTheDesignWithTheOwnersFirstWhereAsked) {
    StartHeld();
    // The enemy's own parameters, outside any ability override. "Broken" holds text that can't be
    // read as a number.
    const engine::Dictionary own{{"NumTargets", 4}, {"Broken", "x"}};
    TestCountingAbility* first = nullptr;
    EnemyScript* enemy = Spawn(
        [&](TestFighterEnemyScript& kind) { first = kind.CreateAbility<TestCountingAbility>(T::OnAction); }, 1, 5,
        &own);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Cooldown, 2) << "the design's text \"2\" reads as 2";

    // The ability's copy gets different values under the same names, so each result shows which
    // source was read: 4 from the owner, 2 from the copy.
    first->Parameters.Set("NumTargets", 2);
    first->Parameters.Set("Broken", 7);
    EXPECT_EQ(first->ParseFromParameters("NumTargets", 1), 4) << "the owner's parameters come first";
    // This lookup reads only the ability's copy and passes over the owner's 4.
    EXPECT_EQ(first->GetValueOrDefault("NumTargets", 1), 2);
    {
        testsupport::LogCapture log;
        EXPECT_EQ(first->ParseFromParameters("Broken", 9), 9) << "unconvertible there: the default, not 7";
    }
    // Found neither with the owner nor in the copy, so the given default comes back.
    EXPECT_EQ(first->ParseFromParameters("Missing", 3), 3);

    // Changing the ability's copy and the enemy's own parameters reaches neither the design
    // nor the next enemy.
    first->Parameters.Set("Cooldown", 9);
    const EnemyBaseInfo* kind = EnemyModel::instance()->GetEnemyBaseInfo("TestFighter");
    const engine::Value* design = kind->AbilityParams().Find("TestCountingAbility");
    ASSERT_NE(design, nullptr);
    // The 2 set on the first ability's copy must not have reached the kind's shared design data.
    EXPECT_EQ(design->TryGet<engine::Dictionary>()->Find("NumTargets"), nullptr);
    TestCountingAbility* second = nullptr;
    // Spawned without parameters of its own, so it sees the plain design: cooldown 2 rather than
    // the 9 set above, and no target count.
    Spawn([&](TestFighterEnemyScript& k) { second = k.CreateAbility<TestCountingAbility>(T::OnAction); }, 2, 5);
    EXPECT_EQ(second->Cooldown, 2);
    EXPECT_EQ(second->GetValueOrDefault("NumTargets", 1), 1);
    EXPECT_NE(enemy, nullptr);

    testsupport::LogCapture log;
    // Unlike the design's "2", this text has no numeric reading. The cooldown becomes 0 and
    // doesn't fall back to the design's 2.
    const engine::Dictionary wordy = Override({{"Cooldown", "two"}});
    TestCountingAbility* third = nullptr;
    Spawn([&](TestFighterEnemyScript& k) { third = k.CreateAbility<TestCountingAbility>(T::OnAction); }, 3, 5,
          &wordy);
    EXPECT_EQ(third->Cooldown, 0);
    EXPECT_FALSE(log.OfLevel(engine::LogLevel::Error).empty()) << "the bad value is logged";
}

TEST_F(AbilityFramework, ThePanelShowsTheTurnsOfAWholeCycle) {
    EXPECT_EQ(AbilityDisplayInfo::Make("iconSelfdestruct", "12", true, 0).CooldownString, "");
    // A cooldown of 2 means a use every third turn, as in the firing turns 1, 4 and 7 above, so
    // the panel shows 3. A cooldown of 0 shows no text.
    EXPECT_EQ(AbilityDisplayInfo::Make("iconSelfdestruct", "12", true, 2).CooldownString, "3");
    EXPECT_EQ(EnemyAbility::WrapColorTags("5"), "<color=#EA750F>5</color>");
}

TEST_F(AbilityFramework, AnActivationCompletesOnceForItsCallerAndItsCooldown) {
    StartHeld();
    // The fixture registers only the counting ability, so this class must be registered before a
    // kind can create it.
    EnemyAbility::RegisterClass<TestTwiceCompleting>();
    TestTwiceCompleting* ability = nullptr;
    EnemyScript* enemy = Spawn(
        [&](TestFighterEnemyScript& kind) { ability = kind.CreateAbility<TestTwiceCompleting>(T::OnAction); }, 4, 5);
    // The test kind has no design entry for this ability, so the cooldown is set by hand. Without
    // one, a restart wouldn't change the timer and the reset count would stay 0.
    ability->Cooldown = 1;
    int completions = 0, callerCalls = 0, resets = 0;
    engine::Subscription heard = ability->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
    engine::Subscription timer = ability->OnAbilityCooldownChanged.Subscribe([&](EnemyAbility*) { ++resets; });
    enemy->UseAbility(T::OnAction, [&] { ++callerCalls; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(callerCalls, 1);
    EXPECT_EQ(resets, 1);
    // The first tick is used up by the skip mark of the turn of use, the second takes the timer
    // from 1 to 0.
    enemy->ProcessAbilityCooldowns();
    enemy->ProcessAbilityCooldowns();
    EXPECT_FLOAT_EQ(ability->CooldownTimer(), 0) << "one restart: the skip mark is cleared once";
    // The guard against a second completion holds for one activation only. If it weren't lifted,
    // this caller would wait for ever.
    enemy->UseAbility(T::OnAction, [&] { ++callerCalls; });
    EXPECT_EQ(completions, 2) << "the next activation completes again";
    EXPECT_EQ(callerCalls, 2);
}

}  // namespace
}  // namespace abilitytest
