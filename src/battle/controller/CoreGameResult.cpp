#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "src/app/GameController.h"
#include "src/app/GameParameterTags.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/CoreGameResult.h"
#include "src/battle/controller/CoreGameRewards.h"
#include "src/model/CampaignStageKey.h"
#include "src/model/DungeonModel.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/LostBattleTips.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/TournamentModel.h"
#include "src/net/AccountModel.h"
#include "src/foundation/GameSave.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/AchievementModel.h"
#include "src/model/HeroData.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/ui/FlyingItem.h"
#include "src/ui/PanelScript.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/BattlePanelIds.h"
#include "src/ui/EndGameResultContent.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/net/OfflineAnswers.h"
#include "src/net/ServerAPI.h"
#include "src/foundation/DictionaryViews.h"

namespace {

using Tags = GameParameterTags;
constexpr std::string_view kUnlockedDifficulties = "unlocked_difficulties";
constexpr std::string_view kAreaNumber = "area_number";
constexpr std::string_view kDifficulty = "difficulty";

/// The stage a battle was played on and the game type it was played as.
struct StageOfBattle {
    ::GameType gameType = ::GameType::None;
    StageRef ref;
};

}  // namespace

/// The result routine's record of one ended battle, shared by the panel's actions.
struct CoreGameResult::Screen {
    ResultEnum result = ResultEnum::None;
    bool gameWon = false;
    StageOfBattle stage;
    std::vector<std::shared_ptr<HeroData>> heroesInTeam;
    std::vector<Item> rewardList;
    std::vector<Item> levelUpRewardList;
    int previousStarCount = 0;
    int newStarCount = 0;
    /// Run once the menu is reached; only the retry action sets it.
    std::function<void()> transitionCompleteClickHandler;

    std::string FirstHeroId() const { return heroesInTeam.empty() ? std::string() : heroesInTeam.front()->id(); }
};

