// The potion purity passive beside a master mixer in a held battle: purity by whole
// activation counts, each pure ingredient's bonus, the free ingredient's countdown (also with
// a full bottle and a stunned owner), and the mixer asking it for dead targets and tooltips.
#include <gtest/gtest.h>

#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/active/MasterMixerSkill.h"
#include "src/battle/skills/passive/PassiveSkillPurePotions.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"

namespace {

using passivetest::PassiveFamiliesFixture;
using Ingredient = PassiveSkillPurePotions::Ingredient;

/// An active skill that does nothing but cool down.
class PotionCoolingSkill : public ActiveSkill {
    void Activate() override {}
};
// One constant serves both the registration and Hero02's skill list, so the two names cannot drift
// apart.
constexpr const char* kCoolingSkill = "ActiveSkillTestPotionCooling";
constexpr const char* kMixerParams =
    R"({"ChargeCount": 5, "Cooldown": 1, "Duration": 2, "BuffDamageMult": 0.1, "BaseHealMult": 1, "HealMult": 1})";

// Both skill pointers stay null unless StartBrewing finds the skill on Hero01, so a test has to
// assert on them before it uses them. The events are raised by hand, so a test decides itself how
// many turn starts the passive sees.
class PassiveSkillPurePotionsTest : public PassiveFamiliesFixture {
protected:
    void SetUp() override {
        // The base battle is set up first, and the class is registered before a test body can call
        // StartBrewing, whose skill list names it by string.
        PassiveFamiliesFixture::SetUp();
        HeroSkill::RegisterClass<PotionCoolingSkill>(kCoolingSkill);
    }

    /// Hero01 with the mixer and the passive of `params`; Hero02 with a cooling skill.
    void StartBrewing(const std::string& params, bool withMixer = true) {
        // The list is in the order the hero gets its skills: the mixer, when wanted, stands before
        // the passive that reads its bottle.
        std::vector<passivetest::SkillSpec> skills;
        if (withMixer) skills.push_back({"ActiveSkillMasterMixer", kMixerParams, "Active"});
        skills.push_back({"PassiveSkillPurePotions", params});
        StartWith({{"Hero01", skills}, {"Hero02", {{kCoolingSkill, "{}", "Active"}}}});
        purity = Passive<PassiveSkillPurePotions>(Hero(0));
        // The mixer is found by its dynamic type. Without one no cast succeeds and `mixer` keeps
        // its null, which Add would then dereference.
        for (ActiveSkill* skill : Hero(0)->ActiveSkills())
            if (auto* found = dynamic_cast<ActiveSkillMasterMixer*>(skill)) mixer = found;
    }
    // Units go in through the mixer, one call each, and the passive is never told directly: it has
    // to read its counts from the bottle. A count of 0 adds nothing.
    void Add(Ingredient ingredient, int count) {
        for (int i = 0; i < count; ++i) mixer->AddIngredientValue(ingredient);
    }
    // Raises just the event, without playing a turn, so one call is one step of the free
    // ingredient's countdown as long as purity is active.
    void PlayerTurnStarts() { CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer); }

    PassiveSkillPurePotions* purity = nullptr;
    ActiveSkillMasterMixer* mixer = nullptr;
};

TEST_F(PassiveSkillPurePotionsTest, AnIngredientIsPureByWholeActivationCountsAndRedAddsBallsPerUnit) {
    StartBrewing(R"({"Cooldown": 3, "ActivationCount": 2, "BallBonus": 2, "Duration": 2, "CooldownReduction": 1})");
    ASSERT_TRUE(purity && mixer) << Errors();
    ASSERT_TRUE(purity->IsPurityActive());
    struct Case {
        int reds;
        int units;
        bool applied;
    };
    // With an activation count of 2, whole division gives 1/2 = 0, 3/2 = 1 and 5/2 = 2 units. The
    // bottle is not emptied between cases and the loop below only tops it up, so the counts must
    // rise.
    for (const Case& c : std::vector<Case>{{1, 0, false}, {3, 1, true}, {5, 2, true}}) {
        SCOPED_TRACE(c.reds);
        HeroScript* target = Hero(1);
        // Read anew for each case, so that a bonus still on the target from an earlier case does
        // not enter this case's sum.
        const float balls = target->GetBonus(BonusType::StartingBalls);
        while (mixer->Count(Ingredient::Red) < c.reds) Add(Ingredient::Red, 1);
        EXPECT_EQ(purity->UnitCount(Ingredient::Red), c.units);
        EXPECT_EQ(purity->IsPotionIngredientPure(Ingredient::Red), c.units > 0);
        EXPECT_EQ(purity->IsAnyPotionIngredientPure(), c.units > 0);
        EXPECT_EQ(purity->TryTriggerPotionPassive(target, Ingredient::Red, nullptr), c.applied);
        // BallBonus is 2 per unit, so the three cases add 0, 2 and 4 balls.
        EXPECT_NEAR(target->GetBonus(BonusType::StartingBalls), balls + 2.0f * float(c.units), 1e-5);
    }
}

