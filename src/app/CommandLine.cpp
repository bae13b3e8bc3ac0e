/*
 * Turns the program's arguments into a CommandLine to run with, or an ExitStatus to end with.
 * CLI11 writes values straight into the result's fields while parsing: validators judge single
 * values, and needs and excludes judge which options may stand together. The Check functions run
 * after the parse for what those rules do not cover, such as a hero named twice or the product of
 * two options. They throw the same kind of error as CLI11, so Parse reports every refusal in one
 * place.
 */
#include "src/app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>

#include "src/foundation/SimulationFileName.h"

namespace {

/// A whole number in decimal digits from `min` to T's largest, nothing around it. CLI11's own
/// conversion wraps a negative unsigned and its range message prints the bounds as doubles.
template <class T>
CLI::Validator WholeNumberFrom(T min) {
    // A CLI11 validator answers with an empty string to accept and with a message to refuse.
    return CLI::Validator(
        [min](std::string& text) {
            T value{};
            const char* end = text.data() + text.size();
            auto [stop, error] = std::from_chars(text.data(), end, value);
            // All three conditions are needed: the error code catches empty text and overflow
            // (2147483648 for an int), `stop == end` catches a tail as in "12x", and the last one
            // a number below `min`. from_chars skips no leading space and takes no plus sign, so
            // those are refused too.
            if (error == std::errc{} && stop == end && value >= min) return std::string();
            return "expected a whole number from " + std::to_string(min) + " to " +
                   std::to_string(std::numeric_limits<T>::max()) + ", got \"" + text + "\"";
        },
        "INT");
}

std::string ExitStatusHelp() {
    std::string help = "Exit statuses:\n";
    for (const ExitStatusLine& line : kExitStatusLines) {
        char number[8];
        // Five columns, two spaces and the terminator fill the 8 bytes exactly; status 10 becomes
        // three spaces, "10" and two spaces, which lines up the meanings.
        std::snprintf(number, sizeof number, "%5d  ", line.status);
        help += number + std::string(line.meaning) + "\n";
    }
    return help;
}

/// The stage id of `option`, when given. CLI11 takes the next argument as the value of an
/// empty "--battle=", so an option there is a missing stage id too; a battle that never
/// starts is what an autoplay would wait for.
void CheckStageId(const CLI::Option& option, const std::string& stage) {
    // count() tells an option left out from one given empty. The empty test comes first because
    // front() needs a character. In "--battle= --autoplay" the stage arrives as "--autoplay" and
    // is refused by its dash.
    if (option.count() > 0 && (stage.empty() || stage.front() == '-'))
        throw CLI::ValidationError(option.get_name(), "needs a stage id, e.g. Area00Stage00, got \"" + stage + "\"");
}

/// The value of `option`, when given: an empty one would act as no option (for --data-dir, the
/// player's own folder; for --server, the offline game) with no word said.
void CheckValueGiven(const CLI::Option& option, const std::string& value, const char* what) {
    if (option.count() > 0 && value.empty())
        throw CLI::ValidationError(option.get_name(), std::string("needs ") + what + ", got an empty value");
}

/// The path of `option`, when given: not empty, and one that starts with '-' is the next option
/// taken as the value.
void CheckPathGiven(const CLI::Option& option, const std::string& path, const char* what) {
    // This must come first: it throws for a given but empty path, and the return below covers an
    // option left out, so front() is never called on an empty string.
    CheckValueGiven(option, path, what);
    if (option.count() == 0) return;
    if (path.front() == '-')
        throw CLI::ValidationError(option.get_name(), std::string("needs ") + what + ", got \"" + path + "\" (write ./" +
                                                          path + " for a name that starts with '-')");
}

/// A hero named twice would play twice in one team (with pool skills or without).
void CheckTeam(const std::vector<std::string>& team) {
    // Cuts off the skills: "Hero03:Assignable_Barrage" gives "Hero03". Without a colon find
    // returns npos and substr keeps the whole entry. So "Hero03,Hero03:Assignable_Barrage" is
    // refused as the same hero twice.
    auto heroOf = [](const std::string& entry) { return entry.substr(0, entry.find(':')); };
    for (size_t i = 0; i < team.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (heroOf(team[i]) == heroOf(team[k]))
                throw CLI::ValidationError("--team", "names hero \"" + heroOf(team[i]) + "\" twice");
}

/// The simulation's options whose combinations are checked after parsing.
struct SimulationOptions {
    // The pointers belong to the CLI::App that made the options and are valid only while it lives.
    // They are kept for count(), since a value equal to its default does not show whether it was
    // typed.
    CLI::Option* simulate;
    CLI::Option* positions;
    CLI::Option* angles;
    CLI::Option* iterations;
};

/// The simulation's options: each needs --simulate, which excludes --battle.
SimulationOptions AddSimulationOptions(CLI::App& cli, CommandLine& options, CLI::Option* battle) {
    SimulationOptions added{};
    // Added before the rest, which name it in needs(). CLI11 applies excludes in both directions,
    // so --battle needs no matching call; needs works one way, so --simulate may stand alone.
    added.simulate =
        cli.add_option("--simulate", options.simulateStage,
                       "Developers: once loaded, run a simulation battle of this stage with the first heroes: scripted "
                       "shots of the first hero (its own ball damage, no skills), results written as CSV to "
                       "<sim-file>/<sim-file>.csv in the working folder, then quit")
            ->excludes(battle);
    CLI::Option* simulate = added.simulate;
    // The match is exact, letter case included: "sim1" is refused.
    cli.add_option("--sim-mode", options.simMode,
                   "With --simulate: Sim1 (one shot per launch position and angle, each on a fresh board) or Sim2 "
                   "(random shots until the board clears, once per iteration)")
        ->check(CLI::IsMember({"Sim1", "Sim2"}))
        ->needs(simulate);
    added.positions =
        cli.add_option("--sim-positions", options.simPositions,
                       "With --simulate and Sim1: launch positions across the board (default 1, the centre)")
            ->check(WholeNumberFrom<int>(1))
            ->needs(simulate);
    added.angles = cli.add_option("--sim-angles", options.simAngles,
                                  "With --simulate and Sim1: launch angles per position, from the leftmost to the "
                                  "rightmost aim (default 1, straight up)")
                       ->check(WholeNumberFrom<int>(1))
                       ->needs(simulate);
    added.iterations =
        cli.add_option("--sim-iterations", options.simIterations, "With --simulate and Sim2: boards to clear (default 1)")
            ->check(WholeNumberFrom<int>(1))
            ->needs(simulate);
    // A shot of no balls never ends, so neither would the simulation.
    cli.add_option("--sim-balls", options.simBalls, "With --simulate: balls per shot (default: the first hero's own)")
        ->check(WholeNumberFrom<int>(1))
        ->needs(simulate);
    // Carries no validator; CheckSimulation judges the name after the parse, and so judges the
    // default name as well.
    cli.add_option("--sim-file", options.simFile,
                   "With --simulate: a bare file name (no path) naming the results folder and file (default "
                   "\"simulation\")")
        ->needs(simulate);
    return added;
}

/// The combinations of the simulation's options that could not run as asked.
void CheckSimulation(const CommandLine& options, const SimulationOptions& given) {
    // Without --simulate no simulation runs, and needs() has already refused its other options, so
    // nothing is left to compare.
    if (given.simulate->count() == 0) return;
    if (std::optional<std::string> problem = SimulationFile::NameProblem(options.simFile))
        throw CLI::ValidationError("--sim-file", *problem);
    // The member check lets in two names only, so whatever is not Sim2 is treated as Sim1 below.
    const bool sim2 = options.simMode == "Sim2";
    // Asks whether the option was given, not what it holds: an explicit 1 with Sim2 is refused
    // although it equals the default.
    for (const CLI::Option* grid : {given.positions, given.angles})
        if (sim2 && grid->count() > 0) throw CLI::ValidationError(grid->get_name(), "applies to --sim-mode Sim1 only");
    if (!sim2 && given.iterations->count() > 0)
        throw CLI::ValidationError("--sim-iterations", "applies to --sim-mode Sim2 only");
    // Counted wide: the product of two ints may pass an int.
    const int64_t shots = int64_t(options.simPositions) * options.simAngles;
    // A count equal to the limit passes. 50000 positions by 50000 angles make 2500000000 shots,
    // past an int's 2147483647, which is why the first factor is widened before multiplying.
    if (!sim2 && shots > CommandLine::kMaxSimulationShots)
        throw CLI::ValidationError("--sim-angles", "with --sim-positions makes " + std::to_string(shots) +
                                                       " shots, more than the " +
                                                       std::to_string(CommandLine::kMaxSimulationShots) +
                                                       " a simulation plays");
}

}  // namespace

// The app keeps references to the fields of `options` and to the locals `tutorials` and
// `exportArguments`, so these must stay in place until the parse is over. Options are added in an
// order that lets needs and excludes name earlier ones, and a pointer is kept just for those that
// a later rule or check refers to. A new option that replaces the normal run has to exclude the
// other such options here.
std::variant<CommandLine, ExitStatus> CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine options;
    CLI::App cli{"Brackenfall: aim, launch every hero's balls at once, and clear the board."};
    cli.footer(ExitStatusHelp());
    CLI::Option* headless = cli.add_flag("--headless", options.headless, "Run without a window on a fixed virtual clock");
    // 0 is accepted; a negative count is refused by the validator before CLI11 converts the text.
    CLI::Option* frames =
        cli.add_option("--frames", options.frames, "Quit after this many frames")->check(WholeNumberFrom<int64_t>(0));
    CLI::Option* screenshot =
        cli.add_option("--screenshot", options.screenshot, "Write the last frame as a PNG to this file");
    // The whole unsigned 64-bit range is open, and "-1" is refused instead of wrapping to
    // 18446744073709551615.
    CLI::Option* seed =
        cli.add_option("--seed", options.seed,
                       "Seed of the gameplay and cosmetic random generators (default: drawn at random, and logged)")
            ->check(WholeNumberFrom<uint64_t>(0));
    CLI::Option* dataDir = cli.add_option("--data-dir", options.dataDir,
                                          "Folder for saves and preferences (default: $XDG_DATA_HOME/brackenfall)");
    // Taken as plain text: the checks after the parse refuse only an empty value and do not look
    // at the form of the address.
    CLI::Option* server = cli.add_option("--server", options.serverUrl,
                   "The game server, https://host[:port] (http:// only for the loopback host); default "
                   "$BRACKENFALL_SERVER_URL, and without either the game plays offline. A malformed address is "
                   "refused with a message and the game plays offline");
    cli.add_flag("--infodoc-sync", options.infoDocSync,
                 "Check the design documents with the game server at start-up and store the outdated ones in the "
                 "data folder; needs a game server (--server or $BRACKENFALL_SERVER_URL)");
    cli.add_flag("--accept-privacy", options.acceptPrivacy,
                 "Accept the privacy statement for this data folder, as its panel's accept button does "
                 "(a headless run cannot show the panel)");
    // The option takes a word while the result holds a bool, so it is parsed into this local and
    // translated after the parse. Its starting value makes an absent option mean on.
    std::string tutorials = "on";
    cli.add_option("--tutorials", tutorials,
                   "Developers: on (default) or off; off starts no tutorial by itself, so a fresh data folder "
                   "opens on the menus instead of the opening cutscene and tutorial battle; statuses are kept as "
                   "saved")
        ->check(CLI::IsMember({"on", "off"}));
    CLI::Option* gallery = cli.add_flag("--gallery", options.gallery, "Developers: show the layout and visual components instead of the game");
    CLI::Option* battle =
        cli.add_option("--battle", options.battleStage,
                       "Developers: once loaded, play a battle of this stage with the first heroes");
    // needs is one-sided: --autoplay without --battle is refused, while --battle alone leaves the
    // shots to the player.
    CLI::Option* autoplay =
        cli.add_flag("--autoplay", options.autoplay,
                     "With --battle: fire a seeded shot whenever the aimer is ready, print the end parameters as one "
                     "JSON line and quit (a battle 40 turns without damage dealt or taken, or 30 minutes of game time "
                     "without an end, ends the run with 10)")
            ->needs(battle);
    cli.add_option("--battles", options.battles,
                   "With --battle and --autoplay: play this many battles one after the other, battle i seeded "
                   "with --seed + i, one end line each")
        ->check(WholeNumberFrom<int>(1))
        ->needs(battle)
        ->needs(autoplay);
    // The comma splits one argument into entries, and the colons stay inside each entry:
    // "Hero03:Assignable_Barrage,Hero09" gives two. Whether the ids exist is not checked during
    // the parse.
    cli.add_option("--team", options.team,
                   "With --battle: the heroes of the team by id, comma-separated (e.g. Hero03,Hero09); a hero "
                   "written Hero03:Assignable_Barrage also plays those assignable pool skills (Skills document keys, "
                   "colon-separated) at level 1; unknown ids or keys, or more heroes than a team holds refuse the battle")
        ->delimiter(',')
        ->needs(battle);
    // 0 is allowed, for a battle that starts without charge. There is no upper bound here because
    // the bar's size depends on the player's level.
    cli.add_option("--mana", options.mana,
                   "With --battle: the team's mana charge at the start of each battle (default 3), at most the "
                   "charge bar's points (10 and one more per ten player levels); a larger value starts it full")
        ->check(WholeNumberFrom<int>(0))
        ->needs(battle);
    // A ball of no durability would break on its first hit: 1 is the least that plays.
    cli.add_option("--ball-durability", options.ballDurability,
                   "With --battle: every ball's durability at launch, the enemy hits it takes before it breaks "
                   "(default: its hero's, 60 with the hero's bonuses)")
        ->check(WholeNumberFrom<int>(1))
        ->needs(battle);
    CLI::Option* campaign = cli.add_option("--autoplay-campaign", options.autoplayCampaign,
                   "Developers: play the next this many campaign stages from the menu by tapping the real buttons "
                   "(map, stage, team selection, the battle's shots, the reward panels), print one JSON line per "
                   "stage, save after each and quit")
        ->check(WholeNumberFrom<int>(1))
        ->excludes(battle);
    const SimulationOptions simulation = AddSimulationOptions(cli, options, battle);
    // Stands apart from the option's own chain because --simulate is added only after it.
    campaign->excludes(simulation.simulate);
    // Each excluded option sets either another end for the run or something to do after loading,
    // which quitting at the menu would cut off.
    CLI::Option* quitAtMenu =
        cli.add_flag("--quit-at-menu", options.quitAtMenu,
                     "Developers: quit (status 0) in the frame the game has loaded and reached its menu, to time a "
                     "cold start")
            ->excludes(frames)
            ->excludes(battle)
            ->excludes(campaign)
            ->excludes(simulation.simulate);
    // --screenshot and --seed remain allowed beside a script, as does --stage-editor.
    CLI::Option* uiScript = cli.add_option("--ui-script", options.uiScript,
                   "Developers, with --headless: once loaded, play this file's steps as a player's taps, one a "
                   "line (tap NAME, tap-hand, type NAME TEXT, wait NAME [SECONDS], expect TEXT, autoplay [until NAME "
                   "[SECONDS]], scroll NAME, frames N, screenshot FILE, # comment), print \"ok STEP\" or \"failed STEP: "
                   "why\" for each, save and quit; --seed seeds the autoplay's shots")
        ->needs(headless)
        ->excludes(frames)  // a run cut short would exit 0 before its last step
        ->excludes(battle)
        ->excludes(campaign)
        ->excludes(simulation.simulate)
        ->excludes(quitAtMenu);
    // CLI11 fills one target per option, so both values land in this vector and are given to their
    // own fields after the parse.
    std::vector<std::string> exportArguments;
    // Exactly two values are expected; a stage id without a file is a parse error, so the later
    // at(0) and at(1) find their elements.
    CLI::Option* exportStage =
        cli.add_option("--export-stage", exportArguments,
                       "Developers, with --headless: load the stage design of this id (as --battle takes it) into the "
                       "stage editor's document, write it back as a stage document to FILE and quit; reads and "
                       "writes no save")
            ->expected(2)
            ->type_name("STAGE_ID FILE")
            ->needs(headless)
            ->excludes(frames)
            ->excludes(screenshot)
            ->excludes(battle)
            ->excludes(campaign)
            ->excludes(simulation.simulate)
            ->excludes(quitAtMenu)
            ->excludes(uiScript)
            ->excludes(gallery);
    // Neither --ui-script nor --frames is excluded, so a script can work the editor and a run with
    // it can be limited in length.
    cli.add_flag("--stage-editor", options.stageEditor,
                 "Developers: once loaded, open the stage editor: paint a stage's waves, save it as a stage "
                 "document in the data folder's StageEditor folder, and test it in a battle")
        ->excludes(battle)
        ->excludes(campaign)
        ->excludes(simulation.simulate)
        ->excludes(quitAtMenu)
        ->excludes(exportStage)
        ->excludes(gallery);
    // The checks after the parse stand inside the try as well, so that their ValidationError, a
    // kind of ParseError, ends in the same message and status as CLI11's own errors.
    try {
        cli.parse(argc, argv);
        // The vector is empty when the option is absent, and at() would then throw an exception
        // that neither catch below takes.
        if (exportStage->count() > 0) {
            options.exportStage = exportArguments.at(0);
            options.exportFile = exportArguments.at(1);
            CheckStageId(*exportStage, options.exportStage);
            CheckPathGiven(*exportStage, options.exportFile, "a file after the stage id");
        }
        CheckStageId(*battle, options.battleStage);
        CheckStageId(*simulation.simulate, options.simulateStage);
        CheckPathGiven(*dataDir, options.dataDir, "a folder");
        // Paths are checked here and not by a validator, as an empty value or a swallowed option
        // name deserves a message that says what was wanted.
        CheckPathGiven(*uiScript, options.uiScript, "a file");
        CheckPathGiven(*screenshot, options.screenshot, "a file");
        CheckValueGiven(*server, options.serverUrl, "an address");
        CheckTeam(options.team);
        CheckSimulation(options, simulation);
        options.tutorials = tutorials == "on";
        // Comes after the checks, so a refused command line draws nothing. seedDrawn marks a drawn
        // seed, which the number itself cannot show; a typed 0 counts as given.
        if (seed->count() == 0) {
            options.seed = std::random_device()();
            options.seedDrawn = true;
        }
    } catch (const CLI::CallForHelp& help) {
        // exit() prints the help text with its footer. CallForHelp is itself a ParseError, so this
        // handler has to precede the general one, or asking for help would count as wrong usage.
        cli.exit(help);
        return ExitStatus::Done;
    } catch (const CLI::ParseError& error) {
        // Written by hand instead of through cli.exit, which keeps the program's own prefix and
        // lets the returned status be Usage whatever code CLI11 attaches to the error.
        std::fprintf(stderr, "brackenfall: %s (see --help)\n", error.what());
        return ExitStatus::Usage;
    }
    return options;
}
