#include "src/app/GameController.h"
#include "src/model/tutorial/TutorialModel.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/Files.h"
#include "engine/tween/TweenEngine.h"
#include "src/app/GDPR.h"
#include "src/app/ImageDownloader.h"
#include "src/app/InfoDocsUpdater.h"
#include "src/foundation/GameModel.h"
#include "src/app/GameParameterTags.h"
#include "src/app/LocalizationModel.h"
#include "src/app/SaveModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/InstanceManager.h"
#include "src/app/SplashScreen.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/net/AccountModel.h"
#include "src/net/AnalyticsController.h"
#include "src/net/ServerAPI.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/BattlePassModel.h"
#include "src/model/TournamentModel.h"
#include "src/net/ServerController.h"
#include "src/net/ServerSession.h"
#include "src/net/ServerSettings.h"
#include "src/foundation/ZVToolPlatform.h"

namespace {
// Credential-store keys: the login of the last run and an account chosen for import.
constexpr const char* kImportDataKey = "ImportData";
constexpr const char* kPlayerIdKey = "PlayerID";
constexpr const char* kSessionTokenKey = "SessionToken";

bool ActiveSceneIs(std::string_view name) { return engine::Engine::Current().scenes().ActiveScene() == name; }

// The splash screen's loading bar, while there is a splash screen.
void SetLoadingProgress(float progress) {
    if (SplashScreen* splash = SplashScreen::splash()) splash->SetLoadingBarProgress(progress);
}

// Whether the start has yet to turn saving on: from its load to the end of its loaded
// handlers, where a quit (--quit-at-menu's) turns it on first, so that the quit's save is made.
struct StartSaving {
    bool pending = false;
};
StartSaving& StartSavingOfRun() { return engine::RunState::Current().Get<StartSaving>(); }

// Turns saving on if the start has not. What the start asked to save is left to the next
// save: the start's first save comes in the frame after the first menu frame.
void EnableStartSaving() {
    if (!std::exchange(StartSavingOfRun().pending, false)) return;
    SaveModel::EnableSaving(SaveModel::HeldSaves::Later);
}

// The point a start is timed to (bench/cold_start.py counts the instructions up to its call):
// the end of the first menu frame, every update of it made and only its drawing left (none
// without a window).
[[gnu::noinline]] void FirstMenuFrameComplete() {
    engine::Log::Info("[GameController] InitializeGame => First menu frame complete");
}
}  // namespace

// ---- creation and initialization ----------------------------------------------------------

