#pragma once
// Fixture of the power-up and terrain tests: a real battle of the built-in heroes Hero01 and
// Hero02 on a design with one enemy in a corner, its routine stopped so that each test plays
// the battle's part by hand (raising the turn events, taking enemy turns, shooting balls).
//
// Power-ups and terrain lay the game's own effects (buffs, acid, chill, submerge), registered as
// start-up registers them.

#include <string>
#include <string_view>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallPhysicsController.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/powerups/PowerUpTemplates.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/terrain/TerrainTemplates.h"
#include "src/model/EnemyModel.h"
#include "src/model/PowerUpModel.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace boardobjects {

/// The class of the built-in heroes' active skills, so that every hero has one to cool down.
class CooldownSkill : public ActiveSkill {
    void Activate() override {}
};

class BoardObjectsTest : public controllertest::ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RegisterBattleContent();
        RegisterBallTemplates();
        TerrainTemplates::RegisterTerrainTemplates();
        RegisterPowerUpTemplates();
        RegisterPowerUpClasses();
        RegisterStatusEffectClasses();
        RegisterBuffEffectClasses();
        RegisterDamageOverTimeEffectClasses();
        HeroSkill::RegisterClass<CooldownSkill>("ActiveSkillTaunt");
        HeroSkill::RegisterClass<CooldownSkill>("ActiveSkillAimerLength");
        StageDesignModel::instance()->LoadStagesFromJSON(
            R"({"BO_Corner": {"Waves": {"Wave0": {"InitialRowCount": 1, "Data": {"6,0": {"Enemy": {"ID": "StoneBlock"}}}}}}})",
            "BoardObjectStages");
        Start();
    }

    /// A fresh battle (clearing away an earlier one) with its routine stopped.
    void Start() {
        if (controller->State().CoreGameGO) {
            engine::Destroy(controller->State().CoreGameGO.Get());
            engine_.Step();
        }
        StartHeldBattle(Parameters("BO_Corner"));
        ASSERT_NE(controller->State().CurrentStage, nullptr);
        stage = controller->State().CurrentStage.Get();
        heroes = controller->AllHeroes();
        ASSERT_EQ(heroes.size(), 2u);
        // A hero the player does not own has its skills locked: each gets its active skill.
        for (HeroScript* hero : heroes)
            if (!hero->HasActiveSkills()) hero->AddSkill(hero->HeroId() + "_Active", 1);
        ASSERT_TRUE(heroes[0]->HasActiveSkills() && heroes[1]->HasActiveSkills());
        CoreGameController::instance()->Machinery().BallDriver();  // the driver that moves the balls each frame
    }

    /// Runs the virtual clock for `seconds`.
    void Wait(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) engine_.Step();
    }

    EnemyScript* Enemy(const std::string& kind, int column, int row) {
        const EnemyBaseInfo* info = EnemyModel::instance()->GetEnemyBaseInfo(kind);
        EXPECT_NE(info, nullptr) << kind;
        EnemyScript* enemy =
            info ? controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *info, 1, false, nullptr, nullptr, 1) : nullptr;
        EXPECT_NE(enemy, nullptr) << kind << " at " << column << "," << row;
        return enemy;
    }
    PowerUpScript* PowerUp(const std::string& id, int column, int row, const engine::Dictionary& data = {}) {
        PowerUpScript* powerUp = controller->CreatePowerUp(id, BoardPosition(StageScript::Of(controller), column, row), data, nullptr, false);
        EXPECT_NE(powerUp, nullptr) << id << " at " << column << "," << row;
        return powerUp;
    }
    /// Adds design kinds for this test to the power-up model ("PowerUps" JSON).
    static void AddPowerUpKinds(std::string_view json) { ASSERT_TRUE(PowerUpModel::instance()->ParsePowerUps(json)); }

    /// The turn events the player turn raises around a shot.
    void BallsReady() { CoreGameController::FireEvent(controller->Events().OnBallsReady); }
    void EndPlayerTurn() { CoreGameController::FireEvent(controller->Events().OnTurnEndPlayer); }
    void StartPlayerTurn() { CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer); }

    /// A ball of `hero` made as the battle makes them, not launched.
    BallScript* MakeBall(HeroScript* hero) {
        engine::GameObject* object =
            engine::Templates::Instantiate(BallScript::TemplatePathFor(hero->HeroId()), &controller->State().CoreGameGO->transform());
        BallScript* ball = object->GetComponent<BallScript>();
        ball->Init(hero);
        return ball;
    }
    /// `count` balls of the first hero launched together from `from` along `direction`, flying
    /// side by side as the battle flies them; they leave AllBalls when they go.
    std::vector<BallScript*> Shoot(engine::Vec2 from, engine::Vec2 direction, int count) {
        std::vector<BallScript*> balls;
        for (int i = 0; i < count; ++i) {
            BallScript* ball = MakeBall(heroes.front());
            removals.push_back(
                ball->BallDestroyedDelegate.Subscribe([this](BallScript* gone) { BattleStateEditor::Of(*controller).AllBalls.Remove(gone); }));
            BattleStateEditor::Of(*controller).AllBalls.Add(ball);
            ball->Launch(from, direction.Normalized() * ball->LaunchSpeed, 0, false);
            balls.push_back(ball);
        }
        BattleStateEditor::Of(*controller).AreBallsActive = true;
        return balls;
    }
    /// Runs frames until no ball flies (at most `seconds`).
    void RunUntilBallsGone(double seconds = 20) {
        RunUntil([this] { return controller->State().AllBalls.Empty(); }, seconds);
        BattleStateEditor::Of(*controller).AreBallsActive = false;
    }

    /// The world centre of cell (column, row).
    engine::Vec2 CellCentre(int column, int row) const { return stage->GetCell(column, row)->Position().xy(); }

    static int EffectsOf(IEffectable& carrier, EffectType type) { return carrier.AttachedEffects().EffectCount(type); }
    int BuffsOnHeroes() const {
        int buffs = 0;
        for (HeroScript* hero : heroes) buffs += EffectsOf(*hero, EffectType::Buff);
        return buffs;
    }

    StageScript* stage = nullptr;
    std::vector<HeroScript*> heroes;
    std::vector<engine::Subscription> removals;
};

}  // namespace boardobjects
