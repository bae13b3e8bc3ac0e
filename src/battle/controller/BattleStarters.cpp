/*
 * Builds the parameters of a battle for each game mode, starts the battle behind a closed screen,
 * and asks the server to resolve auto-battles. A mode entry turns its stage record into a stage
 * reference, a base level and a dictionary of mode keys, then passes them to StartCoreGame, which
 * adds the common keys and hands the result to a routine. The routine closes the screen, waits for
 * the campaign's start reply where one is needed, starts the battle and opens the screen again.
 * Auto-battles skip that path: their replies meet in HandleAutoBattleResponse. The class keeps no
 * state of its own and reaches the models through their instances, most of which are checked for
 * null first.
 */
#include "src/battle/controller/BattleStarters.h"

#include <cassert>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "src/app/GameController.h"
#include "src/app/GameParameterTags.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/BattleParameters.h"
#include "src/battle/controller/BattleSeeds.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/model/DungeonModel.h"
#include "src/model/HeroData.h"
#include "src/model/DungeonStageInfo.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/GauntletModel.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentStageInfo.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/Team.h"
#include "src/net/ServerAPI.h"
#include "src/net/ServerSettings.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVTime.h"
#include "src/model/HeroData.h"
#include "src/model/PlayerModel.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/StorePopupPanels.h"

namespace {
using Tags = GameParameterTags;

// The literals only the gauntlet writes.
constexpr std::string_view kStageEffectKey = "stage_effect";
constexpr std::string_view kNodeIdKey = "id";


/// Adds the gold of `rewards` as "GoldRewardForStage" when there is any.
void AddGoldToExtraParameters(std::span<const Item> rewards, engine::Dictionary& parameters) {
    // Amounts of other item types are passed over, so a list of 50 gold, 3 of another item and 20
    // gold sums to 70.
    int gold = std::accumulate(rewards.begin(), rewards.end(), 0, [](int sum, const Item& item) {
        return item.itemType == ItemType::Gold ? sum + item.amount : sum;
    });
    // With no gold the key stays absent rather than being set to 0.
    if (gold > 0) parameters.Set(Tags::GoldRewardForStage, gold);
}


/// Asks the host to start the campaign stage of `parameters` with its team (a made-up hero of
/// a developer team is no hero of the player's, and is left out); the reply's transaction (the
/// stage's energy) is applied before `onReply` hears it.
void SendCampaignStart(const BattleParameters& parameters, std::function<void(const ServerResponse&)> onReply) {
    // These raw pointers outlive the loop's local shared pointer because the hero list in
    // `parameters` still holds the heroes while the request is made. An empty team slot is stored
    // as null there and is dropped here, so the request carries a compact list without slot
    // positions.
    std::vector<const HeroData*> heroes;
    for (const engine::Value& entry : ZVTool::GetValueOrEmpty<engine::List>(Tags::HeroesTag, parameters.values))
        if (const std::shared_ptr<HeroData> hero = entry.TryGetObject<HeroData>(); hero && !hero->IsMockedHero())
            heroes.push_back(hero.get());
    const StageRef& stage = parameters.stage;
    ServerAPI::CoreGame::StartCampaignStage(
        stage.area, stage.areaIndex, stage.difficulty, stage.id, stage.index, heroes,
        [onReply = std::move(onReply)](const ServerResponse& reply) {
            InventoryResponseHandler* inventories = InventoryResponseHandler::instance();
            // A successful reply without data, or one that arrives when there is no inventory
            // handler, is still a success; it just has no transaction to apply.
            if (reply.IsSuccess() && reply.Data() && inventories) inventories->Process(*reply.Data());
            // Called on failure as well, outside the condition above: the start routine waits for
            // this reply and would stay behind the closed screen if a refusal were not passed on.
            onReply(reply);
        });
}

/// Why the host refused a stage's start: short of energy, the pool is taken as the host counts
/// it and its refill offered; any other refusal shows its error.
void ShowRefusedStart(const ServerResponse& reply) {
    ZVDebug::LogError("[GameController] StartCoreGame => the stage start was refused: " + reply.ToString());
    // Any error other than missing energy ends here, so the energy pool is corrected only when the
    // server has said that energy is the problem.
    if (reply.ErrorCode() != ZVConst::ERROR_CODE_PLAYER_ENERGY_INSUFFICIENT) {
        AlertPanels::CreateErrorPanel(reply.ErrorCode(), {});
        return;
    }
    if (PlayerModel* player = PlayerModel::instance()) {
        // A named empty dictionary gives the reference below something to bind to when the reply
        // has no data. The reads then fall back to the player's own energy and recharge start
        // time.
        const engine::Dictionary none;
        const engine::Dictionary& data = reply.Data() ? *reply.Data() : none;
        player->ValidateEnergyWithServer(
            player->Energy(), ZVTool::GetValueOrDefault<int>(ItemTypeServerTags::Energy, data, player->Energy()),
            ZVTime::ParseDateTimeOffset(PlayerSyncTags::ENERGY_RECHARGE_START_TIME, data,
                                        player->EnergyRechargeStartTime()));
    }
    // Reached even without a player model: the refill offer does not depend on the correction
    // above.
    StorePopupPanels::CreateEnergyBoostPanelScript({});
}

}  // namespace

