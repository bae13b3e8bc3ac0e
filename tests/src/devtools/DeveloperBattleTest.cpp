// The developers' battle start: with autoplay it plays a built-in stage to its end from the
// game's start-up, prints the end parameters as one JSON line and asks the game to quit with
// the status that says how it ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Value.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "src/app/ExitStatus.h"
#include "src/app/GameController.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/presentation/TargetingListItems.h"
#include "engine/physics/Collider2D.h"
#include "src/battle/controller/BattleSession.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Tags = GameParameterTags;
/// Far more than a battle of a first-area stage takes (some 3000 frames).
constexpr int kFrameCap = 40000;

class DeveloperBattles : public testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetPath(folder.Path()); }
    void TearDown() override { engine::DataFolder::SetPath({}); }

    /// Runs the game with an autoplayed battle of `stageId` until it quits; standard output.
    /// The status it quit with is left in `exitCode`.
    /// `eachFrame`, when given, runs before every frame with the run's engine.
    std::string Autoplay(const std::string& stageId, uint64_t seed,
                         const std::function<void(engine::Engine&)>& eachFrame = {}) {
        return Autoplay(DeveloperBattle::Request{stageId, true, seed}, eachFrame);
    }
    std::string Autoplay(DeveloperBattle::Request request, const std::function<void(engine::Engine&)>& eachFrame = {}) {
        testsupport::LogCapture quiet;
        testsupport::GameRun run;
        DeveloperBattle::Create(std::move(request));
        testing::internal::CaptureStdout();
        skillUses = 0;
        skillsUsed.clear();
        engine::Subscription used;  // heard once the game has made the battle's controller
        for (frames = 0; frames < frameCap && !run.engine.IsQuitRequested(); ++frames) {
            auto* battle = InstanceManager::GetInstance<CoreGameController>();
            if (battle && !used.IsActive())
                used = battle->Events().OnActiveSkillUsed.Subscribe([this](HeroScript*, ActiveSkill* skill) {
                    ++skillUses;
                    if (skill) skillsUsed.push_back(skill->SkillID);
                });
            if (eachFrame) eachFrame(run.engine);
            run.engine.Step();
        }
        exitCode = run.engine.ExitCode();
        return testing::internal::GetCapturedStdout();
    }

    testsupport::TempFolder folder;
    int frameCap = kFrameCap;
    int frames = 0;
    int exitCode = -1;
    /// Active skills that started a use in the last autoplayed battle, and their ids.
    int skillUses = 0;
    std::vector<std::string> skillsUsed;
};

