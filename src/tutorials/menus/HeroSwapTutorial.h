#pragma once
// Shows a player who has just come to own more heroes than a team holds how to change the
// team: on a campaign stage's team selection with every slot filled, the hand points at the
// first hero card not in the team, then at the panel's upgrade button. The team selection
// starts it (TeamSelectPanel::TryLaunchHeroSwapTutorial); a player who already owned more
// heroes than slots when the game loaded never sees it.
//
// A card or button that does not come, or goes before its tap, ends the tutorial, back to
// Incomplete for the next such team selection: with an error while the team selection is open,
// with an information line when the player left it (started the battle, closed it) before the
// tap, which is no fault. A step that finds its tutorial ended meanwhile stops there
// ("Tutorial<HeroSwap> is not active").

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/model/tutorial/Tutorial.h"

class TutorialHandView;
class TutorialRoutineHost;

class HeroSwapTutorial : public Tutorial {
public:
    static constexpr float DARK_SCREEN_Z = -45;
    static constexpr const char* NO_PANEL = "Null error finding teamSelectPanel in HeroSwapTutorial tutorial";
    static constexpr const char* NO_CARD = "Null error finding avaiable teamSelectHeroItem in HeroSwapTutorial tutorial";
    static constexpr const char* NO_UPGRADE = "Null error finding upgradeButton in HeroSwapTutorial tutorial";

    TutorialID ID() const override { return TutorialID::HeroSwap; }
    bool UseAnalytics() const override { return false; }
    void Init() override;
    void Activate() override;
    void CleanUp() override;

private:
    engine::Routine StartTutorial();
    void EndUnfinished(const char* why);

    engine::Handle<TutorialHandView> tutorialHand_;
    engine::Handle<TutorialRoutineHost> routines_;
    engine::Subscription gameLoaded_;
};