namespace {

using ResultScreen = CoreGameResult::Screen;

// ---- calls into other services ----------------------------------------------------------------
// Each missing neighbour does nothing observable.

/// The best hero tip for the team waits for the menu and flies in there.
void OfferTipForHeroes(const std::vector<std::shared_ptr<HeroData>>& heroes) { LostBattleTips::OfferFor(heroes); }
/// The event stage of the battle keeps the better star count; previous and new counts for the
/// result panel (the battle's stars with no model).
void UpdateGeneralizedEventStars(const StageOfBattle& stage, const CoreGameController& controller, int& previous,
                                 int& next) {
    previous = 0;
    next = controller.GetGameParameter(Tags::StarsTag, 0);
    if (GeneralizedEventModel* events = GeneralizedEventModel::instance())
        events->UpdateGeneralizedEventStars(
            GeneralizedEvents::GeneralizedEventStageKey(stage.ref.area, stage.ref.areaIndex, stage.ref.index), previous,
            next, controller.GameParameters());
}
/// The battle's score enters the current tournament's board as the player's row.
void UpdateCurrentPlayerScoreIfBetter(TournamentModel& tournaments, int score) {
    const Account* account = AccountModel::CurrentUser();
    const PlayerModel* player = PlayerModel::instance();
    tournaments.UpdateCurrentPlayerScoreIfBetter(account ? account->PlayerID : std::string(),
                                                 player ? player->PlayerName() : std::string(),
                                                 player ? player->IconID() : std::string(), score);
}

// ---- the result panel and the flying rewards -----------------------------------------------

/// Shows the content on the end-of-battle panel; without a panel the battle is left at once,
/// so the player is never kept on the ended board.
void DisplayResultContent(PanelScript* panel, const EndGameResultContent& content) {
    if (auto* display = dynamic_cast<EndGameResultDisplay*>(panel))
        display->ShowResult(content);
    else
        content.exitToMenuButtonDelegate();
}

void RollBackTopBar(const std::vector<Item>& rewards) {
    if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->UiValueRollback(&rewards);
}

/// Once the screen has opened onto the menus: the level-up rewards fly, then the others.
void FlyRewardsOnScreenOpen(std::vector<Item> levelUpRewards, std::vector<Item> rewards) {
    TransitionAnimation* transition = TransitionAnimation::instance();
    if (!transition) return;
    // Held by its own handler, which lets it go when it runs.
    auto once = std::make_shared<engine::Subscription>();
    *once = transition->OnScreenOpen.Subscribe(
        [once, levelUpRewards = std::move(levelUpRewards), rewards = std::move(rewards)] {
            once->Reset();
            FlyingItem::CreateFlyingItemsFromRewardsList(&levelUpRewards, std::nullopt, false);
            FlyingItem::CreateFlyingItemsFromRewardsList(&rewards, std::nullopt, false);
        });
}

// ---- the stage, the rewards and the records -----------------------------------------------

StageOfBattle ReadStage(const CoreGameController& controller, ::GameType gameType) {
    return {gameType, controller.State().Stage};
}

CampaignStageInfo* CampaignStage(const StageOfBattle& stage) {
    MainCampaignModel* campaign = MainCampaignModel::instance();
    const std::optional<CampaignStageKey> key = stage.ref.CampaignKey();
    return campaign && key ? campaign->GetStageInfo(*key) : nullptr;
}

/// What a lost campaign battle brought home by the turns it lasted, as the stage-complete call
/// reports it (item type -> amount; the host keeps at most its share of each farm reward); the
/// battle's completion is noted in its parameters, a win's as whole.
engine::Dictionary CampaignDrops(CoreGameController& controller, const StageOfBattle& stage, ResultEnum result) {
    if (result == ResultEnum::Pass) controller.AddGameParameterIfNotExists(Tags::PercentCompletion, 1);
    if (result != ResultEnum::Fail) return {};
    const std::optional<float> completion = CoreGameRewards::PercentCompletion(controller.GameParameters());
    if (completion) controller.AddGameParameterIfNotExists(Tags::PercentCompletion, *completion);
    const CampaignStageInfo* info = CampaignStage(stage);
    if (!info) return {};
    engine::Dictionary drops;
    for (const engine::Value& entry :
         OfflineAnswers::ServerItemsOf(CoreGameRewards::LostStageRewards(info->FarmRewards, completion.value_or(0)))) {
        const auto* item = entry.TryGet<engine::Dictionary>();
        const std::string type = ZVTool::GetValueOrEmpty<std::string>(ItemSyncTags::ItemType, item);
        if (type.empty()) continue;
        drops.Set(type, ZVTool::GetValueOrDefault<int>(type, drops, 0) +
                            ZVTool::GetValueOrDefault<int>(ZVConst::SERVER_AMOUNT, item, 0));
    }
    return drops;
}

/// Grants both lists while a capture of the player's level-ups is listening: the rewards of
/// the levels the battle's xp gains are granted right after the battle's own. A reply's own
/// level-up rewards (`repliedLevelUps`) take the place of the captured ones.
void GrantRewards(ResultScreen& screen, const std::optional<std::vector<Item>>& repliedLevelUps) {
    InventoryResponseHandler* router = InventoryResponseHandler::instance();
    PlayerModel* player = PlayerModel::instance();
    if (!router) return;
    std::vector<Item> raised;
    engine::Subscription capture;
    if (player)
        capture = player->LevelXPChangedDelegate.Subscribe(
            [&raised, player](const ItemManifest& manifest) { raised = player->GetLevelUpRewards(manifest); });
    screen.rewardList = router->ProcessItems(screen.rewardList);
    // Granted from a list of its own: a level gained now replaces `raised`, not this list.
    std::vector<Item> levelUpRewards = repliedLevelUps ? *repliedLevelUps : std::move(raised);
    screen.levelUpRewardList = router->ProcessItems(levelUpRewards);
}

/// The difficulties the reply opens, then the battle's stars with what they unlock.
void UpdateMainCampaignStars(const CoreGameController& controller, const StageOfBattle& stage, ResultScreen& screen,
                             const engine::Dictionary* data) {
    MainCampaignModel* campaign = MainCampaignModel::instance();
    if (!campaign) return;
    for (const engine::Value& entry : ZVTool::GetValueOrEmpty<engine::List>(kUnlockedDifficulties, data)) {
        const auto* unlocked = entry.TryGet<engine::Dictionary>();
        if (!unlocked || !unlocked->Contains(kAreaNumber) || !unlocked->Contains(kDifficulty)) continue;
        const int difficulty = ZVTool::GetValueOrDefault<int>(kDifficulty, *unlocked, 0);
        campaign->UnlockStage(ZVTool::GetValueOrDefault<int>(kAreaNumber, *unlocked, 0), difficulty, 0,
                              difficulty == campaign->SelectedDifficultyIndex);
    }
    const CampaignStageInfo* played = CampaignStage(stage);
    screen.previousStarCount = played ? played->StageData.StarsReceived : 0;
    screen.newStarCount = controller.GetGameParameter(Tags::StarsTag, 0);
    if (const std::optional<CampaignStageKey> key = stage.ref.CampaignKey())
        campaign->UpdateStarsInStage(*key, screen.newStarCount, true);
}

/// The stars, completions and tournament data that a successful reply confirms.
void RecordResult(const CoreGameController& controller, ResultScreen& screen, const ServerResponse& reply) {
    const StageOfBattle& stage = screen.stage;
    if (screen.gameWon) {
        switch (stage.gameType) {
            case ::GameType::MainGame:
                UpdateMainCampaignStars(controller, stage, screen, reply.Data());
                if (AchievementModel* achievements = AchievementModel::instance())
                    achievements->AddStageCompletion(stage.ref.id, screen.FirstHeroId());
                break;
            case ::GameType::Dungeon:
                screen.previousStarCount = screen.newStarCount = ServerVarsModel::MaxStarsPerStage;
                if (DungeonModel* dungeons = DungeonModel::instance(); dungeons && reply.Data())
                    dungeons->ApplyStageResult(stage.ref.area, stage.ref.index, *reply.Data());
                break;
            case ::GameType::Gauntlet:
                screen.previousStarCount = screen.newStarCount = ServerVarsModel::MaxStarsPerStage;
                break;
            case ::GameType::GeneralizedEvent:
                UpdateGeneralizedEventStars(stage, controller, screen.previousStarCount, screen.newStarCount);
                break;
            default:
                break;
        }
    }
    if (stage.gameType != ::GameType::Tournament) return;
    TournamentModel* tournaments = TournamentModel::instance();
    if (!tournaments) return;
    // A failed or empty reply says nothing of the tournament: it keeps the one known.
    if (TournamentModel::IsTournamentReply(reply.IsSuccess() ? reply.Data() : nullptr))
        tournaments->ParseAndUpdateTournamentData(*reply.Data());
    if (tournaments->CurrentTournamentData()) UpdateCurrentPlayerScoreIfBetter(*tournaments, controller.State().TournamentScore);
}

/// The stage's team selection, which the restart and the retry reopen in the menu.
void OpenStageTeamSelection(const StageOfBattle& stage) {
    switch (stage.gameType) {
        case ::GameType::Dungeon:
            if (const DungeonModel* dungeons = DungeonModel::instance())
                if (const DungeonStageInfo* dungeonStage =
                        dungeons->GetDungeonStageInfo(stage.ref.area, stage.ref.index, true))
                    PanelRegistry::OfRun().Open(BattlePanelIds::kDungeonStageTeam, dungeonStage);
            break;
        case ::GameType::MainGame:
            if (CampaignStageInfo* info = CampaignStage(stage)) PanelRegistry::OfRun().Open(BattlePanelIds::kCampaignStageTeam, info);
            break;
        default:
            ZVDebug::LogError("Trying to create a team select panel for game type " +
                              ZVTool::GetEnumString(stage.gameType) + " which is not currently supported.");
            break;
    }
}

/// What the result panel shows and binds: the exit leaves with the flying rewards, the retry
/// leaves the same way and reopens the stage's team selection once the menu is back.
EndGameResultContent PanelContent(CoreGameController& controller, const std::shared_ptr<ResultScreen>& screen) {
    EndGameResultContent content;
    content.gameType = screen->stage.gameType;
    content.board = controller.State().CurrentStage;
    content.previousStarCount = screen->previousStarCount;
    content.newStarCount = screen->newStarCount;
    content.previousHighScore = controller.State().PreviousTournamentHighScore;
    content.newScore = controller.State().TournamentScore;
    content.allRewards = screen->rewardList;
    content.playerLevelUpRewards = screen->levelUpRewardList;
    content.exitToMenuButtonDelegate = [self = engine::Handle<CoreGameController>(&controller), screen] {
        CoreGameResult::CreateFlyingRewards(screen->rewardList, screen->levelUpRewardList);
        if (self) self->ExitCoreGame();
    };
    content.retryButtonDelegate = [exit = content.exitToMenuButtonDelegate, screen] {
        exit();
        if (screen->gameWon) ZVDebug::LogError("Error: Should not allow retrying a stage if a victory is achieved");
        screen->transitionCompleteClickHandler = [stage = screen->stage] { OpenStageTeamSelection(stage); };
    };
    const CoreStatsModel* stats = controller.Machinery().Stats();
    const bool acted = screen->result != ResultEnum::Retired ||
                       !CoreStatsModel::DidPlayerNotPerformActions(
                           stats ? stats->GetGameplayStatsForServer() : engine::Dictionary{});
    if (content.gameType == ::GameType::Gauntlet && acted)
        for (const std::shared_ptr<HeroData>& hero : screen->heroesInTeam)
            if (hero) content.gauntletStaminaHeroes.push_back({hero->SkinID(), hero->uuid()});
    if (content.gameType == ::GameType::MainGame)
        content.stageName =
            MainCampaignModel::GetLocalizedStageName(screen->stage.ref.areaIndex, screen->stage.ref.difficulty,
                                                     screen->stage.ref.index);
    return content;
}

/// One list ("reward" or "consumed") of a successful reply's transaction, or null.
const engine::List* TransactionList(const ServerResponse& reply, std::string_view key) {
    const engine::Dictionary* data = reply.Data();
    if (!data || !reply.IsSuccess()) return nullptr;
    const engine::Value* transaction = data->Find(ZVConst::SERVER_TRANSACTION);
    const auto* lists = transaction ? transaction->TryGet<engine::Dictionary>() : nullptr;
    const engine::Value* list = lists ? lists->Find(key) : nullptr;
    return list ? list->TryGet<engine::List>() : nullptr;
}

/// The rewards of a won gauntlet, event or dungeon stage, or of a campaign battle: the reply's
/// transaction, read without applying it, so that the common grant applies it once.
std::vector<Item> ReplyRewards(const ServerResponse& reply) {
    InventoryResponseHandler* router = InventoryResponseHandler::instance();
    const engine::List* list = TransactionList(reply, ZVConst::SERVER_REWARD);
    return router && list ? router->ProcessData(list, {.isDryRun = true}) : std::vector<Item>{};
}

/// The rewards of the player levels a successful reply says its xp reached, read without
/// applying them; none when it reached none.
std::vector<Item> ReplyLevelUpRewards(const ServerResponse& reply) {
    InventoryResponseHandler* router = InventoryResponseHandler::instance();
    const engine::Dictionary* data = reply.IsSuccess() ? reply.Data() : nullptr;
    const auto* levelUp = data ? ZVTool::GetInPlace<engine::Dictionary>(ZVConst::SERVER_LEVEL_UP_TRANSACTION, *data) : nullptr;
    const auto* list = levelUp ? ZVTool::GetInPlace<engine::List>(ZVConst::SERVER_REWARD, *levelUp) : nullptr;
    return router && list ? router->ProcessData(list, {.isDryRun = true}) : std::vector<Item>{};
}

/// A campaign battle's rewards: what the stage-complete reply grants, and a won stage's medal
/// the first time this hero leads the win, which the player's achievements keep, not the host.
std::vector<Item> CampaignRewards(const ResultScreen& screen, const ServerResponse& reply) {
    std::vector<Item> rewards = ReplyRewards(reply);
    const AchievementModel* achievements = AchievementModel::instance();
    if (screen.gameWon && reply.IsSuccess() && achievements &&
        !achievements->CheckStageCompletion(screen.stage.ref.id, screen.FirstHeroId()))
        rewards.emplace_back(ItemType::CampaignMedal, 1);
    return rewards;
}

/// What an event stage's report spent (the stage's energy, when no start request took it),
/// applied now: the result shows no spending, and the pool must not keep it.
void ApplyReplySpending(const ServerResponse& reply) {
    InventoryResponseHandler* router = InventoryResponseHandler::instance();
    const engine::List* list = TransactionList(reply, ZVConst::SERVER_CONSUMED);
    if (router && list && !list->empty()) router->ProcessData(list, {.isConsume = true});
}

}  // namespace

