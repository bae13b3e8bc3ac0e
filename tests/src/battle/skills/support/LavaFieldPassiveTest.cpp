// The lava-field passive in a real battle, carried by the second hero: every ball of a shot
// carries the lava chance while the skill is in force, and none while its hero is stunned.

#include <gtest/gtest.h>

#include <string>

#include "src/battle/effects/LavaFieldEffects.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillLavaField.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"

namespace supportskilltest {
namespace {

class LavaPassiveBattle : public SupportSkillBattle {
protected:
    void SetUp() override {
        SupportSkillBattle::SetUp();
        // The catalogue's passive and its effects, which the support skills' start-up leaves out.
        RegisterSkill<PassiveSkillLavaField>("PassiveSkillLavaField");
        RegisterLavaFieldEffectClasses();
        RegisterLavaFieldTemplates();
    }
    static HeroSkillData PassiveRecord(const std::string& params) {
        const auto entry = engine::Value::FromJson(
            R"({"SkillID": "PassiveSkillLavaField", "Type": "Passive", "LevelData": {"1": {"UnlockReq": {"Rank": 0}, "Params": )" +
            params + "}}}");
        return HeroSkillData(
            HeroSkillBaseInfo::FromDocument("PassiveSkillLavaField", entry.Value().AsDictionary(), nullptr), 1);
    }
    /// The balls of each launch that carry the lava chance, and all of them.
    void CountAtLaunch() {
        launched_ = controller->Events().OnBallsLaunched.Subscribe([this](engine::Vec2) {
            int carrying = 0, all = 0;
            for (BallScript* ball : controller->State().AllBalls.Live()) {
                ++all;
                for (Effect* effect : ball->AttachedEffects().GetAllEffects(EffectType::BallBuff))
                    if (effect->ClassName() == LavaFieldChanceBallEffect::ClassName) ++carrying;
            }
            shots.emplace_back(carrying, all);
        });
    }

    std::vector<std::pair<int, int>> shots;

private:
    engine::Subscription launched_;
};

TEST_F(LavaPassiveBattle, EveryBallOfAShotCarriesTheChanceWhileTheHeroIsNotStunned) {
    Start([this] { enemy = SpawnEnemy(3, 8); }, PassiveRecord(R"({"Amount": 1, "Duration": 2, "Damage": 5})"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(heroes[1]->PassiveSkills().size(), 1u);
    auto* skill = dynamic_cast<PassiveSkillLavaField*>(heroes[1]->PassiveSkills().front());
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(skill->IsPassiveActive());
    CountAtLaunch();

    NextPlayerTurn();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_GT(shots[0].second, 0);
    EXPECT_EQ(shots[0].first, shots[0].second) << "every ball, of every hero";

    ASSERT_NE(heroes[1]->StatusEffects().AddStatusEffect(std::make_shared<HeroSource>(heroes[0]), 2, EffectType::Stun, {.refreshEffect = false}, nullptr),
              nullptr);
    EXPECT_FALSE(skill->IsPassiveActive());
    NextPlayerTurn();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].first, 0) << "a stunned hero's balls go without";
}

}  // namespace
}  // namespace supportskilltest
