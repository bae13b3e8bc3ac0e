// The withering chain used from its button: one tap on an enemy is the whole pick, however long
// the chain drawn from it, and every member loses its share of its health.

#include <gtest/gtest.h>

#include <cmath>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/skills/active/ChainSkills.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"

namespace supportskilltest {
namespace {

class WitheringChainBattle : public SupportSkillBattle {
protected:
    void SetUp() override {
        SupportSkillBattle::SetUp();
        RegisterChainSkillClasses();
        RegisterChainSkillTemplates();  // the members' bursts; the template registry is the run's
    }
};

TEST_F(WitheringChainBattle, OneTapStartsAChainOfThreeAndEachMemberLosesItsShare) {
    EnemyScript* swordsmen[3] = {};
    Start(
        [&] {
            for (int i = 0; i < 3; ++i) swordsmen[i] = SpawnSwordsman(2 + i);
        },
        SkillRecord("ActiveSkillPercentMaxHPDamageChain",
                    R"({"Cooldown": 3, "ManaCost": 1, "TargetCount": 3, "Range": 2, "PercentageHpDamageMult": 0.2})"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(heroes[1]->ActiveSkills().empty());
    auto* chain = dynamic_cast<ActiveSkillPercentMaxHPDamageChain*>(heroes[1]->ActiveSkills().front());
    ASSERT_NE(chain, nullptr);
    for (EnemyScript* each : swordsmen) ASSERT_NE(each, nullptr);
    float before[3];
    for (int i = 0; i < 3; ++i) before[i] = swordsmen[i]->CurrentHP();
    BindButton(chain);
    ASSERT_EQ(button->currentButtonState(), States::Usable);
    PressButton();
    ASSERT_EQ(button->currentButtonState(), States::Targeting);
    TapBoardBox(swordsmen[0]->BoardPosition());
    engine_.RunFrames(180);  // the bolt's second, then the members 0.2 s apart
    EXPECT_NE(button->currentButtonState(), States::Targeting) << "the one tap was the whole pick";
    EXPECT_NE(button->currentButtonState(), States::InUse) << "the use is over";
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(before[i] - swordsmen[i]->CurrentHP(), std::ceil(before[i] * 0.2f)) << "member " << i;
}

}  // namespace
}  // namespace supportskilltest