TEST_F(PassiveSkillPurePotionsTest, AnActivationCountBelowOneIsLoggedOnceAndWorksAsOne) {
    StartBrewing(R"({"Cooldown": 3, "ActivationCount": 0, "BallBonus": 1, "Duration": 2})");
    ASSERT_TRUE(purity && mixer);
    const std::string error = "Activation count of PassiveSkillPurePotions must be a positive integer (was 0).";
    const std::string errors = Errors();
    ASSERT_NE(errors.find(error), std::string::npos) << errors;
    // The first and the last occurrence share a position only if the text appears exactly once.
    // The assertion above has already ruled out that both are npos.
    EXPECT_EQ(errors.find(error), errors.rfind(error)) << "logged once";
    EXPECT_EQ(purity->ActivationCountUsed(), 1);
    // With 0 replaced by 1, a single Blue makes 1/1 = 1 unit and is pure at once.
    Add(Ingredient::Blue, 1);
    EXPECT_TRUE(purity->IsPotionIngredientPure(Ingredient::Blue));
}

TEST_F(PassiveSkillPurePotionsTest, PureYellowRaisesADeadTargetWithTheMixersAmountAndHealsTheLiving) {
    StartBrewing(R"({"Cooldown": 3, "ActivationCount": 2})");
    ASSERT_TRUE(purity && mixer);
    HeroScript* fallen = Hero(1);
    fallen->Kill(nullptr);
    ASSERT_TRUE(fallen->IsDead());
    Add(Ingredient::Yellow, 1);
    EXPECT_FALSE(mixer->IsValidTarget(fallen)) << "one Yellow is not pure";
    Add(Ingredient::Yellow, 1);
    EXPECT_TRUE(mixer->IsValidTarget(fallen)) << "pure Yellow accepts the fallen";

    engine::Dictionary values;
    // The amount travels from caller to passive in a dictionary under this tag. The raised hero
    // ends with exactly these 5 HP, so the revival adds no health of its own.
    values.Set(PassiveSkillPurePotions::PassiveSkillPurePotionsTags::FULL_HEAL_AMOUNT, 5.0f);
    EXPECT_TRUE(purity->TryTriggerPotionPassive(fallen, Ingredient::Yellow, &values));
    EXPECT_FALSE(fallen->IsDead());
    EXPECT_FLOAT_EQ(fallen->CurrentHP(), 5.0f);

    // Without the amount it heals by nothing, and still counts as applied.
    const float hp = Hero(0)->CurrentHP();
    // An empty dictionary and a null pointer are both accepted. The result tells that the
    // ingredient was pure, not that any health changed.
    const engine::Dictionary none;
    EXPECT_TRUE(purity->TryTriggerPotionPassive(Hero(0), Ingredient::Yellow, &none));
    EXPECT_TRUE(purity->TryTriggerPotionPassive(Hero(0), Ingredient::Yellow, nullptr));
    EXPECT_FLOAT_EQ(Hero(0)->CurrentHP(), hp);
}

TEST_F(PassiveSkillPurePotionsTest, PureBlueShortensEveryActiveSkillOfTheTargetPerUnit) {
    StartBrewing(R"({"Cooldown": 3, "ActivationCount": 2, "CooldownReduction": 1})");
    ASSERT_TRUE(purity && mixer);
    ASSERT_FALSE(Hero(1)->ActiveSkills().empty()) << Errors();
    ActiveSkill* cooling = Hero(1)->ActiveSkills().front();
    // A known start for the sums below: four Blues at a count of 2 are 2 units, each worth 1 turn,
    // so 4 becomes 2, and the second trigger takes 2 to 0. Nothing is added in between, so
    // triggering does not use up the ingredients.
    cooling->SetCurrentCooldown(4);
    Add(Ingredient::Blue, 4);
    EXPECT_TRUE(purity->TryTriggerPotionPassive(Hero(1), Ingredient::Blue, nullptr));
    EXPECT_EQ(cooling->CurrentCooldown(), 2);
    EXPECT_TRUE(purity->TryTriggerPotionPassive(Hero(1), Ingredient::Blue, nullptr));
    EXPECT_EQ(cooling->CurrentCooldown(), 0) << "never below 0";
}

TEST_F(PassiveSkillPurePotionsTest, TheMixersTooltipAddsTheBonusOfEachPureIngredient) {
    StartBrewing(R"({"Cooldown": 3, "ActivationCount": 2, "BallBonus": 1, "Duration": 2, "CooldownReduction": 1})");
    ASSERT_TRUE(purity && mixer);
    Add(Ingredient::Red, 1);
    // Taken with one Red already in the bottle, so the later text is compared with an impure Red
    // and not with an empty bottle.
    const std::string impure = mixer->GetToolTipDesc();
    EXPECT_FALSE(purity->GetTooltipLocalization(Ingredient::Red, nullptr).has_value());
    Add(Ingredient::Red, 1);
    const std::optional<std::string> bonus = purity->GetTooltipLocalization(Ingredient::Red, nullptr);
    ASSERT_TRUE(bonus.has_value());
    // A text that begins with this prefix would be the bare localization key, meaning the lookup
    // found no entry.
    EXPECT_NE(bonus->find("SKILL_TOOLTIP"), 0u) << *bonus;
    const std::string pure = mixer->GetToolTipDesc();
    EXPECT_NE(pure.find(*bonus), std::string::npos) << pure;
    EXPECT_EQ(impure.find(*bonus), std::string::npos) << impure;
}

