// The master mixer in a real battle, carried by the second hero: the ingredients on the board
// and in the bottle, the brew for a chosen hero, and the bottle's layers.

#include <gtest/gtest.h>

#include <string>

#include "src/battle/controller/CoreGameController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/HealEffects.h"
#include "src/battle/skills/active/MasterMixerBottle.h"
#include "src/battle/skills/active/MasterMixerSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillPurePotions.h"
#include "src/battle/skills/passive/PassiveSkillTeamBuffs.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"

namespace supportskilltest {
namespace {

using Ingredient = ActiveSkillMasterMixer::Ingredient;

// Starts a battle in which the second hero carries the mixer, and plays the player's part in
// giving the potion. Tests fill the bottle directly through the mixer or by collecting the
// ingredient on the board, then let time run so that trails arrive before they check the effects.
class MixerBattle : public SupportSkillBattle {
protected:
    // The defaults give three slots, a potion lasting two turns and a buff of 0.2 per Red. Tests
    // that need another capacity or no mana cost pass their own record.
    ActiveSkillMasterMixer* StartMixer(const std::string& params = R"({"ChargeCount": 3, "BaseHealMult": 0.1,
        "HealMult": 1, "Duration": 2, "BuffDamageMult": 0.2, "ManaCost": 1})") {
        Start([this] { enemy = SpawnEnemy(3, 8); }, SkillRecord("ActiveSkillMasterMixer", params));
        if (HasFatalFailure() || heroes[1]->ActiveSkills().empty()) return nullptr;
        return dynamic_cast<ActiveSkillMasterMixer*>(heroes[1]->ActiveSkills().front());
    }
    static std::vector<MasterMixerIngredientPowerUpScript*> Ingredients() {
        return engine::World::Current().FindObjectsOfType<MasterMixerIngredientPowerUpScript>();
    }
    /// The player gives the potion to `hero`: the hero's box, the skill, the tap.
    void GiveTo(ActiveSkillMasterMixer* mixer, HeroScript* hero) {
        // The method returns void because the ASSERT macros need it.
        const auto& boxes = CoreGameController::instance()->Machinery().Targets()->AllHeroTargets();
        ASSERT_FALSE(boxes.empty());
        HeroTargetingListItem* box = boxes.front().Get();
        ASSERT_NE(box, nullptr);
        // The box is pointed at the wanted hero before the skill is used, so the tap that follows
        // chooses that hero whatever the box stood for before.
        box->UpdateScript(hero, 0);
        ASSERT_TRUE(heroes[1]->UseActiveSkill(mixer));
        box->OnTargetBoxClicked();
    }
};

TEST_F(MixerBattle, AReadySkillLaysAnIngredientOfTheBottlesColourWhoseCountComesAtOnceAndItsLayerOnArrival) {
    ActiveSkillMasterMixer* mixer = StartMixer();
    ASSERT_NE(mixer, nullptr);
    MasterMixerBottleScript* bottle = mixer->MasterMixerBottle();
    ASSERT_NE(bottle, nullptr);
    EXPECT_TRUE(bottle->gameObject().ActiveInHierarchy()) << "shown from the first player turn";
    EXPECT_FALSE(mixer->CanUseActiveSkill()) << "an empty bottle, though off cooldown";
    const auto laid = Ingredients();
    // Exactly one is laid by the start of the battle, and it must know its mixer, since collecting
    // it adds to that mixer's count.
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_EQ(laid[0]->Ingredient(), Ingredient::Blue);
    EXPECT_EQ(laid[0]->Mixer(), mixer);

    laid[0]->CollectPowerUp(heroes[0], nullptr);
    EXPECT_EQ(mixer->Count(Ingredient::Blue), 1) << "counted at once";
    EXPECT_EQ(bottle->LayerCount(), 0) << "the picture waits for the trail";
    EXPECT_TRUE(mixer->CanUseActiveSkill());
    RunSeconds(1);
    EXPECT_EQ(bottle->LayerCount(), 1);
}

