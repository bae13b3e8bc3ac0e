#pragma once
// The program's command line: the options of one run, read and checked before anything starts.
//
// Every value is checked where it enters, and so is every combination that could only wait for
// ever (an autoplay without a battle, a battle without a stage id, a Sim2 run without balls),
// play other than asked (a hero twice in --team), write outside its own file (a --sim-file with
// a path) or into the player's own folder (an empty --data-dir): a bad command line ends the program
// at once with one line on stderr that names the option, and ExitStatus::Usage.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "src/app/ExitStatus.h"

struct CommandLine {
    bool headless = false;
    int64_t frames = -1;  ///< quit after this many frames; -1 runs until the game quits
    std::string screenshot;
    /// The run's base seed: --seed, else drawn from the system's entropy (seedDrawn), so that
    /// launches meet different rolls; a battle replays from the seed its log line names.
    uint64_t seed = 0;
    bool seedDrawn = false;
    std::string dataDir;
    /// The game server's address (--server); empty: BRACKENFALL_SERVER_URL, else offline.
    std::string serverUrl;
    /// --infodoc-sync: check the design documents with the game server at start-up and store
    /// the outdated ones (a run without a server refuses it).
    bool infoDocSync = false;
    bool gallery = false;
    std::string battleStage;  ///< empty: no developers' battle
    bool autoplay = false;
    int battles = 1;  ///< with autoplay: battles of battleStage played one after the other
    std::vector<std::string> team;  ///< the battle's heroes by id; empty: the first unlocked heroes
    int mana = -1;  ///< the battle's starting mana charge (--mana); -1: the team's usual start
    int ballDurability = 0;  ///< every ball's durability at launch (--ball-durability); 0: its hero's
    int autoplayCampaign = 0;  ///< campaign stages the autoplay plays from the menu; 0: none
    bool acceptPrivacy = false;
    bool quitAtMenu = false;  ///< quit in the frame the game has loaded and shows its menu
    /// --tutorials on|off: whether a tutorial starts by itself (a fresh folder's opening, a
    /// menu's lesson); off starts a fresh folder on the menus. The developers' battles,
    /// simulations and the stage editor start none either way.
    bool tutorials = true;
    /// The developers' simulation: its stage (empty: none) and its run.
    std::string simulateStage;
    std::string simMode = "Sim1";
    int simPositions = 1;
    int simAngles = 1;
    /// The most shots a Sim1 run plays (positions times angles): beyond it a run would take
    /// hours, so the command line refuses it.
    static constexpr int64_t kMaxSimulationShots = 100000;
    int simIterations = 1;
    int simBalls = -1;  ///< -1: the first hero's own ball count
    std::string simFile = "simulation";
    /// The developers' stage export (--export-stage ID FILE): the stage's id (empty: none) and
    /// the file its document is written to.
    std::string exportStage;
    std::string exportFile;
    bool stageEditor = false;  ///< open the stage editor once the game has loaded
    /// The developers' script of a player's steps (--ui-script, headless); empty: none.
    std::string uiScript;

    /// The options of `argv`, or the status to exit with at once: Done after --help (printed
    /// on stdout), Usage after a one-line message on stderr. O(arguments).
    static std::variant<CommandLine, ExitStatus> Parse(int argc, const char* const* argv);
};
