#pragma once
// Fixture of the enemy ability tests: the real start-up with the built-in data, a held
// battle of Hero01 and Hero02 on a test stage, and enemies of test kinds whose abilities a
// test chooses (the enemy tests' test kind, TestKindEnemyScript). Kinds (added to the enemy
// model): "TestFighter" (destruct factor 1) and "TestShield" (destruct factor 0); both have the design parameters of TestCountingAbility,
// "Cooldown" written as the text "2".

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/SupportSkills.h"
#include "src/model/EnemyModel.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/src/battle/enemies/EnemyFixture.h"

namespace abilitytest {

using enemytest::TestCountingAbility;
/// A kind that binds what the test asks for (base type "TestKind").
using TestFighterEnemyScript = enemytest::TestKindEnemyScript;

constexpr const char* kTestKinds = R"({
  "TestFighter": {"BaseType": "TestKind", "Skin": "StoneBlock", "Tags": [], "HPMult": 1, "DamageMult": 1,
                  "DestructMult": 1, "Abilities": {"TestCountingAbility": {"Cooldown": "2"}}},
  "TestShield": {"BaseType": "TestKind", "Skin": "StoneBlock", "Tags": [], "HPMult": 1, "DamageMult": 1,
                 "DestructMult": 0, "Abilities": {"TestCountingAbility": {"Cooldown": "2"}}}
})";

class AbilityFixture : public controllertest::ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RegisterBattleContent();
        EnemyScript::RegisterClass<enemytest::TestKindEnemyScript>();
        // The enemy fixture's counting ability of the same name may be registered first.
        if (!EnemyAbility::IsRegistered(TestCountingAbility::ClassName))
            EnemyAbility::RegisterClass<TestCountingAbility>();
        RegisterEnemyAttackTemplates();
        ASSERT_TRUE(EnemyModel::instance()->ParseEnemies(kTestKinds));
    }
    void TearDown() override {
        TestFighterEnemyScript::nextBindings = nullptr;
        ControllerFixture::TearDown();
    }

    /// The status and damage-over-time effect classes that abilities put on their targets.
    static void RegisterEffectClasses() {
        RegisterStatusEffectClasses();
        RegisterDamageOverTimeEffectClasses();
    }
    /// The buff effect classes (the debuffs abilities and deflections lay).
    static void RegisterBuffEffects() {
        RegisterBuffEffectClasses();
    }
    /// The support skill classes and the effects they bring (shields, dodges, deflections).
    static void RegisterSupportSkills() {
        RegisterSupportSkillClasses();
    }
    /// The battle's heroes, each with `hp` and nothing that turns a hit away but what the
    /// test adds: no evasion, armour or block.
    std::vector<HeroScript*> PlainHeroes(float hp) {
        std::vector<HeroScript*> heroes = controller->AllHeroes();
        for (HeroScript* hero : heroes) {
            hero->data->MaxHP = hero->data->CurrentHP = hp;
            hero->data->Evasion = 0;
            hero->data->Armor = 0;
            hero->data->BlockRate = 0;
            hero->IsBlockingAttacks = false;
        }
        return heroes;
    }
    /// A held battle (the test takes its steps) on an empty test stage.
    void StartHeld() {
        StartHeldBattle(Parameters("Test_Stage"));
        // The heroes stand on the board at once, without waiting for their cards.
        for (HeroScript* member : controller->AllHeroes()) member->gameObject().SetActive(true);
        ASSERT_NE(controller->State().CurrentStage, nullptr);
    }
    /// An enemy of `kind` at (column, row) whose kind binds what `bind` binds.
    TestFighterEnemyScript* Spawn(TestFighterEnemyScript::Binder bind, int column, int row,
                                  const engine::Dictionary* parameters = nullptr,
                                  const std::string& kind = "TestFighter") {
        TestFighterEnemyScript::nextBindings = std::move(bind);
        EnemyScript* enemy = controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row),
                                                     *EnemyModel::instance()->GetEnemyBaseInfo(kind), 1, false,
                                                     parameters, nullptr, 0);
        TestFighterEnemyScript::nextBindings = nullptr;
        return dynamic_cast<TestFighterEnemyScript*>(enemy);
    }
    /// Runs frames for `seconds` of game time.
    void Advance(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) engine_.Step();
    }
};

}  // namespace abilitytest