TEST_F(MixerBattle, AFullBottlePushesOutItsOldestIngredientAndItsBottomLayer) {
    ActiveSkillMasterMixer* mixer = StartMixer();
    ASSERT_NE(mixer, nullptr);
    MasterMixerBottleScript* bottle = mixer->MasterMixerBottle();
    ASSERT_NE(bottle, nullptr);
    // Four ingredients go into three slots. Red, Yellow, Yellow fills the bottle, and Blue then
    // pushes Red out, leaving Yellow, Yellow, Blue. Count and picture are separate calls, so both
    // are made for each ingredient to keep the queue and the layers in step.
    for (Ingredient each : {Ingredient::Red, Ingredient::Yellow, Ingredient::Yellow, Ingredient::Blue}) {
        mixer->AddIngredientValue(each);
        mixer->AddIngredientVisually(each);
    }
    EXPECT_EQ(mixer->Count(Ingredient::Red), 0);
    EXPECT_EQ(mixer->Count(Ingredient::Yellow), 2);
    EXPECT_EQ(mixer->Count(Ingredient::Blue), 1);
    EXPECT_EQ(mixer->Queue().size(), 3u);
    ASSERT_EQ(bottle->LayerCount(), 3);
    EXPECT_EQ(bottle->Layer(0)->potionIngredientColour, Ingredient::Yellow) << "the red layer left first";
    EXPECT_TRUE(bottle->Layer(0)->IsBottomPiece);
    // No time has passed since the layers were added, so the second Yellow can only be at full
    // height because the arrival of Blue finished its growth.
    EXPECT_FALSE(bottle->Layer(1)->IsGrowing()) << "the former top snaps to its height";
    EXPECT_FLOAT_EQ(bottle->Layer(1)->TopHeight(), bottle->liquidHeightWithoutGap);
    MasterMixerLiquidScript* top = bottle->Layer(2);
    EXPECT_EQ(top->potionIngredientColour, Ingredient::Blue);
    EXPECT_TRUE(top->IsGrowing());
    // Layers are placed by index times liquidHeight, so the third one, index 2, sits two heights
    // up.
    EXPECT_NEAR(bottle->Layer(2)->transform().LocalPosition().y, 2 * bottle->liquidHeight, 1e-5f);
    RunSeconds(MasterMixerLiquidScript::GROW_TIME + 0.1);
    EXPECT_FALSE(top->IsGrowing());
    EXPECT_FLOAT_EQ(top->TopHeight(), bottle->liquidHeightWithoutGap);

    // The mark is switched on first, so that the check after emptying has something to have been
    // hidden.
    bottle->SetPotionPurityVisuals(Ingredient::Red, true);
    bottle->EmptyBottle();
    EXPECT_EQ(bottle->LayerCount(), 0);
    EXPECT_FALSE(bottle->redPassiveIndicatorGo.Get()->ActiveInHierarchy()) << "emptying hides the purity marks";
}

