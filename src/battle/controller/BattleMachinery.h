#pragma once
// The battle's machinery: the controller's parts that follow every battle and are no battle's
// own objects. They are the aimer and launcher (FiringScript), the ball driver, the two phase
// dispatchers, the statistics, the battle's HUD, the touch input of the board, the cell
// selector, the targeting view and its gizmo grid, and the info panels' controllers.
//
// The controller makes them as it wakes, as components of its own object, in the order below
// (a part that wakes reaches the parts made before it), and destroys them with it. The pools
// of floating texts and particle bursts are made last on the same object and go with it
// (AnimTextGenerator::Current, ParticleSpitter reached through the battle's controller). Each
// follows every battle: it subscribes once and picks each battle up at its OnNewGame.
//
// A battle's objects reach them through their session (`BattleSession::Of(*this)->Firing()`):
// while no battle runs there is no session and they find nothing. The controller, its session
// features and the parts themselves, which the controller owns, reach them through
// `controller.Machinery()`.

#include "engine/scene/Object.h"

namespace engine {
class Component;
class GameObject;
}
class BallPhysicsController;
class CellSelector;
class CoreGameHUD;
class CoreStatsModel;
class CoreTouchManager;
class EnemyInfoPanelController;
class FiringScript;
class GizmoGridScript;
class InfoPanelController;
class SkillPhaseController;
class TargetingView;
class TurnPhaseController;

class BattleMachinery {
public:
    /// Makes every part as a component of `owner`.
    void Make(engine::GameObject& owner);
    /// Destroys the parts still standing.
    void Destroy();
    /// The machinery `part` belongs to: its BattleLink's controller's; null outside every
    /// controller's tree.
    static const BattleMachinery* Of(const engine::Component& part);

    CoreTouchManager* Touches() const { return touches_.Get(); }
    CellSelector* Cells() const { return cells_.Get(); }
    BallPhysicsController* BallDriver() const { return ballDriver_.Get(); }
    CoreGameHUD* Hud() const { return hud_.Get(); }
    CoreStatsModel* Stats() const { return stats_.Get(); }
    EnemyInfoPanelController* EnemyInfoPanels() const { return enemyInfoPanels_.Get(); }
    FiringScript* Firing() const { return firing_.Get(); }
    SkillPhaseController* SkillPhases() const { return skillPhases_.Get(); }
    TurnPhaseController* TurnPhases() const { return turnPhases_.Get(); }
    InfoPanelController* HeroInfoPanels() const { return heroInfoPanels_.Get(); }
    GizmoGridScript* Gizmos() const { return gizmos_.Get(); }
    TargetingView* Targets() const { return targets_.Get(); }

private:
    engine::Handle<CoreTouchManager> touches_;
    engine::Handle<CellSelector> cells_;
    engine::Handle<BallPhysicsController> ballDriver_;
    engine::Handle<CoreGameHUD> hud_;
    engine::Handle<CoreStatsModel> stats_;
    engine::Handle<EnemyInfoPanelController> enemyInfoPanels_;
    engine::Handle<FiringScript> firing_;
    engine::Handle<SkillPhaseController> skillPhases_;
    engine::Handle<TurnPhaseController> turnPhases_;
    engine::Handle<InfoPanelController> heroInfoPanels_;
    engine::Handle<GizmoGridScript> gizmos_;
    engine::Handle<TargetingView> targets_;
};
