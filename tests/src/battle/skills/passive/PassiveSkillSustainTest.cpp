// The passives that shield, heal or keep heroes alive: the spell shield, last stand, the
// weakened-spirit heal and the field repair.

#include <gtest/gtest.h>

#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/HealEffects.h"
#include "src/battle/effects/ShieldEffects.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/skills/passive/PassiveSkillSustain.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace {

// Plays small held battles in which the named heroes carry one passive each, with its parameters
// given as JSON. A test moves health or fires a controller event by hand, and the passive answers
// by laying or removing effects. The test then reads the result twice where it can: from the
// skill's own pointer, and from the hero's health, bonuses or effect count. Most of the battles
// also stun the owner, since a stun switches a passive off and its end must bring back just what
// the situation still calls for. The last test only compares description texts.
class PassiveSkillSustain : public passivetest::PassiveFamiliesFixture {
protected:
    /// Gives `hero` exactly `maxHP` before any bonus, at full health.
    static void SetBaseMaxHP(HeroScript* hero, float maxHP) {
        // The order matters: the base value enters the stats through RefreshStats, so MaxHP read
        // before it would still be the old one and the hero would not be at full health.
        hero->data->BaseMaxHP = maxHP;
        hero->data->RefreshStats();
        hero->SetCurrentHP(hero->MaxHP());
    }
    // Listeners get the hero and a null second argument, so only who used the skill can matter to
    // the passive here.
    void UseSkill(HeroScript* hero) { CoreGameController::FireEvent(controller->Events().OnActiveSkillUsed, hero, nullptr); }
    // The condition never holds, so the run uses up its whole 0.1 limit; it is a plain wait.
    void NextFrame() { RunUntil([] { return false; }, 0.1); }
    // The share is taken of the max HP in force at this moment, bonuses included.
    static void SetShare(HeroScript* hero, float share) { hero->SetCurrentHP(hero->MaxHP() * share); }
};

TEST_F(PassiveSkillSustain, SpellShieldTurnsAShareOfHealthIntoACappedShield) {
    // With false as the last argument the test fires OnGameStart itself, which leaves time to set
    // the owner to 1000 HP before the shield is worked out.
    StartWith({{"Hero01", {{"PassiveSkillSpellShield", R"({"ShieldMult": 0.3, "MaxShieldMult": 0.5, "Amount": 0.5})"}}},
               {"Hero02", {}}},
              false);
    HeroScript* owner = Hero(0);
    SetBaseMaxHP(owner, 1000);
    auto* skill = Passive<PassiveSkillSpellShield>(owner);
    ASSERT_NE(skill, nullptr);
    CoreGameController::FireEvent(controller->Events().OnGameStart);
    EXPECT_EQ(skill->Shield(), nullptr) << "built one frame after the start";
    NextFrame();
    SpellShieldEffect* shield = skill->Shield();
    ASSERT_NE(shield, nullptr);
    // From 1000 HP: the shield gets 1000 x 0.3 = 300 and may grow to 1000 x 0.5 = 500. The 300 are
    // taken from the owner, whose max HP drops to 700 through an HPMult bonus of 0.7.
    EXPECT_FLOAT_EQ(shield->ShieldHealth(), 300);
    EXPECT_FLOAT_EQ(shield->MaxShieldHealth(), 500);
    EXPECT_FLOAT_EQ(owner->MaxHP(), 700);
    ASSERT_NE(skill->HpBonus(), nullptr);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::HPMult), 0.7f);
    // Amount is a share of the starting shield, 300 x 0.5 = 150, and not of the owner's health.
    EXPECT_FLOAT_EQ(skill->AmountPerSkillUse(), 150);

    struct Use {
        size_t hero;
        float shieldAfter;
    };
    // The uses build on each other: 300 + 150 = 450, then no change because hero 1 is not the
    // owner, then 600 cut to the cap of 500, then still 500.
    for (const Use u : {Use{0, 450}, Use{1, 450}, Use{0, 500}, Use{0, 500}}) {
        UseSkill(Hero(u.hero));
        EXPECT_FLOAT_EQ(shield->ShieldHealth(), u.shieldAfter) << "after a use by hero " << u.hero;
    }
    // A stun leaves the shield and the bonus where they are.
    Stun(owner);
    // Comparing pointers proves that the very same effect is still there; a shield rebuilt by the
    // stun would also have lost the 500 it had reached.
    EXPECT_EQ(skill->Shield(), shield);
    EXPECT_FLOAT_EQ(owner->MaxHP(), 700);
}

