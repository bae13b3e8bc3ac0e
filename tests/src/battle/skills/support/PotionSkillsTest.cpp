// The potion skills in a real battle, drunk by the second hero: what each may be used for,
// what it does, and its use limit.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/effects/HealEffects.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/skills/active/CooldownHourglass.h"
#include "src/battle/skills/active/PotionSkills.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"

namespace supportskilltest {
namespace {

// Gives the second hero one potion, drinks it through the hero without the HUD, and checks when it
// may be used, what it changes and when the use completes. A battle test starts with StartWith and
// asserts its result, then calls Drink and runs the time or turns it needs itself. Effects are
// read straight after the drink, the release of the use's wait only after some seconds. The last
// test starts no battle and reads the skill's static texts.
class PotionBattle : public SupportSkillBattle {
protected:
    /// The battle with a standing dummy enemy and Hero02 carrying `skillId` with `params`.
    template <class Skill>
    Skill* StartWith(const std::string& skillId, const std::string& params) {
        Start([this] { enemy = SpawnEnemy(3, 8); }, SkillRecord(skillId, params));
        // A failed assertion in Start leaves only Start, and `heroes` may then be too short to
        // index. The failure test therefore has to come first in the condition.
        if (HasFatalFailure() || heroes[1]->ActiveSkills().empty()) return nullptr;
        return dynamic_cast<Skill*>(heroes[1]->ActiveSkills().front());
    }
    /// Drinks `skill` and lets the use run out.
    static void Drink(HeroScript* hero, ActiveSkill* skill, bool expectUsed = true) {
        // Checks only whether the use was accepted. No time passes here, so a caller that needs
        // the use to be over has to run the seconds itself.
        ASSERT_EQ(hero->UseActiveSkill(skill), expectUsed);
    }
    void Poison(HeroScript* hero) {
        ASSERT_NE(hero->StatusEffects().AddStatusEffect(std::make_shared<HeroSource>(heroes[0]), 2, EffectType::Poison, {.refreshEffect = false}, nullptr),
                  nullptr);
    }
    static float Bonus(HeroScript* hero, BonusType type) { return hero->GetBonus(type); }
};

TEST_F(PotionBattle, HealingPotionNeedsAHurtUnpoisonedOwnerAndHealsEveryLivingHeroButThePoisoned) {
    auto* skill =
        StartWith<ActiveSkillHealingPotion>("ActiveSkillHealingPotion", R"({"BaseHealMult": 0.2, "HealMult": 1})");
    ASSERT_NE(skill, nullptr);
    HeroScript* other = heroes[0];
    HeroScript* owner = heroes[1];
    // Each step changes one condition: a hurt ally does not unlock the potion, a hurt but poisoned
    // owner does not either, and a hurt owner free of poison does, even while the ally is
    // poisoned.
    other->SetCurrentHP(300);
    EXPECT_FALSE(skill->CanUseActiveSkill()) << "the owner is at full HP, whoever else is hurt";
    owner->SetCurrentHP(500);
    Poison(owner);
    EXPECT_FALSE(skill->CanUseActiveSkill()) << "the owner is poisoned";
    owner->RemoveAttachedStatusEffects({.removeDebuffs = true});
    Poison(other);
    ASSERT_TRUE(skill->CanUseActiveSkill());

    // The expected amount comes from the skill's own formula with the record's 0.2 and 1. The
    // owner stands at 500 of at least 1000 HP, which leaves room for the heal to show in full.
    const float heal = HeroSkill::GetSkillHealAmount(0.2f, 1, skill->growthRate, nullptr, owner);
    ASSERT_GT(heal, 0);
    Drink(owner, skill);
    // The heal lands at once, before any time has run, while the wait is held until the visuals
    // are over.
    EXPECT_TRUE(skill->HoldsUseWait());
    EXPECT_NEAR(owner->CurrentHP(), 500 + heal, 1e-3f);
    EXPECT_FLOAT_EQ(other->CurrentHP(), 300) << "a poisoned hero gains nothing";
    RunSeconds(PotionSkill::VISUALS_DURATION + 0.1);
    EXPECT_FALSE(skill->HoldsUseWait()) << "the use completes after the potion's show";
}

TEST_F(PotionBattle, CooldownPotionCutsTheOtherSkillsByWholeTurnsAndShowsTheHourglassOnEach) {
    auto* potion = StartWith<ActiveSkillCooldownPotion>("ActiveSkillCooldownPotion", R"({"Amount": 2.7})");
    ASSERT_NE(potion, nullptr);
    HeroScript* owner = heroes[1];
    owner->AddSkill(SkillRecord("ActiveSkillDamagePotion", R"({"BuffDuration": 1, "DamageMultAdd": 0.1})"));
    owner->AddSkill(SkillRecord("ActiveSkillSnakeOilPotion", "{}"));
    ASSERT_EQ(owner->ActiveSkills().size(), 3u);
    // Skills keep the order in which they were added: the potion is at 0 and the two new ones at 1
    // and 2.
    ActiveSkill* long_ = owner->ActiveSkills()[1];
    ActiveSkill* ready = owner->ActiveSkills()[2];
    EXPECT_FALSE(potion->CanUseActiveSkill()) << "no other skill is on cooldown";
    // The fraction of 2.7 is dropped, so 5 becomes 3; rounding up would give 2. The skill at 0
    // shows that the cut stops there.
    long_->SetCurrentCooldown(5);
    ready->SetCurrentCooldown(0);
    ASSERT_TRUE(potion->CanUseActiveSkill());

    Drink(owner, potion);
    EXPECT_EQ(long_->CurrentCooldown(), 3) << "2.7 is two whole turns";
    EXPECT_EQ(ready->CurrentCooldown(), 0) << "never below 0";
    EXPECT_EQ(potion->CurrentCooldown(), potion->MaxCooldown) << "its own cooldown is its use's";
    engine_.Step();
    // The hourglass plays over a button for each other skill, the one at 0 too.
    int playing = 0;
    for (CooldownReductionHourglassAnimation* hourglass :
         engine::World::Current().FindObjectsOfType<CooldownReductionHourglassAnimation>()) {
        const auto* icon = hourglass->hourglassIconSprite.Get();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->SpriteName(), ActiveSkill::GENERIC_HOURGLASS_ICON);
        // Only hourglasses with a visible icon count; one faded to alpha 0 is not playing.
        if (icon->color.a > 0) ++playing;
    }
    EXPECT_EQ(playing, 2);
}

TEST_F(PotionBattle, DamagePotionBuffsItsOwnerForItsTurnsAndAMaxUsesOfTwoAllowsTwoDrinks) {
    auto* skill = StartWith<ActiveSkillDamagePotion>(
        "ActiveSkillDamagePotion", R"({"BuffDuration": 1, "DamageMultAdd": 0.25, "DamageMult": 1, "MaxUses": 2})");
    ASSERT_NE(skill, nullptr);
    HeroScript* owner = heroes[1];
    EXPECT_FALSE(skill->GetParameter<std::string>("EffectDescription", "").empty()) << "written at Init";
    const float before = Bonus(owner, BonusType::DamageMultAdd);
    const float multBefore = Bonus(owner, BonusType::DamageMult);

    Drink(owner, skill);
    // Both keys of the record go into a single buff, and DamageMult 1 contributes nothing to it.
    const std::vector<Effect*> buffs = owner->AttachedEffects().GetAllEffects(EffectType::Buff);
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0]->ClassName(), HeroBuffEffect::ClassName);
    EXPECT_EQ(buffs[0]->GetIconString(), "Default");
    EXPECT_NEAR(Bonus(owner, BonusType::DamageMultAdd), before + 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(Bonus(owner, BonusType::DamageMult), multBefore) << "a key at its default adds no bonus";
    RunSeconds(1);

    NextPlayerTurn();
    EXPECT_EQ(Count(*owner, EffectType::Buff), 0) << "one turn";
    EXPECT_NEAR(Bonus(owner, BonusType::DamageMultAdd), before, 1e-5f) << "its bonus goes with it";

    // The cooldown is cleared before each further drink, so the refusal of the third can only come
    // from the limit of 2 uses.
    skill->SetCooldownsToZero();
    Drink(owner, skill);
    RunSeconds(1);
    skill->SetCooldownsToZero();
    EXPECT_TRUE(skill->OutOfUses());
    Drink(owner, skill, false);
}

