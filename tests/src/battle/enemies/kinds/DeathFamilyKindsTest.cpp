// The thief, bomber, charge, satchel, status-death and splitter kinds: each design of the data
// set is created by its own class and binds its abilities under their triggers, in order; the
// kinds' counters and postures follow their abilities.

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "src/battle/board/StageScript.h"
#include "src/battle/abilities/SplitterDeathAbilities.h"
#include "src/battle/enemies/kinds/BomberEnemies.h"
#include "src/battle/enemies/kinds/SplitterEnemies.h"
#include "src/battle/enemies/kinds/ThiefEnemies.h"
#include "tests/src/battle/enemies/kinds/KindFixture.h"

namespace enemytest {
namespace {

using Trigger = EnemyAbilityTrigger;
using Bindings = std::vector<std::pair<Trigger, std::string>>;
using DeathFamilyKinds = KindTest;

// Flattens the enemy's abilities into comparable pairs and keeps their order, so a swapped binding
// fails as well. A null ability becomes "<null>" and shows up as a readable mismatch instead of a
// crash.
Bindings BindingsOf(const EnemyScript& enemy) {
    Bindings out;
    for (const auto& [trigger, ability] : enemy.AllAbilities())
        out.emplace_back(trigger, ability ? ability->GetClassName() : "<null>");
    return out;
}

// Guards the link from design data to class to abilities, which is made by name at run time and so
// isn't checked by the compiler. A new kind of these families needs a row here. The trigger is
// part of the contract: blobs and the plain splitter act under OnDeath, while bombers, charges and
// satchels act under OnPostDeath. The three special splitters use both, keeping the common split
// and adding their own effect afterwards.
TEST_F(DeathFamilyKinds, EachDesignIsCreatedByItsClassWithItsBindings) {
    const struct {
        const char* id;
        // A reference, since type_info can't be copied; the object behind typeid lives until the
        // program ends, so holding it is fine.
        const std::type_info& kind;
        // Compared as a whole: a missing, extra or reordered ability fails the row.
        Bindings bindings;
    } cases[] = {
        {"HealthThief",
         typeid(HealthThiefEnemyScript),
         {{Trigger::OnSpawn, "EnemySpawnTeleportAbility"}, {Trigger::OnAction, "HealthThiefAttackAbility"}}},
        {"ManaThief", typeid(ManaThiefEnemyScript), {{Trigger::OnAction, "ManaThiefAttackAbility"}}},
        {"BallThief", typeid(BallThiefEnemyScript), {{Trigger::OnAction, "BallThiefAttackAbility"}}},
        {"CooldownThief", typeid(CooldownThiefEnemyScript), {{Trigger::OnAction, "CooldownThiefAttackAbility"}}},
        {"PoisonBlob",
         typeid(StatusDeathPoisonEnemyScript),
         {{Trigger::OnAction, "StatusDeathPoisonAttackAbility"}, {Trigger::OnDeath, "StatusDeathPoisonAbility"}}},
        {"RootBlob",
         typeid(StatusDeathRootEnemyScript),
         {{Trigger::OnAction, "StatusDeathAttackAbility"}, {Trigger::OnDeath, "StatusDeathRootAbility"}}},
        {"SilenceBlob",
         typeid(StatusDeathSilenceEnemyScript),
         {{Trigger::OnAction, "StatusDeathAttackAbility"}, {Trigger::OnDeath, "StatusDeathSilenceAbility"}}},
        {"StunBlob",
         typeid(StatusDeathStunEnemyScript),
         {{Trigger::OnAction, "StatusDeathAttackAbility"}, {Trigger::OnDeath, "StatusDeathStunAbility"}}},
        {"AcidBomber",
         typeid(AcidBomberEnemyScript),
         {{Trigger::OnAction, "AcidBomberAttackAbility"}, {Trigger::OnPostDeath, "AcidBomberAbility"}}},
        {"ArcticBomber",
         typeid(ArcticBomberEnemyScript),
         {{Trigger::OnAction, "ArcticBomberActionAbility"}, {Trigger::OnPostDeath, "ArcticBomberPostDeathAbility"}}},
        {"WalkingBomber",
         typeid(WalkingBomberEnemyScript),
         {{Trigger::OnSpawn, "EnemySpawnTeleportAbility"},
          {Trigger::OnAction, "WalkingBomberActionAbility"},
          {Trigger::OnPostDeath, "WalkingBomberDeathAbility"}}},
        {"RunningBomber",
         typeid(RunningBomberEnemyScript),
         {{Trigger::OnSpawn, "EnemySpawnTeleportAbility"},
          {Trigger::OnAction, "WalkingBomberActionAbility"},
          {Trigger::OnPostAction, "EnemyPathAbility"},
          {Trigger::OnPostDeath, "WalkingBomberDeathAbility"}}},
        {"HorizontalBomber",
         typeid(HorizontalBomberEnemyScript),
         {{Trigger::OnAction, "WalkingBomberActionAbility"}, {Trigger::OnPostDeath, "HorizontalBomberDeathAbility"}}},
        {"VerticalBomber",
         typeid(VerticalBomberEnemyScript),
         {{Trigger::OnAction, "WalkingBomberActionAbility"}, {Trigger::OnPostDeath, "VerticalBomberDeathAbility"}}},
        {"CrossBomber",
         typeid(HorizontalVerticalBomberEnemyScript),
         {{Trigger::OnAction, "WalkingBomberActionAbility"},
          {Trigger::OnPostDeath, "HorizontalVerticalBomberDeathAbility"}}},
        {"MiningCharge",
         typeid(MiningChargeEnemyScript),
         {{Trigger::OnSpawn, "LandSpawnAbility"},
          {Trigger::OnTurnStart, "TimeOutAbility"},
          {Trigger::OnPostDeath, "MiningChargeDeathAbility"}}},
        {"BigBoomSatchel",
         typeid(BigBoomSatchelEnemyScript),
         {{Trigger::OnSpawn, "LandSpawnAbility"},
          {Trigger::OnTurnStart, "TimeOutAbility"},
          {Trigger::OnPostDeath, "BigBoomSatchelDeathAbility"}}},
        {"MagicSatchel",
         typeid(MagicSatchelEnemyScript),
         {{Trigger::OnSpawn, "LandSpawnAbility"},
          {Trigger::OnTurnStart, "TimeOutAbility"},
          {Trigger::OnPostDeath, "MagicSatchelDeathAbility"}}},
        {"SpellSatchel",
         typeid(SpellSatchelEnemyScript),
         {{Trigger::OnSpawn, "LandSpawnAbility"},
          {Trigger::OnTurnStart, "TimeOutAbility"},
          {Trigger::OnPostDeath, "SpellSatchelDeathAbility"}}},
        {"TrapSatchel",
         typeid(TrapSatchelEnemyScript),
         {{Trigger::OnSpawn, "LandSpawnAbility"},
          {Trigger::OnTurnStart, "TimeOutAbility"},
          {Trigger::OnPostDeath, "TrapSatchelDeathAbility"}}},
        {"DepthCharge",
         typeid(DepthChargeEnemyScript),
         {{Trigger::OnTurnStart, "TimeOutAbility"}, {Trigger::OnPostDeath, "DepthChargeDeathAbility"}}},
        {"Splitter",
         typeid(SplitterEnemyScript),
         {{Trigger::OnAction, "SplitterActionAbility"}, {Trigger::OnDeath, "SplitterDeathAbility"}}},
        {"ExplosiveSplitter",
         typeid(ExplosiveSplitterEnemyScript),
         {{Trigger::OnAction, "SplitterActionAbility"},
          {Trigger::OnDeath, "SplitterDeathAbility"},
          {Trigger::OnPostDeath, "ExplosiveSplitterDeathAbility"}}},
        {"HealingSplitter",
         typeid(HealingSplitterEnemyScript),
         {{Trigger::OnAction, "SplitterActionAbility"},
          {Trigger::OnDeath, "SplitterDeathAbility"},
          {Trigger::OnPostDeath, "HealingSplitterDeathAbility"}}},
        {"SpinySplitter",
         typeid(SpinySplitterEnemyScript),
         {{Trigger::OnAction, "SplitterActionAbility"},
          {Trigger::OnDeath, "SplitterDeathAbility"},
          {Trigger::OnPostDeath, "SpinySplitterDeathAbility"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The log keeps growing over the loop, so its length before the creation marks where this
        // kind's own messages begin.
        const size_t mark = log.messages.size();
        EnemyScript* enemy = Create(c.id, 2, 4);
        ASSERT_NE(enemy, nullptr);
        // Compares the exact dynamic type. A dynamic_cast would also accept a class derived from
        // the expected one, and would miss a design that resolves to the wrong relative.
        EXPECT_TRUE(typeid(*enemy) == c.kind);
        EXPECT_EQ(BindingsOf(*enemy), c.bindings);
        // A missing class doesn't stop creation, it only logs. These checks name the cause when a
        // kind or an ability isn't registered, where the comparisons above would show just the
        // difference.
        for (const std::string& line : LoggedSince(mark)) {
            EXPECT_EQ(line.find("No enemy class"), std::string::npos) << line;
            EXPECT_EQ(line.find("No enemy ability class"), std::string::npos) << line;
        }
        // Every kind is created in the same cell, so it must be vacated before the next row;
        // otherwise Create would refuse and return null.
        Remove(enemy);
    }
}

// The enemy's own "LifeCount" wins over the design's, and 0 is a real value here, unlike "BaseHP",
// where 0 means not given. A splitter with no lives left can't activate its death ability, which
// is what brings the splitting to an end.
TEST_F(DeathFamilyKinds, ASplittersLivesComeFromItsOwnParametersOverItsDesign) {
    const struct {
        // Doubles as the key to set. With null the dictionary stays empty, so the first row shows
        // the fallback: no entry, hence the design's 2.
        const char* parameters;  // none: the design's "LifeCount" 2
        int lives;
    } cases[] = {{nullptr, 2}, {"LifeCount", 0}, {"LifeCount", 5}};
    int column = 0;
    for (const auto& c : cases) {
        engine::Dictionary parameters;
        if (c.parameters) parameters.Set(c.parameters, c.lives);
        auto* splitter = dynamic_cast<SplitterEnemyScript*>(Create("Splitter", column, 4, 2, &parameters));
        ASSERT_NE(splitter, nullptr);
        // Read through the pointer the kind holds to its death ability, so this also fails if the
        // kind didn't store the ability it bound.
        EXPECT_EQ(splitter->splitterDeathAbility->LifeCount(), c.lives);
        EXPECT_EQ(splitter->splitterDeathAbility->CanActivate(), c.lives > 0);
        // The splitters stay on the board, so each gets a column of its own: 0, 2 and 4.
        column += 2;
    }
}

// The strike pose belongs to row 0, and a push can take the thief out of it at any time. The move
// itself has to update the state machine; otherwise the thief would stand in row 1 still posed to
// strike. A ManaThief serves as the example, but the states and events are those of the common
// ThiefEnemyScript.
TEST_F(DeathFamilyKinds, AThiefLeavesItsStrikePoseWhenPushedOutOfRowZero) {
    auto* thief = dynamic_cast<ThiefEnemyScript*>(Create("ManaThief", 3, 0));
    ASSERT_NE(thief, nullptr);
    thief->StateMachine(ThiefEnemyEvents::AbilityCooldownChanged);
    // Fatal, because leaving the pose proves nothing unless the thief was in it first.
    ASSERT_EQ(thief->CurrentState(), ThiefStates::DestructReady);
    thief->SetBoardPosition(BoardPosition(StageScript::Of(controller), 3, 1), true);
    // Only the departure from the pose is fixed here; which state follows it is left open.
    EXPECT_NE(thief->CurrentState(), ThiefStates::DestructReady);
    // A steal after the push must still bring the machine to Idle, so the interrupted strike
    // doesn't leave it stuck.
    thief->StateMachine(ThiefEnemyEvents::Steal);
    EXPECT_EQ(thief->CurrentState(), ThiefStates::Idle);
}

// The bomber is armed from creation, before any turn or ability has run, so killing it early still
// detonates it. The damage it displays is that of its attack, not its plain stat: with
// "DamageMult" 2, a current damage of 6 would show as 12.
TEST_F(DeathFamilyKinds, AWalkingBomberIsArmedAndShowsItsAttacksDamage) {
    auto* bomber = dynamic_cast<WalkingBomberEnemyScript*>(Create("WalkingBomber", 3, 4));
    ASSERT_NE(bomber, nullptr);
    EXPECT_TRUE(bomber->DetonateOnDeath);
    // The expectation is built from CurrentDamage, so it holds whatever the growth data gives at
    // this level.
    EXPECT_FLOAT_EQ(bomber->GetDisplayDamage(), bomber->CurrentDamage() * 2) << "the design's \"DamageMult\" 2";
    EXPECT_FALSE(bomber->WillAttack()) << "it acts in row 0 only";
    // Same kind and level with only the position changed, so the differing WillAttack answers come
    // from the row alone.
    auto* front = dynamic_cast<WalkingBomberEnemyScript*>(Create("WalkingBomber", 5, 0));
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(front->WillAttack());
}

}  // namespace
}  // namespace enemytest
