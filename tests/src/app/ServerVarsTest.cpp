/*
 * Checks the static tunables of ServerVarsModel: their built-in values, how a JSON document is
 * laid over them, and what a load does when the document is partial, malformed or too new. The
 * tunables are shared by the whole test process, so the fixture puts the defaults back around each
 * test. The document tests call Apply and then read the statics directly, while a LogCapture made
 * beforehand shows whether the load complained. The component tests let the instance registry
 * create the model from a fixture folder, so loading happens as a side effect of creation. The
 * final test looks only at the order in which singletons are declared.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/RunState.h"
#include "engine/resources/Resources.h"
#include "src/foundation/GameModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/composition/GameRegistrations.h"
#include "src/composition/SingletonCatalog.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/LogCapture.h"

namespace {

using SV = ServerVarsModel;
using engine::LogLevel;
using testsupport::LogCapture;

/// Applies `json` over fresh defaults as the running application would.
bool Apply(std::string_view json) { return SV::ApplyDocument(json, GameModel::appVersion); }

// Adds up warnings, errors and exceptions only. Zero therefore means that the load had no
// complaint, not that it logged nothing at all.
size_t Problems(const LogCapture& log) {
    return log.OfLevel(LogLevel::Warning).size() + log.OfLevel(LogLevel::Error).size() +
           log.OfLevel(LogLevel::Exception).size();
}

// Restoring on both sides matters: SetUp shields a test from values left by earlier ones, and
// TearDown keeps a changed tunable from reaching tests outside this fixture.
class ServerVars : public testing::Test {
protected:
    void SetUp() override { SV::RestoreDefaults(); }
    void TearDown() override { SV::RestoreDefaults(); }
};

// One row of the defaults table. Both numbers are doubles so that integer and floating tunables
// fit in the same table.
struct DefaultCase {
    const char* name;
    // Copied when the table is built, so a row shows the tunable as it was at that moment.
    double actual;
    double expected;
};

TEST_F(ServerVars, BuiltInDefaultsAreTheTunedValues) {
    // Integer tunables need the explicit double(): converting a non-constant int inside braces is
    // a narrowing conversion, which does not compile. Floating ones widen without a cast.
    const DefaultCase cases[] = {
        {"ServerRequestsTimeout", SV::ServerRequestsTimeout, 60},
        {"IAPSpentRegisterAccount", SV::IAPSpentRegisterAccount, 100},
        {"OpenPanelDuration", SV::OpenPanelDuration, 0.4},
        {"ColorFadeDuration", SV::ColorFadeDuration, 0.25},
        {"BuildNumber", double(SV::BuildNumber), 38},
        {"SupportUnreadMessagesPollingRate", SV::SupportUnreadMessagesPollingRate, 300},
        {"StageHeight", double(SV::StageHeight), 10},
        {"StageWidth", double(SV::StageWidth), 7},
        {"BallRadius", SV::BallRadius, 0.1},
        {"BallDurabilityBase", double(SV::BallDurabilityBase), 60},
        {"LaunchSpeedMin", SV::LaunchSpeedMin, 1},
        {"LaunchSpeedMax", SV::LaunchSpeedMax, 32},
        {"LaunchWidthMax", SV::LaunchWidthMax, 3},
        {"BallBounceAngleMin", SV::BallBounceAngleMin, 0.0349066},
        {"BallLaunchAngleMin", SV::BallLaunchAngleMin, 0.0349066},
        {"MinAimerDragAngle", SV::MinAimerDragAngle, 0.2617995},
        {"BallBounceAngleBossMin", SV::BallBounceAngleBossMin, 0.2617995},
        {"HeroKillingBlowEvasion", SV::HeroKillingBlowEvasion, 0.75},
        {"UseWallDurability", double(SV::UseWallDurability), 0},
        {"MaxHerosPerTeam", double(SV::MaxHerosPerTeam), 1},
        {"MaxTeamsOfHeroes", double(SV::MaxTeamsOfHeroes), 5},
        {"MaxRuneRank", double(SV::MaxRuneRank), 0},
        {"RunesPerRank", double(SV::RunesPerRank), 0},
        {"MaxHeroLevel", double(SV::MaxHeroLevel), 40},
        {"StarDamageGrowth", SV::StarDamageGrowth, 1.7024322},
        {"HeroGoldReqLvMax2", double(SV::HeroGoldReqLvMax2), 100},
        {"HeroXpReqExpoBase2", SV::HeroXpReqExpoBase2, 1.03},
        {"MaxAreaIndex", double(SV::MaxAreaIndex), 6},
        {"DungeonUnlockLevel", double(SV::DungeonUnlockLevel), 12},
        {"DungeonIncreasedScalingMult", SV::DungeonIncreasedScalingMult, -1},
        {"TipsUnlockLevel", double(SV::TipsUnlockLevel), 99},
        {"DailyLoginRewardsUnlockLevel", double(SV::DailyLoginRewardsUnlockLevel), 99},
        {"DailyResetTime", double(SV::DailyResetTime), 1},
        {"EnergyIncrementInterval", SV::EnergyIncrementInterval, 3},
        {"ShopResetDuration", SV::ShopResetDuration, 6},
        {"ShopUnlockPlayerLevel", double(SV::ShopUnlockPlayerLevel), 80},
        {"SpecialOffersUnlockPlayerLevel", double(SV::SpecialOffersUnlockPlayerLevel), 99},
        {"TimeStoneBoostCost", double(SV::TimeStoneBoostCost), 0},
        {"GuildUnlockPlayerLevel", double(SV::GuildUnlockPlayerLevel), 99},
        {"GuildDonateUnlockLevel", double(SV::GuildDonateUnlockLevel), 5},
        {"GuildNameLengthCap", double(SV::GuildNameLengthCap), 16},
        {"StoreDiscountRate", SV::StoreDiscountRate, 1},
        {"TournamentNumTiers", double(SV::TournamentNumTiers), 16},
        {"GauntletUnlockLevel", double(SV::GauntletUnlockLevel), 99},
        {"GauntletVaultReshuffleHCCost", double(SV::GauntletVaultReshuffleHCCost), 50},
        {"MaxTournamentAttemptTokens", double(SV::MaxTournamentAttemptTokens), 100},
    };
    // The tolerance absorbs the widening from float: 0.1 kept as a float becomes about
    // 0.1000000015 as a double, so an exact comparison would fail. The row's name is printed
    // because the loop reports no line of its own for each row.
    for (const auto& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-6) << c.name;

    EXPECT_EQ(SV::MinVersion, "0.5.0");
    EXPECT_EQ(SV::GuildDefaultIconID, "defaultGuildIcon_0");
    EXPECT_TRUE(SV::KillSwitches.IsDialogEnabled());
    EXPECT_TRUE(SV::KillSwitches.IsStagePsEnabled());
    EXPECT_EQ(SV::UnblockableEffectTypes, (SV::EffectTypeSet{EffectType::Burn, EffectType::Poison}));
    EXPECT_EQ(SV::HeroTargetWeights, (std::vector<float>{2, 2.5f, 3.5f, 2.5f, 2}));
    EXPECT_EQ(SV::DefaultStartingHeroes, (std::vector<std::string>{"Hero01"}));
    EXPECT_EQ(SV::AssignablePassiveSkillUnlockLevels, (std::vector<int>{7, 13, 21}));
    EXPECT_EQ(SV::TournamentWeekDays, (std::vector<int>{1, 3, 5, 6}));
    EXPECT_EQ(SV::TournamentClientPollingRateSeconds, (SV::FloatPair{300, 60}));
    EXPECT_TRUE(SV::EnergyCostPurchaseMultipliers.empty());
    EXPECT_TRUE(SV::RewardDropByEnemyCreatedToEnemyNumber.empty() && SV::NumDropByFreeCells.empty());

    // The sizes are asserted, not just expected, because front(), back() and the index 12 below
    // are undefined on a list that is too short. Size and a few entries pin each list without
    // repeating it here.
    ASSERT_EQ(SV::ActiveDailyObjectives.size(), 32u);
    EXPECT_EQ(SV::ActiveDailyObjectives.front(), "Daily_DailyRewards_01");
    EXPECT_EQ(SV::ActiveDailyObjectives.back(), "Daily_PurchaseStoreItem_50");
    ASSERT_EQ(SV::ActiveProgressionObjectives.size(), 58u);
    EXPECT_EQ(SV::ActiveProgressionObjectives[12], "StarCount_Unlock");
    EXPECT_EQ(SV::ActiveProgressionObjectives.back(), "LevelUpPlayer_50");
    ASSERT_EQ(SV::ActiveTraitObjectives.size(), 42u);
    EXPECT_EQ(SV::ActiveTraitObjectives.front(), "SkillKillsEnemy_LightningConductor_10");
    EXPECT_EQ(SV::ActiveTraitObjectives.back(), "SkillKillsEnemy_CloneError_500");

    using namespace std::chrono;
    // sys_days counts in UTC, so this is 20:00 UTC on 8 July 2021, whatever the time zone of the
    // machine running the test.
    EXPECT_EQ(SV::StoreDiscountStartTime, sys_days(2021y / July / 8) + 20h);
    EXPECT_EQ(SV::StoreDiscountEndTime, sys_days(2021y / July / 19) + 20h);
}

// A key that is absent is an ordinary case: it leaves its tunable alone, logs no problem and does
// not make the load return false.
TEST_F(ServerVars, AnEmptyDocumentKeepsEveryDefaultAndCompletes) {
    LogCapture log;
    EXPECT_TRUE(Apply("{}"));
    EXPECT_EQ(SV::StageHeight, 10);
    EXPECT_EQ(SV::HeroTargetWeights.size(), 5u);
    EXPECT_TRUE(SV::RewardDropByBossHealth.empty());
    EXPECT_EQ(Problems(log), 0u);
}

TEST_F(ServerVars, DocumentValuesReplaceDefaultsByTheirKeys) {
    LogCapture log;
    // Asserted because the values below say nothing about conversion if the load stopped halfway.
    // The document mixes numbers, numeric strings and partly filled objects on purpose.
    ASSERT_TRUE(Apply(R"({
        "StageWidth": 9, "BallRadius": "0.15", "LaunchOffsetMax": 2.5, "ShopUnlockLevel": 3,
        "DailyResetHourOffsetFromMidnight": 4, "MinVersion": "1.0", "GuildDefaultIconID": "icon_2",
        "AssignableActiveSkillUnlockLevels": [3, "8"], "ActiveDailyObjectives": ["Daily_A"],
        "TournamentWeekDays": ["2", 4.0], "UnblockableEffectTypes": [56],
        "KillSwitches": {"IsStagePsEnabled": false}, "CurrencyLimits": {"EnergyTokens": 250},
        "TournamentMaxAttempts": {"Ad": 3}, "RuneRequestMinHoursInGuild": 1.5,
        "StoreDiscount": {"CostMultiplier": 0.5, "DiscountedStoreSections": ["Chests"],
                          "StartTime": "Fri, 1 Oct 2021 18:30:00 GMT", "EndTime": "2021-10-08T18:30:00+02:00"}})"));
    EXPECT_EQ(SV::StageWidth, 9);
    EXPECT_FLOAT_EQ(SV::BallRadius, 0.15f);
    // The key in the document can differ from the tunable's name: LaunchOffsetMax fills
    // LaunchWidthMax, ShopUnlockLevel fills ShopUnlockPlayerLevel, and
    // DailyResetHourOffsetFromMidnight fills DailyResetTime. Renaming a tunable must leave its key
    // as it is.
    EXPECT_FLOAT_EQ(SV::LaunchWidthMax, 2.5f);
    EXPECT_EQ(SV::ShopUnlockPlayerLevel, 3);
    EXPECT_EQ(SV::DailyResetTime, 4);
    EXPECT_EQ(SV::MinVersion, "1.0");
    EXPECT_EQ(SV::GuildDefaultIconID, "icon_2");
    // Elements are converted one by one, so the text "8" becomes the number 8.
    EXPECT_EQ(SV::AssignableActiveSkillUnlockLevels, (std::vector<int>{3, 8}));
    // A list from the document replaces the built-in one and is not appended to it: 32 entries
    // become one.
    EXPECT_EQ(SV::ActiveDailyObjectives, (std::vector<std::string>{"Daily_A"}));
    EXPECT_EQ(SV::ActiveTraitObjectives.size(), 42u) << "the trait objectives are not read";
    // A whole number written as 4.0 is accepted for an integer list.
    EXPECT_EQ(SV::TournamentWeekDays, (std::vector<int>{2, 4}));
    // Effects are given by enum number, here 56 for Burn. The default pair is replaced, so Poison
    // is gone from the set.
    EXPECT_EQ(SV::UnblockableEffectTypes, (SV::EffectTypeSet{EffectType::Burn}));
    // A nested object may be partial: only IsStagePsEnabled was given, so the other switch keeps
    // its default.
    EXPECT_TRUE(SV::KillSwitches.IsDialogEnabled());
    EXPECT_FALSE(SV::KillSwitches.IsStagePsEnabled());
    EXPECT_EQ(SV::MaxEnergyTokens, 250);
    // CurrencyLimits named only EnergyTokens, so this limit stays as it was.
    EXPECT_EQ(SV::MaxTowerAttemptTokens, 100);
    // "Ad" fills the second half of the pair, and the first half keeps its default of 1.
    EXPECT_EQ(SV::TournamentMaxAttempts, (SV::IntPair{1, 3}));
    // The document gives hours and the tunable holds minutes: 1.5 * 60 = 90.
    EXPECT_EQ(SV::JoinGuildRuneRequestLockoutTime, std::chrono::minutes(90));
    EXPECT_FLOAT_EQ(SV::StoreDiscountRate, 0.5f);
    EXPECT_EQ(SV::StoreDiscountSections, (std::vector<std::string>{"Chests"}));
    using namespace std::chrono;
    EXPECT_EQ(SV::StoreDiscountStartTime, sys_days(2021y / October / 1) + 18h + 30min);
    // Both date forms are accepted and end up in UTC. The offset is subtracted: 18:30 at +02:00 is
    // 16:30 UTC, while the start time was already in GMT.
    EXPECT_EQ(SV::StoreDiscountEndTime, sys_days(2021y / October / 8) + 16h + 30min);
    EXPECT_EQ(Problems(log), 0u);
}

// The two tunables have different defaults, 99 and 5, so finding 10 in both shows that the single
// key wrote each of them.
TEST_F(ServerVars, OneGuildUnlockEntrySetsGuildsAndDonations) {
    ASSERT_TRUE(Apply(R"({"GuildUnlockLevel": 10})"));
    EXPECT_EQ(SV::GuildUnlockPlayerLevel, 10);
    EXPECT_EQ(SV::GuildDonateUnlockLevel, 10);
}

// Missing weights are filled with 1 until there is one for each hero of the team: [1.5] with a
// team of 3 gives 1.5, 1, 1. An empty list counts as not given, so the five built-in weights stay
// and a team of 7 adds two ones.
TEST_F(ServerVars, HeroWeightsArePaddedToTheTeamSize) {
    ASSERT_TRUE(Apply(R"({"HeroTargetWeights": [1.5], "MaxHeroTeamSize": 3})"));
    EXPECT_EQ(SV::HeroTargetWeights, (std::vector<float>{1.5f, 1, 1}));
    // Drops the weights of the first load, so that the second is judged against the built-in five.
    SV::RestoreDefaults();
    ASSERT_TRUE(Apply(R"({"HeroTargetWeights": [], "MaxHeroTeamSize": 7, "DefaultStartingHeroes": []})"));
    EXPECT_EQ(SV::HeroTargetWeights, (std::vector<float>{2, 2.5f, 3.5f, 2.5f, 2, 1, 1}));
    EXPECT_EQ(SV::DefaultStartingHeroes, (std::vector<std::string>{"Hero01"})) << "an empty list keeps the hero";
}

// In the table keyed by created enemies, a key that is not a number ("x"), an empty list ("4") and
// a value that is not a list ("5") are passed over without a log line. A bad element inside a list
// is treated more strictly, as a later test shows.
TEST_F(ServerVars, RewardDropTablesTakeOnlyWellFormedEntries) {
    LogCapture log;
    ASSERT_TRUE(Apply(R"({"RewardDropByEnemyCreatedToEnemyNumber": {"3": [0.5], "x": [1], "4": [], "5": 7},
                          "RewardDropByBossHealth": [75, "50"],
                          "RewardDropByFreeCellPercent": {"40": 3, "10.5": "2"}})"));
    EXPECT_EQ(SV::RewardDropByEnemyCreatedToEnemyNumber, (SV::DropPercentsByDropCount{{3, {0.5f}}}));
    EXPECT_EQ(SV::RewardDropByBossHealth, (std::vector<float>{75, 50}));
    // The pairs stay in the order of the text. Sorting by key would put 10.5 before 40 and fail
    // here.
    EXPECT_EQ(SV::NumDropByFreeCells, (SV::DropCountsByFreeCells{{40.f, 3}, {10.5f, 2}})) << "document order";
    EXPECT_EQ(Problems(log), 0u);
}

// The client's version, the minimum that the server asks for, and whether the client may go on.
struct VersionCase {
    const char* client;
    const char* server;
    bool passes;
};

TEST_F(ServerVars, VersionCheckComparesComponentByComponent) {
    const VersionCase cases[] = {
        {"2.0.1", "2.0.2", false}, {"2.0.1", "2.0", true},     {"2.0.1", "2.0.1", true},
        {"2.0.1", "1.9.9.9", true}, {"2.0.1", "2.0.1.0", false}, {"2.0", "2.0.0", false},
        {"2.0.1", "abc", true},    {"2.0.1", "3", true},         {"2.0.1", "", true},
        {"2.0.1", "2.-1", true},   {"10.0", "9.9", true},        {"2.0.1", "1.2.3.4.5", true},
    };
    for (const auto& c : cases) EXPECT_EQ(SV::CheckVersions(c.client, c.server), c.passes) << c.client << " vs " << c.server;
}

// The version check sits between the general tunables and the drop tables. StageHeight is
// therefore already applied when the check fails, and the false result does not mean that nothing
// changed.
TEST_F(ServerVars, ATooNewMinimumVersionSkipsOnlyTheDropTables) {
    LogCapture log;
    EXPECT_FALSE(Apply(R"({"MinVersion": "2.0.2", "StageHeight": 11, "RewardDropByBossHealth": [50],
                           "RewardDropByFreeCellPercent": {"10": 1}})"));
    EXPECT_EQ(SV::StageHeight, 11);
    EXPECT_TRUE(SV::RewardDropByBossHealth.empty());
    EXPECT_TRUE(SV::NumDropByFreeCells.empty());
    EXPECT_EQ(Problems(log), 0u) << "a failed version check is silent";
}

// Tells two degrees of damage apart. A text that is broken JSON, or whose top level is not an
// object, costs one error and counts as empty. In a readable document, a single value that does
// not convert costs one error and keeps its old value, while the others are still applied.
TEST_F(ServerVars, MalformedDocumentsLogAndKeepTheDefaults) {
    for (const char* text : {"{ \"StageHeight\": 12,", "[1, 2]", "\"text\""}) {
        // A new capture for each text, so that the count below belongs to that text alone.
        LogCapture log;
        EXPECT_TRUE(Apply(text)) << "the load goes on as for an empty document";
        EXPECT_EQ(SV::StageHeight, 10) << text;
        EXPECT_EQ(log.OfLevel(LogLevel::Error).size(), 1u) << text;
    }
    LogCapture log;
    const auto discountStart = SV::StoreDiscountStartTime;
    EXPECT_TRUE(Apply(R"({"StageHeight": "tall", "BallRadius": [1], "StageWidth": 8,
                          "StoreDiscount": {"StartTime": "soon", "EndTime": "31-Feb-2022 10:00:00 GMT"}})"));
    EXPECT_EQ(SV::StageHeight, 10);
    EXPECT_FLOAT_EQ(SV::BallRadius, 0.1f);
    EXPECT_EQ(SV::StoreDiscountStartTime, discountStart);
    EXPECT_EQ(SV::StageWidth, 8) << "a value that does not convert stops nothing";
    // One error for each of StageHeight, BallRadius, StartTime and EndTime. The last is well
    // formed but names a day that does not exist, 31 February.
    EXPECT_EQ(log.OfLevel(LogLevel::Error).size(), 4u);
}

// Unlike a single value that does not convert, a bad element in a list ends the load. What was
// read before it stays applied, and what comes after keeps its defaults. The cut follows the
// loader's reading order, not the order of the keys in the text.
TEST_F(ServerVars, AListElementOfTheWrongKindStopsTheLoadThere) {
    LogCapture log;
    // Tables are read in order (application, battle, progression, campaign, store), then the
    // nested objects, then the drop tables.
    EXPECT_FALSE(Apply(R"({"StageHeight": 12, "MaxHeroTeamSize": 4,
                           "AssignableActiveSkillUnlockLevels": [3, {"level": 5}],
                           "MaxPlayerLevel": 50, "StageDailyCap": 9, "KillSwitches": {"IsDialogEnabled": false},
                           "RewardDropByBossHealth": [50]})"));
    EXPECT_EQ(SV::StageHeight, 12);
    EXPECT_EQ(SV::MaxHerosPerTeam, 4);
    // The 3 before the faulty element would convert on its own, yet the tunable still holds its
    // built-in list: a list is stored only once all of it has converted.
    EXPECT_EQ(SV::AssignableActiveSkillUnlockLevels, (std::vector<int>{4})) << "the broken list is not half-applied";
    EXPECT_EQ(SV::MaxPlayerLevel, 40);
    EXPECT_EQ(SV::StageDailyCap, 5);
    EXPECT_TRUE(SV::KillSwitches.IsDialogEnabled());
    EXPECT_TRUE(SV::RewardDropByBossHealth.empty());
    ASSERT_EQ(log.OfLevel(LogLevel::Error).size(), 1u);
    // Elements are counted from zero, so element 1 is the second one, the object.
    EXPECT_TRUE(log.Contains("element 1 of \"AssignableActiveSkillUnlockLevels\""));
    EXPECT_TRUE(log.OfLevel(LogLevel::Exception).empty()) << "a stopped load is not fatal to the run";

    // The same stop in other places: a number among section names, a word among weights, a key
    // that is not a number in the free-cell table, and a null among percentages. The free-cell
    // table is stricter than the one keyed by created enemies, where such a key is skipped.
    for (const char* text : {R"({"StoreDiscount": {"DiscountedStoreSections": [7]}})",
                             R"({"HeroTargetWeights": [2, "heavy"]})", R"({"RewardDropByFreeCellPercent": {"x": 1}})",
                             R"({"RewardDropByEnemyCreatedToEnemyNumber": {"2": [50, null]}})"}) {
        SV::RestoreDefaults();
        EXPECT_FALSE(Apply(text)) << text;
    }
}

TEST_F(ServerVars, TheBuiltInDocumentParsesCompletelyAndOverridesWhatItNames) {
    auto text = engine::Resources::LoadText("Documents/" + std::string(SV::documentName));
    // Asserted because the text is dereferenced next, and doing that to an empty optional is
    // undefined.
    ASSERT_TRUE(text.has_value());
    auto document = engine::Value::FromJson(*text);
    ASSERT_TRUE(document && document.Value().IsDictionary());

    // Every key of the document is one the loader reads: a misspelt key would be ignored.
#define KEY_OF(Kind, Name, ...) #Name,
// SERVER_VARS_ALL passes each entry to one of these three macros. Entries with a key of their own
// yield that key, and the others yield the tunable's name. The trailing comma belongs to the
// expansion, which is why none stands between the macro call and "HeroTargetWeights" below.
#define KEY_OF_KEYED(Kind, Name, Key, ...) Key,
// Expands to nothing, so entries without a key add nothing to the set.
#define NO_KEY(...)
    // The names after the macro call are spelled out because the list does not supply them. A new
    // key of that sort must be added here as soon as the built-in document uses it, or the loop
    // below reports it.
    const std::set<std::string> readKeys{SERVER_VARS_ALL(KEY_OF, KEY_OF_KEYED, NO_KEY) "HeroTargetWeights",
                                         "DefaultStartingHeroes", "RuneRequestMinHoursInGuild",
                                         "RuneDonateMinHoursInGuild", "StoreDiscount", "TournamentClientPollingRateSeconds",
                                         "TournamentMaxAttempts", "KillSwitches", "CurrencyLimits", "GuildCreateCost",
                                         "RewardDropByEnemyCreatedToEnemyNumber", "RewardDropByBossHealth",
                                         "RewardDropByFreeCellPercent"};
#undef KEY_OF
#undef KEY_OF_KEYED
#undef NO_KEY
    // The check runs one way: a key in the document that is not in the set fails, but a key in the
    // set that the document leaves out is not reported.
    for (const auto& [key, value] : document.Value().AsDictionary()) EXPECT_TRUE(readKeys.count(key)) << key;

    LogCapture log;
    EXPECT_TRUE(Apply(*text));
    EXPECT_EQ(Problems(log), 0u);
    // These four differ from the built-in values of 1, 0, 0 and 0, so they can only have come from
    // the document.
    EXPECT_EQ(SV::MaxHerosPerTeam, 5);
    EXPECT_EQ(SV::MaxRuneRank, 5);
    EXPECT_EQ(SV::RunesPerRank, 4);
    EXPECT_EQ(SV::TimeStoneBoostCost, 50);
    EXPECT_EQ(SV::HeroTargetWeights.size(), 5u);
    EXPECT_EQ(SV::EnergyCostPurchaseMultipliers, (std::vector<float>{1, 1.5f, 2}));
    EXPECT_EQ(SV::RewardDropByEnemyCreatedToEnemyNumber.size(), 4u);
    EXPECT_EQ(SV::RewardDropByBossHealth, (std::vector<float>{75, 50, 25}));
    EXPECT_EQ(SV::NumDropByFreeCells.size(), 4u);
}

/// The component against a fixture document, as start-up and a restart create it.
class ServerVarsComponent : public ServerVars {
protected:
    // The root must point at the fixture before a test first asks for the instance, since creating
    // the component reads the document. The old root is kept for TearDown.
    void SetUp() override {
        ServerVars::SetUp();
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(std::string(TEST_FIXTURE_DIR) + "/ServerVarsFixture");
    }
    // The registry is cleared first, while engine_ is still alive. The base class comes last, so
    // that its defaults overwrite what the fixture document set.
    void TearDown() override {
        InstanceManager::Reset();
        engine::Resources::SetRoot(previousRoot_);
        ServerVars::TearDown();
    }

    // Built before SetUp and destroyed after TearDown, so the component has a running engine for
    // the whole test.
    engine::Engine engine_;
    std::filesystem::path previousRoot_;
};

// Nothing calls a load here: the first instance() creates the component, and that alone applies
// the document. The expected values differ from the built-in ones, for example 12 against 10 for
// StageHeight.
TEST_F(ServerVarsComponent, CreatingTheComponentLoadsTheDocument) {
    LogCapture log;
    ASSERT_NE(SV::instance(), nullptr);
    EXPECT_EQ(Problems(log), 0u);
    EXPECT_EQ(SV::StageHeight, 12);
    EXPECT_EQ(SV::MaxHerosPerTeam, 4);
    EXPECT_EQ(SV::GuildUnlockPlayerLevel, 15);
    EXPECT_EQ(SV::NumDropByFreeCells, (SV::DropCountsByFreeCells{{10.f, 1}, {50.f, 3}}));

    int loaded = 0;
    // Attached after the load that came with creation, so only the explicit LoadInfoDoc is
    // counted.
    SV::instance()->VarsLoaded = [&] { ++loaded; };
    SV::instance()->LoadInfoDoc();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(SV::NumDropByFreeCells.size(), 2u) << "a reload starts from the defaults, not from the last load";
}

// The four edits cover different cases: a value the document names, one that only the defaults
// give, an interval that is set during play, and a list that has grown. None of them may outlive
// the restart.
TEST_F(ServerVarsComponent, ARestartResetsTheTunablesAndReappliesTheDocument) {
    ASSERT_NE(SV::instance(), nullptr);
    SV::StageHeight = 3;
    SV::StageWidth = 3;
    SV::LegendaryHeroEventEnergyIncrementInterval = 12;
    SV::NumDropByFreeCells.emplace_back(90.f, 9);

    // What a restart does to the registry: the scene change destroys the component, the
    // registry forgets it, and start-up creates it again.
    InstanceManager::DestroyAllInstance();
    engine_.Step();
    ASSERT_NE(SV::instance(), nullptr);

    EXPECT_EQ(SV::StageHeight, 12) << "from the document";
    EXPECT_EQ(SV::StageWidth, 7) << "from the built-in default";
    // Back to the default of zero, because the document does not set it. In the running game the
    // player's model fills it in when it is created.
    EXPECT_EQ(SV::LegendaryHeroEventEnergyIncrementInterval, 0);
    EXPECT_EQ(SV::NumDropByFreeCells, (SV::DropCountsByFreeCells{{10.f, 1}, {50.f, 3}}));
}

// Needs no fixture, because it only declares the singletons and reads the list of declarations.
TEST(ServerVarsCatalogue, StartUpCreatesTheTunablesBeforeEveryOtherSingleton) {
    // Models read tunables when they are created, so the document must be applied first.
    engine::RunState run;  // the start-up's run, which holds the offline ledgers it makes
    DeclareAllSingletons();
    RegisterGame();
    const auto& declarations = InstanceManager::Declarations();
    ASSERT_FALSE(declarations.empty());
    EXPECT_EQ(declarations.front().name, "ServerVarsModel");
    // The declarations are shared by the process, so they are cleared before another test can see
    // them.
    InstanceManager::ClearDeclarations();
}

}  // namespace
