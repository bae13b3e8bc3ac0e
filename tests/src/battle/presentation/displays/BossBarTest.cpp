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
    /// The HUD's boss bar, or null: the tests assert it before use.
    BossHealthBar* FindBar() const { return hud->gameObject().GetComponentInChildren<BossHealthBar>(true); }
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
    BossHealthBar* bar = FindBar();
    ASSERT_NE(bar, nullptr) << "the HUD has no boss bar";
    RunSeconds(0.1);
    EXPECT_FALSE(bar->IsShown()) << "not before the banner";
    Banner();
    ASSERT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->ShownName(), LocalizationModel::GetLocalizedString("ENEMY_NAME_ChargingBull"));
    EXPECT_FLOAT_EQ(bar->FillFraction(), 1);

    boss->Damage({.amount = boss->MaxHP() / 4, .source = std::make_shared<EnemySource>(boss)});
    EXPECT_NEAR(bar->FillFraction(), 0.75f, 1e-4f);
    EXPECT_EQ(bar->ShownHealth(), "284") << "three quarters of the bull's 378, rounded up";

    // A second boss: the bar sums both and keeps the first one's name.
    EnemyScript* second = Boss(4);
    ASSERT_NE(second, nullptr);
    boss->Damage({.amount = 1, .source = std::make_shared<EnemySource>(boss)});
    EXPECT_NEAR(bar->FillFraction(), 0.8737f, 1e-4f) << "(283.5 - 1 + 378) of 756";

    boss->Kill(std::make_shared<EnemySource>(boss));
    RunSeconds(0.2);
    EXPECT_TRUE(bar->IsShown()) << "one boss still stands";
    second->Kill(std::make_shared<EnemySource>(second));
    RunSeconds(0.2);
    EXPECT_FALSE(bar->IsShown()) << "gone with the last boss";
}

TEST_F(BossBarTest, TheNextBattleStartsWithoutTheBar) {
    StartBattle();
    ASSERT_NE(Boss(1), nullptr);
    BossHealthBar* bar = FindBar();
    ASSERT_NE(bar, nullptr) << "the HUD has no boss bar";
    Banner();
    ASSERT_TRUE(bar->IsShown());
    Spine().ChangeGameState(GameState::Menu);
    StartBattle();
    bar = FindBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsShown());
}

}  // namespace
}  // namespace displaytest
