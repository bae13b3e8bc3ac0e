// Error 8000 from the configured server against a loopback server: the save is wiped only when
// that server holds the progress (a reply carried the player's data); before, the files are
// kept aside and a later start loads them. A wipe moves the files where no start loads them,
// and deletes no copy the player could restore.

#include <gtest/gtest.h>

#include <algorithm>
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

// Most frames a rank-up waits for its reply. Past it the test fails with "no reply" instead of
// waiting for ever.
constexpr int kReplyFrames = 3000;
// Sent with status 401 in one test and 200 in another, and acted on both times, so the outcome
// does not hang on the HTTP status.
constexpr const char* kInvalidAuth = R"({"_error":{"identifier":8000}})";
// The player object inside sync_data is what counts as the player's data. It is the one body in
// the case table below that confirms a sync.
constexpr const char* kSyncWithData = R"({"sync_data":{"player":{"email":"player@example.com"}}})";

enum class Kind { Live, KeptAside, Wiped };

// Sorted names of the save files of one kind, told apart by the marks in their names. A folder
// that can't be listed fails the test and gives an empty list. Files whose names don't start with
// "ISavable" are left out.
std::vector<std::string> SaveFilesIn(const testsupport::TempFolder& folder, Kind kind) {
    std::vector<std::string> names;
    auto files = engine::Files::ListFiles(folder.Path());
    EXPECT_TRUE(files) << files.Error();
    for (const auto& file : files ? files.Value() : std::vector<std::filesystem::path>{}) {
        const std::string name = file.filename().string();
        // The wiped mark is looked for first because a wiped copy of a file kept aside carries
        // both marks, as in "X.adat.unreadable-1.wiped-2". Asked the other way round, it would
        // count as one that a start may still load.
        const Kind of = name.find(".wiped-") != std::string::npos         ? Kind::Wiped
                        : name.find(".unreadable-") != std::string::npos ? Kind::KeptAside
                                                                          : Kind::Live;
        if (name.starts_with("ISavable") && of == kind) names.push_back(name);
    }
    // The folder's listing order is not fixed. Sorting lets the wipe test name its files by index.
    std::sort(names.begin(), names.end());
    return names;
}
// Picks between live files and those kept aside. Wiped files are reached only through the Kind
// overload.
std::vector<std::string> SaveFilesIn(const testsupport::TempFolder& folder, bool keptAside) {
    return SaveFilesIn(folder, keptAside ? Kind::KeptAside : Kind::Live);
}

// Reads the loaded campaign, not the files, so it tells what a start made of them. A missing
// campaign or stage also gives false.
bool FirstStageWon() {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    const CampaignStageInfo* stage = campaign ? campaign->GetStageInfo(0, 0, 0) : nullptr;
    return stage && stage->StageData.StageCompleted;
}