TEST_F(MixerBattle, ThePotionHealsAndStrengthensTheChosenHeroByItsCountsAndTheBottleTakesTheNextColour) {
    ActiveSkillMasterMixer* mixer = StartMixer();
    ASSERT_NE(mixer, nullptr);
    // Only the counts are filled, with no layers, because the potion's strength comes from the
    // counts.
    for (Ingredient each : {Ingredient::Yellow, Ingredient::Yellow, Ingredient::Red}) mixer->AddIngredientValue(each);
    const ::Player& team = *controller->State().Player;
    // The charge is copied now, while the team reference keeps reading the live value for the
    // comparison at the end.
    const int charge = team.CurrentCharge();
    // The heal of a single Yellow, computed with the caster's own growth rate. Two Yellows must
    // give 2 * heal per tick, and the one Red gives 1 x 0.2 as the buff.
    const float heal = HeroSkill::GetSkillHealAmount(0.1f, 1, mixer->growthRate, nullptr, heroes[1]);

    GiveTo(mixer, heroes[0]);
    EXPECT_TRUE(mixer->HoldsUseWait()) << "the potion is on its way";
    RunSeconds(ActiveSkillMasterMixer::TRAIL_DURATION + 1);
    EXPECT_FALSE(mixer->HoldsUseWait());
    const std::vector<Effect*> over = heroes[0]->AttachedEffects().GetAllEffects(EffectType::HealOverTime);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_NEAR(dynamic_cast<HealOverTimeEffectScript*>(over[0])->healAmount, 2 * heal, 1e-3f);
    EXPECT_EQ(over[0]->Duration(), 2);
    const std::vector<Effect*> buffs = heroes[0]->AttachedEffects().GetAllEffects(EffectType::Buff);
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_NEAR(dynamic_cast<BuffEffectScript*>(buffs[0])->BonusAmount, 0.2f, 1e-5f);
    EXPECT_EQ(Count(*heroes[1], EffectType::HealOverTime), 0) << "only the chosen hero drinks";
    EXPECT_EQ(mixer->Queue().size(), 0u);
    EXPECT_EQ(mixer->currentBottleIngredient, Ingredient::Yellow) << "Blue, then Yellow";
    // Only the mana cost of 1 is taken, as the potion held no Blue to give charge back.
    EXPECT_EQ(team.CurrentCharge(), charge - 1);
}

TEST_F(MixerBattle, ABottleOfBluesGivesACharge) {
    ActiveSkillMasterMixer* mixer = StartMixer(R"({"ChargeCount": 2, "Duration": 2})");
    ASSERT_NE(mixer, nullptr);
    ::Player& team = *controller->State().Player;
    // From zero, and with no ManaCost in the record, the final 2 is exactly what the two Blues
    // brought.
    team.SetCurrentCharge(0);
    mixer->AddIngredientValue(Ingredient::Blue);
    mixer->AddIngredientValue(Ingredient::Blue);
    GiveTo(mixer, heroes[0]);
    // The wait is measured by the mana's trail here, since its arrival is what completes this use.
    RunSeconds(ActiveSkillMasterMixer::ManaTrailSeconds + 1);
    EXPECT_EQ(team.CurrentCharge(), 2) << "one charge per Blue";
    EXPECT_FALSE(mixer->HoldsUseWait()) << "completed when the mana arrived";
    EXPECT_EQ(Count(*heroes[0], EffectType::HealOverTime) + Count(*heroes[0], EffectType::Buff), 0);
}

