#pragma once
// The tutorial battle's own controls, over the battle's HUD: the button that skips the opening
// cutscene, the one that skips the tutorial (the opening's first battle: the whole opening;
// a later battle: its own lesson) and, in a developer build only, one that skips every
// tutorial and reports the opening's battles to the server as done.
//
// The intro skip stands over the cutscene from its first frame to its end, so one tap skips it;
// a tap elsewhere on the cutscene nudges it, to show the player where it is. The skip controls
// sit clear of the board, and each says what it skips.
//
// The HUD is a child of the tutorial battle's root and goes with it, its routines and tweens too.

#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/model/tutorial/TutorialID.h"

namespace Tutorials {

class TutorialGameController;

class TutorialHUD : public engine::Component {
public:
    static constexpr const char* ObjectName = "TutorialHUD";
    static constexpr const char* SkipIntroButtonName = "SkipIntroButton";
    static constexpr const char* SkipTutorialButtonName = "SkipTutorialButton";
    static constexpr const char* SkipAllButtonName = "SkipAllTutorialsButton";
    /// The developers' skip-all control: in a developer build only, never in what ships.
#ifdef NDEBUG
    static constexpr bool OffersSkipAll = false;
#else
    static constexpr bool OffersSkipAll = true;
#endif
    /// The intro skip pops up in kSkipIntroPop seconds; a tap of the cutscene nudges it from
    /// kSkipIntroNudge times its size back to its own in kSkipIntroNudgeSeconds.
    static constexpr float kSkipIntroPop = 0.6f, kSkipIntroNudge = 1.2f, kSkipIntroNudgeSeconds = 0.3f;
    /// The battles the skip-all reports as done, in this order, and the duration it reports.
    static constexpr std::array<TutorialID, 5> kReportedOnSkipAll = {
        TutorialID::CoreGame1, TutorialID::CoreGame2, TutorialID::CoreGame3, TutorialID::CoreGame4,
        TutorialID::InitialBattle};
    static constexpr int kReportedDuration = 10;

    /// Builds the HUD under `root` for the battle `steps` plays. O(1).
    static TutorialHUD* Create(engine::GameObject& root, TutorialGameController& steps);

    /// The cutscene has begun: the intro skip pops up. O(1).
    void IntroStarted();
    /// The cutscene is over, played out or skipped: the intro skip goes. O(1).
    void IntroEnded();
    /// A tap of the cutscene away from the skip: the skip is nudged.
    void IntroAnimationClicked();
    /// Hides every skip control for good: nothing is left to skip once the victory panel shows.
    void HideSkipControls();

    engine::Clickable* SkipIntroButton() const { return skipIntro_.Get(); }
    engine::Clickable* SkipTutorialButton() const { return skipTutorial_.Get(); }
    /// Null in a build that does not offer it.
    engine::Clickable* SkipAllButton() const { return skipAll_.Get(); }
    /// True from a "/tutorials/complete" request until its successful reply.
    bool WaitingForServerCall() const { return waitingForServerCall_; }

private:
    void Build();
    void SkipIntro();
    void SkipTutorialOnClick();
    void SkipAllTutorialsOnClick();
    /// Reports the opening's battles one after the other, then ends the battle.
    engine::Routine ReportSkippedTutorials();
    void SkipTutorialServer(TutorialID id, int duration);

    engine::Handle<TutorialGameController> steps_;
    engine::Handle<engine::Clickable> skipIntro_, skipTutorial_, skipAll_;
    std::vector<engine::Subscription> clicks_;
    bool waitingForServerCall_ = false;
    bool skipping_ = false;  ///< a skip was asked for: the others do nothing more
};

}  // namespace Tutorials
