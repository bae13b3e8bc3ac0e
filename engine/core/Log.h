#pragma once
// The platform log: levelled messages, an optional context, and a hook that sees every message.

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

/// Debug lines are below the default echo level: the hook sees them, stderr does not.
enum class LogLevel { Debug, Info, Warning, Error, Exception };

/// One message as the hook receives it.
struct LogMessage {
    LogLevel level;
    std::string text;
    std::string context;  ///< the object or subsystem the message is about; may be empty
};

/// Process-wide log. Messages are echoed to stderr unless echo is off.
class Log {
public:
    static void Debug(std::string_view text, std::string_view context = {});
    static void Info(std::string_view text, std::string_view context = {});
    static void Warning(std::string_view text, std::string_view context = {});
    static void Error(std::string_view text, std::string_view context = {});
    /// An exception that reached the top of a handler; the game treats it as fatal to the run.
    static void Exception(std::string_view text, std::string_view context = {});
    static void Write(LogLevel level, std::string_view text, std::string_view context = {});

    /// Every message, of every level, after it is echoed.
    static Event<const LogMessage&>& OnMessage();

    /// Turns the stderr echo on or off (tests and headless runs may silence it).
    static void SetEcho(bool echo);
    /// Sets the lowest level that is echoed; the hook always sees everything.
    static void SetEchoLevel(LogLevel level);
};

const char* ToString(LogLevel level);

}  // namespace engine
