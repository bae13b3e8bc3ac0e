#pragma once
// Points once at the first hero card of the open team selection that is not in the team, as a
// lesson on the hero just unlocked. Nothing starts it: it is registered, saved and synced like
// every tutorial, stays Incomplete (initialized, without hooks) until the guided hero unlock
// skips it, and an activation from outside runs its one step. A panel or card that is not
// there, or goes before its tap, ends it with a log line, back to Incomplete, so it never
// holds the other tutorials back.

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/model/tutorial/Tutorial.h"

class TutorialHandView;
class TutorialRoutineHost;

class HeroUnlockTeamSelectTutorial : public Tutorial {
public:
    static constexpr float DARK_SCREEN_Z = -45;
    static constexpr float TOP_BAR_Z = -25;
    static constexpr const char* NO_PANEL = "Null error finding teamSelectPanel in HeroUnlockTeamSelectTutorial tutorial";
    static constexpr const char* NO_CARD =
        "Null error finding avaiable teamSelectHeroItem in HeroUnlockTeamSelectTutorial tutorial";

    TutorialID ID() const override { return TutorialID::HeroUnlockTeamSelect; }
    bool UseAnalytics() const override { return false; }
    void Activate() override;
    void CleanUp() override;

private:
    engine::Routine StartTutorial();
    void EndUnfinished(const char* why);

    engine::Handle<TutorialHandView> tutorialHand_;
    engine::Handle<TutorialRoutineHost> routines_;
    bool topBarMoved_ = false;
};
