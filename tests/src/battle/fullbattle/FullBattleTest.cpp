// Whole battles of a built-in stage, played headless from the game's start-up through the
// campaign starter, with shots fired by injected touches: the battle's event log, in order,
// around every shot; the result and the end parameters; and the replay of one seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Time.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/controller/BattleSeeds.h"
#include "src/model/MainCampaignModel.h"
#include "src/features/campaign/WorldMapPanel.h"
#include "src/model/AchievementModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SaveDict.h"
#include "src/foundation/ScreenTransition.h"
#include "src/ui/ObjectPooler.h"
#include "src/ui/ParticleSpitter.h"
#include "tests/src/battle/fullbattle/ScriptedBattle.h"
#include "tests/support/EndOfBattleTaps.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Tags = GameParameterTags;
using Log = std::vector<std::string>;

/// The campaign's first area holds the built-in stages "Area00Stage00" to this one.
constexpr int kLastStageIndex = 9;
/// Far more than a battle of the stage takes (some 3000 frames).
constexpr int64_t kFrameCap = 40000;

// ---- the event log ---------------------------------------------------------------------------
// One line per event: the frame it came in, its name and its arguments. Pointers to board
// objects read as their board position and heroes as their id, so that two runs compare.

std::string Describe(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(value));
    return text;
}
std::string Describe(engine::Vec2 value) { return "(" + Describe(value.x) + "," + Describe(value.y) + ")"; }
std::string Describe(const std::string& value) { return value; }
std::string Describe(bool value) { return value ? "true" : "false"; }
std::string Describe(int value) { return std::to_string(value); }
std::string Describe(EnemyScript* enemy) { return enemy ? enemy->BoardPosition().ToString() : "null"; }
std::string Describe(HeroScript* hero) { return hero ? hero->HeroId() : "null"; }
template <class T>
std::string Describe(const T& value) {
    if constexpr (std::is_enum_v<T>) return std::to_string(int(value));
    else return "*";  // records and objects without a stable description
}

class EventLog {
public:
    /// Records `battle`'s events from now on, over any number of battles; each line's frame
    /// counts from `firstFrame`.
    EventLog(CoreGameController& battle, int64_t firstFrame) : firstFrame(firstFrame) {
        Listen(battle.Events().OnNewGame, "OnNewGame");
        Listen(battle.Events().OnGameEnd, "OnGameEnd");
        Listen(battle.Events().OnPreBallsLaunched, "OnPreBallsLaunched");
        Listen(battle.Events().OnPreHitEnemy, "OnPreHitEnemy");
        Listen(battle.Events().OnPostActionEnemy, "OnPostActionEnemy");
        Listen(battle.Events().OnPostMoveEnemy, "OnPostMoveEnemy");
        Listen(battle.Events().OnStageStart, "OnStageStart");
        ListenToBattle(battle);
    }

    Log lines;
    /// The event names alone, in order.
    Log Names() const {
        Log names;
        for (const std::string& line : lines) names.push_back(line.substr(line.find(' ') + 1, NameLength(line)));
        return names;
    }

private:
    static size_t NameLength(const std::string& line) {
        const size_t start = line.find(' ') + 1;
        const size_t end = line.find(' ', start);
        return end == std::string::npos ? std::string::npos : end - start;
    }

    template <class... A>
    void Listen(engine::Event<A...>& event, std::string name) {
        subscriptions.push_back(event.Subscribe([this, name](A... args) {
            std::string line = std::to_string(engine::Time::Current().FrameCount() - firstFrame) + " " + name;
            ((line += " " + Describe(args)), ...);
            lines.push_back(std::move(line));
        }));
    }

