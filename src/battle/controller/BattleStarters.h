#pragma once
// The battle starters: each mode entry gathers its mode's battle parameters and starts exactly
// one battle through StartCoreGame, run on the spine, with the spine's EndCoreGame as the
// completion action; the auto-battles have the server resolve battles without playing them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/routine/Routine.h"
#include "src/foundation/GameType.h"
#include "src/battle/controller/BattleParameters.h"
#include "src/model/CampaignStageKey.h"
#include "src/model/StageRef.h"

class GameController;
class Item;
class ServerResponse;
class Team;
struct DungeonStageInfo;
class GauntletStageNodeInfo;
namespace GeneralizedEvents {
class GeneralizedEventStageInfo;
}
struct TournamentStageInfo;

class BattleStarters {
public:
    /// Receives the final battle parameter dictionary when the battle is over.
    using BattleCompletion = std::function<void(const engine::Dictionary&)>;
    /// Receives an auto-battle's reply, the items it granted and the player level-up rewards.
    using AutoBattleCallback =
        std::function<void(const ServerResponse&, const std::vector<Item>& grantedItems,
                           const std::vector<Item>& levelUpRewards)>;

    /// The completion action every mode passes: EndCoreGame on whichever spine is live then.
    static BattleCompletion EndCoreGameAction();
    /// Sets the battle's "MainTheme" and "CastleTheme".
    static void SetThemes(engine::Dictionary& parameters, const std::string& mainTheme, const std::string& castleTheme);

    /// A campaign battle; nothing (logged) when the campaign has no such area or stage.
    /// A `seed` replays the battle of that seed (BattleParameters.h); without one the battle
    /// draws the run's next.
    static void StartMainStages(GameController& spine, const CampaignStageKey& stageKey, const Team& team,
                                std::optional<uint64_t> seed = std::nullopt);
    static void StartDungeon(GameController& spine, const DungeonStageInfo& stageInfo, const Team& team);
    static void StartTournament(GameController& spine, const TournamentStageInfo& stageInfo, const Team& team);
    /// Tells the gauntlet the node first; the theme follows the node's stage effect.
    static void StartGauntlet(GameController& spine, const GauntletStageNodeInfo& node, const Team& team);
    /// The battle parameters carry the stage record itself ("StageInfo").
    static void StartGeneralizedEvent(GameController& spine,
                                      std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo> stageInfo,
                                      const Team& team);
    /// What a battle is started with. `extraParameters` are the mode's own keys; without a
    /// `seed` the battle draws the run's next (BattleParameters.h); a Tutorial battle plays
    /// `script`.
    struct CoreGameRequest {
        StageRef stage;
        int enemyBaseLevel = 1;
        const Team& team;
        GameType gameType;
        BattleCompletion onComplete;
        engine::Dictionary extraParameters;
        std::optional<uint64_t> seed;
        BattleScript script;
    };
    /// The common start: the request's `extraParameters` with "StageID", "gameType", "heroes"
    /// (the team's slots, an empty slot as null) and "enemyBaseLevel" added, handed to
    /// CoreGameController::StartGame once the screen transition has closed the screen, which
    /// then opens again; `onComplete` gets the final parameters. Refused, logged, while a
    /// battle runs or the transition is busy.
    static void StartCoreGame(GameController& spine, CoreGameRequest request);

    /// Has the server resolve `numberOfBattles` battles of a stage without playing them.
    static void StartAutoBattleStage(const CampaignStageKey& stageKey, int numberOfBattles, AutoBattleCallback callback);
    static void StartDungeonAutoBattleStage(const DungeonStageInfo& stageInfo, int numberOfBattles,
                                            AutoBattleCallback callback);
    static void StartGeneralizedEventsAutoBattleStage(const GeneralizedEvents::GeneralizedEventStageInfo& stageInfo,
                                                      int numberOfBattles, AutoBattleCallback callback);
    /// The reply handling of the three auto-battles: on success applies "transaction" and,
    /// when present, "player_level_up_transaction"; logs a failure; then calls `callback` (if
    /// any) with the granted items and the level-up rewards (both empty unless granted).
    static void HandleAutoBattleResponse(const ServerResponse& response, const AutoBattleCallback& callback);

private:
    /// StartCoreGame's start routine: closes the screen, starts the battle behind it, opens it.
    static engine::Routine StartCoreGameRoutine(BattleParameters parameters, GameType gameType,
                                                BattleCompletion onComplete);
};
