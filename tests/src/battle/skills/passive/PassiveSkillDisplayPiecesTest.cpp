// The passive skills' small looks on the virtual clock: the difficult terrain mushroom (its
// completion once, after its animations, and its going also without one), the bad luck mark
// (flash and growth restarted at each enable), the badges of the passives that show one, and a
// board advance that never springs a mushroom.
#include <gtest/gtest.h>

#include "engine/resources/Templates.h"
#include "src/battle/presentation/PassiveSkillDisplayPieces.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/passive/PassiveSkillReactions.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"

namespace {

using passivetest::PassiveFamiliesFixture;

class PassiveSkillDisplayPieces : public PassiveFamiliesFixture {
protected:
    void SetUp() override {
        PassiveFamiliesFixture::SetUp();
        RegisterPassiveSkillPieceTemplates();
    }
    /// The mushrooms now under the battle's root.
    int Shrooms() const {
        int count = 0;
        for (engine::Transform* child : controller->State().CoreGameGO->transform().Children())
            if (child->gameObject().GetComponent<PassiveSkillDifficultTerrainShroom>()) ++count;
        return count;
    }
    void MoveTo(EnemyScript* enemy, int column, int row) {
        enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), column, row), true);
    }
};

TEST_F(PassiveSkillDisplayPieces, AMushroomCompletesOnceAfterItsAnimationsAndGoesWithOrWithoutACompletion) {
    StartWith({{"Hero01", {}}});
    for (const bool withCompletion : {true, false}) {
        SCOPED_TRACE(withCompletion ? "with a completion" : "without one");
        engine::GameObject* made = engine::Templates::Instantiate(
            std::string(PassiveSkillDifficultTerrainShroom::TemplatePath), &controller->State().CoreGameGO->transform());
        ASSERT_NE(made, nullptr);
        auto* shroom = made->GetComponent<PassiveSkillDifficultTerrainShroom>();
        ASSERT_NE(shroom, nullptr);
        ASSERT_NE(shroom->bombShroomSprite.Get(), nullptr);
        int completions = 0;
        if (withCompletion) shroom->SetOnComplete([&completions] { ++completions; });
        const engine::Handle<engine::GameObject> handle(made);
        engine_.Step();  // the player takes its queue up in its frame
        EXPECT_TRUE(shroom->bombShroomSprite->IsAnimationPlaying(PassiveSkillDifficultTerrainShroom::SPAWN_FLAG_STRING));
        RunUntil([] { return false; }, 0.2);
        EXPECT_TRUE(handle) << "still springing";
        EXPECT_EQ(completions, 0);
        RunUntil([&handle] { return !handle; }, 3);
        EXPECT_FALSE(handle) << "gone after its burst";
        EXPECT_EQ(completions, withCompletion ? 1 : 0);
    }
}

TEST_F(PassiveSkillDisplayPieces, TheBadLuckMarkFlashesAndGrowsAnewEachTimeItIsEnabled) {
    StartWith({{"Hero01", {}}});
    engine::GameObject* mark = engine::Templates::Instantiate(std::string(PassiveSkillBadLuckSpriteFade::TemplatePath),
                                                              &controller->State().CoreGameGO->transform());
    ASSERT_NE(mark, nullptr);
    auto* fade = mark->GetComponent<PassiveSkillBadLuckSpriteFade>();
    ASSERT_TRUE(fade && fade->sprite.Get());
    for (int enable = 0; enable < 2; ++enable) {
        SCOPED_TRACE(enable);
        engine_.Step();
        EXPECT_NEAR(mark->transform().LocalScale().x, PassiveSkillBadLuckSpriteFade::StartScale, 0.02f);
        RunUntil([] { return false; }, PassiveSkillBadLuckSpriteFade::FadeDelay + 0.05);
        EXPECT_LT(fade->sprite->addColor.r, 0.2f) << "the flash starts black after its delay";
        RunUntil([] { return false; }, PassiveSkillBadLuckSpriteFade::GrowSeconds);
        EXPECT_NEAR(mark->transform().LocalScale().x, PassiveSkillBadLuckSpriteFade::EndScale, 1e-3f);
        EXPECT_NEAR(fade->sprite->addColor.r, 1.0f, 1e-3f);
        EXPECT_NEAR(fade->sprite->addColor.a, 0.0f, 1e-3f);
        mark->SetActive(false);
        mark->SetActive(true);
    }
}

TEST_F(PassiveSkillDisplayPieces, ThePassivesWithABadgeShowItAsTheyAreSetUp) {
    for (const char* id :
         {"PassiveSkillCloneError", "PassiveSkillDifficultTerrain", "PassiveSkillClearPath", "PassiveSkillEasyPrey",
          "PassiveSkillDwarvenDefender", "PassiveSkillDeflect", "PassiveSkillCritBounce", "PassiveSkillComet",
          "PassiveSkillManaSurge", "PassiveSkillNoMoveBonus", "PassiveSkillSpellChain", "PassiveSkillPurePotions"}) {
        SCOPED_TRACE(id);
        StartWith({{"Hero01", {{id, R"({"AreaX": 3, "TargetCount": 1, "BaseDamageMult": 1, "DamageMult": 1})"}}}});
        PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Hero(0));
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->IsInitted());
        controller->EndSession();
        engine_.Step();  // the next case plays a battle of its own
    }
}

TEST_F(PassiveSkillDisplayPieces, TheBoardsAdvanceSpringsNoMushroomButAPushedEnemyMeetsOne) {
    StartWith({{"Hero01", {{"PassiveSkillDifficultTerrain", R"({"BaseDamageMult": 1, "DamageMult": 1})"}}}});
    auto* skill = Passive<PassiveSkillDifficultTerrain>(Hero(0));
    ASSERT_NE(skill, nullptr);
    EnemyScript* enemy = Enemy(3, 8);
    ASSERT_NE(enemy, nullptr);
    const float hp = enemy->CurrentHP();
    const auto fire = [](auto& event) { CoreGameController::FireEvent(event); };

    // A cleared board loads two rows: the enemy comes down two rows with the board.
    fire(controller->Events().OnPostActionEnemy);
    MoveTo(enemy, 3, 7);
    MoveTo(enemy, 3, 6);
    fire(controller->Events().OnPostMoveEnemy);
    EXPECT_EQ(skill->MovedCells(enemy), 0) << "the board's advance is not the enemy's movement";
    fire(controller->Events().OnTurnEndEnemy);
    RunUntil([] { return false; }, 1.5);
    EXPECT_EQ(Shrooms(), 0);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), hp);

    // A walker that takes one step beyond the advance counts that step only.
    fire(controller->Events().OnPostActionEnemy);
    MoveTo(enemy, 3, 4);
    fire(controller->Events().OnPostMoveEnemy);
    EXPECT_EQ(skill->MovedCells(enemy), 1);
    fire(controller->Events().OnTurnEndEnemy);

    // Pushed two cells by a skill: a mushroom springs, and its burst deals the damage.
    MoveTo(enemy, 5, 4);
    CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, Hero(0), nullptr);
    EXPECT_EQ(Shrooms(), 1);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), hp) << "not before the burst";
    EXPECT_GT(controller->PendingWaitCount(), 0u) << "the battle waits for it";
    RunUntil([&] { return enemy->CurrentHP() < hp; }, 3);
    EXPECT_LT(enemy->CurrentHP(), hp);
    RunUntil([this] { return Shrooms() == 0 && controller->PendingWaitCount() == 0; }, 3);
    EXPECT_EQ(Shrooms(), 0);
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
}

}  // namespace
