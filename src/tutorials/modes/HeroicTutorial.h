#pragma once
// The heroic mode's introduction. It starts at the first change to the menus, with no other
// tutorial running, after the first Heroic stage of the first area has unlocked: the open
// panels close, the main tab comes up, and once the screen is free the hand points at the
// world map's difficulty toggle over a dark screen. Tapping the toggle (which also switches the
// map's difficulty, as it always does) opens the heroic alert; its OK completes the tutorial,
// saved at once, and the hand points at that OK while the alert is up.
//
// A map without its toggle ends the routine with a log line before anything is shown or held
// back: the tutorial stays Incomplete and tries again at the next game load. A tutorial cut
// off by a quit loads as Active, is initialized again and starts over from its trigger.
//
// First the guide speaks its two lines (kLines), which the player taps through.

#include <array>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/foundation/GameSpine.h"
#include "src/model/tutorial/Tutorial.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class TutorialHandView;
namespace Tutorials {
class DialogSystemScript;
}  // namespace Tutorials

class HeroicTutorial : public Tutorial {
public:
    /// The name of the world map's difficulty toggle: the target.
    static constexpr std::string_view kToggleName = "DifficultyToggle";
    /// Where the dark screens stand while the hand points.
    static constexpr float kDarkScreenZ = -30;
    static constexpr float kTopBarZ = -25;
    static constexpr std::array<std::string_view, 2> kLines = {"TUTORIAL_HEROIC_INTRO_1", "TUTORIAL_HEROIC_INTRO_2"};
    static constexpr std::string_view kAlertTitle = "HEROIC_TUTORIAL_TITLE";
    static constexpr std::string_view kAlertText = "HEROIC_TUTORIAL_DESC";

    TutorialID ID() const override { return TutorialID::HeroicModeUnlock; }
    void Init() override;
    void CleanUp() override;
    /// Says so in the log, where scripted runs read what the tutorials did.
    void Complete() override;

    /// The hand while the tutorial shows it.
    TutorialHandView* Hand() const;

private:
    void StartTutorialCallback(GameState state);
    engine::Routine StartTutorial();
    void ShowFirstTimeDialogue();
    void DestroyHand();
    void DestroyDialogue();

    engine::Subscription gameLoaded_, stateChanged_, toggleClicked_;
    engine::Handle<engine::Clickable> toggle_;
    engine::Handle<TutorialHandView> hand_;
    engine::Handle<Tutorials::DialogSystemScript> dialogue_;
    engine::RoutineHandle routine_;
};
