// The design read straight from the built-in documents answers the objectives a claim reads
// exactly as the game's objective model does: each list's objectives (a daily, a chain's link, an
// area's, a trait's), an id asked of the other list, and an id no list holds.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/foundation/ZVTime.h"
#include "src/net/ModelRules.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/DocumentDesignFixture.h"

namespace {

std::string Json(const std::optional<RuleDesign::ObjectiveDesign>& objective) {
    if (!objective) return "none";
    return engine::ToJson(engine::Value(engine::Dictionary{{"type", objective->requirementType},
                                                           {"id", objective->requirementID},
                                                           {"after", objective->prerequisiteID},
                                                           {"amount", objective->requirementAmount},
                                                           {"rewards", objective->rewards}}));
}

TEST(DocumentDesignObjectives, ReadsEachListsObjectivesAsTheObjectiveModelDoes) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const ModelRules models;
    const DocumentDesign documents = rulecases::BuiltInDesign([] { return ZVTime::CurrentTimeUTC(); });
    const struct {
        bool daily;
        const char* id;
        bool defined;
    } queries[] = {
        {true, "Daily_CompleteStageCampaign_01", true},
        {true, "Daily_DailyRewards_50", true},
        {false, "QuestPoints_300", true},
        {false, "CompleteStage_Area1-19", true},
        {false, "SkillKillsEnemy_LightningConductor_25", true},
        {false, "Daily_LevelUpHero_01", false},  // a daily asked of the progression list
        {true, "StarCount_Unlock", false},       // and the other way round
        {false, "NoSuchObjective", false},
        {true, "", false},
    };
    for (const auto& q : queries) {
        const std::string fromDocuments = Json(documents.Objective(q.daily, q.id));
        EXPECT_EQ(fromDocuments, Json(models.Objective(q.daily, q.id))) << q.id;
        EXPECT_EQ(fromDocuments != "none", q.defined) << q.id;
    }
}

}  // namespace
