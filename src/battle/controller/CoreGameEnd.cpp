// The end of a battle: EndGame and the steps it runs (end parameters, the end dialog wait,
// the heroes' cheer, the result by game type with the result requests of the server modes),
// the star rule, the stage-completed lookup and the end analytics.
//
// The sequence runs once per battle. It leaves for the result screen (CoreGameResult) at
// one point per path: at once after Retired and Restart (ExitEarly), after the end delay for
// the battles that simply leave (ExitCoreGame), and from CompleteStageCallback with the reply
// of a result request, or the local success of the battles recorded as they ended (the
// campaign's by the reply to the report its end sent).

#include <algorithm>
#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleAnalytics.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/gauntlet/GauntletStageReport.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageGenerator.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameResult.h"
#include "src/battle/controller/CoreGameTournamentForceEnd.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/model/GauntletModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/TournamentModel.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/AchievementModel.h"
#include "src/battle/presentation/ScoreCounter.h"
#include "src/battle/presentation/ScoreCounterController.h"
#include "src/net/AnalyticsController.h"
#include "src/net/ServerAPI.h"
#include "src/ui/PanelScript.h"

namespace {

using Tags = GameParameterTags;
/// Plain key of the gauntlet starter: the node being played.
constexpr std::string_view kGauntletNodeIdKey = "id";
constexpr std::string_view kSoftCurrencyKey = "SoftCurrency";
/// The range of each hero's own wait before its cheer.
constexpr float kCheerDelayMin = 0.15f, kCheerDelayMax = 0.3f;

// ---- calls into other services ----------------------------------------------------------------

/// ScoreCounter.GetScoreDictionary: the active score handler's breakdown, empty without one.
engine::Dictionary ScoreBreakdown(const CoreGameHUD* hud) {
    const ScoreCounter* counter = hud ? hud->scoreCounter.Get() : nullptr;
    return counter ? counter->GetScoreDictionary() : engine::Dictionary();
}

/// The "metrics" of a result request: the battle statistics.
engine::Dictionary GameplayStatsForServer(const CoreStatsModel* stats) {
    return stats ? stats->GetGameplayStatsForServer() : engine::Dictionary();
}

struct BoardCounters {
    int maxEnemyRowMinusStartingCount = 0;
    int rowsSpawnedMinusStartingCount = 0;
    bool isBossWave = false;
};
/// The board's MaxEnemyRowMinusStartingCount, RowsSpawnedMinusStartingCount and IsBossWave,
/// from its wave generator; zeros without a board.
BoardCounters ReadBoardCounters(const StageScript* stage) {
    const StageGenerator* generator = stage ? stage->Generator() : nullptr;
    if (!generator) return {};
    return {generator->MaxEnemyRowMinusStartingCount(), generator->RowsSpawnedMinusStartingCount(),
            generator->IsBossWave()};
}

/// The player turns the battle statistics counted.
int PlayerTurnCount(const CoreStatsModel* stats) {
    return stats ? stats->Counters().PlayerTurnCount : 0;
}

/// AnalyticsController.GetProgressionType.
ProgressionType ProgressionTypeOf(ResultEnum result) {
    switch (result) {
        case ResultEnum::Pass:
            return ProgressionType::Complete;
        case ResultEnum::Fail:
            return ProgressionType::Fail;
        case ResultEnum::Retired:
        case ResultEnum::Restart:
            return ProgressionType::Retired;
        default:
            return ProgressionType::Undefined;
    }
}

/// The reply of a result this game completes itself (campaign, dungeon): they send nothing.
ServerResponse LocalSuccess() { return ServerResponse(std::string(), 200, std::string(), std::nullopt); }

/// Whether the battle plays the campaign stage its reference names: a practice battle of a
/// campaign stage is rated by the campaign's star rule.
bool PlaysCampaignStage(const CoreGameController& battle) {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    const StageRef& ref = battle.State().Stage;
    const std::optional<CampaignStageKey> key = ref.CampaignKey();
    const CampaignStageInfo* stage = campaign && key ? campaign->GetStageInfo(*key) : nullptr;
    return stage && stage->StageId == ref.id;
}

/// `metrics` with every entry of `overrides` copied in, replacing entries of the same key.
engine::Dictionary Merged(engine::Dictionary metrics, const engine::Dictionary& overrides) {
    for (const auto& [key, value] : overrides) metrics.Set(key, value);
    return metrics;
}

}  // namespace

// ---- the end sequence ----------------------------------------------------------------------