TEST_F(MixerBattle, TheOwnersDeathEmptiesAndHidesTheBottle) {
    ActiveSkillMasterMixer* mixer = StartMixer();
    ASSERT_NE(mixer, nullptr);
    // Puts one ingredient in, so that the empty queue after the death is a real change.
    mixer->AddCurrentIngredient();
    heroes[1]->Kill(std::make_shared<HeroSkillSource>(mixer));
    engine_.Step();
    EXPECT_EQ(mixer->Queue().size(), 0u);
    EXPECT_FALSE(mixer->MasterMixerBottle()->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(mixer->CanActivelyAddIngredient());
}

TEST_F(MixerBattle, WithThePurityPassiveAPotionOfPureYellowAndRedRaisesTheFallenAtOnceWithBalls) {
    // Registration must come before AddSkill below, which needs the class to create the passive.
    RegisterTeamBuffSkillClasses();  // the purity passive's family: this program's fixture lacks it
    // Four slots are needed: with the default three, the second Red would push out a Yellow and
    // leave only one.
    ActiveSkillMasterMixer* mixer = StartMixer(R"({"ChargeCount": 4, "BaseHealMult": 0.1, "HealMult": 1,
        "Duration": 2, "BuffDamageMult": 0.2, "ManaCost": 1})");
    ASSERT_NE(mixer, nullptr);
    const auto passive = engine::Value::FromJson(
        R"({"SkillID": "PassiveSkillPurePotions", "Type": "Passive", "LevelData": {"1": {"UnlockReq": {"Rank": 1},
            "Params": {"Cooldown": 5, "ActivationCount": 2, "BallBonus": 3, "Duration": 2}}}})");
    ASSERT_TRUE(passive.Ok());
    heroes[1]->AddSkill(HeroSkillData(
        HeroSkillBaseInfo::FromDocument("PassiveSkillPurePotions", passive.Value().AsDictionary(), nullptr), 1));
    PassiveSkillPurePotions* purity = mixer->PurityPassive();
    ASSERT_NE(purity, nullptr);
    purity->OnGameStart();  // it joined after the battle's start: it looks for the mixer now
    ASSERT_TRUE(purity->IsPurityActive());
    for (Ingredient each : {Ingredient::Yellow, Ingredient::Yellow, Ingredient::Red, Ingredient::Red})
        mixer->AddIngredientValue(each);
    // Two Yellows times the Duration of 2 make four single heals, delivered in one go. The check
    // below caps this at the hero's maximum HP.
    const float fullHeal = 2 * HeroSkill::GetSkillHealAmount(0.1f, 1, mixer->growthRate, nullptr, heroes[1]) * 2;
    // Taken before the potion, so that only the added balls are measured. Two Reds at an
    // ActivationCount of 2 make one unit, worth the BallBonus of 3.
    const float balls = heroes[0]->GetBonus(BonusType::StartingBalls);
    const std::optional<std::string> redBonus = purity->GetTooltipLocalization(Ingredient::Red, nullptr);
    ASSERT_TRUE(redBonus.has_value());
    EXPECT_NE(mixer->GetToolTipDesc().find(*redBonus), std::string::npos) << mixer->GetToolTipDesc();

    heroes[0]->Kill(nullptr);
    ASSERT_TRUE(heroes[0]->IsDead());
    // A dead hero is accepted as a target here because the bottle holds enough Yellow for the
    // purity bonus.
    EXPECT_TRUE(mixer->IsValidTarget(heroes[0]));
    GiveTo(mixer, heroes[0]);
    RunSeconds(ActiveSkillMasterMixer::TRAIL_DURATION + 1);
    EXPECT_FALSE(heroes[0]->IsDead()) << "pure Yellow raised it";
    EXPECT_NEAR(heroes[0]->CurrentHP(), std::min(fullHeal, heroes[0]->MaxHP()), 1e-3f);
    EXPECT_EQ(Count(*heroes[0], EffectType::HealOverTime), 0) << "the instant heal replaces the heal over time";
    EXPECT_NEAR(heroes[0]->GetBonus(BonusType::StartingBalls), balls + 3, 1e-5f) << "one unit of pure Red";
    EXPECT_EQ(mixer->Queue().size(), 0u);
}

TEST_F(MixerBattle, ACapacityBelowOneIsOneWithAnError) {
    // The capture has to exist before the battle starts, because the error is logged while the
    // skill is being set up.
    testsupport::LogCapture log;
    ActiveSkillMasterMixer* mixer = StartMixer(R"({"ChargeCount": 0})");
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(log.Contains("Charge count of ActiveSkillMasterMixer must be a positive integer (was 0)."));
    EXPECT_EQ(mixer->Capacity(), 1);
    // With one slot, Red fills the bottle and Blue pushes it out at once, so the counts end at 0
    // and 1.
    mixer->AddIngredientValue(Ingredient::Red);
    mixer->AddIngredientValue(Ingredient::Blue);
    EXPECT_EQ(mixer->Count(Ingredient::Red), 0) << "each new ingredient replaces the last";
    EXPECT_EQ(mixer->Count(Ingredient::Blue), 1);
}

}  // namespace
}  // namespace supportskilltest