std::vector<std::shared_ptr<HeroData>> CoreGameResult::HeroesInTeam(const CoreGameController& controller) {
    std::vector<std::shared_ptr<HeroData>> heroes;
    for (const engine::Value& hero : ZVTool::GetValueOrEmpty<engine::List>(Tags::HeroesTag, controller.GameParameters()))
        if (std::shared_ptr<HeroData> record = hero.TryGetObject<HeroData>()) heroes.push_back(std::move(record));
    return heroes;
}

// ---- the result screen ---------------------------------------------------------------------

void CoreGameResult::OpenWaitingPanel(ResultEnum result) {
    if (endGameRewardScreen) return;
    endGameRewardScreen = PanelRegistry::OfRun().Open(BattlePanelIds::kEndGameResult, result);
}

namespace {

/// The battle's rewards granted and, on a successful reply, its results recorded: what the
/// result panel then shows.
std::shared_ptr<ResultScreen> Settle(CoreGameController& controller, ResultEnum result, const ServerResponse& reply,
                                     ::GameType gameType) {
    auto screen = std::make_shared<ResultScreen>();
    screen->result = result;
    screen->gameWon = result == ResultEnum::Pass;
    screen->stage = ReadStage(controller, gameType);
    screen->heroesInTeam = CoreGameResult::HeroesInTeam(controller);
    const bool campaign = gameType == ::GameType::MainGame;
    if (campaign) screen->rewardList = CampaignRewards(*screen, reply);
    if (gameType == ::GameType::Dungeon && screen->gameWon)
        controller.AddGameParameterIfNotExists(Tags::PercentCompletion, 1);
    const bool repliedRewards = gameType == ::GameType::Gauntlet || gameType == ::GameType::GeneralizedEvent ||
                                gameType == ::GameType::Dungeon;
    if (repliedRewards && screen->gameWon) screen->rewardList = ReplyRewards(reply);
    if (gameType == ::GameType::GeneralizedEvent || campaign) ApplyReplySpending(reply);
    for (Item& reward : screen->rewardList) {
        if (reward.itemType == ItemType::HeroXP)
            reward.SetModelObject(engine::Dictionary{{std::string(ZVConst::SERVER_HERO_ID), screen->FirstHeroId()}});
        // Granted here, not by a server, a rune has no record id: its rune id stands in, as in
        // the offline auto-battle's answer (the rune inventory refuses a rune without one).
        if (reward.itemType == ItemType::Rune && reward.modelObject &&
            !reward.modelObject->Contains(RuneSyncTags::RuneUUID))
            reward.modelObject->Set(RuneSyncTags::RuneUUID, reward.itemId);
    }
    GrantRewards(*screen, campaign ? std::optional(ReplyLevelUpRewards(reply)) : std::nullopt);
    // A failed reply confirms nothing: a local grant stands, the records wait for the server.
    if (reply.IsSuccess()) RecordResult(controller, *screen, reply);
    else if (campaign) ZVDebug::LogError("[CoreGameResult] The campaign battle's end was refused: " + reply.ToString());
    return screen;
}

/// The longest the end's save waits for what the last shot still has going, in seconds.
constexpr double kEndSaveWaitMax = 3.0;

/// Whether the battle's last shot still has something going that the save would miss: a ball
/// in flight, or an enemy killed whose destruction (and count) is still to come.
bool ShotStillGoing(const BattleState& battle) {
    return !battle.AllBalls.Empty() || battle.allEnemies.AnyLive([](const EnemyScript* enemy) { return enemy->IsDying(); });
}

/// Asks for the battle end's save once its last shot has settled, or kEndSaveWaitMax seconds of
/// real time later (a paused or sped-up battle's clock bounds nothing).
engine::Routine SaveOnceTheShotHasSettled(engine::Handle<CoreGameController> battle) {
    const double until = engine::Time::Current().UnscaledTime() + kEndSaveWaitMax;
    while (battle && ShotStillGoing(battle->State()) && engine::Time::Current().UnscaledTime() < until)
        co_await engine::WaitFrames(1);
    GameSave::RequestSave();
}

}  // namespace