void CoreGameController::EndGame(ResultEnum result, const engine::Dictionary* parameters) {
    if (GameController::isGameQuitting() || Record().gameEnded) return;
    Record().gameEnded = true;
    Record().gameEndTime = float(engine::Time::Current().GameTime());
    if (Record().screenBlockerId == -1) Record().screenBlockerId = ScreenBlocker::Add(0, false);

    if (FiringScript* firing = machinery_.Firing()) firing->DisableAimer();
    engine::RoutineScheduler::Current().StopTag(std::string(TutorialRoutineTag));
    DestroyAllCoreGamePanels();

    AddEndParameters(result, parameters);
    FireEvent(events_.OnGameEndInitiated);
    RemoveAssignedSkills();
    if (CoreGameTournamentForceEnd* forceEnd = session_->TournamentForceEnd())
        forceEnd->DeregisterCheckForTournamentForceEnd();

    if (result == ResultEnum::Retired || result == ResultEnum::Restart) {
        LogAnalytics(result);
        ExitEarly(result);  // no dialog, cheer, panel or request
        return;
    }

    const std::string& stageId = Record().Stage.id;
    const std::vector<HeroScript*> heroes = AllHeroes();
    const std::string firstHeroId = heroes.empty() ? std::string() : heroes.front()->HeroId();
    FireEvent(events_.DialogStartEvent, stageId, DialogLocation::StageEnd, result, firstHeroId, IsStageCompleted());
    if (CoreGameResult* screen = session_->Result()) screen->ReportResult(result);
    EndGameWaitForDialog([this] { HeroCheer([this] { HandleGameType(); }); });
}

void CoreGameController::AddEndParameters(ResultEnum result, const engine::Dictionary* parameters) {
    // The stage's keys the start did not write, for the caller: the reference's, and the empty
    // value for what the mode does not have.
    const StageRef& stage = Record().Stage;
    const bool dungeon = stage.mode == StageRef::Mode::Dungeon;
    const bool campaign = stage.mode == StageRef::Mode::Campaign;
    AddGameParameterIfNotExists<std::string>(Tags::DungeonIdTag, parameters, dungeon ? stage.area : "");
    AddGameParameterIfNotExists<std::string>(Tags::AreaIDTag, parameters, campaign ? stage.area : "");
    AddGameParameterIfNotExists(Tags::AreaIndexTag, parameters, campaign ? stage.areaIndex : 0);
    AddGameParameterIfNotExists(Tags::DifficultyIndexTag, parameters, stage.difficulty);
    AddGameParameterIfNotExists<std::string>(Tags::StageIDTag, parameters, stage.id);
    AddGameParameterIfNotExists(Tags::StageIndexTag, parameters, stage.HasIndex() ? stage.index : 0);
    AddGameParameterIfNotExists(Tags::Turn, parameters, Record().Turn);
    const BoardCounters board = ReadBoardCounters(Record().CurrentStage.Get());
    AddGameParameterIfNotExists(Tags::MaxEnemyRowMinusStartingCount, parameters, board.maxEnemyRowMinusStartingCount);
    AddGameParameterIfNotExists(Tags::RowsSpawnedMinusStartingCount, parameters, board.rowsSpawnedMinusStartingCount);
    AddGameParameterIfNotExists(Tags::IsBossWave, parameters, board.isBossWave);
    AddGameParameterIfNotExists(Tags::BonusRowsSpawned, parameters, Record().BonusRowsSpawned);
    Record().gameParameters.Set(Tags::GameResultTag, ZVTool::GetEnumString(result));
}

void CoreGameController::RemoveAssignedSkills() {
    if (!ServerVarsModel::AssignableActiveSkillsEnabled) return;
    const ResultEnum result = GetGameParameter(Tags::GameResultTag, ResultEnum::None);
    const bool finished = result == ResultEnum::Pass || result == ResultEnum::Fail;
    AchievementModel* achievements = AchievementModel::instance();
    // One list per hero, in team order (AddAssignableSkills).
    const std::vector<HeroScript*> heroes = AllHeroes();
    for (size_t i = 0; i < heroes.size() && i < Record().allAssignedSkills.size(); ++i) {
        HeroScript* hero = heroes[i];
        if (finished && achievements)
            achievements->AddAssignableSkillsUsed(hero->HeroId(), Record().allAssignedSkills[i]);
        for (const std::string& serverSkillID : Record().allAssignedSkills[i]) hero->RemoveSkill(serverSkillID);
    }
}

