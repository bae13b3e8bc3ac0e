#pragma once
// Turns any exception that reaches the engine log into the unrecoverable error state:
// saving stops for the rest of the run and the error panel opens. Other levels, errors
// included, are ignored. One handler lasts the engine's run (a value of its RunState), made by
// the composition once the game's singletons are.

#include "engine/core/Event.h"
#include "engine/core/Log.h"

class ExceptionHandlerScript {
public:
    /// The run's handler, made on first use.
    static ExceptionHandlerScript& OfRun();

    ExceptionHandlerScript();
    ExceptionHandlerScript(const ExceptionHandlerScript&) = delete;
    ExceptionHandlerScript& operator=(const ExceptionHandlerScript&) = delete;

    /// Handles one log message; only the exception level counts.
    void HandleException(const engine::LogMessage& message);

private:
    // One subscription for the run: a restart keeps it instead of stacking a second panel on
    // every exception.
    engine::Subscription subscription_;
};
