#pragma once
// A headless battle with balls: the real board template (walls, end zone), one hero of the
// fixture's "Baller" record (BallsFixture/Documents: 20 units/s, 0.05 s apart, no launch width,
// no dispersion, 60 durability), the battle controller and the ball driver running from the
// engine's frames in the battle state. Enemies are real, from the enemy template (a 1 x 1
// collider on the Enemy layer): "Grunt" (10 HP at level 1, durability loss 2, 6 when
// pierced), "Chief" (a "Boss") and "Shell" (immune to balls). Boxes on any layer stand in
// for power-ups and skill walls. The test plays the controller's part of a shot: it creates
// the balls, spaces them back along the aim, and drops a ball from AllBalls when it is
// destroyed.
//
// Board geometry (world units): side walls' inner faces at x = -3.45 and 3.45 (widened by the
// ball radius for line casts), the top wall's face at y = 5.5, the end zone's top face at
// y = -6.3; cell (column c, row r) centred at (-3 + c, -4 + r).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/BoardTemplates.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/heroes/BallPhysicsController.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVConst.h"
#include "src/model/HeroData.h"
#include "src/model/EnemyModel.h"
#include "src/model/HeroModel.h"
#include "tests/support/BattleStateEditor.h"
#include "tests/support/LogCapture.h"

namespace ballstest {

/// Where the shots start: the centre of the end zone's top face.
constexpr engine::Vec2 kLaunchPoint{0, -6.3f};
/// The centre of cell (column, row).
constexpr engine::Vec2 Cell(int column, int row) { return {-3.0f + float(column), -4.0f + float(row)}; }

/// One battle's worth of engine, board, hero and ball driver. Several may live one after
/// another (determinism runs), never two at once.
class BallBattle {
public:
    explicit BallBattle(uint64_t seed = 0) : engine_(engine::EngineConfig{.seed = seed}) {
        Bonuses::ParseBonusInfo();  // from the built-in data, before the fixture's root
        engine::Resources::SetRoot(std::filesystem::path(TEST_FIXTURE_DIR) / "BallsFixture");
        ServerVarsModel::RestoreDefaults();
        HeroModel::instance();
        EnemyModel::instance();
        RegisterHeroTemplates();
        RegisterBoardTemplates();
        RegisterBallTemplates();
        EnemyFactory::RegisterEnemyTemplates();
        EnemyFactory::RegisterEnemyClasses();
        controller = CoreGameController::instance();
        controller->BeginSession();  // the battle's root, which its objects reach the battle through
        root = controller->State().CoreGameGO.Get();
        engine::GameObject* board =
            engine::Templates::Instantiate(std::string(StageScript::TemplatePath), &root->transform());
        stage = board->GetComponent<StageScript>();
        BattleStateEditor::Of(*controller).CurrentStage = stage;
        stage->Init(10, 7, "", {});
        hero = SpawnHero();
        driver = CoreGameController::instance()->Machinery().BallDriver();
        controller->SetBallBaseSpeed(1);
        controller->SetBallSpeedFactor(1);
        GameController::gameState() = GameState::CoreGame;
        engine_.Step();  // the board's colliders are in place before the first cast
    }
    ~BallBattle() {
        GameController::gameState() = GameState::Init;
        controller->SetBallBaseSpeed(1);
        controller->SetBallSpeedFactor(1);
        InstanceManager::Reset();
        engine::Templates::Clear();
        ServerVarsModel::RestoreDefaults();
        engine::Resources::SetRoot(builtInRoot_);
    }
    BallBattle(const BallBattle&) = delete;
    BallBattle& operator=(const BallBattle&) = delete;