TEST_F(PassiveSkillSustain, SpellShieldFollowsAStartBuffOnceWithoutAddingItTwice) {
    StartWith({{"Hero01", {{"PassiveSkillSpellShield", R"({"ShieldMult": 0.3, "MaxShieldMult": 0.5, "Amount": 0.5})"}}}},
              false);
    HeroScript* owner = Hero(0);
    SetBaseMaxHP(owner, 1000);
    auto* skill = Passive<PassiveSkillSpellShield>(owner);
    ASSERT_NE(skill, nullptr);
    CoreGameController::FireEvent(controller->Events().OnGameStart);
    NextFrame();
    ASSERT_NE(skill->Shield(), nullptr);
    // Another skill's hit-point buff at the start: the shield is made again from 1,200.
    PassiveSkillKit::LayStanding(BuffEffectScript::ClassName, owner, controller->GetCoreGameSource(),
                                 PassiveSkillKit::StatBuffParams(BonusType::HPMult, 1.2f), {.showInUI = false});
    NextFrame();
    // The pointer is fetched again because the rebuild may have put another effect in place of the
    // first.
    SpellShieldEffect* shield = skill->Shield();
    ASSERT_NE(shield, nullptr);
    // The new base is 1200, which gives a cap of 600 and a shield of 360. Adding the old share
    // would make 660, cut to 600, so the two outcomes cannot be confused.
    EXPECT_FLOAT_EQ(shield->MaxShieldHealth(), 600);
    EXPECT_FLOAT_EQ(shield->ShieldHealth(), 360) << "the share of the new max HP, not both shares";
    // The owner holds its 0.7 and the buff's 1.2. A third entry would mean that the rebuild left
    // the earlier 0.7 in place and lowered the max HP twice.
    EXPECT_EQ(BonusCount(owner, BonusType::HPMult), 2u) << "its own bonus once, and the buff's";
    EXPECT_FLOAT_EQ(skill->AmountPerSkillUse(), 180);

    // After the first player turn began, added effects change nothing.
    CoreGameController::FireEvent(controller->Events().OnFirstTurnPlayer);
    PassiveSkillKit::LayStanding(BuffEffectScript::ClassName, owner, controller->GetCoreGameSource(),
                                 PassiveSkillKit::StatBuffParams(BonusType::HPMult, 1.5f), {.showInUI = false});
    NextFrame();
    EXPECT_FLOAT_EQ(shield->ShieldHealth(), 360);
    EXPECT_FLOAT_EQ(shield->MaxShieldHealth(), 600);
}