    void ListenToBattle(CoreGameController& b) {
        Listen(b.Events().OnGameStart, "OnGameStart");
        Listen(b.Events().OnGameComplete, "OnGameComplete");
        Listen(b.Events().OnFirstTurnPlayer, "OnFirstTurnPlayer");
        Listen(b.Events().DialogStartEvent, "DialogStartEvent");
        Listen(b.Events().OnTurnStartPlayer, "OnTurnStartPlayer");
        Listen(b.Events().OnReadyToFire, "OnReadyToFire");
        Listen(b.Events().OnTurnEndPlayer, "OnTurnEndPlayer");
        Listen(b.Events().OnFiringPositionChanged, "OnFiringPositionChanged");
        Listen(b.Events().OnFirstBallDestroyed, "OnFirstBallDestroyed");
        Listen(b.Events().OnBallsReady, "OnBallsReady");
        Listen(b.Events().OnBallsLaunched, "OnBallsLaunched");
        Listen(b.Events().OnBallCrit, "OnBallCrit");
        Listen(b.Events().OnBallsReturned, "OnBallsReturned");
        Listen(b.Events().OnBallExpired, "OnBallExpired");
        Listen(b.Events().OnBallCollided, "OnBallCollided");
        Listen(b.Events().OnBallCollidedEnemy, "OnBallCollidedEnemy");
        Listen(b.Events().OnTurnStartEnemy, "OnTurnStartEnemy");
        Listen(b.Events().OnObjectAction, "OnObjectAction");
        Listen(b.Events().OnTurnEndEnemy, "OnTurnEndEnemy");
        Listen(b.Events().OnTurnEnd, "OnTurnEnd");
        Listen(b.Events().OnGenerateNextRow, "OnGenerateNextRow");
        Listen(b.Events().OnEnemyDamaged, "OnEnemyDamaged");
        Listen(b.Events().OnEnemySpawned, "OnEnemySpawned");
        Listen(b.Events().OnEnemyKilled, "OnEnemyKilled");
        Listen(b.Events().OnEnemyDestroyed, "OnEnemyDestroyed");
        Listen(b.Events().OnWaveCompleted, "OnWaveCompleted");
        Listen(b.Events().OnHeroHPChanged, "OnHeroHPChanged");
        Listen(b.Events().OnHeroDied, "OnHeroDied");
        Listen(b.Events().OnGameEndInitiated, "OnGameEndInitiated");
        Listen(b.Events().OnBoardCleared, "OnBoardCleared");
        Listen(b.Events().OnFinalWave, "OnFinalWave");
    }

    std::vector<engine::Subscription> subscriptions;
    int64_t firstFrame;
};

// ---- one battle --------------------------------------------------------------------------------

struct Battle {
    Log log;
    Log names;
    int stageIndex = 0;
    engine::Dictionary end;  ///< the final parameters the completion action received
    bool ended = false;
    int shots = 0;
};

std::string StageId(int stageIndex) { return "Area00Stage0" + std::to_string(stageIndex); }

/// The campaign's first area with the built-in stages of area 0.
std::vector<AreaInfo> CampaignOfTheBuiltInStages() {
    DifficultyInfo normal;
    for (int i = 0; i <= kLastStageIndex; ++i) {
        CampaignStageInfo stage;
        stage.StageId = StageId(i);
        stage.BaseLevel = 1;
        stage.MainTheme = "Grassland";
        stage.CastleTheme = "BossCastle1";
        stage.StageData.StageUnlocked = true;  // the host starts only a stage the player has opened
        normal.Stages.push_back(stage);
    }
    return {AreaInfo{"Area00", {normal}}};
}

/// A run of the game at the menu, in a fresh data folder, with the campaign of the built-in
/// stages.
class MenuRun {
public:
    MenuRun() {
        engine::DataFolder::SetPath(folder.Path());
        run.emplace();
        run->engine.RunFrames(2);  // loading, then the menu
        ready = GameController::instance() && CoreGameController::instance() && MainCampaignModel::instance() &&
                GameController::gameState() == GameState::Menu;
        if (ready) MainCampaignModel::instance()->SetAreas(CampaignOfTheBuiltInStages());
    }
    ~MenuRun() {
        run.reset();
        engine::DataFolder::SetPath({});
    }

    /// Plays the campaign battle of stage `stageIndex` of the first area, of the battle seed
    /// `seed` with the cosmetic generator seeded with it and shots of `seed`, and returns what
    /// it saw; the frames of its log count from the battle's start.
    Battle Play(uint64_t seed, int stageIndex) { return Play(seed, stageIndex, seed); }
    /// The same with the battle seed `battleSeed`, or the run's next one when it is nothing.
    Battle Play(uint64_t seed, int stageIndex, std::optional<uint64_t> battleSeed) {
        Battle battle;
        battle.stageIndex = stageIndex;
        if (!ready) {
            ADD_FAILURE() << "the game did not reach the menu";
            return battle;
        }
        engine::Engine& engine = run->engine;
        // As a player would: the next battle is started once the menu's screen has opened.
        for (int frame = 0; frame < 600 && TransitionAnimation::IsScreenMoving(); ++frame) engine.Step();
        GameController* spine = GameController::instance();
        CoreGameController* controller = CoreGameController::instance();
        engine.cosmeticRandom().Seed(seed);
        EventLog events(*controller, engine::Time::Current().FrameCount());
        // Only the end of the battle hands the final parameters to the spine's EndCoreGame,
        // which leaves for the menu.
        auto left = spine->GameStateChangedDelegate.Subscribe([&](GameState state) {
            if (state != GameState::Menu || battle.ended) return;
            battle.ended = true;
            battle.end = controller->GameParameters();
        });
        BattleStarters::StartMainStages(*spine, {0, 0, stageIndex}, fullbattle::FirstHeroes(), battleSeed);

        fullbattle::ScriptedShooter shooter(seed);
        // Until the end-of-battle panel waits for the player's taps.
        const int64_t played = fullbattle::PlayUntil(
            engine, shooter, kFrameCap, [&] { return battle.ended || testsupport::EndOfBattleButton() != nullptr; });
        testsupport::TapThroughTheEndOfBattle(engine, [&] { return battle.ended; }, int(kFrameCap - played));
        battle.shots = shooter.Shots();
        battle.log = events.lines;
        battle.names = events.Names();
        return battle;
    }

