/*
 * Drives hero upgrades (rank, skill level, star, level and runes) from the local check to the
 * state after the reply. An upgrade call that breaks a local rule returns false and sends nothing;
 * otherwise it returns true, and hero, purse and scrolls change when a successful reply arrives,
 * which the tests allow for by running a few engine frames. The fixture syncs the hero and sets
 * the purse to exact amounts, so costs can be checked to the unit. One test installs scripted
 * replies instead, to see what a bad answer does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "src/model/ModelRequests.h"
#include "src/model/PotionModel.h"
#include "src/model/ScrollModel.h"
#include "src/foundation/ServerResponse.h"
#include "tests/src/model/HeroFixture.h"

namespace {

using herotest::HeroTest;

class HeroUpgrades : public HeroTest {
protected:
    HeroUpgrades() { LoadSave(); }

    /// Hero01 as the server sends it: owned, at `level` and `rank`, skills at the given levels.
    HeroData& ServerHero01(int level, int rank, const std::vector<bool>& runes, int leader, int active, int passive) {
        engine::List runeList(runes.begin(), runes.end());
        engine::Dictionary hero{{"hero_id", "Hero01"}, {"level", level}, {"rank", rank}, {"stars", 1},
                                {"rune", runeList},
                                {"skills", engine::List{engine::Dictionary{{"skill_id", "H1_Leader"}, {"level", leader}},
                                                        engine::Dictionary{{"skill_id", "H1_Active"}, {"level", active}},
                                                        engine::Dictionary{{"skill_id", "H1_Passive"}, {"level", passive}}}}};
        heroes->Sync(engine::Dictionary{{"hero", engine::Dictionary{{"owned_heroes", engine::List{hero}}}}});
        return Hero("Hero01");
    }
    // Spending everything held before adding leaves exactly the given amounts, whatever the save
    // or an earlier table row left in the purse.
    void SetPurse(int gold, int diamonds) {
        Player().SpendGold(Player().Gold());
        Player().SpendDiamonds(Player().Diamond());
        Player().AddGold(gold);
        Player().AddDiamonds(diamonds);
    }
};

// ---------------------------------------------------------------------------------------
// Rank

TEST_F(HeroUpgrades, ARankUpIsRefusedWithNothingSpentOrSentUnlessEveryRuleHolds) {
    struct Case {
        const char* name;
        int level;
        int rank;
        std::vector<bool> runes;
        int gold;
        int diamondsOffered;
        bool allowed;
        // Text the log must contain when the local check refuses; rows that pass that check leave
        // it empty.
        const char* logged;
        bool refusedByTheServer = false;
    };
    // Rank 1 costs 1000 gold and needs hero level 5 and both rune slots filled; a locally refused
    // row breaks one rule at a time. Offering diamonds lifts the local gold check, so 300 gold
    // with 4 diamonds is still posted. The offer itself must be covered by the purse, so 9 offered
    // with 5 held is refused.
    const Case cases[] = {
        {"allowed", 5, 0, {true, true}, 1200, 0, true, ""},
        // The server prices the rank from the design: diamonds named in the request buy no gold.
        {"diamonds offered for missing gold", 5, 0, {true, true}, 300, 4, true, "", true},
        {"not enough gold", 5, 0, {true, true}, 999, 0, false, "not enough gold: 999/1000"},
        {"fewer diamonds than offered", 5, 0, {true, true}, 1200, 9, false, "not enough diamonds: 5/9"},
        {"max rank", 30, 3, {true, true}, 99999, 0, false, "it is at the highest rank"},
        {"hero level too low", 4, 0, {true, true}, 1200, 0, false, "rank 1 needs hero level 5"},
        {"empty rune slot", 5, 0, {true, false}, 1200, 0, false, "Cannot add rank because slot 1 isn't equipped."},
    };
    for (const Case& c : cases) {
        // Syncing the hero again for each row undoes the rank and rune changes of the row before.
        HeroData& hero = ServerHero01(c.level, c.rank, c.runes, 0, 1, 0);
        SetPurse(c.gold, 5);
        // The capture belongs to one row, so a POST line from an earlier row cannot satisfy or
        // spoil this row's check.
        testsupport::LogCapture log;
        int rankEvents = 0;
        auto counting = heroes->HeroRankChangedDelegate.Subscribe([&](HeroData&) { ++rankEvents; });

        int replies = 0;
        EXPECT_EQ(heroes->AddRankServer(hero, c.diamondsOffered, [&](const ServerResponse&) { ++replies; }), c.allowed)
            << c.name;
        EXPECT_EQ(log.Contains("POST /heroes/rank_up/Hero01 to Api"), c.allowed) << c.name;
        EXPECT_EQ(hero.rank(), c.rank) << c.name << ": nothing changes before the reply";
        engine_.RunFrames(3);
        EXPECT_EQ(replies, c.allowed ? 1 : 0) << c.name;
        // Two kinds of row end in the else branch: those refused locally, where no callback runs,
        // and the one the server refused, where the callback ran once. In both, rank, runes and
        // purse must be what they were before the call.
        if (c.allowed && !c.refusedByTheServer) {
            EXPECT_EQ(hero.rank(), c.rank + 1) << c.name;
            EXPECT_EQ(Player().Gold(), c.gold - 1000) << c.name;
            EXPECT_EQ(Player().Diamond(), 5) << c.name << ": the rank costs no diamond";
            EXPECT_EQ(hero.GetNumberOfEquippedRunes(), 0) << c.name << ": the runes are used up";
            EXPECT_EQ(rankEvents, 1) << c.name;
        } else {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
            if (c.refusedByTheServer) {
                EXPECT_TRUE(log.Contains("The server refused the rank-up of Hero01")) << c.name;
            }
            EXPECT_EQ(hero.rank(), c.rank) << c.name;
            EXPECT_EQ(Player().Gold(), c.gold) << c.name;
            EXPECT_EQ(Player().Diamond(), 5) << c.name;
            EXPECT_EQ(hero.runeSlots(), c.runes) << c.name;
            EXPECT_EQ(rankEvents, 0) << c.name;
        }
    }
}

TEST_F(HeroUpgrades, ARankUpUnlocksTheSkillsOfTheNewRank) {
    // The hero meets the rules for rank 1 exactly, and its leader and passive skills start locked
    // at 0. The rank-up raises both to 1 without a skill upgrade being requested.
    HeroData& hero = ServerHero01(5, 0, {true, true}, 0, 1, 0);
    SetPurse(1000, 0);
    ASSERT_TRUE(heroes->AddRankServer(hero, 0));
    engine_.RunFrames(3);
    EXPECT_EQ(SkillLevel("Hero01", "H1_Leader"), 1);
    EXPECT_EQ(SkillLevel("Hero01", "H1_Passive"), 1);
}

TEST_F(HeroUpgrades, AHeroNotOwnedCannotRankUp) {
    // Gold and both runes are supplied so that neither can be the cause; the log line ties the
    // refusal to ownership.
    SetPurse(5000, 0);
    heroes->EquipRune("Hero02", 0);
    heroes->EquipRune("Hero02", 1);
    EXPECT_FALSE(heroes->AddRankServer(Hero("Hero02"), 0));
    EXPECT_TRUE(log_.Contains("Cannot add rank to a hero you don't own"));
    EXPECT_EQ(Player().Gold(), 5000);
}

TEST_F(HeroUpgrades, TheRankQuestionIgnoresGoldOnlyWhenAsked) {
    HeroData& hero = ServerHero01(5, 0, {true, true}, 0, 1, 0);
    SetPurse(999, 0);
    // The second argument takes gold out of the question: at a price of 1000, a purse of 999
    // passes with it and fails without it. Runes are checked in both modes, so clearing the slots
    // turns even the lenient answer to false.
    EXPECT_TRUE(heroes->CanRankUp(hero, true));
    EXPECT_FALSE(heroes->CanRankUp(hero, false));
    SetPurse(1000, 0);
    EXPECT_TRUE(heroes->CanRankUp(hero, false));
    heroes->ClearAllRuneSlots("Hero01");
    EXPECT_FALSE(heroes->CanRankUp(hero, true));
}

// ---------------------------------------------------------------------------------------
// Skill levels

TEST_F(HeroUpgrades, ASkillLevelUpIsCheckedAgainstTheSkillsMaximumAndItsCosts) {
    struct Case {
        const char* name;
        int heroLevel;
        int activeLevel;
        int gold;
        int scrolls;
        bool allowed;
        const char* logged;
    };
    // Level 2 of H1_Active needs hero level 5, 100 gold and 2 ScrollA; level 3 hero level 10
    // and 300 gold; the data's level 4 lies beyond MaxHeroSkillLevel 3.
    const Case cases[] = {
        {"allowed", 5, 1, 150, 2, true, ""},
        {"hero level above the skill cap", 12, 2, 300, 0, true, ""},
        {"not enough gold", 5, 1, 99, 2, false, "not enough gold: 99/100"},
        {"max skill level", 20, 3, 9999, 9, false, "level 4 is beyond its maximum"},
        {"hero level too low", 4, 1, 150, 2, false, "the hero lacks its level or scrolls"},
        {"missing scrolls", 5, 1, 150, 1, false, "the hero lacks its level or scrolls"},
        {"locked skill", 5, 0, 150, 2, false, "Cannot upgrade a skill that hasn't been unlocked yet!"},
    };
    // In the second allowed row, hero level 12 is more than the 10 that skill level 3 asks for,
    // and that level needs no ScrollA, so holding 0 scrolls is enough.
    for (const Case& c : cases) {
        HeroData& hero = ServerHero01(c.heroLevel, 0, {false, false}, 0, c.activeLevel, 0);
        SetPurse(c.gold, 0);
        ScrollModel& scrolls = *ScrollModel::instance();
        // The scroll count lives in a shared instance and carries over between rows, so it is
        // emptied before the row's amount is added.
        scrolls.ConsumeScrolls("ScrollA", scrolls.GetScrollAmount("ScrollA"));
        if (c.scrolls > 0) scrolls.AddScroll("ScrollA", c.scrolls);
        testsupport::LogCapture log;
        std::vector<std::string> skillEvents;
        auto counting = heroes->HeroSkillChangedDelegate.Subscribe(
            [&](HeroData&, const HeroSkillData& skill) { skillEvents.push_back(skill.ServerSkillID()); });

        const HeroSkillData& skill = hero.allHeroSkillData().find("H1_Active")->second;
        int replies = 0;
        EXPECT_EQ(heroes->AddSkillLevelServer(hero, skill, 0, [&](const ServerResponse&) { ++replies; }), c.allowed)
            << c.name;
        EXPECT_EQ(log.Contains("POST /heroes/Hero01/H1_Active/level_up_skill to Api"), c.allowed) << c.name;
        EXPECT_EQ(SkillLevel("Hero01", "H1_Active"), c.activeLevel) << c.name << ": nothing changes before the reply";
        engine_.RunFrames(3);
        EXPECT_EQ(replies, c.allowed ? 1 : 0) << c.name;
        if (c.allowed) {
            // The two allowed rows get here. Going up from level 1 costs 100 gold and 2 scrolls,
            // so 150 gold ends at 50; going up from level 2 costs 300 gold and no scrolls, so 300
            // ends at 0.
            const int cost = c.activeLevel == 1 ? 100 : 300;
            EXPECT_EQ(SkillLevel("Hero01", "H1_Active"), c.activeLevel + 1) << c.name;
            EXPECT_EQ(Player().Gold(), c.gold - cost) << c.name;
            EXPECT_EQ(scrolls.GetScrollAmount("ScrollA"), c.activeLevel == 1 ? c.scrolls - 2 : c.scrolls) << c.name;
            EXPECT_EQ(skillEvents, std::vector<std::string>{"H1_Active"}) << c.name;
        } else {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
            EXPECT_EQ(SkillLevel("Hero01", "H1_Active"), c.activeLevel) << c.name;
            EXPECT_EQ(Player().Gold(), c.gold) << c.name;
            EXPECT_EQ(scrolls.GetScrollAmount("ScrollA"), c.scrolls) << c.name;
            EXPECT_TRUE(skillEvents.empty()) << c.name;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Replies

/// The reply every rank-up and skill level gets while a ScriptedUpgradeReplies is installed.
ServerResponse& ScriptedUpgradeReply() {
    // One static object serves all calls. The installed handlers read it when they run, so
    // assigning to it changes the next reply without installing anything again.
    static ServerResponse reply;
    return reply;
}

/// The model's calls with the two upgrades answered at once by ScriptedUpgradeReply.
class ScriptedUpgradeReplies {
public:
    // The copy keeps the other requests as they were, and just the two upgrades are replaced
    // below. Members are initialised in declaration order, so before_ has to stay declared ahead
    // of scripted_, which is copied from *before_.
    ScriptedUpgradeReplies() : before_(&ModelRequests::Get()), scripted_(*before_) {
        // The callback runs inside the request call, so the reply is handled before AddRankServer
        // returns and a test needs no engine frames to see its effect.
        scripted_.rankUpHero = [](const std::string&, int, ModelRequests::Callback callback) {
            callback(ScriptedUpgradeReply());
        };
        scripted_.upgradeHeroSkill = [](const std::string&, const std::string&, int, ModelRequests::Callback callback) {
            callback(ScriptedUpgradeReply());
        };
        ModelRequests::Install(&scripted_);
    }
    // Install was given the address of a member, so the earlier pointer must be put back before
    // this object goes away. Scripted replies therefore last exactly as long as the object is in
    // scope.
    ~ScriptedUpgradeReplies() { ModelRequests::Install(before_); }

private:
    const ModelRequests* before_;
    ModelRequests scripted_;
};

TEST_F(HeroUpgrades, AFailedEmptyOrMalformedUpgradeReplyLeavesTheHeroAndThePurseAsTheyWere) {
    struct Case {
        const char* name;
        int status;
        std::optional<engine::Dictionary> data;
    };
    // The status alone does not decide. Three rows answer 200 but carry no data, a dictionary
    // without "transaction", or a "transaction" that is a text; each must be treated as nothing to
    // apply.
    const Case cases[] = {
        {"a refusal", 400, engine::Dictionary{}},
        {"an empty success", 200, std::nullopt},
        {"a success without a transaction", 200, engine::Dictionary{}},
        {"a transaction that is no object", 200, engine::Dictionary{{"transaction", "gold"}}},
    };
    ScriptedUpgradeReplies scripted;
    for (const Case& c : cases) {
        ScriptedUpgradeReply() = ServerResponse("/heroes", c.status, "", c.data);
        HeroData& hero = ServerHero01(5, 0, {true, true}, 0, 1, 0);
        // The purse covers both the rank at 1000 gold and the skill level at 100, and the line
        // below tops the scrolls up to exactly 2. Both requests thus pass the local checks, which
        // leaves the reply as the reason that nothing changes.
        SetPurse(2000, 5);
        ScrollModel& scrolls = *ScrollModel::instance();
        scrolls.AddScroll("ScrollA", 2 - scrolls.GetScrollAmount("ScrollA"));
        int replies = 0;
        // True means that the request went out, not that it succeeded, so it is expected even for
        // the refusal.
        EXPECT_TRUE(heroes->AddRankServer(hero, 0, [&](const ServerResponse&) { ++replies; })) << c.name;
        const HeroSkillData& skill = hero.allHeroSkillData().find("H1_Active")->second;
        EXPECT_TRUE(heroes->AddSkillLevelServer(hero, skill, 0, [&](const ServerResponse&) { ++replies; })) << c.name;
        EXPECT_EQ(replies, 2) << c.name << ": the caller hears the reply either way";
        EXPECT_EQ(hero.rank(), 0) << c.name;
        EXPECT_EQ(hero.GetNumberOfEquippedRunes(), 2) << c.name;
        EXPECT_EQ(SkillLevel("Hero01", "H1_Active"), 1) << c.name;
        EXPECT_EQ(Player().Gold(), 2000) << c.name;
        EXPECT_EQ(scrolls.GetScrollAmount("ScrollA"), 2) << c.name;
    }
    EXPECT_TRUE(log_.Contains("The reply to the rank-up of Hero01 carries no transaction; nothing is applied"));
}

// ---------------------------------------------------------------------------------------
// Stars

TEST_F(HeroUpgrades, AHeroNotOwnedIsUnlockedStraightToItsUnlockStar) {
    // Stars 1 to 3 take 60 shards together, so 65 leaves 5. Star 4 alone needs 40, which gives the
    // 5/40 in the last log check.
    HeroData& hero = Hero("Hero02");
    heroes->AddShards("Hero02", 65);
    SetPurse(1000, 7);
    std::vector<std::string> calls;
    ASSERT_TRUE(heroes->AddStarServer(hero, 3, [&] { calls.push_back("begin"); }, [&] { calls.push_back("complete"); }));
    EXPECT_FALSE(hero.IsUnlocked()) << "the host makes the record: nothing before its reply";
    engine_.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "complete"}));
    EXPECT_EQ(hero.stars(), 3);
    EXPECT_EQ(hero.shards(), 5) << "the shards of stars 1 to 3";
    EXPECT_TRUE(hero.IsUnlocked());
    EXPECT_EQ(SkillLevel("Hero02", "H2_Active"), 1) << "skills without a rank requirement unlock";
    EXPECT_EQ(Player().Gold(), 1000) << "a star-up spends no gold";
    EXPECT_EQ(Player().Diamond(), 7);

    EXPECT_FALSE(heroes->AddStarServer(hero, 0));
    EXPECT_TRUE(log_.Contains("Cannot star up Hero02. Not enough shards:5/40"));
}

TEST_F(HeroUpgrades, AnOwnedHerosStarUpIsTheServersAndChargesTheStarsGold) {
    HeroData& hero = Hero("Hero02");
    heroes->AddShards("Hero02", 65);
    ASSERT_TRUE(heroes->AddStarServer(hero, 0));  // the unlock, to 3 stars
    engine_.RunFrames(3);
    // The unlock left 5 shards, so 100 more make 105: star 4 takes 40 and leaves 65, then star 5
    // takes 50 and leaves 15.
    heroes->AddShards("Hero02", 100);
    // The price depends on the hero's current stars, so it is fetched before each star-up; asking
    // after the reply would give the price of the star after that. A purse one short of it must be
    // refused.
    const int fourth = heroes->GetAddStarGoldRequirements(hero);
    SetPurse(fourth - 1, 0);
    EXPECT_FALSE(heroes->AddStarServer(hero, 0));
    EXPECT_TRUE(log_.Contains("Cannot star up Hero02: not enough gold"));
    EXPECT_EQ(hero.stars(), 3);

    SetPurse(100000, 0);
    std::vector<std::string> calls;
    ASSERT_TRUE(heroes->AddStarServer(
        hero, 0, [&] { calls.push_back("begin"); }, [&] { calls.push_back("complete"); },
        [&](const ServerResponse& reply) { calls.push_back(reply.IsSuccess() ? "accepted" : "refused"); }));
    EXPECT_TRUE(log_.Contains("POST /heroes/star_up/Hero02 to Api"));
    EXPECT_EQ(hero.stars(), 3) << "nothing changes before the reply";
    engine_.RunFrames(3);
    // The order is part of the check: begin and complete run before the callback that receives the
    // reply itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "complete", "accepted"}));
    EXPECT_EQ(hero.stars(), 4);
    EXPECT_EQ(hero.shards(), 65);
    EXPECT_EQ(Player().Gold(), 100000 - fourth);

    const int fifth = heroes->GetAddStarGoldRequirements(hero);
    ASSERT_TRUE(heroes->AddStarServer(hero, 0));
    engine_.RunFrames(3);
    EXPECT_EQ(hero.stars(), 5);
    EXPECT_EQ(hero.shards(), 15);
    EXPECT_EQ(Player().Gold(), 100000 - fourth - fifth);
    EXPECT_FALSE(heroes->AddStarServer(hero, 0));
    EXPECT_TRUE(log_.Contains("Hero02 reached max stars"));
}

TEST_F(HeroUpgrades, UnlockingIgnoresGoldAndAStarUpDoesNot) {
    HeroData& hero = Hero("Hero03");
    heroes->AddShards("Hero03", 30);
    // The purse is one gold short, which separates the questions: CanBeUnlocked passes without the
    // gold, and CanStarUp does so just when its second argument is true.
    SetPurse(99, 0);  // star 2 asks for 100 gold
    EXPECT_TRUE(heroes->CanBeUnlocked(hero));
    EXPECT_TRUE(heroes->CanStarUp(hero, true));
    EXPECT_FALSE(heroes->CanStarUp(hero, false));
}

// ---------------------------------------------------------------------------------------
// Levels

TEST_F(HeroUpgrades, ALevelUpNeedsThePotionsAndTheGoldOfTheNextLevel) {
    PotionModel& potions = *PotionModel::instance();
    // The potion model gets the same static tables that the hero model uses, so both work from one
    // set of xp requirements per level.
    potions.SetHeroTables(&heroes->StaticData());
    potions.Load(SaveDict<ISavableGame>());
    HeroData& hero = Hero("Hero01");  // level 1: 20 xp to level 2
    const int gold = heroes->GetSoftCurrencyCostReqToLevelUp(1);
    SetPurse(gold, 0);
    EXPECT_FALSE(heroes->CanLevelUp(hero, true)) << "no potions";
    // One XP50 is enough for the 20 xp to level 2, and the purse holds exactly the gold for it, so
    // taking away a single gold afterwards must turn the answer.
    potions.AddPotion("XP50", 1);
    EXPECT_TRUE(heroes->CanLevelUp(hero, false));
    EXPECT_TRUE(heroes->CanUpgradeAnything(hero, false));
    SetPurse(gold - 1, 0);
    EXPECT_FALSE(heroes->CanLevelUp(hero, false));
    EXPECT_TRUE(heroes->CanLevelUp(hero, true));

    EXPECT_FALSE(heroes->CanLevelToMax(hero));
    potions.AddPotion("XP50", 1000);
    // The purse still holds one gold less than the first level-up costs, so this answer rests on
    // the potions and the level cap and not on gold.
    EXPECT_TRUE(heroes->CanLevelToMax(hero)) << "the potions reach the cap of 20";
    // At level 20 the hero is at its cap, so neither the large stock of potions nor ignoring gold
    // allows another level.
    heroes->SyncLevelXP("Hero01", 20, 0);
    EXPECT_FALSE(heroes->CanLevelToMax(hero));
    EXPECT_FALSE(heroes->CanLevelUp(hero, true));
}

// ---------------------------------------------------------------------------------------
// Runes and the server's reply

TEST_F(HeroUpgrades, ARuneIsEquippedOnlyWhenTheSlotAsksForOneThatIsHeld) {
    int runeEvents = 0;
    auto counting = heroes->HeroRuneChangedDelegate.Subscribe([&](HeroData&) { ++runeEvents; });
    // The fixture's heroes name no runes for their slots, so every slot asks for none.
    EXPECT_FALSE(heroes->EquipRuneServer(Hero("Hero01"), 0));
    EXPECT_FALSE(log_.Contains("/equip/"));
    engine_.RunFrames(3);
    EXPECT_FALSE(Hero("Hero01").IsRuneSlotFilled(0));
    EXPECT_EQ(runeEvents, 0);
    // EquipRune fills the slot directly, although the slot names no rune, and raises the event
    // once. The EquipRuneServer call above stops before a request is sent, so it leaves both the
    // slot and the event count untouched.
    heroes->EquipRune("Hero01", 1);
    EXPECT_TRUE(Hero("Hero01").IsRuneSlotFilled(1));
    EXPECT_EQ(runeEvents, 1);
}

}  // namespace