void CoreGameController::EndGameWaitForDialog(std::function<void()> onComplete) {
    // Not tagged "CoreGame": the wait outlives a clean-up that stops the battle's routines.
    StartRoutine([](std::function<void()> done) -> engine::Routine {
        while (DialogIsRunning()) co_await engine::WaitFrames(1);
        done();
    }(std::move(onComplete)));
}

void CoreGameController::HeroCheer(std::function<void()> onComplete) {
    // On a Pass each living hero cheers after its own 0.15 to 0.3 s.
    if (GetGameParameter(Tags::GameResultTag, ResultEnum::None) == ResultEnum::Pass)
        for (HeroScript* hero : AllLivingHeroes()) {
            const float cheerDelay = engine::Engine::Current().cosmeticRandom().Range(kCheerDelayMin, kCheerDelayMax);
            ZVTool::ScheduleCallback(
                cheerDelay,
                [cheering = engine::Handle<HeroScript>(hero)] {
                    if (cheering) cheering->PlayCheerAnimation();
                },
                Record().CoreGameGO.Get());
        }
    const float now = float(engine::Time::Current().GameTime());
    const float delay =
        std::clamp(Record().gameEndTime + BASE_END_GAME_DELAY - now, 0.0f, MIN_END_GAME_DELAY) + BASE_END_GAME_DELAY;
    // Bound to the battle root: dropped when the battle is torn down first.
    ZVTool::ScheduleCallback(delay, std::move(onComplete), Record().CoreGameGO.Get());
}

void CoreGameController::HandleGameType() {
    const ResultEnum result = GetGameParameter(Tags::GameResultTag, ResultEnum::None);
    const ::GameType gameType = GetGameParameter(Tags::GameTypeTag, ::GameType::None);
    switch (gameType) {
        case ::GameType::Tournament:
            // A practice of a tournament's stage (a developer battle) has no board to send its score to.
            if (GetGameParameter(TournamentModel::PRACTICE_PARAMETER, false)) {
                ExitCoreGame();
                break;
            }
            [[fallthrough]];
        case ::GameType::MainGame:
        case ::GameType::Dungeon:
        case ::GameType::Gauntlet:
        case ::GameType::GeneralizedEvent:
            if (CoreGameResult* screen = session_->Result()) screen->OpenWaitingPanel(result);
            EndGameServerCall(result, gameType);
            break;
        case ::GameType::Offline:
            if (PlaysCampaignStage(*this)) CalculateAndAddStarCount();
            ExitCoreGame();
            break;
        case ::GameType::Simulation:
        case ::GameType::Tutorial:
            ExitCoreGame();
            break;
        default:
            ZVDebug::LogError(
                "Ending an unhandled game type.  You should not see this message; stuff might not work after this");
            ExitCoreGame();
            break;
    }
}

// ---- the result by game type ---------------------------------------------------------------

void CoreGameController::EndGameServerCall(ResultEnum result, ::GameType gameType) {
    const std::string resultWord = ZVTool::GetEnumString(result);
    const std::string gauntletNodeId = GetGameParameter(kGauntletNodeIdKey, "");
    // Both stay 0 while no game type has stage gold rewards.
    const engine::Dictionary collectedRewards{
        {std::string(kSoftCurrencyKey), std::min(Record().GoldCollectedInGame, Record().goldRewardForCurrentStage)}};
    // A reply may come after the controller is gone (a restart), or after another battle has
    // begun, or once its battle was left: it then belongs to no battle there is.
    ServerAPI::Callback callback = [self = engine::Handle<CoreGameController>(this), battle = BattleSerial(), result,
                                    gameType](const ServerResponse& reply) {
        CoreGameController* controller = self.Get();
        if (controller && controller->IsCurrentBattle(battle))
            controller->CompleteStageCallback(result, gameType, reply);
    };
    switch (gameType) {
        case ::GameType::MainGame:
            // Recorded as the battle ended (ReportResult, by the reply to its report, which
            // the panel waits for): the panel shows it now.
            CompleteStageCallback(result, gameType, LocalSuccess());
            break;
        case ::GameType::Dungeon: {
            // The reply grants the rewards and moves the dungeon on: the server keeps the state.
            const StageRef& stage = Record().Stage;
            ServerAPI::Dungeon::CompleteDungeon(std::to_string(stage.day), stage.area, stage.index, resultWord,
                                                GameplayStatsForServer(machinery_.Stats()), std::move(callback));
            break;
        }
        case ::GameType::Tournament: {
            const TournamentModel* tournaments = TournamentModel::instance();
            const std::string date = tournaments ? tournaments->DateString : std::string();
            ServerAPI::Tournament::SubmitScore(date, Record().TournamentScore, resultWord,
                                               Merged(GameplayStatsForServer(machinery_.Stats()), ScoreBreakdown(machinery_.Hud())), std::move(callback));
            break;
        }
        case ::GameType::Gauntlet:
            // The model reports the result and then keeps the run (stamina, the node) by the reply.
            if (GauntletModel* gauntlet = GauntletModel::instance())
                GauntletStageReport::Send(*gauntlet, gauntletNodeId, CoreGameResult::HeroesInTeam(*this), resultWord,
                                          collectedRewards, GameplayStatsForServer(machinery_.Stats()), std::move(callback));
            else
                ServerAPI::Gauntlet::CompleteStage(gauntletNodeId, resultWord, collectedRewards,
                                                   GameplayStatsForServer(machinery_.Stats()), std::move(callback));
            break;
        case ::GameType::GeneralizedEvent: {
            const int stars = CalculateAndAddStarCount();
            const StageRef& stage = Record().Stage;
            ServerAPI::GeneralizedEvents::CompleteGeneralizedEvents(stage.area, stage.areaIndex, stage.chapter,
                                                                    stage.index, stage.id, stars, resultWord,
                                                                    GameplayStatsForServer(machinery_.Stats()), std::move(callback));
            break;
        }
        default:
            break;
    }
    LogAnalytics(result);  // at once, without waiting for a reply
}