    engine::Engine& Engine() { return run->engine; }
    /// The seed of the last battle's "battle seed N stage ..." log line; nothing without one.
    std::optional<uint64_t> LoggedSeed() const {
        std::optional<uint64_t> seed;
        const std::string mark = "battle seed ";
        for (const engine::LogMessage& message : quiet.messages)
            if (const size_t at = message.text.find(mark); at != std::string::npos)
                seed = std::stoull(message.text.substr(at + mark.size()));
        return seed;
    }

private:
    testsupport::LogCapture quiet;
    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
    bool ready = false;
};

/// Starts the game in a fresh data folder and plays one battle (see MenuRun::Play).
Battle PlayCampaignBattle(uint64_t seed, int stageIndex) { return MenuRun().Play(seed, stageIndex); }

size_t Count(const Log& names, const std::string& name) { return size_t(std::count(names.begin(), names.end(), name)); }

/// The events of the turn skeleton, in order.
Log Skeleton(const Log& names) {
    static const Log kSkeleton = {"OnTurnStartPlayer", "OnReadyToFire",   "OnPreBallsLaunched", "OnBallsReady",
                                  "OnBallsLaunched",   "OnBallsReturned", "OnObjectAction",     "OnTurnEndPlayer",
                                  "OnTurnStartEnemy",  "OnTurnEndEnemy",  "OnTurnEnd",          "OnGameEndInitiated"};
    Log skeleton;
    for (const std::string& name : names)
        if (std::find(kSkeleton.begin(), kSkeleton.end(), name) != kSkeleton.end()) skeleton.push_back(name);
    return skeleton;
}

// ---- the tests ---------------------------------------------------------------------------------

/// The checks of one whole battle (below the test).
void ExpectAWholeBattleInTurnOrder(const Battle& battle);

TEST(FullBattle, ACampaignBattlePlaysToItsEndWithEveryShotInTheTurnOrder) {
    // One wave, and two waves.
    for (int stageIndex : {3, 9}) {
        SCOPED_TRACE(StageId(stageIndex));
        ExpectAWholeBattleInTurnOrder(PlayCampaignBattle(7, stageIndex));
    }
}

