/*
 * Plays one requested stage through the game's normal battle start and turns its outcome into an
 * exit status. Create stores the request and waits for the game to load; StartBattle then builds
 * the team, picks the kind of stage and hands over a callback that leads to BattleEnded. Under
 * autoplay BattleEnded prints the result and either quits or sets nextBattleDue, which Update
 * turns into the next StartBattle once the menu is back. The count in played links the two: it
 * decides both the next seed and when the run is over. Update also checks the running battle for a
 * stall on its way.
 */
#include "src/devtools/DeveloperBattle.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "engine/app/Engine.h"
#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/app/ExitStatus.h"
#include "src/app/GameController.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/devtools/DeveloperStart.h"
#include "src/model/MainCampaignModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroModel.h"
#include "src/model/Team.h"
#include "src/model/TournamentModel.h"

// The request has to be in place before the rest: the autoplay check reads it here, and
// StartBattle reads it later. The lambda may hold a bare pointer because the subscription is a
// member of the same component and ends with it.
DeveloperBattle* DeveloperBattle::Create(Request request) {
    auto* battle = DeveloperStart::CreatePersistentObject("DeveloperBattle")->AddComponent<DeveloperBattle>();
    battle->request = std::move(request);
    if (battle->request.autoplay)
        battle->shooter = engine::Handle<AutoplayShooter>(battle->gameObject().AddComponent<AutoplayShooter>());
    battle->loaded = DeveloperStart::RunOnceGameLoaded("DeveloperBattle", [battle] { battle->StartBattle(); });
    return battle;
}

// Dereferencing without a check holds because TeamHeroes returns a value for an empty id list on
// every path, if only an empty team.
Team DeveloperBattle::FirstHeroes(std::string teamId) {
    return Team(std::move(teamId), *TeamHeroes({}));
}

std::optional<std::vector<Team::HeroPtr>> DeveloperBattle::TeamHeroes(const std::vector<std::string>& heroIds) {
    HeroModel* heroes = HeroModel::instance();
    std::vector<Team::HeroPtr> team;
    if (heroIds.empty()) {
        // Without a hero model the team comes back empty, not as a refusal; StartBattle rules that
        // case out before it asks.
        if (heroes)
            for (HeroData* hero : heroes->GetAllUnlockedHeroes()) {
                if (int(team.size()) >= ServerVarsModel::MaxHerosPerTeam) break;
                team.push_back(heroes->GetSharedHeroData(hero->id()));
            }
        return team;
    }
    // Too many names refuse the whole request instead of dropping the surplus, so a run never
    // plays a different team from the one it was asked for.
    if (int(heroIds.size()) > ServerVarsModel::MaxHerosPerTeam) {
        ZVDebug::LogError(fmt::format("[DeveloperBattle] A team holds at most {} heroes, the request names {}",
                                      ServerVarsModel::MaxHerosPerTeam, heroIds.size()));
        return std::nullopt;
    }
    // The first entry that fails ends the loop with nothing, so no partial team gets out. Order is
    // kept, and an id named twice fills two slots.
    for (const std::string& entry : heroIds) {
        const TeamEntry named = SplitTeamEntry(entry);
        std::shared_ptr<HeroData> hero = heroes ? heroes->GetSharedHeroData(named.heroId) : nullptr;
        // A missing hero model ends here too, reported like an unknown id. Past this check heroes
        // is known to be non-null, which the pool lookups below rely on.
        if (!hero) {
            ZVDebug::LogError("[DeveloperBattle] No hero \"" + named.heroId + "\" in the data set");
            return std::nullopt;
        }
        if (!hero->IsUnlocked()) {
            // A hero the save does not own plays as just found, on a copy the save never sees.
            hero = std::make_shared<HeroData>(*hero);
            hero->SetLevel(1);
            hero->SetStars(1);
            hero->SetSkillLevels(1);
        } else if (!named.poolSkills.empty()) {
            // Copied because AddSkill below changes the record, and this one is shared with the
            // hero model. An owned hero without pool skills goes into the team as the shared
            // record itself.
            hero = std::make_shared<HeroData>(*hero);
        }
        for (const std::string& serverSkillID : named.poolSkills) {
            // A pool skill plays as the hero's own, at level 1, whatever slots the player's level opens.
            bool pooled = false;
            // Both pools are searched since an entry does not say which kind of skill its key is;
            // a pool that is not there counts as empty.
            for (HeroSkillType type : {HeroSkillType::Active, HeroSkillType::Passive})
                if (const std::vector<std::string>* pool = heroes->GetAssignableSkillServerIDs(type))
                    pooled = pooled || std::find(pool->begin(), pool->end(), serverSkillID) != pool->end();
            // The lookup is made only for pooled keys, so a skill that exists but is not
            // assignable is refused just like an unknown one.
            std::shared_ptr<HeroSkillBaseInfo> info = pooled ? heroes->GetHeroSkillBaseInfoByServerID(serverSkillID) : nullptr;
            if (!info) {
                ZVDebug::LogError("[DeveloperBattle] No skill \"" + serverSkillID + "\" in the assignable pools");
                return std::nullopt;
            }
            hero->AddSkill(serverSkillID, HeroSkillData(std::move(info), 1));
        }
        team.push_back(std::move(hero));
    }
    return team;
}

