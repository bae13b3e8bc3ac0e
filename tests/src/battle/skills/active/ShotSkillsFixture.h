#pragma once
// Fixture of the shot-buff and damage-over-time skill tests: a real battle of Hero01 and
// Hero02 on a board with real enemies (colliders, HP), its routine stopped so that each test
// raises the turn's events and flies the balls itself. Skills come from the built-in data set
// (by server id and level) or from a record of the test's own parameters.

#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallPhysicsController.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/presentation/CellSelector.h"
#include "src/battle/presentation/TargetingListItems.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/model/EnemyModel.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/HeroSkillData.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/src/battle/skills/passive/SkillClassesFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace shotskilltest {

class ShotSkillBattle : public controllertest::ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RegisterBattleContent();
        RegisterBallTemplates();
        RegisterBattleViewTemplates();
        skilltest::RegisterDamageOverTimeClasses();
        skilltest::RegisterSkillClassesAndTexts();
        // A block in the far corner keeps the wave going whatever the test kills.
        StageDesignModel::instance()->LoadStagesFromJSON(
            R"({"SS_Board": {"Waves": {"Wave0": {"InitialRowCount": 1, "Data": {"6,7": {"Enemy": {"ID": "StoneBlock"}}}}}}})",
            "ShotSkillStages");
        // Start-up makes them in the game; the fixture's game makes singletons on first use.
        CoreGameController::instance()->Machinery().Targets();
        CoreGameController::instance()->Machinery().Cells();
        StartHeldBattle(Parameters("SS_Board"));
        ASSERT_NE(controller->State().CurrentStage, nullptr);
        heroes = controller->AllHeroes();
        ASSERT_EQ(heroes.size(), 2u);
        CoreGameController::instance()->Machinery().BallDriver();
        controller->State().Player->SetCurrentCharge(controller->State().Player->MaxCharge);
    }

    /// The data set's skill `serverSkillID` at `level` on `hero`, ready to use.
    ActiveSkill* Give(HeroScript* hero, const std::string& serverSkillID, int level = 1) {
        hero->AddSkill(serverSkillID, level);
        return Ready(hero);
    }
    /// A skill `skillID` with level 1's parameters `params` (a JSON object) on `hero`, ready.
    ActiveSkill* GiveRecord(HeroScript* hero, const std::string& skillID, const std::string& params) {
        const auto entry = engine::Value::FromJson(R"({"SkillID": ")" + skillID +
                                                   R"(", "Type": "Active", "LevelData": {"1": {"UnlockReq": {"Rank": 0}, "Params": )" +
                                                   params + "}}}");
        hero->AddSkill(HeroSkillData(HeroSkillBaseInfo::FromDocument(skillID, entry.Value().AsDictionary(), nullptr), 1));
        return Ready(hero);
    }
    static ActiveSkill* Ready(HeroScript* hero) {
        if (hero->ActiveSkills().empty()) return nullptr;
        ActiveSkill* skill = hero->ActiveSkills().back();
        skill->SetCurrentCooldown(0);
        return skill;
    }

    EnemyScript* Enemy(int column, int row, const std::string& kind = "StoneBlock") {
        const EnemyBaseInfo* info = EnemyModel::instance()->GetEnemyBaseInfo(kind);
        EXPECT_NE(info, nullptr) << kind;
        EnemyScript* enemy =
            info ? controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *info, 1, false, nullptr, nullptr, 1) : nullptr;
        EXPECT_NE(enemy, nullptr) << kind << " at " << column << "," << row;
        // The targetable-enemies filter asks for the tag; the built-in kinds do not list it.
        if (enemy) enemy->AddTag("Enemy", nullptr);
        return enemy;
    }
    static float Lost(const EnemyScript* enemy) { return enemy->MaxHP() - enemy->CurrentHP(); }

    /// `count` balls of `hero` made as the battle makes them and listed in AllBalls, not yet
    /// launched; each leaves the list when it goes.
    std::vector<BallScript*> MakeBalls(HeroScript* hero, int count) {
        std::vector<BallScript*> balls;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* object = engine::Templates::Instantiate(BallScript::TemplatePathFor(hero->HeroId()),
                                                                        &controller->State().CoreGameGO->transform());
            BallScript* ball = object->GetComponent<BallScript>();
            ball->Init(hero);
            removals.push_back(
                ball->BallDestroyedDelegate.Subscribe([this](BallScript* gone) { BattleStateEditor::Of(*controller).AllBalls.Remove(gone); }));
            BattleStateEditor::Of(*controller).AllBalls.Add(ball);
            balls.push_back(ball);
        }
        return balls;
    }
    /// Launches `ball` from under the centre of `column`, straight up unless told otherwise.
    void LaunchUp(BallScript* ball, int column, engine::Vec2 direction = {0, 1}) {
        const engine::Vec2 from = controller->State().CurrentStage->GetCell(column, 0)->Position().xy() - engine::Vec2{0, 1.2f};
        BattleStateEditor::Of(*controller).AreBallsActive = true;
        ball->Launch(from, direction.Normalized() * ball->LaunchSpeed, 0, false);
    }
    void Wait(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) engine_.Step();
    }
    /// An enemy turn's end followed by the turn's end: what counts an effect's duration down.
    void EndTurn() {
        CoreGameController::FireEvent(controller->Events().OnTurnEndEnemy);
        CoreGameController::FireEvent(controller->Events().OnTurnEnd);
    }
    /// Answers an open pick with the box at `position`, as a tap there does (the box asks the
    /// skill whether it takes the target).
    static void Pick(BoardPosition position) {
        const auto& boxes = CoreGameController::instance()->Machinery().Targets()->AllBoardTargetPositions();
        const auto box = boxes.find(position);
        ASSERT_TRUE(box != boxes.end() && box->second) << "no box at " << position.Column() << "," << position.Row();
        box->second->OnTargetBoxClicked();
    }

    std::string Errors() const {
        std::string all;
        for (const engine::LogMessage& m : log.messages)
            if (m.level == engine::LogLevel::Error) all += m.text + "\n";
        return all;
    }

    std::vector<HeroScript*> heroes;
    std::vector<engine::Subscription> removals;
};

}  // namespace shotskilltest