void GameController::Awake() {
    if (GameController* live = instance(); live && live != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Spine().instance = engine::Handle<GameController>(this);
    gameObject().AddComponent<ImageDownloader>();  // the run's image cache: ImageDownloader::OfSpine
    lookup_ = []() -> GameSpine* { return instance(); };
    // Numbers and dates are formatted and parsed with invariant rules everywhere: the game
    // never consults the C locale, so there is nothing to switch here.
    LocalizationModel::LoadSystemLocalizations();
    // A development start (any other first scene) does not ask for consent.
    if (GDPR::IsPrivacyStatementAccepted() || !ActiveSceneIs(GameParameterTags::LoadingSceneTag))
        GameControllerInitialize();
    else
        StartRoutine(InitGDPR());
}

engine::Routine GameController::InitGDPR() {
    GDPR gdpr;
    co_await engine::WaitFrames(1);
    gdpr.StartGDPRProcess();
    while (!GDPR::IsPrivacyStatementAccepted()) co_await engine::WaitFrames(1);
    co_await engine::WaitFrames(1);
    GameControllerInitialize();
}

void GameController::GameControllerInitialize() {
    gameState() = GameState::Init;
    gameMode() = GameMode::Online;
    isGameLoaded() = false;
    isGameQuitting() = false;
    gameObject().DontDestroyOnLoad();
    ServerController::Init();
    StartRoutine(InitializeGame());
}

engine::Routine GameController::InitializeGame() {
    co_await engine::WaitFrames(1);
    if (SplashScreen* splash = SplashScreen::splash()) splash->EnableLoadingBar(true);

    if (!InfoDocsUpdater::syncEnabled()) {
        engine::Log::Info("[GameController] InitializeGame => Infodoc Sync Disabled");
    } else {
        // The reply lives in shared state: the update's callback may outlive this routine.
        auto result = std::make_shared<std::optional<std::pair<bool, int>>>();
        InfoDocsUpdater::UpdateAllInfoDocs([result](bool hasError, int errorCode) { *result = {hasError, errorCode}; },
                                           [](float progress) { SetLoadingProgress(progress * 0.5f); });
        co_await engine::WaitUntil([answer = result.get()] { return answer->has_value(); });
        // A failed update leaves the built-in documents, which are what the loader reads: the
        // start goes on. (A restart panel could not show here: the panels come a step later.)
        if (auto [hasError, errorCode] = **result; hasError)
            ZVDebug::LogError(ZVTool::Format(
                "[GameController] InitializeGame => Infodoc Sync failed with error {0}; playing with the built-in "
                "documents",
                errorCode));
    }
    SetLoadingProgress(0.5f);

    if (ActiveSceneIs(GameParameterTags::LoadingSceneTag)) {
        engine::Engine::Current().scenes().LoadScene(std::string(GameParameterTags::PlaySceneTag));
        co_await engine::WaitFrames(1);
    }
    SetLoadingProgress(1.0f);

    InstanceManager::CreateAllInstances();
    if (Spine().hooks.singletonsCreated) Spine().hooks.singletonsCreated();
    StartSavingOfRun().pending = true;
    // The files' hashes are checked once the menu has shown, or at a save before that.
    bool loaded = SaveModel::Load(SaveFile::Digest::Deferred);
    ZVDebug::Log(loaded ? "[GameController] InitializeGame => Save loaded"
                        : "[GameController] InitializeGame => A save category started empty");
    ApplyAccount(loaded);

    static_assert(ZVConst::DISABLE_CREATE_OR_SYNC_ACCOUNT, "the account request comes with the server layer");
    bool offlineOnServerLogin = false;
    if (ServerSettings::IsConfigured()) {
        // A game server tells players apart by their login: keep the saved one or get one,
        // then ask for the player's guild, which no save holds.
        // The login may answer after a restart has taken the models down: then nobody asks.
        // A tournament and the pass's status need the login too.
        ServerSession::Start([] {
            // The server keeps the player's state: its sync replaces the save's with it, and the
            // level it brings opens what is asked for below.
            ServerAPI::Player::Sync([](const ServerResponse&) {
                // The models hold the server's state now: what reads it may ask (the store).
                ServerSession::SyncAnswered();
                // The server's variables next: they may open the tournaments asked for below.
                ServerAPI::General::ServerVars([](const ServerResponse&) {
                    if (GuildModel::instance()) GuildController::GetCurrentGuild();
                    if (TournamentModel* tournaments = TournamentModel::instance()) tournaments->FetchOnceLoggedIn();
                    BattlePassModel::OfRun().ServerLoginReady();
                });
            });
        });
    } else if (const Account* login = AccountModel::CurrentUser()) {
        // The login a server gave stays for the next run with that server (and its guild). That
        // server keeps the player's progress: its sync then replaces what this run plays.
        engine::Log::Info("[GameController] CreateOrSyncAccount => Skipping account sync; keeping the saved login");
        offlineOnServerLogin = !login->PlayerID.empty();
        if (offlineOnServerLogin)
            engine::Log::Warning(
                "[GameController] Playing offline on a save with a game server's login: the server's progress "
                "replaces this run's at the next start with it");
    } else {
        engine::Log::Info("[GameController] CreateOrSyncAccount => Skipping account sync; Creating empty account");
        engine::Dictionary empty;
        AccountModel::CreateAccount(&empty);
    }

    SaveLoadedDelegate.Invoke();
    ModelsLoadedDelegate.Invoke();
    isGameLoaded() = true;
    GameLoadedDelegate.Invoke();
    ChangeGameState(GameState::Menu);
    if (offlineOnServerLogin && Spine().hooks.offlineOnServerLogin) Spine().hooks.offlineOnServerLogin();
    // The player hears once per run that progress is not being kept; the log has every cause.
    if (SaveModel* saves = SaveModel::instance())
        saveFailureSubscription_ = saves->OnFirstSaveFailure.Subscribe([](const std::string&) {
            if (Spine().hooks.firstSaveFailed) Spine().hooks.firstSaveFailed();
        });
    EnableStartSaving();
    if (ZVTime* clock = ZVTime::instance())
        dailyResetSubscription_ = clock->DailyResetDelegate.Subscribe([this](float elapsed) { DailyResetHandler(elapsed); });

    // What the first menu frame does not show follows it: the files' hash check and the
    // start's first save (every model's state printed and compared with its file). A save
    // before then (a quit's) makes both.
    co_await engine::WaitEndOfFrame();
    FirstMenuFrameComplete();
    co_await engine::WaitFrames(1);
    // A file whose hash fails did not load after all: the game starts again, and that load
    // checks each file as it reads it and falls back to the backup (logged).
    if (!SaveModel::CheckLoadedDigests()) {
        RestartGame();
        co_return;
    }
    SaveModel::Save();
}

void GameController::DailyResetHandler(float) {
    static_assert(ZVConst::DISABLE_DAILY_RESET_PANEL, "the restart panel at the daily reset comes with the panels");
    ZVDebug::Log("GameController::DailyResetHandler");
}

void GameController::ApplyAccount(bool loaded) {
    engine::CredentialStore& store = engine::CredentialStore::Default();
    if (auto importData = store.Get(kImportDataKey)) {
        (void)store.Delete(kImportDataKey);
        auto parsed = engine::Value::FromJson(*importData);
        const engine::Dictionary* account =
            parsed && parsed.Value().IsDictionary() ? &parsed.Value().AsDictionary() : nullptr;
        AccountModel::CreateAccount(account);
        return;
    }
    if (loaded) return;
    auto playerId = store.Get(kPlayerIdKey);
    auto sessionToken = store.Get(kSessionTokenKey);
    if (!playerId || playerId->empty() || !sessionToken || sessionToken->empty()) return;
    engine::Dictionary login{{"player_id", *playerId}, {"session_token", *sessionToken}};
    AccountModel::CreateAccount(&login);

    // The session token never leaves the credential store.
    std::string root = SaveModel::GetSavePathRoot();
    std::string gameFile = root + SaveModel::GetSaveFileName(SaveCategory::ISavableGame);
    engine::Dictionary args{{"player_id", *playerId},
                            {"version", GameModel::appVersion},
                            {"saved_version", GameModel::instance() ? GameModel::instance()->savedAppVersion : std::string()},
                            {"save_file_exists", engine::Files::Exists(gameFile + std::string(SaveModel::SAVEFILE_EXT))},
                            {"save_file_backup_exists", engine::Files::Exists(gameFile + std::string(SaveModel::BACKUP_EXT))}};
    if (AnalyticsController* analytics = AnalyticsController::instance())
        analytics->LogCampaignEvent(AnalyticEvent::SaveFileLoadFailed, &args);
}

// ---- game state ----------------------------------------------------------------------------

void GameController::EndCoreGame(const engine::Dictionary&) { ChangeGameState(GameState::Menu); }

void GameController::ChangeGameState(GameState newState, const engine::Dictionary*) {
    if (newState == gameState()) return;
    gameState() = newState;
    ZVDebug::Log("[GameController] ChangeGameState => " + ZVTool::GetEnumString(newState));
    if (newState == GameState::CoreGame) {
        SaveModel::RequestSave();
        if (Spine().hooks.openPanels)
            for (engine::GameObject* panel : Spine().hooks.openPanels()) {
                allNonCoreGamePanels_.push_back(panel->handle());
                panel->SetActive(false);
            }
    } else {
        SaveModel::SaveHeldCompletion();
        for (auto& panel : allNonCoreGamePanels_)
            if (panel) panel->SetActive(true);
        allNonCoreGamePanels_.clear();
    }
    GameStateChangedDelegate.Invoke(newState);
}

// ---- restart, import, pause and quit -------------------------------------------------------

void GameController::RestartGame() {
    SaveModel::SaveIfRequested();  // the routine that would make it is stopped below
    isGameQuitting() = true;
    engine::Engine& engine = engine::Engine::Current();
    engine.routines().StopAll();
    engine.tweens().KillAll();
    ServerAPI::ClearCallQueue();
    engine.scenes().LoadScene(std::string(GameParameterTags::EmptySceneTag));
    // The rest runs after "EmptyScene" has replaced the world; it is started after StopAll
    // so that it is not stopped with the others.
    if (GameController* spine = instance())
        engine.routines().Start(spine->FinishRestart());
}

engine::Routine GameController::FinishRestart() {
    co_await engine::WaitFrames(1);
    engine::Destroy(&gameObject());
    InstanceManager::Reset();
    engine::Engine::Current().scenes().LoadScene(std::string(GameParameterTags::LoadingSceneTag));
}

void GameController::ImportGame(const engine::Dictionary* data) {
    if (!data) return;
    if (auto stored = engine::CredentialStore::Default().Set(kImportDataKey, engine::ToJson(engine::Value(*data))); !stored)
        ZVDebug::LogError("[GameController] ImportGame => " + stored.Error());
    StartSavingOfRun().pending = false;  // nor does the start turn it on again
    SaveModel::DisableSaving();  // the restart loads the imported account, not this run's game
    SaveModel::RemoveSaveFile(SaveCategory::ISavableGame);
    RestartGameWithPanel("IMPORT_PROGRESS", "IMPORT_PROGRESS_SUCCESS_RESTART_GAME", false);
}

void GameController::OnApplicationPause(bool paused) {
    if (!paused || !isGameLoaded()) return;
    EnableStartSaving();
    SaveModel::Save();
}

void GameController::OnApplicationQuit() {
    // Every way out (the window closed, a signal, the frame limit) saves what the player made.
    if (isGameLoaded() && !isGameQuitting()) {
        EnableStartSaving();
        SaveModel::Save();
    }
    isGameQuitting() = true;
}

void GameController::OnDestroy() {
    if (isGameLoaded()) dailyResetSubscription_.Reset();
    if (Spine().instance.Get() == this) Spine().instance = {};
}

// ---- the back key --------------------------------------------------------------------------

void GameController::Update() {
    if (engine::Input::Current().GetKeyUp(engine::Key::Escape)) HandleBackKey();
}

void GameController::HandleBackKey() {
    // A native popup holds a blocker of its own; the key answers it as "no" before anything else.
    if (Spine().hooks.dismissPopup && Spine().hooks.dismissPopup()) return;
    // Silent while the screen is blocked (a transition, a request, the end of a battle, a
    // native popup), while a tutorial runs in the menus and one teaches in a battle.
    if (ScreenBlocker::IsBlockerActive()) return;
    const TutorialModel& tutorials = TutorialModel::OfRun();
    if (gameState() == GameState::CoreGame ? tutorials.IsCoreGameTutorialActive() : tutorials.ATutorialIsActive()) return;
    if (Spine().hooks.backKey) Spine().hooks.backKey(gameState());
}