void CoreGameController::InvokeCompletion(const engine::Dictionary& finalParameters) {
    // The action may start the next battle, which subscribes its own: this one goes after.
    engine::Subscription completion = std::move(gameCompleteHandler);
    events_.OnGameComplete.Invoke(finalParameters);
}

// ---- stars, stage record, analytics --------------------------------------------------------

int CoreGameController::CalculateAndAddStarCount() {
    const int turns = PlayerTurnCount(machinery_.Stats());
    const int stars = turns < Record().ShotsFor3Stars ? 3 : turns < Record().ShotsFor2Stars ? 2 : 1;
    Record().gameParameters.Set(Tags::StarsTag, stars);
    return stars;
}

bool CoreGameController::IsStageCompleted() const {
    if (GetGameParameter(Tags::GameTypeTag, ::GameType::None) != ::GameType::MainGame) return false;
    MainCampaignModel* campaign = MainCampaignModel::instance();
    const std::optional<CampaignStageKey> key = Record().Stage.CampaignKey();
    const CampaignStageInfo* stage = campaign && key ? campaign->GetStageInfo(*key) : nullptr;
    return stage && stage->StageData.StageCompleted;
}

void CoreGameController::LogAnalytics(ResultEnum result) {
    AnalyticsController* analytics = AnalyticsController::instance();
    // Campaign, dungeon and tournament battles report their end.
    if (!analytics) return;
    const StageRef& ref = Record().Stage;
    std::string area, stage;
    if (Record().GameType == ::GameType::Tournament) {
        if (const TournamentModel* tournaments = TournamentModel::instance();
            !tournaments || !tournaments->ProgressionKeys(area, stage))
            return;
    } else if (Record().GameType == ::GameType::MainGame || Record().GameType == ::GameType::Dungeon) {
        area = Record().GameType == ::GameType::Dungeon ? ref.area : std::to_string(ref.areaIndex + 1);
        stage = std::to_string(ref.index + 1);
    } else {
        return;
    }
    analytics->LogProgression(ProgressionTypeOf(result), Record().GameType, area, stage, ProgressStatsOf(*this));
}

// ---- the hand-over to the result screen ------------------------------------------------------

void CoreGameController::CompleteStageCallback(ResultEnum result, ::GameType gameType, const ServerResponse& reply) {
    // Not tagged "CoreGame": it outlives the clean-up that stops the battle's routines.
    StartRoutine([](CoreGameController* self, ResultEnum result, ServerResponse reply,
                    ::GameType gameType) -> engine::Routine {
        // A campaign battle's end shows what the host's reply to its report settled.
        const auto settling = [self] {
            const CoreGameResult* screen = self->session_->Result();
            return screen && screen->Settling();
        };
        while (DialogIsRunning() || settling()) co_await engine::WaitFrames(1);
        // A stage-end dialog may have released the claim of the end.
        if (self->Record().screenBlockerId == -1) self->Record().screenBlockerId = ScreenBlocker::Add(0, false);
        if (CoreGameResult* screen = self->session_->Result())
            screen->EndGameCommonCallback(result, reply, gameType);
    }(this, result, reply, gameType));
}
