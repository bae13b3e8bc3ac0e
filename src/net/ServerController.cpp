/*
 * Subscribes one persistent component to every server response and turns each into game-wide
 * effects. A success feeds synced state to the game models, the server variables and the account's
 * sync hash; a failure is sorted by error value into a restart, a popup or nothing. Steps that
 * wipe the save, or record which server holds the account, first check that the reply's URL lies
 * under the configured API root. Popups leave through one static handler, so they appear only once
 * that handler is set.
 */
#include "src/net/ServerController.h"

#include "engine/scene/GameObject.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/GameModel.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/GameSave.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVToolPlatform.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/ExternalLinks.h"
#include "src/net/AccountModel.h"
#include "src/foundation/SensitiveData.h"
#include "src/net/ServerAPI.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TournamentModel.h"
#include "src/net/ServerSettings.h"

namespace {
// Looked up inside the "sync_data" object, not at the top level of the reply.
constexpr std::string_view kServerVars = "server_vars";

// Stored as the account's sync hash when a reply asks for a resync.
constexpr const char* kInvalidHash = "invalid_hash";
constexpr std::string_view kKeptAsideText =
    "The server no longer accepts this login. Your saved progress was moved aside, not deleted: the game restarts "
    "and loads it again.";

}  // namespace

// Static, so it can be set before Init; a later call replaces the handler and nullptr silences
// notices.
void ServerController::SetNoticeHandler(void (*handler)(const ServerNotice& notice)) { noticeHandler_ = handler; }

// A system popup: one button at most, and the dismiss action.
void ServerController::ShowSystemPopup(const SystemPanelRequest& request) {
    // Leaves unrecoverable at its default false, which asks for the popup and not the error panel.
    if (noticeHandler_) noticeHandler_({request});
}

void ServerController::Init() {
    // A repeated call while the component lives must not add a second one, or each reply would be
    // handled twice.
    if (instance_) return;
    engine::GameObject* go = engine::GameObject::Create("ServerController");
    instance_ = engine::Handle<ServerController>(go->AddComponent<ServerController>());
    go->DontDestroyOnLoad();
}

void ServerController::Awake() {
    // The lambda captures this, so the subscription must not outlive the component; OnDestroy
    // resets it.
    subscription_ = ServerAPI::OnServerResponse().Subscribe([this](const ServerResponse& r) { OnServerResponseHandler(r); });
}

void ServerController::OnDestroy() {
    subscription_.Reset();
    // Clears the handle only when it names this component, so destroying another copy leaves the
    // registered one reachable.
    if (instance_.Get() == this) instance_ = {};
}

void ServerController::OnServerResponseHandler(const ServerResponse& response) {
    if (response.IsSuccess())
        OnSuccess(response);
    else
        OnFailure(response);
}

// "sync_data" and "sync_hash" are read independently: a reply may carry either, both or neither.
void ServerController::OnSuccess(const ServerResponse& response) {
    if (const engine::Value* syncData = response.Item(GeneralSyncTags::SyncData)) {
        // An object is used, a null passes silently as no data, and any other type is logged and
        // skipped.
        const auto* object = syncData->TryGet<engine::Dictionary>();
        if (!object && !syncData->IsNull())
            ZVDebug::LogError("[ServerController] Ignored a \"sync_data\" that is not an object from " +
                              SensitiveData::ForLog(response.Url));
        if (object && !object->Empty())
            if (GameSpine* spine = GameSpine::current()) spine->SyncModels(*object);
        // The server that answers with the player's state holds the account from now on; an
        // empty state shows nothing of it.
        if (object && !object->Empty() && IsFromApiServer(response)) AccountModel::ConfirmSync(ServerAPI::GetRootServerUrl(BackendService::Api));
        const engine::Value* vars = object ? object->Find(kServerVars) : nullptr;
        // Variables are taken only from the API server, although the models above accept synced
        // state from the other backends too.
        if (const auto* values = vars ? vars->TryGet<engine::Dictionary>() : nullptr; values && IsFromApiServer(response)) {
            ServerVarsModel::ApplyServerVariables(*values);
            // A lower unlock level may open the tournaments for the level the player has.
            if (TournamentModel* tournaments = TournamentModel::instance()) tournaments->CheckUnlock();
        }
    }
    // An absent or null hash leaves the account's present one untouched.
    if (const engine::Value* hash = response.Item(GeneralSyncTags::SyncHash); hash && !hash->IsNull()) {
        std::string text;
        if (ZVTool::TryConvert(*hash, text))
            AccountModel::UpdateSyncHash(text);
        else
            ZVDebug::LogError("[ServerController] Ignored a \"sync_hash\" that is not a text or a number");
    }
}

