#pragma once
// Fixture of the campaign model tests: the engine, a quiet log, the small campaign of
// fixture/Documents as the built-in documents (two areas: a Normal list of four stages and a
// Heroic one of two, then five and one), its English texts and a fresh data folder.
// The model is created on first use and forgotten between tests; the area limit is restored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/MainCampaignModel.h"
#include "tests/src/model/ItemTestSupport.h"

namespace campaigntest {

class CampaignFixture : public itemtest::DocumentTest {
protected:
    CampaignFixture() : DocumentTest("fixture") {
        LocalizationModel::currentLanguage() = Language::English;
        LocalizationModel::Init();
    }
    ~CampaignFixture() override {
        ServerVarsModel::MaxAreaIndex = kMaxAreaIndex;
        InstanceManager::Reset();  // before the engine goes
    }

    MainCampaignModel& Model() { return *MainCampaignModel::instance(); }
    const CampaignStageData& Data(int area, int difficulty, int stage) {
        const CampaignStageData* data = Model().GetStageData(area, difficulty, stage);
        EXPECT_NE(data, nullptr) << CampaignStageKey{area, difficulty, stage}.ToString();
        static const CampaignStageData kNone;
        return data ? *data : kNone;
    }
    /// The keys of every unlocked stage, in campaign order.
    std::vector<std::string> Unlocked() {
        std::vector<std::string> keys;
        for (const CampaignStageInfo* stage : Model().GetAllCampaignStages())
            if (stage->StageUnlocked()) keys.push_back(stage->StageKey.ToString());
        return keys;
    }
    /// "[a-d-s]:stars" of every stage with stars, in campaign order.
    std::vector<std::string> Stars() {
        std::vector<std::string> stars;
        for (const CampaignStageInfo* stage : Model().GetAllCampaignStages())
            if (stage->StageData.StarsReceived > 0)
                stars.push_back(stage->StageKey.ToString() + ":" + std::to_string(stage->StageData.StarsReceived));
        return stars;
    }

    static inline const int kMaxAreaIndex = ServerVarsModel::MaxAreaIndex;
};

}  // namespace campaigntest
