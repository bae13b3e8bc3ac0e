/*
 * Opens and closes battles, one at a time, on a controller that outlives them. Awake subscribes
 * the bookkeeping handlers, which call Record() as an event arrives, so the same handlers fill the
 * lists and counters of whichever session is current. BeginSession and EndSession move the event
 * gate along with the session, and the cleaning-up flag set at the end silences FireEvent until a
 * fresh record replaces the old one.
 */
#include "src/battle/controller/CoreGameController.h"

#include <algorithm>

#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "src/app/GameController.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "src/battle/terrain/TerrainScript.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVDebug.h"

CoreGameController::CoreGameController()
    : session_(std::make_unique<BattleSession>()), coreGameSource(std::make_shared<CoreGameSource>()) {}

CoreGameController::~CoreGameController() = default;

void CoreGameController::Awake() {
    engine::Time::Current().SetTimeScale(TimeScale);
    SubscribeOwnHandlers();
    // The parts reach the controller as they wake, through the registry and the link of its
    // object, so both are in place before they are made.
    InstanceManager::RegisterInstance(this);
    // The machinery follows every battle: its link is run-long, not one battle's.
    BattleLink::HandRunLong(gameObject(), *this);
    machinery_.Make(gameObject());
}

void CoreGameController::OnDestroy() { machinery_.Destroy(); }

// ---- the session --------------------------------------------------------------------------

void CoreGameController::BeginSession(::GameType gameType) {
    EndSession();
    // Incremented before use, so the first battle gets 1 and 0 stays free to mean no battle, as
    // IsLatestSession and IsCurrentBattle expect.
    const uint64_t serial = ++sessionSerials_;
    // From here the ended battles' subscriptions fall silent, though their trees still stand.
    events_.gate.Begin(serial);
    // The new session is built before the assignment lets the old one go: while its constructor
    // runs, Record() still reaches the previous record.
    session_ = std::make_unique<BattleSession>("Core Game", *this, serial, gameType);
}

void CoreGameController::EndSession() {
    if (!session_->Running()) return;
    // A simulation left early still removes its results file; the end runs once.
    session_->EndFeatures();
    // Set before the routines stop and the tree goes, so whatever those steps raise through
    // FireEvent is dropped; the side features above still end with events allowed.
    Record().IsCoreGameCleaningUp = true;
    engine::RoutineScheduler::Current().StopTag(std::string(CoreGameRoutineTag));
    engine::RoutineScheduler::Current().StopTag(std::string(TutorialRoutineTag));
    StopRoutine(ballSpeedUpRoutine);
    ballSpeedUpRoutine = {};
    EndIntroAnimation();
    session_->End();
    events_.gate.End();
    Record().ballDestroyedRules.clear();
    // A handle left here would be claimed by the next battle's first barrier and could hold it up
    // to its cap.
    allWaitActions.DropUnclaimed();
    // Stays set until the next battle's fresh state: the tree goes at the end of the frame,
    // and what its objects raise as they go is not the battle's any more.
}

