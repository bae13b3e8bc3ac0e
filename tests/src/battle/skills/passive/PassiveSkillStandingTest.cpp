// Standing buffs and conditional auras in a held battle: the team buffs of the critical-mass
// passive and their rounding, the clear-path buff following the enemies in the bottom rows,
// the easy-prey buff following the debuffed enemies, and the dwarven defender drawing attacks
// on weak neighbours; each switched off and on by the passive rule without a second buff.
#include <gtest/gtest.h>

#include "src/battle/board/StageScript.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/model/HeroSkillDescriptionLookup.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"

namespace {

using passivetest::PassiveFamiliesFixture;

// Adds nothing to the base; it gives these tests a suite name of their own.
class PassiveSkillStanding : public PassiveFamiliesFixture {};

// Needs no battle, since the rounding is a plain function of its input. Hence TEST and not TEST_F.
TEST(PassiveSkillKitRounding, BuffAmountsRoundToHundredthsWithHalvesToEven) {
    struct Case {
        float value, expected;
    };
    // 0.125 is 12.5 hundredths and goes to the even 12, while 0.135 is 13.5 and goes to 14. 0.025f
    // has no exact binary form and lies slightly above the half, yet it must be treated as 2.5 and
    // give 0.02. The sign makes no difference: -0.125 gives -0.12.
    const std::vector<Case> cases = {{0.125f, 0.12f}, {0.135f, 0.14f}, {0.145f, 0.14f}, {0.0149f, 0.01f},
                                     {0.025f, 0.02f}, {0.035f, 0.04f}, {0.5f, 0.5f},    {-0.125f, -0.12f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(PassiveSkillKit::RoundToHundredths(c.value), c.expected) << c.value;
}

// What a standing effect is told to run once it is made runs once, laid or not: a battle wait
// handed to it is always let go.
TEST_F(PassiveSkillStanding, AStandingEffectsCompletionRunsOnceWithOrWithoutATarget) {
    StartWith({{"Hero01", {}}}, false);
    struct Case {
        const char* what;
        IEffectable* target;
        bool laid;
    };
    // The null target is the case that matters: no effect is made and null is returned, but the
    // completion must run all the same.
    const Case cases[] = {{"on a hero", Hero(0), true}, {"on nothing", nullptr, false}};
    for (const Case& c : cases) {
        // The completion captures this counter by reference, so the run below has to happen inside
        // the same round of the loop, while the counter still exists.
        int runs = 0;
        const Effect* effect =
            PassiveSkillKit::LayStanding(BuffEffectScript::ClassName, c.target, controller->GetCoreGameSource(),
                                         PassiveSkillKit::StatBuffParams(BonusType::HPMult, 1.2f),
                                         {.showInUI = false, .onComplete = [&runs] { ++runs; }});
        RunUntil([] { return false; }, 0.1);  // a completion run late would show here
        EXPECT_EQ(effect != nullptr, c.laid) << c.what;
        // Exactly one run is required. With none, a wait released by the completion would hold the
        // battle; with two, it would be released twice.
        EXPECT_EQ(runs, 1) << c.what;
    }
}

TEST_F(PassiveSkillStanding, CriticalMassBuffsEveryHeroOnceAndFollowsItsOwnersStuns) {
    StartWith({{"Hero01", {{"PassiveSkillCriticalMass", R"({"DamageMult": 0.125, "CritChance": 0.135})"}}},
               {"Hero02", {}},
               {"Hero03", {}}},
              false);
    // Heroes may have a crit chance of their own, so the buff is measured as a difference. The
    // values must be read before the game start event below, which lays the buffs; the false above
    // leaves that event to the test.
    std::vector<float> critBefore;
    for (HeroScript* hero : controller->AllHeroes()) critBefore.push_back(hero->GetBonus(BonusType::CritChance));
    CoreGameController::FireEvent(controller->Events().OnGameStart);
    auto* skill = Passive<PassiveSkillCriticalMass>(Hero(0));
    ASSERT_NE(skill, nullptr) << Errors();
    // Both amounts are rounded to hundredths before use: 0.125 becomes 0.12 and 0.135 becomes
    // 0.14, each going to the even neighbour.
    EXPECT_FLOAT_EQ(skill->DamageBuffAmount(), 0.12f);
    EXPECT_FLOAT_EQ(skill->CritBuffAmount(), 0.14f);

    // Checks the amounts and the number of effects. Two are expected on each hero, one for damage
    // and one for crit chance; a buff laid twice would show in both checks.
    const auto expectBuffed = [&](bool buffed) {
        for (size_t i = 0; i < critBefore.size(); ++i) {
            SCOPED_TRACE(i);
            HeroScript* hero = Hero(i);
            EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::DamageMultAdd), buffed ? 0.12f : 0.0f);
            EXPECT_NEAR(hero->GetBonus(BonusType::CritChance), critBefore[i] + (buffed ? 0.14f : 0.0f), 1e-5);
            EXPECT_EQ(CountOf(hero, BuffEffectScript::ClassName), buffed ? 2 : 0);
        }
    };
    expectBuffed(true);

    // Stunned twice, the owner's team loses both buffs; back, each hero holds them once.
    Effect* stun = Stun(Hero(0));
    // Two separate effects now switch the owner off. Removing the stun must not bring the buffs
    // back while the sleep is still on; they return when the last one goes.
    Effect* sleep = Status(*Hero(0), Hero(0)->StatusEffects(), EffectType::Sleep);
    expectBuffed(false);
    Hero(0)->RemoveEffect(stun, true);
    expectBuffed(false);
    Hero(0)->RemoveEffect(sleep, true);
    expectBuffed(true);
    // A second start event meets a team that already has its buffs, and it must not lay them
    // again.
    CoreGameController::FireEvent(controller->Events().OnGameStart);
    expectBuffed(true);
}

TEST_F(PassiveSkillStanding, CriticalMassWithoutItsKeysGivesFivePercentOfEach) {
    StartWith({{"Hero01", {{"PassiveSkillCriticalMass", "{}"}}}});
    auto* skill = Passive<PassiveSkillCriticalMass>(Hero(0));
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(skill->DamageBuffAmount(), 0.05f);
    EXPECT_FLOAT_EQ(skill->CritBuffAmount(), 0.05f);
    // The skill reports its amounts even when nothing has been laid, so the bonus on the hero is
    // read as well.
    EXPECT_FLOAT_EQ(Hero(0)->GetBonus(BonusType::DamageMultAdd), 0.05f);
}

TEST_F(PassiveSkillStanding, ClearPathHoldsItsBuffOnlyWhileTheBottomRowsAreFree) {
    // Rows 2 makes the band out of rows 0 and 1. With ActivationCount 0 a single enemy in it is
    // enough to take the buff away.
    StartWith({{"Hero01",
                {{"PassiveSkillClearPath",
                  R"({"Rows": 2, "ActivationCount": 0, "BonusType": "DamageMultAdd", "Amount": 0.2})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillClearPath>(owner);
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::DamageMultAdd), 0.2f);

    // An enemy stepping into row 1 takes the buff away; leaving the band brings it back once.
    EnemyScript* enemy = Enemy(2, 4);
    ASSERT_NE(enemy, nullptr);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::DamageMultAdd), 0.2f) << "row 4 is outside the band";
    // The same enemy walks through the cases: row 4 is outside, rows 1 and 0 are inside, row 3 is
    // outside again. The skill has to follow the moves, as nothing else tells it to count anew.
    enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), 2, 1), true);
    EXPECT_EQ(skill->EnemiesInBand(), 1);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::DamageMultAdd), 0.0f);
    enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), 2, 0), true);
    EXPECT_EQ(skill->EnemiesInBand(), 1) << "moving within the band keeps it counted once";
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::DamageMultAdd), 0.0f);
    enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), 2, 3), true);
    EXPECT_EQ(skill->EnemiesInBand(), 0);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::DamageMultAdd), 0.2f);
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1);

    // Stunned, the owner has no buff even with the band free; after the stun it returns once.
    Effect* stun = Stun(owner);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::DamageMultAdd), 0.0f);
    owner->RemoveEffect(stun, true);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::DamageMultAdd), 0.2f);
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1);

    // A stun ending while the band is taken leaves the skill off.
    stun = Stun(owner);
    // The enemy enters while the skill is switched off. When the stun ends, the state of the band
    // at that moment must decide, not the free band from before the stun.
    enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), 3, 1), true);
    owner->RemoveEffect(stun, true);
    EXPECT_FALSE(skill->IsPassiveActive());
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 0);

    // The enemy killed in the band frees it: the buff comes back without a move.
    Kill(enemy, controller->GetCoreGameSource());
    // A dead enemy makes no move out of the band, so the skill must also count down on a death.
    // Otherwise the band would stay taken for good.
    EXPECT_EQ(skill->EnemiesInBand(), 0);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::DamageMultAdd), 0.2f);
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1);
}

