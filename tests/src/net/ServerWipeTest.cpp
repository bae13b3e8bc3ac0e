// Error 8000 from the configured server against a loopback server: the save files are deleted
// only when that server holds the progress (it confirmed a sync); before, they are kept aside
// and a later start loads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "src/app/SaveModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/net/AccountModel.h"
#include "src/ui/SystemPopup.h"
#include "tests/src/net/NetFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using nettest::NetRun;
using nettest::Replies;
using testsupport::LoopbackHttpServer;

constexpr int kReplyFrames = 3000;
constexpr const char* kInvalidAuth = R"({"_error":{"identifier":8000}})";

std::vector<std::string> SaveFilesIn(const testsupport::TempFolder& folder, bool keptAside) {
    std::vector<std::string> names;
    auto files = engine::Files::ListFiles(folder.Path());
    EXPECT_TRUE(files) << files.Error();
    for (const auto& file : files ? files.Value() : std::vector<std::filesystem::path>{}) {
        const std::string name = file.filename().string();
        const bool kept = name.find(SaveModel::UNREADABLE_MARK) != std::string::npos;
        if (name.starts_with("ISavable") && kept == keptAside) names.push_back(name);
    }
    return names;
}

bool FirstStageWon() {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    const CampaignStageInfo* stage = campaign ? campaign->GetStageInfo(0, 0, 0) : nullptr;
    return stage && stage->StageData.StageCompleted;
}

class ServerWipe : public testing::Test {
protected:
    /// A run on the loopback server with the first stage won and saved.
    void StartWithProgress() {
        ASSERT_EQ(ServerSettings::Use(server.Root()), "");
        ASSERT_NE(MainCampaignModel::instance(), nullptr);
        MainCampaignModel::instance()->UpdateStarsInStage(CampaignStageKey{0, 0, 0}, 3, true);
        ASSERT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written);
        ASSERT_EQ(SaveFilesIn(folder, false).size(), 4u) << "both categories, each with its backup";
    }
    /// A rank-up that the server answers with `body`.
    void RankUp(NetRun& run, int status, const std::string& body) {
        server.Reply(status, body);
        Replies replies;
        ServerAPI::RankUpHero(ServerVarsModel::DefaultStartingHeroes.front(), 0, replies.Callback());
        EXPECT_TRUE(run.StepUntil([&] { return !replies.got.empty(); }, kReplyFrames, true)) << "no reply";
    }

    LoopbackHttpServer server;
    testsupport::TempFolder folder;
};

TEST_F(ServerWipe, AServerThatNeverSyncedTheProgressHasTheFilesKeptAsideAndALaterStartLoadsThem) {
    {
        NetRun run{folder};
        StartWithProgress();
        testsupport::LogCapture log;
        RankUp(run, 401, kInvalidAuth);
        EXPECT_FALSE(SaveModel::CanSave());
        EXPECT_TRUE(log.Contains("Error 8000 from a server that never synced this progress: kept "));
        EXPECT_EQ(SaveFilesIn(folder, false), std::vector<std::string>{}) << "the files are moved, not copied";
        EXPECT_EQ(SaveFilesIn(folder, true).size(), 4u) << "every file is kept aside";
        SystemPopup* panel = SystemPopup::Current();
        ASSERT_NE(panel, nullptr) << "the restart panel";
        EXPECT_NE(panel->Message().find("moved aside, not deleted"), std::string::npos) << panel->Message();
    }
    NetRun later{folder};
    EXPECT_TRUE(FirstStageWon()) << "a later start loads the progress kept aside";
}

TEST_F(ServerWipe, AServerThatConfirmedASyncStillWipesTheSave) {
    {
        NetRun run{folder};
        StartWithProgress();
        RankUp(run, 200, R"({"sync_data":{}})");
        EXPECT_TRUE(AccountModel::HasSyncedWith(ServerSettings::Root()));
        ASSERT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written);
    }
    NetRun run{folder};
    ASSERT_EQ(ServerSettings::Use(server.Root()), "");
    EXPECT_TRUE(AccountModel::HasSyncedWith(ServerSettings::Root())) << "the confirmed sync is kept in the save";
    RankUp(run, 200, kInvalidAuth);
    EXPECT_FALSE(SaveModel::CanSave());
    EXPECT_EQ(SaveFilesIn(folder, false), std::vector<std::string>{});
    EXPECT_EQ(SaveFilesIn(folder, true), std::vector<std::string>{});
}

}  // namespace