BattleStarters::BattleCompletion BattleStarters::EndCoreGameAction() {
    // The spine is looked up when the battle ends and is not captured at the start, so the action
    // holds no pointer that could go stale during a long battle. If there is no spine by then, the
    // result is dropped.
    return [](const engine::Dictionary& result) {
        if (GameController* spine = GameController::instance()) spine->EndCoreGame(result);
    };
}

void BattleStarters::SetThemes(engine::Dictionary& parameters, const std::string& mainTheme,
                               const std::string& castleTheme) {
    parameters.Set(Tags::MainThemeTag, mainTheme);
    parameters.Set(Tags::CastleThemeTag, castleTheme);
}

// ---- the mode entries ----------------------------------------------------------------------

void BattleStarters::StartMainStages(GameController& spine, const CampaignStageKey& stageKey, const Team& team,
                                     std::optional<uint64_t> seed) {
    MainCampaignModel* campaign = MainCampaignModel::instance();
    const AreaInfo* area = campaign ? campaign->GetAreaInfo(stageKey.AreaIndex) : nullptr;
    const CampaignStageInfo* stage = campaign ? campaign->GetStageInfo(stageKey) : nullptr;
    // Both records are dereferenced below, and the area is also needed to build the stage
    // reference, so either one missing ends the start before anything is sent or changed.
    if (!area || !stage) {
        ZVDebug::LogError(ZVTool::Format("[GameController] StartMainStages => no campaign stage {0}/{1}/{2}",
                                         stageKey.AreaIndex, stageKey.DifficultyIndex, stageKey.StageIndex));
        return;
    }
    engine::Dictionary extra;
    // The repeatable gold always; the first-clear gold only while the stage is not completed.
    std::vector<Item> rewards = stage->FarmRewards;
    // With 100 farm gold and 400 first-clear gold, an uncompleted stage announces 500 and a
    // completed one 100. The list is a copy, so the stage's own rewards are not changed.
    if (!stage->StageData.StageCompleted) rewards.insert(rewards.end(), stage->Rewards.begin(), stage->Rewards.end());
    AddGoldToExtraParameters(rewards, extra);
    extra.Set(Tags::AreaIDTag, area->AreaID);
    extra.Set(Tags::AreaIndexTag, stageKey.AreaIndex);
    extra.Set(Tags::DifficultyIndexTag, stageKey.DifficultyIndex);
    extra.Set(Tags::StageIndexTag, stageKey.StageIndex);
    SetThemes(extra, stage->MainTheme, stage->CastleTheme);
    // No request goes out here, unlike in the dungeon and tournament entries: the campaign's start
    // is sent from the routine, once the screen has begun to close.
    StartCoreGame(spine, {.stage = StageRef::Campaign(*stage, area),
                          .enemyBaseLevel = stage->BaseLevel,
                          .team = team,
                          .gameType = GameType::MainGame,
                          .onComplete = EndCoreGameAction(),
                          .extraParameters = std::move(extra),
                          .seed = seed});
}

