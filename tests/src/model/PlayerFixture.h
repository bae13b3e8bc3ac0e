#pragma once
// Test fixture of the player model: a headless engine of one-second frames whose UTC clock
// moves with its real time (and jumps on request, as a trip to the background does), the
// small design documents of PlayerFixture/Documents, and helpers that read manifests.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "src/app/GameController.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVTime.h"
#include "src/model/PlayerModel.h"
#include "tests/src/model/ItemTestSupport.h"
#include "tests/support/LogCapture.h"

namespace playertest {

inline const std::filesystem::path kFixture = std::filesystem::path(TEST_FIXTURE_DIR) / "PlayerFixture";

using itemtest::Json;
using itemtest::New;
using itemtest::Old;

class PlayerFixture : public testing::Test {
protected:
    PlayerFixture() {
        engine::Resources::SetRoot(kFixture);
        engine_.time().SetMaximumDeltaTime(1.0f);
        engine_.time().SetUtcSource([this] { return Now(); });
        player = PlayerModel::instance();
    }
    ~PlayerFixture() override {
        InstanceManager::Reset();
        ServerVarsModel::RestoreDefaults();
        ZVTime::SetServerOffset({}, {}, {});
        ZVTime::TotalActiveGameTime() = 0;
        GameController::isGameLoaded() = false;
        engine::Resources::SetRoot(previousRoot_);
    }

    /// The device's UTC time: the start, plus the jumps, plus the engine's real time.
    engine::UtcTime Now() {
        auto elapsed = std::chrono::duration<double>(engine_.time().UnscaledTime());
        return start + jumped_ + std::chrono::duration_cast<TimeSpan>(elapsed);
    }
    /// The device clock moves on without the engine (time spent in the background).
    void Jump(TimeSpan span) { jumped_ += span; }
    /// Runs the engine (and so the clock) for whole seconds.
    void RunSeconds(int64_t seconds) { engine_.RunFrames(seconds); }
    /// The application leaves for the background and comes back.
    void BackgroundAndReturn(TimeSpan away) {
        GameController::isGameLoaded() = true;
        engine_.SetPaused(true);
        Jump(away);
        engine_.SetPaused(false);
    }
    /// Loads the player from a saved section given as JSON.
    void LoadSave(std::string_view json) { player->Load(SaveDict<ISavableGame>(Json(json))); }

    /// Monday 2030-06-17 12:00:00 UTC, a whole second so that saved date texts read back exactly.
    const engine::UtcTime start = engine::UtcTime(std::chrono::seconds(1907928000));
    testsupport::LogCapture log;
    engine::Engine engine_{engine::EngineConfig{.frameSeconds = 1.0}};
    PlayerModel* player = nullptr;

private:
    std::filesystem::path previousRoot_ = engine::Resources::Root();
    TimeSpan jumped_{};
};

}  // namespace playertest
