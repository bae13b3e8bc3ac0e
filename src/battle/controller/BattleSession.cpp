/*
 * Builds a battle's root object and the side features its game type calls for, then takes them
 * down in a fixed order. EndFeatures must come before End, because End destroys the features it
 * would call.
 */
#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/BattleLink.h"

#include "engine/scene/World.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameGauntlet.h"
#include "src/battle/controller/CoreGameResult.h"
#include "src/battle/controller/CoreGameSimulation.h"
#include "src/battle/controller/CoreGameTournamentForceEnd.h"
#include "src/battle/controller/CoreGameTutorialMode.h"
#include "src/battle/controller/CoreGameTutorialPointing.h"

BattleSession::BattleSession() = default;

// The session keeps a pointer to the controller's machinery, so the controller must outlive it.
BattleSession::BattleSession(const std::string& rootName, CoreGameController& controller, uint64_t serial,
                             ::GameType gameType)
    : root_(engine::GameObject::Create(rootName)), serial_(serial), running_(true), machinery_(&controller.Machinery()) {
    state_.CoreGameGO = root_;
    // Linked before any feature is made, so objects put under the root have a link to find.
    BattleLink::Hand(*root_.Get(), controller, serial);
    if (gameType == ::GameType::Simulation) {
        simulation_ = std::make_unique<CoreGameSimulation>(controller);
        return;
    }
    if (gameType == ::GameType::Tutorial) {
        tutorialMode_ = std::make_unique<CoreGameTutorialMode>(controller);
        return;
    }
    // Gauntlet and Tournament add their own feature and still get the two below; Simulation and
    // Tutorial have already returned.
    if (gameType == ::GameType::Gauntlet) gauntlet_ = std::make_unique<CoreGameGauntlet>(controller);
    if (gameType == ::GameType::Tournament)
        tournamentForceEnd_ = std::make_unique<CoreGameTournamentForceEnd>(controller);
    tutorialPointing_ = std::make_unique<CoreGameTutorialPointing>(controller);
    result_ = std::make_unique<CoreGameResult>(controller);
}

void BattleSession::EndFeatures() {
    if (simulation_) simulation_->OnSimulatorEnd();
    if (tournamentForceEnd_) tournamentForceEnd_->DeregisterCheckForTournamentForceEnd();
    if (tutorialPointing_) tutorialPointing_->DestroyTutorialObjects();
}

// Only End runs here, so features get no closing call unless EndFeatures was called earlier.
BattleSession::~BattleSession() { End(); }

void BattleSession::End() {
    if (!running_) return;
    // Cleared before the teardown, so a nested End returns at once and Running already reads
    // false.
    running_ = false;
    simulation_.reset();
    gauntlet_.reset();
    tournamentForceEnd_.reset();
    tutorialPointing_.reset();
    tutorialMode_.reset();
    result_.reset();
    // Dropped before the root goes, so these handlers hear nothing raised during its destruction.
    subscriptions_.clear();
    if (engine::GameObject* root = root_.Get()) engine::Destroy(root);
}

std::string BattleSession::NextObjectName(std::string_view base) {
    // One counter serves all bases: asking for "Ball", "Enemy", "Ball" gives Ball1, Enemy2, Ball3.
    return std::string(base) + std::to_string(++createdObjects_);
}

BattleSession* BattleSession::Of(const engine::Component& component) {
    CoreGameController* controller = BattleLink::Of(component);
    return controller ? controller->Session() : nullptr;
}