// Walks from colon to colon. "7:a:b" gives hero "7", then "a" from between the colons at 1 and 3,
// then "b" from the last colon to the end. An entry without a colon is all hero id, since substr
// with npos takes the whole text.
DeveloperBattle::TeamEntry DeveloperBattle::SplitTeamEntry(std::string_view entry) {
    TeamEntry named;
    size_t colon = entry.find(':');
    named.heroId = std::string(entry.substr(0, colon));
    while (colon != std::string_view::npos) {
        const size_t next = entry.find(':', colon + 1);
        // With a trailing colon, as in "7:", the start equals the entry's length, which substr
        // allows, and the key comes out empty.
        named.poolSkills.emplace_back(entry.substr(colon + 1, next == std::string_view::npos ? next : next - colon - 1));
        colon = next;
    }
    return named;
}

// The length test and the trailing %c together enforce two digits for each number.
// "Tournament03Tier01" gives index 3 and tier 1. "Tournament3Tier001" has the right length too,
// but its last digit lands in tail, sscanf reports 3 conversions and the name is rejected. The
// sign checks are needed because "-1" also fits in two characters.
const TournamentStageInfo* DeveloperBattle::TournamentStageNamed(const std::string& name) {
    int index = -1, tier = -1;
    char tail = 0;
    if (name.size() != std::string_view("Tournament00Tier00").size() ||
        std::sscanf(name.c_str(), "Tournament%2dTier%2d%c", &index, &tier, &tail) != 2 || index < 0 || tier < 0)
        return nullptr;
    // Without a tournament model the answer is null as well, and StartBattle then treats the name
    // as that of an ordinary stage.
    TournamentModel* tournaments = TournamentModel::instance();
    return tournaments ? tournaments->Design().GetTournamentStageInfo(index, tier) : nullptr;
}

bool DeveloperBattle::AimerIsReady() { return AutoplayShooter::AimerIsReady(); }

// The metrics, score and seed come from the live battle controller, not from the parameters passed
// in, so this has to run while the controller still holds the finished battle. Without a
// controller only the team is rewritten.
engine::Dictionary DeveloperBattle::Printable(const engine::Dictionary& endParameters) {
    // The team travels as hero records, which JSON cannot hold: name them by id instead.
    engine::Dictionary printable = endParameters;
    const CoreGameController* battle = CoreGameController::instance();
    if (const CoreStatsModel* stats = battle ? battle->Machinery().Stats() : nullptr)
        printable.Set(kMetricsTag, stats->GetGameplayStatsForServer());
    if (battle && battle->State().GameType == GameType::Tournament)
        printable.Set(kTournamentScoreTag, battle->State().TournamentScore);
    // Last, so the fields before it read as they always did.
    if (battle) printable.Set(kSeedTag, int64_t(battle->State().Seed));
    engine::List ids;
    // Entries that hold no hero record are skipped, so a position in the printed list is not a
    // slot number.
    for (const engine::Value& hero : ZVTool::GetValueOrEmpty<engine::List>(GameParameterTags::HeroesTag, endParameters))
        if (const std::shared_ptr<HeroData> record = hero.TryGetObject<HeroData>()) ids.emplace_back(record->id());
    printable.Set(GameParameterTags::HeroesTag, std::move(ids));
    return printable;
}

