#pragma once
// The request layer's tests run the whole game headless on a data folder of their own, with
// the engine's UTC clock following the virtual clock, so that deadlines, retries and the
// queue's spacing are measured in frames. Each test installs its transport (offline by
// default, or a loopback server through ServerSettings::Use).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ServerAPI.h"
#include "src/net/ServerSettings.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace nettest {

class NetRun {
public:
    explicit NetRun(const testsupport::TempFolder& folder) {
        engine::DataFolder::SetPath(folder.Path());
        ServerSettings::Use("");
        run_ = std::make_unique<testsupport::GameRun>();
        engine::Engine& engine = run_->engine;
        engine.time().SetUtcSource([&engine, base = start_] {
            return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                              std::chrono::duration<double>(engine.time().UnscaledTime()));
        });
        EXPECT_TRUE(StepUntil([] { return GameController::isGameLoaded(); }, 60)) << "the game did not load";
        engine.Step();  // the start's first save, in the frame after the menu's first
    }
    ~NetRun() {
        run_.reset();
        ServerSettings::Use("");
        ServerVarsModel::ServerRequestsTimeout = 60;
        engine::DataFolder::SetPath({});
    }

    engine::Engine& Engine() { return run_->engine; }
    /// Virtual seconds since the run began.
    double Now() { return Engine().time().UnscaledTime(); }
    /// Steps frames until `done` holds, at most `maxFrames`; returns `done()`. Sleeps a little
    /// between frames when `realWait`, for replies that come over a socket.
    bool StepUntil(const std::function<bool()>& done, int maxFrames, bool realWait = false) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            Engine().Step();
            if (realWait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    /// The account's sync, as a start asks for it once the daily login calendar is unlocked;
    /// waits for its reply, which the models have taken by then.
    void SyncAccount() {
        bool answered = false;
        ServerAPI::Player::Sync([&](const ServerResponse& reply) {
            EXPECT_TRUE(reply.IsSuccess()) << reply.ToString();
            answered = true;
        });
        EXPECT_TRUE(StepUntil([&] { return answered; }, 30)) << "the account's sync was not answered";
    }
    /// Quits as the application does (the spine saves), then ends the run.
    void Quit() {
        Engine().Quit();
        run_.reset();
    }

private:
    std::chrono::system_clock::time_point start_ = std::chrono::system_clock::now();
    std::unique_ptr<testsupport::GameRun> run_;
};

/// Records the replies a callback got.
struct Replies {
    std::vector<ServerResponse> got;
    ServerAPI::Callback Callback() {
        return [this](const ServerResponse& reply) { got.push_back(reply); };
    }
};

}  // namespace nettest
