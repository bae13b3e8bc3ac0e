#pragma once
// Fixture of the battle hero tests: the hero tables of HeroesFixture/Documents, the battle
// controller, the hero template and the test skill classes.
//
// HeroA (HP 50, damage 5, skill damage 3, all x2 a level; 4 balls; crit 0.1 x1.5; block 0.2
// of 0.5; armour 0.25; durability 60; launch 22 / 0.04 / 0.3) and HeroB (HP 40, damage 6,
// skill damage 2, all x1.5 a level; 3 balls; launch values outside the tunables' bounds).
// Ranks x1, x1.5, x2 on HP and x1, x2, x3 on damage; stars x1.5 on HP and x1.25 on damage.
// HeroA's skills: A_TurnEnd (TestSkillTurnEnd), A_Locked and A_StageBound (the same class;
// locked behind rank 2 and campaign stage 0-0-3), A_Unknown (no class), A_Leader
// (TestLeaderSkill); HeroB's: B_Ready (TestActiveSkillBallsReady, ManaCost 4).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/LeaderSkill.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "tests/support/LogCapture.h"

namespace battleherotest {

/// Counts the one event it handles.
class TestSkillTurnEnd : public PassiveSkill {
public:
    void OnTurnEnd() override { ++turnEnds; }
    int turnEnds = 0;
};

/// An active skill handling OnBallsReady (and, as every active skill, OnTurnStartPlayer).
class TestActiveSkillBallsReady : public ActiveSkill {
public:
    void OnBallsReady() override { ++ballsReady; }
    int ballsReady = 0;
    int activations = 0;

protected:
    void Activate() override { ++activations; }
};

/// Handles OnEnemyKilled itself and OnBallsReady through its base.
class TestActiveSkillKills : public TestActiveSkillBallsReady {
public:
    void OnEnemyKilled(EnemyScript*, const SourcePtr&) override { ++kills; }
    int kills = 0;
};

class TestLeaderSkill : public LeaderSkill {};

class BattleHeroTest : public testing::Test {
protected:
    using SV = ServerVarsModel;

    BattleHeroTest() {
        Bonuses::ParseBonusInfo();
        engine::Resources::SetRoot(std::filesystem::path(TEST_FIXTURE_DIR) / "HeroesFixture");
        SV::StarHPGrowth = 1.5f;
        SV::StarDamageGrowth = 1.25f;
        SV::MaxHeroLevelBeforeLimit = 10;
        SV::MaxHeroSkillLevel = 3;
        SV::HeroMaxUnlockStars = 5;
        heroes = HeroModel::instance();  // reads the hero and skill tables of the fixture
        RegisterTestSkills();
        RegisterHeroTemplates();
        controller = CoreGameController::instance();
        controller->BeginSession();  // the root the heroes are made under, as in a battle
    }
    ~BattleHeroTest() override {
        InstanceManager::Reset();
        SV::RestoreDefaults();
        engine::Resources::SetRoot(builtInRoot_);
    }

    /// The test skills, into the test's run.
    static void RegisterTestSkills() {
        HeroSkill::RegisterClass<TestSkillTurnEnd>("TestSkillTurnEnd");
        HeroSkill::RegisterClass<TestActiveSkillBallsReady>("TestActiveSkillBallsReady");
        HeroSkill::RegisterClass<TestActiveSkillKills>("TestActiveSkillKills");
        HeroSkill::RegisterClass<TestLeaderSkill>("TestLeaderSkill");
    }

    /// A hero record with that progress and its skills at the given levels (others at 0).
    std::shared_ptr<HeroData> Record(const std::string& id, int level, int stars, int rank,
                                     const std::map<std::string, int>& skillLevels = {}) {
        HeroData::SkillMap skills;
        for (const auto& [serverID, skillLevel] : skillLevels)
            skills.emplace(serverID, SkillRecord(serverID, skillLevel));
        return std::make_shared<HeroData>(id, "", level, rank, 0, 0, stars, std::vector<bool>{}, &skills,
                                          *heroes->GetHeroBaseInfo(id));
    }
    /// A hero from the template, Init'ed with `record`.
    HeroScript* Spawn(std::shared_ptr<HeroData> record) {
        engine::GameObject* object =
            engine::Templates::Instantiate(std::string(HeroScript::TemplatePath), &controller->State().CoreGameGO->transform());
        HeroScript* hero = object ? object->GetComponent<HeroScript>() : nullptr;
        EXPECT_NE(hero, nullptr);
        if (hero) hero->Init(std::move(record));
        return hero;
    }
    /// The static record of a skill at a level.
    HeroSkillData SkillRecord(const std::string& serverID, int level) {
        return HeroSkillData(heroes->GetHeroSkillBaseInfoByServerID(serverID), level);
    }

    const std::filesystem::path builtInRoot_ = engine::Resources::Root();
    engine::Engine engine_;
    testsupport::LogCapture log_;
    HeroModel* heroes = nullptr;
    CoreGameController* controller = nullptr;
};

}  // namespace battleherotest
