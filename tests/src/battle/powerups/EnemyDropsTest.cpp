// Enemy drops: a minion's gold split into coins on the free cells nearest it where it is
// destroyed, a boss's gold dropped at its HP checkpoints, and gold neither lost on a full
// board nor dropped twice by a boss healed above a checkpoint it had passed.

#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "src/battle/board/StageScript.h"
#include "src/battle/board/Source.h"
#include "src/battle/effects/EnemyDropEffects.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/powerups/SkillPowerUps.h"
#include "src/model/ServerVarsModel.h"
#include "tests/src/battle/powerups/BoardObjectsFixture.h"

namespace boardobjects {
namespace {

using SV = ServerVarsModel;

class EnemyDrops : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        byFreeCells_ = SV::NumDropByFreeCells;
        byBossHealth_ = SV::RewardDropByBossHealth;
        SV::NumDropByFreeCells = {{0, 1}, {10, 3}};  // 3 coins on a board more than 10% free
        SV::RewardDropByBossHealth = {25, 75, 50};   // any order: sorted highest first
        ASSERT_TRUE(EnemyModel::instance()->ParseEnemies(
            R"({"DropBoss": {"BaseType": "Boss", "Skin": "StoneBlock", "Tags": ["Boss"], "HPMult": 1}})"));
        // A coin is announced before its Init has read its gold: it is read on the next look.
        coins_ = controller->Events().OnPowerUpSpawned.Subscribe([this](PowerUpScript* powerUp) {
            if (auto* coin = dynamic_cast<CoinPickupPowerUpScript*>(powerUp)) announced_.emplace_back(coin);
        });
        // The last enemy's death collects every coin at once: each is read before it goes.
        collected_ = controller->Events().OnPowerUpCollected.Subscribe([this](HeroScript*, PowerUpScript*) { Dropped(); });
    }
    void TearDown() override {
        SV::NumDropByFreeCells = byFreeCells_;
        SV::RewardDropByBossHealth = byBossHealth_;
        BoardObjectsTest::TearDown();
    }
    Effect* Carry(EnemyScript& enemy, std::string_view kind, int gold) {
        auto parameters = std::make_shared<engine::Dictionary>();
        parameters->Set(EnemyDropEffect::EnemyDropKeys::GOLD_PER_MINION_KEY, gold);
        return Effect::CreateEffect(kind, {.target = &enemy,
                                           .source = std::make_shared<StageSource>(stage),
                                           .duration = -1,
                                           .removeOnSourceKilled = true,
                                           .showInUI = false,
                                           .parameters = parameters});
    }
    /// The coins made so far, in the order they were made: (cell, gold).
    const std::vector<std::pair<BoardPosition, int>>& Dropped() {
        for (const engine::Handle<CoinPickupPowerUpScript>& held : announced_)
            if (const CoinPickupPowerUpScript* coin = held.Get()) dropped.push_back({coin->BoardPosition(), coin->GoldValueInPickup});
        announced_.clear();
        return dropped;
    }
    int GoldDropped() {
        Dropped();
        return std::accumulate(dropped.begin(), dropped.end(), 0, [](int sum, const auto& coin) { return sum + coin.second; });
    }
    /// Fills every free cell from `fromRow` up to the row below the top with crates.
    void FillFrom(int fromRow) {
        for (int row = fromRow; row < stage->Rows - 1; ++row)
            for (int column = 0; column < stage->Columns; ++column)
                if (stage->GetCell(column, row)->IsEmpty(GridObject::BlockingLayers())) Enemy("PawnWoodSquare", column, row);
    }
    void HitBossTo(EnemyScript& boss, float fraction) {
        boss.Damage({.amount = boss.CurrentHP() - boss.MaxHP() * fraction, .source = std::make_shared<EnemySource>(&boss)});
    }

    std::vector<std::pair<BoardPosition, int>> dropped;

private:
    SV::DropCountsByFreeCells byFreeCells_;
    std::vector<float> byBossHealth_;
    std::vector<engine::Handle<CoinPickupPowerUpScript>> announced_;
    engine::Subscription coins_;
    engine::Subscription collected_;
};

TEST_F(EnemyDrops, AMinionSplitsItsGoldOverTheNearestFreeCellsTheRestOnTheLast) {
    EnemyScript* minion = Enemy("Swordsman", 3, 4);
    ASSERT_NE(minion, nullptr);
    ASSERT_NE(Carry(*minion, MinionDropEffect::ClassName, 10), nullptr);
    minion->Kill(std::make_shared<EnemySource>(minion));
    Wait(3);
    ASSERT_EQ(Dropped().size(), 3u);
    EXPECT_EQ(dropped[0].second, 3);
    EXPECT_EQ(dropped[1].second, 3);
    EXPECT_EQ(dropped[2].second, 4) << "the rest on the last cell of the order";
    EXPECT_EQ(dropped[0].first, BoardPosition(StageScript::Of(controller), 3, 4)) << "its own cell, freed, is the nearest";
    for (const auto& [at, gold] : dropped) EXPECT_GE(at.Row(), EnemyDropEffect::minRowForDrop);
}

