// The board-object skills of the support heroes in a real battle, used by the second hero:
// the dwarven ale's casks and the bloom of pawns into mana flowers.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/powerups/SkillPowerUps.h"
#include "src/battle/skills/active/BloomSkill.h"
#include "src/battle/skills/active/DwarvenAleSkill.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"

namespace supportskilltest {
namespace {

// Each test starts a battle whose second hero carries one skill, uses it, taps a board box to
// confirm, lets battle time run and reads back what stands on the board. StartWith has to come
// first, since the heroes and the controller that the tests read belong to the battle it starts.
// Enemies counts by data id, so a pawn that turns into something else leaves one count and enters
// another.
class BoardObjectBattle : public SupportSkillBattle {
protected:
    // Gives null when the start failed, the hero got no active skill or the skill is of another
    // class, so a test must assert the result before using it.
    template <class Skill>
    Skill* StartWith(const std::string& skillId, const std::string& params, const std::function<void()>& place) {
        Start(place, SkillRecord(skillId, params));
        if (HasFatalFailure() || heroes[1]->ActiveSkills().empty()) return nullptr;
        return dynamic_cast<Skill*>(heroes[1]->ActiveSkills().front());
    }
    // Builds the pawn from its data record, so that Enemies can find it by id; the record must
    // exist, as it is dereferenced at once.
    EnemyScript* SpawnPawn(int column, int row) {
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row),
                                       *EnemyModel::instance()->GetEnemyBaseInfo("PawnWoodSquare"), 1, false, nullptr,
                                       nullptr, 0);
    }
    int Enemies(std::string_view id) const {
        int found = 0;
        for (EnemyScript* each : controller->AllEnemies())
            if (each->EnemyBaseInfo().ID() == id) ++found;
        return found;
    }
};

TEST_F(BoardObjectBattle, DwarvenAleThrowsItsCasksOntoEmptyCellsWithTheUsesHealAndLasting) {
    auto* skill = StartWith<ActiveSkillDwarvenAle>(
        "ActiveSkillDwarvenAle",
        R"({"SpawnObjectCask": 3, "Duration": 2, "BaseHealMult": 0.1, "HealMult": 1, "BuffDamageMult": 0.3, "DamageMax": 0.5})",
        [this] { enemy = SpawnEnemy(3, 8); });
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(skill->CanUseActiveSkill());
    EXPECT_FALSE(skill->GetTargets(nullptr).empty());
    ASSERT_TRUE(heroes[1]->UseActiveSkill(skill));
    TapBoardBox(BoardPosition(StageScript::Of(controller), 1, 3));
    EXPECT_TRUE(skill->HoldsUseWait());
    // The use is still held right after the tap and is let go once CompleteDelay has passed; the
    // extra 0.6 keeps the frame steps from deciding the result.
    RunSeconds(ActiveSkillDwarvenAle::CompleteDelay + 0.6);
    EXPECT_FALSE(skill->HoldsUseWait()) << "complete a second after the throw";
    const auto casks = engine::World::Current().FindObjectsOfType<CaskPowerUpScript>();
    ASSERT_EQ(casks.size(), 3u);
    std::set<std::pair<int, int>> cells;
    for (const CaskPowerUpScript* cask : casks) {
        EXPECT_EQ(cask->ExpiryTurnCount(), 2);
        EXPECT_GT(cask->BoardPosition().Row(), 0);
        // The set drops repeated cells, so two casks in one cell would leave fewer than three
        // entries.
        cells.emplace(cask->BoardPosition().Column(), cask->BoardPosition().Row());
    }
    EXPECT_EQ(cells.size(), 3u) << "one cask a cell";
}

TEST_F(BoardObjectBattle, BloomTurnsTargetCountOfThePawnsIntoFlowersWithoutTheirDeaths) {
    auto* skill = StartWith<ActiveSkillBloom>("ActiveSkillBloom",
                                              R"({"TargetCount": 3, "ManaRecover": 2, "Duration": 2})", [this] {
                                                  enemy = SpawnEnemy(6, 8);
                                                  // Five pawns against a TargetCount of 3 must leave 5
                                                  // - 3 = 2, which shows that the count limits the
                                                  // bloom.
                                                  for (int column = 0; column < 5; ++column) SpawnPawn(column, 5);
                                              });
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(Enemies("PawnWoodSquare"), 5);
    std::map<EnemyScript*, bool> destroyed;
    // The flag is read inside the callback, while the enemy is in hand; later the pointer is only
    // a map key. A second event for the same pawn would add no entry, so the size counts distinct
    // pawns.
    engine::Subscription heard = controller->Events().OnEnemyDestroyed.Subscribe(
        [&](EnemyScript* gone, const CoreGameController::SourcePtr&) { destroyed[gone] = gone->IsSelfKilled; });
    ASSERT_TRUE(skill->CanUseActiveSkill());
    ASSERT_TRUE(heroes[1]->UseActiveSkill(skill));
    TapBoardBox(BoardPosition(StageScript::Of(controller), 0, 5));
    RunSeconds(ActiveSkillBloom::TransformDelay + ActiveSkillBloom::CompleteDelay + 0.3);
    EXPECT_FALSE(skill->HoldsUseWait());
    EXPECT_EQ(Enemies("ManaFlower"), 3);
    EXPECT_EQ(Enemies("PawnWoodSquare"), 2);
    ASSERT_EQ(destroyed.size(), 3u);
    for (const auto& [gone, selfKilled] : destroyed) EXPECT_TRUE(selfKilled);
    EXPECT_EQ(skill->currentUses, 1);
}

TEST_F(BoardObjectBattle, ABloomWithNothingToTransformCostsNothingAndLeavesTheButtonFree) {
    // Cost and cooldown are above zero so that a committed use would show in the charge and in
    // CurrentCooldown; with both at 0 the checks below would prove little.
    auto* skill =
        StartWith<ActiveSkillBloom>("ActiveSkillBloom", R"({"TargetCount": 0, "ManaCost": 1, "Cooldown": 3})", [this] {
            enemy = SpawnEnemy(6, 8);
            SpawnPawn(2, 5);
        });
    ASSERT_NE(skill, nullptr);
    const int charge = controller->State().Player->CurrentCharge();
    int used = 0;
    engine::Subscription heard =
        controller->Events().OnActiveSkillUsed.Subscribe([&](HeroScript*, ActiveSkill*) { ++used; });
    ASSERT_TRUE(heroes[1]->UseActiveSkill(skill));
    TapBoardBox(BoardPosition(StageScript::Of(controller), 2, 5));
    RunSeconds(1.5);
    EXPECT_EQ(used, 0) << "nothing was committed";
    EXPECT_EQ(skill->currentUses, 0);
    EXPECT_EQ(skill->CurrentCooldown(), 0);
    EXPECT_FALSE(skill->HoldsUseWait());
    EXPECT_EQ(controller->State().Player->CurrentCharge(), charge);
    EXPECT_EQ(Enemies("PawnWoodSquare"), 1);
    EXPECT_TRUE(skill->CanUseActiveSkill()) << "the button is free again";
}

}  // namespace
}  // namespace supportskilltest
