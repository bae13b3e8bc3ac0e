/*
 * Exercises HeroData on small fixture tables: creation, derived stats, progress, rune slots,
 * skills, copying, the saved form and sorting. A hero combines its own progress with a
 * HeroBaseInfo from heroTables_ and gets its stats from FormulasModel. HeroData and FormulasModel
 * reach the tables through static pointers, and the tunables, PlayerModel and ScrollModel are
 * shared as well, so HeroDataTest connects everything before each test and disconnects it
 * afterwards. Assigned skill slots go through a static lookup that single tests install over a
 * local pool hero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroSkillStaticData.h"
#include "src/model/HeroStaticData.h"
#include "src/model/Item.h"
#include "src/model/PlayerModel.h"
#include "src/model/ScrollModel.h"
#include "tests/support/LogCapture.h"

namespace {

using SV = ServerVarsModel;
using testsupport::LogCapture;

/// The tables of HeroDataFixture: HeroA (unlock star 1; HP 50 and damage 5, skill damage 3,
/// all growing x2 a level; skills A_Active, A_Leader, A_Passive and a missing one) and HeroB
/// (unlock star 3); ranks x1, x1.5, x2 on HP and x1, x2, x3 on damage; stars x1.5 on HP and
/// x1.25 on damage; 4 rune slots, skills up to level 3, hero levels to 20 (10 before the limit).
class HeroDataTest : public testing::Test {
protected:
    // The tunables are set before any hero is made, because a new hero takes its number of rune
    // slots from RunesPerRank. Values a test depends on are fixed here instead of being left to
    // the defaults.
    HeroDataTest() {
        Bonuses::ParseBonusInfo();
        engine::Resources::SetRoot(std::filesystem::path(TEST_FIXTURE_DIR) / "HeroDataFixture");
        SV::RunesPerRank = 4;
        SV::MaxHeroSkillLevel = 3;
        SV::StarHPGrowth = 1.5f;
        SV::StarDamageGrowth = 1.25f;
        SV::MaxHeroLevelBeforeLimit = 10;
        SV::HeroMaxUnlockStars = 5;
        EXPECT_TRUE(heroTables_.LoadProgressionTables(&FormulasModel::GetHeroXpRequirement,
                                                      &FormulasModel::GetHeroGoldRequirement));
        EXPECT_TRUE(skillTables_.Load());
        EXPECT_TRUE(heroTables_.LoadHeroes());
        // Both classes receive plain pointers to members of this fixture, which the destructor has
        // to withdraw.
        FormulasModel::SetHeroTables(&heroTables_);
        HeroData::SetStaticData(&heroTables_, &skillTables_);
    }
    ~HeroDataTest() override {
        // Tests install lambdas that hold a local pool hero by reference. That hero is gone when
        // the destructor runs, so the lookup must not stay in place for the next test.
        HeroData::SetAssignableSkillLookup(nullptr);
        // The pointers are cleared in the destructor body, while the tables they lead to still
        // exist.
        HeroData::SetStaticData(nullptr, nullptr);
        FormulasModel::SetHeroTables(nullptr);
        InstanceManager::Reset();
        SV::RestoreDefaults();
        engine::Resources::SetRoot(builtInRoot_);
    }

    // The result of the lookup is dereferenced directly, so both ids have to be present in the
    // fixture's hero table.
    const HeroBaseInfo& A() { return *heroTables_.GetHeroBaseInfo("HeroA"); }
    const HeroBaseInfo& B() { return *heroTables_.GetHeroBaseInfo("HeroB"); }
    /// HeroA with the given progress.
    HeroData Hero(int level, int stars, int rank, std::string id = "HeroA") {
        return HeroData(std::move(id), "", level, rank, 0, 0, stars, {}, nullptr, A());
    }
    // Keeps the order of the list it is given, so the tests that compare ids also check that
    // order.
    static std::vector<std::string> SkillIds(const std::vector<const HeroSkillData*>& skills) {
        std::vector<std::string> ids;
        for (const HeroSkillData* skill : skills) ids.push_back(skill->ServerSkillID());
        return ids;
    }
    // The record is not checked for null, so this is only for skills the hero really has.
    static int LevelOf(const HeroData& hero, std::string_view serverSkillID) {
        return hero.GetHeroSkillDataByServerID(serverSkillID)->Level();
    }

    // Initialized before the constructor body switches the root to the fixture, so it keeps the
    // earlier one for the destructor.
    const std::filesystem::path builtInRoot_ = engine::Resources::Root();
    engine::Engine engine_;
    LogCapture log_;
    HeroStaticData heroTables_;
    HeroSkillStaticData skillTables_;
};

// ---------------------------------------------------------------------------------------
// Creation

TEST_F(HeroDataTest, AFreshHeroStartsAtLevelOneWithEmptySlotsAndLockedSkills) {
    HeroData hero("HeroA", A());
    EXPECT_EQ(hero.level(), 1);
    EXPECT_EQ(hero.rank(), 0);
    EXPECT_EQ(hero.xp(), 0);
    EXPECT_EQ(hero.shards(), 0);
    EXPECT_EQ(hero.stars(), 0);
    EXPECT_EQ(hero.runeSlots(), std::vector<bool>(4, false));
    // The number of assignable slots comes from the length of the tunable lists of unlock levels,
    // one slot per entry.
    EXPECT_EQ(hero.AssignableActiveSkills().size(), SV::AssignableActiveSkillUnlockLevels.size());
    EXPECT_EQ(hero.AssignablePassiveSkills().size(), SV::AssignablePassiveSkillUnlockLevels.size());
    for (const std::string& slot : hero.AssignablePassiveSkills()) EXPECT_TRUE(slot.empty());

    // Every skill of the kind whose static skill exists, at level 0, by server id.
    EXPECT_EQ(SkillIds(hero.GetAllHeroSkills()), (std::vector<std::string>{"A_Active", "A_Leader", "A_Passive"}));
    // Level 0 means locked: the three records exist from the start but none of them counts as
    // unlocked.
    EXPECT_TRUE(hero.GetAllUnlockedHeroSkills().empty());
    EXPECT_EQ(SkillIds(hero.GetAllLeaderSkills()), std::vector<std::string>{"A_Leader"});
    // The skill without static data is left out of the hero and leaves a log entry, so a gap in
    // the data doesn't stop the hero from being made.
    EXPECT_TRUE(log_.Contains("A_Missing"));
    EXPECT_TRUE(hero.IsLeader());
    EXPECT_FALSE(HeroData("HeroB", B()).IsLeader());

    // The uuid reads as the id until one is given, and never changes the id.
    EXPECT_EQ(hero.uuid(), "HeroA");
    hero.SetUUId("srv-77");
    EXPECT_EQ(hero.uuid(), "srv-77");
    EXPECT_EQ(hero.id(), "HeroA");
    EXPECT_EQ(HeroData(hero).uuid(), "srv-77") << "a working copy keeps it";
    EXPECT_EQ(hero.IconID(), "iconHeroKnight");
    EXPECT_EQ(hero.Rarity(), HeroData::RarityEnum::Common);
    EXPECT_EQ(HeroData("HeroB", B()).Rarity(), HeroData::RarityEnum::Rare);
    // Ranks are stored from 0 and shown from 1.
    EXPECT_EQ(HeroData::GetDisplayableRank(hero.rank()), 1);
}

TEST_F(HeroDataTest, TheProgressConstructorTakesTheGivenValuesAndSkillLevels) {
    // Only A_Active is in the map. The other skills of the kind are still created, at level 0, so
    // a partial map is enough.
    HeroData::SkillMap skills;
    skills.emplace("A_Active", HeroSkillData(skillTables_.GetHeroSkillBaseInfoByServerID("A_Active"), 2));
    // The numbers are level, rank, XP, shards and stars, in that order. Five rune flags are given
    // for four slots, and the fifth is dropped.
    HeroData hero("HeroA", "uuid-1", 0, 2, 15, 9, 3, {true, false, true, true, true}, &skills, A());
    EXPECT_EQ(hero.level(), 1);  // raised to at least 1
    EXPECT_EQ(hero.rank(), 2);
    EXPECT_EQ(hero.xp(), 15);
    EXPECT_EQ(hero.shards(), 9);
    EXPECT_EQ(hero.stars(), 3);
    EXPECT_EQ(hero.runeSlots(), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(LevelOf(hero, "A_Active"), 2);
    EXPECT_EQ(LevelOf(hero, "A_Leader"), 0);
}

// ---------------------------------------------------------------------------------------
// Derived stats

TEST_F(HeroDataTest, AHerosStatsAreTheFormulasNumbersForItsLevelStarsAndRank) {
    struct Case {
        int level, stars, rank;
        float hp, ballDamage, skillDamageMult;
    };
    // The last row shows both directions of the rounding. Damage is 5 x 2 x 1.5625 x 3 = 46.875,
    // or 4687.5 hundredths, which goes to the even 4688. Skill damage is 3 x 2 x 1.5625 x 3 =
    // 28.125, where 2812.5 goes to 2812.
    const Case cases[] = {
        {1, 0, 0, 50, 5, 3},
        {1, 1, 0, 50, 5, 3},        // one star adds nothing
        {3, 2, 1, 450, 50, 30},     // HP 200 x 1.5 x 1.5; damage 20 x 1.25 x 2
        {2, 3, 2, 450, 46.88f, 28.12f},  // damage 46.875 and 28.125: halves to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", stars " << c.stars << ", rank " << c.rank);
        const HeroData hero = Hero(c.level, c.stars, c.rank);
        EXPECT_EQ(hero.GetMaxHP(), c.hp);
        EXPECT_EQ(hero.GetBaseMaxHP(), c.hp);
        EXPECT_EQ(hero.GetBallDamage(), c.ballDamage);
        EXPECT_EQ(hero.GetBaseBallDamage(), c.ballDamage);
        EXPECT_EQ(hero.GetSkillDamageMult(), c.skillDamageMult);
        EXPECT_EQ(hero.GetBallCount(), 4);
        // The hero's damage multiplies the already rounded ball damage by its four balls, so the
        // last row gives 46.88 x 4 and not 46.875 x 4.
        EXPECT_EQ(hero.GetHeroDamage(), c.ballDamage * 4);
        // The same numbers straight from the formulas.
        EXPECT_EQ(hero.GetMaxHP(), FormulasModel::GetHeroHP(FormulasModel::GetHeroBaseHP(50, 2, c.level, c.stars, c.rank)));
        // The five constants are the kind's crit chance, crit rate, block chance, block rate and
        // evasion, which the getters further down return one by one.
        EXPECT_EQ(hero.GetPowerLevel(), FormulasModel::GetPowerLevel(hero.GetHeroDamage(), c.hp, 0.1f, 1.5f, 0.2f, 0.5f, 0.05f));
    }
    const HeroData hero = Hero(3, 2, 1);
    // The sum is 210 + 405 / 0.95, about 636.3, and is raised to the next whole number.
    EXPECT_EQ(hero.GetPowerLevel(), 637.0f);  // 1.05 x 200 + 0.9 x 450 / 0.95
    EXPECT_EQ(hero.GetDurability(), 60);
    EXPECT_EQ(hero.GetAimerLength(), 14.0f);
    EXPECT_EQ(hero.GetAimerDispersion(), 0.2f);
    EXPECT_EQ(hero.GetBlockChance(), 0.2f);
    EXPECT_EQ(hero.GetBlockRate(), 0.5f);
    EXPECT_EQ(hero.GetCritChance(), 0.1f);
    EXPECT_EQ(hero.GetCritRate(), 1.5f);
    EXPECT_EQ(hero.GetArmour(), 0.25f);
    EXPECT_EQ(hero.GetEvasion(), 0.05f);
    EXPECT_EQ(hero.GetBallRadius(), 0.15f);
    EXPECT_EQ(hero.GetLaunchSpeed(), 22.0f);
    EXPECT_EQ(hero.GetLaunchDelay(), 0.04f);
    EXPECT_EQ(hero.GetLaunchWidth(), 0.3f);
}

TEST_F(HeroDataTest, BonusesChangeTheStatsUntilTheNextRefresh) {
    HeroData hero = Hero(3, 2, 1);
    // AddBonus returns a handle, and the HP bonus is later removed through it. The damage bonus
    // stays active after that removal.
    BonusPtr hp = hero.AddBonus(BonusType::HPMult, 2);
    hero.AddBonus(BonusType::DamageMult, 1.5f);
    EXPECT_EQ(hero.GetBonusAmount(BonusType::HPMult), 2.0f);
    EXPECT_EQ(hero.GetMaxHP(), 900.0f);
    EXPECT_EQ(hero.GetBallDamage(), 75.0f);
    EXPECT_EQ(hero.GetSkillDamageMult(), 45.0f);
    // The first call starts from the hero's present multiplier of 45, bonus included. The base
    // variant below starts from the kind's plain 3 and ignores level, stars, rank and bonuses.
    EXPECT_EQ(FormulasModel::GetSkillDamageAmount(hero, 1, 1, 1), 45.0f);
    EXPECT_EQ(FormulasModel::GetSkillBaseDamageAmount(hero, 2, 1, 1), 6.0f);  // the kind's 3, x 2
    // Healing is a share of the maximum HP with bonuses: 0.1 x 900 = 90.
    EXPECT_EQ(FormulasModel::GetSkillHealAmount(hero, 0.1f, 1, 1), 90.0f);
    // Power here is maximum HP plus hero damage, and the damage is 75 x 4 balls.
    EXPECT_EQ(FormulasModel::GetHeroPower(hero), 900.0f + 300.0f);
    hero.RemoveBonus(hp);
    EXPECT_EQ(hero.GetMaxHP(), 450.0f);

    // A rank-up drops what was added and applies the new rank's factors.
    hero.AddRank();
    EXPECT_EQ(hero.rank(), 2);
    EXPECT_EQ(hero.GetBonusAmount(BonusType::DamageMult), 1.0f);
    EXPECT_EQ(hero.GetMaxHP(), 600.0f);
    // This equals the value before the rank-up only by chance. Then it was 50 x the 1.5 bonus; now
    // it is 5 x 4 x 1.25 x 3 with the bonus gone. The DamageMult check above is what proves the
    // bonus was dropped.
    EXPECT_EQ(hero.GetBallDamage(), 75.0f);

    // So do equipping and clearing runes; copying the flags does not.
    hero.AddBonus(BonusType::HPBase, 5);
    hero.SetRunes({true});
    EXPECT_EQ(hero.GetBonusAmount(BonusType::HPBase), 5.0f);
    hero.EquipRunes(std::vector<int>{1});
    EXPECT_EQ(hero.GetBonusAmount(BonusType::HPBase), 0.0f);
    // The bonus has to be added again, since the refresh caused by EquipRunes removed the first
    // one; otherwise the check after ClearAllRuneSlots would prove nothing.
    hero.AddBonus(BonusType::HPBase, 5);
    hero.ClearAllRuneSlots();
    EXPECT_EQ(hero.GetBonusAmount(BonusType::HPBase), 0.0f);
}

// ---------------------------------------------------------------------------------------
// Identity and progress

TEST_F(HeroDataTest, IdNumIsTheNumberLeftWithoutHero) {
    struct Case {
        const char* id;
        int number;
    };
    // Every "Hero" in the id is taken out and the rest has to be a number. "HeroHero7" leaves "7",
    // while "MyHero3" leaves "My3", which gives 0.
    for (Case c : {Case{"Hero12", 12}, Case{"HeroX", 0}, Case{"MyHero3", 0}, Case{"Hero", 0}, Case{"HeroHero7", 7}})
        EXPECT_EQ(HeroData(c.id, A()).idNum(), c.number) << c.id;
    EXPECT_TRUE(HeroData("MOCK_HERO_1", A()).IsMockedHero());
    EXPECT_FALSE(HeroData("HeroA", A()).IsMockedHero());
}

TEST_F(HeroDataTest, AHeroIsOwnedAtItsUnlockStarOrTheStarCapAndUnlocksWithTheShards) {
    HeroData hero("HeroB", B());  // unlock star 3: shards 10 + 20 + 30
    // One shard short of the 60 needed, so that the single shard added next shows the boundary
    // counts as enough.
    hero.SetShards(59);
    EXPECT_FALSE(hero.IsUnlocked());
    EXPECT_FALSE(hero.CanUnlock());
    hero.AddShards(1);
    EXPECT_TRUE(hero.CanUnlock());

    hero.SetStars(2);
    EXPECT_FALSE(hero.IsUnlocked());
    // The star needed is the lower of the kind's unlock star and this cap, so lowering the cap to
    // 2 makes the two-star hero owned without touching the hero. Once owned it can't be unlocked
    // again, although it still has its 60 shards.
    SV::HeroMaxUnlockStars = 2;
    EXPECT_TRUE(hero.IsUnlocked());
    EXPECT_FALSE(hero.CanUnlock());

    hero.SpendShards(70);
    // Spending does not check the balance: 60 - 70 is stored as it is, so a caller has to compare
    // first.
    EXPECT_EQ(hero.shards(), -10);  // no bounds
    hero.SetStars(-1);
    // Stars, unlike shards, stop at 0, and so the three stars added next give exactly 3.
    EXPECT_EQ(hero.stars(), 0);
    hero.AddStar(3);
    EXPECT_EQ(hero.stars(), 3);
}

TEST_F(HeroDataTest, LevelsAreClampedToTheCurrentCapAndXpIsTakenAsGiven) {
    HeroData hero("HeroA", A());  // player level 1: the cap is MaxHeroLevelBeforeLimit, 10
    // SyncLevelXP holds the level between 1 and the current cap but stores the XP unchanged, even
    // a negative one. SetXP below is the call that raises negative XP to 0.
    hero.SyncLevelXP(0, 50);
    EXPECT_EQ(hero.level(), 1);
    EXPECT_EQ(hero.xp(), 50);
    hero.SyncLevelXP(99, -5);
    EXPECT_EQ(hero.level(), 10);
    EXPECT_EQ(hero.xp(), -5);
    // Setting the level alone leaves the XP where it was.
    hero.SetLevel(7);
    EXPECT_EQ(hero.level(), 7);
    EXPECT_EQ(hero.xp(), -5);
    hero.SetXP(-3);
    EXPECT_EQ(hero.xp(), 0);

    // The cap is read at the time of the call. At player level 15 it lies above the limit of 10
    // and below the 20 levels of the tables, so 15 itself applies.
    PlayerModel::instance()->Sync(engine::Dictionary{{"player", engine::Dictionary{{"level", 15}}}});
    hero.SetLevel(99);
    EXPECT_EQ(hero.level(), 15);
}

// ---------------------------------------------------------------------------------------
// Rune slots

TEST_F(HeroDataTest, RuneFlagsBeyondTheSlotsAreRefusedAndTheRestStays) {
    HeroData hero("HeroA", A());
    // Six flags for four slots: the first four are taken over and the surplus is logged.
    hero.SetRunes({true, false, true, true, true, true});
    EXPECT_EQ(hero.runeSlots(), (std::vector<bool>{true, false, true, true}));
    EXPECT_TRUE(log_.Contains("Length of input for heroData set runes exceeds the total number of rune slots"));
    // A shorter list changes only the slots it covers, so slots 2 and 3 stay filled.
    hero.SetRunes({false});
    EXPECT_EQ(hero.runeSlots(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(hero.GetNumberOfEquippedRunes(), 2);

    // EquipRunes takes slot numbers, not flags. The unknown slot 9 is logged and skipped, and slot
    // 1 is filled all the same.
    hero.EquipRunes(std::vector<int>{1, 9});
    EXPECT_TRUE(hero.IsRuneSlotFilled(1));
    EXPECT_TRUE(log_.Contains("Rune slot 9 does not exist on hero HeroA"));
    // A slot number outside the range, negative ones included, reads as not filled.
    EXPECT_FALSE(hero.IsRuneSlotFilled(-1));
    EXPECT_FALSE(hero.IsRuneSlotFilled(4));
    hero.ClearAllRuneSlots();
    EXPECT_EQ(hero.GetNumberOfEquippedRunes(), 0);
    EXPECT_EQ(hero.GetRuneRequirement(0), "");  // "Heroes" names no runes
}

// ---------------------------------------------------------------------------------------
// Skills

TEST_F(HeroDataTest, AnOwnedHeroUnlocksTheSkillsItsRankReaches) {
    HeroData hero("HeroA", A());
    // Without a star the hero is not owned, and the check unlocks nothing even though its rank
    // would do for the active skill.
    hero.CheckForSkillUnlock();  // not owned
    EXPECT_TRUE(hero.GetAllUnlockedHeroSkills().empty());

    hero.SetStars(1);
    hero.CheckForSkillUnlock();  // rank 0: the active skill only
    EXPECT_EQ(SkillIds(hero.GetAllUnlockedHeroSkills()), std::vector<std::string>{"A_Active"});
    EXPECT_EQ(SkillIds(hero.GetUnlockedActiveSkills()), std::vector<std::string>{"A_Active"});
    EXPECT_TRUE(hero.GetUnlockedPassiveSkills().empty());

    // The rank is set directly, so the check has to be called again before the higher skills count
    // as unlocked.
    hero.SetRank(2);
    hero.CheckForSkillUnlock();
    EXPECT_EQ(hero.GetAllUnlockedHeroSkills().size(), 3u);
    EXPECT_EQ(SkillIds(hero.GetUnlockedLeaderSkills()), std::vector<std::string>{"A_Leader"});
}

TEST_F(HeroDataTest, ASkillCanBeUpgradedBelowItsOwnMaximumWhateverTheHerosLevel) {
    HeroData hero = Hero(5, 1, 0);  // above MaxHeroSkillLevel 3: the skill's level is what counts
    // A skill has two names: this lookup takes the skill ID, such as ActiveSkillTaunt, while
    // GetHeroSkillDataByServerID finds the same record as A_Active.
    HeroSkillData* active = hero.GetHeroSkillData("ActiveSkillTaunt");
    ASSERT_NE(active, nullptr);
    // The skill is brought to level 1 first, because a locked skill at level 0 does not count as
    // upgradable.
    active->SetLevel(1);
    EXPECT_TRUE(hero.CanUpgradeHeroSkill("ActiveSkillTaunt"));

    // What counts is the requirement of the next skill level, so a hero of level 2 is one short
    // for the step from 1 to 2.
    hero.SetLevel(2);  // level 2 asks for hero level 3
    EXPECT_FALSE(hero.CanUpgradeHeroSkill("ActiveSkillTaunt"));
    hero.SetLevel(5);

    active->SetLevel(3);  // the skill's maximum, though the data has a level 4
    EXPECT_FALSE(hero.CanUpgradeHeroSkill("ActiveSkillTaunt"));

    // The leader's level 2 asks for two ScrollA.
    hero.GetHeroSkillData("LeaderSkillHuman")->SetLevel(1);
    EXPECT_FALSE(hero.CanUpgradeHeroSkill("LeaderSkillHuman"));
    // The scrolls are taken from the shared ScrollModel and not from the hero. One item with an
    // amount of 2 covers the requirement.
    ScrollModel::instance()->AddItem(
        Item(ItemType::Scroll, 2, engine::Dictionary{{"scroll_id", "ScrollA"}, {"id", "s1"}}, std::nullopt, {}));
    EXPECT_TRUE(hero.CanUpgradeHeroSkill("LeaderSkillHuman"));

    EXPECT_FALSE(hero.CanUpgradeHeroSkill("ActiveSkillNothing"));
    EXPECT_TRUE(log_.Contains("There is no HeroSkillData for skill ID ActiveSkillNothing"));
}

// CanUpgradeHeroSkill looks at levels and scrolls but not at gold; this wider question adds the
// price. Passing true leaves the gold out, which separates "not enough gold" from "nothing to
// upgrade".
TEST_F(HeroDataTest, UpgradingAnySkillAlsoAsksForTheGoldUnlessIgnored) {
    HeroData hero = Hero(5, 1, 0);
    EXPECT_FALSE(hero.CanUpgradeAnyHeroSkill(true));  // only locked skills
    hero.GetHeroSkillData("ActiveSkillTaunt")->SetLevel(1);  // level 2 costs 500 gold
    EXPECT_FALSE(hero.CanUpgradeAnyHeroSkill(false));
    EXPECT_TRUE(hero.CanUpgradeAnyHeroSkill(true));
    // Exactly the price is enough.
    PlayerModel::instance()->AddGold(500);
    EXPECT_TRUE(hero.CanUpgradeAnyHeroSkill(false));
}

TEST_F(HeroDataTest, SkillRecordsAreAddedOnceRemovedAndLevelledTogether) {
    HeroData hero("HeroA", A());
    // Adding under a key that exists keeps the old record, so the offered level 3 is lost and the
    // skill stays at 0.
    hero.AddSkill("A_Active", HeroSkillData(skillTables_.GetHeroSkillBaseInfoByServerID("A_Active"), 3));
    EXPECT_EQ(LevelOf(hero, "A_Active"), 0);  // the key was taken
    hero.AddSkill("B_Active", HeroSkillData(skillTables_.GetHeroSkillBaseInfoByServerID("B_Active"), 1));
    EXPECT_EQ(hero.GetHeroSkillData("ActiveSkillVolley")->ServerSkillID(), "B_Active");
    hero.RemoveSkill("B_Active");
    // Removing a skill that is already gone does nothing.
    hero.RemoveSkill("B_Active");
    EXPECT_EQ(hero.GetAllHeroSkills().size(), 3u);

    // One level is given to all skills, but each holds it between 0 and its own maximum: 2 stays 2
    // for A_Active and becomes 1 for A_Passive.
    hero.SetSkillLevels(-4);
    EXPECT_EQ(LevelOf(hero, "A_Active"), 0);
    hero.SetSkillLevels(2);
    EXPECT_EQ(LevelOf(hero, "A_Active"), 2);
    EXPECT_EQ(LevelOf(hero, "A_Passive"), 1);  // its maximum
}

// ---------------------------------------------------------------------------------------
// Copies and the saved form

TEST_F(HeroDataTest, AssignedSlotsNameThePoolSkillSoItsLevelIsTheirs) {
    HeroData pool("HeroA", A());  // stands in for the pool hero
    // The lambda holds pool by reference, so pool has to live as long as slots are resolved in
    // this test.
    HeroData::SetAssignableSkillLookup([&](std::string_view id, HeroSkillType) { return pool.GetHeroSkillDataByServerID(id); });
    // A hero of another kind is used, which shows that a slot can name a skill its own hero
    // doesn't have.
    HeroData hero("HeroB", B());
    const HeroSkillData* taunt = pool.GetHeroSkillDataByServerID("A_Active");
    hero.SetAssignedSkill(0, taunt, HeroSkillType::Active);
    // The same object comes back and not a copy, which is why the level raised in the pool on the
    // next line shows up through the slot.
    EXPECT_EQ(hero.GetAssignedSkill(0, HeroSkillType::Active), taunt);
    pool.GetHeroSkillDataByServerID("A_Active")->SetLevel(2);
    EXPECT_EQ(hero.GetAssignedSkill(0, HeroSkillType::Active)->Level(), 2);

    // A passive skill in an active slot, a slot past the end, a type without slots.
    hero.SetAssignedSkill(0, pool.GetHeroSkillDataByServerID("A_Passive"), HeroSkillType::Active);
    EXPECT_TRUE(log_.Contains("skillType Active does not match skillData A_Passive"));
    hero.SetAssignedSkill(1, taunt, HeroSkillType::Active);
    EXPECT_TRUE(log_.Contains("Slot list is null: False, or index is too large: 1 >= 1"));
    hero.SetAssignedSkill(0, nullptr, HeroSkillType::Leader);
    EXPECT_TRUE(log_.Contains("Slot list is null: True, or index is too large: 0 >= "));
    // The three refused calls above left the earlier assignment in place.
    EXPECT_EQ(hero.GetAssignedSkill(0, HeroSkillType::Active), taunt);
    EXPECT_EQ(hero.GetAssignedSkill(3, HeroSkillType::Passive), nullptr);
    EXPECT_TRUE(log_.Contains("skillDataList is null: False, or index is too large: 3 >= 3"));

    // A null skill is the way to empty a slot.
    hero.SetAssignedSkill(0, nullptr, HeroSkillType::Active);
    EXPECT_EQ(hero.GetAssignedSkill(0, HeroSkillType::Active), nullptr);
}

TEST_F(HeroDataTest, ACopyKeepsProgressAndSkillsButNotAssignedSlotsOrBonuses) {
    HeroData pool("HeroA", A());
    HeroData::SetAssignableSkillLookup([&](std::string_view id, HeroSkillType) { return pool.GetHeroSkillDataByServerID(id); });
    HeroData source = Hero(4, 2, 1);
    source.SetXP(7);
    source.SetShards(3);
    source.SetRunes({true, false, true});
    source.GetHeroSkillData("ActiveSkillTaunt")->SetLevel(2);
    source.AddBonus(BonusType::HPMult, 2);
    source.SetAssignedSkill(0, pool.GetHeroSkillDataByServerID("A_Active"), HeroSkillType::Active);

    // Three rune flags were set, and the fourth slot reads false in the copy. The copied skill
    // level belongs to the hero's own skills; the assigned slot comes out empty and the HP factor
    // is back at its neutral 1.
    const HeroData copy(source);
    EXPECT_EQ(copy.id(), "HeroA");
    EXPECT_EQ(copy.level(), 4);
    EXPECT_EQ(copy.rank(), 1);
    EXPECT_EQ(copy.xp(), 7);
    EXPECT_EQ(copy.shards(), 3);
    EXPECT_EQ(copy.stars(), 2);
    EXPECT_EQ(copy.runeSlots(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(LevelOf(copy, "A_Active"), 2);
    EXPECT_EQ(copy.GetAssignedSkill(0, HeroSkillType::Active), nullptr);
    EXPECT_EQ(copy.GetBonusAmount(BonusType::HPMult), 1.0f);

    // CopyHeroData overwrites in place, assigned slots included.
    HeroData target("HeroA", A());
    // The target takes over the slot's skill as well, resolved through the same lookup to the
    // pool's record.
    target.CopyHeroData(source);
    EXPECT_EQ(target.level(), 4);
    EXPECT_EQ(LevelOf(target, "A_Active"), 2);
    EXPECT_EQ(target.GetAssignedSkill(0, HeroSkillType::Active), pool.GetHeroSkillDataByServerID("A_Active"));
}

TEST_F(HeroDataTest, TheSavedFormReadsBackAndFollowsTheKindsSkills) {
    HeroData pool("HeroA", A());
    // The pool's level is made different from the 0 that a fresh skill has, so the saved slot
    // shows where its level was read from.
    pool.GetHeroSkillDataByServerID("A_Passive")->SetLevel(1);
    HeroData::SetAssignableSkillLookup([&](std::string_view id, HeroSkillType) { return pool.GetHeroSkillDataByServerID(id); });
    HeroData hero = Hero(4, 2, 1);
    hero.SetXP(7);
    hero.SetRunes({false, true});
    hero.GetHeroSkillData("ActiveSkillTaunt")->SetLevel(2);
    hero.SetAssignedSkill(2, pool.GetHeroSkillDataByServerID("A_Passive"), HeroSkillType::Passive);
    engine::Dictionary saved = hero.ToSaveValue();
    for (const char* key : {"id", "level", "rank", "xp", "shards", "stars", "runeSlots", "AssignableActiveSkills",
                            "AssignablePassiveSkills", "allHeroSkillData"})
        EXPECT_TRUE(saved.Contains(key)) << key;
    // The order is the save's text: a file is compared and hashed as that text.
    std::vector<std::string> order;
    for (const auto& [key, value] : saved) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"id", "level", "rank", "xp", "shards", "stars", "runeSlots",
                                               "AssignableActiveSkills", "AssignablePassiveSkills", "allHeroSkillData"}));
    const engine::List& passives = saved.Find("AssignablePassiveSkills")->AsList();
    ASSERT_EQ(passives.size(), 3u);
    // Empty slots are written as null and keep their place, so the skill in slot 2 is still third
    // in the list when it is read back.
    EXPECT_TRUE(passives[0].IsNull());
    EXPECT_EQ(passives[2].AsDictionary().Find("Level")->AsInt(), 1);  // the pool's level

    // A skill the kind no longer has goes, and one it gained comes at level 0.
    engine::Dictionary skills = saved.Find("allHeroSkillData")->AsDictionary();
    skills.Remove("A_Passive");
    skills.Set("A_Gone", skills.Find("A_Active")->AsDictionary());
    saved.Set("allHeroSkillData", skills);

    // Loading goes by the kind's skill list and not by the saved one. A_Gone is dropped, and
    // A_Passive, whose record was removed, returns at level 0, although the pool's own A_Passive
    // stays at level 1.
    const HeroData loaded = HeroData::FromSaveValue(saved, A());
    EXPECT_EQ(loaded.level(), 4);
    EXPECT_EQ(loaded.rank(), 1);
    EXPECT_EQ(loaded.xp(), 7);
    EXPECT_EQ(loaded.stars(), 2);
    EXPECT_EQ(loaded.runeSlots(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(SkillIds(loaded.GetAllHeroSkills()), (std::vector<std::string>{"A_Active", "A_Leader", "A_Passive"}));
    EXPECT_EQ(LevelOf(loaded, "A_Active"), 2);
    EXPECT_EQ(LevelOf(loaded, "A_Passive"), 0);
    EXPECT_EQ(loaded.GetHeroSkillDataByServerID("A_Active")->GetMaxLevel(), 3);  // static data attached
    EXPECT_EQ(loaded.GetAssignedSkill(2, HeroSkillType::Passive), pool.GetHeroSkillDataByServerID("A_Passive"));
    EXPECT_EQ(loaded.GetAssignedSkill(0, HeroSkillType::Passive), nullptr);
    // HP is not among the saved keys; it is worked out again from level, stars and rank.
    EXPECT_EQ(loaded.GetMaxHP(), hero.GetMaxHP());

    // Without the pool the slot keeps its skill's identity, at level 0.
    HeroData::SetAssignableSkillLookup(nullptr);
    const engine::Dictionary alone = loaded.ToSaveValue();
    const engine::Value& slot = alone.Find("AssignablePassiveSkills")->AsList()[2];
    EXPECT_EQ(slot.AsDictionary().Find("Level")->AsInt(), 0);
    EXPECT_EQ(HeroData::FromSaveValue(alone, A()).AssignablePassiveSkills()[2], "A_Passive");
}

// ---------------------------------------------------------------------------------------
// Texts and sorting

TEST_F(HeroDataTest, NamesComeFromTheLocalizationOfTheSkin) {
    // The language is chosen first, so that Init already runs with English.
    LocalizationModel::currentLanguage() = Language::English;
    LocalizationModel::Init();
    const HeroData hero("HeroA", A());
    EXPECT_EQ(hero.LocalizedName(), "Sir Ulric");
    EXPECT_EQ(hero.LocalizedNameColor(), "<color=#EA750F>Sir Ulric</color>");
}

TEST_F(HeroDataTest, SortKeysAndTheComparer) {
    LocalizationModel::currentLanguage() = Language::English;
    LocalizationModel::Init();
    std::vector<HeroData> heroes;
    // The heroes are added out of order on purpose, so that no expected result equals the order of
    // insertion.
    heroes.push_back(Hero(5, 1, 0, "HeroC"));
    heroes.push_back(HeroData("HeroB", B()));  // no star: keyed by its rarity, 3
    heroes.push_back(Hero(2, 1, 0, "HeroD"));
    heroes.push_back(Hero(5, 1, 0, "HeroA"));

    auto order = [&](HeroSortingType type) {
        std::vector<const HeroData*> sorted;
        for (const HeroData& hero : heroes) sorted.push_back(&hero);
        const HeroData::HeroComparer comparer(type);
        // HeroA comes out ahead of HeroC at equal level and HP although it was added later, so the
        // comparer itself settles that tie. By name, the three heroes with HeroA's data keep the
        // order in which they were added.
        std::stable_sort(sorted.begin(), sorted.end(), [&](const HeroData* a, const HeroData* b) { return comparer(*a, *b); });
        std::vector<std::string> ids;
        for (const HeroData* hero : sorted) ids.push_back(hero->id());
        return ids;
    };
    EXPECT_EQ(order(HeroSortingType::Level), (std::vector<std::string>{"HeroA", "HeroC", "HeroB", "HeroD"}));
    EXPECT_EQ(order(HeroSortingType::Name), (std::vector<std::string>{"HeroB", "HeroC", "HeroD", "HeroA"}));  // Aela first
    EXPECT_EQ(order(HeroSortingType::HP), (std::vector<std::string>{"HeroA", "HeroC", "HeroD", "HeroB"}));

    // The unowned HeroB is keyed by its rarity in place of its level, which puts it between the
    // heroes of level 5 and level 2.
    EXPECT_EQ(HeroData::GetSortingVal(heroes[1], HeroSortingType::Level), 3.0f);
    EXPECT_EQ(HeroData::GetSortingVal(heroes[0], HeroSortingType::Damage), heroes[0].GetHeroDamage());
    EXPECT_EQ(HeroData::GetSortingVal(heroes[0], HeroSortingType::PowerLevel), heroes[0].GetPowerLevel());
    HeroData threeStars = Hero(1, 3, 0);  // the next star, 4, asks for 40 shards
    threeStars.SetShards(30);
    // The key is the progress to the next star scaled by 10000: 30 / 40 x 10000 = 7500.
    EXPECT_EQ(HeroData::GetSortingVal(threeStars, HeroSortingType::Shards), 7500.0f);
    EXPECT_EQ(HeroData::GetSortingVal(threeStars, HeroSortingType::Star), 3.0f);
    EXPECT_EQ(HeroData::GetSortingVal(threeStars, HeroSortingType::Rarity), 1.0f);
    HeroData capped = Hero(1, 6, 0);  // beyond HeroMaxStars no shards are asked
    // Raising the cap to the hero's own six stars makes it a finished hero, whose key is 0 because
    // no next star sets a shard count to divide by.
    SV::HeroMaxStars = 6;
    EXPECT_EQ(HeroData::GetSortingVal(capped, HeroSortingType::Shards), 0.0f);
}

}  // namespace