TEST_F(PotionBattle, CleansePotionTakesADebuffAtFullHPAndHealsOverTimeByTheFirstUsesHeal) {
    auto* skill = StartWith<ActiveSkillCleansePotion>("ActiveSkillCleansePotion",
                                                      R"({"BaseHealMult": 0.1, "HealMult": 1, "BuffDuration": 2})");
    ASSERT_NE(skill, nullptr);
    HeroScript* owner = heroes[1];
    // Either lost HP or an ailment is enough to allow the drink. The poison is then laid at full
    // HP, so the ailment alone must unlock it.
    EXPECT_FALSE(skill->CanUseActiveSkill()) << "full HP and no ailment";
    Poison(owner);
    ASSERT_TRUE(skill->CanUseActiveSkill()) << "an ailment at full HP";

    Drink(owner, skill);
    EXPECT_FALSE(owner->StatusEffects().IsPoisoned());
    const std::vector<Effect*> over = owner->AttachedEffects().GetAllEffects(EffectType::HealOverTime);
    ASSERT_EQ(over.size(), 1u);
    // The heal per turn is fixed by the drink and also written to the skill's HealAmount
    // parameter. If it were not written, the default 0 would fail against a heal above 0.
    const float firstHeal = dynamic_cast<HealOverTimeEffectScript*>(over[0])->healAmount;
    EXPECT_GT(firstHeal, 0);
    EXPECT_NEAR(skill->GetParameter<float>("HealAmount", 0), firstHeal, 1e-4f);
    RunSeconds(1);
    EXPECT_FALSE(skill->HoldsUseWait());
}

