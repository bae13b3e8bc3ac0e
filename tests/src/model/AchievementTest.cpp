/*
 * Feeds stage completions, skill uses and kills into the achievement records and reads the counts
 * back, first directly and then after a save and load. The tests work on the model's shared
 * instance, which the fixture fetches once its base has been set up. The save tests go through
 * JSON text, so they cover the key names and number forms as well as the values. Loading replaces
 * what the model held, while a server sync leaves it alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/model/AchievementModel.h"
#include "tests/src/model/LoginEnergyFixture.h"

namespace {

using itemtest::Json;
using Source = AchievementModel::KillSource;

class Achievements : public loginenergytest::LoginEnergyFixture {
protected:
    Achievements() { records = AchievementModel::instance(); }

    /// Saves the records through the save file's JSON text and loads them into a new model.
    AchievementModel& SaveAndReload() {
        // Going through text, not handing the dictionary straight over, makes the loader read
        // values as JSON gives them back.
        SaveDict<ISavableGame> saved;
        records->Save(saved);
        auto text = engine::ToJson(engine::Value(engine::Dictionary(saved)));
        RestartOn(fixture_);
        // The restart leaves a new model behind, so the pointer from before it must not be used
        // again and is fetched anew before loading.
        records = AchievementModel::instance();
        records->Load(SaveDict<ISavableGame>(Json(text)));
        return *records;
    }

    // Borrowed from the model's instance and never deleted here. SaveAndReload points it at the
    // new model.
    AchievementModel* records = nullptr;
};

// ---- campaign completions ----

TEST_F(Achievements, EachStageCountsOncePerFirstHero) {
    records->AddStageCompletion("Area1_Stage1", "Hero01");
    records->AddStageCompletion("Area1_Stage1", "Hero01");
    EXPECT_EQ(records->GetStageCompletionCount(), 1);
    records->AddStageCompletion("Area1_Stage1", "Hero02");
    records->AddStageCompletion("Area1_Stage2", "Hero01");
    // Three different pairs of stage and hero were added: Stage1 with Hero01, Stage1 with Hero02,
    // and Stage2 with Hero01. The repeated first pair adds nothing.
    EXPECT_EQ(records->GetStageCompletionCount(), 3);
    EXPECT_EQ(records->GetStageCompletionCount("Hero01"), 2);
    EXPECT_EQ(records->GetStageCompletionCount("Hero02"), 1);
    EXPECT_EQ(records->GetStageCompletionCount("Hero03"), 0);
    EXPECT_TRUE(records->CheckStageCompletion("Area1_Stage2", "Hero01"));
    EXPECT_FALSE(records->CheckStageCompletion("Area1_Stage2", "Hero02"));
    EXPECT_FALSE(records->CheckStageCompletion("Area9_Stage9", "Hero01"));
}

TEST_F(Achievements, AssignedSkillsCountEveryListedUse) {
    const std::vector<std::string> used = {"fireball", "heal", "fireball"};
    records->AddAssignableSkillsUsed("Hero01", used);
    records->AddAssignableSkillsUsed("Hero01", std::vector<std::string>{"heal"});
    // An empty hero id is not recorded, and an empty list adds no use for its hero.
    records->AddAssignableSkillsUsed("", used);
    records->AddAssignableSkillsUsed("Hero02", std::vector<std::string>{});
    // Two uses come from the first list and none from the second. For "heal" it is one from each,
    // so repeats within a call and across calls both add up.
    EXPECT_EQ(records->GetAssignableSkillUses("Hero01", "fireball"), 2);
    EXPECT_EQ(records->GetAssignableSkillUses("Hero01", "heal"), 2);
    EXPECT_EQ(records->GetAssignableSkillUses("", "fireball"), 0);
    EXPECT_EQ(records->GetAssignableSkillUses("Hero02", "heal"), 0);
}

// ---- kills ----

TEST_F(Achievements, KillsCountInTheTotalsAndUnderTheirSource) {
    // The first argument says whether the object was a block: true counts towards the Block total,
    // false towards the Enemy total.
    records->CountDestroyedEnemy(false, "Goblin", Source::HeroSkill("Hero01_Active"));
    records->CountDestroyedEnemy(false, "Goblin", Source::HeroSkill("Hero01_Active"));
    records->CountDestroyedEnemy(true, "Crate", Source::HeroSkill("Hero01_Active"));
    records->CountDestroyedEnemy(false, "Goblin", Source::Effect(EffectType::Burn));
    records->CountDestroyedEnemy(true, "Crate", Source::Other());  // a power-up or the battle itself

    EXPECT_EQ(records->GetSkillKills("Goblin", "Hero01_Active"), 2);
    EXPECT_EQ(records->GetSkillKills("Crate", "Hero01_Active"), 1);
    EXPECT_EQ(records->GetSkillKills("Goblin", "Hero02_Active"), 0);
    EXPECT_EQ(records->GetEffectKills("Goblin", EffectType::Burn), 1);
    // The effect can be asked for by its enum value or by its name, and both must reach the same
    // count.
    EXPECT_EQ(records->GetEffectKills("Goblin", "Burn"), 1);
    EXPECT_EQ(records->GetEffectKills("Goblin", EffectType::Poison), 0);
    EXPECT_EQ(records->GetEffectKills("Crate", EffectType::Burn), 0);

    // Three goblins make the Enemy total and two crates the Block total, which gives 5 for both.
    // The crate killed by Source::Other is in the total although no skill or effect lists it: the
    // crate count under the skill stays 1.
    EXPECT_EQ(records->GetTotalKills(KillType::Enemy), 3);
    EXPECT_EQ(records->GetTotalKills(KillType::Block), 2);
    EXPECT_EQ(records->GetTotalKills(KillType::Both), 5);
    // Checked before the call with None as well as after it, so the message is known to come from
    // that call. The answer there is -1, which no real count can be.
    EXPECT_FALSE(log_.Contains("KillType not defined"));
    EXPECT_EQ(records->GetTotalKills(KillType::None), -1);
    EXPECT_TRUE(log_.Contains("KillType not defined"));
}

// ---- save and load ----

TEST_F(Achievements, EveryRecordSurvivesSaveAndLoad) {
    records->AddStageCompletion("Area1_Stage1", "Hero01");
    records->AddStageCompletion("Area1_Stage2", "Hero01");
    records->AddStageCompletion("Area1_Stage2", "Hero02");
    records->AddAssignableSkillsUsed("Hero01", std::vector<std::string>{"fireball", "fireball"});
    records->CountDestroyedEnemy(false, "Goblin", Source::HeroSkill("Hero01_Active"));
    records->CountDestroyedEnemy(true, "Crate", Source::Effect(EffectType::Poison));
    records->CountDestroyedEnemy(false, "Orc", Source::Other());

    AchievementModel& loaded = SaveAndReload();
    EXPECT_EQ(loaded.GetStageCompletionCount(), 3);
    EXPECT_EQ(loaded.GetStageCompletionCount("Hero01"), 2);
    EXPECT_EQ(loaded.GetStageCompletionCount("Hero02"), 1);
    EXPECT_TRUE(loaded.CheckStageCompletion("Area1_Stage2", "Hero02"));
    EXPECT_EQ(loaded.GetAssignableSkillUses("Hero01", "fireball"), 2);
    EXPECT_EQ(loaded.GetSkillKills("Goblin", "Hero01_Active"), 1);
    EXPECT_EQ(loaded.GetEffectKills("Crate", EffectType::Poison), 1);
    // The goblin and the orc. The orc had no recorded source, so its kill survives only in the
    // saved total.
    EXPECT_EQ(loaded.GetTotalKills(KillType::Enemy), 2);
    EXPECT_EQ(loaded.GetTotalKills(KillType::Block), 1);

    // A completion already loaded is not counted again.
    loaded.AddStageCompletion("Area1_Stage1", "Hero01");
    EXPECT_EQ(loaded.GetStageCompletionCount("Hero01"), 2);
}

TEST_F(Achievements, TheSavedSectionUsesTheGamesKeys) {
    records->AddStageCompletion("Area1_Stage1", "Hero01");
    records->CountDestroyedEnemy(true, "Crate", Source::Other());
    SaveDict<ISavableGame> saved;
    records->Save(saved);
    // The exact text pins the key names, their order and the counts as decimal numbers. A key
    // missing from a save loads as empty, so renaming one here would lose what players have
    // already saved under it.
    EXPECT_EQ(engine::ToJson(engine::Value(engine::Dictionary(saved))),
              R"({"MAIN_CAMPAIGN_HEROES":{"Area1_Stage1":["Hero01"]},"HERO_ASSIGNED_SKILLS":{},)"
              R"("OBJECTS_KILLED_BY_SKILL":{},"OBJECTS_KILLED_BY_EFFECT":{},"ENEMIES_KILLED_COUNT":0.0,)"
              R"("BLOCKED_KILLED_COUNT":1.0})");
}

TEST_F(Achievements, LoadingReplacesTheRecordsAndReadsWhatIsMissingAsEmpty) {
    records->AddStageCompletion("Area1_Stage1", "Hero01");
    records->CountDestroyedEnemy(false, "Goblin", Source::HeroSkill("Hero01_Active"));
    // This save leaves out the sections of kills by source and the enemy count, which must become
    // empty instead of keeping the goblin from above. The block count is written as the string "7"
    // and must still read as the number 7.
    records->Load(SaveDict<ISavableGame>(Json(R"({"MAIN_CAMPAIGN_HEROES": {"Area2_Stage1": ["Hero03"]},
                                                  "BLOCKED_KILLED_COUNT": "7"})")));
    EXPECT_FALSE(records->CheckStageCompletion("Area1_Stage1", "Hero01"));
    EXPECT_EQ(records->GetStageCompletionCount(), 1);
    EXPECT_EQ(records->GetStageCompletionCount("Hero03"), 1);
    EXPECT_EQ(records->GetSkillKills("Goblin", "Hero01_Active"), 0);
    EXPECT_EQ(records->GetTotalKills(KillType::Enemy), 0);
    EXPECT_EQ(records->GetTotalKills(KillType::Block), 7);

    // The server sends no records: a sync changes nothing.
    records->Sync(Json(R"({"achievements": {"ENEMIES_KILLED_COUNT": 99}})"));
    EXPECT_EQ(records->GetTotalKills(KillType::Enemy), 0);
}

}  // namespace
