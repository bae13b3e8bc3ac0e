// The info-document updater against a loopback server: what it checks, stores, refuses and reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/crypto/Gzip.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "src/app/InfoDocsUpdater.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVEncryption.h"
#include "tests/src/app/documents/DocumentServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using documenttest::DocumentServer;

// Download bodies are served packed because the updater inflates what it fetches, and a body that
// does not inflate counts as a failed download.
std::string Gzipped(std::string_view text) {
    auto packed = engine::Gzip::Compress({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    return engine::ToString(packed.Value());
}

// A failed read turns into a marker text, so a comparison with the expected content fails with a
// readable message instead of touching the value of a failed result.
std::string Read(const fs::path& path) {
    auto text = engine::Files::ReadText(path);
    return text ? text.Value() : "<missing>";
}

// Each test gets its own loopback server, data folder and engine. The constructor points the
// updater's process-wide settings at them before the test body runs, and the destructor puts back
// the resource root and the data folder.
class InfoDocsUpdaterTest : public testing::Test {
protected:
    InfoDocsUpdaterTest() {
        engine::Resources::SetRoot(std::string(TEST_FIXTURE_DIR) + "/DocumentsFixture");
        engine::DataFolder::SetPath(folder_.Path());
        InfoDocsUpdater::bucketRoot() = server_.Root();
        // The request layer has no transport in this build: the check goes straight to the
        // loopback server as the request layer would send it.
        InfoDocsUpdater::checkInfoDocs() = [this](const engine::Dictionary& hashes, ServerAPI::Callback callback) {
            // The hashes become the JSON body of a POST, which the server keeps, so a test can
            // read back through CheckBodies() what the updater sent.
            engine::HttpRequest request;
            request.method = engine::HttpMethod::Post;
            request.url = server_.Root() + "/info_docs";
            request.body = engine::ToJson(engine::Value(hashes));
            // The callback is captured by copy because the reply is handled during a later engine
            // step, when this function may already have returned.
            engine::Engine::Current().http().Send(std::move(request), [callback](const engine::HttpResponse& reply) {
                auto parsed = engine::Value::FromJson(reply.body);
                std::optional<engine::Dictionary> data;
                // A body that is not a JSON object leaves the data empty, while the status and
                // message still reach the updater.
                if (parsed && parsed.Value().IsDictionary()) data = parsed.Value().AsDictionary();
                callback(ServerResponse("/info_docs", reply.status, reply.message, std::move(data)));
            });
        };
    }
    ~InfoDocsUpdaterTest() override {
        // A destructor's body runs before the members are destroyed, so the instances go while the
        // engine and the server still exist.
        InstanceManager::Reset();
        engine::Resources::SetRoot(previousRoot_);
        engine::DataFolder::SetPath({});
    }

    // The result stays empty until the updater's end callback runs, which lets Update() tell a
    // finished run from one still going. The progress values keep the order in which they were
    // reported.
    struct Run {
        std::vector<float> progress;
        std::optional<std::pair<bool, int>> result;
    };
    // Both callbacks write into the local run, so the engine is stepped here until the end
    // callback has filled in the result. Running out of time is recorded as a test failure and
    // leaves the result empty.
    Run Update() {
        Run run;
        InfoDocsUpdater::UpdateAllInfoDocs([&](bool hasError, int code) { run.result = {hasError, code}; },
                                           [&](float p) { run.progress.push_back(p); });
        EXPECT_TRUE(documenttest::StepUntil(engine_, [&] { return run.result.has_value(); })) << "no end in time";
        return run;
    }
    fs::path Stored(const std::string& name) const { return folder_.Path() / "GameData" / (name + ".fdat"); }
    // The manifest records this full address, not the relative path from the check's reply:
    // "v2/Heroes.json.gz" becomes the server's root, the bucket, then that path.
    std::string StorageUrl(const std::string& path) const {
        return server_.Root() + "/" + std::string(ZVConst::INFO_DOC_BUCKET) + "/" + path;
    }
    // The path must be the one given in blob_paths. A document listed there but not served here
    // ends in a 404, which the failed download test relies on.
    void ServeDocument(const std::string& path, const std::string& text) {
        server_.Serve("/" + std::string(ZVConst::INFO_DOC_BUCKET) + "/" + path, Gzipped(text));
    }

    DocumentServer server_;
    testsupport::TempFolder folder_;
    // After the server, so its client goes first and closes its connections; the updater's
    // state (the storage address, the check) goes with it.
    engine::Engine engine_;
    // Member initializers run before the constructor's body, so this holds the root from before
    // the fixture changed it.
    fs::path previousRoot_ = engine::Resources::Root();
};

TEST_F(InfoDocsUpdaterTest, ReplacesAChangedDocumentAndKeepsAnUnchangedOne) {
    testsupport::LogCapture capture;
    ASSERT_TRUE(engine::Files::CreateDirectories(folder_.Path() / "GameData").Ok());
    // The check is still expected to carry the MD5 of {"skill": 2} for this document, not of the
    // stored text "kept".
    ASSERT_TRUE(engine::Files::WriteAtomic(Stored("Skills"), std::string_view("kept")).Ok());
    server_.SetCheckReply(200, R"({"blob_paths": {"Heroes": "v2/Heroes.json.gz"}, "build_number": "77"})");
    ServeDocument("v2/Heroes.json.gz", R"({"hero": 2})");
    int buildChanges = 0;
    auto subscription = InfoDocsUpdater::OnInfoDocBuildChange().Subscribe([&] { ++buildChanges; });

    Run run = Update();

    EXPECT_EQ(run.result, (std::pair<bool, int>{false, 200}));
    // One value follows each finished download and a closing 1 follows at the end. With a single
    // document, both are 1.
    EXPECT_EQ(run.progress, (std::vector<float>{1, 1}));
    EXPECT_EQ(Read(Stored("Heroes")), R"({"hero": 2})");
    EXPECT_EQ(Read(Stored("Skills")), "kept");
    EXPECT_FALSE(engine::Files::Exists(Stored("Enemies")));
    EXPECT_EQ(InfoDocsUpdater::InfoDocBuildNumber(), "77");
    EXPECT_EQ(buildChanges, 1);
    EXPECT_EQ(InfoDocsUpdater::GetInfoDocManifest(),
              (std::map<std::string, std::string>{{"Heroes", StorageUrl("v2/Heroes.json.gz")}}));
    EXPECT_TRUE(capture.Contains("Downloaded: Heroes"));

    // The check carried every listed document that exists, by its plain name, with its MD5.
    auto bodies = server_.CheckBodies();
    ASSERT_EQ(bodies.size(), 1u);
    auto sent = engine::Value::FromJson(bodies[0]);
    ASSERT_TRUE(sent && sent.Value().IsDictionary());
    engine::Dictionary expected{{"Heroes", ZVEncryption::Md5Sum(R"({"hero": 1})")},
                                {"Skills", ZVEncryption::Md5Sum(R"({"skill": 2})")},
                                {"Enemies", ZVEncryption::Md5Sum(R"({"enemy": 3})")}};
    EXPECT_EQ(engine::ToJson(sent.Value()), engine::ToJson(engine::Value(expected)));
}

// The reply has no blob_paths at all, which counts as nothing to download, so only the closing
// progress value arrives.
TEST_F(InfoDocsUpdaterTest, NothingOutdatedReportsProgressOnceAndSuccess) {
    server_.SetCheckReply(200, R"({"build_number": "5"})");
    Run run = Update();
    EXPECT_EQ(run.result, (std::pair<bool, int>{false, 200}));
    EXPECT_EQ(run.progress, (std::vector<float>{1}));
    EXPECT_TRUE(engine::Files::Exists(folder_.Path() / "GameData" / "Manifest.fdat")) << "written at every end";
}

TEST_F(InfoDocsUpdaterTest, AFailedDownloadStopsTheRestAndKeepsWhatCameBefore) {
    // Downloads follow the order of the reply; in alphabetical order Enemies would come first.
    // Heroes arrives (1/3), Skills is not served and its 404 becomes the result's code, and the
    // closing 1 is reported even though the run failed.
    server_.SetCheckReply(200, R"({"blob_paths": {"Heroes": "a/Heroes", "Skills": "a/Skills", "Enemies": "a/Enemies"},
                                   "build_number": "6"})");
    ServeDocument("a/Heroes", "new heroes");
    ServeDocument("a/Enemies", "new enemies");  // never asked for: the run stops before it
    Run run = Update();
    EXPECT_EQ(run.result, (std::pair<bool, int>{true, 404}));
    ASSERT_EQ(run.progress.size(), 2u);
    EXPECT_FLOAT_EQ(run.progress[0], 1.0f / 3);
    EXPECT_FLOAT_EQ(run.progress[1], 1);
    EXPECT_EQ(InfoDocsUpdater::GetInfoDocManifest(),
              (std::map<std::string, std::string>{{"Heroes", StorageUrl("a/Heroes")}}));
    for (const std::string& request : server_.Requests()) EXPECT_EQ(request.find("Enemies"), std::string::npos);
}

TEST_F(InfoDocsUpdaterTest, AFailedCheckDownloadsNothingAndReportsTheServersError) {
    server_.SetCheckReply(503, R"({"_error": {"identifier": 6001, "name": "Maintenance"}})");
    Run run = Update();
    // The code is the identifier inside the reply's _error object, not the HTTP status 503.
    EXPECT_EQ(run.result, (std::pair<bool, int>{true, 6001}));
    EXPECT_EQ(run.progress, (std::vector<float>{1}));
    EXPECT_FALSE(InfoDocsUpdater::InfoDocBuildNumber());
    EXPECT_EQ(server_.Requests(), (std::vector<std::string>{"POST /info_docs"}));
}

TEST_F(InfoDocsUpdaterTest, NamesAndPathsThatLeaveTheirPlaceAreRefusedBeforeAnyRequest) {
    testsupport::LogCapture capture;
    // The first four cases pair a bad name with a good path, the others a good name with a bad
    // path, so each refusal comes from one field alone.
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"../evil", "a/doc"}, {"sub/Heroes", "a/doc"}, {"Heroes.json", "a/doc"}, {"", "a/doc"},
        {"Heroes", "../other-bucket/doc"}, {"Heroes", "/root/doc"}, {"Heroes", "a//doc"},
        {"Heroes", "a/./doc"}, {"Heroes", "a/%2e%2e/doc"}, {"Heroes", "a/doc?x=1"}, {"Heroes", ""},
        {"Heroes", "a\\..\\doc"},
    };
    for (const Case& c : cases) {
        engine::Dictionary blobs{{c.name, c.path}};
        server_.SetCheckReply(200, engine::ToJson(engine::Value(engine::Dictionary{{"blob_paths", blobs}})));
        Run run = Update();
        // The code is 0 although the check itself answered 200, because the refusal comes before
        // any download has a status.
        EXPECT_EQ(run.result, (std::pair<bool, int>{true, 0})) << c.name << " " << c.path;
    }
    // The server's list grows over all the cases, so a single download request from one of them
    // would show up here.
    for (const std::string& request : server_.Requests()) EXPECT_EQ(request, "POST /info_docs");
    auto files = engine::Files::ListFiles(folder_.Path() / "GameData");
    ASSERT_TRUE(files.Ok());
    EXPECT_EQ(files.Value(), (std::vector<fs::path>{Stored("Manifest")})) << "nothing but the manifest was written";
}