/// The built-in resource folder copied with one document (`name`, e.g. "Stages.json")
/// replaced by `text`; the resources are read from the copy while it lives.
class ResourcesWithDocument {
public:
    ResourcesWithDocument(const std::string& name, const std::string& text) {
        std::filesystem::copy(builtIn_, copy_.Path(), std::filesystem::copy_options::recursive);
        std::ofstream(copy_.Path() / "Documents" / name, std::ios::trunc) << text;
        engine::Resources::SetRoot(copy_.Path());
    }
    ~ResourcesWithDocument() { engine::Resources::SetRoot(builtIn_); }
    /// The built-in document `name`, as it stands.
    static std::string BuiltIn(const std::string& name) {
        std::ifstream in(engine::Resources::Root() / "Documents" / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    const std::filesystem::path builtIn_ = engine::Resources::Root();
    testsupport::TempFolder copy_;
};

TEST_F(DeveloperBattles, AutoplayPlaysTheStageToItsEndAndPrintsOneJsonLineOfItsEndParameters) {
    for (const char* stage : {"Area00Stage00", "Area00Stage03"}) {
        SCOPED_TRACE(stage);
        const std::string printed = Autoplay(stage, 5);
        ASSERT_LT(frames, kFrameCap) << "the battle did not end";
        ASSERT_FALSE(printed.empty());
        // One line, ended by its newline.
        EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;
        auto parsed = engine::Value::FromJson(printed);
        ASSERT_TRUE(parsed && parsed.Value().IsDictionary()) << printed;
        const engine::Dictionary& end = parsed.Value().AsDictionary();
        const std::string result = ZVTool::GetValueOrDefault(Tags::GameResultTag, end, "");
        EXPECT_TRUE(result == "Pass" || result == "Fail") << printed;
        EXPECT_EQ(exitCode, int(ExitStatus::Done));
        EXPECT_GE(ZVTool::GetValueOrDefault(Tags::Turn, end, 0), 1) << printed;
        EXPECT_EQ(ZVTool::GetValueOrDefault(Tags::StageIDTag, end, ""), stage);
        EXPECT_EQ(ZVTool::GetValueOrDefault(Tags::GameTypeTag, end, -1), int(GameType::Offline));
        const engine::List team = ZVTool::GetValueOrEmpty<engine::List>(Tags::HeroesTag, end);
        ASSERT_FALSE(team.empty()) << printed;
        for (const engine::Value& hero : team) EXPECT_TRUE(hero.IsString()) << "heroes by id: " << printed;
    }
}

TEST_F(DeveloperBattles, AStageWithoutADesignIsRefusedAndStillPrintsItsEnd) {
    const std::string printed = Autoplay("NoSuchStage", 5);
    ASSERT_LT(frames, kFrameCap) << "the refused battle never ended";
    auto parsed = engine::Value::FromJson(printed);
    ASSERT_TRUE(parsed && parsed.Value().IsDictionary()) << printed;
    const engine::Dictionary& end = parsed.Value().AsDictionary();
    EXPECT_EQ(ZVTool::GetValueOrDefault(Tags::GameResultTag, end, ""), "None");
    EXPECT_FALSE(ZVTool::GetValueOrDefault(CoreGameController::BattleRefusedTag, end, "").empty());
    EXPECT_EQ(exitCode, int(ExitStatus::BattleRefused));
}

TEST_F(DeveloperBattles, AStagesDocumentThatDoesNotParseEndsTheRunWithItsOwnStatus) {
    ResourcesWithDocument broken("Stages.json", "{\"Area00Stage00\": {\"waves\": [");
    const std::string printed = Autoplay("Area00Stage00", 5);
    ASSERT_LT(frames, kFrameCap) << "the refused battle never ended";
    EXPECT_NE(printed.find(CoreGameController::BattleRefusedTag), std::string::npos) << printed;
    EXPECT_EQ(exitCode, int(ExitStatus::StagesUnreadable));
}

TEST_F(DeveloperBattles, AutoplayUsesAReadySkillBeforeAShotAndStaysSeeded) {
    std::vector<std::string> printed;
    std::vector<int> uses;
    for (int run = 0; run < 2; ++run) {
        printed.push_back(Autoplay("Area00Stage03", 7));
        ASSERT_LT(frames, kFrameCap) << "the battle did not end";
        EXPECT_EQ(exitCode, int(ExitStatus::Done));
        uses.push_back(skillUses);
    }
    EXPECT_GE(uses[0], 1) << "the first hero's ready taunt was used through its button";
    EXPECT_EQ(uses[1], uses[0]);
    EXPECT_EQ(printed[1], printed[0]) << "one seed, one battle";
}

TEST_F(DeveloperBattles, TheCosmeticDrawsNeverChangeASeededBattle) {
    // Camera shakes, particles and pitches draw from the cosmetic generator: drawing from it
    // besides, every frame, must leave the battle's course (and its aims) as they were.
    const std::string plain = Autoplay("Area01Stage09", 1);
    ASSERT_EQ(exitCode, int(ExitStatus::Done));
    const std::string shifted = Autoplay("Area01Stage09", 1, [](engine::Engine& e) { e.cosmeticRandom().Range(0, 7); });
    ASSERT_EQ(exitCode, int(ExitStatus::Done));
    EXPECT_EQ(shifted, plain);
}

TEST_F(DeveloperBattles, DrawsFromTheGameplayGeneratorOutsideTheBattleNeverChangeIt) {
    // The battle seeds the gameplay generator with its own seed as it starts: whatever drew
    // from it before (the loading, the menus, the screen's close) leaves the battle as it was.
    const std::string plain = Autoplay("Area00Stage03", 7);
    ASSERT_EQ(exitCode, int(ExitStatus::Done));
    const std::string shifted = Autoplay("Area00Stage03", 7, [](engine::Engine& e) {
        if (GameController::gameState() != GameState::CoreGame) e.gameplayRandom().Range(0, 7);
    });
    ASSERT_EQ(exitCode, int(ExitStatus::Done));
    EXPECT_EQ(shifted, plain);
}

TEST_F(DeveloperBattles, AutoplayConfirmsASkillThatTakesTheWholeTeamOnTheTeamsBox) {
    // The first hero carries the mining ray, whose use the player confirms on the hero row.
    std::string heroes = ResourcesWithDocument::BuiltIn("Heroes.json");
    const size_t own = heroes.find("\"Hero01_Active\"");
    ASSERT_NE(own, std::string::npos);
    heroes.replace(own, std::string("\"Hero01_Active\"").size(), "\"Assignable_MiningRay\"");
    ResourcesWithDocument withRay("Heroes.json", heroes);
    Autoplay("Area00Stage03", 7);
    ASSERT_LT(frames, kFrameCap) << "the battle did not end";
    EXPECT_EQ(exitCode, int(ExitStatus::Done));
    EXPECT_GE(skillUses, 1) << "the mining ray was armed through its button";
}

TEST_F(DeveloperBattles, AutoplayThrowsTheAleWhosePickIsTheWholeBoard) {
    // The ale's pick is the whole board, whose cells take no tap: the autoplay found no box to
    // answer it and cancelled it, and with mana for it pressed it again before every shot.
    struct AleCase {
        const char* stage;
        uint64_t seed;
        int mana;
    };
    for (const AleCase& c : std::vector<AleCase>{{"Area02Stage05", 3, 4}, {"Area00Stage03", 3, 4},
                                                 {"Area00Stage03", 7, 5}, {"Area02Stage05", 3, 10}}) {
        SCOPED_TRACE(std::string(c.stage) + " seed " + std::to_string(c.seed) + " mana " + std::to_string(c.mana));
        DeveloperBattle::Request request{c.stage, true, c.seed};
        request.team = {"Hero01:Assignable_DwarvenAle"};
        request.mana = c.mana;
        const std::string printed = Autoplay(request);
        ASSERT_LT(frames, kFrameCap) << "the battle did not end";
        EXPECT_EQ(exitCode, int(ExitStatus::Done));
        EXPECT_FALSE(printed.empty());
        EXPECT_NE(std::find(skillsUsed.begin(), skillsUsed.end(), "ActiveSkillDwarvenAle"), skillsUsed.end())
            << "the ale was thrown";
    }
}

TEST_F(DeveloperBattles, AutoplayPlaysOnPastASkillWhosePickItCannotAnswer) {
    // The ale's board takes no release here: each press is cancelled, and pressing it again
    // before every shot (the first shot after a press misses the aimer) held the turn for ever.
    const auto unanswerable = [](engine::Engine&) {
        const CoreGameController* battle = InstanceManager::GetInstance<CoreGameController>();
        TargetingView* view = battle && battle->Session() ? battle->Session()->Targets() : nullptr;
        BoardTargetingListItem* whole = view ? view->FullBoardTargetingItem() : nullptr;
        if (engine::BoxCollider2D* button = whole ? whole->button.Get() : nullptr) button->SetEnabled(false);
    };
    DeveloperBattle::Request request{"Area02Stage05", true, 3};
    request.team = {"Hero01:Assignable_DwarvenAle"};
    request.mana = 4;
    const std::string printed = Autoplay(request, unanswerable);
    ASSERT_LT(frames, kFrameCap) << "the battle did not end";
    EXPECT_EQ(exitCode, int(ExitStatus::Done));
    EXPECT_FALSE(printed.empty());
    EXPECT_EQ(std::find(skillsUsed.begin(), skillsUsed.end(), "ActiveSkillDwarvenAle"), skillsUsed.end())
        << "no cask was thrown: the pick was never answered";
}

TEST_F(DeveloperBattles, AutoplayEndsABattleThatNoLongerDealsOrTakesDamageWithItsOwnStatus) {
    // A full row of guards shielded underneath: the balls meet only shields, and the guards
    // never attack, so the battle would stand for ever under the stage's own rules.
    std::string row;
    for (int column = 0; column < 7; ++column)
        row += std::string(column ? "," : "") + "\"" + std::to_string(column) + ",0\": {\"Enemy\": {\"ID\": \"FrontBlockerWalker\"}}";
    std::string stages = ResourcesWithDocument::BuiltIn("Stages.json");
    ASSERT_EQ(stages.front(), '{');
    stages.insert(1, "\"GuardedRow\": {\"SpawnMode\": \"Default\", \"GameConditions\": {\"WinCondition\": "
                     "{\"DefeatWaves\": {\"Count\": 1}}, \"LoseCondition\": {\"HeroesDie\": {\"Count\": 0}}}, "
                     "\"Waves\": {\"Wave0\": {\"InitialRowCount\": 1, \"Data\": {" + row + "}}}},");
    ResourcesWithDocument guarded("Stages.json", stages);
    testsupport::LogCapture errors;
    const std::string printed = Autoplay("GuardedRow", 3);
    ASSERT_LT(frames, kFrameCap) << "the stalled battle never ended";
    EXPECT_EQ(exitCode, int(ExitStatus::BattleStalled));
    EXPECT_TRUE(printed.empty()) << "a stalled battle has no end line: " << printed;
    EXPECT_TRUE(errors.Contains("The battle of GuardedRow (seed 3) stalled: 40 turns without damage dealt or taken"))
        << errors.OfLevel(engine::LogLevel::Error).size() << " errors logged";
}

}  // namespace

namespace {

TEST_F(DeveloperBattles, AutoplayEndsABattleThatDoesNotEndInItsTimeNamingTheStageSeedAndTeam) {
    // With the autoplay's hand taken off, the battle waits for a shot that never comes: no
    // turn passes, so only the game time it has run can end it.
    const auto still = [](engine::Engine& e) {
        for (AutoplayShooter* shooter : e.world().FindObjectsOfType<AutoplayShooter>()) shooter->SetEnabled(false);
    };
    frameCap = int(AutoplayStallWatch::kMaxBattleSeconds * 60 * 1.5);
    testsupport::LogCapture errors;
    DeveloperBattle::Request request{"Area00Stage03", true, 7};
    request.team = {"Hero02"};
    const std::string printed = Autoplay(request, still);
    ASSERT_LT(frames, frameCap) << "the battle that cannot end ran on";
    EXPECT_EQ(exitCode, int(ExitStatus::BattleStalled));
    EXPECT_TRUE(printed.empty()) << "a battle cut off has no end line: " << printed;
    EXPECT_TRUE(errors.Contains("The battle of Area00Stage03 (seed 7, team Hero02) did not end within 30 minutes of "
                                "game time, at turn 1"));
}

}  // namespace
