// The campaign's progress through the game save and the server's "sync_data".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "tests/src/features/campaign/CampaignFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using campaigntest::CampaignFixture;
using itemtest::Json;
using Keys = std::vector<std::string>;

// Carries campaign progress through the two ways it can be replaced: a save read by a fresh model,
// and the server's sync data. Tests first build local progress, usually with PlayTheFirstArea, so
// that anything a load or a sync fails to clear would show. SaveAndRestart then takes the state
// through JSON text, destroys the model and loads the text into a new one. What counts afterwards
// is read back as unlocked keys, stars, attempt counters and the selected list.
class CampaignSaveAndSync : public CampaignFixture {
protected:
    /// Local progress that a sync replaces: the first area's Normal list won to its end.
    void PlayTheFirstArea() {
        for (int stage = 0; stage < 4; ++stage) Model().UpdateStarsInStage({0, 0, stage}, 2, true);
        // Counts attempts on a Heroic stage that is still locked. The save leaves such a stage out
        // and a sync resets its counter, so both tests expect 0 here afterwards.
        Model().UpdateStageAttempts(0, 1, 0, 3);
        // A failed ASSERT returns from this helper only and the calling test goes on, so later
        // failures in the test may start here. ASSERT also requires the helper to return void.
        ASSERT_TRUE(Model().IsStageUnlocked(1, 0, 0));
    }
    /// The model's section written, through the save file's JSON, and read by a fresh model.
    void SaveAndRestart() {
        SaveDict<ISavableGame> section;
        Model().Save(section);
        auto parsed = engine::Value::FromJson(engine::ToJson(engine::Value(engine::Dictionary(section))));
        ASSERT_TRUE(parsed && parsed.Value().IsDictionary());
        // From here on, pointers and references to the old model's stages must not be used. Tests
        // therefore copy keys and stars as strings before calling this.
        InstanceManager::DestroyAllInstance();
        engine_.Step();  // the old model goes at the frame's end
        // The played progress had this stage open, so finding it locked proves that the model is
        // new. Without the check a surviving model would make the load look right even if it read
        // nothing.
        ASSERT_FALSE(Model().IsStageUnlocked(0, 0, 1)) << "a fresh model";
        Model().Load(SaveDict<ISavableGame>(parsed.Value().AsDictionary()));
    }
    CampaignStageKey Selected() { return {Model().SelectedAreaIndex, Model().SelectedDifficultyIndex, 0}; }
};

// ---- the save ------------------------------------------------------------------------------

TEST_F(CampaignSaveAndSync, StarsUnlocksCountersAndTheSelectionSurviveARestart) {
    PlayTheFirstArea();
    Model().UpdateStarsInStage({0, 0, 1}, 3, true);
    Model().SetLastSelectedStage({1, 1, 0});
    const Keys unlocked = Unlocked();
    const Keys stars = Stars();

    SaveAndRestart();
    EXPECT_EQ(Unlocked(), unlocked);
    EXPECT_EQ(Stars(), stars);
    // Checked against fixed values too, since two equal but empty lists would pass the comparison
    // above. The second stage has 3 because the later win raised it from 2.
    EXPECT_EQ(Stars(), (Keys{"[0-0-0]:2", "[0-0-1]:3", "[0-0-2]:2", "[0-0-3]:2"}));
    EXPECT_TRUE(Data(0, 0, 3).StageCompleted);
    EXPECT_EQ(Data(0, 1, 0).StageDailyAttempts, 0) << "only unlocked stages are saved";
    EXPECT_EQ(Selected(), (CampaignStageKey{1, 1, 0}));
    EXPECT_EQ(Model().GetStageData(0, 0, 1)->StageKey, (CampaignStageKey{0, 0, 1})) << "the record keeps its key";
}

