// The battle's entry and set-up: StartGame, the first step of the battle routine, and the
// calls into the board, the stage designs and the hero team that the set-up makes.

#include <utility>

#include <fmt/format.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleAnalytics.h"
#include "src/app/GameParameterTags.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageDesignCheck.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/battle/board/StageGenerator.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameTutorialMode.h"
#include "src/battle/controller/CoreGameGauntlet.h"
#include "src/battle/controller/CoreGameTournamentForceEnd.h"
#include "src/battle/controller/CoreGameTutorialPointing.h"
#include "src/model/DungeonModel.h"
#include "src/model/TournamentModel.h"
#include "src/net/AccountModel.h"
#include "src/battle/heroes/Player.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/Bonuses.h"
#include "src/foundation/ZVDebug.h"
#include "src/net/AnalyticsController.h"

namespace {
using Tags = GameParameterTags;

/// The parameters' "StartingCharge", when given, as the team's charge: cut to the bar, with a
/// warning. Without it the team keeps its usual start.
void SetUpStartingCharge(::Player& team, const engine::Dictionary& parameters) {
    const int asked = ZVTool::GetValueOrDefault(Tags::StartingChargeTag, parameters, -1);
    if (asked < 0) return;
    if (asked > team.MaxCharge)
        ZVDebug::LogWarning(fmt::format("[CoreGameController] A starting charge of {} is more than the bar's {}: it starts full",
                                        asked, team.MaxCharge));
    team.SetCurrentCharge(asked);
    team.StartingCharge = team.CurrentCharge();
}

}  // namespace

void CoreGameController::StartGame(const BattleParameters& parameters, CompletionAction onComplete) {
    ZVDebug::Log("[CoreGameController] StartGame");
    CoreGameController* controller = instance();
    if (!controller) return;  // the game is quitting
    // A battle started over a running one (a restart) ends the old one first: its turns
    // stop and its tree goes.
    controller->BeginSession(ZVTool::GetValueOrDefault(Tags::GameTypeTag, parameters.values, ::GameType::None));
    if (CoreGameTutorialMode* tutorial = controller->session_->TutorialMode()) tutorial->SetScript(parameters.script);
    // Everything the battle draws for play follows from its seed.
    engine::Engine::Current().gameplayRandom().Seed(parameters.seed);
    controller->Record().Stage = parameters.stage;
    controller->Record().Seed = parameters.seed;
    engine::Log::Info(fmt::format("[CoreGameController] battle seed {} stage {}", parameters.seed,
                                  parameters.stage.ToString()));
    controller->startParameters = parameters;
    controller->startCompletion = onComplete;
    controller->StartRoutine(controller->CoreGame(parameters, std::move(onComplete)),
                             std::string(CoreGameRoutineTag));
    if (!controller->Record().gameEnded) controller->LogProgressionStart();
}

void CoreGameController::LogProgressionStart() {
    AnalyticsController* analytics = AnalyticsController::instance();
    if (!analytics) return;
    const StageRef& ref = Record().Stage;
    std::string stage = std::to_string(ref.index + 1);
    std::string area;
    switch (Record().GameType) {
        case ::GameType::MainGame:
        case ::GameType::GeneralizedEvent:
            area = std::to_string(ref.areaIndex + 1);
            break;
        case ::GameType::Dungeon:
            area = ref.area;
            break;
        case ::GameType::Tournament:
            if (const TournamentModel* tournaments = TournamentModel::instance();
                !tournaments || !tournaments->ProgressionKeys(area, stage))
                return;
            break;
        default:
            // Other modes log nothing.
            return;
    }
    analytics->LogProgression(ProgressionType::Start, Record().GameType, area, stage, ProgressStatsOf(*this));
}

engine::Routine CoreGameController::CoreGame(BattleParameters parameters, CompletionAction onComplete) {
    gameCompleteHandler = events_.OnGameComplete.Subscribe(std::move(onComplete));
    std::optional<std::string> problem = StageDesignProblem(parameters.stage);
    if (!problem) problem = Bonuses::FirstMissingBonusInfo();
    if (problem) {
        RefuseBattle(parameters.values, *problem);
        co_return;
    }
    InitGame(parameters);
    InitStage(parameters.values);
    InitHeroes(parameters.values);
    if (CoreGameGauntlet* gauntlet = session_->Gauntlet()) gauntlet->InitGauntlet(parameters.values);
    if (CoreGameTutorialPointing* pointing = session_->TutorialPointing()) pointing->SubscribeTutorialSnap();

    Record().launchPos = FirstLaunchPosition();
    Record().nextLaunchPos = Record().launchPos;
    if (GameController* spine = GameController::instance()) spine->ChangeGameState(GameState::CoreGame);
    FireEvent(events_.OnNewGame);
    GenerateFirstWave();
    co_await OpenBattle();
    co_await RunTurns();
}

