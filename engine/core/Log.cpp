/*
 * Funnels the per-level shorthands into one Write, which echoes to stderr if the settings allow
 * and then passes the message to the subscribers of a process-wide event. The echo settings and
 * the event share one state object, so a changed setting applies from the next message on.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
struct LogState {
    Event<const LogMessage&> onMessage;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};
// Built on the first call, so a message logged during another file's static initialization still
// finds a constructed state.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Debug(std::string_view text, std::string_view context) { Write(LogLevel::Debug, text, context); }
void Log::Info(std::string_view text, std::string_view context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, std::string_view context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, std::string_view context) { Write(LogLevel::Error, text, context); }
void Log::Exception(std::string_view text, std::string_view context) { Write(LogLevel::Exception, text, context); }

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    auto& state = State();
    // Relies on the enumerators running from least to most severe: at the default Info (1), Debug
    // (0) is not printed.
    if (state.echo && level >= state.echoLevel) {
        // Lengths are passed explicitly because a string_view need not end in a NUL.
        if (context.empty())
            std::fprintf(stderr, "[%s] %.*s\n", ToString(level), int(text.size()), text.data());
        else
            std::fprintf(stderr, "[%s] %.*s (%.*s)\n", ToString(level), int(text.size()), text.data(),
                         int(context.size()), context.data());
    }
    state.onMessage.Invoke(LogMessage{level, std::string(text), std::string(context)});
}

Event<const LogMessage&>& Log::OnMessage() { return State().onMessage; }
void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }

}  // namespace engine