TEST_F(CampaignSaveAndSync, ALoadClampsTheSelectionAndDropsRecordsOfStagesThatAreGone) {
    // Seven records, of which only the first fits the layout. The others name a missing stage or
    // area, are no object, or lack a usable key; the last index is the largest 32-bit int, where
    // adding 1 would overflow.
    const engine::Dictionary saved = Json(R"({
        "LastSelectedAreaIndex": 9, "LastSelectedDifficultyIndex": -3,
        "CampaignStageData": [
            {"StageKey": {"AreaIndex": 0, "DifficultyIndex": 1, "StageIndex": 1}, "StarsReceived": 3,
             "StageCompleted": true, "StageUnlocked": true, "StageDailyAttempts": 2},
            {"StageKey": {"AreaIndex": 0, "DifficultyIndex": 0, "StageIndex": 9}, "StarsReceived": 3,
             "StageCompleted": true, "StageUnlocked": true},
            {"StageKey": {"AreaIndex": 4, "DifficultyIndex": 0, "StageIndex": 0}, "StageUnlocked": true},
            "not a record", {"StarsReceived": 1}, {"StageKey": null, "StageUnlocked": true},
            {"StageKey": {"AreaIndex": 0, "DifficultyIndex": 0, "StageIndex": 2147483647}, "StageUnlocked": true}
        ]})");
    testsupport::LogCapture log;
    Model().Load(SaveDict<ISavableGame>(saved));
    std::vector<std::string> dropped;
    for (const engine::LogMessage& message : log.OfLevel(engine::LogLevel::Warning))
        if (message.text.starts_with("[MainCampaignModel] Dropped a saved stage record")) dropped.push_back(message.text);
    ASSERT_EQ(dropped.size(), 6u) << "one line for each record dropped";
    EXPECT_NE(dropped[0].find("of a stage the campaign does not have: {\"StageKey\":{\"AreaIndex\":0,\"DifficultyIndex\":0,"
                              "\"StageIndex\":9}"),
              std::string::npos)
        << dropped[0];
    EXPECT_NE(dropped[2].find("that does not read: \"not a record\""), std::string::npos) << dropped[2];
    EXPECT_NE(dropped[4].find("that does not read: {\"StageKey\":null"), std::string::npos) << dropped[4];
    EXPECT_NE(dropped[5].find("\"StageIndex\":2147483647"), std::string::npos) << dropped[5];
    // Area 9 is clamped to 1, the last of two, and difficulty -3 to 0.
    EXPECT_EQ(Selected(), (CampaignStageKey{1, 0, 0}));
    // [0-1-0] stays locked although the stage after it is open: a load restores each record as
    // saved and does not fill the gap.
    EXPECT_EQ(Unlocked(), (Keys{"[0-0-0]", "[0-1-1]"})) << "stages without a saved record are as at a first start";
    EXPECT_EQ(Stars(), Keys{"[0-1-1]:3"});
    EXPECT_EQ(Data(0, 1, 1).StageDailyAttempts, 2);

    // Puts the area at 1 first, so the expected 0 shows that a missing index is reset and not left
    // as it was. Difficulty 7 is clamped to 1.
    Model().SetLastSelectedStage({1, 1, 0});
    Model().Load(SaveDict<ISavableGame>(Json(R"({"LastSelectedDifficultyIndex": 7})")));
    EXPECT_EQ(Selected(), (CampaignStageKey{0, 1, 0})) << "a missing area is the first start's, a difficulty is clamped";
    EXPECT_EQ(Stars(), Keys{}) << "nothing of the file loaded before stays";
}

// ---- the server's progression ------------------------------------------------------------

