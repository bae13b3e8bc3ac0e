// Hero-buff passives in a held battle: the stacks of the enchanted focus recounted from the
// enemies on the board, the team buffs of the evasion passives taken off and given back
// once, the mana overflow following the team's charge, the ice shards' kills and the lucky
// quiver's cooldown.
#include <gtest/gtest.h>

#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillHeroBuffs.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"

namespace {

using passivetest::PassiveFamiliesFixture;

/// An active skill that does nothing but cool down.
class CoolingSkill : public ActiveSkill {
    void Activate() override {}
};
// StartWith refers to the skill by this id, which must be the one given to RegisterClass.
constexpr const char* kCoolingSkill = "ActiveSkillTestCooling";

// Adds a plain active skill to the fixture, so that a cooldown can be watched without the effects
// of a real skill.
class PassiveSkillHeroBuffs : public PassiveFamiliesFixture {
protected:
    void SetUp() override {
        PassiveFamiliesFixture::SetUp();
        // Registered before a test calls StartWith, because the heroes' skills are made from their
        // ids there.
        HeroSkill::RegisterClass<CoolingSkill>(kCoolingSkill);
    }
};

TEST_F(PassiveSkillHeroBuffs, EnchantedFocusStacksWithTheNonEssentialEnemiesUpToItsMaximum) {
    StartWith({{"Hero01", {{"PassiveSkillEnchantedFocus", R"({"BonusType": "DamageMult", "Amount": 1.1, "MaxStacks": 3})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillEnchantedFocus>(owner);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->CurrentBuff(), nullptr) << "no stack without such enemies";
    const float base = owner->GetBonus(BonusType::DamageMult);

    std::vector<EnemyScript*> pawns;
    // Five such enemies against a maximum of three, so the cap is what limits the count here.
    for (int column = 0; column < 5; ++column) pawns.push_back(Enemy(column, 6, {"Enemy", "NonEssential"}));
    Enemy(6, 6);  // an essential enemy adds no stack
    EXPECT_EQ(skill->StackCount(), 3);
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMult), base * 1.3f, 1e-4);
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1);

    // Switched off the buff keeps its amount; switched on it is recounted, still one buff.
    Effect* stun = Stun(owner);
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMult), base * 1.3f, 1e-4);
    owner->RemoveEffect(stun, true);
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1);

    // Three of the five die and two are left, so the count falls from 3 to 2. Taking one stack off
    // for each death would end at 0; the expected value needs a recount of the board.
    for (size_t i = 0; i < 3; ++i) Kill(pawns[i], controller->GetCoreGameSource());
    EXPECT_EQ(skill->StackCount(), 2);
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMult), base * 1.2f, 1e-4);
    for (size_t i = 3; i < pawns.size(); ++i) Kill(pawns[i], controller->GetCoreGameSource());
    EXPECT_EQ(skill->StackCount(), 0);
    // At zero stacks the buff itself is gone rather than kept with an empty amount.
    EXPECT_EQ(skill->CurrentBuff(), nullptr);
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMult), base, 1e-4);
}