void ExpectAWholeBattleInTurnOrder(const Battle& battle) {
    ASSERT_TRUE(battle.ended) << "no end within " << kFrameCap << " frames";
    const Log& names = battle.names;
    ASSERT_FALSE(names.empty());

    // The opening: the new battle, its first wave, the stage start and the game start, before
    // the first player turn.
    const auto first = [&](const std::string& name) { return std::find(names.begin(), names.end(), name); };
    EXPECT_EQ(names.front(), "OnNewGame");
    EXPECT_LT(first("OnEnemySpawned"), first("OnStageStart"));
    EXPECT_LT(first("OnStageStart"), first("OnGameStart"));
    EXPECT_LT(first("OnGameStart"), first("OnFirstTurnPlayer"));
    EXPECT_LT(first("OnFirstTurnPlayer"), first("OnTurnStartPlayer"));

    // Every turn runs the player's shot in its steps, then the enemies' turn unless the board
    // is won, then the turn end; the end comes once, after a whole turn or, when the enemies
    // fell the team, inside their turn.
    const Log skeleton = Skeleton(names);
    const Log playerTurn = {"OnTurnStartPlayer", "OnReadyToFire",   "OnPreBallsLaunched", "OnBallsReady",
                            "OnBallsLaunched",   "OnBallsReturned", "OnObjectAction",     "OnTurnEndPlayer"};
    size_t at = 0;
    int turns = 0;
    bool lostInEnemyTurn = false;
    while (at < skeleton.size() && skeleton[at] != "OnGameEndInitiated") {
        ASSERT_LE(at + playerTurn.size(), skeleton.size()) << "turn " << turns + 1 << " is cut short";
        EXPECT_EQ(Log(skeleton.begin() + long(at), skeleton.begin() + long(at + playerTurn.size())), playerTurn)
            << "turn " << turns + 1;
        at += playerTurn.size();
        if (at < skeleton.size() && skeleton[at] == "OnTurnStartEnemy") {
            ASSERT_LT(at + 1, skeleton.size());
            if (skeleton[at + 1] == "OnGameEndInitiated") {
                // The enemies' blows felled the team: the battle ends in their turn, at once,
                // and the turn winds down after the end.
                lostInEnemyTurn = true;
                EXPECT_EQ(Log(skeleton.begin() + long(at + 2), skeleton.end()), (Log{"OnTurnEndEnemy", "OnTurnEnd"}));
                ++turns;
                break;
            }
            EXPECT_EQ(skeleton[at + 1], "OnTurnEndEnemy") << "turn " << turns + 1;
            at += 2;
        }
        ASSERT_LT(at, skeleton.size());
        EXPECT_EQ(skeleton[at], "OnTurnEnd") << "turn " << turns + 1;
        ++at;
        ++turns;
    }
    if (!lostInEnemyTurn) {
        ASSERT_EQ(at + 1, skeleton.size()) << "events after the end: " << skeleton.size() - at - 1;
    }
    EXPECT_EQ(Count(names, "OnGameEndInitiated"), 1u);
    EXPECT_EQ(Count(names, "OnGameComplete"), 1u);
    EXPECT_EQ(names.back(), "OnGameComplete");
    EXPECT_EQ(turns, battle.shots) << "a gesture that did not fire, or a shot without a gesture";

    // Balls touch the board only in flight: between a launch and the return of the shot.
    bool inFlight = false;
    for (const std::string& name : names) {
        if (name == "OnBallsLaunched") inFlight = true;
        if (name == "OnBallsReturned") inFlight = false;
        if (name == "OnBallCollided" || name == "OnBallCollidedEnemy" || name == "OnPreHitEnemy") {
            EXPECT_TRUE(inFlight) << name << " outside a shot";
        }
    }
    // The first ball of every shot to go sets the next launch, once, before the turn ends.
    int firstBalls = -1;
    for (const std::string& name : names) {
        if (name == "OnBallsLaunched") firstBalls = 0;
        if (name == "OnFirstBallDestroyed") ++firstBalls;
        if (name == "OnTurnEnd") {
            EXPECT_EQ(firstBalls, 1) << "first balls of a shot";
            firstBalls = -1;
        }
    }
    // Every enemy that is killed leaves the board.
    EXPECT_LE(Count(names, "OnEnemyKilled"), Count(names, "OnEnemyDestroyed"));

    // The end parameters: the result, the turns played, and the stars of a campaign battle
    // by the turns against the shot budgets.
    const engine::Dictionary& end = battle.end;
    const std::string result = ZVTool::GetValueOrDefault(Tags::GameResultTag, end, "");
    EXPECT_TRUE(result == "Pass" || result == "Fail") << result;
    if (lostInEnemyTurn) {
        EXPECT_EQ(result, "Fail") << "only a loss ends a battle inside the enemies' turn";
    }
    EXPECT_EQ(ZVTool::GetValueOrDefault(Tags::Turn, end, -1), turns);
    EXPECT_EQ(ZVTool::GetValueOrDefault(Tags::StageIDTag, end, ""), StageId(battle.stageIndex));
    EXPECT_EQ(ZVTool::GetValueOrDefault(Tags::StageIndexTag, end, -1), battle.stageIndex);
    EXPECT_EQ(ZVTool::GetValueOrDefault(Tags::GameTypeTag, end, -1), int(GameType::MainGame));
    const int for3 = ZVTool::GetValueOrDefault(Tags::TotalShotsFor3Stars, end, -1);
    const int for2 = ZVTool::GetValueOrDefault(Tags::TotalShotsFor2Stars, end, -1);
    ASSERT_GT(for3, 0);
    ASSERT_GE(for2, for3);
    const int expectedStars = turns < for3 ? 3 : turns < for2 ? 2 : 1;
    EXPECT_EQ(ZVTool::GetValueOrDefault(Tags::StarsTag, end, 0), expectedStars);
}

