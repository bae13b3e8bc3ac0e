// The HUD's boss bar: hidden until the boss-fight banner, then the boss's name over the
// bosses' HP, following each hit; gone with the last boss and at the next battle's start.

#include <gtest/gtest.h>

#include <memory>

#include "src/battle/board/StageScript.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/BossHealthBar.h"
#include "src/model/EnemyModel.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"

namespace displaytest {
namespace {

class BossBarTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RegisterBattleContent();  // the bosses are made as the battle makes them
        RegisterEnemyAbilityClasses();
    }
    BossHealthBar& Bar() {
        BossHealthBar* bar = hud->gameObject().GetComponentInChildren<BossHealthBar>(true);
        if (!bar) {
            ADD_FAILURE() << "the HUD has no boss bar";
            std::abort();
        }
        return *bar;
    }
    EnemyScript* Boss(int column) {
        const EnemyBaseInfo* kind = EnemyModel::instance()->GetEnemyBaseInfo("ChargingBull");
        EXPECT_NE(kind, nullptr);
        return kind ? controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, 5), *kind, 1, true, nullptr, nullptr, 0) : nullptr;
    }
    void Banner() { CoreGameController::FireEvent(controller->Events().OnBossSpawned); }
};

TEST_F(BossBarTest, TheBarNamesTheBossAndFollowsItsHealthUntilItFalls) {
    StartBattle();
    EnemyScript* boss = Boss(1);
    ASSERT_NE(boss, nullptr);
    RunSeconds(0.1);
    EXPECT_FALSE(Bar().IsShown()) << "not before the banner";
    Banner();
    ASSERT_TRUE(Bar().IsShown());
    EXPECT_EQ(Bar().ShownName(), LocalizationModel::GetLocalizedString("ENEMY_NAME_ChargingBull"));
    EXPECT_FLOAT_EQ(Bar().FillFraction(), 1);

    boss->Damage({.amount = boss->MaxHP() / 4, .source = std::make_shared<EnemySource>(boss)});
    EXPECT_NEAR(Bar().FillFraction(), 0.75f, 1e-4f);
    EXPECT_EQ(Bar().ShownHealth(), ZVTool::FormatLargeNumber(std::ceil(boss->CurrentHP())));

    // A second boss: the bar sums both and keeps the first one's name.
    EnemyScript* second = Boss(4);
    ASSERT_NE(second, nullptr);
    boss->Damage({.amount = 1, .source = std::make_shared<EnemySource>(boss)});
    EXPECT_NEAR(Bar().FillFraction(), (boss->CurrentHP() + second->CurrentHP()) / (boss->MaxHP() + second->MaxHP()), 1e-4f);

    boss->Kill(std::make_shared<EnemySource>(boss));
    RunSeconds(0.2);
    EXPECT_TRUE(Bar().IsShown()) << "one boss still stands";
    second->Kill(std::make_shared<EnemySource>(second));
    RunSeconds(0.2);
    EXPECT_FALSE(Bar().IsShown()) << "gone with the last boss";
}

TEST_F(BossBarTest, TheNextBattleStartsWithoutTheBar) {
    StartBattle();
    ASSERT_NE(Boss(1), nullptr);
    Banner();
    ASSERT_TRUE(Bar().IsShown());
    Spine().ChangeGameState(GameState::Menu);
    StartBattle();
    EXPECT_FALSE(Bar().IsShown());
}

}  // namespace
}  // namespace displaytest
