#pragma once
// The statuses the program exits with. Every way a run can end has its own, so a script that
// starts the game (a battle simulation, CI) tells a finished run from a refused one without
// reading the log; `--help` and the README's command-line table list the same ones.

#include <array>
#include <string_view>

enum class ExitStatus : int {
    Done = 0,                  ///< the run ended as asked: its frames ran, the window closed, the battles played
    Failed = 1,                ///< an unexpected error, logged; or the screenshot could not be written
    PrivacyNotAccepted = 2,    ///< headless on a data folder without the privacy consent
    NoWindow = 3,              ///< no display to show a window on
    BattleRefused = 4,         ///< the developers' battle or simulation could not start (an unknown stage id), or --export-stage's id is unknown
    StagesUnreadable = 5,      ///< the built-in "Stages" document does not parse
    DataFolderUnusable = 6,    ///< the data folder cannot be created or written, or --export-stage's file
    SimulationUnfinished = 7,  ///< the simulation ended before its last shot, or wrote no results file
    CampaignRoadBroken = 8,    ///< the campaign autoplay could not go on: a button, panel or battle end did not come
    UiStepFailed = 8,          ///< a --ui-script step did not hold: the same road broken, by a script
    StageNotEditable = 9,      ///< --export-stage: the editor cannot hold the design, or the battle cannot play it
    BattleStalled = 10,        ///< --battle --autoplay: the battle could not end: no damage dealt or taken, or no end in its time (said on stderr)
    RestartAsked = 11,         ///< --autoplay-campaign: the game opened its restart panel (said on stderr)
    Usage = 64,                ///< a bad command line, --ui-script line or BRACKENFALL_SAVE_KEY
    // A run ended by a signal quits through the game's own quit path with 128 + the signal's
    // number (the engine's rule): 130 for SIGINT, 143 for SIGTERM.
};

struct ExitStatusLine {
    int status;
    std::string_view meaning;
};

/// Every status with its meaning, in the order `--help` lists them.
inline constexpr std::array<ExitStatusLine, 15> kExitStatusLines{{
    {int(ExitStatus::Done), "the run ended as asked (its frames ran, the window closed, the battles played)"},
    {int(ExitStatus::Failed),
     "an unexpected error (logged; headless, an exception before the game loaded), or the screenshot could not be "
     "written"},
    {int(ExitStatus::PrivacyNotAccepted), "headless without the privacy consent: see --accept-privacy"},
    {int(ExitStatus::NoWindow), "no window can be shown (no display): use --headless"},
    {int(ExitStatus::BattleRefused), "the --battle or --simulate stage could not start, or the --export-stage id is unknown"},
    {int(ExitStatus::StagesUnreadable), "the built-in Stages document does not parse"},
    {int(ExitStatus::DataFolderUnusable),
     "the data folder cannot be created or written, or the --export-stage file cannot be written"},
    {int(ExitStatus::SimulationUnfinished), "the --simulate run ended before its last shot or wrote no results file"},
    {int(ExitStatus::CampaignRoadBroken),
     "the --autoplay-campaign run could not go on (logged on stderr), or a --ui-script step failed"},
    {int(ExitStatus::StageNotEditable),
     "the --export-stage design cannot be held by the stage editor or played by the battle (the line says why)"},
    {int(ExitStatus::BattleStalled),
     "the --battle --autoplay battle could not end: 40 turns without damage dealt or taken, or 30 minutes of game "
     "time (said on stderr); it has no end line"},
    {int(ExitStatus::RestartAsked),
     "the --autoplay-campaign run met the game's restart panel (the server voided the login or the sync, error 8000 "
     "or 8808, or stayed unreachable): said on stderr"},
    {int(ExitStatus::Usage), "a bad command line, a malformed --ui-script line or a bad BRACKENFALL_SAVE_KEY"},
    {130, "interrupted (SIGINT): quit through the game's quit path"},
    {143, "terminated (SIGTERM): quit through the game's quit path"},
}};