TEST_F(EnemyDrops, TiesGoToTheHigherRowThenTheColumnNearerTheMiddleThenTheLowerColumn) {
    std::vector<StageCell*> cells = {stage->GetCell(2, 3), stage->GetCell(4, 3), stage->GetCell(3, 2),
                                     stage->GetCell(3, 4), stage->GetCell(1, 5)};
    const std::vector<StageCell*> ordered = EnemyDropEffect::OrderForDrop(cells, *stage, BoardPosition(StageScript::Of(controller), 3, 3));
    std::vector<BoardPosition> at;
    for (const StageCell* cell : ordered) at.push_back(cell->BoardPosition());
    // The cells are taller than wide: the two beside tie nearest, the lower column first (both
    // one from the middle); the two above and below tie next, the higher row first.
    EXPECT_EQ(at, (std::vector<BoardPosition>{BoardPosition(StageScript::Of(controller), 2, 3), BoardPosition(StageScript::Of(controller), 4, 3), BoardPosition(StageScript::Of(controller), 3, 4),
                                              BoardPosition(StageScript::Of(controller), 3, 2), BoardPosition(StageScript::Of(controller), 1, 5)}));
}

TEST_F(EnemyDrops, CoinCountFollowsTheFreeSpaceTable) {
    struct Case {
        float free;
        int coins;
    };
    for (const Case& c : {Case{5, 1}, Case{10, 1}, Case{10.5f, 3}, Case{90, 3}})
        EXPECT_EQ(EnemyDropEffect::CoinCount(c.free), c.coins) << c.free;
    SV::NumDropByFreeCells.clear();
    EXPECT_EQ(EnemyDropEffect::CoinCount(50), 0) << "no table, no coin";
}

TEST_F(EnemyDrops, ABossDropsAtEachCheckpointOnceAndAllItsGoldInTheEnd) {
    EnemyScript* boss = Enemy("DropBoss", 2, 6);
    ASSERT_NE(boss, nullptr);
    auto* drop = dynamic_cast<BossDropEffect*>(Carry(*boss, BossDropEffect::ClassName, 100));
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->goldPerDrop, 33);
    boss->SetCurrentHP(boss->MaxHP() * 0.8f);
    HitBossTo(*boss, 0.4f);
    EXPECT_EQ(GoldDropped(), 66) << "past 75% and 50% at once";
    HitBossTo(*boss, 0.25f);
    EXPECT_EQ(GoldDropped(), 100) << "the lowest checkpoint gives what is left";
    // Healed above every checkpoint and struck down past them again: nothing more.
    boss->SetCurrentHP(boss->MaxHP() * 0.9f);
    HitBossTo(*boss, 0.1f);
    EXPECT_EQ(GoldDropped(), 100) << "gold is never dropped twice";
    boss->Kill(std::make_shared<EnemySource>(boss));
    Wait(4);
    EXPECT_EQ(GoldDropped(), 100);
}

TEST_F(EnemyDrops, ABossDropWithNoFreeCellKeepsItsGoldForTheNextOne) {
    EnemyScript* boss = Enemy("DropBoss", 2, 6);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(Carry(*boss, BossDropEffect::ClassName, 100), nullptr);
    FillFrom(0);
    HitBossTo(*boss, 0.7f);
    EXPECT_EQ(GoldDropped(), 0) << "nowhere to land";
    for (EnemyScript* enemy : controller->AllEnemies())
        if (enemy != boss && enemy->BoardPosition().Row() == 3) enemy->Kill(std::make_shared<EnemySource>(enemy));
    Wait(3);
    HitBossTo(*boss, 0.45f);
    EXPECT_EQ(GoldDropped(), 66) << "the first drop's gold comes with the second";
    boss->Kill(std::make_shared<EnemySource>(boss));
    Wait(4);
    EXPECT_EQ(GoldDropped(), 100) << "the rest at the boss's end";
}

TEST_F(EnemyDrops, AMinionDyingInRowZeroOnABoardFullAboveDropsIntoRowZero) {
    FillFrom(1);
    EnemyScript* minion = Enemy("Swordsman", 3, 0);
    ASSERT_NE(minion, nullptr);
    ASSERT_NE(Carry(*minion, MinionDropEffect::ClassName, 10), nullptr);
    minion->Kill(std::make_shared<EnemySource>(minion));
    Wait(3);
    ASSERT_EQ(Dropped().size(), 1u) << "a full board: one coin";
    EXPECT_EQ(dropped[0], (std::pair{BoardPosition(StageScript::Of(controller), 3, 0), 10})) << "the gold is not lost";
}

}  // namespace
}  // namespace boardobjects
