#pragma once
// The game's switchable log: every feature's diagnostics go through it, and one flag
// silences them all. Messages written straight to the engine log are not affected.

#include <string_view>

namespace engine {
class Object;
}

class ZVDebug {
public:
    /// On in every build; nothing in the game turns it off.
    static constexpr bool DebugEnabled = true;

    /// Forwards to the engine log at debug level (not echoed by default) while DebugEnabled.
    static void LogDebug(std::string_view message, const engine::Object* context = nullptr);
    /// Forwards to the engine log at info level while DebugEnabled; `context` names the object.
    static void Log(std::string_view message, const engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    /// An error here is not an exception: it never triggers the fatal-error handling.
    static void LogError(std::string_view message, const engine::Object* context = nullptr);
};
