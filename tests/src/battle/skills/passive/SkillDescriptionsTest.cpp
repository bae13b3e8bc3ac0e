// Skill texts through the hero screens' look-up, on the built-in data set and on small skill
// records of their own: level lines by key, signs in the choice of text, the area line, the
// "Amount" line by bonus type, and no placeholder or missing key in any text.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/battle/skills/passive/common/SkillDescriptions.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/HeroModel.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/HeroSkillDescriptionLookup.h"
#include "tests/src/battle/skills/passive/SkillClassesFixture.h"
#include "tests/src/model/TeamFixture.h"

namespace {

// Checks the texts of skills from two sides. The skills of the built-in data are walked level by
// level and searched for leftovers such as raw ids and unfilled slots, while small records built
// from JSON pin the exact wording of single lines. A level line describes what that one level
// changes, and a cumulative text or value describes the total up to it. Many tests read the log as
// well, because an unknown key gives an empty text and a message, not a failure. The value tables
// at the end are plain functions and need no running game.
class SkillDescriptionsTest : public teamtest::GameFixture {
protected:
    void SetUp() override {
        ReachMenu();
        // Comes after the menu is reached, so English is in force for the expected texts whatever
        // language the start-up had set.
        skilltest::RegisterSkillClassesAndTexts();
    }

    /// A skill record "Test_<skillId>" from its "LevelData" JSON.
    static std::shared_ptr<HeroSkillBaseInfo> Skill(const std::string& skillId, const std::string& levelData) {
        auto entry = engine::Value::FromJson(R"({"SkillID": ")" + skillId + R"(", "Type": "Passive", "LevelData": )" +
                                             levelData + "}");
        EXPECT_TRUE(entry.Ok());
        // Every record gets its own aggregate types, so one test record cannot influence how
        // another one adds up its levels.
        return HeroSkillBaseInfo::FromDocument("Test_" + skillId, entry.Value().AsDictionary(),
                                               std::make_shared<SkillParamAggregateTypes>());
    }
    // Puts the given parameters at level 2, above a level 1 that has only an Amount, so asking for
    // level 2 shows a change and not a first level.
    static std::string Level(const std::string& levelParams) {
        return R"({"1": {"Params": {"Amount": 1}}, "2": {"Params": )" + levelParams + "}}";
    }
};

TEST_F(SkillDescriptionsTest, EverySkillOfTheseFamiliesDescribesEachLevelWithoutPlaceholders) {
    const HeroModel* model = HeroModel::instance();
    const std::shared_ptr<HeroData> hero = Hero("Hero01");
    const std::vector<std::string> skills = {
        "Leader_Human",    "Hero01_Passive", "Hero02_Passive", "Hero03_Passive",       "Hero04_Passive",
        "Hero05_Passive",  "Hero06_Passive", "Hero07_Passive", "Hero08_Passive",       "Hero12_Passive",
        "Hero13_Passive",  "Hero16_Passive", "Assignable_MaxUses", "Assignable_BlockRate", "Assignable_CritRate"};
    for (const std::string& serverID : skills) {
        // Looked up by its id in the loaded data; an id that is not there ends the test, since the
        // levels are read from the record next.
        const std::shared_ptr<HeroSkillBaseInfo> info = model->GetHeroSkillBaseInfoByServerID(serverID);
        ASSERT_NE(info, nullptr) << serverID;
        for (int level : info->GetOrderedLevels()) {
            SCOPED_TRACE(serverID + " level " + std::to_string(level));
            const std::string text =
                HeroSkillDescriptionLookup::GetSkillCumulativeLevelLocalization(*info, level, hero.get(), nullptr);
            // The second text covers the level's change alone. It goes through the same search as
            // the cumulative one, as each is put together from texts of its own.
            const std::string change = HeroSkillDescriptionLookup::GetSkillLevelLocalization(*info, level, true);
            for (const std::string& shown : {text, change}) {
                EXPECT_FALSE(shown.empty());
                EXPECT_EQ(shown.find("TODO"), std::string::npos) << shown;
                // An opening brace in a finished text is a slot that got no value; the prefixes
                // below are ids shown in place of their texts.
                EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
                EXPECT_EQ(shown.find("SKILL_"), std::string::npos) << shown;
                EXPECT_EQ(shown.find("BONUS_"), std::string::npos) << shown;
                EXPECT_EQ(shown.find("EFFECT_"), std::string::npos) << shown;
            }
        }
    }
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Error).empty()) << log.OfLevel(engine::LogLevel::Error).front().text;
}

