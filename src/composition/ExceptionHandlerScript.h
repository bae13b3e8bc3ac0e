#pragma once
// Turns any exception that reaches the engine log into the unrecoverable error state:
// saving stops for the rest of the run and the error panel opens. Other levels, errors
// included, are ignored.

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "src/foundation/Singleton.h"

class ExceptionHandlerScript : public Singleton<ExceptionHandlerScript> {
public:
    ExceptionHandlerScript();

    /// Handles one log message; only the exception level counts.
    void HandleException(const engine::LogMessage& message);

private:
    // One subscription per handler object: the handler of a restarted run replaces the old
    // one instead of stacking a second panel on every exception.
    engine::Subscription subscription_;
};
