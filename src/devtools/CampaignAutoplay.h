#pragma once
// The developers' campaign autoplay: plays the next campaign stages from the menu as a player
// would, with injected taps on the real buttons found by name: the main tab, the stage's area
// on the map, the stage row's battle button, the team selection's team upgrade (below) and
// its start button, the battle's shots and skills (AutoplayShooter), the end-of-battle panel's
// continue button, and back on the map. The game is saved after each stage played, and then the stage prints one JSON line
// on standard output (kLineKeys). Any save of the run that fails (the start's, a server
// reply's, the stage's own) ends the run at once with ExitStatus::DataFolderUnusable, before
// the stage is reported. After the last stage the run quits with ExitStatus::Done.
//
// Between two stages the heroes are looked after as a player would:
// on the hero tab every hero whose shards and the gold suffice is unlocked by a tap on its card,
// its reveal continued and its information panel closed; an owned hero whose shards and gold
// buy its next star gets it, and on the main page every claimable objective is collected
// (AutoplayUpkeep); in the team selection the empty slots
// are filled from the available heroes in the list's order. An alert that refuses the start
// (the team not full among them) is acknowledged, the team filled again and the start pressed
// again; a pre-battle warning is accepted.
//
// Before each start the team is trained as a player would: while the team selection's team
// upgrade button is lit, a tap opens the team upgrade panel, a tap on its upgrade button sends
// the plan the player's holdings afford, and its close button leads back. The autoplay plays in
// the upgrade experiment's panel group: offline no server assigns a group, and the control
// group's team selection has no upgrade button.
//
// A fresh game opens on its tutorial battles: the road plays them first (PlayTheOpening); the
// first stage's battle then teaches the skill, whose hand the road follows (its button, then
// the enemy to aim at). A guide's walk in the menus is followed where its hand points, a new
// hero's card watched to its reveal and the reveal continued.
//
// The next stage is the first Normal stage, in campaign order, that is unlocked and not yet
// won; a lost battle is played again, but first, as a player stuck on a stage does, the road
// farms: it replays the last won stage not yet mastered (under three stars) for its gold and
// experience, which the team upgrade then spends, once after each loss and at
// most a third of the stages asked for in the whole run; a farm lost is not farmed again. Every step waits with a time limit: a button that does
// not come, a panel that does not open or a battle that does not end breaks the road, which
// is logged on stderr and ends the run with ExitStatus::CampaignRoadBroken. A restart panel
// (the server's error 8000 or 8808, a server that stays unreachable) ends it at once with
// ExitStatus::RestartAsked and a line naming the panel.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/app/ExitStatus.h"
#include "src/model/CampaignStageKey.h"
#include "src/model/Item.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class AutoplayShooter;
class AutoplayUpkeep;

class CampaignAutoplay : public engine::Component {
public:
    struct Request {
        int stages = 1;  ///< stages to play, at least 1
    };
    /// The keys of a printed line: the stage design id, the stage's key "[a-d-s]", "Pass" or
    /// "Fail", the stage's stars after the battle, the granted items (type, id, amount) and the
    /// battle's seed, which replays it.
    struct LineKeys {
        static constexpr const char* StageId = "stage_id";
        static constexpr const char* StageKey = "stage";
        static constexpr const char* Result = "result";
        static constexpr const char* Stars = "stars";
        static constexpr const char* Rewards = "rewards";
        static constexpr const char* Seed = "seed";
    };
    /// Time limits of the steps, in game seconds.
    static constexpr double kMenuTimeout = 60;
    static constexpr double kBattleTimeout = 1800;
    /// The wait for a panel's opening or a page's slide before a tap, and between two looks at
    /// the panels, in game seconds.
    static constexpr double kSettle = 0.6, kStepPause = 0.1;
    /// Taps on a button that must open a panel, before the road is broken.
    static constexpr int kTapTries = 3;
    /// Farm replays after each lost battle of the next stage.
    static constexpr int kFarmPerLoss = 1;

    /// Starts the road once the game has loaded (the spine must exist). O(1).
    static CampaignAutoplay* Create(Request request);

    /// The stage the road plays next: the first unlocked Normal stage not yet won; nothing
    /// when every unlocked one is won. O(stages).
    static std::optional<CampaignStageKey> NextStage();
    /// The stage a stuck player replays to farm: the last won Normal stage, in campaign
    /// order, under three stars and not among `lost` (the farms this run lost: a stage won
    /// at the edge of the team's strength pays little when replayed and lost); nothing when
    /// there is none. O(stages x lost).
    static std::optional<CampaignStageKey> FarmStage(const std::vector<CampaignStageKey>& lost = {});