TEST_F(SkillDescriptionsTest, ALevelLineCarriesTheSignInItsTextAndShowsZeroAsZero) {
    struct Case {
        const char* levelParams;
        std::string expected;
    };
    // Zero takes the plus sign. The two area keys share one unsigned line in which a missing side
    // counts as 0, so AreaY 3 alone reads 0x3, and several lines are joined by line breaks.
    const std::vector<Case> cases = {
        {R"({"Cooldown": -1})", "Cooldown -1"},
        {R"({"ManaCost": 0})", "Mana Cost +0"},
        {R"({"DamageMult": 0.25})", "Damage Mult +25%"},
        {R"({"Amount": 0})", "Amount +0%"},
        {R"({"AreaX": 1, "AreaY": 2})", "Area 1x2"},
        {R"({"Cooldown": 1, "AreaY": 3})", "Cooldown +1\nArea 0x3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelParams);
        EXPECT_EQ(SkillDescriptions::GetLevelDesc(*Skill("PassiveSkillHPMult", Level(c.levelParams)), 2), c.expected);
    }
}

TEST_F(SkillDescriptionsTest, AnAmountWithABonusTypeReadsAsThatBonus) {
    // DamageMultAdd shows in percent; HPBase as a number.
    auto info = Skill("PassiveSkillStatBuff",
                      R"({"1": {"Params": {"BonusType": "DamageMultAdd", "Amount": 0.2}}, "2": {"Params": {"Amount": -0.1}}})");
    // Level 2 has no BonusType of its own and takes it from level 1. The number is still only its
    // own -0.1, not the sum of 0.1.
    EXPECT_EQ(SkillDescriptions::GetLevelDesc(*info, 2), "-10% Damage");
    info = Skill("PassiveSkillStatBuff",
                 R"({"1": {"Params": {"BonusType": "HPBase", "Amount": 10}}, "2": {"Params": {"Amount": 5}}})");
    // HPBase is a flat number, so 5 reads as +5 and not as 500%; the 10 from level 1 is again left
    // out.
    EXPECT_EQ(SkillDescriptions::GetLevelDesc(*info, 2), "+5 Health");
}

// Every parameter of the shipped skills reaches the panels: a number has its level line and
// its value text, a flag or a kind neither, and each line's texts and each upgrade row's label
// are written in English and in French (a missing one would show as its id).
TEST_F(SkillDescriptionsTest, EveryShippedSkillParameterHasItsLineValueAndTextsInBothLanguages) {
    const HeroSkillStaticData::SkillMap& skills = HeroModel::instance()->SkillStaticData().AllServerHeroSkillBaseInfo();
    ASSERT_FALSE(skills.empty());
    // The ids are gathered in a set, so a key used by many skills is looked up once. This one is
    // put in by hand because no parameter brings it.
    std::set<std::string> ids = {"SKILL_LVL_PARAM_LABEL_Level"};
    for (const auto& [serverID, info] : skills) {
        for (int level : info->GetOrderedLevels()) {
            const engine::Dictionary& levelParams = info->GetLevelParameters(level);
            for (const auto& [key, value] : levelParams) {
                SCOPED_TRACE(serverID + " level " + std::to_string(level) + " " + key);
                const bool area = key == "AreaX" || key == "AreaY";
                // The value text is formed from the cumulative parameters, while the line further
                // down gets the level's own.
                const std::string shown =
                    SkillDescriptions::GetFormattedSkillKeyValue(key, info->GetCumulativeParameters(level));
                if (value.IsNumber()) {
                    const std::string line = SkillDescriptions::GetSkillKeyDescription(*info, level, key, levelParams);
                    EXPECT_FALSE(line.empty());
                    EXPECT_EQ(line.find("SKILL_LVL_PARAM_"), std::string::npos) << line;
                    EXPECT_FALSE(shown.empty());
                    if (!area) {
                        // Both signs are required whatever the sign of this value, so a later
                        // change of the data from a gain to a loss still finds its text.
                        ids.insert("SKILL_LVL_PARAM_POSITIVE_" + key);
                        ids.insert("SKILL_LVL_PARAM_NEGATIVE_" + key);
                    }
                } else {
                    // Flags and kinds have no number to show, and their value text is empty rather
                    // than the raw value.
                    EXPECT_EQ(shown, "");
                }
                // The upgrade rows show the keys of levels 2 on, a flag a level adds among them.
                if (value.IsNumber() || level > 1) ids.insert("SKILL_LVL_PARAM_LABEL_" + (area ? "Area" : key));
            }
        }
    }
    // Looked for after the whole walk, because a key without support is only reported in the log.
    for (const engine::LogMessage& message : log.messages)
        EXPECT_EQ(message.text.find("does not currently support"), std::string::npos) << message.text;
    for (const char* document : {"LocalizationInfo_English", "LocalizationInfo_French"}) {
        // The documents are parsed directly, since the running game has only English selected and
        // could not answer for French.
        auto texts = engine::Value::FromJson(InfoDocs::LoadAsText(document));
        ASSERT_TRUE(texts && texts.Value().IsDictionary()) << document;
        for (const std::string& id : ids) {
            const engine::Value* text = texts.Value().AsDictionary().Find(id);
            // A missing id, a value that is no string and an empty string all count as a missing
            // text.
            EXPECT_TRUE(text && text->IsString() && !text->AsString().empty()) << id << " in " << document;
        }
    }
}

TEST_F(SkillDescriptionsTest, AKeyOutsideTheListsGivesAnEmptyLineAndIsLogged) {
    // An unknown key is tolerated: the line is empty and the log names the key, so a wrong name in
    // the data can be traced.
    EXPECT_EQ(SkillDescriptions::GetLevelDesc(*Skill("PassiveSkillHPMult", Level(R"({"Sharpness": 3})")), 2), "");
    EXPECT_TRUE(log.Contains("GetSkillKeyDescription does not currently support Sharpness."));
}

TEST_F(SkillDescriptionsTest, FormattedValuesGiveOneAreaEntryAndShowZero) {
    // "Target" names whom the skill reaches (the taunt's heal): no value, and nothing logged.
    const engine::Dictionary parameters{{"AreaX", 2},          {"AreaY", 3},   {"Cooldown", 0},
                                        {"HPMult", 0.5},       {"BonusType", "HPBase"}, {"Target", "OtherHeroes"}};
    // Six parameters give five entries, because AreaX 2 and AreaY 3 become the single entry Area
    // 2x3. A cooldown of 0 keeps its text, and the two kinds keep their keys with an empty value.
    const std::map<std::string, std::string> values = SkillDescriptions::GetFormattedSkillKeyValues(parameters);
    const std::map<std::string, std::string> expected = {
        {"Area", "Area 2x3"}, {"Cooldown", "0"}, {"HPMult", "50%"}, {"BonusType", ""}, {"Target", ""}};
    EXPECT_EQ(values, expected);
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Error).empty()) << log.OfLevel(engine::LogLevel::Error).front().text;
}

// ---- value tables ------------------------------------------------------

TEST(SkillValueTables, LevelsClampToTheTableAndDifferencesAreTheGainOfALevel) {
    // Levels count from 1 and are held within the table: 5 gives the last value, -1 the first. The
    // gain of level 1 is its whole value, level 3 gains 6 - 3 = 3, and level 9 gains 6 - 6 = 0.
    const std::vector<float> table = {1, 3, 6};
    EXPECT_EQ(SkillUtils::GetValues(5, table), 6);
    EXPECT_EQ(SkillUtils::GetValues(-1, table), 1);
    EXPECT_EQ(SkillUtils::GetDifferenceVal(1, table), 1);
    EXPECT_EQ(SkillUtils::GetDifferenceVal(3, table), 3);
    EXPECT_EQ(SkillUtils::GetDifferenceVal(9, table), 0) << "beyond the table nothing more is gained";
}

}  // namespace