TEST_F(PassiveSkillSustain, UndyingResolveHealsWhileBelowItsThreshold) {
    StartWith({{"Hero01", {{"PassiveSkillUndyingResolve", R"({"HealthThreshold": 0.4, "BaseHealMult": 0.1, "HealMult": 1})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillUndyingResolve>(owner);
    ASSERT_NE(skill, nullptr);
    struct Step {
        float share;
        bool healing;
    };
    // The comparison is strict: exactly 0.4 already stops the heal. Going from 0.39 to 0.2 must
    // keep one running heal, and 0.1 after the stop must start it again.
    for (const Step s : {Step{0.5f, false}, Step{0.39f, true}, Step{0.2f, true}, Step{0.4f, false}, Step{0.1f, true}}) {
        SetShare(owner, s.share);
        EXPECT_EQ(skill->HealEffect() != nullptr, s.healing) << "at " << s.share;
        // The count on the hero backs up the skill's pointer: it would reveal a heal left behind
        // after the pointer was cleared, or a second one laid beside the first.
        EXPECT_EQ(CountOf(owner, HealOverTimeEffectScript::ClassName), s.healing ? 1 : 0) << "at " << s.share;
    }
    // A stun stops it; its end starts it again while the owner is still low.
    Effect* stun = Stun(owner);
    EXPECT_EQ(skill->HealEffect(), nullptr);
    owner->RemoveEffect(stun, true);
    EXPECT_NE(skill->HealEffect(), nullptr);
    // Healed while stunned, it finds the owner above the threshold as the stun ends.
    stun = Stun(owner);
    // Health changes while the passive is off, so the skill has to look at the current health when
    // it is switched on and cannot rely on what it knew before the stun.
    SetShare(owner, 0.8f);
    owner->RemoveEffect(stun, true);
    EXPECT_EQ(skill->HealEffect(), nullptr);
    EXPECT_EQ(CountOf(owner, HealOverTimeEffectScript::ClassName), 0);
}

TEST_F(PassiveSkillSustain, UndyingResolveSurvivesTheFirstKillingBlow) {
    StartWith({{"Hero01", {{"PassiveSkillUndyingResolve", R"({"HealthThreshold": 0.4})"}}}});
    HeroScript* owner = Hero(0);
    EnemyScript* attacker = Enemy(3, 5);
    ASSERT_NE(attacker, nullptr);
    const auto source = std::make_shared<EnemySource>(attacker);
    // Ten times the max HP kills from any health, and ignoring evasion makes sure the blow lands,
    // so survival can only come from the passive.
    owner->Damage(DamageRequest{.amount = owner->MaxHP() * 10, .source = source, .ignoreEvasion = true});
    EXPECT_FALSE(owner->IsDead());
    // The hero is left with a tenth of one hit point, not a tenth of its health.
    EXPECT_NEAR(owner->CurrentHP(), 0.1f, 0.001f);
    // The second blow falls after a new player turn has begun, which tells a rescue once per
    // battle from a rescue once per turn.
    CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer);
    owner->Damage(DamageRequest{.amount = owner->MaxHP() * 10, .source = source, .ignoreEvasion = true});
    EXPECT_TRUE(owner->IsDead()) << "once per battle";
}

TEST_F(PassiveSkillSustain, WeakenedSpiritHealsWhileEnoughEnemiesAreWeak) {
    StartWith({{"Hero01", {{"PassiveSkillWeakenedSpirit", R"({"ActivationCount": 2, "HealthThreshold": 0.5, "BaseHealMult": 0.1})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillWeakenedSpirit>(owner);
    ASSERT_NE(skill, nullptr);
    EnemyScript* a = Enemy(1, 5);
    EnemyScript* b = Enemy(3, 5);
    EnemyScript* pawn = Enemy(5, 5, {"Enemy", "Pawn"});
    ASSERT_TRUE(a && b && pawn);
    struct Step {
        EnemyScript* enemy;
        float share;
        bool healing;
    };
    // Two enemies must be below half. One is (a), the pawn at 0.1 does not count, b makes two and
    // the heal starts; a at 0.6 leaves one and stops it, a at 0.2 makes two again.
    const std::vector<Step> steps = {{a, 0.4f, false}, {pawn, 0.1f, false}, {b, 0.3f, true},
                                     {a, 0.6f, false}, {a, 0.2f, true}};
    for (const Step& s : steps) {
        s.enemy->SetCurrentHP(s.enemy->MaxHP() * s.share);
        EXPECT_EQ(skill->HealEffect() != nullptr, s.healing);
    }
    Effect* stun = Stun(owner);
    EXPECT_EQ(skill->HealEffect(), nullptr);
    // No enemy's health changes here, so the heal returns only because the skill counts the weak
    // enemies again when it is switched on.
    owner->RemoveEffect(stun, true);
    EXPECT_NE(skill->HealEffect(), nullptr);

    // An enemy that leaves the board stops counting, though its health never changed.
    const engine::Handle<EnemyScript> gone(b);
    engine::Destroy(&b->gameObject());
    // The handle is watched because b must not be read once its object is destroyed; the run gives
    // the removal up to 2 to take effect.
    RunUntil([&gone] { return !gone; }, 2);
    // Only a is left at 0.2. The pawn is still on the board at 0.1 and still not counted, so one
    // is short of the two needed.
    EXPECT_EQ(skill->EnemiesBelowThreshold(), 1);
    EXPECT_EQ(skill->HealEffect(), nullptr);
}

TEST_F(PassiveSkillSustain, RepairHealsTheHeroNearestTheLaunchPoint) {
    StartWith({{"Hero01", {}}, {"Hero02", {{"PassiveSkillRepair", R"({"HealMult": 0.1, "ActivateChance": 1})"}}}});
    HeroScript* owner = Hero(1);
    HeroScript* nearest = Hero(0);
    // Puts the launch point on hero 0, so the target is another hero than the owner. A chance of 1
    // takes the luck out of every turn start.
    BattleStateEditor::Of(*controller).launchPos = {nearest->Position().x, nearest->Position().y};
    SetShare(nearest, 0.5f);
    Effect* silence = Status(*nearest, nearest->StatusEffects(), EffectType::Silence);
    ASSERT_NE(silence, nullptr);
    CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer);
    // Half health plus 0.1 of the max HP gives 0.6; the same turn start also removes the silence.
    EXPECT_NEAR(nearest->CurrentHP(), nearest->MaxHP() * 0.6f, 0.01f);
    EXPECT_FALSE(nearest->IsSilenced()) << "cleansed";

    // Stunned, the owner repairs nobody; after the stun it does again.
    Effect* stun = Stun(owner);
    CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer);
    EXPECT_NEAR(nearest->CurrentHP(), nearest->MaxHP() * 0.6f, 0.01f);
    owner->RemoveEffect(stun, true);
    CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer);
    EXPECT_NEAR(nearest->CurrentHP(), nearest->MaxHP() * 0.7f, 0.01f);

    // Nobody within reach: logged, nobody healed.
    BattleStateEditor::Of(*controller).launchPos = {nearest->Position().x + 100, nearest->Position().y + 100};
    // The hero stands at 0.7 of its health, so a heal that still reached it would show.
    const float before = nearest->CurrentHP();
    CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer);
    EXPECT_FLOAT_EQ(nearest->CurrentHP(), before);
    EXPECT_NE(Errors().find("Can't apply Repair passive skill - can't find a hero target"), std::string::npos);
}

TEST_F(PassiveSkillSustain, DescriptionsShowTheirShares) {
    StartWith({{"Hero01", {}}});
    using Describe = std::string (*)(const engine::Dictionary&, int, const HeroData*, const HeroScript*);
    struct Case {
        Describe describe;
        std::vector<std::pair<std::string, float>> parameters;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {&PassiveSkillSpellShield::GetCumulativeLevelDesc, {{"MaxShieldMult", 0.5f}, {"Amount", 0.25f}}, {"50%", "25%"}},
        {&PassiveSkillUndyingResolve::GetCumulativeLevelDesc, {{"HealthThreshold", 0.35f}, {"BaseHealMult", 0.06f}}, {"35%", "6%"}},
        {&PassiveSkillWeakenedSpirit::GetCumulativeLevelDesc, {{"ActivationCount", 3}, {"HealthThreshold", 0.4f}}, {">3<", ">40<"}},
        {&PassiveSkillRepair::GetCumulativeLevelDesc, {{"HealMult", 0.05f}, {"ActivateChance", 0.1f}}, {"5%", "10%"}},
    };
    for (const Case& c : cases) {
        engine::Dictionary parameters;
        // Each value is stored as a float, so the activation count arrives as 3.0 and must still
        // read as a bare 3 between its tags.
        for (const auto& [key, value] : c.parameters) parameters.Set(key, value);
        const std::string text = c.describe(parameters, 1, nullptr, Hero(0));
        for (const std::string& shown : c.shown) EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
        EXPECT_EQ(text.find("PASSIVE_SKILL"), std::string::npos) << "every line has its text: " << text;
        EXPECT_EQ(text.find("SKILL_DESC"), std::string::npos) << text;
    }
}

}  // namespace