void BattleStarters::StartDungeon(GameController& spine, const DungeonStageInfo& stageInfo, const Team& team) {
    DungeonModel* dungeons = DungeonModel::instance();
    // The day is read once and kept in the stage reference, so the request, the battle parameters
    // and the stage agree on it. Without a dungeon model the day is 0.
    const StageRef stage = StageRef::Dungeon(stageInfo, dungeons ? dungeons->CurrentDungeonDay : 0);
    // The server checks the stage and the team as the battle starts; its end's request, queued
    // after this one, is what grants and moves the dungeon on, so the battle need not wait.
    std::vector<const HeroData*> heroes;
    // Empty slots are skipped for the request, whereas StartCoreGame keeps them as null so that
    // the battle still knows each hero's position.
    for (const Team::HeroPtr& hero : team.Heroes())
        if (hero) heroes.push_back(hero.get());
    ServerAPI::Dungeon::StartDungeon(std::to_string(stage.day), stage.area, stage.index, stage.id, heroes,
                                     [](const ServerResponse& reply) {
                                         // A refusal is only logged. The battle has its own start
                                         // below and does not look at this reply.
                                         if (!reply.IsSuccess())
                                             ZVDebug::LogWarning("The server refused the dungeon battle's start: " +
                                                                 reply.ErrorCode().LocalizationId());
                                     });
    engine::Dictionary extra;
    extra.Set(Tags::DungeonIdTag, stage.area);
    extra.Set(Tags::StageIndexTag, stage.index);
    extra.Set(Tags::DungeonDayTag, stage.day);
    SetThemes(extra, stageInfo.MainTheme, stageInfo.CastleTheme);
    StartCoreGame(spine, {.stage = stage,
                          .enemyBaseLevel = stageInfo.BaseLevel,
                          .team = team,
                          .gameType = GameType::Dungeon,
                          .onComplete = EndCoreGameAction(),
                          .extraParameters = std::move(extra)});
}

void BattleStarters::StartTournament(GameController& spine, const TournamentStageInfo& stageInfo, const Team& team) {
    // A game server counts the attempt and opens the battle's ticket, which its score needs;
    // the queue sends this before the score.
    if (ServerSettings::IsConfigured()) {
        std::vector<const HeroData*> heroes;
        for (const Team::HeroPtr& hero : team.Heroes())
            if (hero) heroes.push_back(hero.get());
        // The reply is not used: the battle starts without waiting for it, and what matters here
        // is that the request enters the queue ahead of the score.
        ServerAPI::Tournament::StartTournamentStage(heroes, [](const ServerResponse&) {});
    }
    engine::Dictionary extra;
    SetThemes(extra, stageInfo.MainTheme, stageInfo.CastleTheme);
    StartCoreGame(spine, {.stage = StageRef::Tournament(stageInfo),
                          .enemyBaseLevel = stageInfo.BaseLevel,
                          .team = team,
                          .gameType = GameType::Tournament,
                          .onComplete = EndCoreGameAction(),
                          .extraParameters = std::move(extra)});
}

void BattleStarters::StartGauntlet(GameController& spine, const GauntletStageNodeInfo& node, const Team& team) {
    // Without a gauntlet model the battle still starts, because everything below is read from the
    // node or from a static function.
    if (GauntletModel* gauntlet = GauntletModel::instance()) gauntlet->StartGauntletStage(node);
    const std::string& effect = ZVTool::GetEnumString(node.StageEffect);
    std::string theme;
    // An effect whose enum has no text is treated like None, which keeps the theme from becoming
    // the bare prefix "Gauntlet".
    if (node.StageEffect == GauntletStageEffectType::None || effect.empty()) {
        // The area's regular palette: palettes are numbered by their position, None first.
        theme = ZVTool::GetEnumString(static_cast<SceneryPalette>(GauntletModel::GetAreaIndex(node.Stage) + 1));
    } else {
        theme = "Gauntlet" + effect;
    }
    engine::Dictionary extra;
    // An effect without text is written as "None", so the key is present with a readable value for
    // each gauntlet battle.
    extra.Set(kStageEffectKey, effect.empty() ? "None" : effect);
    extra.Set(kNodeIdKey, node.ID);
    // The gauntlet has one theme per node, so the main scene and the castle share it.
    SetThemes(extra, theme, theme);
    AddGoldToExtraParameters(node.Rewards.GetRewardList(), extra);
    StartCoreGame(spine, {.stage = StageRef::Gauntlet(node),
                          .enemyBaseLevel = node.BaseLevel,
                          .team = team,
                          .gameType = GameType::Gauntlet,
                          .onComplete = EndCoreGameAction(),
                          .extraParameters = std::move(extra)});
}

