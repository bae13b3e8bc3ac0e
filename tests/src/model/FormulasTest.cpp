/*
 * Checks the arithmetic of FormulasModel against numbers worked out by hand, from rounding through
 * hero, skill and enemy values to progression curves. A typical test builds a BonusSet, passes its
 * container to a formula and compares the float exactly, which works because most inputs are
 * halves, quarters or whole numbers. The formulas also read static state: the tunables of
 * ServerVarsModel, the hero tables and the shared PlayerModel. FormulasTest sets that state up
 * before each test and puts it back afterwards, so a test may overwrite tunables freely.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/EnemyBaseInfo.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroStaticData.h"
#include "src/model/PlayerModel.h"
#include "tests/support/LogCapture.h"

namespace {

using F = FormulasModel;
using SV = ServerVarsModel;
using testsupport::LogCapture;

/// A container holding one bonus per given type.
struct BonusSet {
    // Types left out of the list stay neutral: a sum type then adds 0 and a factor type multiplies
    // by 1.
    BonusSet(std::initializer_list<std::pair<BonusType, float>> values) {
        for (const auto& [type, value] : values) bonuses.AddBonus(type, value);
    }
    // The pointer leads into this object, so the BonusSet has to outlive every formula call that
    // uses it; the tests keep it in a named variable for that reason.
    const Bonuses* get() const { return &bonuses; }
    Bonuses bonuses;
};

/// The built-in bonus rules, the fixture's enemy growth table (levels 5 and 6), and hero
/// tables with three ranks (HP x1, x1.5, x2; damage x1, x2, x3) and levels 1 to 30.
class FormulasTest : public testing::Test {
protected:
    // The rank rows are addressed by their position in the list, counted from 0, so rank 2 is the
    // third row with HP x2 and damage x3.
    FormulasTest() {
        Bonuses::ParseBonusInfo();
        engine::Resources::SetRoot(std::filesystem::path(TEST_FIXTURE_DIR) / "FormulasFixture");
        EXPECT_TRUE(tables_.ParseHeroRankInfo(R"([{"HPBonus": 1, "DmgBonus": 1}, {"HPBonus": 1.5, "DmgBonus": 2},
                                                 {"HPBonus": 2, "DmgBonus": 3}])"));
        // Builds {"1": {}, "2": {}, ... "30": {}}. The rows are empty because the XP and gold of
        // each level come from the two functions passed along; the highest key is what later caps
        // hero levels at 30.
        std::string levels = "{";
        for (int level = 1; level <= 30; ++level) levels += (level > 1 ? ", \"" : "\"") + std::to_string(level) + "\": {}";
        EXPECT_TRUE(tables_.ParseHeroLevelUpInfo(levels + "}", &F::GetHeroXpRequirement, &F::GetHeroGoldRequirement));
        // FormulasModel keeps only a pointer to this fixture's member, so the destructor has to
        // clear it.
        F::SetHeroTables(&tables_);
    }
    ~FormulasTest() override {
        // The destructor body runs before the members are destroyed, so the static pointer is
        // cleared while tables_ still exists.
        F::SetHeroTables(nullptr);
        InstanceManager::Reset();
        SV::RestoreDefaults();
        engine::Resources::SetRoot(builtInRoot_);
    }

    // Goes through Sync with the nested form {"player": {"level": n}}, and so changes the
    // PlayerModel instance that the formulas consult.
    void SetPlayerLevel(int level) {
        engine::Dictionary player{{"level", level}};
        PlayerModel::instance()->Sync(engine::Dictionary{{"player", player}});
    }

    // Member initializers run before the constructor body, so this holds the root as it was before
    // the fixture folder replaced it.
    const std::filesystem::path builtInRoot_ = engine::Resources::Root();
    engine::Engine engine_;
    LogCapture log_;
    HeroStaticData tables_;
};

// ---------------------------------------------------------------------------------------
// Rounding

TEST(FormulasRounding, GetRoundedValueKeepsTwoDecimalsBelowTenOneBelowAHundredAndWholeNumbersAbove) {
    struct Case {
        float amount;
        float rounded;
    };
    // The number of decimals is picked from the value before rounding: 99.96 is below a hundred,
    // so it is scaled to 999.6, rounded to 1000 and comes back as 100. Exact halves go to the even
    // neighbour, which is why 100.5 falls to 100 while 101.5 rises to 102.
    const Case cases[] = {
        {123.456f, 123}, {12.345f, 12.3f}, {1.2345f, 1.23f}, {2.5f, 2.5f},   // 250 exactly stays
        {0.125f, 0.12f},                                                     // 12.5: the even neighbour
        {100.5f, 100},   {101.5f, 102},    {10.25f, 10.2f}, {10.35f, 10.4f},  // x 10 is 103.5 in floats
        {99.96f, 100},   {-3.14159f, -3.14f}, {0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(F::GetRoundedValue(c.amount), c.rounded) << c.amount;
}

TEST_F(FormulasTest, Round2TakesTheHundredAtItsPlaceInTheProductAndHalvesGoToEven) {
    // GetDamageBase: ((DamageBase + base) x 100) x DamageMult, then rounded.
    struct Case {
        float base;
        float damageMult;
        float result;
    };
    const Case cases[] = {
        {0.125f, 1, 0.12f},   // x 100 = 12.5 exactly
        {1.25f, 0.1f, 0.12f},  // 125 x 0.1 = 12.5
        {1.35f, 0.1f, 0.14f},  // 135 x 0.1 = 13.5
        {1.26f, 0.1f, 0.13f},
        {0.06f, 1.25f, 0.08f},  // 6 x 1.25 = 7.5 to 8; multiplying by 100 last would give 0.07
        {0.1f, 1.45f, 0.14f},   // 14.5 to 14; last it would be 14.500001, 0.15
    };
    // The order of the multiplications is part of the result. For 0.06 and 1.25 the hundred comes
    // first, giving 6 and then exactly 7.5, a half that goes to 8. Changing the order moves such
    // halves slightly off and shifts the last digit.
    for (const Case& c : cases) {
        BonusSet bonuses{{BonusType::DamageMult, c.damageMult}};
        EXPECT_EQ(F::GetDamageBase(c.base, bonuses.get()), c.result) << c.base << " x " << c.damageMult;
    }
    // Hero HP is rounded at the same place: 12.5 hundredths go to 12.
    EXPECT_EQ(F::GetHeroHP(0.125f), 0.12f);
}

// ---------------------------------------------------------------------------------------
// Hero stats

TEST_F(FormulasTest, WithoutAContainerEveryFormulaEqualsItsValueWithAnEmptyOne) {
    const Bonuses empty;
    // Each lambda fixes the other arguments and casts whole-number results to float, so that
    // formulas of different shapes fit one table. A formula that takes a container belongs here,
    // since a null pointer has to mean no bonuses.
    const std::vector<std::pair<const char*, std::function<float(const Bonuses*)>>> formulas = {
        {"GetHeroHP", [](const Bonuses* b) { return F::GetHeroHP(123.456f, b); }},
        {"GetDamageBase", [](const Bonuses* b) { return F::GetDamageBase(10, b); }},
        {"GetBallDamage", [](const Bonuses* b) { return F::GetBallDamage(10.005f, b); }},
        {"GetHeroBallCount", [](const Bonuses* b) { return float(F::GetHeroBallCount(4, b)); }},
        {"GetDurability", [](const Bonuses* b) { return float(F::GetDurability(60, b)); }},
        {"GetAimerDispersion", [](const Bonuses* b) { return F::GetAimerDispersion(0.2f, b); }},
        {"GetLaunchSpeed", [](const Bonuses* b) { return F::GetLaunchSpeed(20, b); }},
        {"GetLaunchDelay", [](const Bonuses* b) { return F::GetLaunchDelay(0.05f, b); }},
        {"GetLaunchWidth", [](const Bonuses* b) { return F::GetLaunchWidth(0.5f, b); }},
        {"GetAimerLength", [](const Bonuses* b) { return F::GetAimerLength(14, b); }},
        {"GetHeroBlockChance", [](const Bonuses* b) { return F::GetHeroBlockChance(0.1f, b); }},
        {"GetHeroBlockRate", [](const Bonuses* b) { return F::GetHeroBlockRate(0.3f, b); }},
        {"GetHeroCritChance", [](const Bonuses* b) { return F::GetHeroCritChance(0.05f, b); }},
        {"GetHeroCritRate", [](const Bonuses* b) { return F::GetHeroCritRate(1.5f, b); }},
        {"GetTotalArmour", [](const Bonuses* b) { return F::GetTotalArmour(0.05f, b); }},
        {"GetTotalEvasion", [](const Bonuses* b) { return F::GetTotalEvasion(0.03f, b); }},
        {"GetPlayerDamageReduction", [](const Bonuses* b) { return F::GetPlayerDamageReduction(40, b); }},
        {"GetSkillDamageAmount", [](const Bonuses* b) { return F::GetSkillDamageAmount(7, 1.2f, 0.8f, 1.1f, b); }},
        {"GetSkillHealAmount", [](const Bonuses* b) { return F::GetSkillHealAmount(300, 0.2f, 1.3f, 1, b); }},
        {"GetActiveSkillManaCost", [](const Bonuses* b) { return float(F::GetActiveSkillManaCost(3, b)); }},
        {"GetActiveSkillMaxUses", [](const Bonuses* b) { return float(F::GetActiveSkillMaxUses(2, b)); }},
        {"GetPowerUpAmount", [](const Bonuses* b) { return F::GetPowerUpAmount(5, b); }},
        {"GetEnemyHP", [](const Bonuses* b) { return F::GetEnemyHP(5, 1.3f, b); }},
        {"GetEnemyDamage", [](const Bonuses* b) { return F::GetEnemyDamage(6, 1.5f, b); }},
        {"GetEnemyDamageMult", [](const Bonuses* b) { return F::GetEnemyDamageMult(nullptr, b); }},
        {"GetDamageSustained", [](const Bonuses* b) { return F::GetDamageSustained(50, 0.2f, b); }},
    };
    for (const auto& [name, formula] : formulas) EXPECT_EQ(formula(nullptr), formula(&empty)) << name;
    // Equality alone would also hold if both sides were wrong in the same way, so three formulas
    // are tied to their plain inputs.
    EXPECT_EQ(F::GetDamageBase(10), 10.0f);
    EXPECT_EQ(F::GetHeroBallCount(4), 4);
    EXPECT_EQ(F::GetDurability(60), 60);
}

TEST_F(FormulasTest, EachHeroFormulaReadsItsBonusTypes) {
    // Values of the MultAdd types are added to 1 before they multiply, so 0.5 means x1.5. The ball
    // damage starts from the finished damage base, hence 54 in the second line.
    const BonusSet damage{{BonusType::DamageBase, 2},       {BonusType::DamageMult, 1.5f},
                          {BonusType::DamageMultAdd, 0.5f}, {BonusType::DungeonMult, 2},
                          {BonusType::BallDamageMult, 2},   {BonusType::BallDamageMultAdd, 0.25f}};
    EXPECT_EQ(F::GetDamageBase(10, damage.get()), 54.0f);   // 12 x 1.5 x 1.5 x 2
    EXPECT_EQ(F::GetBallDamage(10, damage.get()), 135.0f);  // 54 x 2 x 1.25

    // HPBase is added after all the factors, so 10 stays 10. DamageBase above works the other way
    // round: it joins the base first and is multiplied with it.
    const BonusSet hp{{BonusType::HPBase, 10}, {BonusType::HPMult, 2}, {BonusType::HPMultAdd, 0.5f}, {BonusType::DungeonMult, 1.5f}};
    EXPECT_EQ(F::GetHeroHP(100, hp.get()), 460.0f);  // 10 + 1.5 x (1.5 x 200)
    // 100 - 1000 would be negative; hero HP stops at 0.1 and so never reaches zero here.
    const BonusSet hpDown{{BonusType::HPBase, -1000}};
    EXPECT_EQ(F::GetHeroHP(100, hpDown.get()), 0.1f);

    // Only the whole part of the StartingBalls bonus counts, so 1.9 adds one ball, and the product
    // is cut once more.
    const BonusSet balls{{BonusType::StartingBalls, 1.9f}, {BonusType::StartingBallsMult, 1.5f}};
    EXPECT_EQ(F::GetHeroBallCount(4, balls.get()), 7);  // 1.5 x (4 + 1) = 7.5, toward zero
    // (60 + 10) x 0.5 = 35, so the flat bonus is scaled too.
    const BonusSet durability{{BonusType::Durability, 10}, {BonusType::DurabilityMult, 0.5f}};
    EXPECT_EQ(F::GetDurability(60, durability.get()), 35);

    // The flat bonus comes before the factor: (0.75 - 0.5) x 2 = 0.5 and (14 + 2) x 1.5 = 24. With
    // 0.2 the sum is negative and the dispersion stops at 0.
    const BonusSet aimer{{BonusType::AimerDispersion, -0.5f}, {BonusType::AimerDispersionMult, 2},
                         {BonusType::AimerLengthBase, 2},    {BonusType::AimerLengthMult, 1.5f}};
    EXPECT_EQ(F::GetAimerDispersion(0.2f, aimer.get()), 0.0f);
    EXPECT_EQ(F::GetAimerDispersion(0.75f, aimer.get()), 0.5f);
    EXPECT_EQ(F::GetAimerLength(14, aimer.get()), 24.0f);

    // The two sets push the launch values past both ends of their ranges. A speed of 20 becomes 40
    // or 0.2 and is held at the tunable maximum or minimum, while 10 x 2 = 20 lies between them
    // and passes unchanged. Width has 0 as its lower end: 0.5 - 1 gives 0.
    const BonusSet fast{{BonusType::LaunchSpeedMult, 2}, {BonusType::LaunchDelayMult, 10}, {BonusType::LaunchWidthMult, 4}};
    const BonusSet slow{{BonusType::LaunchSpeedMult, 0.01f}, {BonusType::LaunchDelayMult, 0.1f}, {BonusType::LaunchWidth, -1}};
    EXPECT_EQ(F::GetLaunchSpeed(20, fast.get()), SV::LaunchSpeedMax);
    EXPECT_EQ(F::GetLaunchSpeed(20, slow.get()), SV::LaunchSpeedMin);
    EXPECT_EQ(F::GetLaunchSpeed(10, fast.get()), 20.0f);
    EXPECT_EQ(F::GetLaunchDelay(0.05f, fast.get()), SV::LaunchDelayMax);
    EXPECT_EQ(F::GetLaunchDelay(0.05f, slow.get()), SV::LaunchDelayMin);
    EXPECT_EQ(F::GetLaunchWidth(0.5f, fast.get()), 2.0f);
    EXPECT_EQ(F::GetLaunchWidth(1, fast.get()), SV::LaunchWidthMax);
    EXPECT_EQ(F::GetLaunchWidth(0.5f, slow.get()), 0.0f);

    // Chances and rates add up, while armour and evasion are summed first and then multiplied:
    // (0.25 + 0.25) x 2 = 1 and (0.75 + 0.25) x 0.5 = 0.5. For the crit rate the flat 0.5 joins
    // the 1.5 before both factors apply.
    const BonusSet combat{{BonusType::BlockChance, 0.25f}, {BonusType::BlockRate, 0.5f},   {BonusType::CritChance, 0.5f},
                          {BonusType::CritRate, 0.5f},     {BonusType::CritRateMult, 2},   {BonusType::CritRateMultAdd, 0.5f},
                          {BonusType::ArmourBase, 0.25f},  {BonusType::ArmourMult, 2},     {BonusType::EvasionBase, 0.25f},
                          {BonusType::EvasionMult, 0.5f},  {BonusType::PlayerDamageReduction, 0.5f}};
    EXPECT_EQ(F::GetHeroBlockChance(0.25f, combat.get()), 0.5f);
    EXPECT_EQ(F::GetHeroBlockRate(0.25f, combat.get()), 0.75f);
    EXPECT_EQ(F::GetHeroCritChance(0.25f, combat.get()), 0.75f);
    EXPECT_EQ(F::GetHeroCritRate(1.5f, combat.get()), 6.0f);  // 2 x 2 x 1.5
    EXPECT_EQ(F::GetTotalArmour(0.25f, combat.get()), 1.0f);
    EXPECT_EQ(F::GetTotalEvasion(0.75f, combat.get()), 0.5f);
    EXPECT_EQ(F::GetPlayerDamageReduction(100, combat.get()), 50.0f);
    EXPECT_EQ(F::GetHeroDamage(12.5f, 4), 50.0f);
}

TEST_F(FormulasTest, BaseNumbersGrowWithLevelStarsAndRank) {
    SV::StarHPGrowth = 2;
    SV::StarDamageGrowth = 3;
    struct Case {
        int level, stars, rank;
        float hp, damage;
    };
    // Each value is base x growth^(level - 1) x star growth^(stars - 1) x rank factor. The last
    // row gives 10 x 2 x 2 x 1.5 for HP and 5 x 2 x 3 x 2 for damage, both 60.
    const Case cases[] = {
        {1, 0, 0, 10, 5},        // no star counts as one
        {1, 1, 0, 10, 5},
        {3, 1, 0, 40, 20},        // growth 2, squared
        {3, 3, 0, 160, 180},      // star power squared: 4 and 9
        {3, 3, 2, 320, 540},      // rank 2: HP x2, damage x3
        {2, 2, 1, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", stars " << c.stars << ", rank " << c.rank);
        EXPECT_EQ(F::GetHeroBaseHP(10, 2, c.level, c.stars, c.rank), c.hp);
        EXPECT_EQ(F::GetBaseBallDamage(5, 2, c.level, c.stars, c.rank), c.damage);
    }
    // GetBaseBallDamage is not rounded; GetHeroBaseHP is, at its hundredths.
    EXPECT_EQ(F::GetBaseBallDamage(1.001f, 1, 1, 1, 0), 1.001f);
    EXPECT_EQ(F::GetHeroBaseHP(1.00125f, 1, 1, 1, 0), 1.0f);
    // This has to stand before the call with rank 7, because log_ collects messages for the whole
    // test and that call adds one.
    EXPECT_TRUE(log_.OfLevel(engine::LogLevel::Error).empty());

    // A rank the tables lack adds no factor, and says so.
    EXPECT_EQ(F::GetHeroBaseHP(10, 2, 1, 1, 7), 10.0f);
    EXPECT_TRUE(log_.Contains("No HeroRankInfo for rank 7"));
}

TEST_F(FormulasTest, PowerLevelWeighsDamageByCritsAndOnlyTheHPByEvasion) {
    // Crit chance 0.5 at rate 2 turns 100 damage into 150. Blocking takes a quarter off the 200
    // HP, and dividing the remaining 150 by 1 - 0.5 evasion gives 300.
    EXPECT_EQ(F::GetPowerLevel(100, 200, 0.5f, 2, 0.5f, 0.5f, 0.5f), 450.0f);  // 150 + 150 / 0.5
    // 100.2 x 1.5 + 300 = 450.3, and any fraction lifts the result to the next whole number.
    EXPECT_EQ(F::GetPowerLevel(100.2f, 200, 0.5f, 2, 0.5f, 0.5f, 0.5f), 451.0f);  // the ceiling
    EXPECT_EQ(F::GetPowerLevel(100, 200, 0, 2, 0, 0.5f, 0), 300.0f);
    // Evasion 1 makes the divisor zero. The result is a float infinity and is not capped, so
    // callers have to expect it.
    EXPECT_TRUE(std::isinf(F::GetPowerLevel(100, 200, 0, 1, 0, 1, 1)));  // certain evasion
}

// ---------------------------------------------------------------------------------------
// Skills

TEST_F(FormulasTest, SkillNumbersReadTheSkillBonuses) {
    // The last argument of the damage formula scales the base before the flat bonus joins: 4 x 0.5
    // = 2, then 2 + 1 = 3. The remaining factors apply to that sum.
    const BonusSet skill{{BonusType::SkillDamage, 1}, {BonusType::SkillDamageMult, 2}, {BonusType::SkillDamageMultAdd, 0.5f},
                         {BonusType::SkillHeal, 10},  {BonusType::SkillHealMult, 2},   {BonusType::SkillHealMultAdd, 0.25f},
                         {BonusType::ManaCost, -1.5f}, {BonusType::MaxUses, 1.9f},     {BonusType::PowerUpAdd, 1},
                         {BonusType::PowerUpMult, 2},  {BonusType::PowerUpMultAdd, 0.5f}};
    EXPECT_EQ(F::GetSkillDamageAmount(4, 1.5f, 2, 0.5f, skill.get()), 27.0f);  // (2 + 1) x 1.5 x 2 x 2 x 1.5
    EXPECT_EQ(F::GetSkillHealAmount(90, 0.5f, 2, 1, skill.get()), 250.0f);     // (90 + 10) x 0.5 x 2 x 2 x 1.25
    EXPECT_EQ(F::GetSkillHealAmount(123.456f, 1, 1, 1, nullptr), 123.0f);  // GetRoundedValue
    EXPECT_EQ(F::GetSkillHealAmount(12.345f, 1, 1, 1, nullptr), 12.3f);
    // The bonus is cut to its whole part before the addition: -1.5 counts as -1, so the cost is 3
    // - 1 = 2. Cutting the sum 1.5 instead would give 1.
    EXPECT_EQ(F::GetActiveSkillManaCost(3, skill.get()), 2);  // the whole part, toward zero
    EXPECT_EQ(F::GetActiveSkillMaxUses(2, skill.get()), 3);
    // (3 + 1) x 2 x 1.5 = 12.
    EXPECT_EQ(F::GetPowerUpAmount(3, skill.get()), 12.0f);
}

// ---------------------------------------------------------------------------------------
// Enemies

TEST_F(FormulasTest, EnemyHPIsAWholeNumberOfAtLeastOneFromTheGrowthTable) {
    // The fixture's growth row for level 5 holds 100 HP and the one for level 6 holds 120.5. The
    // calls with a single float skip the table and show only the final step, rounding halves to
    // even with a floor of 1.
    EXPECT_EQ(F::GetEnemyHP(5, 1.5f), 150.0f);
    EXPECT_EQ(F::GetEnemyHP(6, 1), 120.0f);  // 120.5: the even neighbour
    EXPECT_EQ(F::GetEnemyHP(99, 2), 1.0f);   // a level the table lacks has no HP
    EXPECT_EQ(F::GetEnemyHP(2.5f), 2.0f);
    EXPECT_EQ(F::GetEnemyHP(3.5f), 4.0f);
    EXPECT_EQ(F::GetEnemyHP(0.2f), 1.0f);
    const BonusSet bonuses{{BonusType::HPBase, 10}, {BonusType::HPMult, 2}, {BonusType::HPMultAdd, 0.5f}, {BonusType::DungeonMult, 2}};
    // As with heroes, HPBase is added after the factors and is not multiplied.
    EXPECT_EQ(F::GetEnemyHP(5, 1, bonuses.get()), 610.0f);  // 10 + 2 x (1.5 x 200)
}

TEST_F(FormulasTest, EnemyDamageAndItsMultiplierNeverFallBelowZero) {
    // Level 5 has a growth damage of 10, so the call without bonuses gives 10 x 2 = 20. The
    // missing row for level 99 counts as 0, which leaves (0 + 5) x 2 x 0.5 x 2 x 2 = 20.
    const BonusSet bonuses{{BonusType::DamageBase, 5}, {BonusType::DamageMult, 0.5f}, {BonusType::DamageMultAdd, 1},
                           {BonusType::DungeonMult, 2}};
    EXPECT_EQ(F::GetEnemyDamage(5, 2), 20.0f);
    EXPECT_EQ(F::GetEnemyDamage(5, 2, bonuses.get()), 60.0f);  // (10 + 5) x 2 x 0.5 x 2 x 2
    EXPECT_EQ(F::GetEnemyDamage(99, 2, bonuses.get()), 20.0f);  // no growth row: the bonus base alone
    // 1 - 3 makes the factor -2, and the result is held at 0 so that a hit cannot heal.
    const BonusSet negative{{BonusType::DamageMultAdd, -3}};
    EXPECT_EQ(F::GetEnemyDamage(5, 1, negative.get()), 0.0f);

    EnemyBaseInfo kind("Grunt");
    kind.SetDamageMult(1.5f);
    // Without a kind its own multiplier counts as 1. DamageBase plays no part here, since the
    // function returns a pure factor: 1.5 x 0.5 x 2 x 2 = 3 for the kind below.
    EXPECT_EQ(F::GetEnemyDamageMult(nullptr, bonuses.get()), 2.0f);  // 2 x 2 x (1 x 0.5)
    EXPECT_EQ(F::GetEnemyDamageMult(&kind, bonuses.get()), 3.0f);
    EXPECT_EQ(F::GetEnemyDamageMult(&kind, negative.get()), 0.0f);
}

TEST_F(FormulasTest, ArmourShrinksTheDamageTaken) {
    EXPECT_EQ(F::GetDamageSustained(100, 0), 100.0f);
    EXPECT_FLOAT_EQ(F::GetDamageSustained(610, 1), 285.0f);
    // DamageTakenMult multiplies directly and DamageTakenMultAdd is added to 1 first: 100 x 0.5 x
    // 1.5 = 75.
    const BonusSet taken{{BonusType::DamageTakenMult, 0.5f}, {BonusType::DamageTakenMultAdd, 0.5f}};
    EXPECT_EQ(F::GetDamageSustained(100, 0, taken.get()), 75.0f);
    EXPECT_EQ(F::GetEnemyDisplayLevel(25), 25 - SV::EnemyToHeroLevelAdjustment);
}

// ---------------------------------------------------------------------------------------
// Progression and economy

TEST_F(FormulasTest, HeroXpAndGoldCurvesRoundDownPerSegment) {
    // Without the powers (exponent bases 1): 10 a level to level 5, then 100 a level to 10.
    SV::HeroXpReqMult1 = 10;
    SV::HeroXpReqExpoBase1 = 1;
    SV::HeroXpReqBase = 5;
    SV::HeroXpReqRound = 10;
    SV::HeroXpReqLvMax1 = 5;
    SV::HeroXpReqLvMax2 = 10;
    SV::HeroXpReqMult2 = 100;
    SV::HeroXpReqExpoBase2 = 1;
    EXPECT_EQ(F::GetHeroXpRequirement(3), 30);    // 35 down to tens
    EXPECT_EQ(F::GetHeroXpRequirement(7), 250);   // 50 + 5 + 2 x 100
    EXPECT_EQ(F::GetHeroXpRequirement(20), 550);  // the second segment stops at 5 levels

    // Gold rounds each segment by its own step before adding them, unlike XP. At level 10 the
    // first part goes from 55 to 50 and the second from 150 to 100, making 150; rounding the total
    // of 205 would give another number.
    SV::HeroGoldReqMult1 = 10;
    SV::HeroGoldReqExpoBase1 = 1;
    SV::HeroGoldReqBase = 5;
    SV::HeroGoldReqRound1 = 10;
    SV::HeroGoldReqLvMax1 = 5;
    SV::HeroGoldReqLvMax2 = 10;
    SV::HeroGoldReqMult2 = 30;
    SV::HeroGoldReqExpoBase2 = 1;
    SV::HeroGoldReqRound2 = 100;
    EXPECT_EQ(F::GetHeroGoldRequirement(3), 30);
    EXPECT_EQ(F::GetHeroGoldRequirement(5), 50);   // not above LvMax1: no second segment
    EXPECT_EQ(F::GetHeroGoldRequirement(7), 50);   // 55 to 50, and 60 to 0 on its own
    EXPECT_EQ(F::GetHeroGoldRequirement(10), 150);  // 50 + 150 to 100

    // The sweep is meant for the built-in tunables, so the hand-made ones have to go first. It
    // checks that every requirement is a multiple of the rounding step and that none is lower than
    // the one before.
    SV::RestoreDefaults();
    int previous = 0;
    for (int level = 1; level <= 60; ++level) {
        const int xp = F::GetHeroXpRequirement(level);
        EXPECT_EQ(xp % SV::HeroXpReqRound, 0) << level;
        EXPECT_GE(xp, previous) << level;
        previous = xp;
    }
    EXPECT_EQ(F::GetHeroXpRequirement(1), 20);  // 10 x 1.01 + 10 = 20.1
}

TEST_F(FormulasTest, TheHeroLevelCapFollowsThePlayerBetweenTheLimitAndTheData) {
    SV::MaxHeroLevelBeforeLimit = 10;
    // Player level 0 (not loaded) or no tables: the two tunables alone.
    SetPlayerLevel(0);
    EXPECT_EQ(F::GetCurrentMaxHeroLevelPossible(), 10);
    SetPlayerLevel(15);
    F::SetHeroTables(nullptr);
    EXPECT_EQ(F::GetCurrentMaxHeroLevelPossible(), 10);
    // Of the two tunables the smaller one wins, here 8 against 10.
    SV::MaxHeroLevel = 8;
    EXPECT_EQ(F::GetCurrentMaxHeroLevelPossible(), 8);

    // MaxHeroLevel is still 8 but no longer takes part once the tables and a player level are
    // known. Player level 5 is raised to the limit of 10, 15 is used as it is, and 35 is cut to
    // the 30 levels of the data.
    F::SetHeroTables(&tables_);  // the data allows 30
    struct Case {
        int player, cap;
    };
    for (Case c : {Case{5, 10}, Case{15, 15}, Case{35, 30}}) {
        SetPlayerLevel(c.player);
        EXPECT_EQ(F::GetCurrentMaxHeroLevelPossible(), c.cap) << "player level " << c.player;
    }
}

TEST_F(FormulasTest, TheChargeGrowsByOneEveryTenPlayerLevels) {
    // Integer division does the stepping: 10 + 19 / 10 = 11 and 10 + 20 / 10 = 12.
    for (auto [level, charge] : {std::pair{1, 10}, {9, 10}, {10, 11}, {19, 11}, {20, 12}}) {
        SetPlayerLevel(level);
        EXPECT_EQ(F::GetPlayerChargeAmount(), charge) << level;
    }
}

TEST_F(FormulasTest, DungeonsScaleLevelsAndHPInSegments) {
    // Built-in tunables: base 11, 3 a stage, -1 a stage from stage 3; HP +2% a turn to 10,
    // +10% to 14, +20% after.
    EXPECT_EQ(F::GetDungeonBaseLevel(0), 11);
    EXPECT_EQ(F::GetDungeonBaseLevel(2), 17);
    // The reduction counts the stages past the third: 11 + 3 x 5 - (5 - 3) = 24.
    EXPECT_EQ(F::GetDungeonBaseLevel(5), 24);
    EXPECT_FLOAT_EQ(F::GetDungeonHpMult(0), 1);
    EXPECT_FLOAT_EQ(F::GetDungeonHpMult(5), 1.1f);
    EXPECT_FLOAT_EQ(F::GetDungeonHpMult(12), 1.4f);
    // Each segment adds its own share: 10 turns of 0.02, 4 of 0.1 and 6 of 0.2 give 1 + 0.2 + 0.4
    // + 1.2 = 2.8. Such fractions are inexact in floats, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(F::GetDungeonHpMult(20), 2.8f);
}

TEST(FormulasUnused, ChestCostAndPotionAmounts) {
    using namespace std::chrono_literals;
    EXPECT_EQ(F::ChestFormulas::GetChestOpenCost(0s), 0);
    // Each started block of ten minutes costs 8, so one second costs as much as ten minutes and
    // one second more doubles the price. No time left costs nothing.
    EXPECT_EQ(F::ChestFormulas::GetChestOpenCost(1s), 8);
    EXPECT_EQ(F::ChestFormulas::GetChestOpenCost(10min), 8);
    EXPECT_EQ(F::ChestFormulas::GetChestOpenCost(10min + 1s), 16);
    EXPECT_EQ(F::NOT_DONE_GetPotionAmount("XP1"), 1);
    EXPECT_EQ(F::NOT_DONE_GetPotionAmount("XP2"), 5);
    EXPECT_EQ(F::NOT_DONE_GetPotionAmount("XP3"), 10);
    // An unknown name falls back to 1.
    EXPECT_EQ(F::NOT_DONE_GetPotionAmount("Elixir"), 1);
}

}  // namespace
