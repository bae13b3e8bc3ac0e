#pragma once
// The two lessons of a player's first tournament, for a player with no tournament history:
//  - TournamentPreGame, while the player is not registered in the tournament on offer: the
//    guide announces it (its days filled in), the hand points at the Event tab, then at the
//    tournament's entry, and, once its leaderboard is open, at the leaderboard's battle button,
//    whose tap completes it. It starts in the menus at the load or when a tournament appears,
//    with no other tutorial running.
//  - TournamentPostGame, once registered: back in the menus, the guide's two lines, at once over
//    an open leaderboard, or when the player next opens the tournament's entry.
// Without a game server no tournament is on offer, so neither starts offline. A target that does
// not come ends the lesson with a log line, back to Incomplete for the next start.

#include <string>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/foundation/MenuTabs.h"
#include "src/model/tutorial/Tutorial.h"
#include "src/tutorials/dialogue/TutorialDialogueScript.h"

namespace engine {
class GameObject;
}
class TutorialHandView;
namespace Tutorials {
class DialogSystemScript;
}

class TournamentPreGameTutorial : public Tutorial {
public:
    static constexpr float kDarkScreenZ = -30;
    static constexpr Tutorials::TutorialDialogueScript kLine1{Tutorials::TutorialGrandpaState::Happy,
                                                             "TUTORIAL_TOURNAMENT_PRE_GAME_1",
                                                             Tutorials::TutorialDialogPauseOption::PauseForUserInput};
    static constexpr Tutorials::TutorialDialogueScript kLine2{Tutorials::TutorialGrandpaState::Happy,
                                                             "TUTORIAL_TOURNAMENT_PRE_GAME_2",
                                                             Tutorials::TutorialDialogPauseOption::PauseForClick};

    TutorialID ID() const override { return TutorialID::TournamentPreGame; }
    void Init() override;
    void CleanUp() override;
    void Complete() override;

    /// The first line as shown, the tournament's days in place of "{0}".
    const std::string& FirstLine() const { return line1_; }

private:
    void GameLoadedHandler();
    void StartCheck();
    engine::Routine StartTutorial();
    void OnTabChanged(Tab tab);
    void OnEntryClicked();
    engine::Routine ResumeRoutine();
    void EndUnfinished(const std::string& why);
    void DestroyDialogue();

    std::string line1_;
    engine::Handle<TutorialHandView> hand_;
    engine::Handle<Tutorials::DialogSystemScript> dialogue_;
    engine::Handle<engine::GameObject> tab_, entry_, battle_;
    engine::Subscription gameLoaded_, updated_, stateChanged_, tabChanged_, entryClicked_, battleClicked_;
    engine::RoutineHandle routine_;
};

class TournamentPostGameTutorial : public Tutorial {
public:
    static constexpr float kDarkScreenZ = -40;
    static constexpr Tutorials::TutorialDialogueScript kLine1{Tutorials::TutorialGrandpaState::Happy,
                                                             "TUTORIAL_TOURNAMENT_POST_GAME_1",
                                                             Tutorials::TutorialDialogPauseOption::PauseForClick};
    static constexpr Tutorials::TutorialDialogueScript kLine2{Tutorials::TutorialGrandpaState::Happy,
                                                             "TUTORIAL_TOURNAMENT_POST_GAME_2",
                                                             Tutorials::TutorialDialogPauseOption::PauseForClick};

    TutorialID ID() const override { return TutorialID::TournamentPostGame; }
    void Init() override;
    void CleanUp() override;
    void Complete() override;

private:
    void GameLoadedHandler();
    void StartCheck();
    void ShowDialogue();
    engine::Routine DialogueRoutine();

    engine::Handle<TutorialHandView> hand_;
    engine::Handle<Tutorials::DialogSystemScript> dialogue_;
    engine::Subscription gameLoaded_, stateChanged_, entryClicked_;
    engine::RoutineHandle routine_;
};
