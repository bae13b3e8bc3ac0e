#pragma once
// Fixture of the active skill tests: a real seeded battle of the turn fixture (Hero01 and
// Hero02 on "Test_Stage", an enemy that keeps the wave going from the start) in which Hero01 carries a test
// skill, "TestStrike" (InitialCooldown 2, Cooldown 3, ManaCost 2 at level 1), in place of its
// own active skill, bound to the first HUD button, with the targeting overlay and the battle's
// touch router in place.
// What the skill does when used is the test's: `onActivate`.

#include <functional>
#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/presentation/CellSelector.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/HeroSkillData.h"
#include "tests/src/battle/turn/TurnFixture.h"

namespace activeskilltest {

using engine::Vec2;

/// A skill whose use the test scripts; it accepts every pickable target.
class TestStrikeSkill : public ActiveSkill {
public:
    std::function<void(TestStrikeSkill&)> onActivate;
    std::vector<std::vector<ITarget*>> picks;
    int activations = 0;

    bool IsValidTarget(ITarget*) const override { return true; }
    /// Opens a pick of one enemy; the pick starts the skill and completes it at once.
    void OpenEnemyPick() {
        std::vector<ITarget*> pool;
        for (EnemyScript* enemy : CoreGameInstance->AllEnemies()) pool.push_back(enemy);
        TargetingViewInstance->GetManuallySelectedTarget(
            [this](const std::vector<ITarget*>& chosen) {
                picks.push_back(chosen);
                FireActiveSkillStartDelegate(SkillAnimation::None);
                FireActiveSkillCompleteDelegate();
            },
            pool, [this](ITarget* target) { return IsValidTarget(target); }, 1, nullptr, false);
    }

protected:
    void Activate() override {
        ++activations;
        if (onActivate) onActivate(*this);
    }
};

class ActiveSkillBattle : public turntest::TurnFixture {
protected:
    static constexpr const char* kSkillID = "ActiveSkillTestStrike";
    /// The server id of the active skill Hero01 carries in the data set.
    static constexpr const char* kOwnActiveSkill = "Hero01_Active";

    void SetUp() override {
        TurnFixture::SetUp();
        RegisterBattleViewTemplates();
        // Start-up makes them in the game; the fixture's game makes singletons on first use.
        CoreGameController::instance()->Machinery().Targets();
        CoreGameController::instance()->Machinery().Cells();
        CoreGameController::instance()->Machinery().Touches();
        HeroSkill::RegisterClass<TestStrikeSkill>(kSkillID);
    }

    /// The test skill's record with level 1's parameters `params` (a JSON object).
    static HeroSkillData Record(const std::string& params) {
        const auto entry = engine::Value::FromJson(
            R"({"SkillID": ")" + std::string(kSkillID) +
            R"(", "Type": "Active", "LevelData": {"1": {"UnlockReq": {"Rank": 0}, "Params": )" + params + "}}}");
        return HeroSkillData(HeroSkillBaseInfo::FromDocument("TestStrike", entry.Value().AsDictionary(), nullptr), 1);
    }
    /// The battle, with Hero01 given the skill as the battle enters its game state (before
    /// the HUD binds its buttons).
    void StartWithSkill(const std::string& params = R"({"Cooldown": 3, "InitialCooldown": 2, "ManaCost": 2})") {
        // The test skill is Hero01's only active skill: its own goes from its record, which
        // would otherwise be made whenever an earlier test of the program registered its class.
        heroModel->GetHeroData("Hero01")->RemoveSkill(kOwnActiveSkill);
        engine::Subscription give = Spine().GameStateChangedDelegate.Subscribe([this, params](GameState state) {
            if (state == GameState::CoreGame) controller->AllHeroes().front()->AddSkill(Record(params));
        });
        // The enemy stands before the first turn begins: a board without enemies keeps the
        // skill buttons from any use.
        engine::Subscription spawn = controller->Events().OnGameStart.Subscribe([this] { enemy = SpawnEnemy(3, 8); });
        StartBattle();
        ASSERT_NE(enemy, nullptr);
        hero = controller->AllHeroes().front();
        ASSERT_EQ(hero->ActiveSkills().size(), 1u);
        skill = dynamic_cast<TestStrikeSkill*>(hero->ActiveSkills().front());
        ASSERT_NE(skill, nullptr);
        button = hud->HeroActiveSkillButtons().front();
        ASSERT_EQ(button->Skill(), skill);
        engine_.Step();  // the first repaint
    }

    /// A shot, then the frames until the next player turn waits for its shot.
    void NextPlayerTurn() {
        RunSeconds(0.2);  // the aimer comes back a moment after a skill
        const int turn = controller->State().Turn;
        Touch(controller->LaunchPos() + Vec2{1, 4}, 0.5);
        RunUntil([&] { return controller->State().Turn == turn + 1 && controller->State().HasEnabledAimer; }, 60);
        ASSERT_EQ(controller->State().Turn, turn + 1);
        engine_.Step();  // the buttons' repaint
    }
    /// A press on the skill button: down and up on it.
    void PressButton() { Touch(button->transform().Position().xy(), 0.1); }

    using States = HeroActiveSkillButtonScript::ButtonStates;

    HeroScript* hero = nullptr;
    TestStrikeSkill* skill = nullptr;
    HeroActiveSkillButtonScript* button = nullptr;
    EnemyScript* enemy = nullptr;
};

}  // namespace activeskilltest
