/*
 * Turns a script's text into a list of steps, or refuses it as a whole: the first bad line ends
 * the parse and its problem comes back instead of the steps. Load checks and reads the file, then
 * hands the text to Parse, which cuts it into lines and passes each command and argument to
 * StepOf. StepOf knows no file or line number, so Parse puts the place before its problem and
 * fills in the step's line and text.
 */
#include "src/devtools/UiScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

namespace UiScript {

namespace {

constexpr std::string_view kBlanks = " \t";

// The result is a view into `text` and lives no longer than it. For "  tap A " first is 2 and the
// last non-blank 6, so 5 characters stay.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// The whole of `text` as a number, or nothing.
template <class T>
std::optional<T> NumberOf(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops without an error at the first character that does not fit, so "5s" would
    // pass as 5 without the check of `stop`. Empty text and a value too large for T are errors.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

/// The step of one line's command and its argument, or the problem.
std::variant<UiStep, std::string> StepOf(std::string_view command, std::string_view argument) {
    UiStep step;
    const auto needs = [&](const char* what) -> std::optional<std::string> {
        if (argument.empty()) return std::string(command) + " needs " + what;
        return std::nullopt;
    };
    if (command == "tap" || command == "expect" || command == "screenshot" || command == "scroll") {
        step.kind = command == "tap"      ? UiStep::Kind::Tap
                    : command == "scroll" ? UiStep::Kind::Scroll
                    : command == "expect" ? UiStep::Kind::Expect
                                          : UiStep::Kind::Screenshot;
        const bool named = command == "tap" || command == "scroll";
        if (auto problem = needs(named ? "a name" : command == "expect" ? "a text" : "a file")) return *problem;
        step.argument = argument;
        return step;
    }
    // A name, and a limit when its last word is a number.
    const auto nameAndLimit = [&](std::string_view words, double limit) -> std::optional<std::string> {
        step.seconds = limit;
        step.argument = words;
        // "Stage 2 10" splits at its last blank into the name "Stage 2" and 10 s, while "Stage 2"
        // alone becomes "Stage" with 2 s. A single word stays a name even when it is a number, and
        // so does a last word that does not parse.
        const size_t lastBlank = words.find_last_of(kBlanks);
        if (lastBlank == std::string_view::npos) return std::nullopt;
        const std::string_view last = words.substr(lastBlank + 1);
        if (std::optional<double> seconds = NumberOf<double>(last)) {
            // from_chars also reads "inf" and "nan". A NaN fails both comparisons, so without
            // isfinite it would get through as a limit.
            if (!std::isfinite(*seconds) || *seconds <= 0 || *seconds > kLongestWait)
                return std::string(command) + " needs a limit of more than 0 and at most " +
                       std::to_string(int(kLongestWait)) + " seconds, got " + std::string(last);
            step.seconds = *seconds;
            step.argument = Trimmed(words.substr(0, lastBlank));
        }
        return std::nullopt;
    };
    if (command == "wait") {
        if (auto problem = needs("a name")) return *problem;
        step.kind = UiStep::Kind::Wait;
        if (auto problem = nameAndLimit(argument, kDefaultWait)) return *problem;
        return step;
    }
    if (command == "type") {
        if (auto problem = needs("a field's name and a text")) return *problem;
        const size_t blank = argument.find_first_of(kBlanks);
        if (blank == std::string_view::npos) return "type needs a text after the field's name";
        step.kind = UiStep::Kind::Type;
        step.argument = argument.substr(0, blank);
        // The argument comes in trimmed, so a blank in it means that a word follows and the typed
        // text is never empty here.
        step.typed = Trimmed(argument.substr(blank));
        return step;
    }
    if (command == "tap-hand") {
        if (!argument.empty()) return "tap-hand takes nothing after it";
        step.kind = UiStep::Kind::TapHand;
        return step;
    }
    if (command == "autoplay") {
        step.kind = UiStep::Kind::Autoplay;
        if (argument.empty()) return step;
        constexpr std::string_view kUntil = "until";
        const std::string_view until = argument.substr(0, argument.find_first_of(kBlanks));
        if (until != kUntil) return "autoplay takes nothing after it but \"until NAME [SECONDS]\"";
        const std::string_view name = Trimmed(argument.substr(kUntil.size()));
        if (name.empty()) return "autoplay until needs a name";
        // The 0 stands for no limit given, and the player then uses its battle timeout. It can't
        // be confused with a written limit, since nameAndLimit refuses a written 0.
        if (auto problem = nameAndLimit(name, 0)) return *problem;
        return step;
    }
    if (command == "frames") {
        step.kind = UiStep::Kind::Frames;
        const std::optional<int> frames = NumberOf<int>(argument);
        if (!frames || *frames < 1)
            return "frames needs a whole number from 1 to " + std::to_string(std::numeric_limits<int>::max()) + ", got \"" +
                   std::string(argument) + "\"";
        step.frames = *frames;
        return step;
    }
    return "unknown step \"" + std::string(command) + "\" (tap, tap-hand, scroll, wait, expect, type, autoplay, frames, screenshot)";
}

}  // namespace

std::variant<std::vector<UiStep>, std::string> Parse(std::string_view text, std::string_view fileName) {
    std::vector<UiStep> steps;
    int number = 0;
    // The bound is <= so that text after the last newline, even empty, counts as a line. A text
    // ending in a newline gives one more blank line, which is skipped, and `end + 1` then passes
    // the size and ends the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string where = std::string(fileName) + ":" + std::to_string(number) + ": ";
        // This runs before comments are skipped, so they are held to it too. Bytes from 0x80 up
        // pass, which lets UTF-8 names through.
        for (const char c : raw)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
                return where + "the line holds a control character";
        const std::string_view line = Trimmed(raw);
        if (line.empty() || line.front() == '#') continue;
        const size_t blank = line.find_first_of(kBlanks);
        const std::string_view command = line.substr(0, blank);
        // Without a blank the command is the whole line, and substr(npos) would throw, hence the
        // separate empty argument.
        const std::string_view argument = blank == std::string_view::npos ? std::string_view() : Trimmed(line.substr(blank));
        std::variant<UiStep, std::string> step = StepOf(command, argument);
        if (const std::string* problem = std::get_if<std::string>(&step)) return where + *problem;
        UiStep& made = std::get<UiStep>(step);
        made.line = number;
        made.text = line;
        steps.push_back(std::move(made));
    }
    if (steps.empty()) return std::string(fileName) + ": holds no step";
    return steps;
}

std::variant<std::vector<UiStep>, std::string> Load(const std::filesystem::path& path) {
    std::error_code error;
    const std::string name = path.string();
    if (!std::filesystem::is_regular_file(path, error)) return name + ": not a readable file";
    // The size is checked before anything is read, so an oversized file never fills memory. The
    // error_code overloads report failures here instead of throwing.
    if (std::filesystem::file_size(path, error) > kMaxFileSize || error)
        return name + ": larger than " + std::to_string(kMaxFileSize) + " bytes";
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) return name + ": cannot be read";
    return Parse(text.str(), name);
}

}  // namespace UiScript
