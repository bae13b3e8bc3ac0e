#pragma once
// The walk from the hero tab to a campaign battle that drops a rune one of the player's heroes
// needs: the hero's card, the hero panel's rune slot showing Find, the rune panel's find
// button, the finder's first stage row, then the auto-battle panel's button or the team
// selection's start. Nothing in the game starts it: it is initialized without a hook, and
// opening the rune finder while it has not begun skips it. An activation from
// outside chooses the hero and rune first (FindHeroForRuneTutorial) unless given them.
//
// A panel, card or button that does not come, or goes before its tap, ends the walk with its
// log line, back to Incomplete, so it never holds the other tutorials back.

#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/model/tutorial/Tutorial.h"
#include "src/tutorials/menus/MenuClickStep.h"

class HeroData;
class TutorialHandView;
class TutorialRoutineHost;

namespace Tutorials {

class FindingRunesTutorial : public Tutorial {
public:
    /// The dark screen's depth at the start and after each tap, as each panel opens in front.
    static constexpr float kDarkScreenZ = -30;
    static constexpr float kAfterCardZ = -40;
    static constexpr float kAfterRuneSlotZ = -45;
    static constexpr float kAfterFindZ = -50;
    static constexpr float kAfterStageZ = -55;
    static constexpr float kTeamSelectionZ = -65;
    static constexpr float kTopBarZ = -25;

    TutorialID ID() const override { return TutorialID::FindingRunes; }
    void Activate() override;
    void CleanUp() override;

    /// The first unlocked hero (in the hero model's order) with a rune slot 0 to RunesPerRank - 1
    /// that is empty, asks for a rune the player owns none of, that an unlocked campaign stage
    /// drops, and whose minimum hero level the hero has; the rune in `runeToUse`. Null (and an
    /// empty `runeToUse`) when none. A rune no unlocked stage drops is passed over for every
    /// later hero too.
    static HeroData* FindHeroForRuneTutorial(std::string& runeToUse);
    /// Whether an unlocked campaign stage drops the rune among its repeatable rewards.
    static bool RuneIsAvailableInCampaign(std::string_view runeID);

    /// The walk's hero and rune; an activation chooses them when they are empty.
    void SetTarget(std::string heroID, std::string runeID);
    const std::string& HeroWithRuneToBeFound() const { return heroWithRuneToBeFound_; }
    const std::string& RuneIDToUse() const { return runeIDToUse_; }

private:
    engine::Routine StartTutorial();
    /// One pointing step: `find`'s button tapped, then the dark screen at `darkScreenZ`; false
    /// (the walk ended with `missing`) when it does not come or goes before its tap.
    engine::RoutineOf<bool> Step(MenuTutorials::TargetFinder find, float degrees, float darkScreenZ,
                                 std::string missing);
    void EndUnfinished(const std::string& why);

    std::string heroWithRuneToBeFound_;
    std::string runeIDToUse_;
    engine::Handle<TutorialHandView> tutorialHand_;
    engine::Handle<TutorialRoutineHost> routines_;
};

}  // namespace Tutorials
