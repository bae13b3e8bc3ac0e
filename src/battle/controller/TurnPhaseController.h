#pragma once
// The two phase dispatchers of the battle (see PhaseController.h) and the resolver that
// registers marked listeners. TurnPhaseController runs the listeners of the five turn phases
// when the battle raises the matching turn event; SkillPhaseController runs those of
// SkillComplete each time an active skill completes, handing them the hero and the skill. A
// phase a dispatcher does not serve is refused with std::out_of_range ("Invalid phase <name>
// was passed.") when a listener first joins it: a programmer error.

#include "src/battle/controller/PhaseController.h"

class TurnPhaseController : public PhaseController<TurnPhaseController, TurnPhases> {
protected:
    /// Subscribes the phase's turn event; throws std::out_of_range for SkillComplete.
    void OnFirstTimePhaseListenerAdded(TurnPhases phaseEnum) override;
    /// Unsubscribes it; throws std::out_of_range for SkillComplete.
    void OnAllListenersForPhaseRemoved(TurnPhases phaseEnum) override;
};

class SkillPhaseController : public PhaseController<SkillPhaseController, TurnPhases> {
protected:
    /// Subscribes OnActiveSkillComplete; throws std::out_of_range for the turn phases.
    void OnFirstTimePhaseListenerAdded(TurnPhases phaseEnum) override;
    void OnAllListenersForPhaseRemoved(TurnPhases phaseEnum) override;
};

namespace PhaseControlResolver {
/// Registers an IPhaseListener<TurnPhases> with `dispatcher` (the battle's TurnPhaseController;
/// null does nothing) for the phases of its PhasesToActivateOn, when its class carries
/// AutoRegisterToPhaseController or `forceAutoCheck` is false; anything else is left alone.
void ResolveToControllers(TurnPhaseController* dispatcher, engine::Object* objectToResolve, bool forceAutoCheck);
}  // namespace PhaseControlResolver