void CoreGameController::RefuseBattle(const engine::Dictionary& parameters, const std::string& reason) {
    // A battle without a playable design would walk a null design or divide by its missing
    // waves: it is refused before anything is built. The caller gets its parameters back with
    // the result None and the reason, through the same completion action as a finished
    // battle; the controller keeps the parameters as they were handed.
    ZVDebug::LogError("[CoreGameController] The battle cannot start: " + reason);
    Record().gameEnded = true;
    Record().gameParameters = parameters;
    engine::Dictionary result = parameters;
    result.Set(Tags::GameResultTag, ZVTool::GetEnumString(ResultEnum::None));
    result.Set(BattleRefusedTag, reason);
    EndSession();
    InvokeCompletion(result);
}

void CoreGameController::InitGame(const BattleParameters& parameters) {
    Record().gameParameters = parameters.values;
    engine::GameObject* playerObject = engine::GameObject::Create("Player", &Record().CoreGameGO->transform());
    Record().Player = AddPlayerRecord(*playerObject);
    Record().GameType = GetGameParameter(Tags::GameTypeTag, ::GameType::None);
    SetUpStartingCharge(*Record().Player, parameters.values);
    // A developer's battle may wear its balls out sooner; a simulation sets its own later.
    if (const int durability = GetGameParameter(Tags::BallDurabilityTag, 0); durability > 0)
        Record().BallDurabilityOverride = durability;
}

void CoreGameController::InitStage(const engine::Dictionary& parameters) {
    BuildBoard(parameters);
    if (CoreGameTournamentForceEnd* forceEnd = session_->TournamentForceEnd()) {
        forceEnd->Subscribe();
        // The result panel tells a new best from the player's best before this battle.
        const TournamentModel* tournaments = TournamentModel::instance();
        const Account* account = AccountModel::CurrentUser();
        if (tournaments && tournaments->IsTournamentAvailable())
            Record().PreviousTournamentHighScore =
                tournaments->GetCurrentPlayerScore(account ? account->PlayerID : std::string());
    }
    if (Record().GameType == ::GameType::Dungeon)
        if (const DungeonModel* dungeons = DungeonModel::instance())
            if (const DungeonStageInfo* stage =
                    dungeons->GetDungeonStageInfo(Record().Stage.area, Record().Stage.index, true))
                Record().dungeonBonusMultiplier = stage->BonusMultiplier;
    // Stage gold drops are set up only for the game types
    // of GoldRewardGameTypes, which is empty, so goldRewardForCurrentStage stays 0.
    static_assert(GoldRewardGameTypes.empty(), "stage gold drops would be set up here");
}

// ---- calls into the board, the stage designs and the hero team ----------------------------

std::optional<std::string> CoreGameController::StageDesignProblem(const StageRef& stage) {
    const std::string& stageId = stage.id;
    StageDesignModel* designs = StageDesignModel::instance();
    StageDesignModel::DesignPtr design = designs ? designs->GetStageDesignInfo(stageId) : nullptr;
    if (!design) return "no stage design for the stage id \"" + stageId + "\"";
    if (design->Waves().empty()) return "the stage design \"" + stageId + "\" has no waves";
    const std::optional<StageDesignCheck> check = StageDesignCheck::ForBattle();
    if (!check) return "the game is quitting";
    const std::vector<std::string> problems = check->Problems(*design);
    if (problems.empty()) return std::nullopt;
    std::string reason = problems.front();
    for (size_t i = 1; i < problems.size(); ++i) reason += "; " + problems[i];
    return reason;
}

::Player* CoreGameController::AddPlayerRecord(engine::GameObject& playerObject) {
    return playerObject.AddComponent<::Player>();
}

void CoreGameController::BuildBoard(const engine::Dictionary& parameters) {
    engine::GameObject* board =
        engine::Templates::Instantiate(std::string(StageScript::TemplatePath), &Record().CoreGameGO->transform());
    Record().CurrentStage = board ? board->GetComponent<StageScript>() : nullptr;
    if (!Record().CurrentStage) {
        ZVDebug::LogError("[CoreGameController] The board template carries no StageScript");
        return;
    }
    board->transform().SetLocalPosition({0, 0, 0});
    Record().CurrentStage->Init(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth, Record().Stage.id,
                                parameters);
    Record().CurrentStageBounds = Record().CurrentStage->GetStageBounds();
    session_->Keep(Record().CurrentStage->OnWaveGenerated.Subscribe(
        [this](bool isBossWave) { AudioManager::PlayWaveMusic(Record().GameType == ::GameType::Dungeon, isBossWave); }));
}

engine::Transform* CoreGameController::HeroSlotTransform(int index) const {
    return Record().CurrentStage ? Record().CurrentStage->GetHeroSlotTransform(index) : nullptr;
}

int CoreGameController::HeroSlotCount() const {
    return Record().CurrentStage ? Record().CurrentStage->HeroPositionsCount() : 0;
}

engine::Vec2 CoreGameController::FirstLaunchPosition() const {
    if (!Record().CurrentStage) return {};
    const engine::Rect endZone = Record().CurrentStage->EndZoneBounds();
    return {0, endZone.y + endZone.height};  // x = 0 is the board's centre line
}

void CoreGameController::GenerateFirstWave() {
    if (Record().CurrentStage) Record().CurrentStage->GenerateNextWave(false);
}
