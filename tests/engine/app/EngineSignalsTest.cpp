// Quitting on signals: SIGINT and SIGTERM reach the frame loop as a flag, and the next frame
// quits through the engine's quit path with 128 + the signal's number.
#include <gtest/gtest.h>

#include <csignal>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/LogCapture.h"

namespace {

// Counts how often the quit path reaches a component, so a quit that skips the scene or runs twice
// shows up.
class QuitListener : public engine::Component {
public:
    int quits = 0;

protected:
    void OnApplicationQuit() override { ++quits; }
};

engine::EngineConfig QuittingOnSignals() {
    engine::EngineConfig config;
    config.quitOnSignals = true;
    return config;
}

using Handler = void (*)(int);

/// The handler `signalNumber` has now.
Handler HandlerOf(int signalNumber) {
    // The word struct is needed because a function of the same name hides the type.
    struct sigaction current {};
    // With a null new action, sigaction only reports the present one and changes nothing.
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

TEST(EngineSignals, ASignalQuitsAtTheNextFrameThroughTheQuitPathWithItsOwnStatus) {
    for (int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        testsupport::LogCapture log;
        engine::Engine engine(QuittingOnSignals());
        auto* listener = engine::GameObject::Create("Listener")->AddComponent<QuitListener>();
        // A frame without a signal comes first, to show that the option alone does not ask for a
        // quit.
        engine.Step();
        ASSERT_FALSE(engine.IsQuitRequested());

        // raise returns only after the handler has run, so the next line already sees all that the
        // handler did.
        std::raise(signalNumber);
        EXPECT_FALSE(engine.IsQuitRequested()) << "the handler only records the signal";
        // With SIGINT as 2 the status is 130, and with SIGTERM as 15 it is 143.
        EXPECT_EQ(engine.Run(), 128 + signalNumber);
        EXPECT_EQ(engine.ExitCode(), 128 + signalNumber);
        EXPECT_EQ(listener->quits, 1);
        EXPECT_TRUE(log.Contains("quitting"));
        // One-shot: a second signal would end a run that does not stop.
        EXPECT_EQ(HandlerOf(signalNumber), SIG_DFL);
    }
}

TEST(EngineSignals, TheHandlersAreTheEnginesOnlyWhileItLivesAndOnlyWhenAsked) {
    for (int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        // Read and not assumed to be the default, since a process can inherit an ignored signal
        // from whatever started it.
        const Handler before = HandlerOf(signalNumber);
        {
            engine::Engine plain;
            EXPECT_EQ(HandlerOf(signalNumber), before);
        }
        {
            engine::Engine quitting(QuittingOnSignals());
            EXPECT_NE(HandlerOf(signalNumber), before);
        }
        EXPECT_EQ(HandlerOf(signalNumber), before);
    }
}

TEST(EngineSignals, ASignalSeenByOneEngineDoesNotQuitTheNext) {
    {
        testsupport::LogCapture log;
        engine::Engine first(QuittingOnSignals());
        // No frame follows, so the first engine is destroyed with the signal recorded but not
        // acted on.
        std::raise(SIGTERM);
    }
    engine::Engine second(QuittingOnSignals());
    // A flag left over would be noticed at a frame, so the second engine has to run some before
    // the check means anything.
    second.RunFrames(3);
    EXPECT_FALSE(second.IsQuitRequested());
}

}  // namespace
