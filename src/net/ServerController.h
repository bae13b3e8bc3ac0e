#pragma once
// The persistent object that sees every server reply before its caller does. On success it
// hands a non-empty "sync_data" object to every saved game model and takes "sync_hash" as
// the account's sync hash. On failure it handles the error values that concern the whole
// game: 8000 (the login is void: saves wiped, restart), 8808 (state out of step: restart),
// 11000 (update prompt), 6001 (maintenance prompt), 8812 (banned notice); a true "resync"
// restarts after marking the sync hash invalid. Feature errors are left to the callers.
//
// 8000 wipes the saves, so it is obeyed only from a reply whose URL lies on the configured
// API server; from anywhere else (no server configured, another origin) it is logged and
// ignored. Even from there it deletes them only once that server confirmed a sync (a success
// carrying "sync_data", remembered in the save by AccountModel); before that the server holds
// no copy of the progress, so the files are moved aside as unreadable ones are, and kept.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/SystemPanelRequest.h"

class ServerResponse;

/// What the server tells the player: a native popup, or the unrecoverable error panel (a
/// banned player once the game has loaded), which shows the popup's title and description.
struct ServerNotice {
    SystemPanelRequest popup;
    bool unrecoverable = false;
};

class ServerController : public engine::Component {
public:
    /// Makes the scene object "ServerController" (kept across scene loads) unless it exists.
    static void Init();
    static ServerController* instance() { return instance_.Get(); }

    /// The global handling of one reply (see the class comment).
    void OnServerResponseHandler(const ServerResponse& response);
    /// How notices reach the player: the panels (src/ui, above the server layer) install it;
    /// without it a notice shows nothing.
    static void SetNoticeHandler(void (*handler)(const ServerNotice& notice));

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSuccess(const ServerResponse& response);
    void OnFailure(const ServerResponse& response);
    /// True when the reply came from the configured API server.
    static bool IsFromApiServer(const ServerResponse& response);
    /// The update prompt; every way out opens the store page and shows it again.
    static void ShowUpdatePrompt(const std::string& description);
    static void ShowBannedNotice(int errorValue);
    static void ShowSystemPopup(const SystemPanelRequest& request);

    static inline engine::Handle<ServerController> instance_;
    static inline void (*noticeHandler_)(const ServerNotice& notice) = nullptr;
    engine::Subscription subscription_;
};
