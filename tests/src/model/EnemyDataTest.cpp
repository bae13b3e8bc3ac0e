/*
 * Checks how enemy, power-up and terrain records are parsed from JSON and CSV text, and what the
 * models that hold them return and log. A test writes its documents into a temporary folder that
 * serves as the resource root, then asks a model singleton for its records. Order matters
 * throughout: documents must exist before the model reads them, and a log capture must be in place
 * before the call whose messages it checks. The fixture drops the singletons after a test, so the
 * next one reads its own documents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/EnemyModel.h"
#include "src/model/PowerUpModel.h"
#include "src/model/TerrainModel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::LogLevel;
using testsupport::LogCapture;

/// The three models read their documents from a folder of this test's own.
class EnemyDataTest : public testing::Test {
protected:
    // The folder must exist before Write runs, because an ofstream creates a file but not its
    // parent directory.
    EnemyDataTest() {
        std::filesystem::create_directories(folder_ / "Documents");
        engine::Resources::SetRoot(folder_.Path());
    }
    // This body runs before the members are destroyed, so the models are dropped while engine_ and
    // folder_ still exist. Without the reset, a later test in the same process could get a model
    // filled from this test's documents.
    ~EnemyDataTest() override {
        InstanceManager::Reset();
        engine::Resources::SetRoot(previousRoot_);
    }

    // Replaces any earlier text of the same document. The temporary stream closes at the end of
    // the statement, so the text is on disk before a model reads it. Binary mode keeps "\n" as
    // written on every platform.
    void Write(const std::string& document, const std::string& text) {
        std::ofstream(folder_ / "Documents" / document, std::ios::binary) << text;
    }

    // Member initializers run before the constructor body, so this holds the root from before
    // SetRoot changed it.
    std::filesystem::path previousRoot_ = engine::Resources::Root();
    testsupport::TempFolder folder_;
    engine::Engine engine_;
};

// ---------------------------------------------------------------------------------------
// Enemy kinds

TEST_F(EnemyDataTest, AnEmptyRecordIsAOneCellKindWithNeutralNumbers) {
    // With no keys to read, every value checked below is a default. Multipliers fall back to 1
    // rather than 0, so an omitted key leaves a product unchanged.
    EnemyBaseInfo info = EnemyBaseInfo::FromDocument("Blank", engine::Dictionary());
    EXPECT_EQ(info.ID(), "Blank");
    EXPECT_EQ(info.BaseType(), "");
    EXPECT_EQ(info.Skin(), "");
    EXPECT_EQ(info.Collider(), "BoxCollider");
    EXPECT_EQ(info.Width(), 1);
    EXPECT_EQ(info.Height(), 1);
    EXPECT_FLOAT_EQ(info.HpMult(), 1);
    EXPECT_FLOAT_EQ(info.DamageMult(), 1);
    EXPECT_FLOAT_EQ(info.DestructMult(), 1);
    EXPECT_FLOAT_EQ(info.DurabilityLoss(), 1);
    EXPECT_FLOAT_EQ(info.DurabilityPiercingMult(), 1);
    EXPECT_FALSE(info.SkipEnterAnimation());
    EXPECT_EQ(info.TournamentPoints(), 1);
    EXPECT_TRUE(info.Tags().empty());
    EXPECT_TRUE(info.AbilityParams().Empty());
}

TEST_F(EnemyDataTest, TagsAreKeptOnceAndEveryReadIsANewSet) {
    LogCapture log;
    // "Pawn" is listed twice on purpose: the set keeps two tags from three entries, and the repeat
    // is logged with the record's ID. DestructMult is an explicit 0, which must not be mistaken
    // for a missing key and turned into the default 1.
    auto parsed = engine::Value::FromJson(R"({"BaseType": "Pawn", "Skin": "PawnRock", "Width": 2, "HPMult": 6,
        "DestructMult": 0, "Tags": ["Pawn", "Rock", "Pawn"],
        "Abilities": {"PawnDestructAttackAbility": {"Cooldown": 1}}})");
    EnemyBaseInfo info = EnemyBaseInfo::FromDocument("PawnRockLarge", parsed.Value().AsDictionary());
    EXPECT_TRUE(log.Contains("Contains the same tag multiple times on the same enemy! PawnRockLarge"));
    auto tags = info.Tags();
    EXPECT_EQ(tags, (std::set<std::string, std::less<>>{"Pawn", "Rock"}));
    tags.insert("Boss");
    EXPECT_EQ(info.Tags().size(), 2u) << "changing a read set changes neither the record nor the next read";
    EXPECT_EQ(info.Width(), 2);
    EXPECT_FLOAT_EQ(info.DestructMult(), 0);
    // The whole text is compared, so number formatting counts (6, not 6.0), as do the compact JSON
    // of the abilities and the sorted order of the tags.
    EXPECT_EQ(info.ToString(), "[Enemy: PawnRockLarge] hpMult: 6, "
                               R"(Skills: [{"PawnDestructAttackAbility":{"Cooldown":1}}], tags:[["Pawn","Rock"]]])");
}

TEST_F(EnemyDataTest, AClonesSettersLeaveItsSourceAlone) {
    auto parsed = engine::Value::FromJson(R"({"Tags": ["Boss"], "Abilities": {"A": {}}})");
    EnemyBaseInfo source = EnemyBaseInfo::FromDocument("Boss", parsed.Value().AsDictionary());
    EnemyBaseInfo copy = source.Clone();
    copy.SetHpMult(30);
    copy.SetDamageMult(2);
    copy.SetDestructMult(0);
    copy.SetTournamentPoints(10);
    // If the clone shared its ability dictionary with the source, "B" would show up in the source
    // as well, which the checks below rule out.
    copy.SetAbilityParams(engine::Dictionary{{"B", engine::Dictionary()}});
    EXPECT_FLOAT_EQ(source.HpMult(), 1);
    EXPECT_FLOAT_EQ(source.DamageMult(), 1);
    EXPECT_FLOAT_EQ(source.DestructMult(), 1);
    EXPECT_EQ(source.TournamentPoints(), 1);
    EXPECT_TRUE(source.AbilityParams().Contains("A"));
    EXPECT_FALSE(source.AbilityParams().Contains("B"));
    EXPECT_TRUE(copy.AbilityParams().Contains("B"));
    EXPECT_EQ(copy.Tags(), source.Tags());
}

TEST_F(EnemyDataTest, TheModelReadsTheGrowthTableAndTheKinds) {
    // Rows are counted from 1 after the header, so "two" is row 3. Of four rows, levels 1 and 2
    // remain: "two" is not a number, and the second level 1 row loses to the first, so its HP
    // stays 10 and not 99.
    Write("EnemyGrowth.csv",
          "Level,EnemyHP,EnemyDMG\n"
          "1,10,2\n"
          "2,,3.5\n"
          "two,30,4\n"
          "1,99,99\n");
    Write("Enemies.json", R"({"Swordsman": {"BaseType": "Swordsman"}, "Broken": 4})");
    LogCapture log;
    EnemyModel* model = EnemyModel::instance();
    ASSERT_NE(model, nullptr);
    // This first request for the kinds also reads the growth table, as the EnemyGrowth messages
    // are expected before any growth getter is called. "Broken" holds a number instead of an
    // object, which leaves one kind of two.
    EXPECT_EQ(model->AllEnemyBaseInfo().size(), 1u);
    EXPECT_TRUE(log.Contains("EnemyGrowth: row 3 has no whole-number level; skipped"));
    EXPECT_TRUE(log.Contains("EnemyGrowth: level 1 is given twice; its first row stays"));
    EXPECT_TRUE(log.Contains("Enemies: the entry of Broken is not an object; skipped"));
    ASSERT_NE(model->GetEnemyGrowthInfo(1), nullptr);
    EXPECT_FLOAT_EQ(model->GetEnemyGrowthInfo(1)->EnemyHP, 10);
    EXPECT_FLOAT_EQ(model->GetEnemyGrowthInfo(2)->EnemyHP, 0) << "an empty cell reads 0";
    EXPECT_FLOAT_EQ(model->GetEnemyGrowthInfo(2)->EnemyDMG, 3.5f);
    EXPECT_EQ(model->AllLevelEnemyGrowthInfo().size(), 2u);
    // An unknown level gives null and a log line rather than a default row, so callers must check
    // the pointer.
    EXPECT_EQ(model->GetEnemyGrowthInfo(3), nullptr);
    EXPECT_TRUE(log.Contains("No EnemyGrowth row for level 3"));

    ASSERT_NE(model->GetEnemyBaseInfo("Swordsman"), nullptr);
    EXPECT_EQ(model->GetEnemyBaseInfo("Swordsman")->BaseType(), "Swordsman");
    EXPECT_EQ(model->GetEnemyBaseInfo("Knight"), nullptr);
    // The messages are searched by hand because the context has to match along with the text.
    auto errors = log.OfLevel(LogLevel::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const engine::LogMessage& m) {
        return m.text == "Enemy Info is null: Knight" && m.context == "EnemyModel";
    })) << "written to the engine log directly";
}

TEST_F(EnemyDataTest, TheDocumentsAreReadWhenATableIsFirstAskedForNotWhenTheModelIsMade) {
    EnemyModel* model = EnemyModel::instance();
    ASSERT_NE(model, nullptr);
    // Written after the model is made: a start to the menu makes it and reads neither.
    Write("EnemyGrowth.csv", "Level,EnemyHP,EnemyDMG\n1,10,2\n");
    Write("Enemies.json", R"({"Swordsman": {"BaseType": "Swordsman"}})");
    ASSERT_NE(model->GetEnemyBaseInfo("Swordsman"), nullptr);
    ASSERT_NE(model->GetEnemyGrowthInfo(1), nullptr);
    EXPECT_FLOAT_EQ(model->GetEnemyGrowthInfo(1)->EnemyHP, 10);

    // Read once: later texts add to the documents' records, which stay.
    Write("Enemies.json", R"({"Archer": {"BaseType": "Archer"}})");
    // The file now holds only Archer, but the model has already read it. The two kinds counted
    // next are therefore Swordsman from the first read and Mage from this call; a second read
    // would bring in Archer.
    ASSERT_TRUE(model->ParseEnemies(R"({"Mage": {"BaseType": "Mage"}})"));
    EXPECT_EQ(model->AllEnemyBaseInfo().size(), 2u);
    EXPECT_NE(model->GetEnemyBaseInfo("Swordsman"), nullptr);
    EXPECT_NE(model->GetEnemyBaseInfo("Mage"), nullptr);
    model->ParseEnemyGrowth("Level,EnemyHP,EnemyDMG\n1,99,99\n2,20,4\n");
    EXPECT_FLOAT_EQ(model->GetEnemyGrowthInfo(1)->EnemyHP, 10) << "the document's row comes first and stays";
    EXPECT_FLOAT_EQ(model->GetEnemyGrowthInfo(2)->EnemyHP, 20);
}

TEST_F(EnemyDataTest, AMissingGrowthTableIsLoggedAndLeavesTheTableEmpty) {
    // An empty object is a valid document with no kinds, so the missing growth table is the only
    // problem here, and it must not reach the Exception level.
    Write("Enemies.json", "{}");
    LogCapture log;
    EXPECT_TRUE(EnemyModel::instance()->AllLevelEnemyGrowthInfo().empty());
    EXPECT_TRUE(log.Contains("Could not load EnemyGrowth infodoc."));
    EXPECT_TRUE(log.OfLevel(LogLevel::Exception).empty());
}

TEST_F(EnemyDataTest, ADocumentThatIsNoJsonObjectIsFatalToTheRun) {
    struct Case {
        const char* document;
        const char* message;
        // Wrapped in a function so that the model is not touched until the loop has written its
        // document and started the capture.
        std::function<void()> create;
    };
    // Power-up and terrain documents are read as soon as instance() makes the model, so that call
    // alone is enough for them, while the enemy model also needs a getter call.
    const Case cases[] = {
        // The kinds are read when first asked for.
        {"Enemies.json", "parsedDict is null; check Enemies for errors", [] { EnemyModel::instance()->AllEnemyBaseInfo(); }},
        {"PowerUps.json", "PowerUps: the document is not a JSON object", [] { PowerUpModel::instance(); }},
        {"Terrains.json", "Terrains: the document is not a JSON object", [] { TerrainModel::instance(); }},
    };
    Write("EnemyGrowth.csv", "Level,EnemyHP,EnemyDMG\n1,10,2\n");
    for (const Case& c : cases) {
        // The text is valid JSON but an array at the top level, so it tests the check for an
        // object and not the parser.
        Write(c.document, "[\"not an object\"]");
        // A new capture per case keeps the count at one; a shared one would still hold the
        // exceptions of earlier cases.
        LogCapture log;
        c.create();
        auto exceptions = log.OfLevel(LogLevel::Exception);
        ASSERT_EQ(exceptions.size(), 1u) << c.document;
        EXPECT_EQ(exceptions[0].text, c.message);
    }
}

TEST_F(EnemyDataTest, RestrictedPositionsReadColumnListsAndNamedRules) {
    // One list mixes both forms: a bracketed text gives column numbers, where the repeated 5
    // collapses to {0, 5}, and a plain name becomes an enum entry.
    auto restrictions = EnemyModel::ParseRestrictedPositions(engine::List{"[0, 5,5]", "LeftOnly"});
    ASSERT_TRUE(restrictions);
    EXPECT_EQ(restrictions->columnPositionsHash, (std::set<int>{0, 5}));
    EXPECT_EQ(restrictions->restrictionList,
              (std::vector<EnemyRestrictedPositionTypes>{EnemyRestrictedPositionTypes::LeftOnly}));
    // No entries means no restrictions object at all, so callers test the result before using it.
    // An empty string as the only entry ends the same way but is also logged.
    EXPECT_FALSE(EnemyModel::ParseRestrictedPositions(engine::List{}));

    LogCapture log;
    EXPECT_FALSE(EnemyModel::ParseRestrictedPositions(engine::List{""}));
    EXPECT_TRUE(log.Contains("One of the restrictions was empty"));
}

// ---------------------------------------------------------------------------------------
// Power-ups and terrain

TEST_F(EnemyDataTest, PowerUpKindsTakeTheirDefaultsAndHandOutCopiesOfTheirData) {
    Write("PowerUps.json", R"({"PowerUpPlain": {}, "PowerUpExtraBall": {"BaseType": "ExtraBall", "Icon": "iconBall",
        "ExpiryTurnCount": -1, "Width": 2, "Data": {"ExtraBalls": 1}}})");
    PowerUpModel* model = PowerUpModel::instance();
    const PowerUpBaseInfo* plain = model->GetPowerUpInfo("PowerUpPlain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->BaseType(), "None");
    EXPECT_EQ(plain->Icon(), "None");
    // A missing turn count becomes 3, while the explicit -1 of the other kind is kept as it is and
    // not replaced by the default.
    EXPECT_EQ(plain->ExpiryTurnCount(), 3);
    EXPECT_EQ(plain->Width(), 1);
    EXPECT_EQ(plain->Height(), 1);
    EXPECT_TRUE(plain->Data().Empty());

    const PowerUpBaseInfo* ball = model->GetPowerUpInfo("PowerUpExtraBall");
    EXPECT_EQ(ball->ExpiryTurnCount(), -1);
    EXPECT_EQ(ball->Width(), 2);
    // Data() hands out a copy: setting 5 here must leave the stored 1 for the next read.
    engine::Dictionary data = ball->Data();
    data.Set("ExtraBalls", 5);
    EXPECT_EQ(ball->Data(), (engine::Dictionary{{"ExtraBalls", 1}}));

    LogCapture log;
    EXPECT_EQ(model->GetPowerUpInfo("PowerUpNone"), nullptr);
    EXPECT_TRUE(log.Contains("Does not contain this powerUp: PowerUpNone"));
}

TEST_F(EnemyDataTest, TerrainKindsNeedAKnownTypeAndGiveTheirLayer) {
    // Type is accepted as a name ("Ground") or as a number (2 reads as Wall). "Nothing" has no
    // type and "Wrong" names an unknown one, so both are left out and two of four entries remain.
    Write("Terrains.json", R"({"Acid": {"Type": "Ground", "Data": {"Duration": 3}}, "Wall": {"Type": 2},
        "Nothing": {}, "Wrong": {"Type": "Lava"}})");
    LogCapture log;
    TerrainModel* model = TerrainModel::instance();
    EXPECT_EQ(model->AllTerrainBaseInfo().size(), 2u);
    EXPECT_TRUE(log.Contains("Terrain wrong type: None"));
    ASSERT_NE(model->GetTerrainInfo("Acid"), nullptr);
    EXPECT_EQ(model->GetTerrainInfo("Acid")->GetTerrainType(), TerrainType::Ground);
    EXPECT_EQ(model->GetTerrainInfo("Acid")->Data(), (engine::Dictionary{{"Duration", 3}}));
    EXPECT_EQ(model->GetTerrainInfo("Wall")->GetTerrainType(), TerrainType::Wall);
    // A rejected entry is looked up like one that was never in the document: null and a log line.
    EXPECT_EQ(model->GetTerrainInfo("Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Does not contain this terrain: Nothing"));

    // The layer comes from a static mapping that needs no model or document, and None maps to the
    // None layer.
    EXPECT_EQ(TerrainModel::GetTerrainLayer(TerrainType::Ground), GridLayer::Ground);
    EXPECT_EQ(TerrainModel::GetTerrainLayer(TerrainType::Wall), GridLayer::Wall);
    EXPECT_EQ(TerrainModel::GetTerrainLayer(TerrainType::None), GridLayer::None);
}

}  // namespace
