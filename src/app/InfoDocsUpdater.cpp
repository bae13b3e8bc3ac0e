/*
 * Runs a check-then-download pass over the design documents, as one routine that waits on
 * callbacks. Hashes of the local texts go out through the replaceable check, and the reply's
 * name-to-path map becomes a work list handled strictly in sequence, stopping at the first
 * failure. The download step validates, fetches, inflates and writes one document, then notes its
 * URL in a map kept in the engine's run state. That map is loaded from disk before the pass and
 * written back after it, so entries for documents left alone survive.
 */
#include "src/app/InfoDocsUpdater.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/crypto/Gzip.h"
#include "engine/storage/Files.h"
#include "src/foundation/InfoDocs.h"
#include "src/app/SaveModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVEncryption.h"

namespace {
constexpr std::string_view kBlobPathsKey = "blob_paths";
constexpr std::string_view kBuildNumberKey = "build_number";

// The cast matters: std::isalnum is undefined for a negative char, which a byte of UTF-8 text can
// be.
bool IsPlainCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// The parts are joined as they stand, so the folder must end with '/' and the extension must bring
// its own dot. Names from the server reach this only after IsPlainDocumentName.
std::string FilePath(std::string_view name) {
    return InfoDocsUpdater::FolderPath() + std::string(name) + std::string(ZVConst::INFO_DOC_EXTENSION);
}

std::string ManifestPath() { return FilePath(InfoDocsUpdater::MANIFEST_NAME); }

bool IsSuccess(const engine::HttpResponse& reply) {
    return reply.error == engine::HttpError::None && reply.status >= 200 && reply.status <= 299;
}
}  // namespace

// ---- paths and names ------------------------------------------------------------------------

std::string InfoDocsUpdater::FolderPath() {
    // Runs on each call, so a folder deleted meanwhile is made again. A failure is only logged and
    // the path is still returned; the later read or write then reports its own error.
    std::string folder = SaveModel::GetSavePathRoot() + std::string(ZVConst::GAME_DATA_PATH);
    if (auto made = engine::Files::CreateDirectories(folder); !made) ZVDebug::LogError(made.Error());
    return folder;
}

std::vector<std::string> InfoDocsUpdater::AllInfoDocs() {
    std::vector<std::string> names;
    auto index = engine::Value::FromJson(InfoDocs::LoadAsText(INDEX_DOC));
    if (!index || !index.Value().IsList()) return names;
    for (const engine::Value& entry : index.Value().AsList()) {
        std::string text;
        if (!ZVTool::TryConvert(entry, text) || text.empty()) continue;
        // Drops folder and last extension: "docs/Cards.csv" gives "Cards".
        names.push_back(std::filesystem::path(text).stem().string());
    }
    return names;
}

// The empty check is needed because std::all_of is true for an empty range.
bool InfoDocsUpdater::IsPlainDocumentName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsPlainCharacter);
}