TEST_F(PassiveSkillStanding, EasyPreyCountsTheEnemiesThatHoldADebuffNow) {
    // The buff needs two debuffed enemies. The count is of enemies, not of debuffs, and the steps
    // below keep it moving between one and two.
    StartWith({{"Hero01", {{"PassiveSkillEasyPrey", R"({"ActivationCount": 2, "BonusType": "CritChance", "Amount": 0.1})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillEasyPrey>(owner);
    ASSERT_NE(skill, nullptr);
    EnemyScript* a = Enemy(1, 5);
    EnemyScript* b = Enemy(3, 5);
    EnemyScript* c = Enemy(5, 5);
    ASSERT_TRUE(a && b && c);
    // Both helpers return the effect they lay, so that a test step can remove exactly that one.
    const auto root = [](EnemyScript* enemy) { return Status(*enemy, enemy->StatusEffects(), EffectType::Root); };
    const auto stun = [](EnemyScript* enemy) { return Status(*enemy, enemy->StatusEffects(), EffectType::Stun); };

    Effect* rootA = root(a);
    EXPECT_FALSE(skill->HoldsBuff());
    Effect* rootB = root(b);
    EXPECT_TRUE(skill->HoldsBuff());
    // Enemy b now has a root and a stun. Losing the root leaves it debuffed, so the count stays at
    // 2; losing the stun as well brings it to 1 and ends the buff.
    Effect* stunB = stun(b);
    b->RemoveEffect(rootB, true);
    EXPECT_TRUE(skill->HoldsBuff()) << "an enemy holding two debuffs that loses one stays counted";
    b->RemoveEffect(stunB, true);
    EXPECT_FALSE(skill->HoldsBuff());

    // The owner switched off drops the buff; switched on again it holds one buff.
    root(c);
    ASSERT_TRUE(skill->HoldsBuff());
    Effect* ownerStun = Stun(owner);
    EXPECT_FALSE(skill->HoldsBuff());
    owner->RemoveEffect(ownerStun, true);
    EXPECT_TRUE(skill->HoldsBuff());
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1);

    // A debuffed enemy killed is counted out at once: the buff goes with it.
    (void)rootA;
    Kill(a, controller->GetCoreGameSource());
    EXPECT_FALSE(skill->HoldsBuff()) << "only c is left debuffed";
    // The stunned b replaces the dead a next to the rooted c. The kind of debuff makes no
    // difference to the count.
    stun(b);
    EXPECT_TRUE(skill->HoldsBuff()) << "b and c";
    // The root is the one effect laid on c, so taking off the front of its list leaves c without a
    // debuff.
    c->RemoveEffect(c->AttachedEffects().GetAllEffects().front(), true);
    EXPECT_FALSE(skill->HoldsBuff()) << "only b is left, the dead one is not counted";
}

TEST_F(PassiveSkillStanding, DwarvenDefenderDrawsEnemyAttacksOnWeakNeighbours) {
    // The defender stands in the second place, so Hero01 and Hero03 are its neighbours and Hero04
    // is not.
    StartWith({{"Hero01", {}},
               {"Hero02", {{"PassiveSkillDwarvenDefender", R"({"BlockChance": 0.3, "HealthThreshold": 0.5})"}}},
               {"Hero03", {}},
               {"Hero04", {}}},
              false);
    HeroScript* owner = Hero(1);
    // Read before the start event, so that the bonus of the passive can be told from the block
    // chance the hero may already have.
    const float block = owner->GetBonus(BonusType::BlockChance);
    CoreGameController::FireEvent(controller->Events().OnGameStart);
    auto* skill = Passive<PassiveSkillDwarvenDefender>(owner);
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::BlockChance), block + 0.3f);
    EnemyScript* attacker = Enemy(3, 5);
    ASSERT_NE(attacker, nullptr);
    // The ability is attached and given its owner by hand, because the redirect is decided by the
    // source of an attack. No attack is carried out.
    EnemyAttackAbility* attack = EnemyAbility::AddTo<EnemyAttackAbility>(attacker->gameObject());
    attack->Owner = attacker;
    const auto attackSource = std::make_shared<EnemyAbilitySource>(attack);

    struct Case {
        size_t hero;
        float share;
        bool drawn;
    };
    // The threshold includes its own value: a neighbour at 0.5 is protected and one at 0.51 is
    // not. Hero04 at 0.2 is weak enough but does not stand next to the defender, so it remains the
    // target.
    const std::vector<Case> cases = {{0, 0.5f, true}, {0, 0.51f, false}, {2, 0.2f, true}, {3, 0.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hero) + " at " + std::to_string(c.share));
        HeroScript* target = Hero(c.hero);
        target->SetCurrentHP(target->MaxHP() * c.share);
        EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(target, attackSource), c.drawn ? owner : target);
    }
    // A heal or another source is never redirected.
    Hero(0)->SetCurrentHP(1);
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), controller->GetCoreGameSource()), Hero(0));

    // Stunned, the defender neither blocks more nor draws attacks; back, it does both once.
    const size_t blockBonuses = BonusCount(owner, BonusType::BlockChance);
    Effect* stun = Stun(owner);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::BlockChance), block);
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attackSource), Hero(0));
    owner->RemoveEffect(stun, true);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::BlockChance), block + 0.3f);
    EXPECT_EQ(BonusCount(owner, BonusType::BlockChance), blockBonuses);
    // The same call gave Hero01 during the stun and gives the defender now, with health and source
    // unchanged, so the state of the passive makes the difference.
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attackSource), owner);
}

