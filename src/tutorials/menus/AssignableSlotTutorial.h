#pragma once
// The two lessons of the team selection's assignable slots, one for the extra active skill
// (AssignableSkill) and one for the extra trait (AssignableTrait), twins that differ only in
// their row of kAssignableSlotLessons. Each starts at the first team selection opened once
// the player's level has unlocked its slot while no other tutorial runs: the guide speaks, the
// hand points at the slot, then at the first choice of the hero skill panel the slot opens,
// and the guide ends the lesson. The slot is left as the player filled it: the lesson points
// at it either way, and the player's own choice makes the change.
//
// A slot, panel or choice that does not come (or goes before its tap) ends the lesson with a
// log line, back to Incomplete: it starts again at the next team selection of a later start.

#include <array>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/model/tutorial/Tutorial.h"
#include "src/tutorials/dialogue/TutorialDialogueScript.h"

class PanelScript;
class TutorialHandView;
class TutorialRoutineHost;
namespace engine {
class Clickable;
}
namespace Tutorials {
class DialogSystemScript;
}

class AssignableSlotTutorial : public Tutorial {
public:
    /// One twin: its id, the unlock of its slot, the slot, and its lines.
    struct Row {
        TutorialID id;
        bool (*unlocked)();
        engine::Clickable* (*slot)();
        /// Lines spoken before the choice is pointed at, after the slot's tap (1 or 2).
        int linesBeforeChoice;
        std::array<Tutorials::TutorialDialogueScript, 4> lines;
    };
    /// Seconds the lesson waits for the hero skill panel after the slot's tap.
    static constexpr float TUTORIAL_TIMEOUT_TIME = 5.0f;
    static constexpr float LINE_SETTLE_SECONDS = 0.2f;
    static constexpr const char* NO_PANEL = "Team Select Panel is null";
    static constexpr const char* NO_SKILL_PANEL =
        "HeroSkillInfoPanel failed to correctly initialize during Assignable Skill Tutorial";
    static constexpr const char* NO_SLOT = "Assignable slot not found during Assignable Skill Tutorial";

    explicit AssignableSlotTutorial(const Row& row) : row_(row) {}

    TutorialID ID() const override { return row_.id; }
    void Init() override;
    void Activate() override;
    void CleanUp() override;

private:
    void OnPanelCreated(PanelScript* panel);
    engine::Routine StartTutorial();
    void EndUnfinished(const char* why);

    const Row& row_;
    engine::Handle<TutorialHandView> tutorialHand_;
    engine::Handle<TutorialRoutineHost> routines_;
    engine::Handle<Tutorials::DialogSystemScript> dialogSystemScript_;
    engine::Subscription gameLoaded_, panelCreated_;
};

/// The skill lesson, then the trait lesson, in the registry's order.
extern const AssignableSlotTutorial::Row kAssignableSlotLessons[2];
