/*
 * Turns battle events into score counter calls and running sums. The base class subscribes eight
 * battle events and forwards them to virtual methods, so a derived handler overrides only what its
 * rules need. The damage handler feeds lost HP to the counter and combines it when a turn, a skill
 * or the battle ends. The tournament handler feeds enemy points, raises the multiplier with the
 * kill count and combines after a player turn and at the battle's end. What each combine returns
 * goes into the sums behind its breakdown.
 */
#include "src/battle/presentation/ScoreHandlers.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/battle/presentation/ScoreCounter.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/ZVToolScreen.h"

namespace {
using TextType = AnimTextGenerator::TextType;
constexpr float kClearedTextRise = 1.5f;
constexpr float kTurnTextRise = 3;
constexpr float kTurnBonusRise = 0.8f;
constexpr float kBoardBonusRise = 2.5f;
constexpr float kBoardBonusTowardCamera = 30;
constexpr float kBoardBonusDuration = 2;
}  // namespace

// ---- base ---------------------------------------------------------------------------------

void ScoreHandler_Base::Init(ScoreCounter& counter, CoreGameController* battle) {
    // Both are kept as handles, and the methods below test what Counter() and Controller() return
    // before using it.
    scoreCounter = engine::Handle<ScoreCounter>(&counter);
    coreGameController = engine::Handle<CoreGameController>(battle);
    if (!battle) return;
    // Each callback captures a raw this, so no subscription may outlive the handler. The calls are
    // virtual, which is how events subscribed here reach the derived overrides.
    damaged = battle->Events().OnEnemyDamaged.Subscribe(
        [this](EnemyScript* enemy, const ScoreSourcePtr& source, float currentHp, float previousHp, float sustained) {
            EnemyDamagedHandler(enemy, source, currentHp, previousHp, sustained);
        });
    skillComplete = battle->Events().OnActiveSkillComplete.Subscribe(
        [this](HeroScript* hero, ActiveSkill* skill) { OnActiveSkillCompleteHandler(hero, skill); });
    turnEnd = battle->Events().OnTurnEnd.Subscribe([this] { OnTurnEnd(); });
    turnEndPlayer = battle->Events().OnTurnEndPlayer.Subscribe([this] { OnTurnEndPlayer(); });
    destroyed = battle->Events().OnEnemyDestroyed.Subscribe(
        [this](EnemyScript* enemy, const ScoreSourcePtr& source) { OnEnemyDestroyedHandler(enemy, source); });
    gameEndInitiated = battle->Events().OnGameEndInitiated.Subscribe([this] { OnGameEndInitiatedHandler(); });
    newGame = battle->Events().OnNewGame.Subscribe([this] { OnNewGameHandler(); });
    boardCleared = battle->Events().OnBoardCleared.Subscribe([this] { OnBoardClearedHandler(); });
}

// Ends only the subscriptions. The handles and a derived class's sums stay, so GetScoreDictionary
// still answers afterwards.
void ScoreHandler_Base::CleanUp() {
    for (engine::Subscription* subscription : {&damaged, &skillComplete, &turnEnd, &turnEndPlayer, &destroyed,
                                               &gameEndInitiated, &newGame, &boardCleared})
        subscription->Reset();
}

ScoreCounter* ScoreHandler_Base::Counter() const { return scoreCounter.Get(); }
CoreGameController* ScoreHandler_Base::Controller() const { return coreGameController.Get(); }

engine::Vec3 ScoreHandler_Base::BoardPointOnHud(float up, float towardCamera) const {
    const CoreGameController* battle = Controller();
    const engine::Vec2 centre = battle ? battle->State().CurrentStageBounds.Center() : engine::Vec2{};
    const engine::Vec3 point{centre.x, centre.y + up, -towardCamera};
    const engine::Camera* hud = ZVTool::GetHUDCamera();
    const engine::Camera* board = engine::Camera::Main();
    return hud && board ? ZVTool::ConvertCameraPosition(point, *board, *hud) : point;
}

void ScoreHandler_Base::OnBoardClearedHandler() {
    AnimTextGenerator::Generate("CLEARED", TextType::StageClearedText, BoardPointOnHud(kClearedTextRise));
}

// ---- damage score -------------------------------------------------------------------------

void ScoreHandler_MainGame::Init(ScoreCounter& counter, CoreGameController* battle) {
    ScoreHandler_Base::Init(counter, battle);
    counter.Init(ScoreCounter::ThemeName::Damage);
    counter.SetLabel(LocalizationModel::GetLocalizedString(SCORE_LABEL));
}

// The last argument is ignored: a hit that takes an enemy from 30 HP to 0 adds 30, whatever damage
// it is said to have sustained.
void ScoreHandler_MainGame::EnemyDamagedHandler(EnemyScript*, const ScoreSourcePtr&, float currentHp, float previousHp,
                                                float) {
    // The HP lost counts, so a killing hit adds only what the enemy had left.
    if (ScoreCounter* counter = Counter()) counter->AddToScoreCounter(previousHp - currentHp);
}

// The one combining step of this handler; the skill and turn handlers below both call it. The
// combined amount it gets back is dropped, because this handler keeps no breakdown.
void ScoreHandler_MainGame::OnGameEndInitiatedHandler() {
    if (ScoreCounter* counter = Counter()) counter->CombineScoreCountAndAddToTotal();
}
void ScoreHandler_MainGame::OnActiveSkillCompleteHandler(HeroScript*, ActiveSkill*) { OnGameEndInitiatedHandler(); }
void ScoreHandler_MainGame::OnTurnEnd() { OnGameEndInitiatedHandler(); }

