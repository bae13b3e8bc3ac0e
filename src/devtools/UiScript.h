#pragma once
// A ui script: the steps a developer's check plays as a player would (UiScriptPlayer), one a
// line of a text file:
//
//     # a comment; blank lines are skipped too
//     tap NAME             the first shown object named NAME or showing the text NAME, tapped
//     wait NAME [SECONDS]  until such an object is shown (default kDefaultWait of game time)
//     expect TEXT          some shown text contains TEXT
//     autoplay             the running battle played to its end with seeded shots
//     autoplay until NAME [SECONDS]
//                          the same, until an object named or showing NAME is shown (by
//                          default within the battle's longest time); the battle goes on
//                          unplayed, so a screenshot next catches a passing effect
//     frames N             N frames pass
//     screenshot FILE      the frame as it is, written as a PNG
//     type NAME TEXT       the input field named NAME (one word) tapped, then TEXT typed
//     scroll NAME          the scroll view holding the first shown object NAME moved to show it
//
// A name or text is the rest of the line and may hold spaces; for wait, a last word that is a
// number is the limit, so a name that ends in a number is given with its limit ("wait Stage 2
// 10"). A line that fits none of these is refused before anything runs, naming the file and
// line, and so is a script without a step.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct UiStep {
    enum class Kind { Tap, TapHand, Wait, Expect, Autoplay, Frames, Screenshot, Scroll, Type };
    Kind kind = Kind::Tap;
    std::string argument;  ///< the name (tap, wait, autoplay until), the text (expect) or the file (screenshot)
    double seconds = 0;    ///< wait, autoplay until: its limit in game seconds (0: the battle's longest)
    int frames = 0;        ///< frames: how many
    std::string typed;     ///< type: the text typed into the field
    int line = 0;          ///< 1-based, in its file
    std::string text;      ///< the line as written, without the spaces around it
};

namespace UiScript {

inline constexpr double kDefaultWait = 10;
/// A wait's longest limit: a day of game time.
inline constexpr double kLongestWait = 86400;
/// The largest script file read; far more than a check ever needs.
inline constexpr std::uintmax_t kMaxFileSize = 1 << 20;

/// The steps of `text`, or why not as "<fileName>:<line>: <problem>". O(length).
std::variant<std::vector<UiStep>, std::string> Parse(std::string_view text, std::string_view fileName);
/// Parse of the regular file at `path` (at most kMaxFileSize bytes), or why it cannot be read.
std::variant<std::vector<UiStep>, std::string> Load(const std::filesystem::path& path);

}  // namespace UiScript
