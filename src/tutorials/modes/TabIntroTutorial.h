#pragma once
// The introductions of the features that open with the player's progress and live behind a tab
// of the menu: the towers (Dungeon) and the gauntlet behind the Event tab, guilds behind the
// Guild tab. Each differs only in its row of kTabIntros.
//
// At the game's load a tutorial whose lesson is already learned (a tower stage won, a gauntlet
// tier reached, a guild joined or the guild level passed) is skipped for good. Otherwise its
// start check runs at the load and at its feature's own event (the towers' unlock, a level-up):
// once the feature is open it starts in the menus at once, or at the next change to the menus,
// with no other tutorial running (one that finds another running waits for the next event or
// load). It closes the panels, moves the Event tab's sub-menus out, brings up the Main tab and,
// once the screen is free, points at the feature's tab over a dark screen, then (Event) at the
// feature's entry in the event list. Tapping the last target completes the tutorial, saved at
// once; the gauntlet's first shows an alert whose OK completes it, with the hand on that OK.
//
// A pop-up that opens over the menu while the walk runs (the calendar of the same level-up, a
// server's error) puts the hand and the guide aside until it is closed (LessonCover).
//
// Leaving the tab another way parks the hand; coming back points again. An entry that is not in
// the list completes the tutorial with a log line, never leaving it waiting.
//
// The guide speaks its lines (Row::lines) over the walk: a line that waits for the tutorial
// holds while the hand points, and the tap on the target lets the next roll; the walk ends when
// the player has read the last.
//
// The guilds' walk may first ask the player's name (GuideName::ShouldAsk): its first line waits
// while the name entry is open under the guide, and the walk goes on once a valid name is in.

#include <array>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/MenuTabs.h"
#include "src/model/tutorial/Tutorial.h"
#include "src/tutorials/dialogue/TutorialDialogueScript.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class TutorialHandView;
namespace Tutorials {
class DialogSystemScript;
class TutorialNameInputScript;
}  // namespace Tutorials

class TabIntroTutorial : public Tutorial {
public:
    /// Which event runs the start check besides the load.
    enum class Hook { LevelUp, DungeonsUnlocked };
    struct Row {
        TutorialID id;
        Tab tab;                       // the feature's tab
        std::string_view entryName;    // its entry in the event list; empty: the tab is the target
        Hook hook;
        bool (*learned)();             // at load: the lesson is known already
        bool (*open)();                // the feature is open to the player
        std::string_view alertTitle;   // the closing alert; empty: none
        std::string_view alertText;
        Tutorials::TutorialDialogComposition composition;
        std::array<Tutorials::TutorialDialogueScript, 4> lines;  // the guide's, in order
        size_t lineCount;
        /// Said in place of the first line to a player the guide asks for a name (GuideName);
        /// empty: the walk never asks.
        Tutorials::TutorialDialogueScript nameLine;
        /// Who speaks in place of the guide, by the portrait's id ("dialogue" + it); empty: the guide.
        std::string_view speaker;
    };
    static constexpr float kDarkScreenZ = -30;
    static constexpr float kTopBarZ = -25;

    explicit TabIntroTutorial(const Row& row) : row_(row) {}

    TutorialID ID() const override { return row_.id; }
    void Init() override;
    void CleanUp() override;
    /// Says so in the log, where scripted runs read what the tutorials did.
    void Complete() override;

    /// The hand while the tutorial shows it.
    TutorialHandView* Hand() const { return hand_.Get(); }
    /// The name entry while it is open.
    Tutorials::TutorialNameInputScript* NameEntry() const { return nameEntry_.Get(); }

private:
    void GameLoadedHandler();
    void StartCheck();
    engine::Routine StartTutorial();
    /// Opens the name entry over the guide and waits for a valid name; the entry is gone after.
    engine::Routine AskName();
    void OnTabChanged(Tab tab);
    /// The guide waits for the tutorial, has said everything, or is not shown.
    bool GuideWaits() const;
    void ResumeGuide();
    engine::Routine PointAtEntryOnceTheGuideWaits();
    void PointAtEntry();
    engine::Routine FinishWalk();
    void DestroyDialogue();
    void OnEntryClicked();
    void ShowAlert();
    /// Puts the object the hand brought forward back at its depth, and parks the hand.
    void PutBack(engine::GameObject& target);
    void DestroyHand();

    const Row& row_;
    engine::Subscription gameLoaded_, hook_, stateChanged_, tabChanged_, entryClicked_;
    engine::Handle<TutorialHandView> hand_;
    engine::Handle<Tutorials::DialogSystemScript> dialogue_;
    engine::Handle<Tutorials::TutorialNameInputScript> nameEntry_;
    engine::Handle<engine::GameObject> tab_, entry_;
    engine::RoutineHandle routine_;
    engine::RoutineHandle cover_;  // LessonCover's watch while the walk runs
};

/// The towers', the gauntlet's and the guilds' introductions, in registry order.
extern const TabIntroTutorial::Row kTabIntros[3];
