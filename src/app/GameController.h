#pragma once
// The spine of the application: the one component that lives from the first scene to the
// end of the run. It creates every singleton, loads the save, applies the account,
// announces that the game has loaded and keeps the game state. It also starts the battles of
// every game mode, and owns the restart, the save on going to the background, the quit flag
// and the back key.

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
#include "src/model/StageRef.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVEnum.h"
#include "src/features/heroes/TeamPresetPanel.h"

struct BattleParameters;
class PanelModel;
class PanelScript;
class Item;
class ServerResponse;
class Team;
struct DungeonStageInfo;
class GauntletStageNodeInfo;
namespace GeneralizedEvents {
class GeneralizedEventStageInfo;
}
struct TournamentStageInfo;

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

    /// Throws the whole object world away and starts again from the first scene.
    static void RestartGame();
    /// Stores an account to import in the credential store, deletes the game save and asks
    /// for a restart; the next start applies it.
    static void ImportGame(const engine::Dictionary* data);

    // ---- battle starters (BattleStarters.cpp) ----------------------------------------------
    // Each mode entry gathers its mode's battle parameters and starts exactly one battle
    // through StartCoreGame, with EndCoreGame as the completion action.

    /// Receives the final battle parameter dictionary when the battle is over.
    using BattleCompletion = std::function<void(const engine::Dictionary&)>;
    /// Receives an auto-battle's reply, the items it granted and the player level-up rewards.
    using AutoBattleCallback =
        std::function<void(const ServerResponse&, const std::vector<Item>& grantedItems,
                           const std::vector<Item>& levelUpRewards)>;

    /// A campaign battle; nothing (logged) when the campaign has no such area or stage. A
    /// `seed` replays the battle of that seed (BattleParameters.h); without one the battle
    /// draws the run's next.
    void StartMainStages(const CampaignStageKey& stageKey, const Team& team,
                         std::optional<uint64_t> seed = std::nullopt);
    void StartDungeon(const DungeonStageInfo& stageInfo, const Team& team);
    void StartTournament(const TournamentStageInfo& stageInfo, const Team& team);
    /// Tells the gauntlet the node first; the theme follows the node's stage effect.
    void StartGauntlet(const GauntletStageNodeInfo& node, const Team& team);
    /// The battle parameters carry the stage record itself ("StageInfo").
    void StartGeneralizedEvent(std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo> stageInfo, const Team& team);
    /// A practice battle with new heroes at the preset's levels: hero i of `heroIDs` (an empty
    /// id leaves its slot empty) plays at preset entry i; `None` draws the main theme.
    void StartPracticeMode(const std::string& stageID, const std::vector<std::string>& heroIDs,
                           const TeamPresetPanel::TeamPreset& teamPreset, SceneryPalette sceneryPalette);
    /// The common start: the battle's parameters (BattleParameters.h) of `stage`, its seed
    /// (`seed`, else the run's next battle seed, drawn here once) and a copy of
    /// `extraParameters` with "StageID", "gameType", "heroes" (the team's slots, an empty slot
    /// as null) and "enemyBaseLevel" added, handed to CoreGameController::StartGame once the
    /// screen transition has closed the screen, which then opens again. Refused, logged, while
    /// a battle runs or the transition is busy. `bypassServer` is not read.
    void StartCoreGame(const StageRef& stage, int enemyBaseLevel, const Team& teamToUse, GameType gameType,
                       bool bypassServer, BattleCompletion onComplete, const engine::Dictionary* extraParameters,
                       std::optional<uint64_t> seed = std::nullopt);
    /// The completion action of every battle: back to Menu.
    void EndCoreGame(const engine::Dictionary& result);

    /// Has the server resolve `numberOfBattles` battles of a stage without playing them.
    static void StartAutoBattleStage(const CampaignStageKey& stageKey, int numberOfBattles,
                                     AutoBattleCallback callback);
    static void StartDungeonAutoBattleStage(const DungeonStageInfo& stageInfo, int numberOfBattles,
                                            AutoBattleCallback callback);
    static void StartGeneralizedEventsAutoBattleStage(const GeneralizedEvents::GeneralizedEventStageInfo& stageInfo, int numberOfBattles,
                                                      AutoBattleCallback callback);
    /// The reply handling of the three auto-battles: on success applies "transaction" and,
    /// when present, "player_level_up_transaction"; logs a failure; then calls `callback` (if
    /// any) with the granted items and the level-up rewards (both empty unless granted).
    static void HandleAutoBattleResponse(const ServerResponse& response, const AutoBattleCallback& callback);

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
    /// StartCoreGame's start routine: closes the screen, starts the battle behind it, opens it.
    engine::Routine StartCoreGameRoutine(BattleParameters parameters, GameType gameType, BattleCompletion onComplete);
    engine::Routine FinishRestart();
    void ApplyAccount(bool loaded);
    void HandleBackKey();
    /// The back key in a battle: asks whether to retire, until the battle has ended.
    static void AskToRetire(PanelModel& panels);
    void DailyResetHandler(float elapsedInactiveTime);

    // The mode and the live instance last the engine's run, as GameSpine's flags do.
    struct SpineState {
        GameMode gameMode = GameMode::Offline;
        engine::Handle<GameController> instance;
    };
    static SpineState& Spine() { return engine::RunState::Current().Get<SpineState>(); }

    std::vector<engine::Handle<PanelScript>> allNonCoreGamePanels_;
    engine::Subscription dailyResetSubscription_;
    engine::Subscription saveFailureSubscription_;
};