// Reads and parses the stage document afresh to find the reason. A document that is valid JSON but
// has no object at its root counts as unreadable too.
int DeveloperBattle::RefusedStatus() {
    const auto stages = engine::Value::FromJson(InfoDocs::LoadAsText(StageDesignModel::StagesDocument));
    return int(stages && stages.Value().IsDictionary() ? ExitStatus::BattleRefused : ExitStatus::StagesUnreadable);
}

// Runs once per battle and rebuilds the team, stage and parameters from the request each time, so
// nothing but the seed's offset carries over from the battle before.
void DeveloperBattle::StartBattle() {
    GameController* spine = GameController::instance();
    if (!HeroModel::instance() || !spine) {
        ZVDebug::LogError("[DeveloperBattle] The game has no heroes or no spine to start a battle with");
        engine::Engine::Current().Quit(int(ExitStatus::Failed));
        return;
    }
    // A bad team quits with BattleRefused directly, not through RefusedStatus, because the stage
    // designs have no part in it.
    std::optional<std::vector<Team::HeroPtr>> team = TeamHeroes(request.team);
    if (!team) {
        engine::Engine::Current().Quit(int(ExitStatus::BattleRefused));
        return;
    }
    // With a request seed of 40, the third battle starts with played at 2 and gets seed 42. The
    // sum is unsigned, so past the largest value it wraps to 0.
    const uint64_t seed = request.seed + uint64_t(played);
    // A stage of the campaign is rated on the campaign's shot budgets: it plays as the
    // campaign's stage, and its keys go along.
    StageRef stage = StageRef::Design(request.stageId);
    // Stays empty for a stage outside the campaign, which then plays from its plain design. The
    // first campaign entry with the same stage id wins.
    engine::Dictionary campaignKeys;
    if (const MainCampaignModel* campaign = MainCampaignModel::instance())
        for (const CampaignStageInfo* info : campaign->GetAllCampaignStages())
            if (info->StageId == request.stageId) {
                stage = StageRef::Campaign(*info, nullptr);
                campaignKeys.Set(GameParameterTags::AreaIndexTag, stage.areaIndex);
                campaignKeys.Set(GameParameterTags::DifficultyIndexTag, stage.difficulty);
                campaignKeys.Set(GameParameterTags::StageIndexTag, stage.index);
                break;
            }
    // Captures a handle, not this, since the component may be gone when the battle ends; the game
    // is told in either case. BattleEnded goes first so that it reads the controller before
    // EndCoreGame is called.
    auto onEnd = [self = engine::Handle<DeveloperBattle>(this)](const engine::Dictionary& result) {
        if (self) self->BattleEnded(result);
        if (GameController* game = GameController::instance()) game->EndCoreGame(result);
    };
    // A record found here also proves that the tournament model exists, so the call below needs no
    // check of its own. This branch returns early and leaves the campaign keys unused.
    if (const TournamentStageInfo* tournament = TournamentStageNamed(request.stageId)) {
        // The battle reads its rules from the model's current stage record, as it would from
        // the server's tournament.
        TournamentModel::instance()->SetCurrentStageInfo(tournament);
        engine::Dictionary themes;
        BattleStarters::SetThemes(themes, tournament->MainTheme, tournament->CastleTheme);
        themes.Set(TournamentModel::PRACTICE_PARAMETER, true);
        // The developer values have to go in before the dictionary is moved into the start
        // parameters.
        SetDeveloperStart(themes);
        BattleStarters::StartCoreGame(*spine, {.stage = StageRef::Tournament(*tournament),
                                               .enemyBaseLevel = tournament->BaseLevel,
                                               .team = Team("Developer", std::move(*team)),
                                               .gameType = GameType::Tournament,
                                               .onComplete = std::move(onEnd),
                                               .extraParameters = std::move(themes),
                                               .seed = seed});
        return;
    }
    // Campaign and plain design stages share this path and differ only in the stage reference and
    // the keys gathered above.
    SetDeveloperStart(campaignKeys);
    BattleStarters::StartCoreGame(*spine, {.stage = stage,
                                           .enemyBaseLevel = 1,
                                           .team = Team("Developer", std::move(*team)),
                                           .gameType = GameType::Offline,
                                           .onComplete = std::move(onEnd),
                                           .extraParameters = std::move(campaignKeys),
                                           .seed = seed});
}