TEST_F(PassiveSkillStanding, EveryClassOfTheFamiliesIsRegisteredWithItsTexts) {
    StartWith({{"Hero01", {}}});
    const std::vector<std::string> ids = {
        "PassiveSkillClearPath",   "PassiveSkillEasyPrey",           "PassiveSkillCriticalMass",
        "PassiveSkillDwarvenDefender", "PassiveSkillDeflect",        "PassiveSkillCritBounce",
        "PassiveSkillComet",       "PassiveSkillCloneError",         "PassiveSkillDamageOnHit",
        "PassiveSkillDebuffOnKillAndEvade", "PassiveSkillDifficultTerrain", "PassiveSkillEnchantedFocus",
        "PassiveSkillEvadeChanceAndDamage", "PassiveSkillFirstContact", "PassiveSkillIceShards",
        "PassiveSkillManaOverflow", "PassiveSkillLuckyQuiver"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const HeroSkillDescriptionMethods* methods = HeroSkillDescriptionLookup::Find(id);
        ASSERT_NE(methods, nullptr);
        EXPECT_TRUE(methods->GetCumulativeLevelDesc);
        EXPECT_TRUE(methods->GetLevelDesc);
        // Builds a small skill document around the id, with one level and empty params. Each class
        // therefore has to come up on its defaults, without any of its keys.
        Hero(0)->AddSkill(HeroSkillData(HeroSkillBaseInfo::FromDocument(
                                            "Test_" + id,
                                            engine::Value::FromJson(R"({"SkillID": ")" + id +
                                                                    R"(", "Type": "Passive", "LevelData": {"1": {"UnlockReq": {"Rank": 1}, "Params": {}}}})")
                                                .Value()
                                                .AsDictionary(),
                                            nullptr),
                                        1));
        // The skill just added must be the last passive and carry the id. An id without a class
        // would leave a different skill there, or none.
        EXPECT_EQ(Hero(0)->PassiveSkills().back()->SkillID, id);
        for (int level = 1; level <= 10; ++level) {
            // The params are empty and the hero data is null, so each text has to be built without
            // them at all ten levels.
            const std::string text = methods->GetCumulativeLevelDesc(engine::Dictionary(), level, nullptr, Hero(0));
            EXPECT_EQ(text.find("TODO"), std::string::npos) << text;
        }
    }
    // Read after the loop, this covers all ids at once; the errors are printed with a failure to
    // show which one was not found.
    EXPECT_EQ(Errors().find("No skill script found"), std::string::npos) << Errors();
}

}  // namespace
