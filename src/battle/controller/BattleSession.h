#pragma once
// One battle, from its set-up to its hand-over: the owner of everything the battle made.
//
// The session owns the battle's root object (every hero, enemy, ball, effect and the board
// live under it, and reach the battle through the root's BattleLink), the subscriptions the controller makes for
// this battle alone (the completion action, the heroes' relays, the balls' destroyed rules)
// and the counters that name its objects. Destroying the session destroys the tree and drops
// the subscriptions, so after a battle the world holds what it held before it, and nothing of
// one battle can reach the next. The controller makes a session as a battle starts and ends
// it at the hand-over to the result and the menu.
//
// The session holds the battle's values, one BattleState record, fresh with the session; the
// controller alone writes it, everyone else reads it as `controller->State()`. An ended
// session keeps its record (the end parameters with the result, read from the menu) until
// the controller begins the next one.
//
// The side features a battle's game type needs are components of its session, each with its
// own state, made as the session begins and destroyed with it before the tree goes: the
// simulation (Simulation battles), the gauntlet's start (Gauntlet), the tournament's force end
// (Tournament), the script of a tutorial (Tutorial), and, in every battle but a simulation or a
// tutorial, the tutorial's pointing and the result screen. A feature the type does not need reads null, so nothing of it can act on that battle.
//
// Each session has a serial number, unique in the run: a late callback of a battle (a server
// reply, a scheduled end, the exit's screen close) keeps the serial of its battle and acts only
// while that battle is the current one. Handles cannot say it: two dead handles compare equal.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleMachinery.h"
#include "src/battle/controller/BattleState.h"
#include "src/foundation/GameType.h"

class CoreGameController;
class CoreGameGauntlet;
class CoreGameResult;
class CoreGameSimulation;
class CoreGameTournamentForceEnd;
class CoreGameTutorialMode;
class CoreGameTutorialPointing;

class BattleSession {
public:
    /// Creates the battle's root object, named `rootName`, at the world's top, linked to
    /// `controller`, and the side features `gameType` needs; `serial` names this battle among
    /// the run's battles.
    BattleSession(const std::string& rootName, CoreGameController& controller, uint64_t serial,
                  ::GameType gameType);
    /// An ended session with an empty record: the controller's before its first battle.
    BattleSession();
    /// Ends the session unless it has ended.
    ~BattleSession();
    BattleSession(const BattleSession&) = delete;
    BattleSession& operator=(const BattleSession&) = delete;

    engine::GameObject* Root() const { return root_.Get(); }
    /// The running battle of `component`'s battle (its BattleLink's controller); null while
    /// none runs, so a late callback of an ended battle finds none of the battle's machinery.
    static BattleSession* Of(const engine::Component& component);
    uint64_t Serial() const { return serial_; }
    /// Until End: the battle is the controller's running one.
    bool Running() const { return running_; }
    /// The battle's values (BattleState.h); kept after the end.
    const BattleState& State() const { return state_; }

    /// The side features end their parts while the battle's tree still stands: a simulation
    /// writes or removes its results, a scheduled tournament end is cancelled, the tutorial's
    /// objects shrink away. The controller's end of the session calls it; a session destroyed
    /// with the run (the engine going) ends nothing.
    void EndFeatures();
    /// Destroys the side features first, then drops the subscriptions and destroys the root
    /// object (at the end of the frame, by the engine's one rule); the record stays. Once.
    void End();
    /// The side features of this battle; null for those its game type does not need.
    CoreGameSimulation* Simulation() const { return simulation_.get(); }
    CoreGameGauntlet* Gauntlet() const { return gauntlet_.get(); }
    CoreGameTournamentForceEnd* TournamentForceEnd() const { return tournamentForceEnd_.get(); }
    CoreGameTutorialPointing* TutorialPointing() const { return tutorialPointing_.get(); }
    CoreGameTutorialMode* TutorialMode() const { return tutorialMode_.get(); }
    CoreGameResult* Result() const { return result_.get(); }
    /// The controller's machinery, as this battle plays with it (BattleMachinery.h).
    FiringScript* Firing() const { return machinery_ ? machinery_->Firing() : nullptr; }
    BallPhysicsController* BallDriver() const { return machinery_ ? machinery_->BallDriver() : nullptr; }
    TurnPhaseController* TurnPhases() const { return machinery_ ? machinery_->TurnPhases() : nullptr; }
    SkillPhaseController* SkillPhases() const { return machinery_ ? machinery_->SkillPhases() : nullptr; }
    CoreStatsModel* Stats() const { return machinery_ ? machinery_->Stats() : nullptr; }
    CoreGameHUD* Hud() const { return machinery_ ? machinery_->Hud() : nullptr; }
    CoreTouchManager* Touches() const { return machinery_ ? machinery_->Touches() : nullptr; }
    CellSelector* Cells() const { return machinery_ ? machinery_->Cells() : nullptr; }
    GizmoGridScript* Gizmos() const { return machinery_ ? machinery_->Gizmos() : nullptr; }
    TargetingView* Targets() const { return machinery_ ? machinery_->Targets() : nullptr; }
    EnemyInfoPanelController* EnemyInfoPanels() const { return machinery_ ? machinery_->EnemyInfoPanels() : nullptr; }
    InfoPanelController* HeroInfoPanels() const { return machinery_ ? machinery_->HeroInfoPanels() : nullptr; }

    /// Keeps `subscription` for as long as the battle lasts.
    void Keep(engine::Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }
    /// The name of the next object of a kind: `base` followed by its count in this battle,
    /// from 1, so a battle names its objects as any other battle does.
    std::string NextObjectName(std::string_view base);

private:
    /// The controller writes the record (CoreGameController::Record).
    friend class CoreGameController;

    BattleState state_;
    engine::Handle<engine::GameObject> root_;
    uint64_t serial_ = 0;
    bool running_ = false;
    /// The controller's machinery; none in the empty session held before the first battle.
    const BattleMachinery* machinery_ = nullptr;
    std::vector<engine::Subscription> subscriptions_;
    int createdObjects_ = 0;
    std::unique_ptr<CoreGameSimulation> simulation_;
    std::unique_ptr<CoreGameGauntlet> gauntlet_;
    std::unique_ptr<CoreGameTournamentForceEnd> tournamentForceEnd_;
    std::unique_ptr<CoreGameTutorialPointing> tutorialPointing_;
    std::unique_ptr<CoreGameTutorialMode> tutorialMode_;
    std::unique_ptr<CoreGameResult> result_;
};
