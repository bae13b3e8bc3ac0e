// What a player sees holds no stand-in: the loading screen, the menus, the campaign's first
// stages played from the map through their reward panels, and a battle in which a skill is
// used, each frame drawn as a window draws it, log no placeholder, no missing background
// and no missing particle template; the crystals wear their meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/kinds/MeshEnemies.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/devtools/CampaignAutoplay.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

/// Far more frames than two first-area stages with their menus take.
constexpr int kFrameCap = 40000;
/// The log lines of a stand-in drawn or asked for in place of the game's own.
const char* const kComplaints[] = {"drawn as a placeholder", "texture is null", "\" is null", "null manifest"};

class DrawnArt : public testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetPath(folder.Path()); }
    void TearDown() override { engine::DataFolder::SetPath({}); }

    /// Steps `run` until it quits, drawing every frame; counts the active skills used.
    void PlayDrawingEveryFrame(testsupport::GameRun& run) {
        testing::internal::CaptureStdout();
        engine::Subscription used;  // heard once the game has made the battle's controller
        for (frames = 0; frames < kFrameCap && !run.engine.IsQuitRequested(); ++frames) {
            auto* battle = InstanceManager::GetInstance<CoreGameController>();
            if (battle && !used.IsActive())
                used = battle->Events().OnActiveSkillUsed.Subscribe([this](HeroScript*, ActiveSkill*) { ++skillUses; });
            run.engine.Step();
            (void)run.engine.renderer().LastFrame();
        }
        printed = testing::internal::GetCapturedStdout();
    }

    /// Every logged line that names a stand-in.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> found;
        for (const engine::LogMessage& message : log.messages)
            for (const char* complaint : kComplaints)
                if (message.text.find(complaint) != std::string::npos) {
                    found.push_back(message.text);
                    break;
                }
        return found;
    }

    testsupport::TempFolder folder;
    testsupport::LogCapture log;
    int frames = 0;
    int skillUses = 0;
    std::string printed;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
}

TEST_F(DrawnArt, TheMenusAndTheFirstStagesPlayedFromTheMapThroughTheirRewardsDrawNoStandIn) {
    {
        testsupport::GameRun run;
        CampaignAutoplay::Create({.stages = 2});
        PlayDrawingEveryFrame(run);
    }
    ASSERT_LT(frames, kFrameCap) << "the campaign's road did not end";
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2) << "two stages played:\n" << printed;
    EXPECT_NE(printed.find("\"Pass\""), std::string::npos) << "a won stage leads through the reward panels:\n" << printed;
    const std::vector<std::string> complaints = Complaints();
    EXPECT_TRUE(complaints.empty()) << Lines(complaints);
}

TEST_F(DrawnArt, ABattleInWhichASkillIsUsedDrawsNoStandIn) {
    {
        testsupport::GameRun run;
        DeveloperBattle::Create({"Area00Stage03", true, 7});
        PlayDrawingEveryFrame(run);
    }
    ASSERT_LT(frames, kFrameCap) << "the battle did not end";
    EXPECT_GE(skillUses, 1) << "the battle's skills were shown in use";
    const std::vector<std::string> complaints = Complaints();
    EXPECT_TRUE(complaints.empty()) << Lines(complaints);
}

TEST_F(DrawnArt, EveryCrystalWearsItsMesh) {
    for (const char* stage : {"Area03Stage00", "Area03Stage01"}) {  // the cubes' first, the stars'
        SCOPED_TRACE(stage);
        testsupport::GameRun run;
        DeveloperBattle::Create({.stageId = stage});
        auto crystals = [&run] { return run.engine.world().FindObjectsOfType<MeshEnemyScript>(); };
        ASSERT_TRUE(run.StepUntil([&] { return !crystals().empty(); }, 2000));
        for (MeshEnemyScript* crystal : crystals()) {
            ASSERT_NE(crystal->toonMesh.Get(), nullptr) << crystal->gameObject().Name();
            EXPECT_EQ(crystal->meshRender.Get(), crystal->toonMesh->meshRenderer.Get())
                << "the renderer its colour fades tint is the mesh's, not the animation's";
        }
    }
    for (const engine::LogMessage& message : log.messages)
        EXPECT_EQ(message.text.find("No enemy mesh template"), std::string::npos) << message.text;
}

/// The strongest of a pixel's red (0), green (1) and blue (2), at fractions of the width and
/// of the height from the top.
int DominantChannel(const engine::Image& image, float x, float y) {
    const int px = std::clamp(int(x * float(image.width - 1)), 0, image.width - 1);
    const int py = std::clamp(int(y * float(image.height - 1)), 0, image.height - 1);
    const uint8_t* p = &image.rgba[(size_t(py) * size_t(image.width) + size_t(px)) * 4];
    return int(std::max_element(p, p + 3) - p);
}

TEST(GeneratedSprites, TheUiSheetsColouredBackgroundsAreFillsOfTheirColourNotSceneries) {
    // A scenery shows its sky above its ground; the fill behind a panel's rows is one colour.
    struct Case {
        const char* name;
        int dominant;
    };
    for (const Case& c : {Case{"backgroundDarkBrown", 0}, Case{"backgroundWood", 0}, Case{"backgroundBlue", 2}}) {
        const std::optional<std::vector<uint8_t>> bytes =
            engine::Resources::LoadBytes(std::string("Sprites/UI/") + c.name + ".png");
        ASSERT_TRUE(bytes) << c.name;
        engine::Result<engine::Image> image = engine::DecodeImage(*bytes);
        ASSERT_TRUE(image && image.Value().width > 0) << c.name;
        for (float y : {0.3f, 0.5f, 0.7f})
            EXPECT_EQ(DominantChannel(image.Value(), 0.5f, y), c.dominant) << c.name << " at " << y << " of its height";
    }
}

}  // namespace
