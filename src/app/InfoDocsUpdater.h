#pragma once
// Compares the built-in design documents with the server's current build of them and stores
// the documents that differ in the data folder ("GameData/<name>.fdat", the text after gzip
// inflation), with a manifest of where each came from ("GameData/Manifest.fdat"). It also
// keeps the documents' build number, which the request layer sends with every call. The
// stored files are kept only: the document loader reads the built-in documents.
//
// What the server names is checked before it touches the disk or the network: a document
// name must be a plain name (letters, digits, '_' and '-'), a path must stay inside the
// document storage's path space, and a document may not inflate beyond MAX_INFO_DOC_BYTES.
// An entry that fails a check counts as a failed download.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "engine/routine/Routine.h"
#include "src/foundation/ZVConst.h"
#include "src/net/ServerAPI.h"

class InfoDocsUpdater {
public:
    static constexpr std::string_view MANIFEST_NAME = "Manifest";
    static constexpr std::string_view INDEX_DOC = "index";
    static constexpr std::string_view INFO_DOCS_ENDPOINT = "/info_docs";
    /// The largest document accepted, after inflation; the compressed body has the same cap.
    static constexpr size_t MAX_INFO_DOC_BYTES = size_t(16) << 20;

    using CompleteCallback = std::function<void(bool hasError, int errorCode)>;
    using ProgressCallback = std::function<void(float progress)>;
    using DownloadCallback = std::function<void(bool isSuccess, int statusCode)>;
    /// Sends the check of the local documents' hashes and hands its reply to the callback.
    using InfoDocCheck = std::function<void(const engine::Dictionary& hashes, ServerAPI::Callback callback)>;

    // What a check learns and how it reaches the server last the engine's run (engine::RunState).
    /// The build number the last check reported; none before.
    static std::optional<std::string>& InfoDocBuildNumber() { return ServerAPI::InfoDocBuildNumber(); }
    /// Raised whenever a check sets the build number.
    static engine::Event<>& OnInfoDocBuildChange() { return Updater().onInfoDocBuildChange; }
    /// The base address of the document storage (a deployment setting).
    static std::string& bucketRoot() { return Updater().bucketRoot; }
    /// The check request; by default the API server's "/info_docs" call.
    static InfoDocCheck& checkInfoDocs() { return Updater().checkInfoDocs; }
    /// The manifest: document name to the URL it was last downloaded from.
    static std::map<std::string, std::string>& allSavedInfoDocURL() { return Updater().allSavedInfoDocURL; }
    /// Whether start-up runs the update: off by the build's switch (DISABLE_INFODOC_SYNC), on
    /// for a run started with --infodoc-sync, which needs a game server to check against.
    static bool& syncEnabled() { return Updater().syncEnabled; }

    /// The data folder's "GameData/", created when missing.
    static std::string FolderPath();
    /// The names listed in the built-in "index" (a JSON array), without folder or extension.
    static std::vector<std::string> AllInfoDocs();

    /// Checks every listed document with the server and downloads the outdated ones, one at
    /// a time, as a routine on the engine's scheduler. `onProgressUpdated` gets the share of
    /// downloads done and finally 1; `onComplete` runs once at the end, after the manifest is
    /// written. A failed check or download ends the run with its error.
    static engine::RoutineHandle UpdateAllInfoDocs(CompleteCallback onComplete, ProgressCallback onProgressUpdated);
    /// Downloads `relativePath` from the document storage into the document's file and
    /// records its URL; `callback` gets success and the reply's status.
    static void UpdateInfoDoc(const std::string& name, const std::string& relativePath, DownloadCallback callback);

    /// Deletes every file in the folder whose name ends with ".fdat" in any case.
    static void ClearFiles();
    /// The manifest file's map; empty when the file is missing, empty or not a JSON object.
    static std::map<std::string, std::string> GetInfoDocManifest();
    /// Replaces the manifest file with allSavedInfoDocURL.
    static void SaveInfoDocManifest();

    /// True for a name of letters, digits, '_' and '-' only.
    static bool IsPlainDocumentName(std::string_view name);
    /// True for a relative path of plain segments joined by '/': no "." or ".." segment, no
    /// empty segment, and only letters, digits and "_-." inside segments.
    static bool IsStoragePath(std::string_view relativePath);

private:
    static engine::Routine UpdateAll(CompleteCallback onComplete, ProgressCallback onProgressUpdated);

    struct UpdaterState {
        engine::Event<> onInfoDocBuildChange;
        std::string bucketRoot = std::string(ZVConst::INFO_DOC_BUCKET_ROOT);
        InfoDocCheck checkInfoDocs = [](const engine::Dictionary& hashes, ServerAPI::Callback callback) {
            ServerAPI::CallEndpoint(std::move(callback), std::string(INFO_DOCS_ENDPOINT), HttpVerb::POST, &hashes, {},
                                    BackendService::Api, ServerAPI::Delivery::QueuedNoRestart);
        };
        std::map<std::string, std::string> allSavedInfoDocURL;
        bool syncEnabled = !ZVConst::DISABLE_INFODOC_SYNC;
    };
    static UpdaterState& Updater() { return engine::RunState::Current().Get<UpdaterState>(); }
};