void BattleStarters::StartGeneralizedEvent(GameController& spine, std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo> stageInfo,
                                           const Team& team) {
    // Callers must pass a record: the assertion checks this only in builds that keep assertions,
    // and the lines below dereference it unconditionally.
    assert(stageInfo && "GameController::StartGeneralizedEvent: no stage record");
    GeneralizedEventModel* events = GeneralizedEventModel::instance();
    engine::Dictionary extra;
    extra.Set(Tags::StageInfo, engine::Value::FromObject(stageInfo));
    // Without an event model the chapter entry is set to null instead of being left out, so a
    // reader of this key has to allow for null.
    extra.Set(Tags::ChapterInfo,
              engine::Value::FromObject(
                  events ? events->GetGeneralizedEventChapterInfo(stageInfo->EventID, stageInfo->ChapterIndex) : nullptr));
    extra.Set(Tags::EventID, stageInfo->EventID);
    extra.Set(Tags::ChapterID, stageInfo->ChapterID);
    extra.Set(Tags::ChapterIndex, stageInfo->ChapterIndex);
    extra.Set(Tags::StageIndexTag, stageInfo->StageIndex);
    SetThemes(extra, stageInfo->MainTheme(), stageInfo->CastleTheme());
    StartCoreGame(spine, {.stage = StageRef::Event(*stageInfo),
                          .enemyBaseLevel = stageInfo->BaseLevel(),
                          .team = team,
                          .gameType = GameType::GeneralizedEvent,
                          .onComplete = EndCoreGameAction(),
                          .extraParameters = std::move(extra)});
}

// ---- the common start and the return -------------------------------------------------------

void BattleStarters::StartCoreGame(GameController& spine, CoreGameRequest request) {
    engine::Log::Info("[GameController] StartCoreGame => _StartCoreGame");
    // Checked before the seed is drawn and before the parameters are moved, so a start refused
    // here uses up no seed. A second start made while the first is still closing the screen can
    // pass this test; the routine then refuses it because the transition is busy.
    if (GameSpine::gameState() == GameState::CoreGame) {
        engine::Log::Error("Already in core game state");
        return;
    }
    // A seed given by the caller leaves the run's sequence untouched, so replaying a battle does
    // not shift the seeds of later ones. The stage is copied, not moved, because its id is read
    // again below.
    BattleParameters parameters{.stage = request.stage,
                                .seed = request.seed ? *request.seed : BattleSeeds::OfRun().Next(),
                                .values = std::move(request.extraParameters),
                                .script = std::move(request.script)};
    engine::List heroes;
    // The request holds its team by reference, so the heroes are put into a list here, before the
    // routine is started. Nothing in the routine refers to the team itself, which may therefore go
    // once this method returns. A team with its second slot empty gives hero, null, hero, in that
    // order.
    for (const Team::HeroPtr& hero : request.team.Heroes()) heroes.push_back(engine::Value::FromObject(hero));
    parameters.values.Set(Tags::StageIDTag, request.stage.id);
    parameters.values.Set(Tags::GameTypeTag, static_cast<int>(request.gameType));
    parameters.values.Set(Tags::HeroesTag, std::move(heroes));
    parameters.values.Set(Tags::EnemyBaseLevelTag, request.enemyBaseLevel);
    spine.StartRoutine(StartCoreGameRoutine(std::move(parameters), request.gameType, std::move(request.onComplete)));
}