TEST_F(PassiveSkillHeroBuffs, TeamEvasionPassivesGoOffWithTheirOwnerAndComeBackOnce) {
    struct Case {
        const char* skill;
        const char* params;
        float evasion;
        float damageBase;
    };
    // The first two cases fix the rounding to whole percents: 0.025 gives 0.02 and 0.035 gives
    // 0.04, as rounding halves to even does. Rounding halves up would give 0.03 for the first.
    const std::vector<Case> cases = {
        {"PassiveSkillFirstContact", R"({"EvadeChance": 0.025, "ActivateChance": 0.5})", 0.02f, 0},
        {"PassiveSkillFirstContact", R"({"EvadeChance": 0.035})", 0.04f, 0},
        {"PassiveSkillEvadeChanceAndDamage", R"({"EvadeChance": 0.1, "DamageMult": 5})", 0.1f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skill) + " " + c.params);
        // The game's start is held back so that the bonuses can be noted before the passive lays
        // its buffs; firing OnGameStart below then brings them.
        StartWith({{"Hero01", {}}, {"Hero02", {{c.skill, c.params}}}, {"Hero03", {}}}, false);
        std::vector<float> evasionBefore, damageBefore;
        for (HeroScript* hero : controller->AllHeroes()) {
            evasionBefore.push_back(hero->GetBonus(BonusType::EvasionBase));
            damageBefore.push_back(hero->GetBonus(BonusType::DamageBase));
        }
        CoreGameController::FireEvent(controller->Events().OnGameStart);
        // Compares each hero, the owner included, with its own value from before the start. The
        // bonuses are expected as plain additions to it.
        const auto expectBuffed = [&](bool buffed) {
            for (size_t i = 0; i < evasionBefore.size(); ++i) {
                EXPECT_NEAR(Hero(i)->GetBonus(BonusType::EvasionBase), evasionBefore[i] + (buffed ? c.evasion : 0), 1e-5)
                    << i;
                EXPECT_NEAR(Hero(i)->GetBonus(BonusType::DamageBase), damageBefore[i] + (buffed ? c.damageBase : 0), 1e-5)
                    << i;
            }
        };
        expectBuffed(true);
        Effect* stun = Stun(Hero(1));
        // Two effects of different kinds disable the owner together. The buffs must be off during
        // both and back a single time after both are removed.
        Effect* silence = Status(*Hero(1), Hero(1)->StatusEffects(), EffectType::Silence);
        expectBuffed(false);
        Hero(1)->RemoveEffect(stun, true);
        Hero(1)->RemoveEffect(silence, true);
        expectBuffed(true);
        // The evasion and the damage are separate buffs, so the passive that gives both leaves two
        // on a hero and the other leaves one.
        EXPECT_EQ(CountOf(Hero(0), BuffEffectScript::ClassName), c.damageBase > 0 ? 2 : 1) << "laid once";
        controller->EndSession();
        engine_.Step();  // the next case plays a battle of its own
    }
}

TEST_F(PassiveSkillHeroBuffs, ManaOverflowHoldsItsBuffWhileTheChargeStaysAtTheThreshold) {
    for (const bool permanent : {false, true}) {
        SCOPED_TRACE(permanent ? "permanent" : "temporary");
        // The flag is joined in as bare text, which makes it a JSON boolean and not a string.
        const std::string params = std::string(R"({"ActivationCount": 5, "BonusType": "DamageMultAdd", "Amount": 0.25, "IsPermanent": )") +
                                   (permanent ? "true" : "false") + "}";
        StartWith({{"Hero01", {{"PassiveSkillManaOverflow", params}}}});
        auto* skill = Passive<PassiveSkillManaOverflow>(Hero(0));
        ::Player* team = controller->State().Player.Get();
        ASSERT_TRUE(skill && team);
        team->MaxCharge = 10;
        // Emptied first, so the charge is known at each step: 4 is below the threshold of 5, 5
        // lays the buff, 7 keeps it, and after spending 4 the remaining 3 drops it unless it is
        // permanent.
        team->SpendCharge(team->CurrentCharge());
        team->GainCharge(4);
        EXPECT_EQ(skill->CreatedEffect(), nullptr);
        team->GainCharge(1);
        Effect* first = skill->CreatedEffect();
        ASSERT_NE(first, nullptr);
        EXPECT_FLOAT_EQ(Hero(0)->GetBonus(BonusType::DamageMultAdd), 0.25f);
        team->GainCharge(2);
        // The same pointer is expected, as a buff taken off and laid anew could show the same
        // bonus and go unnoticed.
        EXPECT_EQ(skill->CreatedEffect(), first) << "kept, not laid again";
        team->SpendCharge(4);
        EXPECT_EQ(skill->CreatedEffect() != nullptr, permanent);
        EXPECT_FLOAT_EQ(Hero(0)->GetBonus(BonusType::DamageMultAdd), permanent ? 0.25f : 0.0f);
        EXPECT_EQ(CountOf(Hero(0), BuffEffectScript::ClassName), permanent ? 1 : 0);
        controller->EndSession();
        engine_.Step();  // the next case plays a battle of its own
    }
}

