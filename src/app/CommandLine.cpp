#include "src/app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <limits>

namespace {

/// A whole number in decimal digits from `min` to T's largest, nothing around it. CLI11's own
/// conversion wraps a negative unsigned and its range message prints the bounds as doubles.
template <class T>
CLI::Validator WholeNumberFrom(T min) {
    return CLI::Validator(
        [min](std::string& text) {
            T value{};
            const char* end = text.data() + text.size();
            auto [stop, error] = std::from_chars(text.data(), end, value);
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
        std::snprintf(number, sizeof number, "%5d  ", line.status);
        help += number + std::string(line.meaning) + "\n";
    }
    return help;
}

}  // namespace

std::variant<CommandLine, ExitStatus> CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine options;
    CLI::App cli{"Brackenfall: aim, launch every hero's balls at once, and clear the board."};
    cli.footer(ExitStatusHelp());
    cli.add_flag("--headless", options.headless, "Run without a window on a fixed virtual clock");
    cli.add_option("--frames", options.frames, "Quit after this many frames")->check(WholeNumberFrom<int64_t>(0));
    cli.add_option("--screenshot", options.screenshot, "Write the last frame as a PNG to this file");
    cli.add_option("--seed", options.seed, "Seed of the gameplay and cosmetic random generators")
        ->check(WholeNumberFrom<uint64_t>(0));
    cli.add_option("--data-dir", options.dataDir, "Folder for saves and preferences (default: $XDG_DATA_HOME/brackenfall)");
    cli.add_flag("--accept-privacy", options.acceptPrivacy,
                 "Accept the privacy statement for this data folder, as its panel's accept button does "
                 "(a headless run cannot show the panel)");
    cli.add_flag("--gallery", options.gallery, "Developers: show the layout and visual components instead of the game");
    CLI::Option* battle =
        cli.add_option("--battle", options.battleStage,
                       "Developers: once loaded, play a battle of this stage with the first heroes");
    CLI::Option* autoplay =
        cli.add_flag("--autoplay", options.autoplay,
                     "With --battle: fire a seeded shot whenever the aimer is ready, print the end parameters as one "
                     "JSON line and quit")
            ->needs(battle);
    cli.add_option("--battles", options.battles,
                   "With --battle and --autoplay: play this many battles one after the other, battle i seeded "
                   "with --seed + i, one end line each")
        ->check(WholeNumberFrom<int>(1))
        ->needs(battle)
        ->needs(autoplay);
    try {
        cli.parse(argc, argv);
        // CLI11 takes the next argument as the value of an empty "--battle=", so an option there
        // is a missing stage id too; a battle that never starts is what an autoplay would wait for.
        const std::string& stage = options.battleStage;
        if (battle->count() > 0 && (stage.empty() || stage.front() == '-'))
            throw CLI::ValidationError("--battle", "needs a stage id, e.g. Area00Stage00, got \"" + stage + "\"");
    } catch (const CLI::CallForHelp& help) {
        cli.exit(help);
        return ExitStatus::Done;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "brackenfall: %s (see --help)\n", error.what());
        return ExitStatus::Usage;
    }
    return options;
}
