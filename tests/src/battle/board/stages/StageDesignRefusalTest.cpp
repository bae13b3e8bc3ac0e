// A battle asked to play a design that cannot be played is refused before anything is built:
// the caller hears at once, through the completion action, with the result None and the
// check's messages; nothing throws, nothing is looked up row by row, and the next battle of
// a playable design starts as usual.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/support/BattleParametersOf.h"

namespace {

using controllertest::ControllerFixture;

// Starts battles through the controller's real entry point and records what the caller hears.
class StageDesignRefusal : public ControllerFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because the next statement already uses the stage model's
        // instance.
        ControllerFixture::SetUp();
        // Loading accepts all three designs, as each has a wave; their problems only matter once a
        // battle asks for them. Two designs hold several problems, so the tests can see that the
        // check doesn't stop at the first.
        StageDesignModel::instance()->LoadStagesFromJSON(R"({
            "Refused_Rule": {"GameConditions": {"WinCondition": {"TakeDamage": {"Count": 3}}},
                             "Waves": {"Wave0": {"InitialRowCount": 1, "Data": {}}}},
            "Refused_Enemy": {"Waves": {"Wave0": {"Data": {"0,0": {"Enemy": {"ID": "Nobody"}},
                                                           "1,5": {"Enemy": {"ID": "Nobody"}}}}}},
            "Refused_Rows": {"Waves": {"Wave0": {"InitialRowCount": 100000, "Data": {"abc": {}, "99,-7": {}}}}}
        })",
                                                         "RefusedStages");
    }

    void StartGame(const std::string& stageId) {
        // The callback keeps a pointer to the fixture and only appends, so a second call for the
        // same battle shows up as a second entry.
        CoreGameController::StartGame(testsupport::BattleParametersOf(Parameters(stageId)),
                                      [this](const engine::Dictionary& result) { completions.push_back(result); });
    }

    std::vector<engine::Dictionary> completions;
};

struct RefusalCase {
    const char* stageId;
    // Pieces of the messages, not whole ones: the wording after the named part may change without
    // breaking the test.
    std::vector<std::string> named;  // in the reason, in this order
};

TEST_F(StageDesignRefusal, AnUnplayableDesignEndsAtOnceWithNoResultAndEveryProblem) {
    const RefusalCase cases[] = {
        {"Refused_Rule", {R"(stage "Refused_Rule", win condition "TakeDamage")"}},
        {"Refused_Enemy",
         {R"(stage "Refused_Enemy", wave "Wave0", cell "0,0": unknown enemy "Nobody")",
          R"(stage "Refused_Enemy", wave "Wave0", cell "1,5": unknown enemy "Nobody")"}},
        {"Refused_Rows",
         {R"(stage "Refused_Rows", wave "Wave0": "InitialRowCount" is 100000)",
          R"(stage "Refused_Rows", wave "Wave0", cell "abc")", R"(stage "Refused_Rows", wave "Wave0", cell "99,-7")"}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.stageId);
        // All cases share one fixture. Without clearing both records, the count of one and the log
        // checks would see what an earlier refusal left behind.
        completions.clear();
        log.messages.clear();

        StartGame(c.stageId);
        // Fatal, because the lines below read the first entry. No frame has run since StartGame(),
        // so the answer must have come within that call.
        ASSERT_EQ(completions.size(), 1u) << "the caller is told at once";
        EXPECT_EQ(completions[0].Find("result")->AsString(), "None");
        const std::string reason = completions[0].Find(CoreGameController::BattleRefusedTag)->AsString();
        // Each search starts behind the previous match, which proves the order as well as the
        // presence. After a miss the position stays where it was, so the remaining problems are
        // still looked for.
        size_t from = 0;
        for (const std::string& problem : c.named) {
            const size_t at = reason.find(problem, from);
            EXPECT_NE(at, std::string::npos) << problem << " in " << reason;
            if (at != std::string::npos) from = at + problem.size();
        }
        // The first problem must follow the prefix directly, with no text between.
        EXPECT_TRUE(log.Contains("[CoreGameController] The battle cannot start: " + c.named.front()));
        EXPECT_FALSE(log.Contains("Enemy Info is null")) << "nothing is laid out";
        EXPECT_FALSE(log.Contains("not implemented")) << "no condition is built";
        EXPECT_EQ(engine::GameObject::Find("Core Game"), nullptr);
        EXPECT_EQ(GameController::gameState(), GameState::Menu);

        // Ten frames on, the refused battle has done nothing more.
        engine_.RunFrames(10);
        // Still one entry: the refusal isn't repeated later, and no battle object appears
        // afterwards either.
        EXPECT_EQ(completions.size(), 1u);
        EXPECT_EQ(engine::GameObject::Find("Core Game"), nullptr);
    }

    // The last refusal left its entry here, which would spoil the check for an empty list below.
    completions.clear();
    int newGames = 0;
    engine::Subscription sub = controller->Events().OnNewGame.Subscribe([&] { ++newGames; });
    StartGame("Test_Stage");
    // Read without running a frame, so the event has to fire inside StartGame().
    EXPECT_EQ(newGames, 1) << "a playable design after the refusals starts";
    // A battle that has started is still running, so its caller has heard nothing yet.
    EXPECT_TRUE(completions.empty());
    EXPECT_NE(engine::GameObject::Find("Core Game"), nullptr);
}

}  // namespace