    /// A box of `size` centred at `center` on `layer`.
    engine::BoxCollider2D* Box(engine::Vec2 center, engine::Vec2 size, int layer) {
        engine::GameObject* object = engine::GameObject::Create("Box", &root->transform());
        object->transform().SetPosition({center, 0});
        object->SetLayer(layer);
        return object->AddComponent<engine::BoxCollider2D>(size);
    }
    /// An enemy of `kind` created on cell (column, row).
    EnemyScript* Enemy(const std::string& kind, int column, int row) {
        const EnemyBaseInfo* info = EnemyModel::instance()->GetEnemyBaseInfo(kind);
        EXPECT_NE(info, nullptr) << kind;
        EnemyScript* enemy =
            info ? EnemyFactory::CreateEnemyOnBoard(*CoreGameController::instance(), BoardPosition(StageScript::Of(controller), column, row), *info, 1, false, nullptr, nullptr, 1)
                 : nullptr;
        EXPECT_NE(enemy, nullptr) << kind;
        return enemy;
    }
    /// The enemy's collider: the enemy template's "Collider" child.
    static engine::BoxCollider2D* ColliderOf(EnemyScript* enemy) {
        return enemy->transform().Find("Collider")->gameObject().GetComponent<engine::BoxCollider2D>();
    }

    /// A ball of the hero, made as the battle makes them: off screen, Init'ed, in AllBalls.
    BallScript* MakeBall() {
        engine::GameObject* object =
            engine::Templates::Instantiate(BallScript::TemplatePathFor(hero->HeroId()), &root->transform());
        object->transform().SetPosition(ZVConst::POS_OFF_SCREEN);
        BallScript* ball = object->GetComponent<BallScript>();
        ball->Init(hero);
        removals.push_back(ball->BallDestroyedDelegate.Subscribe([this](BallScript* gone) {
            BattleStateEditor::Of(*controller).AllBalls.Remove(gone);
        }));
        BattleStateEditor::Of(*controller).AllBalls.Add(ball);
        return ball;
    }

    /// `count` balls launched along `direction` from `from`, each LaunchDelay behind the one
    /// before, as the player turn launches them.
    std::vector<BallScript*> Shoot(engine::Vec2 direction, int count, engine::Vec2 from = kLaunchPoint) {
        const engine::Vec2 v = direction.Normalized();
        std::vector<BallScript*> balls;
        for (int k = 0; k < count; ++k) {
            BallScript* ball = MakeBall();
            ball->SetLaunchWidthOffset(v);
            const float back = ball->LaunchSpeed * ball->LaunchDelay * float(k);
            ball->Launch({from.x + ball->LaunchWidthOffset.x - v.x * back, from.y + ball->LaunchWidthOffset.y - v.y * back},
                         v * ball->LaunchSpeed, back, false);
            balls.push_back(ball);
        }
        return balls;
    }

    /// Runs frames until no ball is left or `maxFrames` have passed; the frames run.
    int RunUntilGone(int maxFrames = 2000) {
        int frames = 0;
        while (!controller->State().AllBalls.Empty() && frames < maxFrames) {
            engine_.Step();
            ++frames;
        }
        return frames;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_.Step();
    }
    double Now() const { return engine::Time::Current().GameTime(); }

    engine::Engine engine_;
    testsupport::LogCapture log;
    CoreGameController* controller = nullptr;
    engine::GameObject* root = nullptr;
    StageScript* stage = nullptr;
    HeroScript* hero = nullptr;
    BallPhysicsController* driver = nullptr;
    std::vector<engine::Subscription> removals;

private:
    HeroScript* SpawnHero() {
        const HeroBaseInfo* info = HeroModel::instance()->GetHeroBaseInfo("Baller");
        EXPECT_NE(info, nullptr);
        HeroData::SkillMap skills;
        auto record = std::make_shared<HeroData>("Baller", "", 1, 0, 0, 0, 1, std::vector<bool>{}, &skills, *info);
        engine::GameObject* object =
            engine::Templates::Instantiate(std::string(HeroScript::TemplatePath), &root->transform());
        HeroScript* spawned = object->GetComponent<HeroScript>();
        spawned->Init(std::move(record));
        return spawned;
    }

    const std::filesystem::path builtInRoot_ = engine::Resources::Root();
};

/// The gtest fixture: one battle per test.
class BallsTest : public testing::Test {
protected:
    BallBattle battle;
};

/// Where the ball is now: a ball the frame carries between its events is brought up to it first.
inline engine::Vec2 Position(const BallScript* ball) {
    ball->Physics()->Touch();
    return ball->transform().Position().xy();
}
inline engine::Vec2 Degrees(float degrees) { return engine::Vec2::Rotate({1, 0}, degrees); }

}  // namespace ballstest
