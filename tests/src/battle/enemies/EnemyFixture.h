#pragma once
// Fixture of the enemy tests: the enemy tables of EnemiesFixture/Documents on a 7 x 10 board
// (the board tests' fixture) held by the battle controller, with the enemy and ball templates
// and the test kind.
//
// Growth table: level L has HP 10 L (5 at level 0) and damage L + 1. Kinds: Grunt (TestKind,
// HP x1.5, damage x2, durability loss 1 x2 when piercing, design parameters for
// TestCountingAbility with "Cooldown" 2), Stranger (a base type without a class), Block
// (generic, 2 x 2, "Pawn") and Chief (generic, "Boss", HP x2).
//
// TestKind binds what a test asks for: `nextBindings` is read by its CreateAllAbilities.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/time/Time.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "tests/src/battle/board/BoardFixture.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/GenericEnemyScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/EnemyModel.h"
#include "tests/support/LogCapture.h"

namespace enemytest {

/// Counts its activations; completes at once like the base.
class TestCountingAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "TestCountingAbility";
    void Activate() override {
        ++activations;
        EnemyAbility::Activate();
    }
    int activations = 0;
};

/// Counts down even while its enemy is stunned or silenced.
class TestBypassAbility : public TestCountingAbility {
public:
    static constexpr std::string_view ClassName = "TestBypassAbility";
    bool BypassTriggers() const override { return true; }
};

/// Starts and completes only when the test says so (an ability with an animation).
class TestLateAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "TestLateAbility";
    void Activate() override { ++activations; }
    int activations = 0;
};

/// Halves the damage of every contact.
class TestHalvingPreHit : public OnPreHitAbility {
public:
    static constexpr std::string_view ClassName = "TestHalvingPreHit";
    void OnPreHit(BallHitInfo& hitInfo) override {
        hitInfo.DamageMult *= 0.5f;
        ++calls;
    }
    int calls = 0;
};

class TestCountingOnHit : public OnHitAbility {
public:
    static constexpr std::string_view ClassName = "TestCountingOnHit";
    void OnHit(BallHitInfo&) override { ++calls; }
    int calls = 0;
};

/// A status of kind T (a debuff), as the status effects will attach it.
template <EffectType T>
class TestStatusEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "TestStatusEffect";
    ::EffectType EffectType() const override { return T; }
};

/// A kind that binds the abilities the test lists.
class TestKindEnemyScript : public EnemyScript {
public:
    static constexpr std::string_view ClassName = "TestKindEnemyScript";
    using Binder = std::function<void(TestKindEnemyScript&)>;
    static inline Binder nextBindings;

    using EnemyScript::CreateAbility;

protected:
    void CreateAllAbilities() override {
        if (nextBindings) nextBindings(*this);
    }
};

class EnemyTest : public BoardFixture {
protected:
    EnemyTest() {
        Bonuses::ParseBonusInfo();
        engine::Resources::SetRoot(std::filesystem::path(TEST_FIXTURE_DIR) / "EnemiesFixture");
        EnemyModel::instance();
        RegisterClasses();
        EnemyFactory::RegisterEnemyTemplates();
        RegisterBallTemplates();
        controller = CoreGameController::instance();
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
    }
    ~EnemyTest() override {
        TestKindEnemyScript::nextBindings = nullptr;
        engine::Resources::SetRoot(builtInRoot_);
    }

    /// The kinds and abilities the tests make, into the test's run.
    static void RegisterClasses() {
        EnemyFactory::RegisterEnemyClasses();
        EnemyScript::RegisterClass<TestKindEnemyScript>();
        RegisterEnemyAbilityClasses();
        // The ability tests' counting ability of the same name may be registered first.
        if (!EnemyAbility::IsRegistered(TestCountingAbility::ClassName))
            EnemyAbility::RegisterClass<TestCountingAbility>();
    }

    const EnemyBaseInfo& Kind(const std::string& id) { return *EnemyModel::instance()->GetEnemyBaseInfo(id); }

    /// An enemy of kind `id` at (column, row) through the battle's creation.
    EnemyScript* Create(const std::string& id, int column, int row, int level = 2,
                        const engine::Dictionary* parameters = nullptr, bool force = false) {
        return EnemyFactory::CreateEnemyOnBoard(*CoreGameController::instance(), BoardPosition(StageScript::Of(controller), column, row), Kind(id), level, force, parameters,
                                                nullptr, CoreGameController::MAX_WAIT_TIME);
    }
    /// A Grunt whose kind binds what `bind` binds.
    TestKindEnemyScript* CreateBound(TestKindEnemyScript::Binder bind, int column = 3, int row = 4) {
        TestKindEnemyScript::nextBindings = std::move(bind);
        auto* enemy = dynamic_cast<TestKindEnemyScript*>(Create("Grunt", column, row));
        TestKindEnemyScript::nextBindings = nullptr;
        return enemy;
    }
    /// A Grunt binding a new A under `first` and a new B under `second`.
    template <class A, class B>
    std::tuple<TestKindEnemyScript*, A*, B*> CreateWith(EnemyAbilityTrigger first, EnemyAbilityTrigger second) {
        A* a = nullptr;
        B* b = nullptr;
        TestKindEnemyScript* enemy = CreateBound([&](TestKindEnemyScript& kind) {
            a = kind.CreateAbility<A>(first);
            b = kind.CreateAbility<B>(second);
        });
        return {enemy, a, b};
    }
    /// A ball with that damage and crit values, as if launched.
    BallScript* Ball(float damage, float critChance = 0, float critRate = 1) {
        engine::GameObject* object = engine::Templates::Instantiate(std::string(BallScript::DefaultTemplatePath),
                                                                    &controller->State().CoreGameGO->transform());
        auto* ball = object->GetComponent<BallScript>();
        ball->damage = damage;
        ball->CritChance = critChance;
        ball->CritRate = critRate;
        return ball;
    }
public:
    /// A turn of the enemy's own hooks, as the turn loop calls them.
    static void PlayTurn(EnemyScript& enemy) {
        enemy.OnTurnStart();
        enemy.OnPreAction();
        enemy.OnAction();
        enemy.OnPostAction();
        enemy.OnPostMove();
        enemy.OnTurnEnd();
    }
protected:
    /// Puts a status of kind T on `enemy` for `turns` turns.
    template <EffectType T>
    static Effect* Afflict(EnemyScript& enemy, int turns = 3) {
        return Effect::CreateEffect<TestStatusEffect<T>>({.target = &enemy, .duration = turns});
    }
    /// Runs frames until `seconds` of game time have passed (the frame's end included).
    void Advance(float seconds) {
        const double until = engine::Time::Current().GameTime() + seconds;
        while (engine::Time::Current().GameTime() < until) engine.Step();
        engine.Step();
    }

    const std::filesystem::path builtInRoot_ = engine::Resources::Root();
    CoreGameController* controller = nullptr;
};

}  // namespace enemytest