TEST_F(PotionBattle, ABuffOfNoTurnsIsNoBuffAndTheUseStillCompletes) {
    // Opened before the battle because the complaint is logged while the skill is being set up,
    // not when it is drunk. The record has no BuffDuration, which reads as 0.
    testsupport::LogCapture log;
    auto* skill = StartWith<ActiveSkillPowerUpPotion>("ActiveSkillPowerUpPotion", R"({"PowerUpMultAdd": 0.3})");
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(log.Contains("Buff duration is invalid: 0"));
    Drink(heroes[1], skill);
    EXPECT_EQ(Count(*heroes[1], EffectType::Buff), 0);
    RunSeconds(1);
    EXPECT_FALSE(skill->HoldsUseWait());
}

TEST_F(PotionBattle, SnakeOilBoastsAFreshNumberInTheMenusAndNothingInBattle) {
    // The language is set before Init because the expected texts below are English.
    LocalizationModel::currentLanguage() = Language::English;
    LocalizationModel::Init();
    const engine::Dictionary params;
    const HeroData* hero = heroModel->GetHeroData("Hero01");
    ASSERT_NE(hero, nullptr);
    std::set<std::string> texts;
    // Two draws may give the same number by chance, so twelve are collected in a set. More than
    // one distinct text proves that the number changes.
    for (int i = 0; i < 12; ++i)
        texts.insert(ActiveSkillSnakeOilPotion::GetCumulativeLevelDesc(params, 1, hero, nullptr));
    EXPECT_GT(texts.size(), 1u);
    // The tonic has no use limit: its text names no count ("Uses: 0" read as a potion that is spent).
    for (const std::string& text : texts) {
        EXPECT_TRUE(text.starts_with("Guaranteed to make the hero ")) << text;
        EXPECT_TRUE(text.ends_with("stronger! Drink as often as you like.")) << text;
    }
    const engine::Dictionary limited{{"MaxUses", 2}};
    const std::string limitedText = ActiveSkillSnakeOilPotion::GetCumulativeLevelDesc(limited, 1, hero, nullptr);
    EXPECT_TRUE(limitedText.ends_with("Uses: <color=#EA750F>2</color>.")) << limitedText;
    // Without hero data the text must not vary, so two calls have to agree.
    EXPECT_EQ(ActiveSkillSnakeOilPotion::GetCumulativeLevelDesc(params, 1, nullptr, nullptr),
              ActiveSkillSnakeOilPotion::GetCumulativeLevelDesc(params, 1, nullptr, nullptr));
}

}  // namespace
}  // namespace supportskilltest