TEST_F(InfoDocsUpdaterTest, ADocumentThatInflatesBeyondTheLimitIsRefused) {
    testsupport::LogCapture capture;
    server_.SetCheckReply(200, R"({"blob_paths": {"Heroes": "big"}})");
    // The limit applies to the inflated size. A run of spaces packs into a small body, so the
    // transfer succeeds with 200 and only the unpacking goes one byte too far.
    ServeDocument("big", std::string(InfoDocsUpdater::MAX_INFO_DOC_BYTES + 1, ' '));
    Run run = Update();
    EXPECT_EQ(run.result, (std::pair<bool, int>{true, 200})) << "a body that does not inflate is a failed download";
    EXPECT_FALSE(engine::Files::Exists(Stored("Heroes")));
    EXPECT_TRUE(InfoDocsUpdater::GetInfoDocManifest().empty());
}

TEST_F(InfoDocsUpdaterTest, ClearFilesRemovesOnlyDocumentFilesInAnyCase) {
    const fs::path folder = InfoDocsUpdater::FolderPath();
    for (const char* name : {"A.fdat", "B.FDAT", "Manifest.fdat", "keep.txt"})
        ASSERT_TRUE(engine::Files::WriteAtomic(folder / name, std::string_view("x")).Ok());
    // The manifest shares the documents' extension, so it is removed along with them.
    InfoDocsUpdater::ClearFiles();
    auto files = engine::Files::ListFiles(folder);
    ASSERT_TRUE(files.Ok());
    EXPECT_EQ(files.Value(), (std::vector<fs::path>{folder / "keep.txt"}));
}

TEST_F(InfoDocsUpdaterTest, AManifestThatIsNoObjectReadsAsEmpty) {
    const fs::path manifest = fs::path(InfoDocsUpdater::FolderPath()) / "Manifest.fdat";
    // Only the last text is a JSON object, and its one entry gives a size of 1. The array is valid
    // JSON but still reads as empty, like the empty and malformed texts.
    for (const char* text : {"", "[1, 2]", "not json", R"({"Heroes": "https://x/Heroes"})"}) {
        ASSERT_TRUE(engine::Files::WriteAtomic(manifest, std::string_view(text)).Ok());
        auto read = InfoDocsUpdater::GetInfoDocManifest();
        EXPECT_EQ(read.size(), std::string_view(text).starts_with("{") ? 1u : 0u) << text;
    }
}

}  // namespace