// The arguments are taken by value so that they live in the coroutine's own frame. References
// would point to locals of StartCoreGame, which has returned long before the wait below ends.
engine::Routine BattleStarters::StartCoreGameRoutine(BattleParameters parameters, GameType gameType,
                                                     BattleCompletion onComplete) {
    // The start waits for the stage-start reply and for the screen to close. With
    // DISABLE_INIT_SERVER_CALLS set no request is sent but the campaign's, whose start the host
    // charges and checks: the step succeeds at once with empty reply data.
    static_assert(ZVConst::DISABLE_INIT_SERVER_CALLS, "the stage-start requests come with the server layer");
    const engine::Dictionary replyData;
    // Shared with the transition, whose completion may come after this routine has gone; the
    // wait reads it through a plain pointer (GCC 12 destroys a co_await operand's captures twice).
    auto closed = std::make_shared<bool>(false);
    if (!TransitionAnimation::PlayCloseAnimation([closed] { *closed = true; })) {
        // A run that is quitting makes no transition: the battle is dropped, as the run ends.
        if (engine::Engine::Current().IsQuitRequested()) {
            engine::Log::Info("[GameController] StartCoreGame => the run is quitting; the battle is not started");
            co_return;
        }
        // A transition already running (a second start, the battle's own exit) never calls
        // back: starting behind a screen that is not covered is refused instead of waited for.
        engine::Log::Error("[GameController] StartCoreGame => the screen transition is busy; the battle is not started");
        co_return;
    }
    // Sent once the screen is closing, so that a start that cannot show its battle charges
    // nothing. Shared with the call, whose reply may come after this routine has gone.
    auto started = std::make_shared<std::optional<ServerResponse>>();
    // Only the campaign has to wait for the server here. The other modes get a ready reply with
    // status 200 and no data, so the wait below depends on the screen alone and the check after it
    // needs no special case.
    if (gameType == GameType::MainGame)
        SendCampaignStart(parameters, [started](const ServerResponse& reply) { *started = reply; });
    else
        *started = ServerResponse(std::string(), 200, std::string(), std::nullopt);
    // Reply and closing may finish in either order: an early reply still waits for the screen, and
    // a late one keeps the screen closed until it comes. The plain pointers stay valid because
    // `closed` and `started` are locals of this routine and live in its frame throughout the wait.
    co_await engine::WaitUntil([flag = closed.get(), reply = started.get()] { return *flag && reply->has_value(); });
    if (!(*started)->IsSuccess()) {
        ShowRefusedStart(**started);
        // The screen has been closed by now, so a refused start must open it again or the player
        // would be left behind the cover without seeing the panel.
        TransitionAnimation::PlayOpenAnimation();
        co_return;
    }

    const std::optional<CampaignStageKey> key = parameters.stage.CampaignKey();

    CoreGameController::StartGame(parameters, std::move(onComplete));
    if (gameType == GameType::Tournament) {
        TournamentModel* tournament = TournamentModel::instance();
        if (tournament && TournamentModel::IsTournamentReply(&replyData)) tournament->ParseAndUpdateTournamentData(replyData);
    } else if (gameType == GameType::MainGame && key) {
        // The stage is looked up by its key, so no record pointer has to be held over the wait.
        // The model is given the new total, not a difference: with 2 attempts stored it receives
        // 3. Difficulty index 0 has no attempts counted here.
        MainCampaignModel* campaign = MainCampaignModel::instance();
        const CampaignStageInfo* stage = campaign ? campaign->GetStageInfo(*key) : nullptr;
        // A heroic stage counts one more attempt today.
        if (key->DifficultyIndex > 0 && stage)
            campaign->UpdateStageAttempts(*key, stage->StageData.StageDailyAttempts + 1);
    }
    // Comes after StartGame has returned, so the battle is set up while the screen still covers
    // it.
    TransitionAnimation::PlayOpenAnimation();
}

// ---- auto-battles --------------------------------------------------------------------------