TEST_F(PassiveSkillHeroBuffs, IceShardsCountsOnlyKillsOfTheOwnersAssassination) {
    StartWith({{"Hero01",
                {{"PassiveSkillIceShards", R"({"BonusType": "DamageMultAdd", "Amount": 0.1, "Duration": 2})"},
                 {"PassiveSkillLuckyQuiver", "{}"}}},
               {"Hero02", {{"PassiveSkillLuckyQuiver", "{}"}}}});
    HeroScript* owner = Hero(0);
    auto* shards = Passive<PassiveSkillIceShards>(owner);
    ASSERT_NE(shards, nullptr);
    // Two stand-ins named as the assassination skill: the owner's and another hero's.
    HeroSkill* ownAssassinate = Passive<PassiveSkillLuckyQuiver>(owner);
    HeroSkill* otherAssassinate = Passive<PassiveSkillLuckyQuiver>(Hero(1));
    ASSERT_TRUE(ownAssassinate && otherAssassinate);
    // The kills are told apart by the source's skill id and its owner, so renaming these two is
    // enough to play both sides. It must happen before the first kill.
    ownAssassinate->SkillID = otherAssassinate->SkillID = std::string(PassiveSkillIceShards::AssassinateSkillId);

    // Each of these three kills fails in one way: the right skill id from another hero, a ball
    // instead of a skill, and the owner's own skill under another id.
    Kill(Enemy(1, 5), std::make_shared<HeroSkillSource>(otherAssassinate));
    Kill(Enemy(2, 5), std::make_shared<BallSource>(nullptr, false));
    Kill(Enemy(3, 5), std::make_shared<HeroSkillSource>(shards));
    EXPECT_EQ(shards->BuffCount(), 0u);
    Kill(Enemy(4, 5), std::make_shared<HeroSkillSource>(ownAssassinate));
    Kill(Enemy(5, 5), std::make_shared<HeroSkillSource>(ownAssassinate));
    EXPECT_EQ(shards->BuffCount(), 2u) << "each kill its own buff";
    // Two buffs of 0.1 add up to 0.2; a second kill that merely renewed the first buff would leave
    // 0.1.
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::DamageMultAdd), 0.2f);
}

TEST_F(PassiveSkillHeroBuffs, LuckyQuiverShortensTheFirstActiveSkillOnlyForDebuffedKills) {
    StartWith({{"Hero01",
                {{kCoolingSkill, "{}", "Active"}, {"PassiveSkillLuckyQuiver", R"({"ActivationChance": 1})"}}}});
    HeroScript* owner = Hero(0);
    ASSERT_TRUE(owner->HasActiveSkills()) << Errors();
    ActiveSkill* active = owner->ActiveSkills().front();
    // Makes a fresh enemy and roots it, which gives it the debuff the quiver asks for.
    const auto rooted = [this](int column) {
        EnemyScript* enemy = Enemy(column, 5);
        Status(*enemy, enemy->StatusEffects(), EffectType::Root);
        return enemy;
    };
    active->SetCurrentCooldown(2);
    Kill(Enemy(1, 5), controller->GetCoreGameSource());
    EXPECT_EQ(active->CurrentCooldown(), 2) << "an enemy without debuffs";
    // The kill is credited to the battle and not to the hero, and still shortens the cooldown from
    // 2 to 1: the debuff on the victim is what counts.
    Kill(rooted(2), controller->GetCoreGameSource());
    EXPECT_EQ(active->CurrentCooldown(), 1);
    // Two more kills meet a cooldown of 1. The first brings it to 0, and the second would make it
    // -1 without a lower limit.
    Kill(rooted(3), controller->GetCoreGameSource());
    Kill(rooted(4), controller->GetCoreGameSource());
    EXPECT_EQ(active->CurrentCooldown(), 0) << "never below 0";
}

}  // namespace