TEST_F(CampaignSaveAndSync, TheServersProgressionReplacesAllLocalProgress) {
    struct Case {
        const char* name;
        const char* progression;
        Keys unlocked;
        Keys stars;
        CampaignStageKey selected;
    };
    // The server sends stars by position. With two stages completed the third opens as well, one
    // past the last. In the list of two, the empty second entry gives no star but is open, and the
    // third entry has no stage and is ignored. Where no list of the layout is named, only the
    // first stage stays open.
    const Case cases[] = {
        {"two stages completed",
         R"({"Area0": {"0": {"completed_stages": [{"stars": 3}, {"stars": 1}]}}})",
         {"[0-0-0]", "[0-0-1]", "[0-0-2]"}, {"[0-0-0]:3", "[0-0-1]:1"}, {0, 0, 0}},
        // Left to the server alone, this would lock the whole campaign, the first stage
        // included; every area is looked up by its name instead.
        {"the first area missing",
         R"({"Area1": {"0": {"completed_stages": [{"stars": 2}]}}})",
         {"[0-0-0]", "[1-0-0]", "[1-0-1]"}, {"[1-0-0]:2"}, {1, 0, 0}},
        {"a list with all its stars",
         R"({"Area0": {"0": {"completed_stages": [{"stars": 1}]}, "1": {"all_stars_complete": true}}})",
         {"[0-0-0]", "[0-0-1]", "[0-1-0]", "[0-1-1]"}, {"[0-0-0]:1", "[0-1-0]:3", "[0-1-1]:3"}, {0, 1, 0}},
        {"more stages than the list has", R"({"Area0": {"1": {"completed_stages": [{"stars": 1}, {}, {"stars": 2}]}}})",
         {"[0-0-0]", "[0-1-0]", "[0-1-1]"}, {"[0-1-0]:1"}, {0, 1, 0}},
        {"an entry without completed stages", R"({"Area1": {"1": {}}})", {"[0-0-0]", "[1-1-0]"}, {}, {1, 1, 0}},
        {"nothing the layout has", R"({"Area0": 7, "Area5": {"0": {"all_stars_complete": true}}, "Area1": {"3": {}}})",
         {"[0-0-0]"}, {}, {1, 1, 0}},
        {"no progression object", R"("none")", {"[0-0-0]"}, {}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one model, so local progress is rebuilt each time. It opens [1-0-0] and
        // gives four stages 2 stars, none of which may outlive the sync unless the server names
        // it.
        PlayTheFirstArea();
        // No case expects this list because of its own first area, so an unchanged {1, 1, 0} in
        // the last two shows that a sync without a usable list leaves the selection alone.
        Model().SetLastSelectedStage({1, 1, 0});
        auto progression = engine::Value::FromJson(c.progression);
        ASSERT_TRUE(progression);
        Model().Sync(engine::Dictionary{{"campaign_progression", progression.Value()}});
        EXPECT_EQ(Unlocked(), c.unlocked);
        EXPECT_EQ(Stars(), c.stars);
        EXPECT_EQ(Selected(), c.selected) << "the last list synced is selected";
        EXPECT_EQ(Data(0, 1, 0).StageDailyAttempts, 0) << "the counters go with the local records";
    }
}

TEST_F(CampaignSaveAndSync, TheServersCountersReplaceEveryDailyCounter) {
    Model().UpdateStageAttempts(0, 0, 0, 5);
    Model().UpdateStageAttempts({1, 1, 0}, 4);
    // The last three numbers of a name are area, difficulty and stage: "7-0-1-1" sets [0-1-1], and
    // the leading 7 takes no part in finding it. A count may be a number or a numeric text such as
    // "4". Names with three or five parts, a part that is no number, or a count that is none are
    // skipped with a log line.
    Model().Sync(Json(R"({"campaign_stage_attempt": {
        "7-0-1-1": 2, "3-1-0-3": "4", "bad": 1, "1-0-0": 6, "1-0-0-0-0": 3, "2-0-x-0": 1, "2-0-0-0": "many",
        "9-0-0-9": 1}})"));
    EXPECT_EQ(Data(0, 1, 1).StageDailyAttempts, 2);
    EXPECT_EQ(Data(1, 0, 3).StageDailyAttempts, 4);
    // The 5 and the 4 set above are not named by usable entries, so they fall to 0 instead of
    // staying.
    EXPECT_EQ(Data(0, 0, 0).StageDailyAttempts, 0) << "every other counter is reset";
    EXPECT_EQ(Data(1, 1, 0).StageDailyAttempts, 0);
    EXPECT_EQ(Unlocked(), Keys{"[0-0-0]"}) << "the counters alone leave the progress";
    for (const char* skipped : {"\"bad\"", "\"1-0-0\"", "\"1-0-0-0-0\"", "\"2-0-x-0\"", "\"2-0-0-0\""})
        EXPECT_TRUE(log_.Contains(std::string("Skipped the stage attempt count ") + skipped)) << skipped;
}

}  // namespace