void CoreGameController::SubscribeOwnHandlers() {
    ownHandlers.clear();
    ownHandlers.push_back(events_.OnEnemySpawned.Subscribe([this](EnemyScript* enemy) { Record().allEnemies.Add(enemy); }));
    ownHandlers.push_back(
        events_.OnEnemyDestroyed.Subscribe([this](EnemyScript* enemy, const SourcePtr&) { Record().allEnemies.Remove(enemy); }));
    ownHandlers.push_back(
        events_.OnPowerUpSpawned.Subscribe([this](PowerUpScript* powerUp) { Record().allPowerUps.Add(powerUp); }));
    ownHandlers.push_back(
        events_.OnPowerUpDestroyed.Subscribe([this](PowerUpScript* powerUp) { Record().allPowerUps.Remove(powerUp); }));
    ownHandlers.push_back(
        events_.OnTerrainSpawned.Subscribe([this](TerrainScript* terrain) { Record().allTerrain.Add(terrain); }));
    ownHandlers.push_back(
        events_.OnTerrainDestroyedDelegate.Subscribe([this](TerrainScript* terrain) { Record().allTerrain.Remove(terrain); }));
    ownHandlers.push_back(
        events_.OnTargetingStarted.Subscribe([this](HeroScript*, ActiveSkill*) { Record().IsTargetingActive = true; }));
    // Shared by cancel and completion: either one takes back the count OnActiveSkillUsed added, so
    // a skill used and then completed moves it from 0 to 1 and back to 0.
    auto skillEnded = [this](HeroScript*, ActiveSkill*) {
        Record().IsTargetingActive = false;
        --Record().numSkillsActive;
    };
    ownHandlers.push_back(events_.OnActiveSkillCancelled.Subscribe(skillEnded));
    ownHandlers.push_back(events_.OnActiveSkillComplete.Subscribe(skillEnded));
    // A count rather than a flag, because effects can overlap: after two starts and one completion
    // it is 1, and IsActiveSkillSecondaryEffectActive still holds.
    ownHandlers.push_back(events_.OnHeroSkillPersistentEffectStart.Subscribe(
        [this](HeroScript*, HeroSkill*) { ++Record().HeroSkillPersistentEffectCount; }));
    ownHandlers.push_back(events_.OnHeroSkillPersistentEffectComplete.Subscribe(
        [this](HeroScript*, HeroSkill*) { --Record().HeroSkillPersistentEffectCount; }));
    ownHandlers.push_back(events_.OnHeroDied.Subscribe([this](HeroScript*) { RebuildLivingHeroes(); }));
    ownHandlers.push_back(events_.OnHeroResurrected.Subscribe([this](HeroScript*) { RebuildLivingHeroes(); }));
    ownHandlers.push_back(events_.OnActiveSkillUsed.Subscribe([this](HeroScript*, ActiveSkill*) { ++Record().numSkillsActive; }));
}

// ---- bus and barrier ----------------------------------------------------------------------

bool CoreGameController::CanFireEvents() {
    if (GameController::isGameQuitting()) return false;
    CoreGameController* controller = instance();
    return controller && !controller->Record().IsCoreGameCleaningUp;
}

engine::Routine CoreGameController::WaitForAll(float maxWaitTime) {
    WaitTable::Claim claim = allWaitActions.ClaimTaken();
    // Measured in game time and tested only between polls: a cap of 5 begun at 100 gives up at the
    // first poll at or after 105.
    const double deadline = engine::Time::Current().GameTime() + maxWaitTime;
    while (!claim.Done() && engine::Time::Current().GameTime() < deadline)
        co_await engine::WaitSeconds(ServerVarsModel::WaitForAllDuration);
}

void CoreGameController::WaitForAllAction(std::function<void()> doneWaitAction) {
    // The lambda captures nothing on purpose: the closure is a temporary, gone while the coroutine
    // is still suspended, whereas parameters live in the coroutine's own frame.
    StartRoutine([](CoreGameController* self, std::function<void()> done) -> engine::Routine {
        co_await self->WaitForAll(MAX_WAIT_TIME);
        if (done) done();
    }(this, std::move(doneWaitAction)));
}

// ---- heroes -------------------------------------------------------------------------------

std::vector<HeroScript*> CoreGameController::AllHeroesPositions() const {
    std::vector<HeroScript*> slots;
    slots.reserve(Record().allHeroesPositions.size());
    // Nulls are kept so that an index into the result is still the slot number: a gone hero in the
    // middle of three gives hero, null, hero.
    for (const engine::Handle<HeroScript>& hero : Record().allHeroesPositions) slots.push_back(hero.Get());
    return slots;
}

// ---- what other classes change in the battle ----------------------------------------------

void CoreGameController::ForgetBoard(const StageScript* board) {
    // The comparison matters when an old board goes only after another has become current: the
    // newer one must stay.
    if (board && Record().CurrentStage.Get() == board) Record().CurrentStage = nullptr;
}

void CoreGameController::AddRedirectHook(IChangeTarget* hook) {
    if (hook)
        Record().targetChangeSkillList.insert(Record().targetChangeSkillList.begin(), InterfaceHandle<IChangeTarget>(hook));
}

void CoreGameController::RemoveRedirectHook(const IChangeTarget* hook) {
    auto& hooks = Record().targetChangeSkillList;
    // Searching from the front takes out the newest entry of a hook listed twice: removing A from
    // A, B, A leaves B, A.
    const auto found = std::find_if(hooks.begin(), hooks.end(), [hook](const auto& each) { return each.Is(hook); });
    if (found != hooks.end()) hooks.erase(found);
}
