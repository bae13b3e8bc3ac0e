/*
 * Ties phase listeners to the battle's events: the first listener of a phase opens a subscription,
 * the last one to leave closes it, and in between each raised event runs ActivatePhase for that
 * phase. The subscriptions sit in phaseHandlers, keyed by phase, so a phase nobody listens to
 * holds none. ResolveToControllers is the way in for objects whose listener type is found at run
 * time.
 */
#include "src/battle/controller/TurnPhaseController.h"

#include <stdexcept>
#include <string>

#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/Formatting.h"

namespace {

// Marked noreturn so that TurnEventOf, which has to return a reference, can end its default case
// here without one.
[[noreturn]] void RefusePhase(TurnPhases phaseEnum) {
    throw std::out_of_range("phaseEnum: " +
                            ZVTool::Format("Invalid phase {0} was passed.", ZVTool::GetEnumString(phaseEnum)));
}

/// The turn event that starts `phase`.
engine::Event<>& TurnEventOf(CoreGameController& battle, TurnPhases phase) {
    switch (phase) {
        case TurnPhases::PlayerTurnStart: return battle.Events().OnTurnStartPlayer;
        case TurnPhases::PlayerTurnEnd: return battle.Events().OnTurnEndPlayer;
        case TurnPhases::EnemyTurnStart: return battle.Events().OnTurnStartEnemy;
        case TurnPhases::EnemyTurnEnd: return battle.Events().OnTurnEndEnemy;
        case TurnPhases::TurnEnd: return battle.Events().OnTurnEnd;
        default: RefusePhase(phase);
    }
}

}  // namespace

void TurnPhaseController::OnFirstTimePhaseListenerAdded(TurnPhases phaseEnum) {
    if (phaseEnum == TurnPhases::SkillComplete) RefusePhase(phaseEnum);
    // With no battle at hand nothing is subscribed and nothing is thrown.
    if (CoreGameController* battle = Controller())
        phaseHandlers[phaseEnum] =
            TurnEventOf(*battle, phaseEnum).Subscribe([this, phaseEnum] { ActivatePhase(phaseEnum); });
}

void TurnPhaseController::OnAllListenersForPhaseRemoved(TurnPhases phaseEnum) {
    if (phaseEnum == TurnPhases::SkillComplete) RefusePhase(phaseEnum);
    // The map entry holds the subscription, so erasing it is what stops ActivatePhase from running
    // for this phase.
    phaseHandlers.erase(phaseEnum);
}

void SkillPhaseController::OnFirstTimePhaseListenerAdded(TurnPhases phaseEnum) {
    if (phaseEnum != TurnPhases::SkillComplete) RefusePhase(phaseEnum);
    CoreGameController* battle = Controller();
    if (!battle) return;
    phaseHandlers[phaseEnum] = battle->Events().OnActiveSkillComplete.Subscribe([this](HeroScript* hero, ActiveSkill* skill) {
        // The event hands over raw pointers; they are wrapped in handles before they reach the
        // listeners.
        const PhaseExtraParams completed{engine::Handle<HeroScript>(hero), engine::Handle<ActiveSkill>(skill)};
        ActivatePhase(TurnPhases::SkillComplete, completed);
    });
}

void SkillPhaseController::OnAllListenersForPhaseRemoved(TurnPhases phaseEnum) {
    if (phaseEnum != TurnPhases::SkillComplete) RefusePhase(phaseEnum);
    phaseHandlers.erase(phaseEnum);
}

void PhaseControlResolver::ResolveToControllers(TurnPhaseController* dispatcher, engine::Object* objectToResolve,
                                                bool forceAutoCheck) {
    auto* listener = dynamic_cast<IPhaseListener<TurnPhases>*>(objectToResolve);
    if (!listener) return;
    // The marker class matters only when forceAutoCheck is true: an unmarked listener is then
    // skipped, while with false it is registered like a marked one.
    if (forceAutoCheck && !dynamic_cast<AutoRegisterToPhaseController*>(objectToResolve)) return;
    if (dispatcher) dispatcher->RegisterPhaseListener(listener);
}