    Request request;

    /// The button the front panel waits on (the end-of-battle panel's continue, the reward
    /// screen's continue, the level-up panel's collect, the login calendar's claim or close, a
    /// new hero's reveal's continue), or null while none waits.
    static engine::Clickable* EndOfBattleButton();
    /// The skip button of the story dialog on the screen, or null while none shows.
    static engine::Clickable* StoryDialogSkipButton();

private:
    engine::Routine Drive();
    /// A new game's opening: its tutorial battles played to their end as a player plays them
    /// (the shooter aims and skips the story, a tap follows the hand); false when they did not
    /// end in time.
    engine::RoutineOf<bool> PlayTheOpening();
    /// Taps what a tutorial's hand points at, or picks the enemy it points at for a skill.
    engine::Routine FollowTheHand(engine::Handle<engine::GameObject> pointed);
    engine::Routine PlayStage();
    /// Trains the team through the team selection's upgrade button and panel when the button is
    /// lit; false when a panel did not open, answer or close in time.
    engine::RoutineOf<bool> UpgradeTheTeam();
    /// Unlocks on the hero tab every hero whose shards and the gold suffice, one card at a
    /// time; false when the tab, a card, the reveal or the panel after it did not come.
    engine::RoutineOf<bool> UnlockTheHeroes();
    /// Fills the team selection's empty slots with taps on the available heroes' items, in
    /// the list's order; false when an item's tap put no hero in a slot in time.
    engine::RoutineOf<bool> FillTheTeam();
    /// Follows a lesson that opened over the team selection (its assignable slots) where its
    /// hand points and reads its guide on, until it ends; closes the panels it leaves open.
    engine::Routine FollowTheTeamLesson();
    /// Waits for the battle the start button asked for: a pre-battle warning is accepted, an
    /// alert that refuses the start is acknowledged, the team filled and the start pressed
    /// again; false when no battle started in time.
    engine::RoutineOf<bool> ConfirmTheStart();
    /// Waits for the battle's end, taps through its panels until the menu is at rest; false
    /// when that did not come in time.
    engine::RoutineOf<bool> LeaveTheEndOfBattle();
    /// Taps through the panels a player would close (the launch's login calendar among them)
    /// until the menu is at rest; false when it did not come to rest in time.
    engine::RoutineOf<bool> BringTheMenuToRest();
    /// UiProbe::WaitUntilOrTimeout: true when `ready` came to hold within `seconds`.
    engine::RoutineOf<bool> Await(std::function<bool()> ready, double seconds);
    engine::RoutineHandle TapButton(engine::Clickable* button);
    /// Taps the front panel's close and waits until it has gone (AutoplayUpkeep::CloseFront);
    /// false when it has no close or stays.
    engine::RoutineOf<bool> CloseTheFrontPanel();
    /// Ends the run: logs `what` and quits with CampaignRoadBroken.
    void Break(const std::string& what);
    /// Logs why the run stops on stderr and quits with `status`.
    void Stop(ExitStatus status, const std::string& what);
    void PrintLine(const CampaignStageKey& key, const engine::Dictionary& result);
    /// The stage to play now: a farm replay while one is owed after a loss of `next` and the
    /// run's cap allows it, else `next`.
    CampaignStageKey ChooseStage(const CampaignStageKey& next);
    /// Counts the battle just played into the farm's budget.
    void CountBattle(const CampaignStageKey& next, const CampaignStageKey& played, const engine::Dictionary& result);

    engine::Handle<AutoplayShooter> shooter;
    engine::Handle<AutoplayUpkeep> upkeep;  ///< the objectives' collects and the heroes' stars
    engine::Renderer::VisibilityWatch watch;  ///< it taps what is shown, headless too
    engine::Subscription loaded;
    engine::Subscription gameComplete;
    engine::Subscription saveFailed;
    engine::Subscription restartAsked;
    std::optional<engine::Dictionary> battleResult;
    std::vector<Item> rewards;  ///< granted by the last battle, as its end-of-battle panel shows them
    bool broken = false;
    int farmsOwed = 0;    ///< farm replays due before the next stage is tried again
    int farmsPlayed = 0;  ///< in the whole run
    std::vector<CampaignStageKey> lostFarms;  ///< farm replays lost in this run
};
