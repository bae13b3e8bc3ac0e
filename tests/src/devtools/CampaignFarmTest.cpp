// The stage the campaign road farms when it is stuck: the last won Normal stage, in campaign
// order, that is not mastered and was not lost as a farm; never a stage not won, nor a Heroic
// one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "src/devtools/CampaignAutoplay.h"
#include "src/model/MainCampaignModel.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

// Each test case is a list of these rows, which the fixture turns into the campaign model's areas
// before asking the autoplay which stage to farm. Area, difficulty and index together form the
// stage's key, with difficulty 0 for Normal and 1 for Heroic. Three stars count as mastered, so a
// won row with one or two stars is a candidate.
struct Stage {
    int area, difficulty, index;
    bool won;
    int stars;
};

// The data folder is set before the game run is made and cleared only after the run is gone, so
// the run never outlives its folder setting.
class CampaignFarm : public testing::Test {
protected:
    CampaignFarm() { engine::DataFolder::SetPath(folder.Path()); }
    ~CampaignFarm() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }
    // Stays out of the constructor because a fatal assertion needs a void function; when it fails
    // here, the test body is skipped.
    void SetUp() override {
        run.emplace();
        run->engine.RunFrames(2);
        ASSERT_NE(MainCampaignModel::instance(), nullptr);
    }
    /// Two areas of Normal and Heroic stages with this progress.
    static void Campaign(const std::vector<Stage>& stages) {
        // Rows index these vectors unchecked, so a row's area and difficulty must each be 0 or 1.
        std::vector<AreaInfo> areas(2);
        for (int a = 0; a < 2; ++a) {
            areas[size_t(a)].AreaID = "Area0" + std::to_string(a);
            areas[size_t(a)].AreaIndex = a;
            areas[size_t(a)].Difficulties = {DifficultyInfo{0, {}}, DifficultyInfo{1, {}}};
        }
        for (const Stage& s : stages) {
            CampaignStageInfo info;
            // The id leaves out the difficulty: {0, 0, 0} and {0, 1, 0} both become Area00Stage00,
            // and only the key tells them apart.
            info.StageId = "Area0" + std::to_string(s.area) + "Stage0" + std::to_string(s.index);
            info.StageKey = {s.area, s.difficulty, s.index};
            info.ResetStageData();
            info.UnlockStage();
            // The row's progress is written after the reset and the unlock, so neither can
            // overwrite it.
            info.StageData.StageCompleted = s.won;
            info.StageData.StarsReceived = s.stars;
            areas[size_t(s.area)].Difficulties[size_t(s.difficulty)].Stages.push_back(info);
        }
        MainCampaignModel::instance()->SetAreas(std::move(areas));
    }

    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
};

TEST_F(CampaignFarm, TheLastWonStageUnderThreeStarsIsFarmed) {
    struct Case {
        const char* name;
        std::vector<Stage> stages;
        std::optional<CampaignStageKey> farm;
        std::vector<CampaignStageKey> lost = {};  ///< farms lost earlier in the run
    };
    // In the Heroic case the only win under three stars has difficulty 1, so an answer other than
    // nothing would mean that difficulty was searched.
    const Case cases[] = {
        {"the latest unmastered win",
         {{0, 0, 0, true, 1}, {0, 0, 1, true, 2}, {0, 0, 2, false, 0}},
         CampaignStageKey{0, 0, 1}},
        {"a mastered stage is passed over for an earlier one",
         {{0, 0, 0, true, 2}, {0, 0, 1, true, 3}, {0, 0, 2, false, 0}},
         CampaignStageKey{0, 0, 0}},
        {"a later area's win comes after the first area's",
         {{0, 0, 0, true, 1}, {0, 0, 1, true, 3}, {1, 0, 0, true, 2}, {1, 0, 1, false, 0}},
         CampaignStageKey{1, 0, 0}},
        {"Heroic stages are not farmed", {{0, 0, 0, true, 3}, {0, 1, 0, true, 1}, {0, 0, 1, false, 0}}, std::nullopt},
        {"nothing won yet", {{0, 0, 0, false, 0}}, std::nullopt},
        {"every win mastered", {{0, 0, 0, true, 3}, {0, 0, 1, true, 3}}, std::nullopt},
        {"a stage lost as a farm is passed over for an earlier one",
         {{0, 0, 0, true, 1}, {0, 0, 1, true, 1}, {0, 0, 2, false, 0}},
         CampaignStageKey{0, 0, 0},
         {CampaignStageKey{0, 0, 1}}},
        {"every unmastered win lost as a farm", {{0, 0, 0, true, 2}, {0, 0, 1, false, 0}}, std::nullopt,
         {CampaignStageKey{0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Campaign(c.stages);
        const std::optional<CampaignStageKey> farm = CampaignAutoplay::FarmStage(c.lost);
        // Fatal, so the expected key is read below only when both sides hold one; a mismatch also
        // ends the remaining cases.
        ASSERT_EQ(farm.has_value(), c.farm.has_value());
        if (farm) {
            EXPECT_EQ(farm->ToString(), c.farm->ToString());
        }
    }
}

}  // namespace
