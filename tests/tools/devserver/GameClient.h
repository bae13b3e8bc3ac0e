#pragma once
// Test helper: one player's run of the game against a developer server started in the test's
// process, on the player's own data folder. Runs of the game share the process's engine state,
// so clients run one after another, never two at once.

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildModel.h"
#include "src/ui/PanelModel.h"
#include "src/net/AccountModel.h"
#include "src/net/ServerSettings.h"
#include "tests/support/EndOfBattleTaps.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

class GameClient {
public:
    /// Frames of a few milliseconds each: replies come over a socket.
    static constexpr int kReplyFrames = 3000;

    GameClient(const TempFolder& folder, const std::string& server) {
        engine::DataFolder::SetPath(folder.Path());
        run_ = std::make_unique<GameRun>();
        // The address belongs to the engine's run; the start, a frame on, finds it.
        EXPECT_EQ(ServerSettings::Use(server), "");
        engine::Engine& engine = run_->engine;
        // The server answers on the wall clock, so the game reads that one too: a clock that ran
        // with the frames would pass a request's deadline in a battle stepped at full speed while
        // the reply was still on its way.
        engine.time().SetUtcSource([] { return std::chrono::system_clock::now(); });
        EXPECT_TRUE(StepUntil([] {
            const Account* account = AccountModel::CurrentUser();
            return GameController::isGameLoaded() && account && !account->SessionToken.empty();
        })) << "no login on the server";
        // The start asks the server for what the player holds there; let its answers land.
        StepUntil([] { return false; }, 30);
    }
    ~GameClient() {
        if (run_) run_->engine.Quit();
        run_.reset();
        ServerSettings::Use("");
        engine::DataFolder::SetPath({});
    }
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    /// Steps frames, a couple of milliseconds apart, until `done` holds; whether it held.
    bool StepUntil(const std::function<bool()>& done, int frames = kReplyFrames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            run_->engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    /// Taps an ended battle's panels until the menu is at rest and its blocker gone; whether it
    /// came. Frames run at full speed, but the end waits on replies over a socket: the taps go
    /// in short runs with a pause of wall-clock time between them.
    bool LeaveTheBattle() {
        const auto inMenu = [] { return GameController::gameState() == GameState::Menu && !TransitionAnimation::IsScreenMoving(); };
        for (int run = 0; run < 90 && !inMenu(); ++run) {
            TapThroughTheEndOfBattle(Engine(), inMenu, 600);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return inMenu() && StepUntil([] { return !ScreenBlocker::IsBlockerActive(); }, 600);
    }
    /// The front panel of type T still open, or null.
    template <class T>
    static T* Front() {
        T* found = nullptr;
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true))
            if (auto* typed = dynamic_cast<T*>(panel); typed && !typed->IsDestroyRequested()) found = typed;
        return found;
    }
    /// Founds a guild, "Oakheart" of any region that never kicks the idle, and waits for the
    /// answer; its code, empty when refused.
    std::string CreateGuild(const std::optional<std::string>& passcode = std::nullopt) {
        std::optional<int> error;
        GuildController::GuildCreate(std::nullopt, "Oakheart", "We plant trees", passcode, "ANY", "defaultGuildIcon_0", 0,
                                     std::numeric_limits<double>::infinity(),
                                     [&](const ZVErrorCode& e, std::shared_ptr<Guild>) { error = e.errorVal; });
        EXPECT_TRUE(StepUntil([&] { return error.has_value(); }));
        EXPECT_EQ(error, 200);
        return GuildModel::instance()->HasGuild() ? GuildModel::instance()->MyGuild()->Code : std::string();
    }
    /// Asks to join the guild `code` and waits; the answer's error value, 200 when in.
    int Join(const std::string& code, const std::string& passcode = "") {
        std::optional<int> error;
        GuildController::GuildJoin(code, passcode, [&](const ZVErrorCode& e, std::shared_ptr<Guild>) { error = e.errorVal; });
        EXPECT_TRUE(StepUntil([&] { return error.has_value(); }));
        return error.value_or(-1);
    }
    engine::Engine& Engine() { return run_->engine; }
    std::string Code() const { return AccountModel::CurrentUser()->SupportCode; }
    std::string PlayerId() const { return AccountModel::CurrentUser()->PlayerID; }
    std::string Session() const { return AccountModel::CurrentUser()->SessionToken; }

private:
    std::unique_ptr<GameRun> run_;
};

}  // namespace testsupport
