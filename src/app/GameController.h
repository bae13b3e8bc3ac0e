#pragma once
// The spine of the application: the one component that lives from the first scene to the
// end of the run. It creates every singleton, loads the save, applies the account,
// announces that the game has loaded and keeps the game state, to which every battle returns
// (the battles of every mode start in src/battle/controller/BattleStarters). It owns the
// restart, the save on going to the background, the quit flag and the back key.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/foundation/GameType.h"
#include "src/model/CampaignStageKey.h"
#include "src/model/TeamPreset.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVEnum.h"
#include "src/app/SpineHooks.h"


ZV_ENUM(GameMode, int, Offline = 0, Online = 1)

/// The game state, the run's flags, the loading and state events, WhenGameLoaded, SyncModels
/// and RestartGameWithPanel come from GameSpine.
class GameController : public engine::Component, public GameSpine {
public:
    /// The live spine, or nullptr.
    static GameController* instance() { return Spine().instance.Get(); }
    static GameMode& gameMode() { return Spine().gameMode; }

    engine::Event<> ModelsLoadedDelegate;

    /// Switches the game state; the same state again does nothing. `param` is ignored.
    void ChangeGameState(GameState newState, const engine::Dictionary* param = nullptr);

    /// What the spine asks of the layers above it, for the engine's run (the composition's
    /// RegisterGame installs them).
    static void InstallHooks(const SpineHooks& hooks) { Spine().hooks = hooks; }

    /// Throws the whole object world away and starts again from the first scene.
    static void RestartGame();
    /// Stores an account to import in the credential store, deletes the game save and asks
    /// for a restart; the next start applies it.
    static void ImportGame(const engine::Dictionary* data);

    /// The completion action of every battle (src/battle/controller/BattleStarters): back to Menu.
    void EndCoreGame(const engine::Dictionary& result);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void GameControllerInitialize();
    /// The privacy wait of a first start: the consent panel over the splash screen until the
    /// consent is stored, then initialization one frame later.
    engine::Routine InitGDPR();
    engine::Routine InitializeGame();
    engine::Routine FinishRestart();
    void ApplyAccount(bool loaded);
    void HandleBackKey();
    void DailyResetHandler(float elapsedInactiveTime);

    // The mode and the live instance last the engine's run, as GameSpine's flags do.
    struct SpineState {
        GameMode gameMode = GameMode::Offline;
        engine::Handle<GameController> instance;
        SpineHooks hooks;
    };
    static SpineState& Spine() { return engine::RunState::Current().Get<SpineState>(); }

    /// The panels a battle hid, shown again when it ends.
    std::vector<engine::Handle<engine::GameObject>> allNonCoreGamePanels_;
    engine::Subscription dailyResetSubscription_;
    engine::Subscription saveFailureSubscription_;
};