// ---- tournament points --------------------------------------------------------------------

void ScoreHandler_Tournament::Init(ScoreCounter& counter, CoreGameController* battle) {
    ScoreHandler_Base::Init(counter, battle);
    counter.Init(ScoreCounter::ThemeName::Points);
    counter.SetLabel(LocalizationModel::GetLocalizedString(SCORE_LABEL));
}

// Enemies that killed themselves or carry the non-essential tag give no points and do not advance
// the kill combo either, since the return comes before the count.
void ScoreHandler_Tournament::OnEnemyDestroyedHandler(EnemyScript* enemy, const ScoreSourcePtr&) {
    ScoreCounter* counter = Counter();
    if (!enemy || !counter || enemy->IsSelfKilled || enemy->HasAnyTag({NonEssentialTag})) return;
    ++currentTurnKillCount;
    float points = float(enemy->EnemyBaseInfo().TournamentPoints());
    if (enemy->EnemyBaseInfo().ID() == tournamentStageInfo.EnemyId) {
        AudioManager::PlaySoundWithMinimumPause(SoundEnum::EnemyDeathTarget, 1, 0.8f, 1.4f, 0.25f);
        // The floor of 1 lets the multiplier work on a target worth nothing: 0 points with a
        // multiplier of 3 gives 3, and 5 points gives 15.
        points = std::max(points, 1.0f) * tournamentStageInfo.TargetedEnemyMultiplier;
    }
    // Summed before the combo multiplier, so that the breakdown can later separate the enemies'
    // own points from what the combo added.
    scoreEnemies += points;
    counter->AddToScoreCounter(points);
    // The floor of 1 prevents a division by zero. The division drops the remainder: with an
    // interval of 3, 7 kills make 2 combos, and fewer than 3 leave the multiplier untouched.
    const int interval = std::max(tournamentStageInfo.EnemyComboInterval, 1);
    const int combos = currentTurnKillCount / interval;
    if (combos < 1) return;
    // A cap below 1 would put the upper bound of std::clamp under its lower bound, which is
    // undefined. With a multiplier of 1.5, 2 combos and a cap of 2.5, the product 3 is cut to 2.5.
    const float cap = std::max(tournamentStageInfo.EnemyComboMultiplierCap, 1.0f);
    counter->SetScoreMultiplier(std::clamp(tournamentStageInfo.EnemyComboMultiplier * float(combos), 1.0f, cap));
}

// OnTurnEndPlayer raises the flag and this method clears it, so a turn end that no player turn end
// came before changes nothing and the bonus is paid once per player turn.
void ScoreHandler_Tournament::OnTurnEnd() {
    ScoreCounter* counter = Counter();
    if (!shouldCombineScore || !counter) return;
    currentTurnKillCount = 0;
    scoreCombo += counter->CombineScoreCountAndAddToTotal();
    const engine::Vec3 at = BoardPointOnHud(kTurnTextRise);
    AnimTextGenerator::Generate("TURN_COMPLETE", TextType::StagePopUpText, at);
    if (tournamentStageInfo.TurnScoreValue != 0) {
        scoreTurns += float(tournamentStageInfo.TurnScoreValue);
        // The point was already converted for the HUD, so this further rise above the turn text is
        // added in HUD space, not on the board.
        counter->AddFlatScore(float(tournamentStageInfo.TurnScoreValue), at + engine::Vec3{0, kTurnBonusRise, 0}, -1);
        AudioManager::PlaySoundWithMinimumPause(SoundEnum::ScoreUp, 0.5f, 1, 1, 0.1f);
    }
    shouldCombineScore = false;
}

// The base call comes first, so the text appears even when the stage gives no bonus or the counter
// is gone.
void ScoreHandler_Tournament::OnBoardClearedHandler() {
    ScoreHandler_Base::OnBoardClearedHandler();
    ScoreCounter* counter = Counter();
    if (tournamentStageInfo.BoardClearScoreValue == 0 || !counter) return;
    scoreBoardClear += float(tournamentStageInfo.BoardClearScoreValue);
    counter->AddFlatScore(float(tournamentStageInfo.BoardClearScoreValue),
                          BoardPointOnHud(kBoardBonusRise, kBoardBonusTowardCamera), kBoardBonusDuration);
}

// Does not look at shouldCombineScore, so points from a turn still in progress are counted too,
// but without a turn bonus. Combining must come before the total is read. The ceiling turns a
// total of 120.2 into 121.
void ScoreHandler_Tournament::OnGameEndInitiatedHandler() {
    ScoreCounter* counter = Counter();
    if (!counter) return;
    scoreCombo += counter->CombineScoreCountAndAddToTotal();
    if (CoreGameController* battle = Controller())
        battle->RecordTournamentScore(int(std::ceil(counter->TotalScoreNum())));
}

// The combined sum contains the enemies' own points, so they are subtracted: 150 combined from 100
// enemy points leaves 50 for the combo. Points not yet combined are already in scoreEnemies, so
// the difference holds only after a combine.
engine::Dictionary ScoreHandler_Tournament::GetScoreDictionary() const {
    engine::Dictionary breakdown;
    breakdown.Set(SCORE_TURNS, double(scoreTurns));
    breakdown.Set(SCORE_ENEMIES, double(scoreEnemies));
    breakdown.Set(SCORE_COMBO, double(scoreCombo - scoreEnemies));
    breakdown.Set(SCORE_BOARD_CLEAR, double(scoreBoardClear));
    return breakdown;
}
