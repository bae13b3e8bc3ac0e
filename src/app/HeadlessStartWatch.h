#pragma once
// Ends a headless run whose start-up failed. An exception that reaches the log opens the
// unrecoverable error panel (ExceptionHandlerScript), which a headless run has no one to
// answer: before the game has loaded it would idle for ever. While the watch lives, the first
// exception logged before the game has loaded prints one line on stderr and quits the engine
// with ExitStatus::Failed. Once loaded, exceptions take the panel's way, as in a window.

#include "engine/core/Event.h"

namespace engine {
class Engine;
struct LogMessage;
}  // namespace engine

class HeadlessStartWatch {
public:
    /// Watches the log for the run of `engine`, which must outlive the watch. O(1).
    explicit HeadlessStartWatch(engine::Engine& engine);

private:
    void Heard(const engine::LogMessage& message);

    engine::Engine& engine_;
    engine::Subscription subscription_;
    bool reported_ = false;
};