void DeveloperBattle::SetDeveloperStart(engine::Dictionary& parameters) const {
    // Without a request the keys stay out, so the battle and its end line are as ever.
    if (request.mana >= 0) parameters.Set(GameParameterTags::StartingChargeTag, request.mana);
    // Zero means unset here, while for the mana above zero is a real request for an empty charge
    // and only a negative value means unset.
    if (request.ballDurability > 0) parameters.Set(GameParameterTags::BallDurabilityTag, request.ballDurability);
}

void DeveloperBattle::BattleEnded(const engine::Dictionary& result) {
    // Counted before anything is decided, since the quit test and the next seed both need the
    // finished battle included. With battles at 2, the first end gives 1 and sets the next one
    // due, the second gives 2 and quits.
    ++played;
    // A battle that could not start ends the run, played or not: without autoplay the run
    // would otherwise wait in the menu for a battle that never comes.
    const bool refused = !ZVTool::GetValueOrDefault(CoreGameController::BattleRefusedTag, result, std::string()).empty();
    // Without autoplay no line is printed, and a battle that was played leaves the game running
    // for the user.
    if (!request.autoplay) {
        if (refused) engine::Engine::Current().Quit(RefusedStatus());
        return;
    }
    // Printed before the refusal is looked at, so an autoplayed battle that was refused gets its
    // line too.
    std::printf("%s\n", engine::ToJson(engine::Value(Printable(result)), -1).c_str());
    // Standard output is usually block-buffered when piped; the flush lets a reader see each
    // battle's line as it ends.
    std::fflush(stdout);
    if (refused)
        engine::Engine::Current().Quit(RefusedStatus());
    else if (played >= request.battles)
        engine::Engine::Current().Quit(int(ExitStatus::Done));
    else
        nextBattleDue = true;
}

void DeveloperBattle::WatchForStall() {
    const CoreGameController* battle = CoreGameController::instance();
    const CoreStatsModel* stats = battle ? battle->Machinery().Stats() : nullptr;
    // Menu time, loading and a battle already decided are left out, so only play that can still
    // move on is measured.
    if (!stats || GameController::gameState() != GameState::CoreGame || battle->State().gameEnded) return;
    // The time limit comes before the turn check and returns, so a battle that breaks both limits
    // is reported once.
    if (stallWatch.Overran(battle->BattleSerial(), engine::Time::Current().GameTime())) {
        std::string team;
        for (const HeroScript* hero : battle->AllHeroes()) team += (team.empty() ? "" : ",") + hero->GetHeroData().id();
        ZVDebug::LogError(fmt::format("[DeveloperBattle] The battle of {} (seed {}, team {}) did not end within {} "
                                      "minutes of game time, at turn {}; the run ends without its end line",
                                      request.stageId, battle->State().Seed, team,
                                      int(AutoplayStallWatch::kMaxBattleSeconds / 60), battle->State().Turn));
        engine::Engine::Current().Quit(int(ExitStatus::BattleStalled));
        return;
    }
    const BattleStats& counters = stats->Counters();
    // Board and team damage are both passed as running totals, so the watch sees a change from
    // either side.
    if (!stallWatch.Observe(battle->State().Turn, counters.TotalObjectDamageTaken, counters.TotalHeroDamageTaken))
        return;
    ZVDebug::LogError(fmt::format("[DeveloperBattle] The battle of {} (seed {}) stalled: {} turns without damage dealt "
                                  "or taken, at turn {}; the run ends without its end line",
                                  request.stageId, battle->State().Seed, stallWatch.QuietTurns(),
                                  battle->State().Turn));
    engine::Engine::Current().Quit(int(ExitStatus::BattleStalled));
}

void DeveloperBattle::Update() {
    // Quitting is a request and frames may still follow it; the check keeps the same stall from
    // being logged again in each of them.
    if (request.autoplay && !engine::Engine::Current().IsQuitRequested()) WatchForStall();
    // The next battle starts once the game is back in the menu and the screen has opened
    // onto it: a start during a battle, or while the screen still moves, is refused.
    if (nextBattleDue && GameController::gameState() == GameState::Menu && !TransitionAnimation::IsScreenMoving()) {
        // Cleared before the call: clearing it afterwards would wipe a flag that BattleEnded had
        // set in the meantime.
        nextBattleDue = false;
        StartBattle();
    }
}
