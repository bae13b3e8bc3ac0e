#pragma once
// The walks through a hero's unlock, one class driven by a row of kHeroUnlocks:
//  - Hero4Unlock, guided by the guide's lines, for the fixed hero "Hero02": the hero tab, the
//    hero's card (its tap unlocks the hero), the reveal's continue; the information panel that
//    follows is closed, the hero joins the campaign team, then the main tab and the battle
//    button of the newest stage;
//  - Hero5Unlock, without lines, for the next hero whose shards suffice once the player owns
//    one hero beyond the starting ones: the hero tab, the card, the reveal's continue; it
//    completes once the hero's information panel is open (left open for the player).
//
// The start check runs 0.1 s after the last shard or game-state change (a burst leads to one
// check): in the menus, the first battle's guidance done, no other tutorial running, the hero
// locked, shown, not a starting hero, its shards and the unlock's gold on hand. A player who
// owns more heroes than the row allows at the load or at a rank change never sees it.
//
// A target that does not come ends the walk with a log line, back to Incomplete for the next
// check; a hero unlocked some other way on the way skips to the team, and a way back to the map
// not taken completes the walk with a log line (the hero is in the team by then).

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/model/tutorial/Tutorial.h"
#include "src/tutorials/dialogue/TutorialDialogueScript.h"

namespace engine {
class Clickable;
}
class HeroData;
class TutorialHandView;
class TutorialRoutineHost;
namespace Tutorials {
class DialogSystemScript;
}

class HeroUnlockTutorial : public Tutorial {
public:
    struct Row {
        TutorialID id;
        std::string_view heroID;  // the hero it shows; empty: the next one whose shards suffice
        int extraHeroes;          // owned beyond the starting heroes: needed to start, at most
        bool guided;              // the guide's lines and the walk back to the newest stage
    };
    static constexpr float kDarkScreenZ = -30;
    static constexpr float kTopBarZ = -25;
    static constexpr double kCheckDelaySeconds = 0.1;
    /// From the card's tap to the hero's information panel: the unlock's reply and its reveal.
    static constexpr double kUnlockWaitSeconds = 30;
    /// The hero unlocked and the screen free this long: its panels were closed another way.
    /// Longer than the card's animation before the reveal opens (5 s).
    static constexpr double kClosedElsewhereSeconds = 8;
    static constexpr std::array<Tutorials::TutorialDialogueScript, 4> kLines{{
        {Tutorials::TutorialGrandpaState::Happy, "TUTORIAL_UNLOCK_HERO02_1",
         Tutorials::TutorialDialogPauseOption::PauseForUserInput, SoundEnum::BruinShout},
        {Tutorials::TutorialGrandpaState::Informative, "TUTORIAL_UNLOCK_HERO02_2",
         Tutorials::TutorialDialogPauseOption::PauseForUserInput, SoundEnum::BruinConfident1},
        {Tutorials::TutorialGrandpaState::Happy, "TUTORIAL_UNLOCK_HERO02_3",
         Tutorials::TutorialDialogPauseOption::PauseForClick, SoundEnum::BruinConfident2},
        {Tutorials::TutorialGrandpaState::Happy, "TUTORIAL_UNLOCK_HERO02_4",
         Tutorials::TutorialDialogPauseOption::PauseForClick, SoundEnum::BruinShout},
    }};

    explicit HeroUnlockTutorial(const Row& row) : row_(row) {}

    TutorialID ID() const override { return row_.id; }
    void Init() override;
    void Activate() override;
    void CleanUp() override;
    /// Says so in the log, where scripted runs read what the tutorials did.
    void Complete() override;

    /// The hero the walk shows, while it runs.
    const std::string& HeroToUnlock() const { return heroToUnlock_; }
    /// The guide's lines as shown: the ids' texts with the hero's name filled in.
    const std::array<std::string, 4>& Texts() const { return texts_; }

private:
    void GameLoadedHandler();
    /// The start check's and the skip check's hooks.
    void Hook();
    void CheckToSkipTutorial();
    void DelayCheckGameState();
    void CheckGameState();
    /// The hero the row would show now, or null.
    HeroData* UnlockableHero();
    /// The walk's hand, made again (its dark screen at kDarkScreenZ) when the last went with
    /// its target; null when its template is missing.
    TutorialHandView* Hand();
    engine::Routine StartTutorial();
    /// Points at the tab or button `find` answers and waits for its tap; false (logged, the
    /// walk ended) when it does not come. A hero unlocked meanwhile counts as the tap.
    engine::RoutineOf<bool> TapStep(std::function<engine::Clickable*()> find, float degrees, const char* missing);
    /// The unlock's reveal and the hero's information panel seen through; false (logged, the
    /// walk ended) when they do not come in time.
    engine::RoutineOf<bool> WaitForTheHero();
    void UpdateTeamWithNewHero();
    bool HeroUnlocked() const;
    void SetGuideShown(bool shown);
    void EndUnfinished(const std::string& why);
    /// The way back to the map not taken: logged, and completed, since the hero is unlocked.
    void CompleteAnotherWay(const std::string& why);

    const Row& row_;
    std::string heroToUnlock_;
    std::array<std::string, 4> texts_;
    engine::Handle<TutorialHandView> tutorialHand_;
    engine::Handle<TutorialRoutineHost> routines_;
    engine::Handle<Tutorials::DialogSystemScript> dialogue_;
    engine::Subscription gameLoaded_, stateChanged_, shardChanged_, rankChanged_;
    engine::RoutineHandle pendingCheck_;
    bool topBarMoved_ = false;
};

/// Hero4Unlock and Hero5Unlock, in registry order.
extern const HeroUnlockTutorial::Row kHeroUnlocks[2];