void BattleStarters::StartAutoBattleStage(const CampaignStageKey& stageKey, int numberOfBattles,
                                          AutoBattleCallback callback) {
    // The key is copied into the reply handler, since the caller's reference may be gone when the
    // server answers.
    ServerAPI::CoreGame::StartAutoBattleStage(
        stageKey.AreaIndex, stageKey.DifficultyIndex, stageKey.StageIndex, numberOfBattles,
        [stageKey, numberOfBattles, callback = std::move(callback)](const ServerResponse& response) {
            // Attempts are counted for the whole batch, and only after the server accepted it: a
            // request for 3 battles adds its 3 at once, a refused one adds nothing. Difficulty
            // index 0 is left out, as it is for a played battle.
            if (response.IsSuccess() && stageKey.DifficultyIndex > 0)
                if (MainCampaignModel* campaign = MainCampaignModel::instance())
                    if (CampaignStageInfo* stage = campaign->GetStageInfo(stageKey))
                        stage->IncrementStageAttempts(numberOfBattles);
            // Runs after the attempts are counted, so the caller's callback already finds the
            // stage up to date.
            HandleAutoBattleResponse(response, callback);
        });
}

void BattleStarters::StartDungeonAutoBattleStage(const DungeonStageInfo& stageInfo, int numberOfBattles,
                                                 AutoBattleCallback callback) {
    DungeonModel* dungeons = DungeonModel::instance();
    // The day is fixed when the request is made and reused in the reply handler. If the dungeon
    // day changes in between, the completed battles still count for the day that was sent.
    const int dungeonDay = dungeons ? dungeons->CurrentDungeonDay : 0;
    // The handler copies the id and the index out of the stage record instead of capturing the
    // reference, which need not live until the reply. The model, too, is looked up again there.
    ServerAPI::Dungeon::StartDungeonAutoBattleStage(
        std::to_string(dungeonDay), stageInfo.DungeonId, stageInfo.StageIndex, numberOfBattles,
        [dungeonId = stageInfo.DungeonId, stageIndex = stageInfo.StageIndex, numberOfBattles, dungeonDay,
         callback = std::move(callback)](const ServerResponse& response) {
            // A refused request completes nothing, but the shared handling below still runs so
            // that the caller hears of the failure.
            if (response.IsSuccess())
                if (DungeonModel* model = DungeonModel::instance())
                    model->CompleteDungeonStage(dungeonId, stageIndex, numberOfBattles, dungeonDay);
            HandleAutoBattleResponse(response, callback);
        });
}

void BattleStarters::StartGeneralizedEventsAutoBattleStage(const GeneralizedEvents::GeneralizedEventStageInfo& stageInfo,
                                                           int numberOfBattles, AutoBattleCallback callback) {
    // Unlike the campaign and dungeon versions, this one updates no event model on success; the
    // reply goes straight to the shared handling.
    ServerAPI::GeneralizedEvents::StartAutoBattleStage(
        stageInfo.EventID, stageInfo.ChapterIndex, stageInfo.ChapterID, stageInfo.StageIndex, stageInfo.StageId(),
        numberOfBattles, [callback = std::move(callback)](const ServerResponse& response) {
            HandleAutoBattleResponse(response, callback);
        });
}

void BattleStarters::HandleAutoBattleResponse(const ServerResponse& response, const AutoBattleCallback& callback) {
    // Both lists start empty and are passed on in that state after a failure, a reply without
    // data, or when no inventory handler exists. Only the failure is logged, so an empty list
    // alone does not tell the caller that the request failed; the response does.
    std::vector<Item> granted;
    std::vector<Item> levelUpRewards;
    InventoryResponseHandler* inventories = InventoryResponseHandler::instance();
    if (!response.IsSuccess()) {
        ZVDebug::LogError("Response failed for auto battle callback");
    } else if (const engine::Dictionary* data = response.Data(); data && inventories) {
        // The battle's own rewards are applied first and the level-up transaction second, each
        // from the same reply. They are kept apart so that the caller can present a level-up
        // separately.
        granted = inventories->Process(*data).rewardList;
        // A level-up is an optional part of the reply, so its transaction is processed only if the
        // key is there.
        if (data->Contains(ZVConst::SERVER_LEVEL_UP_TRANSACTION)) {
            std::vector<Item> levelUp = inventories->Process(*data, ZVConst::SERVER_LEVEL_UP_TRANSACTION).rewardList;
            if (!levelUp.empty()) levelUpRewards = std::move(levelUp);
        }
    }
    // Called for failed replies too, so a caller that is waiting can finish. An empty callback is
    // allowed; the rewards have been applied by then either way.
    if (callback) callback(response, granted, levelUpRewards);
}