// The folder belongs to the fixture and outlives each NetRun, so a second run on it plays a later
// start of the game with the files the first one left. A test makes its NetRun before it calls the
// helpers, since they work on the models of the current run.
class ServerWipe : public testing::Test {
protected:
    /// A run on the loopback server with the first stage won and saved.
    void StartWithProgress() {
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_EQ(ServerSettings::Use(server.Root()), "");
        ASSERT_NE(MainCampaignModel::instance(), nullptr);
        MainCampaignModel::instance()->UpdateStarsInStage(CampaignStageKey{0, 0, 0}, 3, true);
        ASSERT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written);
        ASSERT_EQ(SaveFilesIn(folder, false).size(), 4u) << "both categories, each with its backup";
    }
    /// A rank-up that the server answers with `body`.
    void RankUp(NetRun& run, int status, const std::string& body) {
        // The reply is set before the call that fetches it, so the server has its answer ready
        // when the request arrives.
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
        // The inner block ends this run before the later one opens the same folder.
        NetRun run{folder};
        StartWithProgress();
        testsupport::LogCapture log;
        RankUp(run, 401, kInvalidAuth);
        // If saving stayed on, this run could write live files again after the old ones were
        // moved.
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

// Only a reply that carries the player's data shows that the server holds the progress.
TEST_F(ServerWipe, ASyncIsConfirmedOnlyByAReplyThatCarriesThePlayersData) {
    // The first four bodies hold an empty object, null, a string, and no sync_data at all. Having
    // the key, or a value of another type under it, is not enough.
    struct Case {
        const char* body;
        bool confirms;
    };
    const Case cases[] = {
        {R"({"sync_data":{}})", false},
        {R"({"sync_data":null})", false},
        {R"({"sync_data":"player"})", false},
        {R"({"amount":3})", false},
        {kSyncWithData, true},
    };
    for (const Case& c : cases) {
        // A confirmed sync is kept in the save, so each case gets its own folder and can't inherit
        // one.
        testsupport::TempFolder own;
        NetRun run{own};
        ASSERT_EQ(ServerSettings::Use(server.Root()), "");
        RankUp(run, 200, c.body);
        EXPECT_EQ(AccountModel::HasSyncedWith(ServerSettings::Root()), c.confirms) << c.body;
    }
}

TEST_F(ServerWipe, AServerThatConfirmedASyncWipesTheSaveIntoCopiesNoStartLoads) {
    {
        NetRun run{folder};
        StartWithProgress();
        RankUp(run, 200, kSyncWithData);
        EXPECT_TRUE(AccountModel::HasSyncedWith(ServerSettings::Root()));
        // StartWithProgress saved before the sync was confirmed. This second save puts the
        // confirmation on disk, and the next run depends on finding it there.
        ASSERT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written);
        // A copy kept aside earlier, which the player could still restore.
        ASSERT_TRUE(engine::Files::WriteAtomic(folder.Path() / "ISavableGame_DEVELOP1.adat.unreadable-20200101T000000Z",
                                               std::string_view("old")));
    }
    {
        NetRun run{folder};
        // The confirmation is looked up by server root, so the second run must point at the same
        // root as the first.
        ASSERT_EQ(ServerSettings::Use(server.Root()), "");
        EXPECT_TRUE(AccountModel::HasSyncedWith(ServerSettings::Root())) << "the confirmed sync is kept in the save";
        testsupport::LogCapture log;
        RankUp(run, 200, kInvalidAuth);
        EXPECT_FALSE(SaveModel::CanSave());
        EXPECT_EQ(SaveFilesIn(folder, Kind::Live), std::vector<std::string>{});
        EXPECT_EQ(SaveFilesIn(folder, Kind::KeptAside), std::vector<std::string>{}) << "no start loads them again";
        const std::vector<std::string> wiped = SaveFilesIn(folder, Kind::Wiped);
        // Four live files, two for each category, plus the one copy written by hand above make
        // five.
        ASSERT_EQ(wiped.size(), 5u) << "both categories, their backups and the copy kept aside";
        // In sorted order ".adat.unreadable-" comes before ".adat.wiped-", and both come before
        // ".bak". That fixes the first three places.
        EXPECT_TRUE(wiped[0].starts_with("ISavableGame_DEVELOP1.adat.unreadable-20200101T000000Z.wiped-")) << wiped[0];
        EXPECT_TRUE(wiped[1].starts_with("ISavableGame_DEVELOP1.adat.wiped-")) << wiped[1];
        EXPECT_TRUE(wiped[2].starts_with("ISavableGame_DEVELOP1.bak.wiped-")) << wiped[2];
        EXPECT_TRUE(log.Contains("Error 8000 from a server that holds this progress: wiped the save: moved "));
        EXPECT_TRUE(log.Contains(wiped[1])) << "the log says where the copy is";
    }
    // The run that wiped the save has ended, so this one sees only what is left in the folder.
    NetRun later{folder};
    EXPECT_FALSE(FirstStageWon()) << "the wiped save does not come back";
}

}  // namespace