// Walks the path segment by segment. "a/b.gz" passes; "/a", "a//b" and "a/" each yield an empty
// segment and fail. Since '%', '?', ':' and the backslash are outside the allowed characters, the
// path cannot add a query or an escape to the URL built from it.
bool InfoDocsUpdater::IsStoragePath(std::string_view relativePath) {
    if (relativePath.empty()) return false;
    size_t start = 0;
    for (;;) {
        size_t end = relativePath.find('/', start);
        std::string_view segment = relativePath.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (!std::all_of(segment.begin(), segment.end(), [](char c) { return IsPlainCharacter(c) || c == '.'; }))
            return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

// ---- the manifest and the stored files ---------------------------------------------------

void InfoDocsUpdater::ClearFiles() {
    auto files = engine::Files::ListFiles(FolderPath());
    if (!files) return;
    for (const auto& file : files.Value()) {
        std::string name = file.filename().string();
        // Only this copy is lower-cased for the comparison; the deletion uses the name as listed.
        // The manifest file has the same extension and goes too, while the map in memory stays.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!name.ends_with(ZVConst::INFO_DOC_EXTENSION)) continue;
        if (auto removed = engine::Files::Delete(file); !removed) ZVDebug::LogError(removed.Error());
    }
}

std::map<std::string, std::string> InfoDocsUpdater::GetInfoDocManifest() {
    std::map<std::string, std::string> manifest;
    auto text = engine::Files::ReadText(ManifestPath());
    if (!text || text.Value().empty()) return manifest;
    auto parsed = engine::Value::FromJson(text.Value());
    if (!parsed || !parsed.Value().IsDictionary()) return manifest;
    for (const auto& [name, url] : parsed.Value().AsDictionary()) {
        std::string address;
        if (ZVTool::TryConvert(url, address)) manifest[name] = std::move(address);
    }
    return manifest;
}

void InfoDocsUpdater::SaveInfoDocManifest() {
    engine::Dictionary manifest;
    for (const auto& [name, url] : allSavedInfoDocURL()) manifest.Set(name, url);
    if (auto written = engine::Files::WriteAtomic(ManifestPath(), engine::ToJson(engine::Value(std::move(manifest))));
        !written)
        ZVDebug::LogError(written.Error());
}

// ---- one document ----------------------------------------------------------------------------

void InfoDocsUpdater::UpdateInfoDoc(const std::string& name, const std::string& relativePath,
                                    DownloadCallback callback) {
    if (!IsPlainDocumentName(name) || !IsStoragePath(relativePath)) {
        ZVDebug::LogError("Refused info doc <" + name + ">: " + relativePath + " is not a document in the storage");
        if (callback) callback(false, 0);
        return;
    }
    const std::string url = bucketRoot() + "/" + std::string(ZVConst::INFO_DOC_BUCKET) + "/" + relativePath;
    ZVDebug::Log(ZVTool::Format("Downloading info doc <{0}>: {1}", name, url));
    engine::HttpRequest request;
    request.url = url;
    request.maxResponseBytes = MAX_INFO_DOC_BYTES;
    // The name and URL are captured by copy because they are reference parameters and the reply
    // can arrive after this call has returned.
    engine::Engine::Current().http().Send(std::move(request), [name, url, callback](const engine::HttpResponse& reply) {
        bool success = IsSuccess(reply);
        if (!success) {
            ZVDebug::LogError(ZVTool::Format("Failed to download info file {0}: {1}", name,
                                             reply.message.empty() ? "status " + std::to_string(reply.status)
                                                                   : reply.message));
        } else {
            // The response limit bounds only the compressed body; a small gzip body can inflate to
            // many times its size, hence the second limit here.
            auto text = engine::Gzip::Decompress(engine::AsBytes(reply.body), MAX_INFO_DOC_BYTES);
            if (!text) {
                success = false;
                ZVDebug::LogError(ZVTool::Format("Failed to download info file {0}: {1}", name, text.Error()));
            } else if (auto written = engine::Files::WriteAtomic(FilePath(name), engine::ByteView(text.Value()));
                       !written) {
                success = false;
                ZVDebug::LogError(ZVTool::Format("Failed to download info file {0}: {1}", name, written.Error()));
            } else {
                // Recorded only after the write succeeded, so a failed download leaves the earlier
                // entry in place.
                allSavedInfoDocURL()[name] = url;
                ZVDebug::Log(ZVTool::Format("Downloaded: {0}", name));
            }
        }
        // The status is the HTTP one even when inflating or writing failed, so a failure can come
        // with 200. A refused document reports 0.
        if (callback) callback(success, reply.status);
    });
}

// ---- the whole update ---------------------------------------------------------------------------

engine::RoutineHandle InfoDocsUpdater::UpdateAllInfoDocs(CompleteCallback onComplete,
                                                        ProgressCallback onProgressUpdated) {
    return engine::Engine::Current().routines().Start(UpdateAll(std::move(onComplete), std::move(onProgressUpdated)));
}

engine::Routine InfoDocsUpdater::UpdateAll(CompleteCallback onComplete, ProgressCallback onProgressUpdated) {
    auto progress = [&](float value) {
        if (onProgressUpdated) onProgressUpdated(value);
    };
    allSavedInfoDocURL() = GetInfoDocManifest();
    engine::Dictionary hashes;
    // A document with empty text is left out of the hashes.
    for (const std::string& name : AllInfoDocs())
        if (std::string text = InfoDocs::LoadAsText(name); !text.empty()) hashes.Set(name, ZVEncryption::Md5Sum(text));

    // The reply lives in shared state: the callback may outlive this routine when it is stopped.
    auto checked = std::make_shared<std::optional<ServerResponse>>();
    checkInfoDocs()(hashes, [checked](const ServerResponse& reply) { *checked = reply; });
    // This wait has no time limit of its own: a replacement for checkInfoDocs must call back on
    // failure too, or onComplete never runs.
    co_await engine::WaitUntil([answer = checked.get()] { return answer->has_value(); });
    const ServerResponse& reply = **checked;

    std::vector<std::pair<std::string, std::string>> outdated;
    if (reply.IsSuccess()) {
        for (const auto& [name, path] : reply.GetValueOrEmpty<engine::Dictionary>(kBlobPathsKey)) {
            std::string relativePath;
            // The result is not tested: a path left empty is refused by UpdateInfoDoc and ends the
            // run as a failed download.
            ZVTool::TryConvert(path, relativePath);
            outdated.emplace_back(name, std::move(relativePath));
        }
        // Set before the event is raised, so listeners read the new number. This happens before
        // any download starts.
        InfoDocBuildNumber() = reply.GetValueOrEmpty<std::string>(kBuildNumberKey);
        OnInfoDocBuildChange().Invoke();
    }
    bool hasError = !reply.IsSuccess();
    int errorCode = reply.ErrorCode();

    // The waits capture plain pointers: GCC 12 destroys a co_await's temporaries twice, which
    // would release a captured shared pointer once too often.
    auto done = std::make_shared<std::optional<std::pair<bool, int>>>();
    for (size_t updated = 0; !hasError && updated < outdated.size();) {
        // Must come before the call: a refused document calls back at once, and a later reset
        // would erase that answer and leave the wait hanging.
        done->reset();
        UpdateInfoDoc(outdated[updated].first, outdated[updated].second,
                      [done](bool success, int status) { *done = {success, status}; });
        co_await engine::WaitUntil([answer = done.get()] { return answer->has_value(); });
        hasError = !(*done)->first;
        // Also overwritten on success, so a complete run can end with code 200; hasError alone
        // tells the outcome.
        errorCode = (*done)->second;
        if (hasError) break;
        ++updated;
        // With four documents this reports 0.25, 0.5, 0.75 and 1.
        progress(float(updated) / float(outdated.size()));
    }
    // Reached after failures and empty lists as well, so 1 means finished, not succeeded.
    progress(1);
    // Saved after a failure too, which keeps the URLs of documents stored before it.
    SaveInfoDocManifest();
    if (onComplete) onComplete(hasError, errorCode);
}