TEST(FullBattle, OneSeedReplaysTheBattleEventForEventAndAnotherPlaysItsOwn) {
    const Battle first = PlayCampaignBattle(11, 3);
    const Battle again = PlayCampaignBattle(11, 3);
    const Battle other = PlayCampaignBattle(12, 3);
    ASSERT_TRUE(first.ended && again.ended && other.ended);
    ASSERT_EQ(first.log.size(), again.log.size());
    for (size_t i = 0; i < first.log.size(); ++i) ASSERT_EQ(first.log[i], again.log[i]) << "line " << i;
    EXPECT_EQ(engine::ToJson(engine::Value(first.end), -1), engine::ToJson(engine::Value(again.end), -1));
    // Other aims launch in other directions.
    EXPECT_NE(first.log, other.log);
}

TEST(FullBattle, ACampaignBattleFromTheMenuLogsItsSeedAndThatSeedReplaysItsEnd) {
    // Started as the map starts it, without a seed of its own: the battle draws the run's.
    // (One run of the game at a time.)
    std::optional<uint64_t> seed;
    Battle first;
    {
        MenuRun drawn;
        first = drawn.Play(5, 3, std::nullopt);
        seed = drawn.LoggedSeed();
    }
    ASSERT_TRUE(first.ended);
    ASSERT_TRUE(seed.has_value()) << "no battle seed in the log";

    // Another run, whose own next seed is another, plays it again from the logged seed with
    // the same team and shots: the same end, byte for byte, and the same events.
    {
        MenuRun again;
        BattleSeeds::OfRun().Next();
        const Battle replay = again.Play(5, 3, *seed);
        ASSERT_TRUE(replay.ended);
        EXPECT_EQ(again.LoggedSeed(), seed);
        EXPECT_EQ(engine::ToJson(engine::Value(replay.end), -1), engine::ToJson(engine::Value(first.end), -1));
        EXPECT_EQ(replay.log, first.log);
    }

    // The seed is the battle's: another one plays another battle with the same shots.
    const Battle another = MenuRun().Play(5, 3, *seed + 1);
    ASSERT_TRUE(another.ended);
    EXPECT_NE(another.log, first.log);
}

/// The names of every object of the world, sorted, but for what the run keeps from its first
/// use on: the effect instances of the pools and the particle spitter, and the screen
/// transition; and the world map, whose rows show the progress a won battle makes.
std::vector<std::string> ObjectNames(const engine::World& world) {
    std::vector<std::string> names;
    for (const auto& object : world.Objects())
        if (!object->GetComponentInParent<ParticleSpitter>() && !object->GetComponentInParent<ObjectPooler>() &&
            !object->GetComponentInParent<TransitionAnimation>() && !object->GetComponentInParent<WorldMapPanel>())
            names.push_back(object->Name());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FullBattle, TheSecondBattleOfARunReplaysTheFirstAndLeavesTheWorldAsItFoundIt) {
    MenuRun run;
    const engine::World& world = run.Engine().world();
    const std::vector<std::string> atTheMenu = ObjectNames(world);
    AchievementModel* achievements = AchievementModel::instance();
    ASSERT_NE(achievements, nullptr);
    SaveDict<ISavableGame> recordsBefore;
    achievements->Save(recordsBefore);
    const int medalsBefore = achievements->GetStageCompletionCount();
    const Battle first = run.Play(21, 3);
    run.Engine().RunFrames(1);  // the battle's tree goes at the end of a frame
    const std::vector<std::string> afterFirst = ObjectNames(world);
    // The first win is recorded in the campaign and earns the hero's medal for the stage (one
    // more reward to reveal, a first time only): the second starts from the same progress.
    EXPECT_EQ(achievements->GetStageCompletionCount(), medalsBefore + 1) << "the first win earned a medal";
    MainCampaignModel::instance()->SetAreas(CampaignOfTheBuiltInStages());
    achievements->Load(recordsBefore);
    const Battle second = run.Play(21, 3);
    run.Engine().RunFrames(1);
    ASSERT_TRUE(first.ended) << "the first battle ended";
    ASSERT_TRUE(second.ended) << "the second battle ended";

    EXPECT_EQ(afterFirst, atTheMenu) << "the first battle changed the world's objects";
    EXPECT_GT(world.ObjectCount(), atTheMenu.size()) << "the effect caches are not where this test looks";
    EXPECT_EQ(ObjectNames(world), atTheMenu) << "the second battle changed the world's objects";
    // Frame for frame: the lines carry the frame of each event from the battle's start.
    ASSERT_EQ(first.log.size(), second.log.size());
    for (size_t i = 0; i < first.log.size(); ++i) ASSERT_EQ(first.log[i], second.log[i]) << "line " << i;
    EXPECT_EQ(engine::ToJson(engine::Value(first.end), -1), engine::ToJson(engine::Value(second.end), -1));
}

}  // namespace