void CoreGameResult::ReportResult(ResultEnum result) {
    const ::GameType gameType = controller_.GetGameParameter(Tags::GameTypeTag, ::GameType::None);
    if (gameType == ::GameType::MainGame) ReportCampaignResult(result);
}

void CoreGameResult::SettleAndSave(ResultEnum result, const ServerResponse& reply, ::GameType gameType) {
    settled_ = Settle(controller_, result, reply, gameType);
    // On disk before the end's dialog, cheer and panels, which wait for the player: one who is
    // stopped (a crash, a kill) after seeing the battle won keeps it. Once the last shot has
    // settled, so that the kills it still counts go with the rewards, in one save.
    engine::RoutineScheduler::Current().Start(SaveOnceTheShotHasSettled(engine::Handle<CoreGameController>(&controller_)));
}

void CoreGameResult::ReportCampaignResult(ResultEnum result) {
    const int stars = controller_.CalculateAndAddStarCount();
    const StageOfBattle stage = ReadStage(controller_, ::GameType::MainGame);
    const engine::Dictionary drops = CampaignDrops(controller_, stage, result);
    const CoreStatsModel* stats = controller_.Machinery().Stats();
    reporting_ = true;
    // The reply belongs to this battle only: one that comes once it is gone settles nothing.
    ServerAPI::CoreGame::EndStage(
        stage.ref.areaIndex, stage.ref.difficulty, ZVTool::GetEnumString(result), stage.ref.index,
        result == ResultEnum::Pass ? stars : 0, drops, stats ? stats->GetGameplayStatsForServer() : engine::Dictionary{},
        [self = engine::Handle<CoreGameController>(&controller_), battle = controller_.BattleSerial(),
         result](const ServerResponse& reply) {
            CoreGameController* controller = self.Get();
            BattleSession* session = controller && controller->IsCurrentBattle(battle) ? controller->Session() : nullptr;
            CoreGameResult* screen = session ? session->Result() : nullptr;
            if (!screen) return;
            screen->reporting_ = false;
            screen->SettleAndSave(result, reply, ::GameType::MainGame);
        });
}

