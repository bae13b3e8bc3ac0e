#pragma once
// Leads a new player from the menus into the first stage of the campaign: the guide's three
// introductory lines, the first stage's battle button on the world map, then the team
// selection's select button. A player who played the opening's scripted battles (the aiming
// and the skill battles) is done once the first battle is being built; one who did not (the
// NoOpeningSequence group, or a player whose opening completed them unplayed, the registry's
// Skipped mark) is then taught to aim and to use a skill in that battle (FirstBattleLessons),
// and the tutorial completes when those lessons end. A save without the mark counts them as
// played. It starts on
// the first menu after loading when the opening battles are done (or were skipped), or from
// the opening's end; a player who has won the first stage never sees it.
//
// A target that does not come (the map's row, the team selection) or goes before its tap (the
// panel closed another way) ends the guidance with a log line, back to Incomplete for the
// next start: nothing is held back for the rest of the run. The player's name is left as it is.

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/model/tutorial/Tutorial.h"
#include "src/tutorials/dialogue/TutorialDialogueScript.h"

class FirstBattleLessons;
class TutorialHandView;
class TutorialRoutineHost;
namespace Tutorials {
class DialogSystemScript;
}

class InitialBattleTutorial : public Tutorial {
public:
    static constexpr float DARK_SCREEN_MENU_Z = -26;
    static constexpr float DARK_SCREEN_TEAM_SELECT_Z = -45;

    static constexpr Tutorials::TutorialDialogueScript intro1{Tutorials::TutorialGrandpaState::Informative,
                                                             "TUTORIAL_INTRO_1",
                                                             Tutorials::TutorialDialogPauseOption::PauseForClick,
                                                             SoundEnum::BruinAwe};
    static constexpr Tutorials::TutorialDialogueScript intro2{Tutorials::TutorialGrandpaState::Neutral, "TUTORIAL_INTRO_2",
                                                             Tutorials::TutorialDialogPauseOption::PauseForClick,
                                                             SoundEnum::BruinConfident1};
    static constexpr Tutorials::TutorialDialogueScript intro3{Tutorials::TutorialGrandpaState::Informative,
                                                             "TUTORIAL_INTRO_3",
                                                             Tutorials::TutorialDialogPauseOption::PauseForClick,
                                                             SoundEnum::BruinShout};

    TutorialID ID() const override { return TutorialID::InitialBattle; }
    bool UseAnalytics() const override { return false; }
    bool HasCoreGameComponent() const override { return true; }
    /// The first battle's lessons while they run.
    FirstBattleLessons* Lessons() const { return lessons_.Get(); }
    void Init() override;
    void Activate() override;
    void CleanUp() override;

private:
    void GameLoadedHandler();
    /// Activates it now in the menus, or on the next change to the menus.
    void ActivateInMenu();
    engine::Routine TutorialStep();
    /// Whether the first battle teaches aiming and the skill: the scripted battles not played.
    bool ToBeTaughtInTheBattle() const;
    /// Ends the guidance that cannot go on: logged, back to Incomplete, nothing left shown.
    void EndUnfinished(const char* why);

    engine::Handle<TutorialHandView> tutorialHand_;
    engine::Handle<TutorialRoutineHost> routines_;
    engine::Handle<Tutorials::DialogSystemScript> dialogueSystem_;
    engine::Handle<FirstBattleLessons> lessons_;
    engine::Subscription gameLoaded_, openingDone_, stateChanged_, newGame_;
};