bool ServerController::IsFromApiServer(const ServerResponse& response) {
    // A call answered by the offline rules (one the server does not serve) names only its path.
    const std::string root = ServerAPI::GetRootServerUrl(BackendService::Api);
    // The added slash ends the host name: a root "host.example" matches "host.example/guild/leave"
    // but not "host.example2/guild/leave". IsConfigured is tested as well because, were the root
    // empty, a bare path such as "/guild/leave" would pass.
    return ServerSettings::IsConfigured() && response.Url.starts_with(root + "/");
}

void ServerController::OnFailure(const ServerResponse& response) {
    const int errorValue = response.ErrorCode().errorVal;
    switch (errorValue) {
        case ZVConst::ERROR_CODE_INVALID_AUTH:
            if (!IsFromApiServer(response)) {
                ZVDebug::LogError("[ServerController] Ignored error 8000 from " + SensitiveData::ForLog(response.Url) +
                                  ": only the configured API server may void the login");
                break;
            }
            // Saving stops before the files are moved or wiped, so that a save made on the way to
            // the restart does not write the voided progress back.
            GameSave::DisableSaving();
            // A server that never had the player's progress holds no copy of it: the files are
            // kept aside, where a later start still finds them, instead of being deleted.
            if (!AccountModel::HasSyncedWith(ServerAPI::GetRootServerUrl(BackendService::Api))) {
                const std::string kept = GameSave::KeepSaveFilesAside();
                ZVDebug::LogWarning("[ServerController] Error 8000 from a server that never synced this progress: " +
                                    kept);
                GameSpine::RestartGameWithPanel("ERROR", std::string(kKeptAsideText), true);
                break;
            }
            ZVDebug::LogWarning("[ServerController] Error 8000 from a server that holds this progress: wiped the save: "
                                "moved " + GameSave::WipeSaveFiles());
            GameSpine::RestartGameWithPanel(errorValue, true);
            break;
        // The save files stay as they are; only the running game is restarted.
        case ZVConst::ERROR_CODE_INVALID_SYNC_HASH: GameSpine::RestartGameWithPanel(errorValue, true); break;
        case ZVConst::ERROR_CODE_CLIENT_OUT_OF_DATE:
            // A reply without "server_version" puts an empty text into the description.
            ShowUpdatePrompt(ZVTool::Format(TextLocalization::Text("UPDATE_AVAILABLE_DESC"),
                                            response.GetValueOrDefault<std::string>("server_version", std::string())));
            break;
        case ZVConst::ERROR_CODE_SERVER_UNDER_MAINTENANCE:
            ShowSystemPopup({.title = "SERVER_MAINTENANCE",
                             .description = "SERVER_MAINTENANCE_DESC",
                             .button1Title = "OKAY",
                             .button1Action = [] { ZVTool::QuitGame(); }});
            break;
        case ZVConst::ERROR_CODE_PLAYER_BANNED: ShowBannedNotice(errorValue); break;
        default: break;  // 10002-10004, 599 and feature errors: nothing here
    }
    // Checked after the switch, whatever the error value was. The marker is set before Save so
    // that the written save already holds it when the game restarts and loads.
    if (response.GetValueOrDefault<bool>("resync", false)) {
        AccountModel::UpdateSyncHash(kInvalidHash);
        GameSave::Save();
        GameSpine::RestartGameWithPanel(errorValue, true);
    }
}

void ServerController::ShowUpdatePrompt(const std::string& description) {
    // Copies the description because the action runs after this function has returned. Button and
    // dismissal share it, so each opens the store and then shows the same prompt again.
    auto openStore = [description] {
        ExternalLinks::Open(GameModel::GetAppURL());
        ShowUpdatePrompt(description);
    };
    ShowSystemPopup({.title = "UPDATE_AVAILABLE",
                     .description = description,
                     .button1Title = "Google Play",
                     .button1Action = openStore,
                     .dismissAction = openStore});
}

// The text key is built from the number: 8812 gives "ERROR_8812". The account's support code fills
// the text, or an empty string when there is no current account.
void ServerController::ShowBannedNotice(int errorValue) {
    const Account* account = AccountModel::CurrentUser();
    const std::string description = ZVTool::Format(TextLocalization::Text("ERROR_" + std::to_string(errorValue)),
                                                 account ? account->SupportCode : std::string());
    if (GameSpine::isGameLoaded()) {
        // The true is ServerNotice::unrecoverable, which selects the error panel.
        if (noticeHandler_) noticeHandler_({{.title = "ERROR", .description = description}, true});
        return;
    }
    // Before the game has loaded, the same words go into a popup without buttons.
    ShowSystemPopup({.title = "ERROR", .description = description});
}
