// The spirit link and heightened senses used from their buttons in a real battle: the link
// binds the enemies it draws and passes on the damage one of them takes, never twice; the
// senses give the chosen hero and its neighbours the ranged dodge and the critical buff and
// hear critical hits exactly while a dodge of theirs lasts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/DodgeEffects.h"
#include "src/battle/effects/ShieldEffects.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/presentation/TargetingListItems.h"
#include "src/battle/skills/active/HeightenedSensesSkill.h"
#include "src/battle/skills/active/SpiritLinkSkill.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"

namespace supportskilltest {
namespace {

class LinkAndSensesBattle : public SupportSkillBattle {
protected:
    /// The battle with Hero02 carrying `skillId` with `params`, `placeEnemies` run at its start.
    template <class Skill>
    Skill* StartWith(const std::function<void()>& placeEnemies, const std::string& skillId, const std::string& params) {
        Start(placeEnemies, SkillRecord(skillId, params));
        if (HasFatalFailure() || heroes[1]->ActiveSkills().empty()) return nullptr;
        auto* skill = dynamic_cast<Skill*>(heroes[1]->ActiveSkills().front());
        if (skill) BindButton(skill);
        return skill;
    }
    /// The player's tap on the first open hero box: the hero it stands for, or null.
    static HeroScript* TapHeroBox() {
        for (const engine::Handle<HeroTargetingListItem>& each : CoreGameController::instance()->Machinery().Targets()->AllHeroTargets())
            if (HeroTargetingListItem* box = each.Get(); box && box->heroScript) {
                HeroScript* hero = box->heroScript.Get();
                box->OnTargetBoxClicked();
                return hero;
            }
        ADD_FAILURE() << "no hero box is open";
        return nullptr;
    }
};

TEST_F(LinkAndSensesBattle, TheSpiritLinkBindsItsEnemiesAndPassesOnTheirDamageOnce) {
    EnemyScript* swordsmen[3] = {};
    auto* link = StartWith<ActiveSkillSpiritLink>(
        [&] {
            // The link binds enemies tagged as such, as every kind of the game's data is.
            for (int i = 0; i < 3; ++i)
                if ((swordsmen[i] = SpawnSwordsman(1 + 2 * i))) swordsmen[i]->Tags().insert("Enemy");
        },
        "ActiveSkillSpiritLink",
        R"({"Cooldown": 3, "ManaCost": 1, "TargetCount": 3, "Duration": 2, "DamageTakenMult": 0.25, "MaxStacks": 2})");
    ASSERT_NE(link, nullptr);
    for (EnemyScript* each : swordsmen) ASSERT_NE(each, nullptr);
    ASSERT_EQ(button->currentButtonState(), States::Usable);
    PressButton();
    engine_.RunFrames(90);  // each link lands after half a second, the use ends half a second later
    EXPECT_NE(button->currentButtonState(), States::InUse) << "the use is over";
    ASSERT_EQ(link->LinkedEnemies().size(), 3u);
    for (EnemyScript* each : swordsmen) EXPECT_EQ(Count(*each, EffectType::ShareDamage), 1);
    EXPECT_EQ(link->LiveLineCount(), 3) << "a line joins every pair";

    float before[3];
    for (int i = 0; i < 3; ++i) before[i] = swordsmen[i]->CurrentHP();
    swordsmen[0]->Damage({.amount = 100, .source = std::make_shared<HeroSource>(heroes[0])});
    // 100 x 0.25 x min(3 linked, 2 stacks) to each other one; the shares are not shared again.
    EXPECT_FLOAT_EQ(before[0] - swordsmen[0]->CurrentHP(), 100);
    EXPECT_FLOAT_EQ(before[1] - swordsmen[1]->CurrentHP(), 50);
    EXPECT_FLOAT_EQ(before[2] - swordsmen[2]->CurrentHP(), 50);

    swordsmen[2]->Kill(std::make_shared<HeroSource>(heroes[0]));
    engine_.RunFrames(120);  // past its death animation
    EXPECT_EQ(link->LinkedEnemies().size(), 2u) << "a dead enemy leaves the link";
    EXPECT_EQ(link->LiveLineCount(), 1);
    before[1] = swordsmen[1]->CurrentHP();
    swordsmen[0]->Damage({.amount = 100, .source = std::make_shared<HeroSource>(heroes[0])});
    EXPECT_FLOAT_EQ(before[1] - swordsmen[1]->CurrentHP(), 50) << "100 x 0.25 x 2 linked";
}

TEST_F(LinkAndSensesBattle, HeightenedSensesGuardTheChosenHeroAndItsNeighbourWhileTheirDodgeLasts) {
    auto* senses = StartWith<ActiveSkillHeightenedSenses>(
        [this] { enemy = SpawnSwordsman(3); }, "ActiveSkillHeightenedSenses",
        R"({"Cooldown": 3, "ManaCost": 1, "TargetCount": 3, "Duration": 2, "ActivationChance": 1, "BuffDamageMult": 0.5})");
    ASSERT_NE(senses, nullptr);
    EXPECT_FALSE(senses->HearsCriticalHits()) << "nothing to hear before a use";
    const float critRate[2] = {heroes[0]->CritRate(), heroes[1]->CritRate()};
    PressButton();
    ASSERT_EQ(button->currentButtonState(), States::Targeting);
    ASSERT_NE(TapHeroBox(), nullptr);
    engine_.Step();
    for (HeroScript* hero : heroes) {
        EXPECT_EQ(Count(*hero, EffectType::DodgeRangedAttacks), 1) << "the chosen hero and the one beside it";
        EXPECT_EQ(senses->ActiveEffectCount(hero), 1);
    }
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(heroes[i]->CritRate(), critRate[i] + 0.5f);
    EXPECT_TRUE(senses->HearsCriticalHits());

    // A sure dodge: a ranged attack of the swordsman misses.
    EnemyAttackAbility* attack = EnemyAbility::AddTo<EnemyAttackAbility>(enemy->gameObject());
    attack->Owner = enemy;
    attack->IsRangedAttack = true;
    heroes[0]->Damage({.amount = 100, .source = std::make_shared<EnemyAbilitySource>(attack), .ignoreEvasion = true});
    EXPECT_FLOAT_EQ(heroes[0]->CurrentHP(), kHeroHP);

    for (int turn = 0; turn < 3; ++turn) {
        controller->Events().OnTurnEndEnemy.Invoke();
        controller->Events().OnTurnEnd.Invoke();
        engine_.Step();
    }
    for (HeroScript* hero : heroes) EXPECT_EQ(Count(*hero, EffectType::DodgeRangedAttacks), 0) << "two turns only";
    EXPECT_FALSE(senses->HearsCriticalHits()) << "the listener goes with the last dodge";
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(heroes[i]->CritRate(), critRate[i]);
}

}  // namespace
}  // namespace supportskilltest
