// The healing skills in a real battle: heal all with its heal over time, and resurrection
// with its refusals, used by the second hero.

#include <gtest/gtest.h>

#include <string>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/HealEffects.h"
#include "src/battle/skills/active/HealingSkills.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"

namespace supportskilltest {
namespace {

class HealingBattle : public SupportSkillBattle {
protected:
    /// The battle with a standing dummy enemy and Hero02 carrying `skillId` with `params`.
    template <class Skill>
    Skill* StartWith(const std::string& skillId, const std::string& params) {
        Start([this] { enemy = SpawnEnemy(3, 8); }, SkillRecord(skillId, params));
        if (HasFatalFailure() || heroes[1]->ActiveSkills().empty()) return nullptr;
        return dynamic_cast<Skill*>(heroes[1]->ActiveSkills().front());
    }
    /// Kills `hero` as an enemy would.
    void KillHero(HeroScript* hero) {
        hero->Kill(std::make_shared<HeroSource>(hero));
        engine_.Step();
    }
};

TEST_F(HealingBattle, HealAllHealsTheLivingNowAndAgainAtTheNextTurnButNotThePoisoned) {
    auto* skill = StartWith<ActiveSkillHealAllHOT>(
        "ActiveSkillHealAllHOT", R"({"BaseHealMult": 0.15, "HealMult": 1, "Duration": 2, "ManaCost": 1})");
    ASSERT_NE(skill, nullptr);
    HeroScript* poisoned = heroes[0];
    HeroScript* caster = heroes[1];
    poisoned->SetCurrentHP(400);
    caster->SetCurrentHP(400);
    ASSERT_NE(poisoned->StatusEffects().AddStatusEffect(std::make_shared<HeroSource>(caster), 1, EffectType::Poison, {.refreshEffect = false}, nullptr),
              nullptr);
    const float heal = HeroSkill::GetSkillHealAmount(0.15f, 1, skill->growthRate, nullptr, caster);
    ASSERT_GT(heal, 0);

    ASSERT_TRUE(caster->UseActiveSkill(skill));
    RunSeconds(2);  // every heal has landed
    EXPECT_FALSE(skill->HoldsUseWait());
    EXPECT_NEAR(caster->CurrentHP(), 400 + heal, 1e-3f);
    EXPECT_FLOAT_EQ(poisoned->CurrentHP(), 400) << "a poisoned hero is not healed";
    for (HeroScript* hero : heroes) {
        SCOPED_TRACE(hero->HeroId());
        const std::vector<Effect*> over = hero->AttachedEffects().GetAllEffects(EffectType::HealOverTime);
        ASSERT_EQ(over.size(), 1u) << "every living hero gets the heal over time";
        EXPECT_NEAR(dynamic_cast<HealOverTimeEffectScript*>(over[0])->healAmount, heal, 1e-3f);
    }

    NextPlayerTurn();  // the poison is over by now; the heal over time ticks at the turn's start
    EXPECT_NEAR(caster->CurrentHP(), 400 + 2 * heal, 1e-3f);
    EXPECT_NEAR(poisoned->CurrentHP(), 400 + heal, 1e-3f);
    NextPlayerTurn();
    EXPECT_NEAR(caster->CurrentHP(), 400 + 2 * heal, 1e-3f) << "two turns: one tick after the use";
    for (HeroScript* hero : heroes) EXPECT_EQ(Count(*hero, EffectType::HealOverTime), 0);
}

TEST_F(HealingBattle, HealAllLeavesADeadHeroAlone) {
    auto* skill = StartWith<ActiveSkillHealAllHOT>("ActiveSkillHealAllHOT", R"({"BaseHealMult": 0.15, "Duration": 2})");
    ASSERT_NE(skill, nullptr);
    KillHero(heroes[0]);
    heroes[1]->SetCurrentHP(400);
    ASSERT_TRUE(heroes[1]->UseActiveSkill(skill));
    RunSeconds(2);
    EXPECT_GT(heroes[1]->CurrentHP(), 400);
    EXPECT_TRUE(heroes[0]->IsDead());
    EXPECT_EQ(Count(*heroes[0], EffectType::HealOverTime), 0);
    EXPECT_EQ(Count(*heroes[1], EffectType::HealOverTime), 1);
}

/// Resurrection refused while all live, then of the dead first hero picked in the overlay.
void ResurrectsWith(ActiveSkillResurrect* skill, std::vector<HeroScript*>& heroes,
                    float expectedFraction) {
    ASSERT_NE(skill, nullptr);
    HeroScript* fallen = heroes[0];
    HeroScript* caster = heroes[1];
    const ::Player& team = *CoreGameController::instance()->State().Player;
    const int charge = team.CurrentCharge();
    EXPECT_FALSE(skill->CanUseActiveSkill()) << "no hero is dead";
    EXPECT_FALSE(caster->UseActiveSkill(skill));
    EXPECT_EQ(skill->currentUses, 0);
    EXPECT_EQ(team.CurrentCharge(), charge) << "no mana spent on nothing";
    EXPECT_FALSE(skill->IsValidTarget(fallen));

    fallen->Kill(std::make_shared<HeroSource>(fallen));
    ASSERT_TRUE(fallen->IsDead());
    EXPECT_TRUE(skill->CanUseActiveSkill());
    EXPECT_TRUE(skill->IsValidTarget(fallen));
    EXPECT_FALSE(skill->IsValidTarget(caster));
    // The boxes follow the heroes' columns, and the team walks as one: the fallen hero gets a
    // box of its own, as when the heroes stand apart, and the player taps it.
    const auto& boxes = CoreGameController::instance()->Machinery().Targets()->AllHeroTargets();
    ASSERT_FALSE(boxes.empty());
    HeroTargetingListItem* box = boxes.front().Get();
    ASSERT_NE(box, nullptr);
    box->UpdateScript(fallen, 0);
    ASSERT_TRUE(caster->UseActiveSkill(skill));
    box->OnTargetBoxClicked();

    EXPECT_FALSE(fallen->IsDead());
    EXPECT_NEAR(fallen->CurrentHP(), expectedFraction * fallen->MaxHP(), 1e-2f);
    EXPECT_TRUE(fallen->AttachedEffects().GetAllEffects().empty()) << "back without any effect";
    EXPECT_EQ(skill->currentUses, 1);
    EXPECT_FALSE(skill->HoldsUseWait());
    EXPECT_EQ(team.CurrentCharge(), charge - skill->ManaCost);
    EXPECT_FALSE(skill->CanUseActiveSkill());
}

TEST_F(HealingBattle, ResurrectionIsRefusedWhileAllLiveAndBringsTheFallenBackWithHealMultOfItsHP) {
    auto* skill = StartWith<ActiveSkillResurrect>("ActiveSkillResurrect", R"({"HealMult": 0.5, "HPMult": 0.3, "ManaCost": 1})");
    ResurrectsWith(skill, heroes, 0.5f);
}

TEST_F(HealingBattle, ResurrectionWithoutHealMultBringsTheFallenBackWhole) {
    auto* skill = StartWith<ActiveSkillResurrect>("ActiveSkillResurrect", R"({"HPMult": 0.3, "ManaCost": 1})");
    ResurrectsWith(skill, heroes, 1);
}

}  // namespace
}  // namespace supportskilltest