void CoreGameResult::EndGameCommonCallback(ResultEnum result, const ServerResponse& reply, ::GameType gameType) {
    CoreGameController& controller = controller_;
    const std::shared_ptr<ResultScreen> screen =
        settled_ ? std::exchange(settled_, nullptr) : Settle(controller, result, reply, gameType);

    OpenWaitingPanel(result);
    ScreenBlocker::Remove(controller.Record().screenBlockerId);
    controller.Record().screenBlockerId = -1;
    screen->transitionCompleteClickHandler = {};
    if (!screen->gameWon) OfferTipForHeroes(screen->heroesInTeam);
    const EndGameResultContent content = PanelContent(controller, screen);
    controller.RunOnceInMenu([screen] {
        if (screen->transitionCompleteClickHandler) screen->transitionCompleteClickHandler();
    });
    DisplayResultContent(endGameRewardScreen.Get(), content);
}

void CoreGameResult::CreateFlyingRewards(const std::vector<Item>& rewardList,
                                         const std::vector<Item>& levelUpRewardList) {
    std::vector<Item> flown = rewardList;
    // The level-up display covers the player xp.
    if (!levelUpRewardList.empty())
        std::erase_if(flown, [](const Item& item) { return item.itemType == ItemType::PlayerXP; });
    RollBackTopBar(levelUpRewardList);
    RollBackTopBar(rewardList);
    FlyRewardsOnScreenOpen(levelUpRewardList, flown);
}

// ---- the early exit ------------------------------------------------------------------------

void CoreGameResult::ExitEarly(ResultEnum result) {
    const StageOfBattle stage = ReadStage(controller_, controller_.State().GameType);
    controller_.RunOnceInMenu([result, stage] {
        if (result == ResultEnum::Restart) OpenStageTeamSelection(stage);
    });
}