TEST_F(PassiveSkillPurePotionsTest, TheFreeIngredientComesEveryCooldownAndWaitsForRoomInTheBottle) {
    StartBrewing(R"({"Cooldown": 3, "ActivationCount": 1})");
    ASSERT_TRUE(purity && mixer);
    struct Turn {
        int countdown;
        size_t inBottle;
    };
    // The start value is 3. The third turn start takes the countdown to 0, drops the ingredient
    // and sets it back to 3 in the same step, so 0 is not seen while there is room.
    for (const Turn& turn : std::vector<Turn>{{2, 0}, {1, 0}, {3, 1}, {2, 1}}) {
        PlayerTurnStarts();
        EXPECT_EQ(purity->CurrentCooldown(), turn.countdown);
        EXPECT_EQ(mixer->Queue().size(), turn.inBottle);
    }
    // A full bottle: the countdown goes on below 0 and the ingredient waits.
    while (int(mixer->Queue().size()) < mixer->Capacity()) Add(Ingredient::Red, 1);
    // The countdown stood at 2 after the loop above, so three more turn starts give 1, 0 and -1.
    for (int expected : {1, 0, -1}) {
        PlayerTurnStarts();
        EXPECT_EQ(purity->CurrentCooldown(), expected);
    }
    // The owner's death empties the bottle and switches the skill off; back, it drops at once.
    Hero(0)->Kill(nullptr);
    EXPECT_FALSE(purity->IsPurityActive());
    PlayerTurnStarts();
    EXPECT_EQ(purity->CurrentCooldown(), -1) << "no countdown while off";
    Hero(0)->ResurrectHero(nullptr, 10);
    ASSERT_TRUE(purity->IsPurityActive());
    EXPECT_TRUE(mixer->Queue().empty());
    // The countdown is still -1 and so already due: the first turn start with room in the bottle
    // drops the ingredient and restarts from the full 3.
    PlayerTurnStarts();
    EXPECT_EQ(mixer->Queue().size(), 1u);
    EXPECT_EQ(purity->CurrentCooldown(), 3);
}

TEST_F(PassiveSkillPurePotionsTest, AStunnedOwnerGivesNoBonusAndItsCountdownResumesWhereItStood) {
    StartBrewing(R"({"Cooldown": 3, "ActivationCount": 1, "BallBonus": 1, "Duration": 2})");
    ASSERT_TRUE(purity && mixer);
    Add(Ingredient::Red, 1);
    PlayerTurnStarts();
    ASSERT_EQ(purity->CurrentCooldown(), 2);
    // The effect is kept because the same pointer is needed to lift the stun below.
    Effect* stun = Stun(Hero(0));
    EXPECT_FALSE(purity->IsPotionIngredientPure(Ingredient::Red));
    EXPECT_FALSE(purity->TryTriggerPotionPassive(Hero(1), Ingredient::Red, nullptr));
    // A running countdown would now read 1. It holds at 2 and goes to 1 only at the turn start
    // after the stun is gone.
    PlayerTurnStarts();
    EXPECT_EQ(purity->CurrentCooldown(), 2);
    Hero(0)->RemoveEffect(stun, true);
    // No Red was added since the stun, so the bottle kept its content and only the passive's
    // answer was switched off.
    EXPECT_TRUE(purity->IsPotionIngredientPure(Ingredient::Red));
    PlayerTurnStarts();
    EXPECT_EQ(purity->CurrentCooldown(), 1);
}

TEST_F(PassiveSkillPurePotionsTest, WithoutAMixerNothingIsEverPureAndNoIngredientDrops) {
    // The `false` leaves the mixer out, so `mixer` is null here and Add must not be called.
    StartBrewing(R"({"Cooldown": 1, "ActivationCount": 1})", false);
    ASSERT_NE(purity, nullptr);
    EXPECT_FALSE(purity->IsPurityActive());
    for (Ingredient ingredient : ActiveSkillMasterMixer::IngredientsList)
        EXPECT_FALSE(purity->IsPotionIngredientPure(ingredient));
    PlayerTurnStarts();
    PlayerTurnStarts();
    EXPECT_EQ(purity->CurrentCooldown(), 1) << "the countdown never runs";
    EXPECT_FALSE(purity->TryTriggerPotionPassive(Hero(1), Ingredient::Red, nullptr));
}

}  // namespace
