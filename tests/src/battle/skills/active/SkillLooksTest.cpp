// What a battle shows of its skills and heroes beyond their numbers: a skill's hit effect on
// the enemy it damages, a passive skill's activation as it is made, and the heroes' walk off
// and back on during a wave transition.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/presentation/HeroView.h"
#include "src/battle/presentation/SkillEffectMarks.h"
#include "src/battle/skills/active/ChainLightningSkill.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/active/ShotBuffSkills.h"
#include "src/battle/skills/active/SupportSkills.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "tests/src/battle/skills/active/ActiveSkillFixture.h"

namespace activeskilltest {
namespace {

/// A passive skill that does nothing but be made.
class TestLooksPassive : public PassiveSkill {};

class SkillLooks : public ActiveSkillBattle {
protected:
    void SetUp() override {
        ActiveSkillBattle::SetUp();
        HeroSkill::RegisterClass<TestLooksPassive>("TestLooksPassive");
        StartWithSkill();
    }
    static size_t Summons() {
        return engine::World::Current().FindObjectsOfType<ActiveSkillSummonPSScript>(true).size();
    }
};

TEST_F(SkillLooks, SkillDamageShowsTheSkillsHitEffectOnceAtATimeOnTheEnemyAndOnAnEmptyCell) {
    // The skin's effect, drawn by a stand-in template: what the test reads is how often it is made.
    const std::string path = std::string(HeroSkillView::SkillPsFolder) + "TestLooksHit";
    int made = 0;
    engine::Templates::Register(path, [&made](engine::Transform* parent) {
        ++made;
        return engine::GameObject::Create("TestLooksHit", parent);
    });
    skill->view->SkillPs = path;
    SkillUtils::DealDamage(enemy, {.amount = 1, .skill = skill});
    EXPECT_EQ(made, 1);
    SkillUtils::DealDamage(enemy, {.amount = 1, .skill = skill});
    EXPECT_EQ(made, 1) << "one effect of the skill on an enemy at a time";
    SkillUtils::DealDamage(enemy, {.amount = 1, .skill = nullptr});
    EXPECT_EQ(made, 1) << "no skill, no effect";

    StageCell* empty = controller->State().CurrentStage->GetCell(0, 2);
    ASSERT_NE(empty, nullptr);
    SkillUtils::DamageEnemyOrEmpty(empty, {.amount = 1, .skill = skill, .playSkillParticle = false});
    EXPECT_EQ(made, 1);
    SkillUtils::DamageEnemyOrEmpty(empty, {.amount = 1, .skill = skill});
    EXPECT_EQ(made, 2) << "an empty cell shows the hit alone";
}

TEST_F(SkillLooks, APassiveSkillPlaysItsActivationUnderItsHeroAsItIsMade) {
    const auto entry = engine::Value::FromJson(
        R"({"SkillID": "TestLooksPassive", "Type": "Passive", "LevelData": {"1": {"UnlockReq": {"Rank": 0}, "Params": {}}}})");
    const size_t before = Summons();
    hero->AddSkill(HeroSkillData(HeroSkillBaseInfo::FromDocument("TestLooks", entry.Value().AsDictionary(), nullptr), 1));
    RunSeconds(0.25 * (hero->HeroSlotIndex + 1));
    EXPECT_EQ(Summons(), before + 1);
}

TEST_F(SkillLooks, TheChainAndShotSkillsLooksAreRegistered) {
    RegisterSupportSkillTemplates();  // as the start-up does; the template registry is the run's
    for (const char* path : {ActiveSkillChainLightning::psTemplate, ActiveSkillChainLightning::fullScreenPsTemplate,
                             ActiveSkillShotBuff::ExplosiveBallSummon, ActiveSkillShotBuff::SplitShotSummon,
                             ActiveSkillShotBuff::WeaponReplicatorSummon}) {
        engine::GameObject* made = engine::Templates::Instantiate(path);
        EXPECT_NE(made, nullptr) << path;
        if (made) engine::Destroy(made);
    }
}

TEST_F(SkillLooks, TheHeroesWalkOffAndBackOnDuringAWaveTransition) {
    HeroView* view = hero->view.Get();
    ASSERT_NE(view, nullptr);
    const engine::Vec3 home = view->defaultLocation();
    controller->State().CurrentStage->GenerateNextWave(true);
    RunSeconds(1);
    EXPECT_GT(view->transform().LocalPosition().y, home.y + 1) << "walking off while the board darkens";
    RunSeconds(0.8);
    EXPECT_LT(view->transform().LocalPosition().y, home.y) << "coming back on from below";
    RunSeconds(1.5);
    EXPECT_NEAR(view->transform().LocalPosition().y, home.y, 1e-4f);
    EXPECT_NEAR(view->transform().LocalPosition().x, home.x, 1e-4f);
}

}  // namespace
}  // namespace activeskilltest
